// Draws through the real rasteriser on a surfaceless context and reads pixels back. No golden images: each test
// checks a few pixels whose values follow from the scene.
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Render/AtlasTextures.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/DrawList.hpp"
#include "Engine/Render/GlRenderer.hpp"
#include "Engine/Render/Graphics.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Render/Texture.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Platform/Headless/GlContext.hpp"
#include "Support/ScratchName.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace Engine;

namespace {

// One context for the whole binary, as the driver has.
class Gl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        context_ = Platform::GlContext::Create({64, 64}, error);
        ASSERT_TRUE(context_) << error;
        renderer_ = std::make_unique<GlRenderer>();
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        context_.reset();
    }

    // A camera whose view is the 64 x 64 frame with one unit per pixel and (0, 0) at the bottom left.
    static CameraView PixelCamera(Color background = Colors::Black) {
        CameraView camera = CameraView::Ortho({32, 32}, 32);
        camera.Background = background;
        return camera;
    }

    Image Draw(DrawList& list, std::span<const CameraView> cameras) {
        list.Build(cameras, {64, 64});
        renderer_->Render(list, context_->Framebuffer());
        EXPECT_EQ(renderer_->LastDrawCalls(), list.DrawCalls());
        return context_->ReadPixels();
    }
    Image Draw(DrawList& list, Color background = Colors::Black) {
        const CameraView camera = PixelCamera(background);
        return Draw(list, {&camera, 1});
    }

    // A pixel by its position from the bottom left, as the scenes are laid out.
    static std::array<int, 4> Pixel(const Image& image, int x, int y) {
        const std::uint8_t* p = image.At(x, image.Height - 1 - y);
        return {p[0], p[1], p[2], p[3]};
    }

    static SpriteDraw Square(const Texture* texture, Vec2 from, Vec2 to, Color tint = Colors::White) {
        SpriteDraw sprite;
        sprite.Frame.Texture = texture;
        sprite.Frame.Pivot = {0, 0};
        sprite.World = glm::translate(Mat4(1), Vec3(from, 0));
        sprite.Size = to - from;
        sprite.Tint = tint;
        return sprite;
    }

    static inline std::unique_ptr<Platform::GlContext> context_;
    static inline std::unique_ptr<GlRenderer> renderer_;
};

using Rgba = std::array<int, 4>;

} // namespace

TEST_F(Gl, ARedQuadFillsExactlyItsPixels) {
    DrawList list;
    list.Sprite(Square(nullptr, {16, 16}, {48, 48}, Color::Rgba(1, 0, 0)));
    const Image image = Draw(list);
    EXPECT_EQ(Pixel(image, 32, 32), (Rgba{255, 0, 0, 255}));
    // Its edges, inside and out, on all four sides.
    for (auto [inside, outside] : {std::pair{Vec2(16, 32), Vec2(15, 32)},
                                   {Vec2(47, 32), Vec2(48, 32)},
                                   {Vec2(32, 16), Vec2(32, 15)},
                                   {Vec2(32, 47), Vec2(32, 48)}}) {
        EXPECT_EQ(Pixel(image, int(inside.x), int(inside.y)), (Rgba{255, 0, 0, 255})) << inside.x << "," << inside.y;
        EXPECT_EQ(Pixel(image, int(outside.x), int(outside.y)), (Rgba{0, 0, 0, 255})) << outside.x << "," << outside.y;
    }
}

TEST_F(Gl, HalfAlphaBlendsPremultiplied) {
    DrawList list;
    // Half-transparent white over blue, and a half-transparent texture (premultiplied) untinted over blue.
    list.Sprite(Square(nullptr, {0, 0}, {32, 64}, Colors::White.WithAlpha(0.5f)));
    auto halfRed = Texture::Create(Image::Filled(2, 2, Color::Rgba(1, 0, 0, 0.5f)));
    list.Sprite(Square(halfRed.get(), {32, 0}, {64, 64}));
    const Image image = Draw(list, Color::Rgba(0, 0, 1));
    const Rgba left = Pixel(image, 16, 32), right = Pixel(image, 48, 32);
    const Rgba expectedLeft{128, 128, 255, 255}, expectedRight{128, 0, 127, 255};
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(left[c], expectedLeft[c], 1) << c;
        EXPECT_NEAR(right[c], expectedRight[c], 1) << c;
    }
}

