#pragma once
// The hint of a board game's play area: a pill that names the goal, pops in at the match's start, stays four seconds
// and fades.
//
//     Node& hint = MatchHint::Build(play, "TicTacToeTutorial", "Get 3 in a row!");
//     Ui::RectOf(hint).SetPosition({0, 580});
//
// Main thread.

#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Group.hpp"

#include <string>
#include <string_view>

namespace Zintworks::Duomino {

class MatchHint final : public Engine::Component {
public:
    // A centred node named `name` under `parent` with the pill; it takes no touches.
    static Engine::Node& Build(Engine::Node& parent, std::string name, std::string_view text);

    Engine::Ref<Engine::Ui::Group> Group;

protected:
    void OnStart() override;
};

} // namespace Zintworks::Duomino
