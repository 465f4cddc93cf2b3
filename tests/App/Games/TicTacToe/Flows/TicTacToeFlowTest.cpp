// Tic-tac-toe through the whole app, by real touches from a first launch: the home list, the game home screen, the
// slides, the match against a friend and against the bot on every board size, pause, rematch and home, and random
// fingers over a running match. Each case is a fresh app (a process of its own).
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Games/TicTacToe/TicTacToeGameController.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "Engine/Scene/Scene.hpp"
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
using namespace Zintworks::Duomino::TicTacToe;
using Engine::Vec2;

namespace {

class TicTacToeFlow : public TestSupport::GameFlow {
protected:
    TicTacToeFlow() : GameFlow("tictactoe-flow") {}

    // A first launch, the two-player mode picked in the first visit's dialog, the list's pointer dismissed. `remote`
    // is what the remote-configuration service delivers.
    void Launch(const char* modeButton = "TwoPlayerButton", nlohmann::json remote = nullptr) {
        Platform::DriverOptions options{.Seed = 5};
        if (!remote.is_null())
            options = WithRemote(options, remote);
        GameFlow::Launch(options, modeButton);
    }

    bool Visible(const std::string& text) const {
        for (const auto& node : driver->Nodes())
            if (node.Text == text && node.Rect.X > 0 && node.Rect.X + node.Rect.Width < 1080)
                return true;
        return false;
    }

    // From the home list to the first turn of a match: the game's thumbnail, Play, the bot level when asked, the
    // slides when they open, the match scene.
    void OpenAndPlay() {
        driver->TapText("Tic Tac Toe");
        ASSERT_TRUE(driver->UntilNode("PlayButton", 3));
        driver->Wait(1);
        PlayToMatch("TicTacToe");
        driver->Wait(0.5);
    }

    TicTacToeGameController* Controller() const { return InScene<TicTacToeGameController>(); }
    PlayerColor Current() const {
        TicTacToeGameController* controller = Controller();
        return controller && controller->Match.Current ? controller->Match.Current() : PlayerColor::None;
    }
    Vec2 CellCentre(int row, int col) const {
        Engine::Node& cell = Controller()->Board->Button(row, col).GetNode();
        auto* canvas = cell.GetInParents<Engine::Ui::Canvas>();
        return canvas->WorldToScreen(cell.WorldPosition());
    }
    void TapCell(int row, int col) {
        driver->Tap(CellCentre(row, col));
        driver->Wait(0.2);
    }

    // A player with no plan: the first free cell in reading order.
    void TapFirstFreeCell() {
        const MNKState& state = *Controller()->State();
        for (int r = 0; r < state.Rows; ++r)
            for (int c = 0; c < state.Cols; ++c)
                if (state.IsFree(r, c)) {
                    TapCell(r, c);
                    return;
                }
    }

    // Plays the match by taps so that whoever moves first wins along the top row (K cells), the other player
    // filling the second row short of a line. Returns the winner.
    PlayerColor PlayFirstPlayerWins() {
        TicTacToeGameController* controller = Controller();
        const int k = controller->K;
        const PlayerColor first = Current();
        int mine = 0, theirs = 0;
        while (mine < k) {
            if (Current() == first)
                TapCell(0, mine++);
            else
                TapCell(1, theirs++);
        }
        return first;
    }

    // Rematch from the result: the app may show its interstitial first; it is closed as a player does. Returns
    // when a fresh match runs.
    void Rematch() {
        GameFlow::Rematch("TicTacToe", [this] {
            TicTacToeGameController* controller = Controller();
            return controller && controller->State() && controller->Match.State &&
                   controller->Match.State() == GameState::Started && controller->State()->IsFree(0, 0) &&
                   controller->State()->IsFree(1, 0);
        });
    }
};

} // namespace

