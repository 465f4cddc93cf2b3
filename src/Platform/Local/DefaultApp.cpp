// The app entry of a build that has no app layer above the engine: an empty bootstrap scene, so that the hosts and
// the driver run and can be tested on the engine alone. A build with the app layer links the app's entry instead.

#include "Engine/Runtime/App.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Platform/Local/Launch.hpp"

namespace Engine {

void StartApp(const AppStart&) {
    SceneManager::Register("Bootstrap", [](Node&) {});
    SceneManager::Load("Bootstrap");
}

} // namespace Engine

namespace Platform {

void InstallAppPresenters() {}

} // namespace Platform
