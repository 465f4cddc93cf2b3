// The theme's cards, buttons and text drawn with the shared art on the surfaceless context. Each test checks a few
// pixels that follow from the theme; the sample card is also written to ui-sample.png beside the test binary (or to
// $DUOMINO_SHOT_DIR) to be looked at beside the look's picture.
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/GlRenderer.hpp"
#include "Engine/Render/Graphics.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Inspect.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Platform/Headless/GlContext.hpp"
#include "Support/BuiltAssets.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

using namespace Engine;
namespace Theme = Engine::Ui::Theme;

namespace {

using Rgba = std::array<int, 4>;

// The context, the renderer and the shared art are made once for the suite, and each test loads a
// scene of its own over them. A test builds its elements below Root, calls Shoot, and compares
// points of the returned image with the theme's colours.
class UiPixels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // Comes first, since the renderer and the textures need a GL context. A failed ASSERT
        // returns from here, so the lines below do not run on a null one.
        context_ = Platform::GlContext::Create({1080, 1920}, error);
        ASSERT_TRUE(context_) << error;
        renderer_ = std::make_unique<GlRenderer>();
        Graphics::SetRenderer(renderer_.get(), context_->Framebuffer());
        Assets::SetRoot(TestSupport::BuiltAssets());
        shared_ = std::make_unique<Assets::SetHandle>(Assets::Load("shared"));
        ASSERT_TRUE(*shared_) << "the shared asset set is built with the tests";
    }
    static void TearDownTestSuite() {
        // Taken down from the top: the scene goes before the art it draws with, the renderer is
        // unhooked before it is destroyed, and the context goes last because GL objects are freed
        // through it.
        SceneManager::UnloadAll();
        Runtime::Frame(Time::FrameSeconds);
        Graphics::SetRenderer(nullptr);
        shared_.reset();
        renderer_.reset();
        context_.reset();
    }
    void SetUp() override {
        Screen::Set({1080, 1920});
        SceneManager::Register("Pixels", [](Node& root) {
            auto& camera = root.AddChild("Camera").Add<Camera>();
            camera.HalfHeight = 5;
            // Ground that nothing covers shows this colour, which is how the clip test tells that
            // a point was left undrawn.
            camera.Background = Theme::Night;
        });
        SceneManager::Load("Pixels");
        Runtime::SetPhysicsEnabled(false);
        Runtime::Frame(Time::FrameSeconds);
    }
    Node& Root() { return SceneManager::Current().Root(); }

    Image Shoot() {
        // Rasterising is switched on here and stays on. Two frames run, and the picture read back
        // is the one after the second.
        Runtime::SetRasterise(true);
        Runtime::Frame(Time::FrameSeconds);
        Runtime::Frame(Time::FrameSeconds);
        return context_->ReadPixels();
    }
    static void Save(const Image& image, const char* name) {
        // Without the variable the picture goes to the working directory. A failed write fails the
        // test but lets the checks after it run.
        const char* dir = std::getenv("DUOMINO_SHOT_DIR");
        const auto path = (dir ? std::filesystem::path(dir) : std::filesystem::current_path()) / name;
        std::string error;
        EXPECT_TRUE(Platform::WritePng(image, path.string(), error)) << error;
    }
    // A pixel by its screen position from the top left.
    static Rgba Pixel(const Image& image, Vec2 at) {
        // Fractions are cut off, not rounded: 540.9 reads column 540. The point has to lie inside
        // the image.
        const std::uint8_t* p = image.At(static_cast<int>(at.x), static_cast<int>(at.y));
        return {p[0], p[1], p[2], p[3]};
    }
    // Compares red, green and blue on the 0 to 255 scale, each within the tolerance, and leaves
    // alpha out.
    static void ExpectColor(const Image& image, Vec2 at, Color expected, const char* what, int tolerance = 6) {
        const Rgba p = Pixel(image, at);
        // Half a step is added before the cut, so a channel of 0.5 gives 128 and not 127.
        const Rgba e{static_cast<int>(expected.R * 255 + 0.5f), static_cast<int>(expected.G * 255 + 0.5f),
                     static_cast<int>(expected.B * 255 + 0.5f), 255};
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p[static_cast<std::size_t>(c)], e[static_cast<std::size_t>(c)], tolerance)
                << what << " at " << at.x << ", " << at.y << " channel " << c;
    }
    // Looks the node up among the elements shown, so the tests call it after Shoot has run its
    // frames. The rectangle holds left, top, width and height: {100, 200, 300, 80} has its centre
    // at 250, 240.
    static Vec2 Center(const Node& node) {
        for (const Ui::ShownElement& shown : Ui::ShownElements())
            if (shown.Target == &node)
                return {shown.ScreenRect.x + shown.ScreenRect.z / 2, shown.ScreenRect.y + shown.ScreenRect.w / 2};
        // Not fatal: the caller goes on with the corner 0, 0, so a colour check that follows may
        // fail too.
        ADD_FAILURE() << node.Name() << " is not shown";
        return {0, 0};
    }

    static inline std::unique_ptr<Platform::GlContext> context_;
    static inline std::unique_ptr<GlRenderer> renderer_;
    static inline std::unique_ptr<Assets::SetHandle> shared_;
};

} // namespace

