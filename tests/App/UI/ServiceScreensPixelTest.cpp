// The service screens drawn with the shared art on the surfaceless context at 9:16, 9:21 and 3:4. Each picture is
// written to service-NAME-WxH.png beside the test binary (or to $DUOMINO_SHOT_DIR) to be looked at beside the look's
// picture, and a few pixels that follow from the theme are checked: nothing cut off, the ground painted to the edges.
#include "App/UI/Consent/ConsentForm.hpp"
#include "App/UI/HouseAds/HouseAds.hpp"
#include "App/UI/SaveFiles/SaveFileSelection.hpp"
#include "App/UI/ServiceOverlay/ShareNotice.hpp"
#include "App/UI/ServiceScreensFixture.hpp"
#include "Engine/Render/GlRenderer.hpp"
#include "Engine/Render/Graphics.hpp"
#include "Engine/Storage/SaveStore.hpp"
#include "Engine/Ui/Inspect.hpp"
#include "Platform/Headless/GlContext.hpp"
#include "Support/PixelScreen.hpp"
#include "Support/ScratchName.hpp"
#include "Systems/Bootstrap.hpp"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>

#include <unistd.h>

using namespace ServiceScreensTest;
namespace Screens = Zintworks::Duomino::ServiceScreens;
namespace HouseAds = Zintworks::Duomino::HouseAds;
namespace Consent = Zintworks::Duomino::Consent;
namespace Theme = Engine::Ui::Theme;
namespace fs = std::filesystem;
using TestSupport::ExpectColor;
using TestSupport::ExpectOnScreen;
using TestSupport::ShotFile;

namespace {

using TestSupport::PixelShapes;

// Adds named shots and a cut-off check to the screens fixture. The two parameterised suites and
// the save-file test build on it.
class ServicePixels : public TestSupport::PixelFixture<ScreensFixture> {
protected:
    // The size goes into the file name, so one name serves each shape. Two pictures taken at the
    // same size need different names, as "rewarded" and "rewarded-earned" have.
    Image Shoot(const std::string& name, glm::ivec2 size) { return screen_.Shoot(ShotFile("service", name, size)); }
    // Every shown element of `root` lies inside the screen.
    static void ExpectInside(const Node& root, glm::ivec2 size) {
        // Elements outside the tree of `root` are passed over, so the banner still up behind the
        // consent form does not count in the form's own check.
        for (const Ui::ShownElement& shown : Ui::ShownElements())
            if (shown.Target && shown.Target->IsDescendantOf(root) && shown.ScreenRect.z > 0)
                ExpectOnScreen(shown, size, shown.Target->Name());
    }
};

} // namespace

// One case per shape (and per kind of fullscreen ad), so that the pictures spread over the test jobs.
class ServiceShapePixels : public ServicePixels, public ::testing::WithParamInterface<glm::ivec2> {};
// The bool is true for a rewarded ad and false for an interstitial.
class FullscreenAdPixels : public ServicePixels, public ::testing::WithParamInterface<std::tuple<glm::ivec2, bool>> {};

TEST_P(FullscreenAdPixels, AtItsShape) {
    const auto [size, rewarded] = GetParam();
    UseScreen(size);
    // An empty list brings back the fallback games, and the next ad starts at the head of the
    // list. That is why front() below is the game on show.
    HouseAds::SetGames({});
    HouseAds::ShowFullscreen(rewarded, nullptr, nullptr);
    // A rewarded ad pays after five seconds. 2.3 s catches the countdown still running, and the 3
    // s further down bring it to 5.3 s, past its end.
    Seconds(rewarded ? 2.3f : 0.5f);
    const HouseAds::AdGame& game = HouseAds::Games().front();
    const Image image = Shoot(rewarded ? "rewarded" : "interstitial", size);
    ExpectColor(image, {4, 4}, game.Ground, "the ground to the corner");
    ExpectColor(image, {size.x - 4.0f, size.y - 4.0f}, game.Ground, "the ground to the far corner");
    ExpectInside(*HouseAds::FullscreenNode(), size);
    // Read 30 pixels left of and below the centre, since a mark drawn in the middle of the face
    // would hide its colour.
    ExpectColor(image, ScreenCenter(*HouseAds::CloseButton()->Face) + Vec2(-30, 30), Theme::Paper,
                "the close button's face");
    if (rewarded) {
        Seconds(3);
        Shoot("rewarded-earned", size);
    }
    // The half second lets the closing fade run out inside the test.
    HouseAds::CloseButton()->Click();
    Seconds(0.5f);
}

