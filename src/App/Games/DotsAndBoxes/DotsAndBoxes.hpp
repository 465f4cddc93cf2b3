#pragma once
// Dots and boxes on the match shell: the description the catalog registers, and the scene's entry.
//
// The standard scene (and the leagues one) is the match skeleton with the board of the saved size under the match's
// HUD. When the entry is handed its match it sets up the controller from the saved size, the mode and the bot's
// level (in the leagues, the match's difficulty id); the match flow, bars, pause and result are the shell's.

#include "App/Core/GameData.hpp"
#include "App/Games/Contract/MatchSetup.hpp"
#include "App/Games/DotsAndBoxes/DotsAndBoxesGameController.hpp"

namespace Zintworks::Duomino::DotsAndBoxes {

// The game's description: id "DOTS_AND_BOXES", its scenes, modes, board sizes, slides and leagues document.
GameData Describe();

// The scene of a match; `leagues` builds the leagues variant.
void BuildScene(Engine::Node& root, bool leagues);

// The entry of both scenes.
class DotsAndBoxes final : public GameEntry {
public:
    Engine::Ref<DotsAndBoxesGameController> GameController;

protected:
    void OnMatch(const MatchSetup& match) override;
};

} // namespace Zintworks::Duomino::DotsAndBoxes
