#pragma once
// Tic-tac-toe on the match shell: the description the catalog registers, and the scene's entry components.
//
// The standard scene (and the leagues one) is the match skeleton with the game's ground, a hint that names the line
// to make, and the board of the saved size and theme under the match's HUD. When the entry is created it sets up the
// controller from the saved options and the match's mode; the match flow, bars, pause and result are the shell's.

#include "App/Core/GameData.hpp"
#include "App/Games/TicTacToe/TicTacToeGameController.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Group.hpp"

namespace Zintworks::Duomino::TicTacToe {

// The game's description: id "TIC_TAC_TOE", its scenes, modes, options, slides, pre-start hook, remote defaults and
// leagues difficulty document.
GameData Describe();

// The scene of a match; `leagues` builds the leagues variant.
void BuildScene(Engine::Node& root, bool leagues);

// The entry of the standard scene.
class TicTacToe final : public Engine::Component {
public:
    Engine::Ref<TicTacToeGameController> GameController;

protected:
    void OnCreate() override;
    void OnStart() override;
};

// The entry of the leagues scene; the leagues driver starts the match.
class TicTacToeLeagues final : public Engine::Component {
public:
    Engine::Ref<TicTacToeGameController> GameController;

protected:
    void OnCreate() override;
};

// The hint over the board: it pops in, stays four seconds and fades.
class TicTacToeTutorial final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Group> Group;

protected:
    void OnStart() override;
};

} // namespace Zintworks::Duomino::TicTacToe
