#pragma once
// The asset sets this build made, found at run time, so that no object names the build folder and every clone's
// objects are the same to the compiler cache: the build's assets/ folder above the test program, or above the folder
// it runs in (under Node.js the program is Node.js itself; CTest runs a test in its build folder).
// DUOMINO_BUILT_ASSETS names another.
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace TestSupport {

inline std::filesystem::path BuiltAssets() {
    namespace fs = std::filesystem;
    if (const char* folder = std::getenv("DUOMINO_BUILT_ASSETS"); folder && *folder)
        return folder;
    std::error_code error;
    const auto above = [&](fs::path dir) -> fs::path {
        for (; !dir.empty(); dir = dir.parent_path()) {
            if (fs::exists(dir / "assets" / "shared" / "manifest.json", error))
                return dir / "assets";
            if (dir == dir.parent_path())
                break;
        }
        return {};
    };
    fs::path found = above(fs::read_symlink("/proc/self/exe", error).parent_path());
    if (found.empty())
        found = above(fs::current_path(error));
    return found.empty() ? fs::path("assets") : found;
}

} // namespace TestSupport
