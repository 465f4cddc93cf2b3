#pragma once
// Memory on the match shell: the description the catalog registers, and the scene's entry.
//
// The standard scene (and the leagues one) is the match skeleton with the game's ground and the table of the saved
// size under the match's HUD. When the entry is handed its match it sets up the controller from the saved size and
// theme, the mode's players and the bot's level; the match flow, bars, pause and result are the shell's. The deal
// and the first turn come with the start of the match (in the leagues when the pre-match dialog has started it).

#include "App/Core/GameData.hpp"
#include "App/Games/Contract/MatchSetup.hpp"
#include "App/Games/Memory/MemoryGameController.hpp"

namespace Zintworks::Duomino::Memory {

// The game's description: id "MEMORY", its scenes, modes, board sizes, themes, slides and leagues document.
GameData Describe();

// The scene of a match; `leagues` builds the leagues variant.
void BuildScene(Engine::Node& root, bool leagues);

// The bot's level for the standard scene's choice: Easy is the very easy level, Hard is Hard or Medium, drawn.
MemoryBotDifficulty ForBot(BotDifficulty level, float draw);

// The entry of both scenes.
class Memory final : public GameEntry {
public:
    Engine::Ref<MemoryGameController> GameController;

protected:
    void OnMatch(const MatchSetup& match) override;
};

} // namespace Zintworks::Duomino::Memory
