#pragma once
// What every benchmark of duomino-bench shares: the one driver of the process (the engine's state is process-wide,
// so each benchmark runs in a fresh process of its own, see Main.cpp) and the table printed after the runs, a row
// per figure with a budget.

#include "Platform/Headless/Driver.hpp"

#include <optional>
#include <string>

namespace Bench {

// The process's driver, made at first use with the default options.
Platform::Driver& Driver();
// Ends it, before the process's other state goes.
void CloseDriver();

struct Row {
    std::string Name;
    // Main-thread milliseconds per frame, without rasterising.
    std::optional<double> P50Ms, P99Ms;
    std::optional<double> DrawCalls;
    // Virtual seconds per real second.
    std::optional<double> Speed;
    // The budget in words, and whether the figures keep it.
    std::string Budget;
    std::optional<bool> Kept;
};

// Adds a row, or replaces the row of the same name (a benchmark may run more than once). The process that ran the
// benchmark hands its rows to the one that prints the table.
void Report(Row row);
void PrintTable();

} // namespace Bench
