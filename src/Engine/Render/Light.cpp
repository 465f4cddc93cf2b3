/*
 * Derives the frame's lighting from a node's world rotation and the component's two colours.
 */
#include "Engine/Render/Light.hpp"

#include "Engine/Scene/Node.hpp"

namespace Engine {

Engine::Lighting DirectionalLight::Lighting() const {
    Engine::Lighting lighting;
    const Vec3 forward = GetNode().WorldRotation() * Vec3(0, 0, -1);
    const float length = glm::length(forward);
    // A zero-length axis cannot be normalised, so the default direction stays.
    if (length > 0)
        lighting.Direction = forward / length;
    lighting.Light = Light;
    lighting.Ambient = Ambient;
    return lighting;
}

} // namespace Engine