INSTANTIATE_TEST_SUITE_P(EachKindAtThreeShapes, FullscreenAdPixels,
                         ::testing::Combine(::testing::ValuesIn(PixelShapes), ::testing::Bool()), [](const auto& info) {
                             // The suffix is needed because Combine yields each shape twice, and
                             // GoogleTest wants a distinct name for each case of a suite.
                             return TestSupport::ShapeName(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "_rewarded" : "_interstitial");
                         });

TEST_P(ServiceShapePixels, BannerConsentAndNotice) {
    const glm::ivec2 size = GetParam();
    UseScreen(size);
    HouseAds::SetGames({});
    HouseAds::SetBannerVisible(true);
    // A writer that reports success stands in for the system clipboard, so the notice in the
    // picture is the one for a finished copy.
    Screens::SetClipboardWriter([](const std::string&) { return true; });
    Screens::Share("Play with me");
    Seconds(0.5f);
    const Image banner = Shoot("banner", size);
    const Color ground = HouseAds::Games().front().Ground;
    // Image y counts down from the top, so size.y - 20 lies 20 pixels above the bottom edge,
    // inside the strip.
    ExpectColor(banner, {6, size.y - 20.0f}, ground, "the banner reaches the left edge");
    ExpectColor(banner, {size.x - 6.0f, size.y - 20.0f}, ground, "the banner reaches the right edge");
    ExpectInside(*HouseAds::BannerNode(), size);

    // The banner stays up under the form, so this picture also shows the two together.
    Consent::ShowForm(nullptr);
    Seconds(0.5f);
    const Image form = Shoot("consent", size);
    ExpectInside(*Consent::FormNode(), size);
    ExpectColor(form, ScreenCenter(*Consent::AgreeButton()->Face) + Vec2(-100, -30), Theme::PrimaryAction.Face,
                "Agree's face");
    // Near the top edge nothing but the scene's ground and the scrim is expected, so the colour is
    // Night moved towards Ink by the scrim's own alpha.
    ExpectColor(form, {size.x / 2.0f, 8}, Theme::Night.Lerp(Theme::Ink, Theme::Scrim.A), "the dimmed ground");
    Consent::AgreeButton()->Click();
    HouseAds::SetBannerVisible(false);
    Seconds(3);
}

INSTANTIATE_TEST_SUITE_P(AtThreeShapes, ServiceShapePixels, ::testing::ValuesIn(PixelShapes),
                         [](const auto& info) { return TestSupport::ShapeName(info.param); });

TEST_F(ServicePixels, SaveFileSceneAtThreeShapes) {
    const fs::path folder = fs::temp_directory_path() / ("duomino-saveshots-" + TestSupport::ProcessTag());
    // The process tag keeps parallel runs apart. Clearing the folder first drops files a run with
    // the same tag may have left, which would show up in the list.
    fs::remove_all(folder);
    std::string error;
    // The store has to be open before save files can be created in it.
    ASSERT_TRUE(SaveStore::Open(folder.string(), error)) << error;
    for (const char* name : {"SaveFile", "Tournament", "Long evening with friends"})
        ASSERT_TRUE(Zintworks::ZintTools::SaveFiles::CreateSaveFile(name));
    Zintworks::ZintTools::SaveFilesUi::RegisterSaveFileSelectionScene();
    for (const glm::ivec2 size : PixelShapes) {
        // Packs both sides into one number for the failure message: 1080 x 1920 would read
        // 10801920.
        SCOPED_TRACE(size.x * 10000 + size.y);
        // The screen is set before the load, so the scene is built at the new shape.
        UseScreen(size);
        SceneManager::Load(Zintworks::ZintTools::SaveFiles::SAVE_FILE_SELECTION_SCENE_NAME);
        Frames(2);
        const Image image = Shoot("savefiles", size);
        ExpectInside(SceneManager::Current().Root(), size);
        ExpectColor(image, {4, 4}, Theme::Night, "the ground");
    }
    // Closed before its folder is deleted, so the store does not keep working on files that are
    // gone.
    SaveStore::Close();
    fs::remove_all(folder);
}
