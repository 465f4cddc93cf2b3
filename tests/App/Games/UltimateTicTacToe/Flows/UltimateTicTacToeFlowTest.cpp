// Ultimate tic-tac-toe through the whole app, by real touches from a first launch: the locked tile bought with
// coins, the slides, two friends to a known winner with a refused move, pause and rematch, the bot against a player
// who takes the first legal cell, the leagues, and random fingers. Each case is a fresh app.
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Games/UltimateTicTacToe/UltimateTicTacToeGameController.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/GameFlow.hpp"
#include "Support/HomeListNavigation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::UltimateTicTacToe;
using Engine::Vec2;

namespace {

class UltimateTicTacToeFlow : public TestSupport::GameFlow {
protected:
    UltimateTicTacToeFlow() : GameFlow("uttt-flow") {}

    void Launch(const char* modeButton) {
        GameFlow::Launch({.Seed = 5}, modeButton);
        CloseHomeOffers();
        // The game comes locked at 5000 coins: the player has saved them up.
        CoinsManager::Add(5000, "GAME_COMPLETED", false);
    }
    void OpenAndPlay(const std::string& scene = "UltimateTicTacToe") {
        OpenGame("Ultimate", GAME_ID);
        driver->Wait(1);
        PlayToMatch(scene);
        driver->Wait(0.5);
    }

    UltimateTicTacToeGameController* Controller() const { return InScene<UltimateTicTacToeGameController>(); }
    PlayerColor Current() const {
        auto* controller = Controller();
        return controller && controller->Match.Current ? controller->Match.Current() : PlayerColor::None;
    }
    void TapCell(int boardRow, int boardCol, int row, int col) {
        Engine::Node& cell = Controller()->Board->Button(boardRow, boardCol, row, col).GetNode();
        auto* canvas = cell.GetInParents<Engine::Ui::Canvas>();
        driver->Tap(canvas->WorldToScreen(cell.WorldPosition()));
        driver->Wait(0.2);
    }
    void TapFirstLegalCell() {
        if (const auto move = Controller()->State().FirstLegalMove())
            TapCell(move->BoardRow, move->BoardCol, move->Row, move->Col);
    }

    // A known match: the second player always takes the first legal cell, the first claims the top row of boards
    // and wins with the 29th move.
    static const std::vector<UltimateTicTacToeMove>& KnownMatch() {
        static const std::vector<UltimateTicTacToeMove> moves = {
            {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 0, 2}, {0, 2, 0, 0}, {0, 0, 1, 0},
            {1, 0, 0, 0}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 2}, {0, 2, 0, 1},
            {0, 1, 1, 0}, {1, 0, 0, 1}, {0, 1, 2, 0}, {2, 0, 0, 0}, {0, 0, 1, 2}, {1, 2, 0, 0},
            {0, 0, 2, 0}, {2, 0, 0, 1}, {0, 0, 2, 1}, {2, 1, 0, 0}, {0, 0, 2, 2}, {2, 2, 0, 0},
            {1, 1, 0, 0}, {0, 2, 0, 2}, {0, 2, 1, 0}, {1, 0, 0, 2}, {0, 2, 2, 0}};
        return moves;
    }
    // Plays the known match from `from` on by taps; returns who moved first.
    PlayerColor PlayKnownMatch(std::size_t from = 0) {
        const PlayerColor first = from % 2 == 0 ? Current() : PlayerColor::None;
        for (std::size_t i = from; i < KnownMatch().size(); ++i) {
            const UltimateTicTacToeMove& move = KnownMatch()[i];
            TapCell(move.BoardRow, move.BoardCol, move.Row, move.Col);
            if (i == 8)
                Shot("mid-match");
        }
        return first;
    }

    void Rematch() {
        GameFlow::Rematch("UltimateTicTacToe", [this] {
            auto* controller = Controller();
            return controller && controller->Match.State && controller->Match.State() == GameState::Started &&
                   controller->State() == UltimateTicTacToeSupState{};
        });
    }
};

} // namespace