TEST_F(TicTacToeFlow, AFirstLaunchReachesTheGameAndFriendsPlayEveryBoardToAKnownWinner) {
    Launch();
    driver->TakeEvents();
    OpenAndPlay();
    EXPECT_EQ(FlowController::CurrentGameMode, GameMode::Standard2Player);
    bool reported = false;
    for (const Platform::EventSent& event : driver->TakeEvents())
        if (event.Name == "GAME_STARTED") {
            EXPECT_EQ(event.Params["TIC_TAC_TOE_BOARD_SIZE"], "BOARD_SIZE_3X3");
            EXPECT_EQ(event.Params["TIC_TAC_TOE_THEME"], "LIGHT");
            reported = true;
        }
    EXPECT_TRUE(reported) << "the match-started event carries the options";
    ASSERT_EQ(Controller()->Rows, 3);
    Shot("3x3-start");

    // A taken cell ignores a second tap; pause holds the match, resume gives it back.
    const PlayerColor first = Current();
    TapCell(1, 1);
    TapCell(1, 1);
    EXPECT_NE(Current(), first) << "one move, one turn";
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("ResumeButton", 2));
    driver->Wait(0.5);
    Shot("pause");
    TapCell(0, 0);
    driver->TapNode("ResumeButton");
    driver->Wait(0.6);
    EXPECT_TRUE(Controller()->State()->IsFree(0, 0)) << "the pause dialog took the tap";

    // Restart from the pause: a fresh, empty board.
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("RestartButton", 2));
    driver->Wait(0.5);
    driver->TapNode("RestartButton");
    driver->Wait(1);
    ASSERT_TRUE(driver->UntilScene("TicTacToe", 2));
    driver->Wait(0.5);
    ASSERT_TRUE(Controller()->State()->IsFree(1, 1));

    driver->TakeSounds();
    const PlayerColor winner = PlayFirstPlayerWins();
    Shot("3x3-won");
    int taps = 0, lines = 0;
    for (const Platform::SoundPlayed& sound : driver->TakeSounds()) {
        taps += sound.Name == "Tap1" || sound.Name == "Tap2";
        lines += sound.Name == "TicTacToeLine";
    }
    EXPECT_EQ(taps, 5) << "every move taps";
    EXPECT_EQ(lines, 1) << "the line sounds as it draws";
    ExpectResult(winner == PlayerColor::Blue ? "BLUE WINS!" : "RED WINS!");
    Shot("3x3-result");

    // The other sizes, chosen on the game home screen by touch; a rematch keeps the board.
    const struct {
        const char* Label;
        int Rows;
    } sizes[] = {{"5 x 5", 5}, {"7 x 7", 7}};
    std::string shown = "3 x 3";
    for (const auto& size : sizes) {
        driver->TapNode("MenuButton");
        ASSERT_TRUE(driver->UntilScene("HomeScene", 3));
        driver->Wait(1.5);
        CloseHomeOffers();
        driver->TapText("Tic Tac Toe");
        driver->Wait(1);
        driver->TapText(shown); // the size option's button
        driver->Wait(0.6);
        // The tiles after the chosen one lie to the right: drag the row to them.
        for (int drags = 0; drags < 3 && !Visible(size.Label); ++drags) {
            driver->Touch(0, Engine::FingerEvent::Down, Vec2{800, 940});
            driver->RunFrames(1);
            for (float x = 760; x >= 300; x -= 40) {
                driver->Touch(0, Engine::FingerEvent::Move, Vec2{x, 940});
                driver->RunFrames(1);
            }
            driver->Touch(0, Engine::FingerEvent::Up);
            driver->Wait(0.8);
        }
        driver->TapText(size.Label);
        driver->Wait(0.6);
        if (Shows("BuyButton")) {
            // 7 x 7 is bought the first time: the player has saved up for it.
            if (Persistence::Coins().Value() < 500)
                CoinsManager::Add(500, "GAME_COMPLETED", false);
            driver->Wait(0.2);
            driver->TapNode("BuyButton");
            driver->Wait(1.5);
        }
        Shot(std::string("size-") + size.Label);
        driver->TapNode("SaveButton");
        driver->Wait(0.6);
        shown = size.Label;
        OpenAndPlay();
        ASSERT_EQ(Controller()->Rows, size.Rows);
        Shot(std::to_string(size.Rows) + "x" + std::to_string(size.Rows));
        const PlayerColor sizeWinner = PlayFirstPlayerWins();
        ExpectResult(sizeWinner == PlayerColor::Blue ? "BLUE WINS!" : "RED WINS!");
        Rematch();
        ASSERT_EQ(Controller()->Rows, size.Rows) << "the rematch keeps the board";
        const PlayerColor rematchWinner = PlayFirstPlayerWins();
        ExpectResult(rematchWinner == PlayerColor::Blue ? "BLUE WINS!" : "RED WINS!");
    }
    driver->TapNode("MenuButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}

TEST_F(TicTacToeFlow, TheBotPlaysRedAndBeatsAPlayerWhoTakesTheFirstFreeCell) {
    Launch("BotButton");
    GamesPersistence::Get("TIC_TAC_TOE").LastBotDifficulty.Set(BotDifficulty::Hard);
    OpenAndPlay();
    ASSERT_EQ(FlowController::CurrentGameMode, GameMode::StandardBot);
    // Hard plays to win four matches in five: two matches in which it plays to win, and it wins both.
    int winning = 0;
    for (int match = 0; match < 8 && winning < 2; ++match) {
        TicTacToeGameController* controller = Controller();
        ASSERT_NE(controller, nullptr);
        const bool toWin = controller->BotDifficulty() == MNKMinimax::Difficulty::TryWin;
        winning += toWin ? 1 : 0;
        int blueMoves = 0;
        for (int step = 0; step < 200 && !Shows("RematchButton"); ++step) {
            if (Current() == PlayerColor::Blue && controller->Board->BoardInputEnabled()) {
                TapFirstFreeCell();
                ++blueMoves;
            } else {
                driver->Wait(0.25);
            }
        }
        EXPECT_GE(blueMoves, 2);
        if (toWin) {
            if (winning == 1)
                Shot("bot-won");
            ExpectResult("BOT WINS!");
        }
        if (winning < 2)
            Rematch();
    }
    EXPECT_EQ(winning, 2) << "Hard played to win in two of eight matches or fewer";
    driver->TapNode("MenuButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}

TEST_F(TicTacToeFlow, ALeaguesMatchAgainstTheBotEndsInTheLeaguesResult) {
    Launch("LeaguesButton");
    ASSERT_TRUE(TestSupport::OpenGameFromHomeList(*driver, "Tic Tac Toe"));
    driver->Wait(1);
    driver->TapNode("PlayButton");
    driver->Wait(0.8);
    if (Shows("PlayButton") && driver->SceneName() != "TicTacToeLeagues")
        driver->TapNode("PlayButton"); // the slides'
    ASSERT_TRUE(driver->UntilScene("TicTacToeLeagues", 4));
    ASSERT_TRUE(driver->Until(driver->MakeCondition("node", "LeaguesPreGameDialog"), 2));
    Shot("leagues-pregame");
    TicTacToeGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    // The first match of the first league plays a bot that never completes a line of its own.
    EXPECT_EQ(controller->BotDifficulty(), MNKMinimax::Difficulty::TryLose);
    for (int step = 0; step < 400 && !Shows("LeaguesGameOverDialog"); ++step) {
        if (Current() == PlayerColor::Blue && controller->Board->BoardInputEnabled() &&
            controller->Match.State() == GameState::Started) {
            TapFirstFreeCell();
        } else {
            driver->Wait(0.25);
        }
    }
    ASSERT_TRUE(driver->UntilNode("LeaguesGameOverDialog", 5));
    const auto line = controller->State()->CheckWin();
    EXPECT_TRUE(line.empty() || controller->State()->Get(line[0].first, line[0].second) == PlayerColor::Blue)
        << "a bot that tries to lose never wins";
    driver->Wait(2);
    Shot("leagues-result");
}

TEST_F(TicTacToeFlow, RandomFingersOverMatchesLeaveNoErrorAndNoStuckMatch) {
    Launch();
    OpenAndPlay();
    // Fingers on the board only: the match must end by itself.
    Platform::MonkeyOptions board{.Seconds = 60, .Fingers = 3, .Spare = {"PauseButton"}};
    board.Until = driver->MakeCondition("node", "RematchButton");
    EXPECT_TRUE(driver->Monkey(board)) << "random taps on the board end the match";
    driver->Wait(1.5);
    Rematch();
    // Anywhere in the match, the pause, restart, resume and rematch included, for a while; the match stays whole.
    EXPECT_NO_THROW(driver->Monkey({.Seconds = 30, .Fingers = 4, .Spare = {"QuitButton", "MenuButton"}}));
    driver->Wait(3);
    EXPECT_EQ(driver->SceneName(), "TicTacToe");
    ASSERT_TRUE(BackIntoPlay("TicTacToe"));
    ASSERT_EQ(Controller()->Match.State(), GameState::Started);
    // Then quit from the pause: home.
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("QuitButton", 2));
    driver->Wait(0.5);
    driver->TapNode("QuitButton");
    const bool home = driver->UntilScene("HomeScene", 3);
    Shot("after-quit");
    EXPECT_TRUE(home) << driver->SceneName();
    Shot("after-monkey");
}

TEST_F(TicTacToeFlow, FromTheRemoteCountOnTheSizeDialogOpensBeforeEveryMatchUntilDontShowAgain) {
    Launch("TwoPlayerButton", {{"TIC_TAC_TOE_REMOTE_CONFIG",
                                {{"AutoShowSelectBoardSizeGameId", 0}, {"AutoShowSelectThemeGameId", 9999999}}}});
    for (int match = 0; match < 3; ++match) {
        driver->TapText("Tic Tac Toe");
        ASSERT_TRUE(driver->UntilNode("PlayButton", 3));
        driver->Wait(1);
        driver->TapNode("PlayButton");
        driver->Wait(0.8);
        if (match == 0) {
            driver->TapNode("PlayButton"); // the slides come first before the first match
            driver->Wait(0.8);
        }
        if (match < 2) {
            ASSERT_TRUE(Shows("CustomizationDialog")) << "match " << match;
            ASSERT_TRUE(Shows("DontShowAgainCheckbox"));
            if (match == 0)
                Shot("size-dialog-before-match");
            if (match == 1) {
                driver->Tap(Find("DontShowAgainCheckbox")->Rect.Center());
                driver->Wait(0.3);
            }
            driver->TapNode("SaveButton");
        }
        ASSERT_TRUE(driver->UntilScene("TicTacToe", 3)) << "match " << match;
        EXPECT_EQ(TicTacToePersistence::BoardSizeDialogDontShow().Value(), match >= 1);
        driver->Wait(0.5);
        driver->TapNode("PauseButton");
        ASSERT_TRUE(driver->UntilNode("QuitButton", 2));
        driver->Wait(0.5);
        driver->TapNode("QuitButton");
        ASSERT_TRUE(driver->UntilScene("HomeScene", 3));
        driver->Wait(1.5);
        CloseHomeOffers();
    }
}

// Every theme on its own board size at one screen shape per case: the board and the hint lie wholly on the screen,
// and the pictures are written for people to look at when DUOMINO_SHOT_DIR is set.
class TicTacToeShapes : public TicTacToeFlow, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(TicTacToeShapes, EveryThemeFitsTheScreen) {
    const auto [width, height] = GetParam();
    driver = std::make_unique<Platform::Driver>(Platform::DriverOptions{.Seed = 5, .Width = width, .Height = height});
    ASSERT_TRUE(driver->UntilScene("HomeScene", 20));
    const GameData* game = AppConfig::Instance().FindGameData("TIC_TAC_TOE");
    ASSERT_NE(game, nullptr);
    const char* sizes[] = {"BOARD_SIZE_3X3", "BOARD_SIZE_5X5", "BOARD_SIZE_7X7", "BOARD_SIZE_5X5"};
    for (size_t i = 0; i < Themes.size(); ++i) {
        TicTacToePersistence::Theme().Set(Themes[i].Id);
        TicTacToePersistence::BoardSize().Set(sizes[i]);
        FlowController::StartGame(*game, GameMode::Standard2Player);
        ASSERT_TRUE(driver->UntilScene("TicTacToe", 3));
        driver->Wait(1);
        TapCell(1, 1);
        TapCell(0, 0);
        TapCell(0, 1);
        driver->Wait(0.5);
        for (const auto& node : driver->Nodes()) {
            // The bars run off the screen's edge by design; the game's own board and hint must not.
            const bool ours = node.Path.find("TicTacToeBoard") != std::string::npos ||
                              node.Path.find("TicTacToeTutorial") != std::string::npos;
            if (!ours)
                continue;
            EXPECT_GE(node.Rect.X, -1) << Themes[i].Id << ": " << node.Path;
            EXPECT_GE(node.Rect.Y, -1) << Themes[i].Id << ": " << node.Path;
            EXPECT_LE(node.Rect.X + node.Rect.Width, width + 1) << Themes[i].Id << ": " << node.Path;
            EXPECT_LE(node.Rect.Y + node.Rect.Height, height + 1) << Themes[i].Id << ": " << node.Path;
        }
        Shot(std::string(Themes[i].Label) + "-" + std::to_string(width) + "x" + std::to_string(height));
        FlowController::QuitGame();
        ASSERT_TRUE(driver->UntilScene("HomeScene", 3));
        driver->Wait(0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TicTacToeShapes,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 2520}, std::pair{1440, 1920}));
