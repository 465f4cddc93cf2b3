/*
 * Starts the app's services once per process and clears what one run remembers of its matches.
 * Init goes from remote settings and analytics to sounds, ads and notifications; the last two are
 * guarded separately, so a failure in one is logged and the rest still starts. Installing content
 * has its own flag, apart from Init's, so the two can happen at different moments. BeginRun resets
 * neither flag.
 */
#include "App/Core/App.hpp"
#include "App/Core/ArcadeTournamentState.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/InterstitialAds.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "Engine/Core/Log.hpp"
#include "Services/Deployment.hpp"
#include "Services/Notifications.hpp"
#include "Systems/DevelopmentSources.hpp"
#include "Systems/Registries.hpp"
#include "Systems/Sounds.hpp"

namespace Zintworks::Duomino {

namespace {
bool initialised = false;
bool contentInstalled = false;
int runNumber = 0;
// The function-local static is built at the first call, so an installer can be set even while
// other files' globals are still being constructed.
std::function<void()>& ContentInstaller() {
    static std::function<void()> install;
    return install;
}
} // namespace

int App::RunNumber() {
    return runNumber;
}

void App::BeginRun() {
    ++runNumber;
    // What the last run remembered of its matches and its tournament goes with it.
    FlowController::CurrentGameData = nullptr;
    FlowController::CurrentGameMode = GameMode::None;
    FlowController::CurrentBotDifficulty = BotDifficulty::Easy;
    FlowController::LastPlayedGameData = nullptr;
    FlowController::LastPlayedGameMode = GameMode::None;
    FlowController::GameStartedAnalyticsEvent.reset();
    FlowController::GameCompletedAnalyticsEvent.reset();
    // The earliest time there is, so the new run starts as if no interstitial had been shown.
    InterstitialAds::InterstitialAdsManager::LastShowTime = Engine::DateTime::MinValue();
    InterstitialAds::InterstitialAdsManager::SessionAdCounter = 0;
    using ArcadeTournament::ArcadeTournamentState;
    // These are the same values the fields start the process with. The persisted tournament
    // counter and free tries are not touched, so they carry over from run to run.
    ArcadeTournamentState::PlayerCount = -1;
    ArcadeTournamentState::IsBot = false;
    ArcadeTournamentState::GameWinners.clear();
    ArcadeTournamentState::PlayedGames.clear();
    ArcadeTournamentState::CurrentTournamentNumber = 0;
    ArcadeTournamentState::CurrentTournamentGameNumber = 0;
    ArcadeTournamentState::CurrentTournamentSkippedGames = 0;
}

void App::SetContentInstaller(std::function<void()> install) {
    ContentInstaller() = std::move(install);
}

void App::InstallContent() {
    if (contentInstalled)
        return;
    // Set before the installer runs, so a call made from inside it returns at once instead of
    // installing twice. It is set even when no installer was named, so SetContentInstaller has to
    // come before the first InstallContent.
    contentInstalled = true;
    if (auto& install = ContentInstaller())
        install();
}

bool App::IsContentInstalled() {
    return contentInstalled;
}

bool App::IsInitialised() {
    return initialised;
}

void App::Init(const InitOptions& options) {
    if (initialised)
        return;
    // Set first, so a second call returns even if it comes while this one is still working.
    initialised = true;
    const DeploymentSettings& deployment = DeploymentSettings::Get();
    if (!deployment.ShareAddress.empty())
        RemoteConfigManager::ShareLink = deployment.ShareAddress;
    if (ZintTools::RemoteConfig::GetSourceCount() == 0)
        ZintTools::RemoteConfig::RegisterSource(std::make_shared<ZintTools::DummyRemoteConfig>());
    RemoteConfigManager::InitDefaults();
    ZintTools::Analytics::RegisterSource(std::make_shared<ZintTools::DummyAnalyticsSource>());
    InitSounds();
    try {
        AdsProd::AdManager::Init(options.AdUnits.empty() ? deployment.Placements() : options.AdUnits);
        // The first preload waits for the ad manager's own start, as it has nothing to load from
        // before that.
        AdsProd::AdManager::RunAfterInit([] { InterstitialAds::InterstitialAdsManager::LoadPoint(); });
    } catch (const std::exception& e) {
        Engine::Log::Error("Ads failed to start: {}", e.what());
    }
    try {
        Notifications::NotificationsManager::Init();
        Notifications::NotificationsManager::AskForPermission([](bool granted) {
            Engine::Log::Info("Notifications permission: {}", granted);
            // Without the permission the daily notifications are not scheduled here.
            if (granted)
                Notifications::NotificationsManager::RescheduleDailyNotifications();
        });
    } catch (const std::exception& e) {
        Engine::Log::Error("Notifications failed to start: {}", e.what());
    }
}

void App::InitSounds() {
    ZintTools::Sounds::SetEnabled(Persistence::SoundEnabled().Value());
    // The line above applies the saved value now, and the listener applies later changes; without
    // it the switch would have no effect until the next start.
    Persistence::SoundEnabled().AddListener([] { ZintTools::Sounds::SetEnabled(Persistence::SoundEnabled().Value()); });
}

} // namespace Zintworks::Duomino
