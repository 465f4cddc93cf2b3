// The app's entry: what every host starts. It registers the app's scenes and opens the bootstrap scene, which picks
// the loading scene.

#include "App/Core/App.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/RandomManager.hpp"
#include "App/Games/GameRegistry.hpp"
#include "App/Home/HomeList.hpp"
#include "App/Home/HomeScreen.hpp"
#include "App/Home/HomeTabs.hpp"
#include "App/Loading/LoadingScene.hpp"
#include "App/Match/GameScoreCounter.hpp"
#include "App/Meta/MetaFeatures.hpp"
#include "App/UI/HouseAds/HouseAds.hpp"
#include "App/UI/SaveFiles/SaveFileSelection.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Runtime/App.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Theme.hpp"
#include "Systems/Bootstrap.hpp"
#include "Systems/GlobalActionQueue.hpp"

namespace {

// A start is a new run of the app, even inside one process (the driver starts it once per test): what the last run
// remembered of its matches, tabs and tournament goes, or the home of a fresh launch would reopen the last game.
void ForgetTheLastRun() {
    using namespace Zintworks::Duomino;
    App::BeginRun(); // the core's: the match flow, the interstitials' session, the tournament
    RandomManager::BeginRun();
    HomeTabs::ResetProcessState();
    HomeList::LastSelectedCategoryName.clear();
    GameScoreCounter::GameScoreCounterManager::GameHistory().clear();
}

} // namespace

namespace Engine {

void StartApp(const AppStart&) {
    using namespace Zintworks;
    // The shared art, sounds, fonts and settings stay loaded for the whole run. Made by the load itself, the handle
    // comes after the asset store's own state and so goes before it at exit. It is the one set that is always there
    // at the start: the loading scene draws with it.
    static const Assets::SetHandle shared = Assets::Load("shared");
    ZintTools::GlobalActionQueue::Instance();
    // Games and the meta-game hand over their descriptions before anything reads them; once per process (a test may
    // start the app several times). Their sets may still be on their way (the phone), and then the loading scene
    // installs them when they are in.
    Duomino::App::SetContentInstaller([] {
        // So do the sets of what the end of every match shows (the reward reveal, the leagues' art, the item
        // machine): read at start, behind the loading scene, rather than in the middle of the first result.
        static const Assets::SetHandle rewards = Assets::Load("Leagues");
        static const Assets::SetHandle store = Assets::Load("Store");
        // Every game's thumbnail, for the home list, the game's home and the dialogs that show a game.
        static const Assets::SetHandle thumbnails = Assets::Load("HomeThumbnails");
        // The daily spin's and the tournament's art, kept once shown: read on a background task while the loading
        // scene stands, so neither the offer nor the entry decodes it in its first frame.
        static const Assets::SetHandle spin = Assets::LoadInBackground("DailySpin");
        static const Assets::SetHandle tournament = Assets::LoadInBackground("Tournament");
        Duomino::Games::RegisterCatalog();
        // The house ads show the games of the catalog, each by its own thumbnail.
        std::vector<Duomino::HouseAds::AdGame> ads;
        for (const Duomino::GameData& game : Duomino::AppConfig::Instance().Games)
            if (!game.Thumbnail.empty())
                ads.push_back({game.GameName, game.Thumbnail, game.ThumbAccentColor.Lerp(Ui::Theme::Night, 0.55f),
                               game.ThumbAccentColor});
        Duomino::HouseAds::SetGames(std::move(ads));
        Duomino::Meta::Install();
        Duomino::Home::Install();
    });
    if (!Assets::IsContentPending())
        Duomino::App::InstallContent();
    ForgetTheLastRun();
    SceneManager::Register(ZintTools::BootstrapScene::SCENE_NAME,
                           [](Node& root) { root.AddChild("Bootstrap").Add<ZintTools::BootstrapScene>(); });
    Duomino::LoadingScene::Register();
    ZintTools::SaveFilesUi::RegisterSaveFileSelectionScene();
    SceneManager::Load(ZintTools::BootstrapScene::SCENE_NAME);
}

} // namespace Engine
