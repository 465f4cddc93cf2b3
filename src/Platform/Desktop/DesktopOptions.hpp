#pragma once
// The desktop program's command line:
//     duomino [--data DIR] [--size 540x960] [--seed N] [--frames N] [--remote FILE] [--services FILE]

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Platform {

struct DesktopOptions {
    // The player's data folder; empty means the user's data folder (DefaultDataFolder()).
    std::string DataFolder;
    // The window's size in screen points at start; the window is resizable.
    int Width = 540, Height = 960;
    // Seeds the shared generator; none seeds it from the clock.
    std::optional<std::uint64_t> Seed;
    // What remote configuration delivers: a file of one JSON object; empty means remote.json in the data folder.
    std::string RemoteFile;
    // How each service stand-in behaves, every key present.
    nlohmann::json Services;
    // Quits after this many frames (for smoke tests); none runs until the window closes.
    std::optional<std::uint64_t> Frames;
    bool Help = false;
    // Empty when the command line is good; otherwise what is wrong, in one line.
    std::string Error;
};

DesktopOptions ParseDesktopOptions(std::span<const std::string> args);
const char* DesktopUsage();

} // namespace Platform
