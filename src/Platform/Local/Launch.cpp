#include "Platform/Local/Launch.hpp"

#include "Platform/Local/Services/LocalServices.hpp"

#include "Engine/Core/Log.hpp"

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
