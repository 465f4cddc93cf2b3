#include "App/Games/DieLast/DieLastCamera.hpp"

#include "App/Games/Contract/MatchScene.hpp"
#include "App/Games/DieLast/DieLastMatch.hpp"

namespace Zintworks::Duomino::DieLast {

void DieLastCamera::OnCreate() {
    ZoomCamera& zoom = GetNode().GetOrAdd<ZoomCamera>();
    // rx = a x 0.65 x s0, ry = 0.45 x s0; both half of the way each frame.
    zoom.Settings = {.RadiusX = 0.65f,
                     .RadiusY = 0.45f,
                     .PositionStep = ZoomCameraSettings::Move::Half,
                     .ZoomStep = ZoomCameraSettings::Move::Half};
    zoom_ = zoom;
}

void DieLastCamera::OnStart() {
    // The skeleton's fit has set the size for this screen by now; from here on the zoom owns it.
    if (auto* fit = GetNode().Get<MatchCameraFit>())
        fit->SetEnabled(false);
}

void DieLastCamera::SetCharacters(const std::vector<DieLastCharacter*>& characters) {
    characters_.clear();
    std::vector<Engine::Ref<Engine::Node>> targets;
    for (DieLastCharacter* character : characters)
        if (character) {
            characters_.push_back(*character);
            targets.push_back(character->GetNode());
        }
    if (ZoomCamera* zoom = zoom_.Get())
        zoom->SetTargets(std::move(targets));
}

} // namespace Zintworks::Duomino::DieLast
