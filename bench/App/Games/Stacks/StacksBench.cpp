// Stacks in the whole app, four players: the match opened through the match flow (as Play does), then every player
// taps their zone whenever their slab comes within a quarter unit of the centre, so four towers grow at once with
// cut pieces falling. Each benchmark iteration is one frame; the driver's statistics give the main thread's frame
// times without rasterising, the largest draw-call count, the textures held and the scene change into the match.
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Games/Stacks/StacksConfig.hpp"
#include "App/Games/Stacks/StacksGameController.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "bench/Bench.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Stacks;

namespace {

StacksGameController* Controller() {
    return Engine::SceneManager::Current().Root().GetInChildren<StacksGameController>();
}

// The centre of the player's zone on screen.
std::optional<Engine::Vec2> ZoneOf(StacksGameController& controller, PlayerColor player) {
    Engine::Node* zones = controller.Game4PZones.Get();
    Engine::Node* zone = zones ? zones->FindDeep(ToString(player) + "Zone") : nullptr;
    if (!zone)
        return std::nullopt;
    return zone->GetInParents<Engine::Ui::Canvas>()->WorldToScreen(zone->WorldPosition());
}

void BM_StacksFourPlayers(benchmark::State& state) {
    auto& driver = Bench::Driver();
    driver.UntilScene("HomeScene", 30);
    const GameData* game = AppConfig::Instance().FindGameData(GAME_ID);
    if (!game) {
        state.SkipWithError("stacks is not in the catalog");
        return;
    }
    driver.RunFrames(2);
    driver.TakeStats();
    FlowController::StartGame(*game, GameMode::Standard4Player);
    if (!driver.UntilScene("Stacks", 5)) {
        state.SkipWithError("the match did not open");
        return;
    }
    const Platform::Json opened = driver.TakeStats();
    const double sceneMs = opened["scene_ms"].get<double>();

    constexpr std::array<PlayerColor, 4> Players{PlayerColor::Blue, PlayerColor::Red, PlayerColor::Green,
                                                 PlayerColor::Yellow};
    std::array<bool, 4> down{};
    for (auto _ : state) {
        StacksGameController* controller = Controller();
        for (int i = 0; i < 4 && controller; ++i) {
            StackController* seat = controller->ControllerOf(Players[static_cast<std::size_t>(i)]);
            if (down[static_cast<std::size_t>(i)]) {
                driver.Touch(i, Engine::FingerEvent::Up);
                down[static_cast<std::size_t>(i)] = false;
            } else if (seat && seat->GetStack() && seat->GetStack()->MovingCube() &&
                       seat->GetStack()->GetDistanceToPerfectPosition() < 0.25f) {
                if (auto at = ZoneOf(*controller, Players[static_cast<std::size_t>(i)])) {
                    driver.Touch(i, Engine::FingerEvent::Down, *at);
                    down[static_cast<std::size_t>(i)] = true;
                }
            }
        }
        driver.RunFrames(1);
    }
    const Platform::Json stats = driver.TakeStats();
    const double p50 = stats["frame_ms"]["p50"], p99 = stats["frame_ms"]["p99"];
    const double drawCalls = stats.contains("draw_calls") ? stats["draw_calls"].get<double>() : 0;
    const double textureMb = stats.contains("texture_bytes") ? stats["texture_bytes"].get<double>() / 1e6 : 0;
    int slabs = 0;
    if (StacksGameController* controller = Controller())
        for (const auto& seat : controller->Controllers())
            slabs += seat ? seat->Score : 0;
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["draw_calls"] = drawCalls;
    state.counters["scene_ms"] = sceneMs;
    state.counters["texture_mb"] = textureMb;
    state.counters["slabs"] = slabs;
    const std::string name = "stacks match, 4 players";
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

BENCHMARK(BM_StacksFourPlayers)->Iterations(2400)->Unit(benchmark::kMillisecond);
