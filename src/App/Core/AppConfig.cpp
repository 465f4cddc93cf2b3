/*
 * Keeps the one process-wide list of games and special modes and answers lookups by id, seat
 * colour or league index. Registering a game checks its id, stores the description and then
 * registers its scenes with builders that first take hold of the game's asset sets. Those builders
 * and the returned pointers refer to the stored description itself, so entries must stay in place
 * once added.
 */
#include "App/Core/AppConfig.hpp"
#include "App/Core/GameIds.hpp"
#include "App/Core/GameSets.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "Engine/Core/Log.hpp"

namespace Zintworks::Duomino {

AppConfig& AppConfig::Instance() {
    static AppConfig config;
    return config;
}

const GameData* AppConfig::RegisterGame(GameData gameData) {
    AppConfig& config = Instance();
    if (gameData.Id.empty()) {
        Engine::Log::Error("A game description without an id was not registered.");
        return nullptr;
    }
    // Keeping ids unique matters because the lookup stops at the first match, so a second entry
    // with the same id could not be found.
    if (config.FindGameData(gameData.Id)) {
        Engine::Log::Error("The game '{}' is registered already.", gameData.Id);
        return nullptr;
    }
    if (!GameIds::IsKnown(gameData.Id))
        Engine::Log::Warning("The game '{}' is not one of the collection's ids.", gameData.Id);
    if (RemoteConfigManager::DefaultsSet())
        Engine::Log::Warning("The game '{}' was registered after the remote defaults were set.", gameData.Id);
    // The description is moved away here, so the code below reads the stored copy. A deque leaves
    // its existing elements in place when one is added at the end, which keeps earlier pointers
    // valid; a vector could move them.
    config.Games.push_back(std::move(gameData));
    const GameData& game = config.Games.back();
    // The match holds the game's home sets too (its pause dialog opens the slides); taken before the scene is built,
    // so its build finds them, and while the home screen still holds them, so they are not read again.
    const auto holdingSets = [&game](const Engine::SceneManager::Builder& build) {
        // The stored game is captured by reference, as it outlives the scene registration, but the
        // builder is copied, because the parameter is gone when the scene is built later.
        return [&game, build](Engine::Node& root) {
            GameSets::HoldIn(root, game);
            build(root);
        };
    };
    // A scene needs both a builder and a name; with either one absent the game is still
    // registered, just without that scene.
    if (game.Scene && !game.SceneName.empty())
        Engine::SceneManager::Register(game.SceneName, holdingSets(game.Scene));
    if (game.LeaguesScene && !game.LeaguesSceneName.empty())
        Engine::SceneManager::Register(game.LeaguesSceneName, holdingSets(game.LeaguesScene));
    return &game;
}

const SpecialGameModeData* AppConfig::RegisterSpecialGameMode(SpecialGameModeData data) {
    AppConfig& config = Instance();
    // The empty id is tested first, then the duplicate; both end in the same log line, where an
    // empty id shows as ''.
    if (data.Id.empty() || config.FindSpecialGameModeData(data.Id)) {
        Engine::Log::Error("The special game mode '{}' was not registered: empty or taken id.", data.Id);
        return nullptr;
    }
    config.SpecialGameModes.push_back(std::move(data));
    return &config.SpecialGameModes.back();
}

Engine::Color AppConfig::GetColor(PlayerColor playerColor) const {
    switch (playerColor) {
    case PlayerColor::Blue: return BlueColor;
    case PlayerColor::Red: return RedColor;
    case PlayerColor::Green: return GreenColor;
    case PlayerColor::Yellow: return YellowColor;
    default: return Engine::Color::Rgba(1, 0, 1, 1);
    }
}

const GameData* AppConfig::FindGameData(std::string_view gameId) const {
    for (const GameData& game : Games)
        if (game.Id == gameId)
            return &game;
    return nullptr;
}

const SpecialGameModeData* AppConfig::FindSpecialGameModeData(std::string_view specialGameModeId) const {
    for (const SpecialGameModeData& mode : SpecialGameModes)
        if (mode.Id == specialGameModeId)
            return &mode;
    return nullptr;
}

const LeagueData* AppConfig::FindLeagueData(int leagueIndex) const {
    // The size is cast to int so that a negative index is compared as a signed number. With seven
    // entries 6 gives the last and 7 gives none; while the list is still empty, every index gives
    // none.
    if (leagueIndex < 0 || leagueIndex >= static_cast<int>(LeagueScreenTemplates.size()))
        return nullptr;
    // The pointer leads into a vector, so adding leagues later can invalidate it, unlike the
    // pointers to games.
    return &LeagueScreenTemplates[static_cast<std::size_t>(leagueIndex)];
}

} // namespace Zintworks::Duomino
