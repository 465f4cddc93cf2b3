#pragma once
// What every benchmark of duomino-bench shares: the one driver of the process (the engine's state is process-wide,
// so each benchmark runs in a fresh process of its own, see Main.cpp) and the table printed after the runs, a row
// per figure with a budget.

#include "Platform/Headless/Driver.hpp"

#include <optional>
#include <string>

namespace Bench {

// The process's driver, made at first use with the default options but for the screen that DUOMINO_BENCH_SIZE may
// give (WxH).
Platform::Driver& Driver();
// Ends it, before the process's other state goes.
void CloseDriver();

struct Row {
    std::string Name;
    // Main-thread milliseconds per frame, without rasterising.
    std::optional<double> P50Ms, P99Ms;
    // The longest single frame of the row, outside scene changes.
    std::optional<double> WorstMs;
    std::optional<double> DrawCalls;
    // Textures held (MiB), and the scene change into what the row measures (milliseconds).
    std::optional<double> TextureMb, SceneMs;
    // Virtual seconds per real second.
    std::optional<double> Speed;
    // The budget in words, and whether the figures keep it.
    std::string Budget;
    std::optional<bool> Kept;
};

// Adds a row, or replaces the row of the same name (a benchmark may run more than once). The process that ran the
// benchmark hands its rows to the one that prints the table.
void Report(Row row);
// The budget of a row with every figure: a frame's, the textures' and the scene change's.
inline constexpr const char* FrameBudget = "p99 <= 1 ms, worst <= 4 ms, <= 40 calls, <= 96 MB, scene <= 100 ms";
// The budget of a moment something opens: no single frame over 4 ms.
inline constexpr double WorstFrameMs = 4;
void PrintTable();

} // namespace Bench
