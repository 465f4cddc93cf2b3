// The blob shooter's busiest match in the whole app: four players, opened through the match flow (as Play does once
// the weapon dialog is closed), every finger on its stick driving its tank round in circles, so that all four move,
// aim and fire at once. Each benchmark iteration is one frame; the driver's statistics give the main thread's frame
// times without rasterising, the largest draw-call count, the textures held and the scene change into the match.
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Games/BlobShooter/BlobShooterConfig.hpp"
#include "bench/Bench.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>
#include <cmath>

using namespace Zintworks::Duomino;

namespace {

// The middle of a colour's stick area on screen.
std::optional<Engine::Vec2> Seat(Platform::Driver& driver, const std::string& color) {
    for (const auto& node : driver.Nodes())
        if (node.Name == color + "Joystick")
            return node.Rect.Center();
    return std::nullopt;
}

void BM_BlobShooterFourPlayers(benchmark::State& state) {
    auto& driver = Bench::Driver();
    driver.UntilScene("HomeScene", 30);
    const GameData* game = AppConfig::Instance().FindGameData(BlobShooter::GAME_ID);
    if (!game) {
        state.SkipWithError("the blob shooter is not in the catalog");
        return;
    }
    driver.RunFrames(2);
    driver.TakeStats();
    FlowController::StartGame(*game, GameMode::Standard4Player);
    if (!driver.UntilScene("BlobShooter", 5)) {
        state.SkipWithError("the match did not open");
        return;
    }
    const Platform::Json opened = driver.TakeStats();
    const double sceneMs = opened["scene_ms"].get<double>();
    driver.Wait(1);

    const std::array<const char*, 4> colors{"Blue", "Red", "Green", "Yellow"};
    std::array<Engine::Vec2, 4> seats{};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const auto seat = Seat(driver, colors[i]);
        if (!seat) {
            state.SkipWithError("a stick is missing");
            return;
        }
        seats[i] = *seat;
        driver.Touch(static_cast<int>(i), Engine::FingerEvent::Down, seats[i]);
    }
    driver.RunFrames(2);
    driver.TakeStats();

    std::int64_t frame = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < seats.size(); ++i) {
            const float a = static_cast<float>(frame) * 0.03f + static_cast<float>(i) * 1.57f;
            driver.Touch(static_cast<int>(i), Engine::FingerEvent::Move,
                         seats[i] + Engine::Vec2(std::cos(a), std::sin(a)) * 150.0f);
        }
        driver.RunFrames(1);
        ++frame;
    }
    const Platform::Json stats = driver.TakeStats();
    for (std::size_t i = 0; i < seats.size(); ++i)
        driver.Touch(static_cast<int>(i), Engine::FingerEvent::Up, seats[i]);
    const double p50 = stats["frame_ms"]["p50"], p99 = stats["frame_ms"]["p99"];
    const double drawCalls = stats.contains("draw_calls") ? stats["draw_calls"].get<double>() : 0;
    const double textureMb = stats.contains("texture_bytes") ? stats["texture_bytes"].get<double>() / 1e6 : 0;
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["draw_calls"] = drawCalls;
    state.counters["scene_ms"] = sceneMs;
    state.counters["texture_mb"] = textureMb;
    const std::string name = "blob shooter match, 4 players firing";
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

BENCHMARK(BM_BlobShooterFourPlayers)->Iterations(900)->Unit(benchmark::kMillisecond);
