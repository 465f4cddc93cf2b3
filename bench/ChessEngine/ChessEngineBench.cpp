// The searching bots must score every candidate of a busy middlegame within 100 ms (release build), so that on a
// phone they finish inside their think time. Each iteration opens a request and waits until every worker has scored
// its whole slice; the counters report the candidates scored.

#include "ChessEngine/AI/Guy/GuyChessAI.hpp"
#include "ChessEngine/AI/Riddle/RiddleChessAI.hpp"
#include "ChessEngine/Instance.hpp"

#include <benchmark/benchmark.h>

#include <thread>

using namespace ChessEngine;

namespace {

constexpr const char* Middlegame = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

template <typename Bot>
void ScoreEveryCandidate(benchmark::State& pState) {
    Instance game(Middlegame);
    Bot bot(ChessColor::White);
    bot.MaxThreads = static_cast<int>(pState.range(0));
    bot.SetInstance(&game);
    int candidates = 0;
    for (auto _ : pState) {
        bot.RequestBestMove(0, 1000.0f);
        while (!bot.AreWorkersDone())
            std::this_thread::yield();
        pState.PauseTiming();
        candidates = static_cast<int>(bot.ValidMoves().size());
        if (bot.ScoredCandidateCount() != candidates)
            pState.SkipWithError("not every candidate was scored");
        bot.DemandBestMove();
        pState.ResumeTiming();
    }
    pState.counters["candidates"] = candidates;
    pState.counters["threads"] = AI::ThinkingPool::WorkerCount(bot.MaxThreads);
}

void GuyScoresEveryCandidate(benchmark::State& pState) {
    ScoreEveryCandidate<AI::Guy::GuyChessAI>(pState);
}
void RiddleScoresEveryCandidate(benchmark::State& pState) {
    ScoreEveryCandidate<AI::Riddle::RiddleChessAI>(pState);
}

// The argument is the bots' MaxThreads: 4 as the game has it, and 1 for a device that gives a single worker.
BENCHMARK(GuyScoresEveryCandidate)->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RiddleScoresEveryCandidate)->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The legality filter over every piece of the side to move, the engine's most frequent cost.
void LegalMovesOfTheMiddlegame(benchmark::State& pState) {
    Instance game(Middlegame);
    for (auto _ : pState) {
        std::size_t count = 0;
        for (const auto& piece : game.Table().Pieces()) {
            if (piece->Color != game.turn)
                continue;
            count += piece->GetValidMoves().size() + piece->GetValidAttacks().size();
        }
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(LegalMovesOfTheMiddlegame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
