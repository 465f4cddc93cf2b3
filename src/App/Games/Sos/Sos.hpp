#pragma once
// SOS on the match shell: the description the catalog registers, and the scene's entry.
//
// The standard scene (and the leagues one) is the match skeleton with the game's ground and the grid of the saved
// size under the match's HUD, the letter picker over everything when it opens. When the entry is handed its match it
// sets up the controller from the saved size, the mode and the bot's level; the match flow, bars, pause and result
// are the shell's. In the standard scene the turns begin when the scene starts, during the countdown (no letter is
// taken before the match runs); in the leagues when the pre-match dialog has started the match.

#include "App/Core/GameData.hpp"
#include "App/Games/Contract/MatchSetup.hpp"
#include "App/Games/Sos/SosGameController.hpp"

namespace Zintworks::Duomino::Sos {

// The game's description: id "SOS", its scenes, modes, board sizes, slides and leagues difficulty document.
GameData Describe();

// The scene of a match; `leagues` builds the leagues variant.
void BuildScene(Engine::Node& root, bool leagues);

// The entry of both scenes.
class SOS final : public GameEntry {
public:
    Engine::Ref<SosGameController> GameController;

protected:
    void OnMatch(const MatchSetup& match) override;
    void OnStart() override;
};

} // namespace Zintworks::Duomino::Sos
