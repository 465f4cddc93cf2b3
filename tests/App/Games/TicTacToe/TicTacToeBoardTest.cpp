// The board and the match on real frames, by real touches: previews that follow the finger, a move where it lifts,
// taken cells that ignore it, wins with their line, draws, and the bot's turn with its search in the background.
#include "App/Core/AppConfig.hpp"
#include "App/Games/TicTacToe/TicTacToeGameController.hpp"
#include "App/Games/TicTacToe/TicTacToeGameStarter.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Tasks.hpp"

#include "Support/GameSetsFixture.hpp"

#include <memory>

#include <unistd.h>

using namespace UiTest;
using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::TicTacToe;

namespace {

// The tests steer the match through the members below: the controller plays on turns, reads state
// through a callback and reports its end into results. Setting state is therefore enough to pause
// or resume a match.
class TicTacToeBoardTest : public TestSupport::GameSetsFixture {
protected:
    TicTacToeBoardTest() : GameSetsFixture("TicTacToe") {}

    // A match of `rows` on the saved theme; Blue moves first unless told otherwise.
    TicTacToeGameController& Start(int rows, bool bot, PlayerColor first = PlayerColor::Blue) {
        // The match and the game-over callback are in place before Init and StartGame run. The
        // controller fills the canvas, and the caller may destroy its node to end the match early.
        Node& node = CanvasNode().AddChild("Controller");
        Ui::RectOf(node).Fill();
        auto& controller = node.Add<TicTacToeGameController>();
        controller.Match = TicTacToeMatch::Of(
            turns, [this] { return state; }, bot);
        controller.OnGameOver = [this](PlayerColor winner) { results.push_back(winner); };
        controller.Init(rows);
        controller.StartGame();
        // The first player is drawn at random; tests that need one set it.
        const auto& seats = turns.Active();
        // SetTurn takes a seat's index, not a colour, so the seat is looked up by its colour. If
        // the wanted player was drawn anyway, the turn is left alone.
        for (int i = 0; i < static_cast<int>(seats.size()); ++i)
            if (seats[i].Color == first && turns.Current() != first)
                turns.SetTurn(i);
        // The board keeps its own CurrentTurn. The turn was changed directly on turns after
        // StartGame, so the board has to be given the new value or the two could disagree about
        // whose mark comes next.
        controller.Board->CurrentTurn = turns.Current();
        Frame();
        return controller;
    }

    // The point comes from the button's present place on the canvas, so the same row and column
    // work on every board size.
    Vec2 CellAt(TicTacToeGameController& controller, int row, int col) const {
        return canvas->WorldToScreen(controller.Board->Button(row, col).GetNode().WorldPosition());
    }
    // Press and lift arrive with no frame between them; the single frame afterwards lets the match
    // go on from the move.
    void Tap(TicTacToeGameController& controller, int row, int col) {
        const Vec2 at = CellAt(controller, row, col);
        Down(0, at);
        Up(0, at);
        Frame();
    }
    // Sixty frames count as a second, so 0.9 gives 54 frames. Waiting for the background tasks
    // after each frame keeps a slow search from delaying the bot: when its move lands depends on
    // game time, not on the machine's speed.
    void RunSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frame();
            Engine::Tasks::WaitIdle();
        }
    }

    static int FreeCount(TicTacToeGameController& controller) {
        int free = 0;
        for (int r = 0; r < controller.Rows; ++r)
            for (int c = 0; c < controller.Cols; ++c)
                free += controller.State()->IsFree(r, c) ? 1 : 0;
        return free;
    }

    PlayerTurns turns;
    GameState state = GameState::Started;
    std::vector<PlayerColor> results;
};

} // namespace

