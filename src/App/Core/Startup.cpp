#include "App/Core/Startup.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/CoreRemoteModels.hpp"
#include "App/Core/Features.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "Engine/Core/Log.hpp"

namespace Zintworks::Duomino {

namespace {
template <class Step>
void Guarded(const std::string& name, Step&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        Engine::Log::Error("First-launch step '{}' failed: {}", name, e.what());
    }
}
} // namespace

// A counter that is saved but does not read is a damaged save, not a new player: the set-up would reset the coins
// and lock bought games again.
bool Startup::IsFirstLaunch() {
    PersistedValue<int>& counter = Persistence::SessionCounter();
    return counter.Value() == 0 && !counter.Refused();
}

void Startup::CountLaunch() {
    if (IsFirstLaunch())
        InitializePersistence();
    Increment(Persistence::SessionCounter());
}

void Startup::InitializePersistence() {
    Guarded("coins", [] { Persistence::Coins().Set(0); });
    Guarded("locked games", [] {
        const auto locked =
            RemoteConfigManager::GetJson<LockedGamesConfigModel>(RemoteConfigManager::LOCKED_GAMES_CONFIG);
        // Every listed id, built or not: a game that arrives in a later version is then locked as designed.
        for (const std::string& id : locked.LockedGameIds)
            GamesPersistence::Get(id).IsUnlocked.Set(false);
    });
    for (const FeatureDescription& feature : Features::All())
        if (feature.FirstLaunch)
            Guarded(feature.Name, feature.FirstLaunch);
    for (const GameData& game : AppConfig::Instance().Games)
        if (game.FirstLaunch)
            Guarded(game.Id, game.FirstLaunch);
}

} // namespace Zintworks::Duomino
