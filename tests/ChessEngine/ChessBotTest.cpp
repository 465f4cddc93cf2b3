// The bots' common frame: requests, polls, delays, the time limit, binding to a game, and the random mover.

#include "ChessEngine/AI/ChessAI.hpp"
#include "ChessEngine/AI/Doofus/DoofusChessAI.hpp"
#include "ChessEngine/Errors.hpp"
#include "ChessTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace ChessEngine;
using namespace ChessEngine::AI;
using ChessTest::Sq;

namespace {

// A clock the test moves by hand.
struct FakeClock {
    // Time in seconds. Tests set it directly, and the next clock read sees the new value.
    double now = 0;
    TimeSystem::TimeManager::Clock Get() {
        // The lambda holds a pointer to this object, so the clock must outlive the bot that uses
        // it and must not move. The tests declare the clock before the bot, which makes it the
        // last of the two to be destroyed.
        return [this] { return now; };
    }
};

// A bot with no search of its own. It counts or logs the hooks that ChessAI calls, so whatever
// happens to a request comes from the base class or from the ready flag.
class ProbeAI : public ChessAI {
public:
    using ChessAI::ChessAI;
    // While true, the next request poll answers with e2 to e4.
    bool ready = false;
    int requestUpdates = 0;
    int demanded = 0;
    int submitted = 0;
    // A list rather than counters, because the tests compare the order of these calls as well.
    std::vector<std::string> hooks;

protected:
    void OnUpdate() override {}
    void OnBestMoveRequestUpdate() override {
        // Counted before the answer goes out, so the poll that submits is included.
        ++requestUpdates;
        if (ready)
            SubmitBestMove(Sq("e2"), Sq("e4"));
    }
    void OnBestMoveRequested(int, float) override {}
    void OnBestMoveDemanded() override { ++demanded; }
    void OnBestMoveSubmitted(TileIndex, TileIndex) override { ++submitted; }
    void OnTurnStarted(ChessColor) override { hooks.push_back("turn"); }
    void OnGameOver(ChessColor, GameOverReason) override { hooks.push_back("over"); }
    void OnPreGameReset() override { hooks.push_back("reset"); }
    void OnInstancePreDestructed() override { hooks.push_back("gone"); }
};

// The limit must be exceeded, not just reached: with limit 0 a poll at elapsed 0 leaves the
// request open, and one at 0.001 demands the move. The demand closes the request, so the third
// poll finds nothing to demand.
TEST(ChessBot, ARequestWithNoTimeIsDemandedOnceAnyTimeHasPassed) {
    FakeClock clock;
    ProbeAI bot(ChessColor::White, clock.Get());
    bot.RequestBestMove(0, 0.0f);
    bot.Update();
    EXPECT_TRUE(bot.IsBestMovePending);
    EXPECT_EQ(bot.demanded, 0);
    clock.now = 0.001;
    bot.Update();
    EXPECT_FALSE(bot.IsBestMovePending);
    EXPECT_EQ(bot.demanded, 1);
    bot.Update();
    EXPECT_EQ(bot.demanded, 1);
}

TEST(ChessBot, AReadyBotAnswersAtTheFirstPollUnlessDelayed) {
    // -1 means that no delay is set at all. The other two lie on both sides of the 2 second limit,
    // to show that the length of the delay makes no difference.
    for (const float delay : {-1.0f, 0.1f, 100.0f}) {
        FakeClock clock;
        ProbeAI bot(ChessColor::White, clock.Get());
        bot.ready = true;
        std::vector<std::pair<TileIndex, TileIndex>> answers;
        bot.BestMoveSubmitted.Add([&](TileIndex pFrom, TileIndex pTo) { answers.emplace_back(pFrom, pTo); });
        if (delay >= 0)
            bot.DelayBestMove(delay);
        bot.RequestBestMove(0, 2.0f);
        // The poll comes before the clock is set, so these four see times 0, 0, 0.5 and 1.0. The
        // poll after the loop sees 2.0, exactly the limit, which still does not count as run out.
        for (const double t : {0.0, 0.5, 1.0, 2.0})
            bot.Update(), clock.now = t;
        bot.Update();
        if (delay < 0) {
            EXPECT_EQ(answers.size(), 1u);
            // The first poll submitted and closed the request, so the four later polls never reach
            // the hook.
            EXPECT_EQ(bot.requestUpdates, 1);
            continue;
        }
        // Delayed: not even a ready bot answers before the time limit, whatever delay was given.
        EXPECT_TRUE(answers.empty()) << delay;
        EXPECT_EQ(bot.requestUpdates, 0);
        EXPECT_TRUE(bot.IsBestMovePending);
        clock.now = 2.01;
        bot.Update();
        // The probe's demand hook submits nothing, yet the request is closed afterwards. Closing
        // it is therefore the base class's work, not the bot's.
        EXPECT_EQ(bot.demanded, 1) << delay;
        EXPECT_FALSE(bot.IsBestMovePending);
        // The delay stays until a submission clears it.
        EXPECT_TRUE(bot.IsBestMoveDelayed());
    }
}

TEST(ChessBot, RequestStaysOpenThroughItsOwnTurnAndClosesOnTheOthers) {
    Instance game;
    game.ResetGame();
    ProbeAI bot(ChessColor::Black);
    bot.SetInstance(&game);
    bot.RequestBestMove(0, 10.0f);
    // The side is set by hand because StartTurn announces whichever side the game holds as being
    // in turn; no move has to be played.
    game.turn = ChessColor::Black;
    game.StartTurn();
    EXPECT_TRUE(bot.IsBestMovePending);
    game.turn = ChessColor::White;
    game.StartTurn();
    EXPECT_FALSE(bot.IsBestMovePending);
    // The other side's turn cancels the request. It does not force an answer out of the bot.
    EXPECT_EQ(bot.demanded, 0);

    bot.RequestBestMove(0, 10.0f);
    game.ResetGame();
    EXPECT_FALSE(bot.IsBestMovePending);
    bot.RequestBestMove(0, 10.0f);
    // Called directly, so the game ends without a mate having to be played.
    game.OnGameOver(ChessColor::White, GameOverReason::Won);
    EXPECT_FALSE(bot.IsBestMovePending);
    // Both sides' turns reach the hook, not just the bot's own. The first ResetGame left no entry
    // because the bot was bound after it, and the second logs a reset but no turn.
    EXPECT_EQ(bot.hooks, (std::vector<std::string>{"turn", "turn", "reset", "over"}));
}

TEST(ChessBot, RebindingStopsTheFirstGamesEvents) {
    Instance first;
    Instance second;
    std::vector<std::string> log;
    ProbeAI bot(ChessColor::White);
    // The two games are told apart by address, so the log shows which one each event was raised
    // for.
    bot.SubscribedToChessInstance.Add([&](Instance& pGame) { log.push_back(&pGame == &first ? "+first" : "+second"); });
    bot.UnsubscribedFromChessInstance.Add(
        [&](Instance& pGame) { log.push_back(&pGame == &first ? "-first" : "-second"); });
    bot.SetInstance(&first);
    bot.SetInstance(&second);
    // The old game is released before the new one is taken on, so the bot never listens to two
    // games at once.
    EXPECT_EQ(log, (std::vector<std::string>{"+first", "-first", "+second"}));
    EXPECT_EQ(first.TurnStarted.ListenerCount(), 0u);
    bot.RequestBestMove(0, 10.0f);
    // Black's turn would close a White bot's request if the bot still listened here. The same step
    // on the second game does close it.
    first.turn = ChessColor::Black;
    first.StartTurn();
    EXPECT_TRUE(bot.IsBestMovePending);
    second.turn = ChessColor::Black;
    second.StartTurn();
    EXPECT_FALSE(bot.IsBestMovePending);
}

TEST(ChessBot, WhicheverGoesFirstTheOtherIsLeftClean) {
    auto game = std::make_unique<Instance>();
    ProbeAI bot(ChessColor::White);
    bot.SetInstance(game.get());
    bot.RequestBestMove(0, 10.0f);
    // The game goes first while a request is open. The bot has to drop its pointer and the request
    // during the destruction, as the pointer would dangle afterwards.
    game.reset();
    EXPECT_EQ(bot.ChessInstance(), nullptr);
    EXPECT_FALSE(bot.IsBestMovePending);
    EXPECT_EQ(bot.hooks, std::vector<std::string>{"gone"});

    Instance kept;
    {
        ProbeAI shortLived(ChessColor::White);
        shortLived.SetInstance(&kept);
        EXPECT_EQ(kept.TurnStarted.ListenerCount(), 1u);
    }
    EXPECT_EQ(kept.TurnStarted.ListenerCount(), 0u);
    EXPECT_EQ(kept.PreDestructed.ListenerCount(), 0u);
    // A listener left behind by the destroyed bot would be called here.
    kept.StartTurn();
}

TEST(ChessBot, MakesItsOwnGameFromNothingOrText) {
    ProbeAI bot(ChessColor::White);
    bot.SetStateToNewGame();
    ASSERT_NE(bot.ChessInstance(), nullptr);
    EXPECT_EQ(bot.ChessInstance()->Table().PieceCount(), 32);
    Instance* own = bot.ChessInstance();
    // The text is refused before the bot gives up its current game, so the same object is still
    // bound afterwards.
    EXPECT_THROW(bot.SetStateToFEN("not a position"), ArgumentError);
    EXPECT_EQ(bot.ChessInstance(), own);
    bot.SetStateToFEN("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    // Reading a position gives the bot a new game object. The old pointer is just compared here
    // and must not be followed any more.
    ASSERT_NE(bot.ChessInstance(), own);
    EXPECT_EQ(bot.ChessInstance()->Table().PieceCount(), 2);
    // A bound game is reset, not replaced.
    Instance game;
    bot.SetInstance(&game);
    bot.SetStateToNewGame();
    EXPECT_EQ(bot.ChessInstance(), &game);
    EXPECT_EQ(game.Table().PieceCount(), 32);
}

// The pieces are listed in the order the text names them: pawn e4, rook a1, king e1. The move
// lists go through them in that order.
TEST(ChessBot, MoveListsFollowTheListAndGenerationOrder) {
    Instance game("4k3/8/8/3p4/4P3/8/8/R3K3 w Q - 0 1");
    const auto pieces = ChessAI::GetPieces(ChessColor::White, game);
    ASSERT_EQ(pieces.size(), 3u);
    const auto captures = ChessAI::GetValidAttackEntries(pieces);
    // The pawn's capture on d5 is the one capture White has; the rook's file and rank hold no
    // black piece.
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_TRUE(captures[0].isCapture);
    EXPECT_EQ(captures[0].fromTileIndex, Sq("e4"));
    EXPECT_EQ(captures[0].captureTileIndex, Sq("d5"));
    const auto moves = ChessAI::GetValidMoveEntries(pieces);
    EXPECT_FALSE(moves.front().isCapture);
    EXPECT_EQ(moves.front().fromTileIndex, Sq("e4"));
    // The king is the last piece listed and castling is the last of its moves, so the list ends on
    // c1.
    EXPECT_EQ(moves.back().toTileIndex, Sq("c1"));
}

TEST(ChessRandomBot, AlwaysTakesTheOnlyCapture) {
    // Repeated because the bot picks at random. White has 17 other legal moves here, so a bot that
    // ignored captures would find this one about once in 18 tries.
    for (int round = 0; round < 20; ++round) {
        Instance game("4k3/8/8/3p4/4P3/8/8/R3K3 w Q - 0 1");
        Doofus::DoofusChessAI bot(ChessColor::White);
        bot.SetInstance(&game);
        std::vector<std::pair<TileIndex, TileIndex>> answers;
        bot.BestMoveSubmitted.Add([&](TileIndex pFrom, TileIndex pTo) { answers.emplace_back(pFrom, pTo); });
        bot.RequestBestMove(0, 1.0f);
        bot.Update();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].first, Sq("e4"));
        EXPECT_EQ(answers[0].second, Sq("d5"));
        EXPECT_FALSE(bot.IsBestMovePending);
    }
}

