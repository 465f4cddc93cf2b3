#pragma once
// Connect four on the match shell: the description the catalog registers, and the scene's entry.
//
// The standard scene (and the leagues one) is the match skeleton with the game's ground, a hint that names the line
// to make, and the table under the match's HUD. When the entry is handed its match it sets up the controller for the
// mode and the bot's level; the match flow, bars, pause and result are the shell's.

#include "App/Core/GameData.hpp"
#include "App/Games/ConnectFour/ConnectFourGameController.hpp"
#include "App/Games/Contract/MatchSetup.hpp"
#include "Engine/Scene/Component.hpp"

namespace Zintworks::Duomino::ConnectFour {

inline constexpr const char* GAME_ID = "CONNECT_FOUR";

// The game's description: id "CONNECT_FOUR", its scenes, modes, slides and leagues difficulty document.
GameData Describe();

// The scene of a match; `leagues` builds the leagues variant.
void BuildScene(Engine::Node& root, bool leagues);

// The entry of both scenes.
class Connect4 final : public GameEntry {
public:
    Engine::Ref<Connect4GameController> GameController;

protected:
    void OnMatch(const MatchSetup& match) override;
};

// Sizes the table to the play area: as wide as the screen allows, short enough to leave the bars their bands; the
// hint stays just above it.
class ConnectFourLayout final : public Engine::Component {
public:
    static constexpr float Margin = 40;    // at each side
    static constexpr float BarBands = 760; // the top and bottom bands together
    Engine::Ref<C4Table> Table;
    Engine::Ref<Engine::Node> Hint;

protected:
    void OnStart() override { OnLateFrame(); }
    void OnLateFrame() override;
};

} // namespace Zintworks::Duomino::ConnectFour
