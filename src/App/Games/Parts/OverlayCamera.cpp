/*
 * Creates the overlay camera as a child of the main one and copies the parent's half height to it
 * every late frame, so a change of zoom reaches both.
 */
#include "App/Games/Parts/OverlayCamera.hpp"

namespace Zintworks::Duomino {

using namespace Engine;

void OverlayCamera::OnLateFrame() {
    auto* camera = Get<Camera>();
    Node* parent = GetNode().Parent();
    auto* main = parent ? parent->Get<Camera>() : nullptr;
    if (camera && main)
        camera->HalfHeight = main->HalfHeight;
}

Camera& AddOverlayCamera(Camera& main) {
    Node& node = main.GetNode().AddChild("OverlayCamera");
    auto& overlay = node.Add<Camera>();
    overlay.LayerMask = 1u;
    // Clearing would wipe what the earlier cameras drew.
    overlay.ClearColor = false;
    overlay.Depth = 10;
    node.Add<OverlayCamera>();
    return overlay;
}

} // namespace Zintworks::Duomino
