// Pool's cue dialog through the whole app by real touches, from a first launch: who chooses in each mode, the order a
// selector opens in, the match that starts once every seat has confirmed (and only once, though a second finger lifts
// from the way out in the same frame), the close button with the saved cues, a cue won in the item machine, the new
// marks, and the cue a turn draws. Each case is a fresh app.
#include "App/Core/Persistence.hpp"
#include "App/Games/Parts/SkinSelector.hpp"
#include "App/Games/Pool/Pool.hpp"
#include "App/Games/Pool/PoolCueCustomization.hpp"
#include "App/Games/Pool/PoolCueSprite.hpp"
#include "App/Games/Pool/PoolPersistence.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "App/Meta/Customizations/CustomizationsManager.hpp"
#include "Engine/Render/AtlasTextures.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/GameFlow.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Pool;
using Engine::Vec2;

namespace {

class PoolCueFlow : public TestSupport::GameFlow {
protected:
    PoolCueFlow() : GameFlow("poolcue-flow") {}

    // A first launch in `modeButton`'s mode, and pool's home by its tile on the home list.
    void OpenPoolHome(const char* modeButton) {
        Launch({.Seed = 11}, modeButton);
        CloseHomeOffers();
        OpenGame("Pool", GAME_ID);
        driver->Wait(1.5);
    }

    // Play, then the bot's level and the slides where they come, until the cue dialog shows.
    void PlayToCues() {
        driver->TapNode("PlayButton");
        for (int step = 0; step < 8 && !Shows("SkinSelectDialog"); ++step) {
            driver->Wait(0.8);
            if (!Shows("SkinSelectDialog") && Shows("PlayButton"))
                driver->TapNode("PlayButton");
        }
        ASSERT_TRUE(driver->UntilNode("SkinSelectDialog", 3));
        driver->Wait(0.5);
    }

