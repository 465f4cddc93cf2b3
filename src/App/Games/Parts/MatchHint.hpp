#pragma once
// The ground and the hint of a board game's play area: soft dots spread over whatever shape the screen has, and a
// pill that names the goal, pops in at the match's start, stays four seconds and fades.
//
//     MatchGround(play, theme.GroundDots);
//     Node& hint = MatchHint::Build(play, "TicTacToeTutorial", "Get 3 in a row!");
//     Ui::RectOf(hint).SetPosition({0, 580});
//
// Main thread.

#include "Engine/Core/Math.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Group.hpp"

#include <string>
#include <string_view>

namespace Zintworks::Duomino {

// Fourteen dots of that colour, behind what `play` holds after them; they take no touches.
void MatchGround(Engine::Node& play, Engine::Color dots);

class MatchHint final : public Engine::Component {
public:
    // A centred node named `name` under `parent` with the pill; it takes no touches.
    static Engine::Node& Build(Engine::Node& parent, std::string name, std::string_view text);

    Engine::Ref<Engine::Ui::Group> Group;

protected:
    void OnStart() override;
};

} // namespace Zintworks::Duomino
