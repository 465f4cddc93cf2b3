#include "Platform/Local/Launch.hpp"

#include "Platform/Local/Services/LocalServices.hpp"

#include "Engine/Core/Log.hpp"

#include <filesystem>

namespace Platform {

void InstallServices(const std::string& dataFolder, const std::string& remoteFile, const nlohmann::json& services,
                     bool headless) {
    Local::LocalOptions options;
    std::string error;
    if (!Local::ServiceModes::Parse(services, options.Modes, error))
        Engine::Log::Error("The service settings were not understood ({}); every service behaves as by default.",
                           error);
    options.RemoteFile = remoteFile;
    options.DataFolder = dataFolder;
    options.OpenBrowser = !headless;
    Local::InstallLocalServices(options);
}

namespace {
std::function<bool(const std::string&)>& ClipboardWriter() {
    static std::function<bool(const std::string&)> writer;
    return writer;
}
} // namespace

void SetClipboard(std::function<bool(const std::string& text)> writer) {
    ClipboardWriter() = std::move(writer);
}
const std::function<bool(const std::string& text)>& Clipboard() {
    return ClipboardWriter();
}

std::string RemoteFileBesideProgram() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const std::filesystem::path beside = program.parent_path() / "remote-config.json";
    return std::filesystem::exists(beside, error) ? beside.string() : std::string();
}

void LaunchApp(Engine::AppStart start) {
    Engine::AppState::SetStart(std::move(start));
    try {
        InstallAppPresenters();
        Engine::StartApp(Engine::AppState::Start());
    } catch (const std::exception& e) {
        Engine::Log::Error("Starting the app failed: {}", e.what());
    }
}

} // namespace Platform
