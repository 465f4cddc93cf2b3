#include "bench/Match.hpp"

#include "App/Core/App.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "bench/Bench.hpp"

#include <fmt/format.h>

namespace Bench {

using namespace Zintworks::Duomino;

std::optional<double> OpenMatch(benchmark::State& state, std::string_view gameId, GameMode mode,
                                std::string_view scene) {
    Platform::Driver& driver = Driver();
    driver.UntilScene(App::HomeSceneName, 30);
    const GameData* game = AppConfig::Instance().FindGameData(gameId);
    if (!game) {
        state.SkipWithError(fmt::format("{} is not in the catalog", gameId).c_str());
        return std::nullopt;
    }
    driver.RunFrames(2);
    driver.TakeStats();
    FlowController::StartGame(*game, mode);
    if (!driver.UntilScene(scene, 10)) {
        state.SkipWithError(fmt::format("the {} scene did not open", scene).c_str());
        return std::nullopt;
    }
    return driver.TakeStats()["scene_ms"].get<double>();
}

Platform::Json ReportFrames(benchmark::State& state, const std::string& name, double sceneMs) {
    Platform::Json stats = Driver().TakeStats();
    const double p50 = stats["frame_ms"]["p50"], p99 = stats["frame_ms"]["p99"];
    const double drawCalls = stats.value("draw_calls", 0.0);
    const double textureMb = stats.value("texture_bytes", 0.0) / (1024.0 * 1024.0);
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["draw_calls"] = drawCalls;
    state.counters["texture_mb"] = textureMb;
    state.counters["scene_ms"] = sceneMs;
    Report({.Name = name,
            .P50Ms = p50,
            .P99Ms = p99,
            .DrawCalls = drawCalls,
            .TextureMb = textureMb,
            .SceneMs = sceneMs,
            .Budget = FrameBudget,
            .Kept = p99 <= 1.0 && drawCalls <= 40 && textureMb <= 96 && sceneMs >= 0 && sceneMs <= 100});
    return stats;
}

void CloseMatch() {
    FlowController::QuitGame();
    Driver().UntilScene(App::HomeSceneName, 5);
}

} // namespace Bench
