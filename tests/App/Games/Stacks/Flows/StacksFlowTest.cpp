// Stacks through the whole app, by real touches from a first launch: the home list, the game home screen and its
// slides, two, three and four friends on their layouts, the bot and the leagues to a known winner, pause, rematch and
// home, and random fingers over running matches. Each case is a fresh app (a process of its own).
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Games/Stacks/StacksConfig.hpp"
#include "App/Games/Stacks/StacksGameController.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Storage/SaveStore.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/GameFlow.hpp"
#include "Support/HomeListNavigation.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Stacks;
using Engine::Vec2;

namespace {

class StacksFlow : public TestSupport::GameFlow {
protected:
    StacksFlow() : GameFlow("stacks-flow") {}

    // A first launch with the mode picked in the first visit's dialog. `remote` is what the remote-configuration
    // service delivers.
    void Launch(const char* modeButton, const nlohmann::json& remote = nullptr) {
        const Platform::DriverOptions options{.Seed = 11};
        GameFlow::Launch(remote.is_null() ? options : WithRemote(options, remote), modeButton);
    }

    bool ShowsText(const std::string& text) const {
        for (const auto& node : driver->Nodes())
            if (node.Text == text && node.Rect.Y > 0 && node.Rect.Y + node.Rect.Height < 1920)
                return true;
        return false;
    }

    // Scrolls the home list until the game's thumbnail shows whole, then taps it.
    void TapGame() {
        ASSERT_TRUE(TestSupport::OpenGameFromHomeList(*driver, "Stacks")) << "the home list shows stacks";
        Shot("home-list");
    }

    // From the home list to a running match: the thumbnail, Play, the bot level when asked, the slides the first
    // time, the scene, the countdown.
    void OpenAndPlay(const std::string& scene = "Stacks") {
        TapGame();
        driver->Wait(1);
        Shot("game-home");
        PlayToMatch(scene);
        if (scene == "StacksLeagues") {
            ASSERT_TRUE(driver->Until(driver->MakeCondition("node", "LeaguesPreGameDialog"), 3));
            Shot("leagues-pregame");
        }
        UntilStarted();
    }
    void UntilStarted() {
        for (int i = 0; i < 600 && !(Controller() && State() == GameState::Started); ++i)
            driver->RunFrames(1);
        ASSERT_EQ(State(), GameState::Started);
    }

    StacksGameController* Controller() const { return InScene<StacksGameController>(); }
    GameState State() const {
        StacksGameController* controller = Controller();
        return controller && controller->Match.State ? controller->Match.State() : GameState::None;
    }
    StackController& Seat(PlayerColor player) const {
        StackController* seat = Controller()->ControllerOf(player);
        EXPECT_NE(seat, nullptr) << ToString(player);
        return *seat;
    }
    // The middle of the player's part of the screen, in screen pixels.
    Vec2 ZoneCentre(PlayerColor player) const {
        StacksGameController* controller = Controller();
        for (Engine::Node* zones :
             {controller->Game2PZones.Get(), controller->Game3PZones.Get(), controller->Game4PZones.Get()})
            if (zones && zones->ActiveInHierarchy())
                if (Engine::Node* zone = zones->FindDeep(ToString(player) + "Zone")) {
                    auto* canvas = zone->GetInParents<Engine::Ui::Canvas>();
                    return canvas->WorldToScreen(zone->WorldPosition());
                }
        ADD_FAILURE() << "no zone for " << ToString(player);
        return {540, 960};
    }

    // Drops the player's slab by a tap on their zone once it is within `within` of the centre (on its way in), or,
    // for a miss, once it is farther out than the top is wide.
    void Drop(PlayerColor player, float within) {
        Stack& stack = *Seat(player).GetStack();
        for (int i = 0; i < 400 && stack.GetDistanceToPerfectPosition() > within; ++i)
            driver->RunFrames(1);
        driver->Tap(ZoneCentre(player));
    }
    void Perfect(PlayerColor player) {
        const int score = Seat(player).Score;
        Drop(player, 0.06f);
        EXPECT_EQ(Seat(player).Score, score + 1) << ToString(player);
    }
    void Miss(PlayerColor player) {
        Stack& stack = *Seat(player).GetStack();
        for (int i = 0; i < 400 && stack.GetDistanceToPerfectPosition() < 3.6f; ++i)
            driver->RunFrames(1);
        driver->Tap(ZoneCentre(player));
        EXPECT_FALSE(Seat(player).IsAlive) << ToString(player);
    }

