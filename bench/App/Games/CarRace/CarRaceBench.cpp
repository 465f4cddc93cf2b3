// The car race in the whole app: a two-player race (its busiest mode: two joysticks, two cars, skid marks and both
// engines) opened through the match flow as Play does, on each track, both players holding their joystick toward the
// road ahead of their car. Each benchmark iteration is one frame; the driver's statistics give the main thread's
// frame times without rasterising, the largest draw-call count, the textures held and the scene change into the race.
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Games/CarRace/CarRaceGameController.hpp"
#include "Engine/Scene/Scene.hpp"
#include "bench/Bench.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::CarRace;

namespace {

CarRaceGameController* Controller() {
    return Engine::SceneManager::Current().Root().GetInChildren<CarRaceGameController>();
}

// Where a player's finger goes: from the middle of the joystick's half of the screen toward the road ahead.
Engine::Vec2 FingerFor(PlayerColor color, Engine::Vec2 centre) {
    CarRaceGameController* controller = Controller();
    CarRaceCar* car = controller ? controller->FindCar(color) : nullptr;
    if (!car || !controller->Road)
        return centre;
    const float t = controller->Progress(color);
    const Engine::Vec2 ahead = Engine::Vec2(controller->Road->Spline().Position(t + 0.9f / controller->Road->Length()));
    Engine::Vec2 d = ahead - Engine::Vec2(car->GetNode().WorldPosition());
    d = glm::length(d) > 0 ? d / glm::length(d) : Engine::Vec2(0, 1);
    return centre + Engine::Vec2(d.x, -d.y) * 100.0f;
}

void BM_CarRace(benchmark::State& state) {
    auto& driver = Bench::Driver();
    driver.UntilScene("HomeScene", 30);
    const MapSpec& map = CarRaceConfig::Maps()[static_cast<std::size_t>(state.range(0))];
    CarRacePersistence::Map().Set(map.Id);
    const GameData* game = AppConfig::Instance().FindGameData(GAME_ID);
    if (!game) {
        state.SkipWithError("the car race is not in the catalog");
        return;
    }
    driver.RunFrames(2);
    driver.TakeStats();
    FlowController::StartGame(*game, GameMode::Standard2Player);
    if (!driver.UntilScene("CarRace", 5)) {
        state.SkipWithError("the race did not open");
        return;
    }
    const Platform::Json opened = driver.TakeStats();
    const double sceneMs = opened["scene_ms"].get<double>();

    const float width = static_cast<float>(driver.Options().Width),
                height = static_cast<float>(driver.Options().Height);
    const Engine::Vec2 blue{width / 2, height * 0.75f}, red{width / 2, height * 0.25f};
    std::int64_t frame = 0;
    for (auto _ : state) {
        if (frame == 150) { // after the countdown
            driver.Touch(0, Engine::FingerEvent::Down, blue);
            driver.Touch(1, Engine::FingerEvent::Down, red);
        } else if (frame > 150 && frame % 3 == 0) {
            driver.Touch(0, Engine::FingerEvent::Move, FingerFor(PlayerColor::Blue, blue));
            driver.Touch(1, Engine::FingerEvent::Move, FingerFor(PlayerColor::Red, red));
        }
        driver.RunFrames(1);
        ++frame;
    }
    driver.Touch(0, Engine::FingerEvent::Up);
    driver.Touch(1, Engine::FingerEvent::Up);
    const Platform::Json stats = driver.TakeStats();
    const double p50 = stats["frame_ms"]["p50"], p99 = stats["frame_ms"]["p99"];
    const double drawCalls = stats.contains("draw_calls") ? stats["draw_calls"].get<double>() : 0;
    const double textureMb = stats.contains("texture_bytes") ? stats["texture_bytes"].get<double>() / 1e6 : 0;
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["draw_calls"] = drawCalls;
    state.counters["scene_ms"] = sceneMs;
    state.counters["texture_mb"] = textureMb;
    const std::string name = fmt::format("car race, two players, {}", map.Label);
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

BENCHMARK(BM_CarRace)->DenseRange(0, 4)->Iterations(900)->Unit(benchmark::kMillisecond);
