/*
 * Chooses the folder for saved data, makes sure a chosen folder can be used, and provides a
 * temporary one that lives as long as its object. PrepareDataFolder reports failure through its
 * result and `error`, while TemporaryFolder throws.
 */
#include "Platform/Local/DataFolder.hpp"

#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace Platform {

namespace fs = std::filesystem;

// A variable that is unset, empty or relative is passed over. With neither usable, the result is
// relative to the working directory.
fs::path DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "duomino";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return fs::path(home) / ".local" / "share" / "duomino";
    return fs::path("duomino-data");
}

bool PrepareDataFolder(const fs::path& folder, std::string& error) {
    std::error_code code;
    if (folder.empty()) {
        error = "the data folder is empty";
        return false;
    }
    // create_directories also returns false without an error when it made nothing new, so failure
    // needs `code` set as well.
    if (fs::exists(folder, code)) {
        if (!fs::is_directory(folder, code)) {
            error = fmt::format("the data folder '{}' is not a folder", folder.string());
            return false;
        }
    } else if (!fs::create_directories(folder, code) && code) {
        error = fmt::format("cannot make the data folder '{}': {}", folder.string(), code.message());
        return false;
    }
    // A folder that can be read but not written is used all the same: the save store reads it, says so in the log
    // and keeps what changes in memory.
    if (access(folder.c_str(), R_OK | X_OK) != 0) {
        error = fmt::format("the data folder '{}' cannot be read", folder.string());
        return false;
    }
    return true;
}

TemporaryFolder::TemporaryFolder() {
    std::error_code code;
    fs::path base = fs::temp_directory_path(code);
    if (code)
        base = "/tmp";
    std::string pattern = (base / "duomino-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        throw std::runtime_error(fmt::format("cannot make a temporary data folder in '{}'", base.string()));
    path_ = buffer.data();
}

// The error_code overload keeps a failed removal from throwing out of the destructor; the failure
// is ignored.
TemporaryFolder::~TemporaryFolder() {
    std::error_code code;
    fs::remove_all(path_, code);
}

} // namespace Platform
