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
#include "App/Match/PlayerBars.hpp"

namespace Zintworks::Duomino::NumberMemory {

// The game's description: id "NUMBER_MEMORY", its scenes, two to four players, slides and leagues document.
GameData Describe();

// The scene of a match; `leagues` builds the leagues variant.
void BuildScene(Engine::Node& root, bool leagues);

// The bot's fail length for a leagues difficulty id: the id itself.
int LeaguesFailLength(int difficultyId);

// Where one side's pieces stand in its half of the screen, in canvas units from that side's edge. The display and the
// timer keep their distance from the split, so that the two displays meet at the pause button whatever the screen's
// height; the keypad takes the room left towards the edge, scaled up to fill it as far as the width allows.
struct SideLayout {
    float KeypadBottom = 0, KeypadScale = 1;
    float TimerY = 0, WellBottom = 0, DisplayBottom = 0, HintY = 0;
    // A player put out is told so over their keypad.
    float OutY = 0;
};
SideLayout LayoutSide(Engine::Vec2 half);

// Places both sides and the bars beside their timers again whenever the screen's shape changes.
class NumberMemoryLayout final : public Engine::Component {
public:
    Engine::Ref<Engine::Node> TopSide, BottomSide;
    Engine::Ref<PlayerBars> Bars;

protected:
    void OnStart() override { OnLateFrame(); }
    void OnLateFrame() override;

private:
    Engine::Vec2 placedFor_{0};
};

// The entry of both scenes.
class NumberMemory final : public GameEntry {
public:
    Engine::Ref<NumberMemoryGameController> GameController;

protected:
    void OnMatch(const MatchSetup& match) override;
};

} // namespace Zintworks::Duomino::NumberMemory
