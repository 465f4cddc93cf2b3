// The blob shooter's busiest match in the whole app: four players, opened through the match flow (as Play does once
// the weapon dialog is closed), every finger on its stick driving its tank round in circles, so that all four move,
// aim and fire at once. Each benchmark iteration is one frame; the driver's statistics give the main thread's frame
// times without rasterising, the largest draw-call count, the textures held and the scene change into the match.
#include "App/Games/BlobShooter/BlobShooterConfig.hpp"
#include "bench/Bench.hpp"
#include "bench/Match.hpp"

#include <benchmark/benchmark.h>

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
    const std::optional<double> sceneMs =
        Bench::OpenMatch(state, BlobShooter::GAME_ID, GameMode::Standard4Player, "BlobShooter");
    if (!sceneMs)
        return;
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
    for (std::size_t i = 0; i < seats.size(); ++i)
        driver.Touch(static_cast<int>(i), Engine::FingerEvent::Up, seats[i]);
    const std::string name = "blob shooter match, 4 players firing";
    Bench::ReportFrames(state, name, *sceneMs);
    Bench::CloseMatch();
}

} // namespace

BENCHMARK(BM_BlobShooterFourPlayers)->Iterations(900)->Unit(benchmark::kMillisecond);
