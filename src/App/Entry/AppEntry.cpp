// The app's entry: what every host starts. It registers the app's scenes and opens the bootstrap scene, which picks
// the loading scene.

#include "App/Loading/LoadingScene.hpp"
#include "App/UI/SaveFiles/SaveFileSelection.hpp"
#include "Engine/Runtime/App.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Systems/Bootstrap.hpp"
#include "Systems/GlobalActionQueue.hpp"

namespace Engine {

void StartApp(const AppStart&) {
    using namespace Zintworks;
    ZintTools::GlobalActionQueue::Instance();
    SceneManager::Register(ZintTools::BootstrapScene::SCENE_NAME,
                           [](Node& root) { root.AddChild("Bootstrap").Add<ZintTools::BootstrapScene>(); });
    Duomino::LoadingScene::Register();
    ZintTools::SaveFilesUi::RegisterSaveFileSelectionScene();
    SceneManager::Load(ZintTools::BootstrapScene::SCENE_NAME);
}

} // namespace Engine