TEST_F(TicTacToeBoardTest, DraggingMovesThePreviewAndTheMoveIsMadeWhereTheFingerLifts) {
    auto& game = Start(3, false);
    // No frame is run between the touches and the checks here, so the preview must follow the
    // touch events themselves.
    Down(0, CellAt(game, 0, 0));
    EXPECT_TRUE(game.Board->Button(0, 0).IconShown()) << "the press previews Blue's mark";
    Move(0, CellAt(game, 1, 1));
    EXPECT_FALSE(game.Board->Button(0, 0).IconShown());
    EXPECT_TRUE(game.Board->Button(1, 1).IconShown());
    Up(0, CellAt(game, 1, 1));
    EXPECT_EQ(game.State()->Get(1, 1), PlayerColor::Blue);
    EXPECT_EQ(game.State()->Get(0, 0), PlayerColor::None);
    EXPECT_EQ(turns.Current(), PlayerColor::Red);

    // Lifted outside every free cell: no move, and the preview is gone.
    Down(0, CellAt(game, 2, 2));
    Move(0, {540, 1850});
    Up(0, {540, 1850});
    EXPECT_EQ(game.State()->Get(2, 2), PlayerColor::None);
    EXPECT_FALSE(game.Board->Button(2, 2).IconShown());
    EXPECT_EQ(turns.Current(), PlayerColor::Red);

    // A second finger is ignored while the first holds the board.
    Down(0, CellAt(game, 0, 2));
    // The second finger lifts first, while the first still holds (0,2). Only the first finger's
    // lift makes a move, and it is Red's because the lift outside the board kept the turn.
    Down(1, CellAt(game, 2, 0));
    Up(1, CellAt(game, 2, 0));
    Up(0, CellAt(game, 0, 2));
    EXPECT_EQ(game.State()->Get(2, 0), PlayerColor::None);
    EXPECT_EQ(game.State()->Get(0, 2), PlayerColor::Red);
}

TEST_F(TicTacToeBoardTest, ATakenCellIgnoresTapsAndNothingMovesUnlessTheMatchRuns) {
    auto& game = Start(3, false);
    Tap(game, 1, 1);
    Tap(game, 1, 1);
    EXPECT_EQ(game.State()->Get(1, 1), PlayerColor::Blue);
    EXPECT_EQ(turns.Current(), PlayerColor::Red) << "the second tap on a taken cell gave no turn away";

    // Only the fixture's state changes; the controller has to ask for it again at the tap. The
    // same tap succeeds once the state is back to Started, and it is still Red's turn.
    state = GameState::Paused;
    Tap(game, 0, 0);
    EXPECT_TRUE(game.State()->IsFree(0, 0));
    state = GameState::Started;
    Tap(game, 0, 0);
    EXPECT_EQ(game.State()->Get(0, 0), PlayerColor::Red);
}

TEST_F(TicTacToeBoardTest, LinesWinOnEverySizeAndAFullBoardIsADraw) {
    // The two lists hold the moves in playing order, and a winner of None stands for a draw.
    struct Case {
        int rows;
        std::vector<Cell> blue, red; // played alternately, Blue first
        PlayerColor winner;
    };
    // The cases cover a diagonal in each direction and rows for both players. In the second, Red
    // completes (1,1) to (1,4) with the eighth tap. The last fills all nine cells, five blue and
    // four red, with no three in line.
    const Case cases[] = {
        {3, {{0, 0}, {1, 1}, {2, 2}}, {{0, 1}, {0, 2}}, PlayerColor::Blue},
        {5, {{4, 0}, {4, 1}, {0, 4}, {3, 3}}, {{1, 1}, {1, 2}, {1, 3}, {1, 4}}, PlayerColor::Red},
        {7, {{0, 6}, {1, 5}, {2, 4}, {3, 3}}, {{6, 0}, {6, 1}, {6, 2}}, PlayerColor::Blue},
        // Blue's three in a row on 7 x 7 is no line; the fourth is.
        {7, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}, {{0, 0}, {0, 2}, {0, 4}}, PlayerColor::Blue},
        {3, {{0, 0}, {0, 2}, {1, 0}, {2, 1}, {1, 2}}, {{0, 1}, {1, 1}, {2, 0}, {2, 2}}, PlayerColor::None},
    };
    for (const Case& test : cases) {
        results.clear();
        auto& game = Start(test.rows, false);
        for (size_t i = 0; i < test.blue.size() || i < test.red.size(); ++i) {
            // Blue's list may be one longer than Red's, so each list is checked against its own
            // length. The loop ends as soon as a result arrives.
            if (i < test.blue.size())
                Tap(game, test.blue[i].first, test.blue[i].second);
            if (i < test.red.size() && results.empty())
                Tap(game, test.red[i].first, test.red[i].second);
            if (!results.empty())
                break;
        }
        // Exactly one result must have come in; a second call of the callback would fail here too.
        // The assertion also guards the read of results[0], and the free count in the message
        // shows how far the match got.
        ASSERT_EQ(results.size(), 1u) << test.rows << "x" << test.rows << " free " << FreeCount(game);
        EXPECT_EQ(results[0], test.winner);
        // These 36 frames give the line time to grow before its bar is compared with the full
        // length. After a draw the line's node must still be inactive.
        RunSeconds(0.6f);
        auto& line = *game.Board->WinningLine;
        EXPECT_EQ(line.GetNode().ActiveSelf(), test.winner != PlayerColor::None);
        if (test.winner != PlayerColor::None) {
            EXPECT_GT(line.Length(), 0);
            EXPECT_NEAR(Ui::RectOf(*line.Bar).Width(), line.Length(), 1) << "the line is drawn to its end";
        }
        EXPECT_FALSE(game.Board->BoardInputEnabled()) << "no more moves after the end";
        // The next case builds its controller on the same canvas and reuses turns, so this board
        // is removed first.
        game.GetNode().Destroy();
        Frame();
    }
}