TEST_F(Gl, SortedOrderDecidesWhatIsOnTop) {
    DrawList list;
    list.Sprite(Square(nullptr, {0, 0}, {64, 64}, Color::Rgba(0, 1, 0)), {.Order = 2});
    list.Sprite(Square(nullptr, {0, 0}, {64, 64}, Color::Rgba(1, 0, 0)), {.Order = 1});
    list.Sprite(Square(nullptr, {0, 0}, {32, 64}, Color::Rgba(0, 0, 1)), {.Group = 1, .Order = -5});
    const Image image = Draw(list);
    EXPECT_EQ(Pixel(image, 48, 32), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(image, 16, 32), (Rgba{0, 0, 255, 255}));
}

TEST_F(Gl, MasksCutTheirRangeOnly) {
    DrawList list;
    MaskDraw mask;
    mask.Frame.Pivot = {0, 0};
    mask.World = glm::translate(Mat4(1), Vec3(0, 0, 0));
    mask.Size = {32, 64};
    mask.OrderFrom = 0;
    mask.OrderTo = 5;
    list.Mask(mask);
    // Red shows only inside the left half, green only outside it, and white, out of the range, everywhere below.
    list.Sprite(Square(nullptr, {0, 0}, {64, 32}, Colors::White), {.Order = 9, .Mask = MaskInteraction::VisibleInside});
    list.Sprite(Square(nullptr, {0, 32}, {64, 64}, Color::Rgba(1, 0, 0)),
                {.Order = 1, .Mask = MaskInteraction::VisibleInside});
    list.Sprite(Square(nullptr, {0, 32}, {64, 64}, Color::Rgba(0, 1, 0)),
                {.Order = 2, .Mask = MaskInteraction::VisibleOutside});
    const Image image = Draw(list);
    EXPECT_EQ(Pixel(image, 16, 48), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(image, 48, 48), (Rgba{0, 255, 0, 255}));
    // Visible-inside with no mask in its range draws nothing.
    EXPECT_EQ(Pixel(image, 16, 16), (Rgba{0, 0, 0, 255}));
}

