// The undo history over a game, and the stopwatch.

#include "ChessEngine/Errors.hpp"
#include "ChessEngine/TimeSystem/TimeManager.hpp"
#include "ChessEngine/Undo/InstanceHistory.hpp"
#include "ChessTestSupport.hpp"

#include <gtest/gtest.h>

using namespace ChessEngine;
using ChessEngine::TimeSystem::TimeManager;
using ChessEngine::Undo::HistoryEntry;
using ChessEngine::Undo::InstanceHistory;
using ChessTest::Play;
using ChessTest::PlayAll;
using ChessTest::Sq;

namespace {

// A game with its history attached before the first move. The order of the members matters: the
// game is built before the history that points to it and destroyed after it.
struct HistoryFixture {
    Instance game;
    InstanceHistory history{&game};
    std::vector<ChessColor> turnsStarted;

    HistoryFixture() {
        game.ResetGame();
        // The listener captures this, so the fixture must stay where it was built. It is added
        // after the reset, and the list begins empty.
        game.TurnStarted.Add([this](ChessColor pTurn) { turnsStarted.push_back(pTurn); });
    }
};

TEST(ChessHistory, UndoReturnsToEarlierPositionsAndFillsTheRedoStack) {
    HistoryFixture f;
    PlayAll(f.game, {"e2e4", "e7e5"});
    ASSERT_EQ(f.history.MoveHistoryCount(), 2u);
    // Drops the turns started by playing, so that the later comparison sees just those announced
    // by the undos.
    f.turnsStarted.clear();

    // The returned entry is the move taken back, here Black's e7 to e5.
    const HistoryEntry second = f.history.UndoMove();
    EXPECT_EQ(second.fromTileIndex, Sq("e7"));
    EXPECT_EQ(f.game.GenerateFENString(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
    // The pawn on e4 is open to en passant again, although the text above has a dash in that
    // field. One cannot be read off the other after an undo.
    EXPECT_NE(f.game.EnPassantEligible, nullptr);
    f.history.UndoMove();
    EXPECT_EQ(f.game.Table().GenerateEPDString(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    EXPECT_EQ(f.game.turn, ChessColor::White);
    // An undo announces the turn it goes back to: Black's after the first, White's after the
    // second.
    EXPECT_EQ(f.turnsStarted, (std::vector<ChessColor>{ChessColor::Black, ChessColor::White}));
    EXPECT_EQ(f.history.MoveHistoryCount(), 0u);
    EXPECT_EQ(f.history.UndoneMovesCount(), 2u);
    // An empty history throws for both undoing and peeking, so callers should look at the count
    // first.
    EXPECT_THROW(f.history.UndoMove(), std::out_of_range);
    EXPECT_THROW(f.history.PeekMove(), std::out_of_range);

    // Playing the next undone move keeps the rest redoable; another move drops them.
    ASSERT_TRUE(Play(f.game, "e2e4"));
    // e2e4 matched the next undone move and used it up, which leaves e7e5 to redo. The d7d5 below
    // differs from it, so that entry goes.
    EXPECT_EQ(f.history.UndoneMovesCount(), 1u);
    EXPECT_EQ(f.history.PeekUndoneMove().toTileIndex, Sq("e5"));
    ASSERT_TRUE(Play(f.game, "d7d5"));
    EXPECT_EQ(f.history.UndoneMovesCount(), 0u);
    EXPECT_EQ(f.history.MoveHistoryCount(), 2u);
}

TEST(ChessHistory, RedoPlaysTheMoveAgainWithItsEventsAndRecordsItOnce) {
    HistoryFixture f;
    PlayAll(f.game, {"f2f3", "e7e5", "g2g4", "d8h4"});
    EXPECT_EQ(f.history.MoveHistoryCount(), 4u);
    const std::string mate = f.game.GenerateFENString();
    f.history.UndoMove();
    f.history.UndoMove();
    int moved = 0;
    int ended = 0;
    int overs = 0;
    // These listeners are added after the two undos, so they count what the redos raise and
    // nothing before.
    f.game.ChessPieceMoved.Add([&](const MoveInfo&) { ++moved; });
    f.game.TurnEnded.Add([&](ChessColor, const MoveInfo&) { ++ended; });
    f.game.GameOver.Add([&](ChessColor, GameOverReason) { ++overs; });
    // The undos announced turns as well; without this they would stand before Black's.
    f.turnsStarted.clear();

    f.history.RedoMove();
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(f.turnsStarted, std::vector<ChessColor>{ChessColor::Black});
    EXPECT_EQ(f.history.MoveHistoryCount(), 3u);
    // The mating move, replayed, ends the game and is still recorded once.
    f.history.RedoMove();
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(f.history.MoveHistoryCount(), 4u);
    EXPECT_EQ(f.history.UndoneMovesCount(), 0u);
    // The replayed moves must bring back the counters and castling letters too, not just the
    // pieces.
    EXPECT_EQ(f.game.GenerateFENString(), mate);
    EXPECT_THROW(f.history.RedoMove(), std::out_of_range);
    // The next real move is recorded as usual.
    f.history.UndoMove();
    // Played straight after a redo and an undo, to show that the replay leaves no state behind
    // that would keep a real move from being recorded.
    ASSERT_TRUE(Play(f.game, "b8c6"));
    EXPECT_EQ(f.history.MoveHistoryCount(), 4u);
    EXPECT_EQ(f.history.PeekMove().toTileIndex, Sq("c6"));
}

TEST(ChessHistory, RecordsTheGameFlowWhereTheTurnEndsInsideTheMove) {
    Instance game;
    InstanceHistory history(&game);
    // The turn ends while the move's own event is still running, so the next turn starts, or the
    // game ends, before Move returns. The history has to keep the moves apart despite this
    // nesting.
    game.ChessPieceMoved.Add([&](const MoveInfo& pMove) { game.EndTurn(pMove); });
    game.ResetGame();
    for (const char* move : {"f2f3", "e7e5", "g2g4", "d8h4"})
        ChessTest::PieceOn(game, std::string_view(move).substr(0, 2))
            ->Move(Sq(std::string_view(move).substr(2)), nullptr);
    ASSERT_EQ(history.MoveHistoryCount(), 4u);
    // The game-ending move is recorded with its own squares.
    EXPECT_EQ(history.PeekMove().fromTileIndex, Sq("d8"));
    EXPECT_EQ(history.PeekMove().toTileIndex, Sq("h4"));
    history.UndoMove();
    // One undo takes back the mate alone and leaves the position after g2g4 with Black to move.
    EXPECT_EQ(game.GenerateFENString(), "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2");
}

TEST(ChessHistory, SwitchingGamesAndLosingThemIsSafe) {
    auto first = std::make_unique<Instance>();
    first->ResetGame();
    InstanceHistory history(first.get());
    std::vector<std::string> log;
    history.InstanceUnset.Add([&](Instance*) { log.push_back("unset"); });
    history.InstanceSet.Add([&](Instance* pGame) { log.push_back(pGame != nullptr ? "set" : "set none"); });
    ASSERT_TRUE(Play(*first, "e2e4"));
    history.UndoMove();
    ASSERT_EQ(history.UndoneMovesCount(), 1u);

    Instance second;
    second.ResetGame();
    history.SetInstance(&second);
    // Switching games keeps the undone moves; they are not tied to the game that is bound.
    EXPECT_EQ(history.UndoneMovesCount(), 1u);
    ASSERT_TRUE(Play(*first, "d2d4"));
    // The history no longer listens to the first game, so a move there is not recorded.
    EXPECT_EQ(history.MoveHistoryCount(), 0u);

    history.SetInstance(first.get());
    first.reset();
    EXPECT_EQ(history.GetInstance(), nullptr);
    // Without a game the redo reports the missing game, not an empty list.
    EXPECT_THROW(history.RedoMove(), NullReferenceError);
    // Three pairs: the switch to the second game, the switch back, and the destruction of the
    // first, which sets no game in its place.
    EXPECT_EQ(log, (std::vector<std::string>{"unset", "set", "unset", "set", "unset", "set none"}));
    { InstanceHistory shortLived(&second); }
    // The short-lived history is gone by now. If it had left a listener on this game, the move
    // would call into it.
    EXPECT_TRUE(Play(second, "e2e4"));
}

TEST(ChessStopwatch, PausesBanksAndResumesOnItsClock) {
    // Starts at 100 rather than 0, so a watch that returned the clock's reading instead of the
    // difference would fail at once.
    double now = 100.0;
    TimeManager watch([&] { return now; });
    EXPECT_FLOAT_EQ(watch.ElapsedTime(), 0.0f);
    now = 102.5;
    EXPECT_FLOAT_EQ(watch.ElapsedTime(), 2.5f);
    watch.Pause();
    EXPECT_TRUE(watch.IsPaused());
    now = 112.5;
    EXPECT_FLOAT_EQ(watch.ElapsedTime(), 2.5f);
    // A second pause changes nothing. After the restart at 112.5, the half second to 113.0 is
    // added to the 2.5 banked: 3.0.
    watch.Pause();
    watch.Unpause();
    now = 113.0;
    EXPECT_FLOAT_EQ(watch.ElapsedTime(), 3.0f);
    // Unpausing a running watch must not move its starting point, or the last half second would be
    // lost.
    watch.Unpause();
    EXPECT_FLOAT_EQ(watch.ElapsedTime(), 3.0f);
    // A new banked time counts from the last start.
    watch.SetElapsedTime(10.0f);
    // The last start was at 112.5 and the clock shows 113.0, so the new 10 seconds gain that half
    // second.
    EXPECT_FLOAT_EQ(watch.ElapsedTime(), 10.5f);
    now = 113.5;
    watch.SetIsPaused(true);
    now = 200.0;
    // Paused at 113.5 with 10 banked and 1 second run; the time up to 200 is not counted.
    EXPECT_FLOAT_EQ(watch.ElapsedTime(), 11.0f);
}

TEST(ChessStopwatch, RunsOnTheSteadyClockByDefault) {
    TimeManager watch;
    float last = watch.ElapsedTime();
    EXPECT_GE(last, 0.0f);
    for (int i = 0; i < 1000; ++i) {
        const float now = watch.ElapsedTime();
        // Equal readings are allowed, since two calls may fall within one tick of the clock or
        // round to the same float.
        EXPECT_GE(now, last);
        last = now;
    }
    const double a = TimeManager::SteadySeconds();
    EXPECT_LE(a, TimeManager::SteadySeconds());
}

} // namespace
