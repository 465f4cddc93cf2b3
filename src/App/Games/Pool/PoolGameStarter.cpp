/*
 * Looks up the cue customization, opens its dialog for the given mode and hands that dialog the
 * start callback. If the lookup or the opening yields nothing, the callback runs here instead, so
 * it takes exactly one of the two paths.
 */
#include "App/Games/Pool/PoolGameStarter.hpp"

#include "App/Games/Pool/PoolPersistence.hpp"
#include "App/Home/GameHome/CustomizationDialogs.hpp"
#include "App/Meta/Customizations/CustomizationsManager.hpp"
#include "Engine/Core/Log.hpp"

namespace Zintworks::Duomino::Pool {

void PoolGameStarter::StartGame(std::function<void()> startGameCallback, GameMode gameMode) {
    const CustomizationData* data = CustomizationsManager::FindCustomizationData(CUE_CUSTOMIZATION_ID);
    CustomizationDialog* dialog = data ? OpenCustomization(*data, gameMode) : nullptr;
    if (!dialog) {
        Engine::Log::Warning("Pool: no cue dialog to open; the match starts with the saved cues.");
        if (startGameCallback)
            startGameCallback();
        return;
    }
    dialog->LeadToMatch(std::move(startGameCallback));
}

} // namespace Zintworks::Duomino::Pool