    static SkinSelectDialog* Dialog() { return InScene<SkinSelectDialog>(); }
    static SkinSelector* Selector(PlayerColor color) {
        SkinSelectDialog* dialog = Dialog();
        return dialog ? dialog->SelectorOf(color) : nullptr;
    }
    static const char* Card(PlayerColor color) {
        switch (color) {
        case PlayerColor::Red: return "REDSelector";
        case PlayerColor::Green: return "GREENSelector";
        case PlayerColor::Yellow: return "YELLOWSelector";
        default: return "BLUESelector";
        }
    }
    // The node `name` on that seat's card, or a part of it, where it shows; a tappable one first.
    std::optional<Platform::ScreenNode> OnCard(PlayerColor color, const std::string& name) const {
        const std::string card = std::string("/") + Card(color) + "/";
        std::optional<Platform::ScreenNode> found;
        for (const auto& node : driver->Nodes())
            if (node.Path.find(card) != std::string::npos &&
                (node.Name == name || node.Path.find("/" + name + "/") != std::string::npos))
                if (!found || (node.Tappable && !found->Tappable))
                    found = node;
        return found;
    }
    void TapOnCard(PlayerColor color, const std::string& name) {
        const auto node = OnCard(color, name);
        ASSERT_TRUE(node) << name << " on " << Card(color);
        driver->Tap(node->Rect.Center());
        driver->Wait(0.4);
    }
    int MatchStarts() {
        int starts = 0;
        for (const auto& event : driver->TakeEvents())
            starts += event.Name == "GAME_STARTED" ? 1 : 0;
        return starts;
    }
    // The cue the aiming cue draws is the current player's saved one.
    void ExpectTheTurnsCueDrawn() {
        Shot("match");
        PoolGameController* controller = InScene<PoolGameController>();
        ASSERT_NE(controller, nullptr);
        Engine::Node* art = Engine::SceneManager::Current().Root().FindDeep("CueArt");
        ASSERT_NE(art, nullptr);
        const Engine::SpriteFrame drawn = art->Get<Engine::SpriteRenderer>()->Frame;
        const Engine::SpriteFrame saved = Engine::ToFrame(PoolCueSprite(controller->Current()));
        EXPECT_EQ(drawn.UvMin, saved.UvMin) << "the cue of " << PoolCueId(controller->Current());
        EXPECT_EQ(drawn.Texture, saved.Texture);
    }
};

TEST_F(PoolCueFlow, ABotMatchShowsBlueAloneOnTheDefaultFirstAndStartsOnBluesSave) {
    OpenPoolHome("BotButton");
    EXPECT_TRUE(Shows("BLUESkin"));
    EXPECT_FALSE(Shows("REDSkin")) << "the home button shows the player's cue alone against the bot";
    PoolPersistence::RedCue().Set("ROCKET");
    driver->TakeEvents();
    PlayToCues();
    Shot("bot");
    EXPECT_TRUE(OnCard(PlayerColor::Blue, "SaveButton"));
    for (PlayerColor other : {PlayerColor::Red, PlayerColor::Green, PlayerColor::Yellow})
        EXPECT_FALSE(Find(Card(other))) << Card(other);

    // A first launch: the default first, the seventeen to win after it, locked, in the list's order.
    SkinSelector* blue = Selector(PlayerColor::Blue);
    ASSERT_NE(blue, nullptr);
    ASSERT_EQ(blue->Customizations.size(), Cues().size());
    for (std::size_t i = 0; i < Cues().size(); ++i) {
        EXPECT_EQ(blue->Customizations[i].Id, Cues()[i].Id);
        EXPECT_EQ(CustomizationsManager::IsUnlocked(CUE_CUSTOMIZATION_ID, Cues()[i].Id), i == 0) << Cues()[i].Id;
    }
    TapOnCard(PlayerColor::Blue, "NextButton");
    EXPECT_TRUE(OnCard(PlayerColor::Blue, "GetButtonsWrapper") || OnCard(PlayerColor::Blue, "GetButton_v2"));
    EXPECT_FALSE(OnCard(PlayerColor::Blue, "SaveButton")) << "a locked cue cannot be confirmed";
    TapOnCard(PlayerColor::Blue, "PrevButton");
    EXPECT_EQ(MatchStarts(), 0);

    TapOnCard(PlayerColor::Blue, "SaveButton");
    ASSERT_TRUE(driver->UntilScene("Pool", 4));
    driver->Wait(1);
    EXPECT_EQ(MatchStarts(), 1);
    EXPECT_EQ(PoolPersistence::BlueCue().Value(), "DEFAULT");
    EXPECT_EQ(PoolPersistence::RedCue().Value(), "ROCKET") << "the bot's cue stays as saved";
    ExpectTheTurnsCueDrawn();
}

TEST_F(PoolCueFlow, TwoPlayersBothConfirmAndAFingerOnTheWayOutStartsNothingTwice) {
    OpenPoolHome("TwoPlayerButton");
    EXPECT_TRUE(Shows("BLUESkin") && Shows("REDSkin"));
    EXPECT_FALSE(Shows("GREENSkin"));
    // Earlier wins, the later one first in the list after the saved cue.
    CustomizationsManager::UnlockCustomization(CUE_CUSTOMIZATION_ID, "PENCIL");
    driver->Wait(1);
    CustomizationsManager::UnlockCustomization(CUE_CUSTOMIZATION_ID, "GOLDEN");
    driver->TakeEvents();
    PlayToCues();
    Shot("two");
    SkinSelector* red = Selector(PlayerColor::Red);
    ASSERT_NE(red, nullptr);
    ASSERT_GE(red->Customizations.size(), 3u);
    EXPECT_EQ(red->Customizations[0].Id, "DEFAULT");
    EXPECT_EQ(red->Customizations[1].Id, "GOLDEN") << "the latest unlock first";
    EXPECT_EQ(red->Customizations[2].Id, "PENCIL");
    EXPECT_FALSE(CustomizationsManager::IsUnlocked(CUE_CUSTOMIZATION_ID, red->Customizations[3].Id));

    // Red takes the golden cue; the match waits for Blue.
    TapOnCard(PlayerColor::Red, "NextButton");
    TapOnCard(PlayerColor::Red, "SaveButton");
    EXPECT_EQ(PoolPersistence::RedCue().Value(), "GOLDEN");
    EXPECT_TRUE(OnCard(PlayerColor::Red, "CheckmarkIcon"));
    EXPECT_FALSE(OnCard(PlayerColor::Red, "NextButton")) << "a confirmed seat browses no more";
    driver->Wait(1);
    EXPECT_EQ(driver->SceneName(), "HomeScene");
    EXPECT_EQ(MatchStarts(), 0);

    // Blue's Save closes the dialog, and a second player's finger lifts from the way out in the same frame: the
    // match starts once.
    const auto continueButton = Find("ContinueButton");
    ASSERT_TRUE(continueButton);
    const auto save = OnCard(PlayerColor::Blue, "SaveButton");
    ASSERT_TRUE(save);
    driver->Touch(0, Engine::FingerEvent::Down, save->Rect.Center());
    driver->Touch(1, Engine::FingerEvent::Down, continueButton->Rect.Center());
    driver->RunFrames(2);
    driver->Touch(0, Engine::FingerEvent::Up, save->Rect.Center());
    driver->Touch(1, Engine::FingerEvent::Up, continueButton->Rect.Center());
    ASSERT_TRUE(driver->UntilScene("Pool", 4));
    driver->Wait(1.5);
    EXPECT_EQ(MatchStarts(), 1) << "the match started once";
    EXPECT_EQ(GamesPersistence::Get(GAME_ID).GameStarts.Value(), 1);
    ExpectTheTurnsCueDrawn();
}

TEST_F(PoolCueFlow, TheCloseButtonStartsAtOnceWithTheSavedCues) {
    OpenPoolHome("FourPlayerButton");
    CustomizationsManager::UnlockCustomization(CUE_CUSTOMIZATION_ID, "KATANA");
    PoolPersistence::GreenCue().Set("KATANA");
    driver->TakeEvents();
    PlayToCues();
    Shot("four");
    for (PlayerColor seat : {PlayerColor::Blue, PlayerColor::Red, PlayerColor::Green, PlayerColor::Yellow})
        EXPECT_TRUE(OnCard(seat, "SaveButton")) << Card(seat);
    ASSERT_NE(Selector(PlayerColor::Green), nullptr);
    EXPECT_EQ(Selector(PlayerColor::Green)->Current()->Id, "KATANA") << "a seat opens on its saved cue";
    // Blue looks at the next cue and leaves it; then the way out.
    TapOnCard(PlayerColor::Blue, "NextButton");
    driver->TapNode("ContinueButton");
    ASSERT_TRUE(driver->UntilScene("Pool", 4));
    driver->Wait(1);
    EXPECT_EQ(MatchStarts(), 1);
    EXPECT_EQ(PoolPersistence::BlueCue().Value(), "DEFAULT") << "a cue looked at is not saved";
    EXPECT_EQ(PoolPersistence::GreenCue().Value(), "KATANA");
    ExpectTheTurnsCueDrawn();
}

TEST_F(PoolCueFlow, AWonCueComesFirstMarkedNewStillNeedsASaveAndTheMarksGoWhenTheDialogHides) {
    OpenPoolHome("TwoPlayerButton");
    CoinsManager::Add(5000, "DAILY_SPIN");
    // From the home's cue button: both seats choose, and the dialog closes rather than leading to a match.
    driver->TapText("CUES");
    ASSERT_TRUE(driver->UntilNode("SkinSelectDialog", 3));
    driver->Wait(0.5);
    EXPECT_FALSE(Shows("ContinueButton"));
    TapOnCard(PlayerColor::Blue, "NextButton");
    TapOnCard(PlayerColor::Blue, "GetButton_v2");
    ASSERT_TRUE(driver->UntilNode("ItemMachineDialog", 3));
    driver->Wait(0.6);
    Shot("machine");
    driver->TapNode("GetButton");
    ASSERT_TRUE(driver->UntilNode("ClaimButton", 12));
    Shot("won");

    SkinSelector* blue = Selector(PlayerColor::Blue);
    ASSERT_NE(blue, nullptr);
    const std::string won = blue->Current()->Id;
    EXPECT_EQ(blue->Customizations.front().Id, won) << "the won cue comes first";
    EXPECT_TRUE(CustomizationsManager::IsUnlocked(CUE_CUSTOMIZATION_ID, won));
    EXPECT_TRUE(CustomizationsPersistence::Get(CUE_CUSTOMIZATION_ID, won).IsNew.Value());
    EXPECT_EQ(PoolPersistence::BlueCue().Value(), "DEFAULT") << "won, not yet chosen";
    EXPECT_EQ(CoinsManager::Get(), 5000 - CustomizationsManager::GetRollRandomPrice(CUE_CUSTOMIZATION_ID));

    // The claim offers the next roll; the player leaves it and the selector is there with Save.
    driver->TapNode("ClaimButton");
    driver->Wait(2);
    for (int tries = 0; tries < 4 && Shows("ItemMachineDialog"); ++tries) {
        driver->TapNode("CloseButton");
        driver->Wait(1);
    }
    ASSERT_FALSE(Shows("ItemMachineDialog"));
    EXPECT_TRUE(OnCard(PlayerColor::Blue, "IsNewNotification"));
    EXPECT_TRUE(OnCard(PlayerColor::Blue, "SaveButton"));
    EXPECT_EQ(PoolPersistence::BlueCue().Value(), "DEFAULT");
    driver->TapNode("CloseButton");
    driver->Wait(1);
    ASSERT_FALSE(Shows("SkinSelectDialog"));
    EXPECT_FALSE(CustomizationsPersistence::Get(CUE_CUSTOMIZATION_ID, won).IsNew.Value()) << "hiding clears the mark";
    EXPECT_EQ(PoolPersistence::BlueCue().Value(), "DEFAULT");

    // Opening clears no mark: a second win, then the dialog opened and closed again.
    const std::string second = won == "FLAME" ? "GOLDEN" : "FLAME";
    CustomizationsManager::UnlockCustomization(CUE_CUSTOMIZATION_ID, second);
    driver->TapText("CUES");
    ASSERT_TRUE(driver->UntilNode("SkinSelectDialog", 3));
    driver->Wait(0.5);
    EXPECT_TRUE(CustomizationsPersistence::Get(CUE_CUSTOMIZATION_ID, second).IsNew.Value());
    EXPECT_TRUE(OnCard(PlayerColor::Blue, "NavigationNewNotification")) << "a new cue further down the list";
    // Blue takes the first win now, and the match is still only Play away.
    TapOnCard(PlayerColor::Blue, "NextButton");
    EXPECT_EQ(Selector(PlayerColor::Blue)->Current()->Id, second) << "the latest unlock after the saved cue";
    TapOnCard(PlayerColor::Blue, "NextButton");
    EXPECT_EQ(Selector(PlayerColor::Blue)->Current()->Id, won);
    TapOnCard(PlayerColor::Blue, "SaveButton");
    EXPECT_EQ(PoolPersistence::BlueCue().Value(), won);
    driver->TapNode("CloseButton");
    driver->Wait(1);
    EXPECT_FALSE(CustomizationsPersistence::Get(CUE_CUSTOMIZATION_ID, second).IsNew.Value());
    EXPECT_EQ(driver->SceneName(), "HomeScene") << "from the home the dialog starts nothing";
}

// The remote ads offer: a cue that takes no ads is offered no Watch, and its random roll stands alone in the middle.
TEST_F(PoolCueFlow, ACueThatTakesNoAdsOffersNoWatch) {
    const nlohmann::json remote = {
        {"GET_ITEM_WITH_ADS_CONFIG",
         {{"Enabled", true}, {"DefaultSteps", 2}, {"Overrides", {{"POOL_CUE_FLOWERS", {{"Steps", 0}}}}}}}};
    GameFlow::Launch(WithRemote({.Seed = 11}, remote), "TwoPlayerButton");
    CloseHomeOffers();
    OpenGame("Pool", GAME_ID);
    driver->Wait(1.5);
    PlayToCues();
    // After the default, the locked cues in the list's order: Flowers, then Flame.
    TapOnCard(PlayerColor::Blue, "NextButton");
    ASSERT_EQ(Selector(PlayerColor::Blue)->Current()->Id, "FLOWERS");
    EXPECT_FALSE(OnCard(PlayerColor::Blue, "GetThisButton"));
    const auto random = OnCard(PlayerColor::Blue, "GetButton_v2");
    const auto card = OnCard(PlayerColor::Blue, "Title");
    ASSERT_TRUE(random && card);
    EXPECT_NEAR(random->Rect.Center().x, card->Rect.Center().x, 2) << "the roll alone in the middle";
    TapOnCard(PlayerColor::Blue, "NextButton");
    ASSERT_EQ(Selector(PlayerColor::Blue)->Current()->Id, "FLAME");
    EXPECT_TRUE(OnCard(PlayerColor::Blue, "GetThisButton")) << "two ads unlock the flame cue";
    Shot("no-watch");
}

TEST_F(PoolCueFlow, RandomFingersOverTheDialogLeaveItWhole) {
    OpenPoolHome("FourPlayerButton");
    CoinsManager::Add(3000, "DAILY_SPIN");
    PlayToCues();
    Platform::MonkeyOptions monkey;
    monkey.Seconds = 20;
    monkey.Fingers = 4;
    // A restart from the pause would rightly start a second match.
    monkey.Spare = {"PauseButton"};
    driver->Monkey(monkey);
    // Whatever the fingers left open, the way on still leads to one match.
    for (int tries = 0; tries < 20 && driver->SceneName() != "Pool"; ++tries) {
        for (const char* button : {"CloseButton", "ContinueButton", "PlayButton"})
            if (Shows(button)) {
                driver->TapNode(button);
                break;
            }
        driver->Wait(1);
    }
    ASSERT_TRUE(driver->UntilScene("Pool", 4));
    driver->Wait(1);
    EXPECT_LE(MatchStarts(), 1);
    ExpectTheTurnsCueDrawn();
}

} // namespace