TEST_F(Gl, ViewportsAndRenderTextures) {
    auto target = RenderTexture::Create(16, 16);
    DrawList list;
    // Layer 1 is drawn into the texture; the frame shows that texture on the left half.
    list.Sprite(Square(nullptr, {0, 0}, {64, 64}, Color::Rgba(1, 1, 0)), {.Layer = 1});
    SpriteDraw shown = Square(target.get(), {0, 0}, {32, 64});
    list.Sprite(shown);
    CameraView offscreen = PixelCamera(Colors::Black);
    offscreen.Target = target.get();
    offscreen.LayerMask = 1u << 1;
    CameraView main = PixelCamera(Color::Rgba(0, 0, 1));
    main.LayerMask = 1u << 0;
    // A second camera draws the layer-1 square again into the top right quarter only.
    CameraView corner = PixelCamera();
    corner.Viewport = {0.5f, 0.5f, 0.5f, 0.5f};
    corner.LayerMask = 1u << 1;
    corner.ClearColor = false;
    corner.Depth = 1;
    const CameraView cameras[] = {main, corner, offscreen};
    const Image image = Draw(list, cameras);
    EXPECT_EQ(Pixel(image, 16, 32), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(Pixel(image, 48, 16), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(image, 48, 48), (Rgba{255, 255, 0, 255}));
}

TEST_F(Gl, LitBoxesAreShadedAndDepthTested) {
    const Mesh3D box = Mesh3D::Box({20, 20, 20});
    DrawList list;
    // A red box in front of a green one; the green one is submitted later, so only depth keeps it behind.
    list.LitMesh({.Mesh = &box, .World = glm::translate(Mat4(1), Vec3(32, 32, 10)), .Tint = Color::Rgba(1, 0, 0)});
    list.LitMesh({.Mesh = &box, .World = glm::translate(Mat4(1), Vec3(32, 32, -20)), .Tint = Color::Rgba(0, 1, 0)});
    list.Light.Direction = {0, 0, -1};
    list.Light.Light = Color::Rgba(0.5f, 0.5f, 0.5f);
    list.Light.Ambient = Color::Rgba(0.25f, 0.25f, 0.25f);
    const Image image = Draw(list);
    const Rgba centre = Pixel(image, 32, 32);
    EXPECT_NEAR(centre[0], 191, 2);
    EXPECT_EQ(centre[1], 0);
    EXPECT_EQ(Pixel(image, 2, 2), (Rgba{0, 0, 0, 255}));
}

TEST_F(Gl, TwoThousandSpritesFromOneAtlasDrawInOneCall) {
    auto atlas = Texture::Create(Image::Filled(8, 8, Colors::White));
    DrawList list;
    for (int i = 0; i < 2000; ++i)
        list.Sprite(Square(atlas.get(), {i % 64, (i / 64) % 64}, {i % 64 + 1, (i / 64) % 64 + 1}), {.Order = i % 7});
    const Image image = Draw(list);
    EXPECT_EQ(renderer_->LastDrawCalls(), 1);
    EXPECT_EQ(Pixel(image, 5, 5), (Rgba{255, 255, 255, 255}));
}

TEST(GlContext, RefusesAnEmptySizeWithOneLine) {
    std::string error;
    EXPECT_EQ(Platform::GlContext::Create({0, 10}, error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST_F(Gl, PerspectiveCamerasShrinkWhatIsFarther) {
    const Mesh3D box = Mesh3D::Box({2, 2, 2});
    DrawList list;
    // Two equal boxes, the right one twice as far from the camera: it covers about half the width on screen.
    list.LitMesh({.Mesh = &box, .World = glm::translate(Mat4(1), Vec3(-2, 0, 0)), .Tint = Color::Rgba(1, 0, 0)});
    list.LitMesh({.Mesh = &box, .World = glm::translate(Mat4(1), Vec3(4, 0, -10)), .Tint = Color::Rgba(0, 1, 0)});
    list.Light.Ambient = Colors::White;
    list.Light.Light = Colors::Black;
    const CameraView camera = CameraView::Perspective({0, 0, 10}, {0, 0, 0}, 60);
    const Image image = Draw(list, {&camera, 1});
    auto widthOf = [&](int channel) {
        int width = 0;
        for (int x = 0; x < 64; ++x)
            width += Pixel(image, x, 32)[channel] > 128 ? 1 : 0;
        return width;
    };
    const int near = widthOf(0), far = widthOf(1);
    EXPECT_GT(near, 4);
    EXPECT_NEAR(static_cast<float>(far) / static_cast<float>(near), 0.5f, 0.15f);
}

TEST_F(Gl, ALostContextIsRefilledFromTheTexturesSource) {
    // An atlas page keeps no CPU copy after upload; after a new context its pixels come from their source again.
    int reloads = 0;
    TextureOptions options;
    options.Reload = [&reloads] {
        ++reloads;
        return Image::Filled(2, 2, Color::Rgba(0, 1, 0));
    };
    auto page = Texture::Create(Image::Filled(2, 2, Color::Rgba(0, 1, 0)), options);
    auto blank = Texture::Create(Image::Filled(2, 2, Color::Rgba(0, 1, 0)));
    DrawList list;
    list.Sprite(Square(page.get(), {0, 0}, {32, 64}));
    list.Sprite(Square(blank.get(), {32, 0}, {64, 64}));
    EXPECT_EQ(Pixel(Draw(list), 16, 32), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(reloads, 0) << "the first upload uses the pixels it was made with";

    renderer_ = std::make_unique<GlRenderer>(); // what a host does when its context comes back
    DrawList again;
    again.Sprite(Square(page.get(), {0, 0}, {32, 64}));
    again.Sprite(Square(blank.get(), {32, 0}, {64, 64}));
    const Image image = Draw(again);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(Pixel(image, 16, 32), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(image, 48, 32)[1], 0) << "without a source the texture comes back blank, not as stale memory";
}

TEST_F(Gl, AnAtlasPageKeepsOnlyItsFileOnceUploadedAndDrawsAgainAfterALostContext) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("duomino-pixel-atlas-" + TestSupport::ProcessTag());
    fs::remove_all(root);
    fs::create_directories(root / "toy");
    // Left half opaque blue, right half opaque yellow.
    std::vector<std::uint8_t> rgba(4 * 2 * 4, 255);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = &rgba[std::size_t(y * 4 + x) * 4];
            if (x < 2)
                p[0] = p[1] = 0;
            else
                p[2] = 0;
        }
    ASSERT_TRUE(stbi_write_png((root / "toy/page0.png").c_str(), 4, 2, 4, rgba.data(), 4 * 4));
    std::ofstream(root / "toy/manifest.json") << R"({"set": "toy", "version": 1,
      "pages": [{"file": "page0.png", "width": 4, "height": 2}],
      "sprites": {"Blue": {"page": 0, "rect": [0, 0, 2, 2], "size": [2, 2]},
                  "Yellow": {"page": 0, "rect": [2, 0, 2, 2], "size": [2, 2]}}})";
    Assets::SetRoot(root);
    {
        Assets::SetHandle toy = Assets::Load("toy");
        ASSERT_TRUE(toy);
        const Assets::SpriteRecord blue = Assets::Sprite("Blue"), yellow = Assets::Sprite("Yellow");
        const Assets::PageData* page = Assets::FindPage(blue.Page);
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->Pixels.empty()) << "decoded when read, for the first upload";
        const auto draw = [&] {
            DrawList list;
            SpriteDraw left = Square(nullptr, {0, 0}, {32, 64}), right = Square(nullptr, {32, 0}, {64, 64});
            left.Frame = ToFrame(blue);
            right.Frame = ToFrame(yellow);
            left.Size = right.Size = {32, 64};
            left.Frame.Pivot = right.Frame.Pivot = {0, 0};
            list.Sprite(left);
            list.Sprite(right);
            return Draw(list);
        };
        Image image = draw();
        EXPECT_EQ(Pixel(image, 16, 32), (Rgba{0, 0, 255, 255}));
        EXPECT_EQ(Pixel(image, 48, 32), (Rgba{255, 255, 0, 255}));
        EXPECT_TRUE(page->Pixels.empty()) << "the texture took the pixels: nobody keeps a decoded copy";
        EXPECT_FALSE(page->Encoded.empty());

        renderer_ = std::make_unique<GlRenderer>(); // the context came back empty
        image = draw();
        EXPECT_EQ(Pixel(image, 16, 32), (Rgba{0, 0, 255, 255}));
        EXPECT_EQ(Pixel(image, 48, 32), (Rgba{255, 255, 0, 255}));
        EXPECT_TRUE(page->Pixels.empty()) << "decoded again for the upload only";
    }
    Assets::Collect();
    fs::remove_all(root);
}

