/*
 * Answers questions about a game description without changing it: which option set has an id,
 * which modes are offered, which slides to show and how a match begins.
 */
#include "App/Core/GameData.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "Engine/Core/Log.hpp"

namespace Zintworks::Duomino {

// The result points into Customizations, so it holds only while that vector is unchanged.
const CustomizationData* GameData::FindCustomizationDataById(std::string_view id) const {
    for (const CustomizationData& data : Customizations)
        if (data.Id == id)
            return &data;
    return nullptr;
}

bool GameData::IsGameModeSupported(GameMode gameMode) const {
    switch (gameMode) {
    case GameMode::Standard2Player: return Standard2PlayerSupported;
    case GameMode::Standard3Player: return Standard3PlayerSupported;
    case GameMode::Standard4Player: return Standard4PlayerSupported;
    case GameMode::StandardBot: return StandardBotSupported;
    case GameMode::Leagues: return !LeaguesSceneName.empty();
    default: return false;
    }
}

const NodeTemplate& GameData::GetHowToPlaySlides() const {
    try {
        // The slides are tested first, so a game without alternative ones does not read the flag.
        if (AltHowToPlaySlides && RemoteConfigManager::GetBool(RemoteConfigManager::ALT_HOW_TO_PLAY))
            return AltHowToPlaySlides;
    } catch (const std::exception& e) {
        Engine::Log::Error("Reading ALT_HOW_TO_PLAY failed: {}", e.what());
    }
    return HowToPlaySlides;
}

void GameData::RunGameStarter(std::function<void()> startGame, GameMode gameMode) const {
    // Calling an empty std::function throws, so the direct path tests startGame first; a hook
    // receives it untested.
    if (GameStarter)
        GameStarter(std::move(startGame), gameMode);
    else if (startGame)
        startGame();
}

} // namespace Zintworks::Duomino