    void Rematch() {
        GameFlow::Rematch("Stacks", [this] {
            return Controller() && !Controller()->IsOver() && Controller()->Controllers().size() > 0 &&
                   State() == GameState::Started && Seat(PlayerColor::Blue).Score == 0;
        });
    }
};

} // namespace

TEST_F(StacksFlow, TwoFriendsStackToAWinAndThenToADraw) {
    Launch("TwoPlayerButton");
    driver->TakeEvents();
    OpenAndPlay();
    EXPECT_EQ(FlowController::CurrentGameMode, GameMode::Standard2Player);
    ASSERT_EQ(Controller()->Controllers().size(), 2u);
    Shot("2p-start");

    // Taps on the zones drop the slabs; pause holds the towers.
    Perfect(PlayerColor::Blue);
    Perfect(PlayerColor::Red);
    Drop(PlayerColor::Blue, 0.8f);
    Shot("2p-play");
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("ResumeButton", 2));
    const Engine::Vec3 held = Seat(PlayerColor::Red).GetStack()->MovingCube()->GetNode().LocalPosition();
    driver->Wait(1);
    EXPECT_EQ(Seat(PlayerColor::Red).GetStack()->MovingCube()->GetNode().LocalPosition(), held);
    driver->TapNode("ResumeButton");
    driver->Wait(0.5);
    ASSERT_EQ(State(), GameState::Started);

    // Red falls at 1 against 2: Blue leads but wins only at the next good drop.
    Miss(PlayerColor::Red);
    driver->Wait(0.5);
    EXPECT_FALSE(Controller()->IsOver());
    Perfect(PlayerColor::Blue);
    EXPECT_TRUE(Controller()->IsOver());
    ExpectResult("BLUE WINS!");

    // The rematch: Blue falls at 0, Red level at 0 then falls too: a draw.
    Rematch();
    Miss(PlayerColor::Blue);
    Miss(PlayerColor::Red);
    ExpectResult("DRAW!");
    driver->TapNode("MenuButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}

TEST_F(StacksFlow, ThreeFriendsOnTheirLayoutTheLastOneStackingWins) {
    Launch("ThreePlayerButton");
    OpenAndPlay();
    ASSERT_EQ(FlowController::CurrentGameMode, GameMode::Standard3Player);
    ASSERT_EQ(Controller()->Controllers().size(), 3u);
    EXPECT_TRUE(Controller()->Game3PSetup->ActiveInHierarchy());
    EXPECT_FALSE(Controller()->Game2PSetup->ActiveInHierarchy());
    Perfect(PlayerColor::Green);
    Shot("3p-play");
    Miss(PlayerColor::Blue);
    Miss(PlayerColor::Red);
    Perfect(PlayerColor::Green);
    ExpectResult("GREEN WINS!");
}

TEST_F(StacksFlow, FourFriendsAllOutTheBestScoreWins) {
    Launch("FourPlayerButton");
    OpenAndPlay();
    ASSERT_EQ(FlowController::CurrentGameMode, GameMode::Standard4Player);
    ASSERT_EQ(Controller()->Controllers().size(), 4u);
    Perfect(PlayerColor::Yellow);
    Drop(PlayerColor::Green, 0.7f);
    Shot("4p-play");
    Miss(PlayerColor::Blue);
    Miss(PlayerColor::Red);
    Perfect(PlayerColor::Yellow);
    Miss(PlayerColor::Green);
    // Yellow leads alone but must drop again; the miss leaves the best score, 2 against 1, to decide.
    EXPECT_FALSE(Controller()->IsOver());
    Miss(PlayerColor::Yellow);
    ExpectResult("YELLOW WINS!");
}

TEST_F(StacksFlow, TheBotStacksRedAndLosesToAPlayerWhoDropsDeadCentre) {
    Launch("BotButton");
    GamesPersistence::Get(GAME_ID).LastBotDifficulty.Set(BotDifficulty::Hard);
    OpenAndPlay();
    ASSERT_EQ(FlowController::CurrentGameMode, GameMode::StandardBot);
    EXPECT_EQ(Controller()->BotDifficultyValue(), StacksAi::DIFFICULTY_HARD);
    EXPECT_FALSE(Seat(PlayerColor::Red).InputAllowed);
    // Taps on the bot's half do nothing.
    driver->Tap(ZoneCentre(PlayerColor::Red));
    EXPECT_EQ(Seat(PlayerColor::Red).Score, 0);
    for (int drop = 0; drop < 120 && !Controller()->IsOver(); ++drop)
        Perfect(PlayerColor::Blue);
    Shot("bot-end");
    EXPECT_FALSE(Seat(PlayerColor::Red).IsAlive);
    EXPECT_GT(Seat(PlayerColor::Red).Score, 3) << "the bot stacked";
    ExpectResult("YOU WIN!");
}

TEST_F(StacksFlow, LeaguesMatchesRecordTheResultAndTheNextBotFollowsIt) {
    Launch("LeaguesButton");
    OpenAndPlay("StacksLeagues");
    // The first leagues match: the bot aims at 11.
    EXPECT_TRUE(Controller()->BotDifficultyAsTargetScore());
    EXPECT_EQ(Controller()->BotDifficultyValue(), 11);
    Miss(PlayerColor::Blue);
    ASSERT_TRUE(driver->UntilNode("LeaguesGameOverDialog", 30));
    EXPECT_EQ(StacksPersistence::LeagueOutcomes().Value(),
              (std::vector<Leagues::LeaguesGameOutcome>{Leagues::LeaguesGameOutcome::Loss}));
    EXPECT_EQ(StacksPersistence::PlayerScores().Value(), std::vector<int>{0});
    // In the game's own save file.
    const Engine::Json* stored = Engine::SaveStore::Get("STACKS_PLAYER_SCORES", StacksPersistence::FILE_PATH);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, Engine::Json::array({0}));
    driver->Wait(2);
    Shot("leagues-result");

    // After a loss at 0 the next bot aims lower, at the least target of 10.
    driver->Request(R"({"do":"start","game":"STACKS","mode":"Leagues"})");
    ASSERT_TRUE(driver->UntilScene("StacksLeagues", 5));
    driver->Wait(0.5);
    ASSERT_TRUE(driver->Until(driver->MakeCondition("node", "LeaguesPreGameDialog"), 3));
    UntilStarted();
    EXPECT_EQ(Controller()->BotDifficultyValue(), 10);
    for (int drop = 0; drop < 120 && !Controller()->IsOver(); ++drop)
        Perfect(PlayerColor::Blue);
    ASSERT_TRUE(driver->UntilNode("LeaguesGameOverDialog", 30));
    EXPECT_EQ(StacksPersistence::LeagueOutcomes().Value().back(), Leagues::LeaguesGameOutcome::Win);
    EXPECT_GT(StacksPersistence::PlayerScores().Value().back(), 5);
}

