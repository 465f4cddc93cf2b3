#pragma once
// For a game whose world its own cameras draw (a tower's view per seat, a course in perspective): the skeleton's
// camera stays the main one, which the canvases fill, and draws nothing; a copy of it, drawn after every other,
// draws the match's UI (layer 0) over them all.
//
//     scene.Camera->LayerMask = 0;
//     AddOverlayCamera(*scene.Camera);

#include "Engine/Render/Camera.hpp"

namespace Zintworks::Duomino {

// Keeps its camera's view the same as the parent's main camera.
class OverlayCamera final : public Engine::Component {
protected:
    void OnStart() override { OnLateFrame(); }
    void OnLateFrame() override;
};

// The copy of `main` that draws the UI, as its child.
Engine::Camera& AddOverlayCamera(Engine::Camera& main);

} // namespace Zintworks::Duomino