TEST_F(UiPixels, SampleCardWithTitleTextAndButtons) {
    Node& canvas = Ui::CanvasRoot(Root());
    Node& dialog = Ui::Dialog(canvas);
    auto& card = Ui::Card(dialog, {.Size = {860, 0}, .Header = "BLUE WINS!", .HeaderStyle = Style::Blue});
    Ui::Label(card, "Your reward", {.Color = Theme::Muted});
    Ui::Pill(card, "+100", {.Icon = "Coin", .Face = Theme::Sand, .Text = Theme::Ink});
    Ui::Label(card, "Three rounds and one winner. Rematch plays again with the same seats.");
    auto& row = Ui::Row(card, {.Spacing = 30});
    Ui::Button& menu = Ui::TextButton(row, "Menu", Style::Secondary);
    Ui::Button& rematch = Ui::TextButton(row, "Rematch", Style::Primary, {.Icon = "IconRematch"});

    const Image image = Shoot();
    // Saved before the checks, so there is a picture to look at when one of them fails.
    Save(image, "ui-sample.png");

    // The buttons' faces in their action colours, the card in paper, the scrim over the night ground.
    ExpectColor(image, Center(*menu.Face) + Vec2(-70, -30), Theme::SecondaryAction.Face, "Menu's face");
    // Sampled up and to the left of the face's centre, to keep off the label and the icon drawn
    // over it.
    ExpectColor(image, Center(*rematch.Face) + Vec2(-110, -30), Theme::PrimaryAction.Face, "Rematch's face");
    const Vec2 face = Center(*card.Find("Face"));
    // The card is 860 wide, so 380 left of its middle is 50 in from the edge.
    ExpectColor(image, {face.x - 380, face.y + 60}, Theme::Paper, "the card");
    // A scrim of alpha a over Night blends to Night * (1 - a) + Ink * a, which is what the Lerp
    // gives. The corner lies outside the card.
    ExpectColor(image, {20, 20}, Theme::Night.Lerp(Theme::Ink, Theme::Scrim.A), "the dimmed ground");
    // Neighbours on one texture share a call; in tree order the atlas and the two fonts' pages take turns.
    EXPECT_LE(Graphics::LastDrawCalls(), 12);
}

