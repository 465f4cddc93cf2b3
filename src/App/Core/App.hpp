#pragma once
// The process-wide start of the app and the scene names the whole system shares. App::Init runs once per process
// (the App component of a scene calls it; later calls do nothing): development sources where none are registered,
// every remote default, sounds bound to the persisted switch, the ads with a first interstitial preload, and the
// notifications with their permission request. Games and features register before it (the catalog, Meta::Install).
// Main thread.

#include "Services/ProductionAds.hpp"

#include <functional>
#include <map>
#include <string>

namespace Zintworks::Duomino {

class App {
public:
    static inline const std::string HomeSceneName = "HomeScene";

    struct InitOptions {
        // The ad unit identifiers of each placement; empty takes the deployment's settings.
        std::map<std::string, AdsProd::PlacementUnits> AdUnits;
    };
    static void Init(const InitOptions& options = {});
    static bool IsInitialised();
    // Sounds follow the persisted sound switch from now on.
    static void InitSounds();

    // What needs every asset set (the games' and features' descriptions, which load their home pictures): the app's
    // entry names it; it runs once per process, at the start where every set is there, else from the loading scene
    // once the host has brought them (Engine::Assets::IsContentPending).
    static void SetContentInstaller(std::function<void()> install);
    static void InstallContent();
    static bool IsContentInstalled();
};

} // namespace Zintworks::Duomino