TEST_F(TicTacToeBoardTest, TheBotThinksAtLeastASecondAndNeverLosesOnTryWin) {
    auto& game = Start(3, true, PlayerColor::Blue);
    game.SetBotDifficulty(MNKMinimax::Difficulty::TryWin);
    Tap(game, 1, 1);
    ASSERT_EQ(turns.Current(), AppConfig::Instance().BotPlayerColor);
    EXPECT_FALSE(game.Board->BoardInputEnabled()) << "the board is closed while the bot thinks";
    // The 54 frames here and the 18 below put the move between them: eight free cells before the
    // second is over, seven after it.
    RunSeconds(0.9f);
    EXPECT_EQ(FreeCount(game), 8) << "no move before a second";
    RunSeconds(0.3f);
    EXPECT_EQ(FreeCount(game), 7);
    EXPECT_EQ(turns.Current(), PlayerColor::Blue);
    EXPECT_TRUE(game.Board->BoardInputEnabled());

    // Play on: whatever Blue does next, a TryWin bot never loses a 3 x 3 match.
    for (int guard = 0; guard < 10 && results.empty(); ++guard) {
        // Blue takes the first free cell in reading order. Setting both counters to 3 leaves both
        // loops, so one pass makes at most one move.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (results.empty() && turns.Current() == PlayerColor::Blue && game.State()->IsFree(r, c)) {
                    Tap(game, r, c);
                    r = c = 3;
                }
        // Long enough for the bot's one-second wait and its reply, so the next pass finds Blue to
        // move or the match over.
        RunSeconds(1.2f);
    }
    ASSERT_EQ(results.size(), 1u);
    // A draw passes as well as a win for the bot.
    EXPECT_NE(results[0], PlayerColor::Blue);
}

TEST_F(TicTacToeBoardTest, APauseHoldsTheBotsMoveAndAQuitLeavesTheSearchHarmless) {
    auto& game = Start(5, true, PlayerColor::Blue);
    game.SetBotDifficulty(MNKMinimax::Difficulty::TryWin);
    Tap(game, 2, 2);
    // The pause has two parts, the match state and a time scale of zero. RunSeconds still waits
    // for the tasks, so the search can finish during the pause and its move must be held back: 25
    // cells less Blue's one leaves 24.
    state = GameState::Paused;
    Engine::Time::SetScale(0);
    RunSeconds(3);
    EXPECT_EQ(FreeCount(game), 24) << "no move while paused";
    state = GameState::Started;
    Engine::Time::SetScale(1);
    RunSeconds(1.2f);
    EXPECT_EQ(FreeCount(game), 23);

    // The bot's next turn starts and the match goes away under it.
    Tap(game, 0, 0);
    // The controller goes while the bot's turn is under way. The frames that follow wait for the
    // search, and its end must not report a result.
    game.GetNode().Destroy();
    RunSeconds(2);
    EXPECT_TRUE(results.empty());
}

