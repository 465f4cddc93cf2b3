// Die last in the whole app: a four-player match opened through the match flow (as Play does), the explainer's Start
// tapped, then four sticks pushed round in circles until the match ends or the frames run out. Each benchmark
// iteration is one frame; the driver's statistics give the main thread's frame times without rasterising, the largest
// draw-call count, the textures held and the scene change into the match.
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Games/DieLast/DieLastConfig.hpp"
#include "Engine/Scene/Scene.hpp"
#include "bench/Bench.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cmath>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::DieLast;

namespace {

const char* const Maps[] = {MapIds::Bombardment, MapIds::LaserAttack, MapIds::Spikes};

void BM_DieLastMatch(benchmark::State& state) {
    auto& driver = Bench::Driver();
    driver.UntilScene("HomeScene", 30);
    const char* map = Maps[state.range(0)];
    DieLastPersistence::Map().Set(map);
    const GameData* game = AppConfig::Instance().FindGameData(GAME_ID);
    if (!game) {
        state.SkipWithError("die last is not in the catalog");
        return;
    }
    driver.RunFrames(2);
    driver.TakeStats();
    FlowController::StartGame(*game, GameMode::Standard4Player);
    if (!driver.UntilScene("DieLast", 5) || !driver.UntilNode("StartButton", 3)) {
        state.SkipWithError("the match did not open");
        return;
    }
    const Platform::Json opened = driver.TakeStats();
    const double sceneMs = opened["scene_ms"].get<double>();
    driver.Wait(0.8);
    driver.TapNode("StartButton");

    // A finger in each quarter of the screen, each drawing its own circle.
    const Engine::Vec2 seats[4] = {{270, 1440}, {810, 480}, {810, 1440}, {270, 480}};
    for (int i = 0; i < 4; ++i)
        driver.Touch(i, Engine::FingerEvent::Down, seats[i]);
    std::int64_t frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame) / 60.0f;
        for (int i = 0; i < 4; ++i) {
            const float a = t * (1.5f + 0.3f * static_cast<float>(i)) + static_cast<float>(i);
            driver.Touch(i, Engine::FingerEvent::Move, seats[i] + Engine::Vec2(std::cos(a), std::sin(a)) * 90.0f);
        }
        driver.RunFrames(1);
        ++frame;
    }
    for (int i = 0; i < 4; ++i)
        driver.Touch(i, Engine::FingerEvent::Up);
    const Platform::Json stats = driver.TakeStats();
    const double p50 = stats["frame_ms"]["p50"], p99 = stats["frame_ms"]["p99"];
    const double drawCalls = stats.contains("draw_calls") ? stats["draw_calls"].get<double>() : 0;
    const double textureMb = stats.contains("texture_bytes") ? stats["texture_bytes"].get<double>() / 1e6 : 0;
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["draw_calls"] = drawCalls;
    state.counters["scene_ms"] = sceneMs;
    state.counters["texture_mb"] = textureMb;
    const std::string name = fmt::format("die last, 4 players, {}", map);
    Bench::Report({.Name = name,
                   .P50Ms = p50,
                   .P99Ms = p99,
                   .DrawCalls = drawCalls,
                   .Budget = "p99 <= 1 ms, <= 40 draw calls",
                   .Kept = p99 <= 1.0 && drawCalls <= 40});
    Bench::Report({.Name = name + ": scene change, textures",
                   .P50Ms = sceneMs,
                   .Budget = fmt::format("scene <= 100 ms, {:.0f} MB <= 96 MB", textureMb),
                   .Kept = sceneMs <= 100 && textureMb <= 96});
    FlowController::QuitGame();
    driver.UntilScene("HomeScene", 5);
}

} // namespace

BENCHMARK(BM_DieLastMatch)->DenseRange(0, 2)->Iterations(900)->Unit(benchmark::kMillisecond);
