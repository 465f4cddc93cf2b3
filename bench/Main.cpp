// duomino-bench: Google Benchmark's runs and flags, then the table of budgets.
//
// The app's state is process-wide (the scene, the save store, the shell's statics), so each benchmark runs in a
// process of its own: this program lists the benchmarks that the flags select, runs itself once per benchmark with
// a filter that selects that one alone, gathers the rows every run writes, and prints one table. A run that fails
// (a crash, an abort) is a row of its own and makes the whole run fail, and the runs after it still go.

#include "bench/Bench.hpp"

#include "Engine/Core/Tasks.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace Bench {

namespace {
std::vector<Row>& Rows() {
    static std::vector<Row> rows;
    return rows;
}
std::string Cell(const std::optional<double>& value, const char* format) {
    return value ? fmt::format(fmt::runtime(format), *value) : std::string("-");
}
// Where a run started by the parent writes its rows (one JSON object a line); empty in the parent.
std::string& RowsFile() {
    static std::string file;
    return file;
}
} // namespace

namespace {
std::optional<Platform::Driver>& Held() {
    static std::optional<Platform::Driver> driver;
    return driver;
}
} // namespace

// The screen of every row: the driver's 1080 x 1920 unless DUOMINO_BENCH_SIZE gives another as WxH (a 3x phone's
// 1170x2532, say), for the rows at the size a phone draws.
Platform::DriverOptions BenchOptions() {
    Platform::DriverOptions options;
    if (const char* size = std::getenv("DUOMINO_BENCH_SIZE")) {
        int width = 0, height = 0;
        if (std::sscanf(size, "%dx%d", &width, &height) == 2 && width > 0 && height > 0 && width <= 8192 &&
            height <= 8192) {
            options.Width = width;
            options.Height = height;
        } else {
            fmt::print(stderr, "DUOMINO_BENCH_SIZE is \"{}\", not WxH: the rows run at {}x{}\n", size, options.Width,
                       options.Height);
        }
    }
    return options;
}

Platform::Driver& Driver() {
    if (!Held())
        Held().emplace(BenchOptions());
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
    fmt::print("\n{:<52} {:>8} {:>8} {:>8} {:>6} {:>7} {:>8} {:>9}  {:<30} {}\n", "row", "p50 ms", "p99 ms", "worst ms",
               "calls", "tex MB", "scene ms", "speed", "budget", "kept");
    for (const Row& row : Rows())
        fmt::print("{:<52} {:>8} {:>8} {:>8} {:>6} {:>7} {:>8} {:>9}  {:<30} {}\n", row.Name, Cell(row.P50Ms, "{:.3f}"),
                   Cell(row.P99Ms, "{:.3f}"), Cell(row.WorstMs, "{:.2f}"), Cell(row.DrawCalls, "{:.0f}"),
                   Cell(row.TextureMb, "{:.1f}"), Cell(row.SceneMs, "{:.1f}"), Cell(row.Speed, "{:.0f}x"), row.Budget,
                   row.Kept ? (*row.Kept ? "yes" : "NO") : "-");
}

