// Ludo through the whole app, by real touches from a first launch: the home list, the game home screen, the slides,
// matches between two and between four friends to a known winner, the auto-roll switches, the bot against a player
// who taps the first disc it may, and a leagues match. The friends' dice are rehearsed (each roll's number is set
// before its die is tapped), so that the winner and the match's length are known; every move still walks its
// squares. Each case is a fresh app (a process of its own).
#include "App/Core/FlowController.hpp"
#include "App/Games/Ludo/LudoGameController.hpp"
#include "Engine/Render/Camera.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/GameFlow.hpp"
#include "Support/HomeListNavigation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Ludo;
using Engine::Vec2;

namespace {

class LudoFlow : public TestSupport::GameFlow {
protected:
    LudoFlow() : GameFlow("ludo-flow") {}

    void Launch(const char* modeButton) { GameFlow::Launch({.Seed = 7}, modeButton); }

    void OpenAndPlay(const std::string& scene = "Ludo") {
        OpenGame("Ludo", "LUDO");
        driver->Wait(1);
        PlayToMatch(scene);
        driver->Wait(0.5);
    }

    LudoGameController* Controller() const { return InScene<LudoGameController>(); }
    static Vec2 ScreenOf(const Engine::Node& node) {
        const Engine::Camera* camera = Engine::Camera::Main();
        return camera ? camera->WorldToScreen(node.WorldPosition()) : Vec2{0};
    }
    void TapButton(PlayerColor color) {
        driver->Tap(ScreenOf(Controller()->GetDieButtonByColor(color)->GetNode()));
        driver->Wait(0.1);
    }
    void TapDisc(int disc) {
        driver->Tap(ScreenOf(Controller()->Board->DiscAt(disc)->GetNode()));
        driver->Wait(0.1);
    }
    bool Waiting(LudoTurnPhase phase) const {
        const LudoGameController* controller = Controller();
        return controller && controller->Phase() == phase && MatchRunning();
    }

    // The marked disc of the current player that has come farthest.
    int Farthest() const {
        const LudoMatch& match = *Controller()->Match();
        int best = match.Marked().front();
        for (int d : match.Marked())
            if (match.Progress(d) > match.Progress(best))
                best = d;
        return best;
    }

    // Plays until the result: `winner` rolls what brings its farthest disc home soonest (a 6, or the exact number
    // at the end) and always moves that disc; every other seat has auto-roll on and rolls 1s, which never bring a
    // disc out. Returns the number of the winner's rolls.
    int PlayToWin(PlayerColor winner) {
        int rolls = 0;
        for (int step = 0; step < 6000 && !Shows("RematchButton") && !Shows("LeaguesGameOverDialog"); ++step) {
            LudoGameController* controller = Controller();
            if (!controller || !controller->Match())
                break;
            const LudoMatch& match = *controller->Match();
            if (controller->CurrentPlayer() == winner && Waiting(LudoTurnPhase::Start)) {
                int farthest = 0;
                for (int d : match.DiscsOf(winner))
                    if (match.Progress(d) < 57)
                        farthest = std::max(farthest, match.Progress(d));
                controller->GetDieButtonByColor(winner)->Die->NumbersToRoll = {
                    farthest == 0 ? 6 : std::min(6, 57 - farthest)};
                TapButton(winner);
                ++rolls;
            } else if (controller->CurrentPlayer() == winner && Waiting(LudoTurnPhase::WaitingForMove)) {
                TapDisc(Farthest());
            } else {
                driver->Wait(0.1);
            }
        }
        return rolls;
    }

    // Turns auto-roll on by a tap on each other seat's die while it is not their turn, and rehearses their 1s.
    void OthersRollOnes(PlayerColor winner) {
        for (PlayerColor player : Controller()->Match()->Players()) {
            if (player == winner || player == Controller()->BotColor())
                continue;
            LudoDieButton* button = Controller()->GetDieButtonByColor(player);
            button->Die->NumbersToRoll.assign(200, 1);
            for (int tries = 0; tries < 40 && !button->AutoRollActivated(); ++tries) {
                // On its own turn the tap rolls (a 1, which passes); off it, the tap flips the switch.
                if (MatchRunning() && (Controller()->CurrentPlayer() != player || Waiting(LudoTurnPhase::Start)))
                    TapButton(player);
                driver->Wait(0.3);
            }
            ASSERT_TRUE(button->AutoRollActivated()) << ToString(player) << "'s switch takes a tap off its turn";
        }
    }
};

} // namespace

