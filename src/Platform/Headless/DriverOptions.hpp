#pragma once
// The driver's command line:
//     duomino-drive [--data DIR] [--seed N] [--size 1080x1920] [--now 2026-01-15T14:20:00] [--remote FILE]
//                   [--services FILE]
// parsed and checked before anything runs, with the two files read and validated, so that a mistake is one line at
// start rather than a strange run.

#include "Engine/Core/DateTime.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Platform {

struct DriverOptions {
    // The player's data folder; empty means a fresh temporary one, removed at the end of the run.
    std::string DataFolder;
    // Seeds the shared generator and the monkey.
    std::uint64_t Seed = 1;
    // The screen in pixels.
    int Width = 1080, Height = 1920;
    // The calendar at the first frame. Fixed by default, so that runs without --now repeat too.
    Engine::DateTime Now = DefaultNow();
    // What the remote-configuration service delivers: an object of key to value, or null when not given, and the
    // file it came from (the stand-in reads it again when the app fetches).
    nlohmann::json Remote;
    std::string RemoteFile;
    // How each service stand-in behaves, every key present (defaults filled in).
    nlohmann::json Services = DefaultServices();

    static Engine::DateTime DefaultNow() { return Engine::DateTime::FromCivil(2026, 1, 15, 12, 0, 0); }
    static nlohmann::json DefaultServices();
};

struct DriverCommandLine {
    DriverOptions Options;
    bool Help = false;
    // Empty when the command line is good; otherwise what is wrong, in one line.
    std::string Error;
};

// Parses the arguments (without the program name) and reads the --remote and --services files.
DriverCommandLine ParseDriverCommandLine(std::span<const std::string> args);

// The --help text.
const char* DriverUsage();

} // namespace Platform
