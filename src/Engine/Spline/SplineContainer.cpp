/*
 * Keeps a node's splines and turns a sample from the node's local space into world space through
 * its matrix.
 */
#include "Engine/Spline/SplineContainer.hpp"

namespace Engine {

namespace {
Vec3 WorldDirection(const Mat4& world, Vec3 local) {
    // A w of 0 leaves the translation out. A node scaled to zero gives a zero vector instead of a
    // division by zero.
    Vec3 direction = Vec3(world * Vec4(local, 0));
    float length = glm::length(direction);
    return length > 1e-12f ? direction / length : Vec3(0);
}
} // namespace

Spline& SplineContainer::First() {
    if (Splines.empty())
        Splines.emplace_back();
    return Splines.front();
}

SplineSample SplineContainer::EvaluateWorld(int index, float t) const {
    const Mat4& world = GetNode().WorldMatrix();
    if (index < 0 || index >= static_cast<int>(Splines.size()))
        return {.Position = Vec3(world[3]), .T = t};
    SplineSample sample = Splines[static_cast<std::size_t>(index)].Evaluate(t);
    sample.Position = Vec3(world * Vec4(sample.Position, 1));
    sample.Tangent = WorldDirection(world, sample.Tangent);
    sample.Up = WorldDirection(world, sample.Up);
    return sample;
}

} // namespace Engine
