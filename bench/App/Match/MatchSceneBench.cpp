// The standard match scene's skeleton in the running app, as every game starts from it: the scene change into a
// four-player match through the match flow, the match's frames while turns pass and scores rise (the bars' turn
// indicators slide, the score labels change), and the frames of the result (confetti, the dialog's sequence and the
// reward's reveal). The figures are the driver's own: main-thread CPU per frame without rasterising, and the largest
// number of draw calls.
#include "bench/Bench.hpp"

#include "App/Core/FlowController.hpp"
#include "App/Games/Contract/MatchScene.hpp"
#include "Engine/Scene/Scene.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;
using namespace Zintworks::Duomino;

const GameData& BenchGame() {
    static const GameData game = [] {
        GameData data;
        data.Id = "SOS";
        data.GameName = "Bench";
        data.SceneName = "BenchMatchScene";
        data.Standard4PlayerSupported = true;
        data.CountdownOnGameStart = true;
        SceneManager::Register(data.SceneName, [](Node& root) { BuildMatchScene(root); });
        return data;
    }();
    return game;
}

PlayerBars* Bars() {
    return SceneManager::Current().Root().GetInChildren<PlayerBars>();
}

void Row(const char* name, const Platform::Json& stats) {
    const double p50 = stats["frame_ms"]["p50"], p99 = stats["frame_ms"]["p99"];
    std::optional<double> drawCalls;
    if (stats.contains("draw_calls"))
        drawCalls = stats["draw_calls"].get<double>();
    Bench::Report({.Name = name,
                   .P50Ms = p50,
                   .P99Ms = p99,
                   .DrawCalls = drawCalls,
                   .Budget = "p99 <= 1 ms, <= 40 draw calls",
                   .Kept = p99 <= 1.0 && (!drawCalls || *drawCalls <= 40)});
}

void MatchSkeleton(benchmark::State& state) {
    auto& driver = Bench::Driver();
    // From the home screen, as a player would come, once the loading scene has handed over.
    driver.Request(R"({"do":"until","scene":"HomeScene","within":30})");
    driver.TakeStats();
    FlowController::StartGame(BenchGame(), GameMode::Standard4Player);
    driver.RunFrames(2);
    const double sceneMs = driver.TakeStats()["scene_ms"].get<double>();
    Bench::Report({.Name = "scene change: into a match's skeleton",
                   .P50Ms = sceneMs,
                   .Budget = "<= 100 ms",
                   .Kept = sceneMs <= 100});
    driver.RunFrames(130); // the countdown
    if (PlayerBars* bars = Bars()) {
        bars->Scores.ShowScores();
        bars->Scores.SetTargetScoresEnabled(true, 5);
    }
    driver.TakeStats();
    std::int64_t frame = 0;
    for (auto _ : state) {
        if (++frame % 20 == 0)
            if (PlayerBars* bars = Bars()) {
                bars->Turns.NextTurn();
                bars->Scores.AddScore(bars->Turns.Current(), 1);
            }
        driver.RunFrames(1);
    }
    const Platform::Json play = driver.TakeStats();
    state.counters["scene_ms"] = sceneMs;
    state.counters["p99_ms"] = play["frame_ms"]["p99"].get<double>();
    Row("match skeleton: four players, turns and scores", play);

    if (Game* game = Game::Instance())
        game->Win(PlayerColor::Green, 1.0f);
    driver.RunFrames(6 * 60); // the confetti, the dialog's sequence and the reward's reveal
    Row("match result: confetti, dialog and reward", driver.TakeStats());
    FlowController::QuitGame();
    driver.RunFrames(2);
}

} // namespace

BENCHMARK(MatchSkeleton)->Iterations(600)->Unit(benchmark::kMillisecond);
