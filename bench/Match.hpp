#pragma once
// What the benchmarks of a match share: the match opened through the match flow as Play does, with the scene change
// into it measured, and one row of the table from the driver's figures of the frames since, against the budgets.

#include "App/Core/GameModes.hpp"
#include "Platform/Headless/Driver.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Bench {

// From the home scene, starts the game in the mode and waits for its scene, then runs its first frame; the
// milliseconds of the scene change, or none (the benchmark skipped with why) when the game is not in the catalog or
// its scene did not open. The longest frame of the opening is kept for the next ReportFrames.
std::optional<double> OpenMatch(benchmark::State& state, std::string_view gameId, Zintworks::Duomino::GameMode mode,
                                std::string_view scene);

// The frames since the driver's last statistics as the row `name`: p50 and p99 of the main thread, the longest frame
// (the match's opening included), the largest draw-call count, the textures held and `sceneMs`, kept when all are
// within their budgets. Also the benchmark's counters. Gives the statistics, for a benchmark's own counters.
Platform::Json ReportFrames(benchmark::State& state, const std::string& name, double sceneMs);

// The longest frame of the last match's opening, once: ReportFrames takes it.
double TakeOpeningWorstMs();

// Back to the home scene, as the result's Menu does.
void CloseMatch();

// A dialog just opened over the home, measured as a player looks at it: one picture first, as the phone draws every
// frame, then a frame per iteration, reported as the row `name` (p50, p99, draw calls, textures), with `openingMs`,
// the frame it opened in, as the longest frame when given.
void ReportOpenDialog(benchmark::State& state, const std::string& name, std::optional<double> openingMs = {});

// A player who taps where `next` says once every `period` frames (the finger down, then up two frames later), as
// a board game's benchmark plays: call Step once per frame, before the frame runs. `next` gives none while there is
// nothing to tap.
class PeriodicTaps {
public:
    explicit PeriodicTaps(std::function<std::optional<Engine::Vec2>()> next, int period = 20)
        : next_(std::move(next)), period_(period) {}
    void Step(Platform::Driver& driver);

private:
    std::function<std::optional<Engine::Vec2>()> next_;
    int period_;
    std::int64_t frame_ = 0;
    bool down_ = false;
};

} // namespace Bench
