#pragma once
// Tic-tac-toe on the match shell: the description the catalog registers, and the scene's entry.
//
// The standard scene (and the leagues one) is the match skeleton with the game's ground, a hint that names the line
// to make, and the board of the saved size and theme under the match's HUD. When the entry is handed its match it
// sets up the controller from the saved options, the mode and the bot's level; the match flow, bars, pause and
// result are the shell's.

#include "App/Core/GameData.hpp"
#include "App/Games/Contract/MatchSetup.hpp"
#include "App/Games/TicTacToe/TicTacToeGameController.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Group.hpp"

namespace Zintworks::Duomino::TicTacToe {

// The game's description: id "TIC_TAC_TOE", its scenes, modes, options, slides, pre-start hook, remote defaults and
// leagues difficulty document.
GameData Describe();

// The scene of a match; `leagues` builds the leagues variant.
void BuildScene(Engine::Node& root, bool leagues);

// The entry of both scenes.
class TicTacToe final : public GameEntry {
public:
    Engine::Ref<TicTacToeGameController> GameController;

protected:
    void OnMatch(const MatchSetup& match) override;
};

} // namespace Zintworks::Duomino::TicTacToe
