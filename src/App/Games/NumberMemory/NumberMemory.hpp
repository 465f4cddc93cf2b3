#pragma once
// Number memory on the match shell: the description the catalog registers, and the scene's entry.
//
// The scene (standard and leagues) is the match skeleton with a half for each side of the table: at each edge a
// keypad under the thumbs, above it the timer bar and the display, the top half turned to face Red and Yellow. The
// pause button stands between the two displays. The first number shows when the match starts (after the count in a
// standard match, once the pre-match dialog has named the opponent in the leagues), so a bot that goes first is
// always heard.

#include "App/Core/GameData.hpp"
#include "App/Games/Contract/MatchSetup.hpp"
#include "App/Games/NumberMemory/NumberMemoryGameController.hpp"

namespace Zintworks::Duomino::NumberMemory {

// The game's description: id "NUMBER_MEMORY", its scenes, two to four players, slides and leagues document.
GameData Describe();

// The scene of a match; `leagues` builds the leagues variant.
void BuildScene(Engine::Node& root, bool leagues);

// The bot's fail length for a leagues difficulty id: the id itself.
int LeaguesFailLength(int difficultyId);

// The entry of both scenes.
class NumberMemory final : public GameEntry {
public:
    Engine::Ref<NumberMemoryGameController> GameController;

protected:
    void OnMatch(const MatchSetup& match) override;
};

} // namespace Zintworks::Duomino::NumberMemory
