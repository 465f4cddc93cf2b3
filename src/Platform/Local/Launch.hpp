#pragma once
// Starting the program above the engine, the same way on every host: the service stand-ins first, then the app.

#include "Engine/Runtime/App.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace Platform {

// Installs the local stand-ins of the outside services. `remoteFile` holds what remote configuration delivers
// (missing: nothing); `services` says how each stand-in behaves (see DefaultServices()). Under the driver links are
// only logged, never opened.
void InstallServices(const std::string& dataFolder, const std::string& remoteFile, const nlohmann::json& services,
                     bool headless);

// Gives the stand-ins the app's screens (house ads, consent, share); a build without the app has none.
void InstallAppPresenters();

// The host's clipboard, for share (true when the text is on it); hosts without one leave it unset.
void SetClipboard(std::function<bool(const std::string& text)> writer);
const std::function<bool(const std::string& text)>& Clipboard();

// The host's own share sheet (the phone's browser has one): true when it took the text. Unset, or false, and the
// app's share notice puts the text on the clipboard instead.
void SetSystemShare(std::function<bool(const std::string& text)> share);
const std::function<bool(const std::string& text)>& SystemShare();

// remote-config.json beside the program, if there is one; else empty.
std::string RemoteFileBesideProgram();

// Records `start` for the app, opens the save store in its data folder and calls the app's entry. An exception out
// of the app's start is logged as an error and the host goes on, as with any other app code.
void LaunchApp(Engine::AppStart start);
// The other end: closes the open scene, then the save store, once everything pending is on disk.
void StopApp();

} // namespace Platform
