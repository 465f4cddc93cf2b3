/*
 * Takes a benchmark from the home scene into a match, plays scripted taps, and turns the driver's
 * statistics into budget rows. Each TakeStats call closes one measuring window and opens the next,
 * so the order of calls decides which frames a figure covers. OpenMatch leaves the worst opening
 * frame in a process-wide value, and ReportFrames collects and clears it, so one report belongs to
 * one opening. A dialog's report gets its opening time from the caller instead.
 */
#include "bench/Match.hpp"

#include "App/Core/App.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "bench/Bench.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace Bench {

using namespace Zintworks::Duomino;

namespace {
// The longest frame of the match's opening (the frame of its scene change, less the change, and the first frame
// after it), which a benchmark's own statistics, taken later, no longer see.
double& OpeningWorstMs() {
    static double worst = 0;
    return worst;
}
} // namespace

// Returns the scene change's milliseconds, or nullopt once the state is marked as skipped, in
// which case the opening's worst frame is left unchanged.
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
    // Drops the figures of the home scene and its two settling frames, so the next window starts
    // with the match's opening.
    driver.TakeStats();
    FlowController::StartGame(*game, mode);
    if (!driver.UntilScene(scene, 10)) {
        state.SkipWithError(fmt::format("the {} scene did not open", scene).c_str());
        return std::nullopt;
    }
    const Platform::Json opening = driver.TakeStats();
    driver.RunFrames(1);
    const Platform::Json first = driver.TakeStats();
    // The two windows are separate, so the larger maximum wins: 2.5 ms and 3.1 ms store 3.1.
    OpeningWorstMs() = std::max(opening["frame_ms"]["max"].get<double>(), first["frame_ms"]["max"].get<double>());
    return opening["scene_ms"].get<double>();
}

double TakeOpeningWorstMs() {
    // Reading resets the value to 0, so a later report can't inherit this opening.
    return std::exchange(OpeningWorstMs(), 0.0);
}

Platform::Json ReportFrames(benchmark::State& state, const std::string& name, double sceneMs) {
    Platform::Json stats = Driver().TakeStats();
    const double p50 = stats["frame_ms"]["p50"], p99 = stats["frame_ms"]["p99"];
    const double worst = std::max(stats["frame_ms"]["max"].get<double>(), TakeOpeningWorstMs());
    const double drawCalls = stats.value("draw_calls", 0.0);
    // Bytes to MB by 1024 * 1024: 50,331,648 bytes give 48. An absent key reads as 0.
    const double textureMb = stats.value("texture_bytes", 0.0) / (1024.0 * 1024.0);
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["worst_ms"] = worst;
    state.counters["draw_calls"] = drawCalls;
    state.counters["texture_mb"] = textureMb;
    state.counters["scene_ms"] = sceneMs;
    // Report replaces a row of the same name, so when the library calls a benchmark again with
    // more iterations, the last call's figures stand. A negative sceneMs fails the budget.
    Report({.Name = name,
            .P50Ms = p50,
            .P99Ms = p99,
            .WorstMs = worst,
            .DrawCalls = drawCalls,
            .TextureMb = textureMb,
            .SceneMs = sceneMs,
            .Budget = FrameBudget,
            .Kept = p99 <= 1.0 && worst <= WorstFrameMs && drawCalls <= 40 && textureMb <= 96 && sceneMs >= 0 &&
                    sceneMs <= 100});
    return stats;
}

void CloseMatch() {
    FlowController::QuitGame();
    Driver().UntilScene(App::HomeSceneName, 5);
}

void PeriodicTaps::Step(Platform::Driver& driver) {
    // With a period of 10 the finger goes down at frame 0, up at 2 and down again at 10. If next_
    // gives no point, that period passes without a tap. The period must exceed 2, or the remainder
    // 2 never comes and the finger stays down.
    if (frame_ % period_ == 0 && !down_)
        if (const auto at = next_()) {
            driver.Touch(0, Engine::FingerEvent::Down, *at);
            down_ = true;
        }
    if (frame_ % period_ == 2 && down_) {
        driver.Touch(0, Engine::FingerEvent::Up);
        down_ = false;
    }
    ++frame_;
}

void ReportOpenDialog(benchmark::State& state, const std::string& name, std::optional<double> openingMs) {
    Platform::Driver& driver = Driver();
    driver.RunFrames(30);
    const auto picture = std::filesystem::temp_directory_path() / "duomino-bench-dialog.png";
    driver.Shot(picture.string());
    std::filesystem::remove(picture);
    driver.RunFrames(1);
    // Keeps the settling frames and the picture's cost out of the measured window.
    driver.TakeStats();
    for (auto _ : state)
        driver.RunFrames(1);
    const Platform::Json stats = driver.TakeStats();
    const double p50 = stats["frame_ms"]["p50"], p99 = stats["frame_ms"]["p99"];
    const double drawCalls = stats.value("draw_calls", 0.0);
    const double textureMb = stats.value("texture_bytes", 0.0) / (1024.0 * 1024.0);
    state.counters["p99_ms"] = p99;
    Row row{.Name = name, .P50Ms = p50, .P99Ms = p99, .DrawCalls = drawCalls, .TextureMb = textureMb};
    bool kept = p99 <= 1.0 && drawCalls <= 40 && textureMb <= 96;
    // Only a known opening time adds the worst-frame figure and its limit to the row.
    if (openingMs) {
        const double worst = std::max(*openingMs, stats["frame_ms"]["max"].get<double>());
        state.counters["worst_ms"] = worst;
        row.WorstMs = worst;
        row.Budget = "p99 <= 1 ms, worst <= 4 ms, <= 40 calls, <= 96 MB";
        kept = kept && worst <= WorstFrameMs;
    } else {
        row.Budget = "p99 <= 1 ms, <= 40 draw calls, <= 96 MB of textures";
    }
    row.Kept = kept;
    Report(std::move(row));
}

} // namespace Bench
