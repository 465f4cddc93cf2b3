#include "Engine/Core/Log.hpp"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {

namespace {
struct LogState {
    std::mutex Mutex;
    std::vector<std::pair<int, Log::Sink>> Sinks;
    int NextId = 1;
    bool Echo = true;
};
// Never destroyed: objects that other statics own (a crash reporter among the device's services) remove their sinks
// while the process exits, after this file's statics would have gone.
LogState& State() {
    static LogState* const state = new LogState;
    return *state;
}
} // namespace

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    if (state.Echo)
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
    for (auto& [id, sink] : state.Sinks)
        sink(level, text);
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Sinks.emplace_back(state.NextId, std::move(sink));
    return state.NextId++;
}

void Log::RemoveSink(int id) {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    std::erase_if(state.Sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEcho(bool echo) {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Echo = echo;
}

} // namespace Engine
