/*
 * Turns the command line into DesktopOptions, starting from defaults and overwriting what the
 * arguments name. Arguments that do not fit the table of known options end the parse at once. A
 * bad value found later only fills Error and the parse goes on, so the caller must look at Error
 * before it uses the rest.
 */
#include "Platform/Desktop/DesktopOptions.hpp"

#include "Platform/Local/Options.hpp"

#include <fmt/format.h>

namespace Platform {

DesktopOptions ParseDesktopOptions(std::span<const std::string> args) {
    static constexpr OptionSpec known[] = {{"--data"},   {"--size"},     {"--seed"},       {"--frames"},
                                           {"--remote"}, {"--services"}, {"--help", false}};
    DesktopOptions options;
    // Set before anything can fail, so the defaults are there on an early return too, and
    // --services has a full set to change.
    options.Services = DefaultServices();
    const ParsedOptions parsed = ParseOptions(args, known);
    if (!parsed.Ok()) {
        options.Error = parsed.Error;
        return options;
    }
    options.Help = parsed.Has("--help");
    if (const auto* data = parsed.Find("--data"))
        options.DataFolder = *data;
    if (const auto* size = parsed.Find("--size"); size && !ParseSize(*size, options.Width, options.Height))
        options.Error = fmt::format("--size wants WIDTHxHEIGHT in points (16 to 16384), got '{}'", *size);
    std::uint64_t number = 0;
    if (const auto* seed = parsed.Find("--seed")) {
        if (ParseUnsigned(*seed, number))
            options.Seed = number;
        else
            options.Error = fmt::format("--seed wants a whole number from 0, got '{}'", *seed);
    }
    if (const auto* frames = parsed.Find("--frames")) {
        // Zero is refused because the host counts a frame before it tests the limit, so 0 would
        // still run one.
        if (ParseUnsigned(*frames, number) && number > 0)
            options.Frames = number;
        else
            options.Error = fmt::format("--frames wants a whole number from 1, got '{}'", *frames);
    }
    if (const auto* remote = parsed.Find("--remote")) {
        // The values are read only to check the file now, while an error can still be reported;
        // the path alone is kept.
        nlohmann::json values;
        if (ReadJsonObjectFile(*remote, "--remote", values, options.Error))
            options.RemoteFile = *remote;
    }
    if (const auto* file = parsed.Find("--services")) {
        nlohmann::json given;
        if (ReadJsonObjectFile(*file, "--services", given, options.Error))
            ReadServices(given, options.Services, options.Error);
    }
    return options;
}

// The default size in this text repeats Width and Height of DesktopOptions, so change them
// together.
const char* DesktopUsage() {
    return R"(duomino: the game in a window. Touches and the mouse both play.

  --data DIR     the player's data folder (default: ~/.local/share/duomino)
  --size WxH     the window's size at start (default 540x960)
  --seed N       seeds the random numbers (default: from the clock)
  --frames N     quits after N frames
  --remote FILE  one JSON object: what the remote configuration delivers (default: remote-config.json beside the game)
  --services FILE  one JSON object: how the service stand-ins behave, e.g. {"ads": "no-fill"}
  --help         this text
)";
}

} // namespace Platform
