/*
 * Joins the hosts to what they start: service settings go to the local services, the host's
 * clipboard and share callbacks are kept for the app, and the app runs between opening and closing
 * the save store. LaunchApp records the start data first, because the save store and the app's
 * entry both read it back from AppState. StopApp goes the other way round, scenes before store.
 */
#include "Platform/Local/Launch.hpp"

#include "Platform/Local/Services/LocalServices.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Storage/SaveStore.hpp"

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
// Built on first use and empty until a host sets it, so callers test it before calling.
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

namespace {
std::function<bool(const std::string&)>& ShareSheet() {
    static std::function<bool(const std::string&)> share;
    return share;
}
} // namespace

void SetSystemShare(std::function<bool(const std::string& text)> share) {
    ShareSheet() = std::move(share);
}
const std::function<bool(const std::string& text)>& SystemShare() {
    return ShareSheet();
}

std::string RemoteFileBesideProgram() {
    // With an error code the call reports a failure instead of throwing; a system without this
    // link simply yields an empty path.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const std::filesystem::path beside = program.parent_path() / "remote-config.json";
    return std::filesystem::exists(beside, error) ? beside.string() : std::string();
}

void LaunchApp(Engine::AppStart start) {
    Engine::AppState::SetStart(std::move(start));
    // The player's data: every persisted value reads and commits through the save store of the data folder.
    std::string error;
    // A store that does not open is logged and the app still starts.
    if (!Engine::SaveStore::Open(Engine::AppState::Start().DataFolder, error))
        Engine::Log::Error("The player's data cannot be saved: {}", error);
    try {
        InstallAppPresenters();
        Engine::StartApp(Engine::AppState::Start());
    } catch (const std::exception& e) {
        Engine::Log::Error("Starting the app failed: {}", e.what());
    }
}

void StopApp() {
    // Scenes go first, so that anything they persist while unloading still finds the store open.
    Engine::SceneManager::UnloadAll();
    Engine::SaveStore::Close(); // writes what is pending and waits for it
}

} // namespace Platform
