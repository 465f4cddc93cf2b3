// Flappy friends through the whole app, by real touches from a first launch: the home list, the game home screen and
// its slides, matches of two, three and four friends and against the bot to a known winner, a leagues match that
// records its result for the leagues bot, pause, restart and quit, and random fingers over running matches. Each case
// is a fresh app (a process of its own).
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Games/FlappyFriends/FlappyFriendsGameController.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/GameFlow.hpp"
#include "Support/HomeListNavigation.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::FlappyFriends;
using Engine::Vec2;

namespace {

class FlappyFlow : public TestSupport::GameFlow {
protected:
    FlappyFlow() : GameFlow("flappy-flow") {}

    // A first launch with the mode picked on the first visit's dialog: "TwoPlayerButton", "BotButton" or
    // "LeaguesButton"; then the tab of three or four players when asked.
    void Launch(const char* modeButton, const char* tab = nullptr) {
        GameFlow::Launch(Platform::DriverOptions{.Seed = 5}, modeButton);
        CloseHomeOffers();
        if (tab) {
            driver->TapNode(tab);
            driver->Wait(1);
        }
    }

    // From the home list into the match: the thumbnail, Play, the bot level or the slides when they come.
    void OpenAndPlay(const std::string& scene = "FlappyFriends") {
        ASSERT_TRUE(TestSupport::OpenGameFromHomeList(*driver, "Flappy Friends"));
        driver->Wait(1);
        Shot("game-home");
        PlayToMatch(scene);
    }

    FlappyFriendsGameController* Controller() const { return InScene<FlappyFriendsGameController>(); }
    GameState State() const {
        FlappyFriendsGameController* controller = Controller();
        return controller && controller->State ? controller->State() : GameState::None;
    }
    bool WaitStarted(double within = 5) {
        for (int i = 0; i < static_cast<int>(within * 20) && State() != GameState::Started; ++i)
            driver->Wait(0.05);
        return State() == GameState::Started;
    }
    // The middle of a player's tap area, in screen pixels.
    Vec2 ButtonAt(PlayerColor color) const {
        for (const auto& button : Controller()->InputButtons)
            if (button && button->PlayerColor == color) {
                Engine::Node& node = button->GetNode();
                return node.GetInParents<Engine::Ui::Canvas>()->WorldToScreen(node.WorldPosition());
            }
        return {0, 0};
    }
    // Blue flown as a careful player does: a look every twentieth of a second, a tap when below the next gap.
    // Others are tapped once each and left to fall. Returns when the match is over or after `seconds`.
    void FlyBlue(double seconds, const std::vector<PlayerColor>& dropped) {
        for (PlayerColor color : dropped)
            driver->Tap(ButtonAt(color), 1);
        for (int step = 0; step < static_cast<int>(seconds * 20) && State() == GameState::Started; ++step) {
            FlappyFriendsGameController* controller = Controller();
            FlappyFriend* blue = controller->FriendOf(PlayerColor::Blue);
            if (!blue || !blue->IsAlive)
                break;
            FlappyFriendsPipeBlock* next =
                controller->BottomGameController->BlockController->NextBlock(blue->GetNode().WorldPosition());
            const float aim = next ? next->Anchor->WorldPosition().y
                                   : controller->BottomGameController->PlatformController->GetMidpoint().y + 0.5f;
            if (!blue->Body().IsDynamic() || blue->GetNode().WorldPosition().y - aim < -0.25f)
                driver->Tap(ButtonAt(PlayerColor::Blue));
            else
                driver->Wait(1.0 / 30);
            driver->Wait(1.0 / 60);
        }
    }
};

struct Seating {
    const char* Name;
    const char* Tab; // none: the two-player tab of the first visit
    int Players;
    std::vector<PlayerColor> Dropped;
};

class FlappyFriendsSeatings : public FlappyFlow, public ::testing::WithParamInterface<Seating> {};

} // namespace

TEST_P(FlappyFriendsSeatings, FriendsPlayToAKnownWinner) {
    const Seating& seating = GetParam();
    Launch("TwoPlayerButton", seating.Tab);
    OpenAndPlay();
    ASSERT_EQ(GameModeMethods::GetPlayerCount(FlowController::CurrentGameMode), seating.Players);
    // Taps during the countdown change nothing.
    driver->Tap(ButtonAt(PlayerColor::Blue));
    driver->Wait(0.2);
    EXPECT_FALSE(Controller()->FriendOf(PlayerColor::Blue)->Body().IsDynamic());
    Shot(std::string(seating.Name) + "-countdown");
    ASSERT_TRUE(WaitStarted());
    EXPECT_EQ(static_cast<int>(Controller()->AliveFriends().size()), seating.Players);
    FlyBlue(6, seating.Dropped);
    Shot(std::string(seating.Name) + "-end");
    ExpectResult("BLUE WINS!");
    Shot(std::string(seating.Name) + "-result");
}

