/*
 * Captures the screen to a PNG by settling the folder, searching for a free name through
 * GetFilename and handing the full path to the engine's capture.
 */
#include "Systems/ScreenshotUtil.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Render/ScreenCapture.hpp"
#include "Engine/Storage/SaveStore.hpp"

#include <filesystem>

namespace Zintworks::ZintTools {

std::string ScreenshotUtil::GetFilename(int tryCount) {
    const Engine::DateTime now = Engine::Time::WallNow();
    // Hours 0 and 12 both become 12, and 13 becomes 1, so a morning and an evening shot can share
    // a stamp.
    const int hour12 = now.Hour() % 12 == 0 ? 12 : now.Hour() % 12;
    const std::string stamp = fmt::format("{:04}-{:02}-{:02}-{:02}-{:02}-{:02}", now.Year(), now.Month(), now.Day(),
                                          hour12, now.Minute(), now.Second());
    return tryCount == 0 ? stamp + ".png" : fmt::format("{}_{}.png", stamp, tryCount);
}

std::string ScreenshotUtil::TakeScreenshot(const std::string& directoryPath, const std::string& filename) {
    namespace fs = std::filesystem;
    const fs::path folder =
        directoryPath.empty() ? fs::path(Engine::SaveStore::Folder()) / "Screenshots" : fs::path(directoryPath);
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    std::string name = filename.empty() ? GetFilename(0) : filename;
    // A taken name, even one the caller gave, is replaced by the time stamp with _1, _2 and so on;
    // the clock is read afresh at each attempt.
    for (int attempt = 1; fs::exists(folder / name) && attempt < 1000; ++attempt)
        name = GetFilename(attempt);
    const std::string path = (folder / name).string();
    std::string error;
    if (!Engine::ScreenCapture::Save(path, error)) {
        Engine::Log::Error("[ZintTools] Screenshot failed: {}", error);
        return {};
    }
    Engine::Log::Info("[ZintTools] Screenshot captured at: {}.", path);
    return path;
}

} // namespace Zintworks::ZintTools
