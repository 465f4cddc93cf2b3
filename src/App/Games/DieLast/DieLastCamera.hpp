#pragma once
// Die last's camera: it frames the fighters on the main camera, zooming out while one is outside an ellipse around
// the screen centre. A dying fighter stays framed until half a second after its death animation.

#include "Engine/Scene/Component.hpp"

#include <vector>

namespace Zintworks::Duomino::DieLast {

class DieLastCharacter;

class DieLastCamera final : public Engine::Component {
public:
    // Replaces the framed list by a copy.
    void SetCharacters(const std::vector<DieLastCharacter*>& characters);
    const std::vector<Engine::Ref<DieLastCharacter>>& Characters() const { return characters_; }

private:
    std::vector<Engine::Ref<DieLastCharacter>> characters_;
};

} // namespace Zintworks::Duomino::DieLast