TEST_F(UltimateTicTacToeFlow, FriendsUnlockTheGameAndPlayToAKnownWinner) {
    Launch("TwoPlayerButton");
    OpenAndPlay();
    EXPECT_EQ(FlowController::CurrentGameMode, GameMode::Standard2Player);
    EXPECT_TRUE(GamesPersistence::Get(GAME_ID).IsUnlocked.Value());
    Shot("start");

    // The first move goes anywhere; the next must go to the board its cell names, and a tap elsewhere is refused.
    const PlayerColor first = Current();
    TapCell(0, 0, 0, 0);
    EXPECT_NE(Current(), first);
    EXPECT_EQ(Controller()->State().ActiveRow, 0);
    TapCell(2, 2, 1, 1);
    EXPECT_EQ(Controller()->State().SubStates[2][2].Get(1, 1), PlayerColor::None) << "refused outside the board";
    EXPECT_NE(Current(), first) << "a refused move keeps the turn";

    // Pause holds the board; resume gives it back.
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("ResumeButton", 2));
    driver->TapNode("ResumeButton");
    driver->Wait(0.5);

    // The rest of the known match: the first player claims the top row of boards.
    PlayKnownMatch(1);
    ASSERT_EQ(Controller()->State().Outcome(), first == PlayerColor::Blue ? GameOutcome::BlueWon : GameOutcome::RedWon);
    driver->Wait(1);
    Shot("match-won");
    ExpectResult(first == PlayerColor::Blue ? "BLUE WINS!" : "RED WINS!");
    Rematch();
    const PlayerColor rematchWinner = PlayKnownMatch();
    ExpectResult(rematchWinner == PlayerColor::Blue ? "BLUE WINS!" : "RED WINS!");
    driver->TapNode("MenuButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}

TEST_F(UltimateTicTacToeFlow, TheBotBeatsAPlayerWhoTakesTheFirstLegalCell) {
    Launch("BotButton");
    GamesPersistence::Get(GAME_ID).LastBotDifficulty.Set(BotDifficulty::Medium);
    OpenAndPlay();
    ASSERT_EQ(FlowController::CurrentGameMode, GameMode::StandardBot);
    auto* controller = Controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Difficulty(), BotDifficulty::Medium);
    for (int step = 0; step < 600 && !Shows("RematchButton"); ++step) {
        if (Current() == PlayerColor::Blue && controller->Board->BoardInputEnabled() && MatchRunning())
            TapFirstLegalCell();
        else
            driver->Wait(0.25);
        if (step == 20)
            Shot("bot-play");
    }
    ExpectResult("BOT WINS!");
    driver->TapNode("MenuButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}

TEST_F(UltimateTicTacToeFlow, ALeaguesMatchEndsInTheLeaguesResult) {
    Launch("LeaguesButton");
    OpenGame("Ultimate", GAME_ID);
    driver->Wait(1);
    driver->TapNode("PlayButton");
    driver->Wait(0.8);
    if (Shows("PlayButton") && driver->SceneName() != "UltimateTicTacToeLeagues")
        driver->TapNode("PlayButton");
    ASSERT_TRUE(driver->UntilScene("UltimateTicTacToeLeagues", 4));
    ASSERT_TRUE(driver->Until(driver->MakeCondition("node", "LeaguesPreGameDialog"), 2));
    auto* controller = Controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Difficulty(), BotDifficulty::Easy) << "the first match of the first league";
    for (int step = 0; step < 800 && !Shows("LeaguesGameOverDialog"); ++step) {
        if (Current() == PlayerColor::Blue && controller->Board->BoardInputEnabled() && MatchRunning())
            TapFirstLegalCell();
        else
            driver->Wait(0.25);
    }
    ASSERT_TRUE(driver->UntilNode("LeaguesGameOverDialog", 5));
    driver->Wait(2);
    Shot("leagues-result");
}

TEST_F(UltimateTicTacToeFlow, RandomFingersLeaveNoErrorAndNoStuckMatch) {
    Launch("BotButton");
    OpenAndPlay();
    // Fingers on the board only, most of them on boards where no move may go; then the match is played out.
    EXPECT_NO_THROW(driver->Monkey({.Seconds = 8, .Fingers = 3, .Spare = {"PauseButton"}}));
    ASSERT_TRUE(BackIntoPlay("UltimateTicTacToe"));
    for (int step = 0; step < 600 && !Shows("RematchButton"); ++step) {
        auto* controller = Controller();
        if (controller && Current() == PlayerColor::Blue && controller->Board->BoardInputEnabled() && MatchRunning())
            TapFirstLegalCell();
        else
            driver->Wait(0.25);
    }
    ASSERT_TRUE(driver->UntilNode("RematchButton", 8)) << "the match ends after the random fingers";
    driver->Wait(1.5);
    Rematch();
    // Anywhere in the match, the pause, restart, resume and rematch included; the match stays whole.
    EXPECT_NO_THROW(driver->Monkey({.Seconds = 8, .Fingers = 4, .Spare = {"QuitButton", "MenuButton"}}));
    driver->Wait(3);
    ASSERT_TRUE(BackIntoPlay("UltimateTicTacToe"));
}

// At every screen shape the big board lies wholly on the screen, clear of the pause button and the bars.
class UltimateTicTacToeShapes : public UltimateTicTacToeFlow,
                                public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(UltimateTicTacToeShapes, TheBoardFitsTheScreenClearOfTheChrome) {
    const auto [width, height] = GetParam();
    driver = std::make_unique<Platform::Driver>(Platform::DriverOptions{.Seed = 5, .Width = width, .Height = height});
    ASSERT_TRUE(driver->UntilScene("HomeScene", 20));
    const GameData* game = AppConfig::Instance().FindGameData(GAME_ID);
    ASSERT_NE(game, nullptr);
    FlowController::StartGame(*game, GameMode::Standard2Player);
    ASSERT_TRUE(driver->UntilScene("UltimateTicTacToe", 3));
    driver->Wait(1);
    TapCell(1, 1, 0, 0);
    TapCell(0, 0, 2, 2);
    driver->Wait(0.8);
    // What shows inside a node of that name (not a soft shadow, nor a bar's turn indicator, which slides out).
    const auto nodes = driver->Nodes();
    const auto under = [&nodes](const char* name) {
        std::optional<Platform::ScreenRect> box;
        for (const auto& node : nodes) {
            if (!Platform::OnPath(node, name) || Platform::OnPath(node, "Shadow") ||
                Platform::OnPath(node, "TurnIndicator") || node.Rect.Width <= 0 || node.Rect.Height <= 0)
                continue;
            if (!box)
                box = node.Rect;
            const float x0 = std::min(box->X, node.Rect.X), y0 = std::min(box->Y, node.Rect.Y);
            const float x1 = std::max(box->X + box->Width, node.Rect.X + node.Rect.Width);
            const float y1 = std::max(box->Y + box->Height, node.Rect.Y + node.Rect.Height);
            box = Platform::ScreenRect{x0, y0, x1 - x0, y1 - y0};
        }
        return box;
    };
    const std::optional<Platform::ScreenRect> board = under("UltimateTicTacToeBigBoard");
    std::vector<Platform::ScreenRect> chrome;
    for (const char* name : {"PauseButton", "BluePlayerBar", "RedPlayerBar"})
        if (const auto rect = under(name))
            chrome.push_back(*rect);
    ASSERT_TRUE(board);
    EXPECT_GE(board->X, -1);
    EXPECT_GE(board->Y, -1);
    EXPECT_LE(board->X + board->Width, width + 1);
    EXPECT_LE(board->Y + board->Height, height + 1);
    EXPECT_GE(chrome.size(), 3u);
    for (const auto& rect : chrome) {
        const bool overlaps = rect.X < board->X + board->Width && board->X < rect.X + rect.Width &&
                              rect.Y < board->Y + board->Height && board->Y < rect.Y + rect.Height;
        EXPECT_FALSE(overlaps) << "chrome at " << rect.X << ", " << rect.Y;
    }
    Shot("shape-" + std::to_string(width) + "x" + std::to_string(height));
}

INSTANTIATE_TEST_SUITE_P(Shapes, UltimateTicTacToeShapes,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 2520}, std::pair{1440, 1920}));
