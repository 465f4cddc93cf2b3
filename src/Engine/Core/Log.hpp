#pragma once
// The engine's log: three levels, fmt-style formatting, and sinks that hosts and tests attach (the driver collects
// lines for its "log" request, the desktop prints them). Safe to call from any thread.

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    // Runs `call`; an exception it throws ends there, logged as the error "WHAT failed: REASON".
    template <class F>
    static void Guarded(const char* what, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            Error("{} failed: {}", what, e.what());
        }
    }

    // Adds a sink; returns an id for RemoveSink. Sinks run under the log's lock, so they must not log.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Whether lines also go to standard error (on by default; the driver turns it off).
    static void SetEcho(bool echo);
};

} // namespace Engine