INSTANTIATE_TEST_SUITE_P(
    Players, FlappyFriendsSeatings,
    ::testing::Values(
        Seating{"Two", nullptr, 2, {PlayerColor::Red}},
        Seating{"Three", "ThreePlayersTabButton", 3, {PlayerColor::Red, PlayerColor::Green}},
        Seating{"Four", "FourPlayersTabButton", 4, {PlayerColor::Red, PlayerColor::Green, PlayerColor::Yellow}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FlappyFlow, AgainstTheBotACarefulPlayerOutlastsEasyAndAFallingOneLoses) {
    Launch("BotButton");
    GamesPersistence::Get("FLAPPY_FRIENDS").LastBotDifficulty.Set(BotDifficulty::Easy);
    OpenAndPlay();
    ASSERT_EQ(FlowController::CurrentGameMode, GameMode::StandardBot);
    ASSERT_TRUE(WaitStarted());
    EXPECT_LE(Controller()->BotDifficulty(), 5);
    // The bot's friend has no tap area of its own.
    EXPECT_FALSE(Controller()->InputButtons[2]->GetNode().ActiveSelf());
    FlyBlue(60, {});
    ExpectResult("YOU WIN!");
    Shot("bot-result");

    // Rematch: a single tap, then nothing; the friend falls and the bot wins.
    driver->TapNode("RematchButton");
    for (int tries = 0; tries < 20 && !(driver->SceneName() == "FlappyFriends" && WaitStarted(0.5)); ++tries)
        if (Shows("Close"))
            driver->TapNode("Close");
    ASSERT_EQ(State(), GameState::Started);
    driver->Tap(ButtonAt(PlayerColor::Blue));
    ExpectResult("BOT WINS!");
}

TEST_F(FlappyFlow, ALeaguesMatchEndsInTheLeaguesResultAndIsRecordedForTheNextBot) {
    Launch("LeaguesButton");
    OpenAndPlay("FlappyFriendsLeagues");
    ASSERT_TRUE(driver->Until(driver->MakeCondition("node", "LeaguesPreGameDialog"), 2));
    Shot("leagues-pregame");
    // The very first leagues match: the bot flies 8 pipes cleanly.
    EXPECT_EQ(Controller()->BotDifficulty(), 8);
    ASSERT_TRUE(WaitStarted(10));
    driver->Tap(ButtonAt(PlayerColor::Blue));
    ASSERT_TRUE(driver->UntilNode("LeaguesGameOverDialog", 10));
    driver->Wait(2);
    Shot("leagues-result");
    EXPECT_EQ(FlappyFriendsPersistence::LeagueOutcomes().Value(),
              std::vector<Leagues::LeaguesGameOutcome>{Leagues::LeaguesGameOutcome::Loss});
    EXPECT_EQ(FlappyFriendsPersistence::PlayerScores().Value(), std::vector<int>{0});
}

TEST_F(FlappyFlow, PauseRestartQuitAndRandomFingersLeaveNoErrorAndNoStuckMatch) {
    Launch("TwoPlayerButton", "FourPlayersTabButton");
    OpenAndPlay();
    ASSERT_TRUE(WaitStarted());
    // Pause holds the course still; resume lets it go on.
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("ResumeButton", 2));
    const float x =
        Controller()->BottomGameController->BlockController->ActiveBlocks().front()->GetNode().LocalPosition().x;
    driver->Wait(1);
    Shot("pause");
    EXPECT_FLOAT_EQ(
        Controller()->BottomGameController->BlockController->ActiveBlocks().front()->GetNode().LocalPosition().x, x);
    driver->TapNode("ResumeButton");
    driver->Wait(1);
    EXPECT_LT(Controller()->BottomGameController->BlockController->ActiveBlocks().front()->GetNode().LocalPosition().x,
              x);
    // Restart from the pause: a fresh match.
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("RestartButton", 2));
    driver->Wait(0.5);
    driver->TapNode("RestartButton");
    ASSERT_TRUE(driver->UntilScene("FlappyFriends", 3));
    ASSERT_TRUE(WaitStarted());
    // Fingers on the tap areas only: the match ends by itself.
    Platform::MonkeyOptions play{.Seconds = 90, .Fingers = 4, .Spare = {"PauseButton"}};
    play.Until = driver->MakeCondition("node", "RematchButton");
    EXPECT_TRUE(driver->Monkey(play)) << "random taps end the match";
    // Anywhere, the pause, restart and rematch included, for a while.
    EXPECT_NO_THROW(driver->Monkey({.Seconds = 40, .Fingers = 4, .Spare = {"QuitButton", "MenuButton"}}));
    driver->Wait(3);
    EXPECT_EQ(driver->SceneName(), "FlappyFriends");
    ASSERT_TRUE(BackIntoPlay("FlappyFriends"));
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("QuitButton", 2));
    driver->Wait(0.5);
    driver->TapNode("QuitButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3)) << driver->SceneName();
}
