#pragma once
// Die last's camera: the shared zoom camera with die last's settings, framing the listed fighters. A dying fighter
// stays framed until half a second after its death animation (the controller hands over the new list then).

#include "App/Games/Parts/ZoomCamera.hpp"
#include "Engine/Scene/Component.hpp"

#include <vector>

namespace Zintworks::Duomino::DieLast {

class DieLastCharacter;

class DieLastCamera final : public Engine::Component {
public:
    // Replaces the framed list by a copy.
    void SetCharacters(const std::vector<DieLastCharacter*>& characters);
    const std::vector<Engine::Ref<DieLastCharacter>>& Characters() const { return characters_; }
    ZoomCamera* Zoom() const { return zoom_.Get(); }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    std::vector<Engine::Ref<DieLastCharacter>> characters_;
    Engine::Ref<ZoomCamera> zoom_;
};

} // namespace Zintworks::Duomino::DieLast
