/*
 * Walks through the feature's screens at three screen sizes and checks at each stop that nothing
 * tappable reaches past the edges. One long parameterized test does the walk: it registers a game
 * with items to unlock, starts the app, opens a screen, waits for it to settle and calls Step.
 * Loading the test scene again between screens clears away the last dialog. The fixture's TearDown
 * looks for logged errors at the end.
 */
#include "StoreFlowFixture.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Meta/Avatars/AvatarWidgets.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"

#include <cstdlib>

namespace StoreFlow {
using namespace Zintworks::Duomino;

// Every screen of the feature at the three screen shapes: nothing that can be pressed lies off the screen, and
// nothing logs an error. With SHOTS set to a folder, each step is also saved there as a picture to look at.
class ScreenShapesTest : public StoreFlowTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The name labels both the picture and any failure. The height goes in front because the three
    // shapes share one width, so a file is called, for example, "1920-01-store.png".
    void Step(const std::string& name) {
        if (const char* dir = std::getenv("SHOTS"))
            driver->Shot(std::string(dir) + "/" + std::to_string(GetParam().second) + "-" + name + ".png");
        for (const auto& node : driver->Nodes()) {
            // Shadows spread past what they shadow; the house ad is the ads service's.
            if (!node.Tappable || node.Name == "Shadow" || node.Path.find("RewardedAd") != std::string::npos)
                continue;
            // One unit of slack on each side: at a width of 1080 a left edge of -1 and a right
            // edge of 1081 still pass, while -2 or 1082 fail.
            const auto& r = node.Rect;
            EXPECT_TRUE(r.X >= -1 && r.Y >= -1 && r.X + r.Width <= GetParam().first + 1 &&
                        r.Y + r.Height <= GetParam().second + 1)
                << name << ": " << node.Path << " lies off the screen";
        }
    }
};

TEST_P(ScreenShapesTest, EveryScreenStaysWhole) {
    Platform::DriverOptions options;
    options.Width = GetParam().first;
    options.Height = GetParam().second;
    GameData game;
    game.Id = "POOL";
    CustomizationData cue;
    cue.Id = "POOL_CUE";
    cue.Customizations = {{"CLASSIC", "Classic", "EmojiGem"}, {"GOLDEN", "Golden", "EmojiGlowingStar"}};
    game.Customizations.push_back(cue);
    AppConfig::RegisterGame(game);
    Start(1250, 5, options);
    Step("00-screen");
    Screens::ShowStore();
    driver->Wait(1);
    Step("01-store");
    SceneManager::Load(SceneName);
    driver->Wait(0.5);
    Screens::ShowNotEnoughCoins("X");
    driver->Wait(1);
    Step("02-notenough");
    SceneManager::Load(SceneName);
    driver->Wait(0.5);
    // The gain of 300 is only shown, not added. It ends on 1250, the balance that Start saved.
    Screens::ShowPurchaseCompleted(950, 1250);
    driver->Wait(1);
    Step("03-purchase");
    driver->TapNode("ClaimButton");
    driver->Wait(0.9);
    Step("04-purchase-claim");
    SceneManager::Load(SceneName);
    driver->Wait(0.5);
    Screens::ShowAvatarDialog();
    driver->Wait(1);
    Step("05-avatars");
    SceneManager::Current().Root().GetInChildren<Avatars::AvatarDialog>()->Select("LION");
    driver->Wait(0.5);
    Step("06-avatars-locked");
    // Two buttons share this name: this tap uses the avatar dialog's and opens the machine, the
    // next one starts the machine's roll.
    driver->TapNode("GetButton");
    driver->Wait(1);
    Step("07-machine");
    driver->TapNode("GetButton");
    driver->Wait(0.6);
    Step("08-machine-roll");
    driver->UntilNode("ClaimButton", 8);
    driver->Wait(0.6);
    Step("09-machine-won");
    SceneManager::Load(SceneName);
    driver->Wait(0.5);
    ItemMachineRequest portrait;
    portrait.FrameType = 1;
    // An entry's id joins the customization's id and the choice's id with a bar, matching the cue
    // registered above. The winner's id has to be one of them.
    portrait.Entries = {{"POOL_CUE|CLASSIC", "EmojiGem", "Classic"}, {"POOL_CUE|GOLDEN", "EmojiGlowingStar", "Golden"}};
    portrait.WinnerId = "POOL_CUE|GOLDEN";
    portrait.AutoRoll = true;
    portrait.TitleText = "ITEM UNLOCKED";
    portrait.OnCustomizeRequested = [] {};
    Screens::ShowItemMachine(portrait);
    ASSERT_TRUE(driver->UntilNode("CustomizeButton", 8));
    driver->Wait(0.6);
    Step("09b-portrait-won");
    SceneManager::Load(SceneName);
    driver->Wait(0.5);
    Screens::ShowGetItemWithAds("POOL_CUE", "GOLDEN", {});
    driver->Wait(1);
    Step("10-giwa");
    driver->TapNode("WatchAdButton");
    // A short wait, to catch the loading state before the ad replaces it.
    driver->Wait(0.1);
    Step("11-loading");
    driver->Wait(1);
    Step("12-ad");
    driver->Wait(5);
    driver->TapNode("Close");
    driver->Wait(1);
    SceneManager::Load(SceneName);
    driver->Wait(0.5);
    Node& top = *SceneManager::Current().Root().FindDeep("Top");
    Node* icon = Screens::CreateFreeCoinsIcon(top);
    // This creator returns a pointer, which is checked before it is used, while the avatar button
    // comes as a reference.
    ASSERT_NE(icon, nullptr);
    Ui::Place(*icon, Ui::Anchor::Center, {120, 0});
    Node& avatar = Screens::CreateAvatarButton(top);
    Ui::Place(avatar, Ui::Anchor::Right, {-48, 0});
    driver->Wait(0.5);
    Step("13-icons");
}

// Height over width is about 1.78, 2.33 and 1.33: a common phone, a very tall one and a
// tablet-like shape.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 2520}, std::pair{1080, 1440}));

} // namespace StoreFlow
