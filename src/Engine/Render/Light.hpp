#pragma once
// The light of the lit meshes: a directional light travelling along its node's forward axis (local -z, as a camera
// looks), in one colour, with an ambient term for the sides it does not reach. The first enabled light of the open
// scene (then of the kept one) lights the frame; without one the draw list's default lighting holds.

#include "Engine/Render/DrawList.hpp"
#include "Engine/Scene/Component.hpp"

namespace Engine {

class DirectionalLight : public Component {
public:
    Color Light = Color::Rgba(0.8f, 0.8f, 0.8f);
    Color Ambient = Color::Rgba(0.35f, 0.35f, 0.4f);

    Engine::Lighting Lighting() const;
};

} // namespace Engine