// With the dynamic difficulty switched off remotely, the leagues document's id is the bot's level, and nothing is
// computed from the results; the remote speed factor reaches the slabs.
TEST_F(StacksFlow, WithTheDynamicDifficultyOffTheLeaguesDocumentSetsTheBotsLevel) {
    Launch("LeaguesButton", {{"STACKS_CONFIG", {{"DDA_Enabled", false}}}, {"STACKS_SPEED_FACTOR", 1.2}});
    OpenAndPlay("StacksLeagues");
    EXPECT_FALSE(Controller()->BotDifficultyAsTargetScore());
    // The first match of the first league plays the very easy level.
    EXPECT_EQ(Controller()->BotDifficultyValue(), StacksAi::DIFFICULTY_VERY_EASY);
    EXPECT_FLOAT_EQ(Controller()->StacksAi->RandomDistanceMax(), 0.8f);
    EXPECT_FLOAT_EQ(Seat(PlayerColor::Blue).GetStack()->MovingCubeSpeed(), 5 * 1.2f);
    Miss(PlayerColor::Blue);
    ASSERT_TRUE(driver->UntilNode("LeaguesGameOverDialog", 30));
    EXPECT_EQ(StacksPersistence::LeagueOutcomes().Value().size(), 1u) << "the results are kept all the same";
}

TEST_F(StacksFlow, RandomFingersOverMatchesLeaveNoErrorAndNoStuckMatch) {
    Launch("FourPlayerButton");
    OpenAndPlay();
    // Fingers on the towers only: random taps put everyone out, and the match ends by itself.
    Platform::MonkeyOptions towers{.Seconds = 90, .Fingers = 4, .Spare = {"PauseButton"}};
    towers.Until = driver->MakeCondition("node", "RematchButton");
    EXPECT_TRUE(driver->Monkey(towers)) << "random taps end the match";
    driver->Wait(1.5);
    Rematch();
    // Anywhere, the pause, restart, resume and rematch included; the match stays whole.
    EXPECT_NO_THROW(driver->Monkey({.Seconds = 30, .Fingers = 4, .Spare = {"QuitButton", "MenuButton"}}));
    driver->Wait(3);
    EXPECT_EQ(driver->SceneName(), "Stacks");
    ASSERT_TRUE(BackIntoPlay("Stacks"));
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("QuitButton", 2));
    driver->TapNode("QuitButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}