TEST_F(TicTacToeBoardTest, OptionDialogsOpenBeforeAMatchFromTheRemoteCountInTheirOrder) {
    using Dialog = TicTacToeGameStarter::Dialog;
    // Keeps the callbacks handed to each dialog, so the test can press Continue or Close itself.
    struct Opened {
        Dialog Which;
        std::function<void()> Continue, Close;
    };
    std::vector<Opened> opened;
    int started = 0;
    // Takes the place of the real dialogs. Returning true says that the dialog opened, so the
    // match has to wait for its callbacks.
    const auto open = [&](Dialog which, std::function<void()> onContinue, std::function<void()> onClose) {
        opened.push_back({which, std::move(onContinue), std::move(onClose)});
        return true;
    };
    // Clears the record and the start counter, so the checks after each run concern that run
    // alone.
    const auto run = [&](TicTacToeRemoteConfig config, int starts) {
        opened.clear();
        started = 0;
        TicTacToeGameStarter::Run([&] { ++started; }, config, starts, open);
    };

    run(TicTacToeRemoteConfig::GetDefault(), 500);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(started, 1) << "by default no dialog opens";

    // Both due: the size first, the theme after the size is saved, then the match.
    run({.AutoShowSelectBoardSizeGameId = 0, .AutoShowSelectThemeGameId = 2}, 2);
    // Two starts against a theme count of 2 make the theme due: reaching the count is enough. Even
    // so, only the size dialog is open at first.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Which, Dialog::BoardSize);
    opened[0].Continue();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].Which, Dialog::Theme);
    EXPECT_EQ(started, 0);
    opened[1].Continue();
    EXPECT_EQ(started, 1);

    // Closing the first starts nothing; the theme alone is due below the size's count.
    run({.AutoShowSelectBoardSizeGameId = 0, .AutoShowSelectThemeGameId = 0}, 0);
    // The theme is due here as well, yet closing the size dialog must not lead on to it.
    opened[0].Close();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(started, 0);
    run({.AutoShowSelectBoardSizeGameId = 5, .AutoShowSelectThemeGameId = 0}, 3);
    // Three starts are below the size's 5 but not below the theme's 0, so the size is passed over.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Which, Dialog::Theme);

    // Don't show again keeps that dialog shut for good.
    TicTacToePersistence::BoardSizeDialogDontShow().Set(true);
    // The theme's count is far above 10 starts, so the saved choice alone decides whether a dialog
    // opens.
    run({.AutoShowSelectBoardSizeGameId = 0, .AutoShowSelectThemeGameId = 9999999}, 10);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(started, 1);

    // A dialog that cannot open lets the match start.
    opened.clear();
    started = 0;
    // Both dialogs are due and neither opens, yet the match must start once, not twice.
    TicTacToeGameStarter::Run([&] { ++started; }, {.AutoShowSelectBoardSizeGameId = 0, .AutoShowSelectThemeGameId = 0},
                              1, [](Dialog, std::function<void()>, std::function<void()>) { return false; });
    EXPECT_EQ(started, 1);
}

TEST_F(TicTacToeBoardTest, AnUnknownStoredOptionPlaysTheDefault) {
    // Neither stored name matches an option, so the lookups fall back to 3 x 3 and the light theme
    // without changing what is stored.
    TicTacToePersistence::BoardSize().Set("BOARD_SIZE_9X9");
    TicTacToePersistence::Theme().Set("NEON");
    EXPECT_STREQ(TicTacToeOptions::CurrentBoardSize().Id, "BOARD_SIZE_3X3");
    EXPECT_STREQ(TicTacToeOptions::CurrentTheme().Id, "LIGHT");
    EXPECT_EQ(TicTacToePersistence::Theme().Value(), "NEON") << "the stored choice is kept for a later version";
    auto& game = Start(3, false);
    EXPECT_EQ(game.Rows, 3);
    // The fallback has to reach the board too: its buttons carry the light theme's mark.
    EXPECT_EQ(game.Board->Button(0, 0).BluePlayerSprite, "LightX");

    TicTacToePersistence::BoardSize().Set("BOARD_SIZE_7X7");
    TicTacToePersistence::Theme().Set("CHALK");
    const BoardSize& size = TicTacToeOptions::CurrentBoardSize();
    EXPECT_EQ(size.Rows, 7);
    // Seven rows go with four in a row, the length that the 7 x 7 wins above rely on.
    EXPECT_EQ(size.K, 4);
    EXPECT_STREQ(TicTacToeOptions::CurrentTheme().BlueMark, "ChalkX");
}
