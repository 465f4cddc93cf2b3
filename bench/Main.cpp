// duomino-bench: Google Benchmark's runs and flags, then the table of budgets.

#include "bench/Bench.hpp"

#include "Engine/Core/Tasks.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <optional>
#include <vector>

namespace Bench {

namespace {
std::vector<Row>& Rows() {
    static std::vector<Row> rows;
    return rows;
}
std::string Cell(const std::optional<double>& value, const char* format) {
    return value ? fmt::format(fmt::runtime(format), *value) : std::string("-");
}
} // namespace

namespace {
std::optional<Platform::Driver>& Held() {
    static std::optional<Platform::Driver> driver;
    return driver;
}
} // namespace

Platform::Driver& Driver() {
    if (!Held())
        Held().emplace();
    return *Held();
}

void CloseDriver() {
    Held().reset();
}

void Report(Row row) {
    for (Row& existing : Rows())
        if (existing.Name == row.Name) {
            existing = std::move(row);
            return;
        }
    Rows().push_back(std::move(row));
}

void PrintTable() {
    if (Rows().empty())
        return;
    fmt::print("\n{:<52} {:>8} {:>8} {:>10} {:>9}  {:<30} {}\n", "row", "p50 ms", "p99 ms", "draw calls", "speed",
               "budget", "kept");
    for (const Row& row : Rows())
        fmt::print("{:<52} {:>8} {:>8} {:>10} {:>9}  {:<30} {}\n", row.Name, Cell(row.P50Ms, "{:.3f}"),
                   Cell(row.P99Ms, "{:.3f}"), Cell(row.DrawCalls, "{:.0f}"), Cell(row.Speed, "{:.0f}x"), row.Budget,
                   row.Kept ? (*row.Kept ? "yes" : "NO") : "-");
}

} // namespace Bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Bench::PrintTable();
    // Before the engine's own process-wide state goes at exit.
    Bench::CloseDriver();
    Engine::Tasks::Shutdown();
    return 0;
}
