/*
 * Turns the driver's command line into checked options, or into one line saying what is wrong. The
 * arguments are first split against a table of known names, then each value is converted straight
 * into its field, so an option not given leaves that field's default. The first failure ends the
 * parse, and the file options come last, so no file is read when an earlier value is bad.
 */
#include "Platform/Headless/DriverOptions.hpp"

#include "Platform/Local/Options.hpp"

#include <fmt/format.h>

namespace Platform {

nlohmann::json DriverOptions::DefaultServices() {
    // The qualifier matters: unqualified, the name would find this member itself and recurse
    // without end.
    return Platform::DefaultServices();
}

// Checks run in the order below, not in the order typed: with both --size and --seed bad, the seed
// is reported. A failed parse can leave Help set and some options filled in, so Error has to be
// looked at as well.
DriverCommandLine ParseDriverCommandLine(std::span<const std::string> args) {
    static constexpr OptionSpec known[] = {
        {"--data"}, {"--seed"}, {"--size"}, {"--now"}, {"--remote"}, {"--services"}, {"--help", false},
    };
    DriverCommandLine line;
    const ParsedOptions parsed = ParseOptions(args, known);
    if (!parsed.Ok()) {
        line.Error = parsed.Error;
        return line;
    }
    DriverOptions& options = line.Options;
    line.Help = parsed.Has("--help");
    if (const auto* data = parsed.Find("--data"))
        options.DataFolder = *data;
    if (const auto* seed = parsed.Find("--seed"); seed && !ParseUnsigned(*seed, options.Seed)) {
        line.Error = fmt::format("--seed wants a whole number from 0, got '{}'", *seed);
        return line;
    }
    if (const auto* size = parsed.Find("--size"); size && !ParseSize(*size, options.Width, options.Height)) {
        line.Error = fmt::format("--size wants WIDTHxHEIGHT in pixels (16 to 16384), got '{}'", *size);
        return line;
    }
    if (const auto* now = parsed.Find("--now"); now && !ParseDateTime(*now, options.Now)) {
        line.Error = fmt::format("--now wants a local date and time like 2026-01-15T14:20:00, got '{}'", *now);
        return line;
    }
    if (const auto* remote = parsed.Find("--remote")) {
        if (!ReadJsonObjectFile(*remote, "--remote", options.Remote, line.Error))
            return line;
        // Set only once the file has been read, so a failed read leaves RemoteFile empty.
        options.RemoteFile = *remote;
    }
    if (const auto* file = parsed.Find("--services")) {
        // The raw object stays apart from options.Services, which ReadServices fills from it or
        // refuses with an error.
        nlohmann::json given;
        if (!ReadJsonObjectFile(*file, "--services", given, line.Error) ||
            !ReadServices(given, options.Services, line.Error))
            return line;
    }
    return line;
}

// The defaults quoted here repeat the initialisers in DriverOptions by hand, so the two must
// change together.
const char* DriverUsage() {
    return R"(duomino-drive: runs the app with no window and a virtual clock, one JSON request a line on standard
input and one JSON answer a line on standard output.

  --data DIR        the player's data folder (default: a fresh temporary one, removed at the end)
  --seed N          seeds the random numbers and the monkey (default 1)
  --size WxH        the screen in pixels (default 1080x1920)
  --now DATETIME    the local date and time at start, like 2026-01-15T14:20:00 (default 2026-01-15T12:00:00)
  --remote FILE     one JSON object: what the remote configuration delivers
  --services FILE   one JSON object: how the service stand-ins behave, e.g. {"ads": "no-fill"}
  --help            this text
)";
}

} // namespace Platform
