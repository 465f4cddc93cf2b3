// Spin wars in the whole app, its busiest mode: four players. The match is opened through the match flow (as Play
// does) and played by four fingers on the joysticks, each circling its stick so the tops charge about, clash and fall,
// through the meteor's strikes and on past the end into the result. Each benchmark iteration is one frame; the
// driver's statistics give the main thread's frame times without rasterising, the largest draw-call count, the
// textures held and the scene change into the match.
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Games/SpinWars/SpinWars.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Engine/Ui/Rect.hpp"
#include "bench/Bench.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>
#include <cmath>
#include <optional>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::SpinWars;

namespace {

SpinWarsGameController* Controller() {
    return Engine::SceneManager::Current().Root().GetInChildren<SpinWarsGameController>();
}

std::optional<Engine::Vec2> PadCentre(int index) {
    SpinWarsGameController* controller = Controller();
    if (!controller || index >= static_cast<int>(controller->AllJoysticks.size()))
        return std::nullopt;
    Engine::Node* pad = controller->AllJoysticks[static_cast<std::size_t>(index)]->Background.Get();
    if (!pad)
        return std::nullopt;
    Engine::Ui::Layout::Force();
    auto* canvas = pad->GetInParents<Engine::Ui::Canvas>();
    return canvas ? std::optional(canvas->WorldToScreen(Engine::Ui::RectOf(*pad).WorldCenter())) : std::nullopt;
}

void BM_SpinWarsMatch(benchmark::State& state) {
    auto& driver = Bench::Driver();
    driver.UntilScene("HomeScene", 30);
    const GameData* game = AppConfig::Instance().FindGameData(GAME_ID);
    if (!game) {
        state.SkipWithError("spin wars is not in the catalog");
        return;
    }
    driver.RunFrames(2);
    driver.TakeStats();
    FlowController::StartGame(*game, GameMode::Standard4Player);
    if (!driver.UntilScene("SpinWars", 5)) {
        state.SkipWithError("the match did not open");
        return;
    }
    const Platform::Json opened = driver.TakeStats();
    const double sceneMs = opened["scene_ms"].get<double>();
    driver.Wait(2);

    std::array<Engine::Vec2, 4> downAt{};
    std::array<bool, 4> held{};
    std::int64_t frame = 0;
    for (auto _ : state) {
        for (int finger = 0; finger < 4; ++finger) {
            if (!held[static_cast<std::size_t>(finger)]) {
                if (auto at = PadCentre(finger)) {
                    downAt[static_cast<std::size_t>(finger)] = *at;
                    driver.Touch(finger, Engine::FingerEvent::Down, *at);
                    held[static_cast<std::size_t>(finger)] = true;
                }
                continue;
            }
            // Each finger circles its stick at its own pace.
            const float angle = static_cast<float>(frame) * (0.02f + 0.007f * static_cast<float>(finger)) + finger;
            driver.Touch(finger, Engine::FingerEvent::Move,
                         downAt[static_cast<std::size_t>(finger)] +
                             Engine::Vec2(std::cos(angle), std::sin(angle)) * 90.0f);
        }
        driver.RunFrames(1);
        ++frame;
    }
    for (int finger = 0; finger < 4; ++finger)
        if (held[static_cast<std::size_t>(finger)])
            driver.Touch(finger, Engine::FingerEvent::Up);
    const Platform::Json stats = driver.TakeStats();
    const double p50 = stats["frame_ms"]["p50"], p99 = stats["frame_ms"]["p99"];
    const double drawCalls = stats.contains("draw_calls") ? stats["draw_calls"].get<double>() : 0;
    const double textureMb = stats.contains("texture_bytes") ? stats["texture_bytes"].get<double>() / 1e6 : 0;
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["draw_calls"] = drawCalls;
    state.counters["scene_ms"] = sceneMs;
    state.counters["texture_mb"] = textureMb;
    const std::string name = "spin wars match, 4 players";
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

// 40 s of play: the meteor's first strikes come at 20, 25, 30 and 35 s.
BENCHMARK(BM_SpinWarsMatch)->Iterations(2400)->Unit(benchmark::kMillisecond);