TEST(ChessRandomBot, PlaysOnlyLegalMovesAndNothingWithoutOne) {
    Instance game;
    game.ResetGame();
    Doofus::DoofusChessAI white(ChessColor::White);
    Doofus::DoofusChessAI black(ChessColor::Black);
    white.SetInstance(&game);
    black.SetInstance(&game);
    for (auto* bot : {&white, &black}) {
        bot->BestMoveSubmitted.Add([&](TileIndex pFrom, TileIndex pTo) {
            // Play returns false for an illegal move, so this checks the answer and also makes the
            // move. That passes the turn on, and the loop below then picks the other bot.
            EXPECT_TRUE(ChessTest::Play(game, pFrom.GetTileID() + pTo.GetTileID()));
        });
    }
    bool over = false;
    game.GameOver.Add([&](ChessColor, GameOverReason) { over = true; });
    // Random play may go on for very long, so the number of moves is capped.
    for (int ply = 0; ply < 200 && !over; ++ply) {
        auto& bot = game.turn == ChessColor::White ? white : black;
        bot.RequestBestMove(0, 1.0f);
        bot.Update();
    }

    FakeClock clock;
    // Black is mated: the queen on h7 gives check and is guarded by the king on g6. The bot has no
    // move to offer.
    Instance stuck("7k/7Q/6K1/8/8/8/8/8 b - - 0 1");
    Doofus::DoofusChessAI mover(ChessColor::Black, clock.Get());
    mover.SetInstance(&stuck);
    int answers = 0;
    mover.BestMoveSubmitted.Add([&](TileIndex, TileIndex) { ++answers; });
    mover.RequestBestMove(0, 1.0f);
    mover.Update();
    // Having no move is not an answer, so the request waits until the limit of 1 second has passed
    // and is then closed with nothing submitted.
    EXPECT_TRUE(mover.IsBestMovePending);
    clock.now = 1.5;
    mover.Update();
    EXPECT_FALSE(mover.IsBestMovePending);
    EXPECT_EQ(answers, 0);

    Doofus::DoofusChessAI unbound(ChessColor::White);
    // A request is accepted without a game; the error comes at the poll, when the bot needs a
    // position to pick from.
    unbound.RequestBestMove(0, 1.0f);
    try {
        unbound.Update();
        ADD_FAILURE() << "no error without a game";
    } catch (const NullReferenceError& error) {
        EXPECT_STREQ(error.what(), "No valid state for Doofus Chess AI");
    }
}

} // namespace
