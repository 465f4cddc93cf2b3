// The arcade tournament and the daily spin in the running app. The tournament: each cycle of 330 frames opens the
// tournament scene for four players (its squares jump in), opens the arcade machine, which rolls and counts down,
// and opens the scene again before a game starts. The daily spin: each cycle of 600 frames offers the wheel on a
// stand-in of the home, spins it and continues. The figures are the driver's own: main-thread CPU time per frame
// without rasterising, the most draw calls of a frame, the textures held and the longest scene change.
#include "App/Core/Persistence.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Core/StartPrompts.hpp"
#include "App/Meta/ArcadeTournament/ArcadeTournamentManager.hpp"
#include "App/Meta/DailySpin/DailySpinDialog.hpp"
#include "App/Meta/DailySpin/DailySpinManager.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Build.hpp"
#include "bench/Bench.hpp"

#include <benchmark/benchmark.h>

using namespace Zintworks::Duomino;

namespace {

void Report(benchmark::State& state, const std::string& name, bool sceneChange) {
    const Platform::Json stats = Bench::Driver().TakeStats();
    const double p50 = stats["frame_ms"]["p50"], p99 = stats["frame_ms"]["p99"];
    std::optional<double> drawCalls;
    if (stats.contains("draw_calls"))
        drawCalls = stats["draw_calls"].get<double>();
    const double textureMb = stats["texture_bytes"].get<double>() / (1024.0 * 1024.0);
    const double sceneMs = stats["scene_ms"].get<double>();
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["draw_calls"] = drawCalls.value_or(0);
    state.counters["texture_mb"] = textureMb;
    state.counters["scene_ms"] = sceneMs;
    Bench::Report({.Name = name,
                   .P50Ms = p50,
                   .P99Ms = p99,
                   .DrawCalls = drawCalls,
                   .Budget = sceneChange ? "p99 <= 1 ms, <= 40 draw calls, <= 96 MB, scene change <= 100 ms"
                                         : "p99 <= 1 ms, <= 40 draw calls, <= 96 MB of textures",
                   .Kept = p99 <= 1.0 && (!drawCalls || *drawCalls <= 40) && textureMb <= 96 &&
                           (!sceneChange || sceneMs <= 100)});
}

void TournamentFrames(benchmark::State& state) {
    auto& driver = Bench::Driver();
    driver.Wait(4);
    driver.TakeStats();
    int frame = 0;
    for (auto _ : state) {
        switch (frame++ % 330) {
        case 0: ArcadeTournament::ArcadeTournamentManager::Start(4); break;
        case 200: driver.TapNode("NextGameButton"); break;
        default: driver.RunFrames(1);
        }
    }
    Report(state, "tournament: the scene opening, the squares jumping in, the machine's roll and countdown", true);
}
BENCHMARK(TournamentFrames)->Iterations(1650);

void DailySpinFrames(benchmark::State& state) {
    auto& driver = Bench::Driver();
    Engine::SceneManager::Register("BenchDailySpinHome", [](Engine::Node& root) {
        root.AddChild("Camera").Add<Engine::Camera>().HalfHeight = 5;
        Engine::Node& canvas = Engine::Ui::CanvasRoot(root, {.Safe = false});
        Engine::Node& dialogs = canvas.AddChild("Dialogs");
        Engine::Ui::RectOf(dialogs).Fill();
        root.AddChild("SceneContext").Add<SceneContext>().DialogsParent = dialogs;
    });
    driver.Wait(4);
    Engine::SceneManager::Load("BenchDailySpinHome");
    driver.RunFrames(2);
    Persistence::TotalGamesCompleted().Set(3);
    driver.TakeStats();
    int frame = 0;
    for (auto _ : state) {
        switch (frame++ % 600) {
        case 0:
            // Each offer as at a new opening of the home, which shows one prompt at most.
            StartPrompts::NewOpening();
            DailySpin::DailySpinPersistence::LastSpinTime().Set(Engine::DateTime::MinValue());
            Engine::SceneManager::Current().Root().AddChild("Offer").Add<DailySpin::DailySpinController>();
            driver.RunFrames(1);
            break;
        case 60: driver.TapNode("SpinButton"); break;
        case 540: driver.TapNode("ContinueButton"); break;
        default: driver.RunFrames(1);
        }
    }
    Report(state, "daily spin: the offer, six seconds of the wheel with its bulbs, the win and continue", false);
}
BENCHMARK(DailySpinFrames)->Iterations(1800);

} // namespace