// A still camera through the frame loop: it waits in every built frame until one is rasterised, is then left out
// with what only it sees while its picture stays on the screen, and comes back once on Redraw and on a new context.
TEST_F(Gl, AStillCameraDrawsOncePerContextAndWhenAsked) {
    Graphics::Install();
    Runtime::SetPhysicsEnabled(false);
    Screen::Set({64, 64});
    SceneManager::Register("Still", [](Node&) {});
    SceneManager::Load("Still");
    Runtime::SetRasterise(false);
    Runtime::Frame(Time::FrameSeconds);
    Node& root = SceneManager::Current().Root();
    auto target = RenderTexture::Create(16, 16);
    // Layer 3: a yellow square only the still camera sees; the screen camera shows its texture full frame.
    Node& square = root.AddChild("Square");
    square.SetLayer(3);
    square.SetLocalPosition({1000, 0, 0});
    auto& yellow = square.Add<SpriteRenderer>();
    yellow.Frame.Size = {100, 100};
    yellow.Tint = Color::Rgba(1, 1, 0);
    auto& still = root.AddChild("StillCamera").Add<Camera>();
    still.GetNode().SetLocalPosition({1000, 0, 10});
    still.HalfHeight = 8;
    still.LayerMask = 1u << 3;
    still.Target = target;
    still.Still = true;
    auto& screen = root.AddChild("ScreenCamera").Add<Camera>();
    screen.HalfHeight = 32;
    screen.LayerMask = 1u << 0;
    screen.Background = Color::Rgba(0, 0, 1);
    auto& shown = root.AddChild("Shown").Add<SpriteRenderer>();
    shown.Frame.Texture = target.get();
    shown.Frame.Size = {64, 64};

    const auto stillPasses = [&] {
        int passes = 0;
        for (const CameraPass& pass : Graphics::LastFrame().Passes())
            passes += pass.Camera.Target == target.get() ? 1 : 0;
        return passes;
    };
    const auto frame = [](bool rasterise) {
        Runtime::SetRasterise(rasterise);
        Runtime::Frame(Time::FrameSeconds);
    };
    const auto centre = [&] {
        const Image image = context_->ReadPixels();
        return Pixel(image, 32, 32);
    };
    const Rgba yellowPixel{255, 255, 0, 255};

    Graphics::SetRenderer(renderer_.get(), context_->Framebuffer());
    for (int i = 0; i < 3; ++i) {
        frame(false);
        EXPECT_EQ(stillPasses(), 1) << "built but never rasterised: it waits to be drawn";
    }
    Graphics::RasteriseLast(); // the driver's screenshot
    EXPECT_EQ(centre(), yellowPixel);
    const std::size_t items = Graphics::LastFrame().ItemCount();
    for (int i = 0; i < 3; ++i) {
        frame(i % 2 == 0);
        EXPECT_EQ(stillPasses(), 0) << "drawn: left out of frame " << i;
        EXPECT_LT(Graphics::LastFrame().ItemCount(), items) << "and so is what only it sees";
    }
    EXPECT_EQ(centre(), yellowPixel) << "the picture stays in its texture";

    still.Redraw();
    frame(true);
    EXPECT_EQ(stillPasses(), 1) << "asked to draw again";
    frame(true);
    EXPECT_EQ(stillPasses(), 0);

    renderer_ = std::make_unique<GlRenderer>(); // the context came back with blank textures
    Graphics::SetRenderer(renderer_.get(), context_->Framebuffer());
    frame(true);
    EXPECT_EQ(stillPasses(), 1) << "a new context draws it again";
    EXPECT_EQ(centre(), yellowPixel);
    frame(true);
    EXPECT_EQ(stillPasses(), 0);
    EXPECT_EQ(centre(), yellowPixel);

    Graphics::SetRenderer(nullptr);
    SceneManager::UnloadAll();
}