TEST_F(UiPixels, PauseCardReadsLikeItsPicture) {
    struct PauseDialog {
        Ref<Ui::Button> QuitButton, ResumeButton;
    } dialog;
    Node& layer = Ui::Dialog(Ui::CanvasRoot(Root()));
    auto& card = Ui::Card(layer, {.Size = {860, 0}});
    Ui::Title(card, "PAUSED");
    auto& row = Ui::Row(card, {.Spacing = 30});
    dialog.QuitButton = Ui::TextButton(row, "Quit", Style::Secondary);
    dialog.ResumeButton = Ui::TextButton(row, "Resume", Style::Primary);

    const Image image = Shoot();
    Save(image, "ui-pause.png");
    const Vec2 quit = Center(*dialog.QuitButton->Face), resume = Center(*dialog.ResumeButton->Face);
    EXPECT_NEAR(quit.y, resume.y, 0.5f) << "side by side";
    EXPECT_LT(quit.x, resume.x);
    const Ui::Canvas& canvas = *Ui::Canvas::All().front();
    // 540 is half of the screen's 1080. The row's centre is in world space and goes through the
    // canvas to be compared in pixels.
    EXPECT_NEAR(canvas.WorldToScreen(Ui::RectOf(*card.Find("Row")).WorldCenter()).x, 540, 0.5f) << "the row is centred";
    ExpectColor(image, quit + Vec2(-60, 30), Theme::SecondaryAction.Face, "Quit's face");
    // Each button is at least a touch target, and its lip shows under its face.
    for (const Ui::ShownElement& shown : Ui::ShownElements())
        if (shown.Target == &dialog.ResumeButton->GetNode()) {
            // The button's own node is measured and not its Face, because its rectangle also takes
            // in the lip; w is the height.
            EXPECT_GE(shown.ScreenRect.w, Theme::MinTouch);
            EXPECT_GE(shown.ScreenRect.w, 2 * Theme::ButtonPadding);
            // Five pixels up from the bottom of that rectangle, which has to fall below the face.
            ExpectColor(image, {resume.x, shown.ScreenRect.y + shown.ScreenRect.w - 5}, Theme::PrimaryAction.Lip,
                        "Resume's lip");
        }
}

// Six sideways scroll views sit inside one vertical view, so a block is cut by its strip and by
// the list. The samples lie on both sides of those cuts.
TEST_F(UiPixels, ScrollViewsClipTheirContentAndNestedClipsCutToBoth) {
    Node& canvas = Ui::CanvasRoot(Root(), {.Safe = false});
    auto& list = Ui::Scroll(canvas, {.Size = {800, 600}});
    Node& content = list.Content->GetNode();
    for (int i = 0; i < 6; ++i) {
        auto& strip = Ui::Scroll(content, {.Size = {800, 200}, .Horizontal = true});
        // 600 wider than its strip, so there is something to scroll sideways.
        auto& block = Ui::Image(strip.Content->GetNode(), "CardFace", {.Size = {1400, 180}, .Tint = Theme::Red.Face});
        // The block has to fill 1400 x 180 whatever the shape of the art, or the samples could
        // miss it.
        block.PreserveAspect = false;
    }
    // A scroll position is a fraction of the overflow, which is not known until the content has
    // been laid out.
    Ui::Layout::Force();
    list.SetVerticalPosition(0.5f); // 6 x 200 and 5 x 30 in 600: 375 down, in the gap below the second strip
    // At 1 a strip is moved by its whole overflow, 1400 - 800 = 600, so its block runs from 140 -
    // 600 = -460 to 940 on the screen.
    for (auto& strip : content.GetAllInChildren<Ui::ScrollView>())
        if (strip != &list)
            strip->SetHorizontalPosition(1);
    const Image image = Shoot();
    Save(image, "ui-clip.png");
    // The list is 800 x 600 in the middle of the screen: x 140..940, y 660..1260.
    ExpectColor(image, {540, 700}, Theme::Red.Face, "the second strip's last 55 units, inside both clips");
    // Strips repeat every 230, so this gap is 430 to 460 down the content. Less the 375 scrolled
    // and plus the list's top at 660, that is 715 to 745 on the screen.
    ExpectColor(image, {540, 730}, Theme::Night, "the gap after it");
    // This is 640 - 660 + 375 = 355 down the content, inside the second strip, so red would show
    // here if the list did not clip.
    ExpectColor(image, {540, 640}, Theme::Night, "above the list");
    // In the same way 995 down the content, inside the fifth strip, which starts at 920.
    ExpectColor(image, {540, 1280}, Theme::Night, "below the list");
    ExpectColor(image, {120, 960}, Theme::Night, "left of the strips, where the scrolled blocks began");
    // 565 down the content, inside the third strip's 460 to 660, and 20 in from the left edge. The
    // block's own left end is 600 further left, so the edge here is made by the clip and not by
    // the art.
    ExpectColor(image, {160, 850}, Theme::Red.Face, "a block cut square by its strip");
    ExpectColor(image, {960, 960}, Theme::Night, "right of the strips");
}
