// Die last in the whole app: a four-player match opened through the match flow (as Play does), the explainer's Start
// tapped, then four sticks pushed round in circles until the match ends or the frames run out. Each benchmark
// iteration is one frame; the driver's statistics give the main thread's frame times without rasterising, the largest
// draw-call count, the textures held and the scene change into the match.
#include "App/Games/DieLast/DieLastConfig.hpp"
#include "Engine/Scene/Scene.hpp"
#include "bench/Bench.hpp"
#include "bench/Match.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cmath>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::DieLast;

namespace {

const char* const Maps[] = {MapIds::Bombardment, MapIds::LaserAttack, MapIds::Spikes, MapIds::Lava};

void BM_DieLastMatch(benchmark::State& state) {
    auto& driver = Bench::Driver();
    const char* map = Maps[state.range(0)];
    DieLastPersistence::Map().Set(map);
    const std::optional<double> sceneMs = Bench::OpenMatch(state, GAME_ID, GameMode::Standard4Player, "DieLast");
    if (!sceneMs)
        return;
    if (!driver.UntilNode("StartButton", 3)) {
        state.SkipWithError("the match did not open");
        return;
    }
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
    const std::string name = fmt::format("die last, 4 players, {}", map);
    Bench::ReportFrames(state, name, *sceneMs);
    Bench::CloseMatch();
}

} // namespace

BENCHMARK(BM_DieLastMatch)->DenseRange(0, 3)->Iterations(900)->Unit(benchmark::kMillisecond);
