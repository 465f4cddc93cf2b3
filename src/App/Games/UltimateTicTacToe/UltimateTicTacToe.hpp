#pragma once
// Ultimate tic-tac-toe on the match shell: the description the catalog registers, and the scene's entry.
//
// Both scenes (standard and leagues) are the match skeleton with the game's ground and the big board under the
// match's HUD. When the entry is handed its match it sets the controller's end and the bot's level (the level the
// player chose, or the leagues id: 0 Easy, 1 Medium, any other Hard); the match flow, bars, pause and result are the
// shell's.

#include "App/Core/GameData.hpp"
#include "App/Games/Contract/MatchSetup.hpp"
#include "App/Games/UltimateTicTacToe/UltimateTicTacToeGameController.hpp"

namespace Zintworks::Duomino::UltimateTicTacToe {

// Id "ULTIMATE_TIC_TAC_TOE": its scenes, modes, slides and leagues difficulty document.
GameData Describe();

void BuildScene(Engine::Node& root, bool leagues);

// Sizes the big board as large as the screen allows: across it keeps a thin margin at each side, and above and below
// it leaves the bands where the pause button and the bars stand (placed there by the scene's ClearOfPlay).
class UltimateTicTacToeLayout final : public Engine::Component {
public:
    static constexpr float Side = 24;
    Engine::Ref<UltimateTicTacToeGameController> Controller;

    // The board's scale on a HUD of that size (canvas units).
    static float BoardScale(Engine::Vec2 hud);

protected:
    void OnStart() override { OnLateFrame(); }
    void OnLateFrame() override;
};

class UltimateTicTacToe final : public GameEntry {
public:
    Engine::Ref<UltimateTicTacToeGameController> GameController;

protected:
    void OnMatch(const MatchSetup& match) override;
};

} // namespace Zintworks::Duomino::UltimateTicTacToe