TEST_F(Gl, ALitSphereTakesTheLightsColourOnItsLitSideAndBlendsWithTheSkyAtHalfAlpha) {
    const Mesh3D sphere = Mesh3D::Sphere(1, 32);
    DrawList list;
    // The light comes from the right: a warm light on an ambient of blue; the sky is a flat colour.
    list.Light.Direction = {-1, 0, 0};
    list.Light.Light = Color::Rgba(1, 0.5f, 0);
    list.Light.Ambient = Color::Rgba(0, 0, 0.25f);
    list.LitMesh({.Mesh = &sphere, .World = glm::translate(Mat4(1), Vec3(-1.2f, 0, 0)), .Tint = Colors::White});
    list.LitMesh(
        {.Mesh = &sphere, .World = glm::translate(Mat4(1), Vec3(1.2f, 0, 0)), .Tint = Colors::White, .Alpha = 0.5f},
        {.Order = 1});
    CameraView camera = CameraView::Perspective({0, 0, 6}, {0, 0, 0}, 60);
    camera.Background = Color::Rgba(0, 1, 0);
    const Image image = Draw(list, {&camera, 1});
    EXPECT_EQ(Pixel(image, 1, 1), (Rgba{0, 255, 0, 255})) << "sky";
    // The opaque sphere's centre column: its right side faces the light, its left side only the ambient.
    const int row = 32;
    int brightest = 0, darkest = 255, x = 0;
    for (int i = 10; i < 32; ++i) {
        const Rgba p = Pixel(image, i, row);
        if (p[1] == 255 && p[0] == 0)
            continue; // sky
        if (p[0] > brightest)
            brightest = p[0], x = i;
        darkest = std::min(darkest, p[0]);
    }
    EXPECT_GT(brightest, 200) << "the lit side is the light's colour";
    EXPECT_LT(darkest, 40) << "the far side gets the ambient alone";
    EXPECT_GT(x, 18) << "the lit side is the one towards the light";
    const Rgba lit = Pixel(image, x, row);
    EXPECT_NEAR(lit[1], lit[0] / 2, 12) << "green follows the light's half";
    // The half-alpha sphere lets half the sky through at its centre (which the light only grazes), once: its back
    // faces are left out.
    const Rgba glass = Pixel(image, 43, row);
    EXPECT_NEAR(glass[1], 128, 12);
}