namespace {

using Json = nlohmann::json;

Json ToJson(const Row& row) {
    Json json{{"name", row.Name}, {"budget", row.Budget}};
    const auto put = [&](const char* key, const std::optional<double>& value) {
        if (value)
            json[key] = *value;
    };
    put("p50", row.P50Ms);
    put("p99", row.P99Ms);
    put("worst", row.WorstMs);
    put("calls", row.DrawCalls);
    put("textures", row.TextureMb);
    put("scene", row.SceneMs);
    put("speed", row.Speed);
    if (row.Kept)
        json["kept"] = *row.Kept;
    return json;
}

Row FromJson(const Json& json) {
    Row row;
    row.Name = json.value("name", "");
    row.Budget = json.value("budget", "");
    const auto get = [&](const char* key) -> std::optional<double> {
        if (json.contains(key) && json[key].is_number())
            return json[key].get<double>();
        return std::nullopt;
    };
    row.P50Ms = get("p50");
    row.P99Ms = get("p99");
    row.WorstMs = get("worst");
    row.DrawCalls = get("calls");
    row.TextureMb = get("textures");
    row.SceneMs = get("scene");
    row.Speed = get("speed");
    if (json.contains("kept") && json["kept"].is_boolean())
        row.Kept = json["kept"].get<bool>();
    return row;
}

void WriteRows() {
    std::ofstream out(RowsFile(), std::ios::app);
    for (const Row& row : Rows())
        out << ToJson(row).dump() << '\n';
}

// Runs this program with `args` and waits; its standard output goes to `output` when one is given. The exit code,
// or 128 + the signal that ended it.
int RunSelf(const std::vector<std::string>& args, const std::string& output = {}) {
    std::vector<char*> argv;
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    argv.push_back(self.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!output.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return 127;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return 127;
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}

// A regular expression that matches exactly this benchmark name.
std::string ExactlyName(std::string_view name) {
    std::string pattern = "^";
    for (const char c : name) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern + "$";
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parent: one run of this program per selected benchmark. `flags` are the command line's own flags, passed on.
int RunEachInItsOwnProcess(const std::vector<std::string>& flags) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("duomino-bench-{}", ::getpid());
    std::filesystem::create_directories(folder);
    std::vector<std::string> listing = flags;
    listing.push_back("--benchmark_list_tests=true");
    const std::filesystem::path names = folder / "names.txt";
    if (RunSelf(listing, names.string()) != 0) {
        fmt::print(stderr, "duomino-bench: the benchmarks could not be listed\n");
        std::filesystem::remove_all(folder);
        return 1;
    }
    std::vector<std::string> benchmarks;
    std::istringstream lines(Read(names));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            benchmarks.push_back(line);

    int failures = 0;
    for (const std::string& name : benchmarks) {
        const std::filesystem::path rows = folder / "rows.jsonl";
        std::filesystem::remove(rows);
        std::vector<std::string> args;
        for (const std::string& flag : flags)
            if (!flag.starts_with("--benchmark_filter"))
                args.push_back(flag);
        args.push_back("--benchmark_filter=" + ExactlyName(name));
        args.push_back("--bench_rows=" + rows.string());
        const int code = RunSelf(args);
        std::istringstream written(Read(rows));
        for (std::string line; std::getline(written, line);)
            if (Json json = Json::parse(line, nullptr, false); json.is_object())
                Report(FromJson(json));
        if (code != 0) {
            ++failures;
            Report({.Name = fmt::format("{}: the run failed (exit {})", name, code),
                    .Budget = "runs to its end",
                    .Kept = false});
        }
    }
    std::filesystem::remove_all(folder);
    PrintTable();
    return failures == 0 ? 0 : 1;
}

} // namespace

} // namespace Bench

int main(int argc, char** argv) {
    // What the parent passes on, and whether this is a run the parent started.
    std::vector<std::string> flags;
    std::vector<char*> kept{argv[0]};
    bool listOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--bench_rows=")) {
            Bench::RowsFile() = std::string(arg.substr(std::string_view("--bench_rows=").size()));
            continue;
        }
        listOnly = listOnly || arg.starts_with("--benchmark_list_tests");
        flags.emplace_back(arg);
        kept.push_back(argv[i]);
    }
    if (Bench::RowsFile().empty() && !listOnly)
        return Bench::RunEachInItsOwnProcess(flags);

    int keptCount = static_cast<int>(kept.size());
    benchmark::Initialize(&keptCount, kept.data());
    if (benchmark::ReportUnrecognizedArguments(keptCount, kept.data()))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!Bench::RowsFile().empty())
        Bench::WriteRows();
    // Before the engine's own process-wide state goes at exit.
    Bench::CloseDriver();
    Engine::Tasks::Shutdown();
    return 0;
}
