#pragma once
// Where the player's data lives. The desktop keeps it in the user's data folder; the driver takes the folder it is
// given, or makes a fresh temporary one that goes away with the run.

#include <filesystem>
#include <string>

namespace Platform {

// The desktop's default: $XDG_DATA_HOME/duomino, else ~/.local/share/duomino, else ./duomino-data.
std::filesystem::path DefaultDataFolder();

// Makes `folder` (and its parents) if missing. False, with the reason in `error`, when it cannot be made or is not
// a folder.
bool PrepareDataFolder(const std::filesystem::path& folder, std::string& error);

// A new empty folder under the system's temporary folder, removed with everything in it when this goes.
class TemporaryFolder {
public:
    // Throws std::runtime_error when no folder can be made.
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace Platform
