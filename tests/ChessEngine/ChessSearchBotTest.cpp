// The two searching bots: their scoring on known positions, the pick across workers, the fallback, and stopping,
// restarting and destroying them in mid-search (this binary also runs under ThreadSanitizer).

#include "ChessEngine/AI/Guy/GuyChessAI.hpp"
#include "ChessEngine/AI/Guy/GuyMoveEvaluation.hpp"
#include "ChessEngine/AI/Riddle/RiddleChessAI.hpp"
#include "ChessEngine/AI/Riddle/RiddleMoveEvaluation.hpp"
#include "ChessEngine/Errors.hpp"
#include "ChessTestSupport.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>

using namespace ChessEngine;
using namespace ChessEngine::AI;
using ChessTest::Sq;
using Guy::GuyChessAI;
using Riddle::RiddleChessAI;

namespace {

MoveData Plain(const char* pMove) {
    MoveData move;
    move.fromTileIndex = Sq(std::string_view(pMove).substr(0, 2));
    move.toTileIndex = Sq(std::string_view(pMove).substr(2, 2));
    return move;
}

const std::atomic<bool> NotCancelled{false};

struct ScoreCase {
    const char* Name;
    const char* Fen;
    const char* Move;
    float Guy;
    float Riddle;
};

// Positions where the score is fixed by the end of the game rather than by material.
const ScoreCase ScoreCases[] = {
    {"mate in one", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8", 999999.0f, 699.0f},
    {"allows a back-rank mate", "4r1k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", "d1d3", -999999.0f, -699.0f},
    {"takes the last piece: a draw", "8/8/8/8/8/3k4/1q6/K7 w - - 0 1", "a1b2", 1.0f, 1.0f},
    {"stalemates the opponent: a draw", "7k/8/5K2/6Q1/8/8/8/8 w - - 0 1", "g5g6", 1.0f, 1.0f},
};

TEST(ChessSearchBots, GameEndingMovesScoreTheirFixedValues) {
    for (const ScoreCase& c : ScoreCases) {
        Instance game(c.Fen);
        const std::string before = game.GenerateFENString();
        GuyChessAI guy(game.turn);
        EXPECT_FLOAT_EQ(guy.CalculateMoveScore(game, Plain(c.Move), NotCancelled), c.Guy) << c.Name;
        EXPECT_EQ(game.GenerateFENString(), before) << c.Name;
        RiddleChessAI riddle(game.turn);
        int threat = -1;
        GameOverReason reason = GameOverReason::NotOver;
        EXPECT_FLOAT_EQ(riddle.CalculateMoveScore(game, Plain(c.Move), 0, NotCancelled, threat, reason), c.Riddle)
            << c.Name;
        EXPECT_EQ(reason == GameOverReason::Won, c.Riddle == 699.0f) << c.Name;
        EXPECT_EQ(game.GenerateFENString(), before) << c.Name;
    }
}

TEST(ChessSearchBots, AMoveThatLeavesTheBotItselfWithoutMovesIsNoMate) {
    // After h2-h3 White could not move if it were its turn, but Black is to move: the move ends nothing, and is
    // scored on (nothing to take either way, and no reply of Black ends the game).
    Instance game("8/8/8/8/7p/8/5k1P/5n1K w - - 0 1");
    ASSERT_EQ(ChessTest::LegalMoves(game, ChessColor::White), std::vector<std::string>{"h2h3"});
    GuyChessAI guy(ChessColor::White);
    EXPECT_FLOAT_EQ(guy.CalculateMoveScore(game, Plain("h2h3"), NotCancelled), 0.0f);
    RiddleChessAI riddle(ChessColor::White);
    int threat = -1;
    GameOverReason reason = GameOverReason::NotOver;
    EXPECT_FLOAT_EQ(riddle.CalculateMoveScore(game, Plain("h2h3"), 0, NotCancelled, threat, reason), 0.0f);
    EXPECT_EQ(reason, GameOverReason::NotOver);
}

TEST(ChessSearchBots, MaterialScoresWeighTheSidesAsTheirTablesSay) {
    // White's queen can take a rook and can be taken by a pawn: the capture-and-reply sums set the scores.
    Instance game("4k3/8/3p4/4r3/8/8/4Q3/4K3 w - - 0 1");
    GuyChessAI guy(ChessColor::White);
    RiddleChessAI riddle(ChessColor::White);
    int threat = -1;
    GameOverReason reason = GameOverReason::NotOver;
    // Guy: A = the rook White could take (500); after Qxe5 Black's pawn takes the queen (-900).
    EXPECT_FLOAT_EQ(guy.CalculateMoveScore(game, Plain("e2e5"), NotCancelled), 500.0f - 900.0f);
    // Riddle weighs Black's material by 1.3; the queen it loses counts once.
    EXPECT_FLOAT_EQ(riddle.CalculateMoveScore(game, Plain("e2e5"), 0, NotCancelled, threat, reason),
                    500.0f * 1.3f - 900.0f);
    EXPECT_EQ(threat, 0);
    // A quiet king step: the rook takes the queen in reply.
    EXPECT_FLOAT_EQ(guy.CalculateMoveScore(game, Plain("e1d1"), NotCancelled), 500.0f - 900.0f);
}

TEST(ChessSearchBots, CandidatesSplitIntoConsecutiveSlices) {
    std::vector<MoveData> candidates(10);
    for (int i = 0; i < 10; ++i)
        candidates[static_cast<std::size_t>(i)].fromTileIndex = {i % 8, i / 8};
    const auto slices = SplitCandidates(candidates, 4);
    ASSERT_EQ(slices.size(), 4u);
    EXPECT_EQ(slices[0].size(), 2u);
    EXPECT_EQ(slices[2].size(), 2u);
    EXPECT_EQ(slices[3].size(), 4u);
    EXPECT_EQ(slices[1][0].fromTileIndex, candidates[2].fromTileIndex);
    const auto few = SplitCandidates(std::vector<MoveData>(2), 4);
    EXPECT_TRUE(few[0].empty() && few[1].empty() && few[2].empty());
    EXPECT_EQ(few[3].size(), 2u);
}

// Lets every worker finish, then demands the move.
template <typename Bot>
std::pair<TileIndex, TileIndex> SearchToTheEnd(Bot& pBot, Instance& pGame) {
    std::pair<TileIndex, TileIndex> answer{{-1, -1}, {-1, -1}};
    pBot.BestMoveSubmitted.Add([&](TileIndex pFrom, TileIndex pTo) { answer = {pFrom, pTo}; });
    pBot.SetInstance(&pGame);
    pBot.RequestBestMove(0, 1000.0f);
    while (!pBot.AreWorkersDone())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    pBot.Update();
    EXPECT_TRUE(pBot.IsBestMovePending);
    pBot.DemandBestMove();
    return answer;
}

// The best score, first in candidate order among equals, worked out one candidate after another.
template <typename Score>
MoveData SequentialBest(const std::vector<MoveData>& pCandidates, Score pScore) {
    float best = -std::numeric_limits<float>::infinity();
    MoveData pick;
    for (const MoveData& candidate : pCandidates) {
        const float score = pScore(candidate);
        if (score > best) {
            best = score;
            pick = candidate;
        }
    }
    return pick;
}

TEST(ChessSearchBots, WorkersPickWhatScoringOneByOneWouldPick) {
    for (const char* fen : {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                            "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1"}) {
        Instance game(fen);
        GuyChessAI guy(ChessColor::White);
        const auto guyAnswer = SearchToTheEnd(guy, game);
        ASSERT_EQ(guy.ScoredCandidateCount(), static_cast<int>(guy.ValidMoves().size())) << fen;
        const MoveData guyBest = SequentialBest(guy.ValidMoves(), [&](const MoveData& pMove) {
            const float score = guy.CalculateMoveScore(game, pMove, NotCancelled);
            return score >= 999999.0f ? std::numeric_limits<float>::infinity() : score;
        });
        EXPECT_EQ(guyAnswer.first, guyBest.fromTileIndex) << fen;
        EXPECT_EQ(guyAnswer.second, guyBest.toTileIndex) << fen;

        RiddleChessAI riddle(ChessColor::White);
        const auto riddleAnswer = SearchToTheEnd(riddle, game);
        const MoveData riddleBest = SequentialBest(riddle.ValidMoves(), [&](const MoveData& pMove) {
            int threat = -1;
            GameOverReason reason = GameOverReason::NotOver;
            const float score = riddle.CalculateMoveScore(game, pMove, 0, NotCancelled, threat, reason);
            return reason == GameOverReason::Won ? std::numeric_limits<float>::infinity() : score;
        });
        EXPECT_EQ(riddleAnswer.first, riddleBest.fromTileIndex) << fen;
        EXPECT_EQ(riddleAnswer.second, riddleBest.toTileIndex) << fen;
    }
}

TEST(ChessSearchBots, BothFindTheMateAndTheOnlyMove) {
    Instance mate("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    GuyChessAI guy(ChessColor::White);
    EXPECT_EQ(SearchToTheEnd(guy, mate), std::make_pair(Sq("a1"), Sq("a8")));
    RiddleChessAI riddle(ChessColor::White);
    EXPECT_EQ(SearchToTheEnd(riddle, mate), std::make_pair(Sq("a1"), Sq("a8")));

    Instance only("1r6/1p6/8/P7/K7/2k5/2n5/8 b - - 0 1");
    ASSERT_TRUE(ChessTest::Play(only, "b7b5"));
    RiddleChessAI forced(ChessColor::White);
    EXPECT_EQ(SearchToTheEnd(forced, only), std::make_pair(Sq("a5"), Sq("b6")));
}

TEST(ChessSearchBots, WithNothingScoredTheyPlayARandomCapture) {
    // The only capture among many moves.
    Instance game("4k3/8/8/3p4/4P3/8/8/R3K3 w Q - 0 1");
    GuyChessAI guy(ChessColor::White);
    RiddleChessAI riddle(ChessColor::White);
    std::pair<TileIndex, TileIndex> answer;
    for (ChessAI* bot : std::initializer_list<ChessAI*>{&guy, &riddle}) {
        bot->BestMoveSubmitted.Add([&](TileIndex pFrom, TileIndex pTo) { answer = {pFrom, pTo}; });
        bot->SetInstance(&game);
    }
    for (int round = 0; round < 5; ++round) {
        answer = {};
        guy.SubmitBestMove();
        EXPECT_EQ(answer, std::make_pair(Sq("e4"), Sq("d5")));
        answer = {};
        riddle.SubmitBestMove();
        EXPECT_EQ(answer, std::make_pair(Sq("e4"), Sq("d5")));
    }
    GuyChessAI unbound(ChessColor::White);
    EXPECT_THROW(unbound.RequestBestMove(0, 1.0f), NullReferenceError);
    RiddleChessAI unboundRiddle(ChessColor::White);
    EXPECT_THROW(unboundRiddle.SubmitBestMove(), NullReferenceError);
}

TEST(ChessSearchBots, FurtherPassesRunAndStillAnswerWithALegalMove) {
    Instance game("6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1");
    const auto legal = ChessTest::LegalMoves(game, ChessColor::White);
    const auto check = [&](ChessAI& pBot, auto& pConcrete) {
        std::string answer;
        pBot.BestMoveSubmitted.Add(
            [&](TileIndex pFrom, TileIndex pTo) { answer = pFrom.GetTileID() + pTo.GetTileID(); });
        pBot.SetInstance(&game);
        pBot.RequestBestMove(1, 1000.0f);
        while (!pConcrete.AreWorkersDone())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(pConcrete.ScoredCandidateCount(), static_cast<int>(legal.size()));
        pBot.DemandBestMove();
        EXPECT_NE(std::find(legal.begin(), legal.end(), answer), legal.end()) << answer;
    };
    GuyChessAI guy(ChessColor::White);
    check(guy, guy);
    RiddleChessAI riddle(ChessColor::White);
    check(riddle, riddle);
}

// Requests cut short at every stage: restarted, demanded, or the bot or its game destroyed while workers run. The
// live game is played on meanwhile. A listener on the evaluation events, which the workers raise with their bot,
// reads the bot until after it is destroyed: that is only safe because destroying a bot waits for its workers.
template <typename Bot, typename Evaluation>
void StopAndRestartInMidSearch() {
    const char* busy = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
    std::atomic<int> seen{0};
    const auto listener = Evaluation::PieceEvaluated.Add([&](const ChessAI* pBot, auto&&...) {
        if (pBot->Team == ChessColor::White)
            seen.fetch_add(1, std::memory_order_relaxed);
    });
    for (int round = 0; round < 12; ++round) {
        auto game = std::make_unique<Instance>(busy);
        auto bot = std::make_unique<Bot>(ChessColor::White);
        bot->SetInstance(game.get());
        int answers = 0;
        bot->BestMoveSubmitted.Add([&](TileIndex pFrom, TileIndex pTo) {
            ++answers;
            EXPECT_NE(game->Table().PieceAt(pFrom), nullptr);
        });
        const auto pause = std::chrono::microseconds(200 * (round % 4));
        bot->RequestBestMove(0, 1000.0f);
        std::this_thread::sleep_for(pause);
        bot->RequestBestMove(0, 1000.0f);
        std::this_thread::sleep_for(pause);
        switch (round % 3) {
        case 0:
            bot->DemandBestMove();
            EXPECT_EQ(answers, 1);
            break;
        case 1:
            // The game goes first; the workers hold only their snapshot.
            ASSERT_TRUE(ChessTest::Play(*game, "e2a6"));
            game.reset();
            EXPECT_EQ(bot->ChessInstance(), nullptr);
            break;
        default: break;
        }
        bot.reset();
    }
    Evaluation::PieceEvaluated.Remove(listener);
    EXPECT_GT(seen.load(), 0);
}

TEST(ChessSearchBotThreads, GuyStopsAndRestartsCleanly) {
    StopAndRestartInMidSearch<GuyChessAI, Guy::Utility::GuyMoveEvaluation>();
}
TEST(ChessSearchBotThreads, RiddleStopsAndRestartsCleanly) {
    StopAndRestartInMidSearch<RiddleChessAI, Riddle::Utility::RiddleMoveEvaluation>();
}

// Guy against Riddle, driven as the game drives them: a request with a think time and a delay, one poll per frame
// on the bot's clock, and each answer played by the move handler that ends the turn.
TEST(ChessSearchBotThreads, AMatchBetweenTheBotsPlaysOnlyLegalMoves) {
    double now = 0;
    const auto clock = [&] { return now; };
    Instance game;
    GuyChessAI white(ChessColor::White, clock);
    RiddleChessAI black(ChessColor::Black, clock);
    white.SetInstance(&game);
    black.SetInstance(&game);
    game.ChessPieceMoved.Add([&](const MoveInfo& pMove) { game.EndTurn(pMove); });
    bool over = false;
    game.GameOver.Add([&](ChessColor, GameOverReason) { over = true; });
    int plies = 0;
    for (ChessAI* bot : std::initializer_list<ChessAI*>{&white, &black}) {
        bot->BestMoveSubmitted.Add([&](TileIndex pFrom, TileIndex pTo) {
            const auto legal = ChessTest::LegalMoves(game, game.turn);
            const std::string name = pFrom.GetTileID() + pTo.GetTileID();
            ASSERT_NE(std::find(legal.begin(), legal.end(), name), legal.end()) << name;
            const auto piece = game.Table().GetTile(pFrom).GetPiece();
            piece->Move(pTo, game.Table().GetTile(pTo).GetPiece());
            ++plies;
        });
    }
    game.TurnStarted.Add([&](ChessColor pTurn) {
        ChessAI& bot = pTurn == ChessColor::White ? static_cast<ChessAI&>(white) : black;
        bot.RequestBestMove(0, 0.05f);
        bot.DelayBestMove(0.05f);
    });
    game.ResetGame();
    game.StartTurn();
    for (int frame = 0; frame < 2000 && !over && plies < 16; ++frame) {
        now += 1.0 / 60.0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        white.Update();
        black.Update();
    }
    EXPECT_TRUE(over || plies >= 16) << plies;
}

} // namespace