TEST_F(LudoFlow, TwoFriendsPlayFromTheHomeToAKnownWinner) {
    Launch("TwoPlayerButton");
    OpenAndPlay();
    EXPECT_EQ(FlowController::CurrentGameMode, GameMode::Standard2Player);
    LudoGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->Match()->Players(), (std::vector<PlayerColor>{PlayerColor::Blue, PlayerColor::Red}));
    for (PlayerColor absent : {PlayerColor::Yellow, PlayerColor::Green})
        EXPECT_EQ(controller->GetDieButtonByColor(absent)->CurrentState(), LudoDieButton::State::Hidden);
    Shot("two-start");

    // A roll asked for while the die rolls is one roll; a disc tapped off its turn does nothing.
    const PlayerColor first = controller->CurrentPlayer();
    controller->GetDieButtonByColor(first)->Die->NumbersToRoll = {3, 6};
    TapButton(first);
    TapButton(first);
    driver->Wait(1);
    EXPECT_EQ(controller->GetDieButtonByColor(first)->Die->NumbersToRoll.size(), 1u) << "one roll";
    EXPECT_NE(controller->CurrentPlayer(), first) << "a 3 with every disc at home passes the turn";
    controller->GetDieButtonByColor(first)->Die->NumbersToRoll.clear();

    driver->TakeSounds();
    OthersRollOnes(PlayerColor::Blue);
    const int rolls = PlayToWin(PlayerColor::Blue);
    EXPECT_EQ(rolls, 44) << "four discs: a 6 out, nine 6s and a 2 each";
    int jumps = 0, home = 0, rollSounds = 0;
    for (const Platform::SoundPlayed& sound : driver->TakeSounds()) {
        jumps += sound.Name == "LudoJump";
        home += sound.Name == "LudoDiscInGoal";
        rollSounds += sound.Name == "LudoDieRoll";
    }
    EXPECT_EQ(jumps, 4 * 57) << "every step of every move is shown";
    EXPECT_EQ(home, 4);
    EXPECT_GE(rollSounds, rolls);
    ExpectResult("BLUE WINS!");
    Shot("two-result");
    driver->TapNode("MenuButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}

TEST_F(LudoFlow, FourFriendsTakeTurnsRoundTheBoardAndYellowWins) {
    Launch("FourPlayerButton");
    OpenAndPlay();
    EXPECT_EQ(FlowController::CurrentGameMode, GameMode::Standard4Player);
    LudoGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->Match()->Players().size(), 4u);
    Shot("four-start");
    OthersRollOnes(PlayerColor::Yellow);
    // Everyone takes turns in the board's order.
    PlayToWin(PlayerColor::Yellow);
    ExpectResult("YELLOW WINS!");
    Shot("four-result");
}

TEST_F(LudoFlow, ALeaguesMatchEndsInTheLeaguesResult) {
    Launch("LeaguesButton");
    ASSERT_TRUE(TestSupport::OpenGameFromHomeList(*driver, "Ludo"));
    driver->Wait(1);
    driver->TapNode("PlayButton");
    driver->Wait(0.8);
    if (Shows("PlayButton") && driver->SceneName() != "LudoLeagues")
        driver->TapNode("PlayButton"); // the slides'
    ASSERT_TRUE(driver->UntilScene("LudoLeagues", 4));
    ASSERT_TRUE(driver->Until(driver->MakeCondition("node", "LeaguesPreGameDialog"), 2));
    LudoGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    for (int i = 0; i < 100 && !MatchRunning(); ++i)
        driver->Wait(0.1);
    ASSERT_TRUE(MatchRunning());
    EXPECT_EQ(controller->BotColor(), PlayerColor::Red);
    EXPECT_EQ(controller->BotLevel(), BotDifficulty::Easy) << "the first league's first match";
    controller->GetDieButtonByColor(PlayerColor::Red)->Die->NumbersToRoll.assign(200, 1);
    PlayToWin(PlayerColor::Blue);
    ASSERT_TRUE(driver->UntilNode("LeaguesGameOverDialog", 8));
    EXPECT_EQ(controller->Match()->Winner(), PlayerColor::Blue);
    driver->Wait(2);
    Shot("leagues-result");
}

TEST_F(LudoFlow, TheBotPlaysRedAndBeatsAPlayerWhoMovesTheFirstDiscItMay) {
    Launch("BotButton");
    GamesPersistence::Get("LUDO").LastBotDifficulty.Set(BotDifficulty::Hard);
    OpenAndPlay();
    ASSERT_EQ(FlowController::CurrentGameMode, GameMode::StandardBot);
    LudoGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->BotColor(), PlayerColor::Red);
    EXPECT_EQ(controller->BotLevel(), BotDifficulty::Hard);
    EXPECT_FALSE(controller->GetDieButtonByColor(PlayerColor::Red)->Button->Enabled()) << "the bot's die takes no taps";
    // Blue rolls its own die and always takes the first disc it may move; nothing is rehearsed.
    int blueRolls = 0;
    for (int step = 0; step < 20000 && !Shows("RematchButton"); ++step) {
        if (controller->CurrentPlayer() == PlayerColor::Blue && Waiting(LudoTurnPhase::Start)) {
            TapButton(PlayerColor::Blue);
            ++blueRolls;
        } else if (controller->CurrentPlayer() == PlayerColor::Blue && Waiting(LudoTurnPhase::WaitingForMove)) {
            TapDisc(controller->Match()->Marked().front());
        } else {
            driver->Wait(0.1);
        }
    }
    EXPECT_GE(blueRolls, 20);
    Shot("bot-won");
    ExpectResult("BOT WINS!");
    driver->TapNode("MenuButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}
