/*
 * Drives small pieces of the meta-game through the headless app: the item machine's two closing
 * buttons, avatar pictures, tap sounds, a checkbox, coins bars and an avatar roll without a price.
 * The fixture's Start makes the driver, saves the coins and opens the test screen, so a test calls
 * it before it touches the driver. Widgets are then created under the screen's "Top" node or
 * opened through Screens, and Wait moves the app's time on. Results are read from the nodes on
 * screen, from the widgets or from saved values, and TearDown fails a test whose screens logged an
 * error.
 */
#include "StoreFlowFixture.hpp"

#include "App/Meta/Avatars/AvatarWidgets.hpp"
#include "App/Meta/Avatars/AvatarsManager.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "App/Meta/Coins/CoinsWidgets.hpp"
#include "App/Meta/ItemMachine/ItemMachineDialog.hpp"
#include "App/UI/Dialogs/CommonDialogs.hpp"
#include "Support/ScratchName.hpp"

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace StoreFlow {

using namespace Zintworks::Duomino;

TEST_F(StoreFlowTest, ClaimAndCustomizePressedTogetherRunOneOfThem) {
    Start(0);
    int claimed = 0, customized = 0;
    ItemMachineRequest reveal;
    reveal.Entries = {{"A", "Cat_256"}, {"B", "Bear_256"}};
    reveal.WinnerId = "B";
    reveal.AutoRoll = true;
    reveal.OnItemClaimed = [&claimed] { ++claimed; };
    reveal.OnCustomizeRequested = [&customized] { ++customized; };
    Screens::ShowItemMachine(reveal);
    ASSERT_TRUE(driver->UntilNode("CustomizeButton", 8));
    driver->Wait(0.6);
    // An x of -1 marks a button that was not found, which the check after the loop relies on.
    Vec2 claim{-1}, customize{-1};
    for (const auto& node : driver->Nodes()) {
        if (node.Name == "ClaimButton")
            claim = node.Rect.Center();
        if (node.Name == "CustomizeButton")
            customize = node.Rect.Center();
    }
    ASSERT_TRUE(claim.x >= 0 && customize.x >= 0);
    // Both presses go in before the single frame runs, so neither button has a head start. The sum
    // at the end allows either handler to win: 1 is right, 2 would mean both ran, 0 that neither
    // did.
    driver->Touch(0, FingerEvent::Down, claim);
    driver->Touch(1, FingerEvent::Down, customize);
    driver->RunFrames(1);
    driver->Touch(0, FingerEvent::Up);
    driver->Touch(1, FingerEvent::Up);
    driver->Wait(0.3);
    // A late third press, which must not raise the sum either.
    driver->TapNode("ClaimButton");
    driver->Wait(1.5);
    EXPECT_EQ(claimed + customized, 1);
    EXPECT_FALSE(Shows("ItemMachineDialog"));
}

TEST_F(StoreFlowTest, AvatarPicturesFollowNamesAndSurviveUnknownIds) {
    Start(0);
    Node& top = *SceneManager::Current().Root().FindDeep("Top");
    // Each call creates a new image, so two equal answers show that the name decides the picture
    // and not something a widget remembers.
    auto picture = [&](const std::string& name) {
        return Screens::CreateAvatarImage(top, name).Get<Avatars::AvatarImage>()->Shown();
    };
    EXPECT_EQ(picture("YOU"), "Cat_256");
    const std::string first = picture("Sunny Otter");
    driver->Wait(1);
    EXPECT_EQ(picture("Sunny Otter"), first) << "the same name, the same animal";

    // A saved avatar that the definitions no longer have shows the first picture and stays saved.
    Avatars::AvatarsPersistence::AvatarId().Set("DODO");
    EXPECT_EQ(picture(""), "Bear_256");
    EXPECT_EQ(Avatars::AvatarsPersistence::AvatarId().Value(), "DODO");
    Node& button = Screens::CreateAvatarButton(top);
    driver->Wait(0.2);
    EXPECT_EQ(button.Get<Avatars::AvatarButton>()->Avatar->Shown(), "Bear_256");
    // The button already exists here and is not created again, so its picture can change only by
    // following the saved id.
    Avatars::AvatarsPersistence::AvatarId().Set("FOX");
    driver->Wait(0.1);
    EXPECT_EQ(button.Get<Avatars::AvatarButton>()->Avatar->Shown(), "Fox_256") << "the button follows the choice";
    driver->TapNode("AvatarButton");
    driver->Wait(0.5);
    EXPECT_TRUE(Shows("AvatarDialog"));
}

TEST_F(StoreFlowTest, WithEveryAvatarUnlockedNoRollIsOffered) {
    // With 5000 coins, a missing roll button cannot be put down to an empty purse.
    Start(5000);
    for (const auto& definition : Avatars::AvatarsManager::Config().Definitions)
        Avatars::AvatarsManager::SetIsLocked(definition.Id, false);
    // An id unlocked once but no longer defined does not count towards "all".
    Avatars::AvatarsManager::SetIsLocked("DODO", false);
    Screens::ShowAvatarDialog();
    driver->Wait(0.5);
    EXPECT_TRUE(Shows("SaveButton"));
    EXPECT_FALSE(Shows("GetSmallButton"));
    EXPECT_FALSE(Shows("GetButton"));
    EXPECT_EQ(Avatars::OpenAvatarMachine({}), nullptr);
}

TEST_F(StoreFlowTest, TapsAlternateTheirTwoClipsAndTheCheckboxToggles) {
    Start(0);
    // Throws away the sounds of the start-up, so the list below holds just the three taps. Three
    // is the fewest that shows the first clip coming round again.
    driver->TakeSounds();
    for (int i = 0; i < 3; ++i)
        TapSound::Play();
    std::vector<std::string> names;
    for (const Platform::SoundPlayed& sound : driver->TakeSounds())
        names.push_back(sound.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Tap1", "Tap2", "Tap1"}));

    Node& top = *SceneManager::Current().Root().FindDeep("Top");
    StandardCheckbox& box = StandardCheckbox::Create(top, "Do not show again");
    Ui::Place(box.GetNode(), Ui::Anchor::Center);
    int changes = 0;
    box.OnIsCheckedChanged = [&changes](StandardCheckbox&) { ++changes; };
    driver->Wait(0.1);
    EXPECT_FALSE(box.Icon->GetNode().ActiveSelf()) << "unchecked shows no tick";
    driver->TapNode("CheckboxButton");
    EXPECT_TRUE(box.IsChecked());
    EXPECT_TRUE(box.Icon->GetNode().ActiveSelf());
    driver->TapNode("CheckboxButton");
    EXPECT_FALSE(box.IsChecked());
    EXPECT_EQ(changes, 2);
}

TEST_F(StoreFlowTest, EveryBarOfTheSceneCountsUpTogether) {
    Start(200);
    Screens::ShowStore();
    driver->Wait(0.5);
    // The balance goes from 200 to 300 here. The bars are then told to count between the same two
    // values, so the check at the end expects 300 of each.
    const auto gain = CoinsManager::Add(100, "DAILY_SPIN", true);
    Screens::AnimateCoinsBars(gain.OldValue, gain.NewValue, {0, 0, 0});
    driver->Wait(0.2);
    int counting = 0;
    for (const auto* bar : SceneManager::Current().Root().GetAllInChildren<CoinsBar>())
        counting += bar->AnimationInProgress();
    EXPECT_EQ(counting, 2) << "the scene's bar and the store's";
    driver->Wait(1.5);
    for (const auto* bar : SceneManager::Current().Root().GetAllInChildren<CoinsBar>())
        EXPECT_EQ(bar->Shown(), 300);
}

} // namespace StoreFlow

namespace StoreFlow {

// A remote avatar document whose roll has no price (-1) must not let a roll pay the player.
TEST_F(StoreFlowTest, AnAvatarRollWithoutAPriceIsNotOffered) {
    const auto remote =
        std::filesystem::temp_directory_path() / ("duomino-remote-" + TestSupport::ProcessTag() + ".json");
    {
        auto config = Avatars::AvatarsConfig::GetDefault();
        config.GetRandomPrice = -1;
        // The config is dumped to text first and stored as a string value, not as a nested object.
        // The temporary stream closes at the end of the statement, so the file is complete before
        // Start reads it.
        std::ofstream(remote) << Json{{"AVATARS_CONFIG", Json(config).dump()}}.dump();
    }
    Platform::DriverOptions options;
    options.RemoteFile = remote.string();
    Start(500, 5, options);
    std::filesystem::remove(remote);
    // Shows that the remote value arrived. With the default price the checks below would be
    // testing something else.
    ASSERT_EQ(Avatars::AvatarsManager::Config().GetRandomPrice, -1);
    Screens::ShowAvatarDialog();
    driver->Wait(0.5);
    EXPECT_FALSE(Shows("GetSmallButton"));
    // Nothing here has unlocked OWL, so it cannot be saved, and without a price it cannot be
    // rolled for.
    SceneManager::Current().Root().GetInChildren<Avatars::AvatarDialog>()->Select("OWL");
    driver->Wait(0.4);
    EXPECT_FALSE(Shows("GetButton"));
    EXPECT_FALSE(Shows("SaveButton"));
    EXPECT_EQ(Avatars::OpenAvatarMachine({}), nullptr);
    EXPECT_EQ(Coins(), 500);
}

} // namespace StoreFlow
