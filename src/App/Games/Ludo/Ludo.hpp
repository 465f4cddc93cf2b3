#pragma once
// Ludo on the match shell: the description the catalog registers, and the scene's entry.
//
// The scene (standard or leagues) is the match skeleton with the board in the world, each seat's die button at its
// base's corner, turned to face its player, and no player bars: the live die and its arrow show whose turn it is.
// The entry hands the controller the match's state and end, and the bot's level.

#include "App/Core/GameData.hpp"
#include "App/Games/Contract/MatchSetup.hpp"
#include "App/Games/Ludo/LudoGameController.hpp"

namespace Zintworks::Duomino::Ludo {

inline constexpr const char* GAME_ID = "LUDO";

// The game's description: id "LUDO", its scenes, two to four players and the bot, slides and leagues document.
GameData Describe();

// The scene of a match; `leagues` builds the leagues variant.
void BuildScene(Engine::Node& root, bool leagues);

// The entry of both scenes.
class Ludo final : public GameEntry {
public:
    Engine::Ref<LudoGameController> GameController;

protected:
    void OnMatch(const MatchSetup& match) override;
};

} // namespace Zintworks::Duomino::Ludo
