#pragma once
// The boundary between a host and the program above the engine. The top layer defines StartApp; each host calls it
// once, after its clocks, screen and data folder are set and before the first frame, so no host knows the game.
// The host also reports when the system sends the app to the background and back.

#include <functional>
#include <string>

namespace Engine {

// What a host hands the app at start. The outside services are installed by then (Engine/Device/Services.hpp).
struct AppStart {
    // The player's data folder: exists and is writable.
    std::string DataFolder;
    // True under the headless driver (no window, virtual clock).
    bool Headless = false;
};

// Defined by the top layer: registers its scenes and asks for the first load. A build without one gets a default
// that opens an empty bootstrap scene. Hosts call it (the engine does not, so that it links after the hosts).
void StartApp(const AppStart& start);

class AppState {
public:
    // What the host passed to StartApp (empty before it).
    static const AppStart& Start();
    // Host side: records the start values, before calling StartApp with them.
    static void SetStart(AppStart start);

    // Whether the system has the app in the background.
    static bool Paused();
    // Host side. Going to the background cancels every held finger and holds every voice; listeners then hear of it.
    // Reporting the state it is already in does nothing.
    static void SetPaused(bool paused);
    // Called with the new state on every change, in the order added. Returns an id for RemoveListener.
    static int OnPauseChanged(std::function<void(bool paused)> listener);
    static void RemoveListener(int id);
};

} // namespace Engine
