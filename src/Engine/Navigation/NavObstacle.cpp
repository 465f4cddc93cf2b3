/*
 * Keeps one program-wide list of the enabled obstacles and a counter that steps at each entry and
 * exit. WorldShape turns the local footprint into world units, and Differs compares two such
 * footprints. NavSurface stores both counter and shapes when it bakes, and checks the counter
 * first, so stored pointers are followed only while the list is unchanged.
 */
#include "Engine/Navigation/NavObstacle.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
std::vector<NavObstacle*>& Listed() {
    static std::vector<NavObstacle*> obstacles;
    return obstacles;
}
std::uint64_t listVersion = 0;
} // namespace

NavObstacle::~NavObstacle() {
    Unlist();
}

void NavObstacle::OnEnable() {
    if (!listed_) {
        Listed().push_back(this);
        listed_ = true;
        ++listVersion;
    }
}

void NavObstacle::OnDisable() {
    Unlist();
}

void NavObstacle::Unlist() {
    if (!listed_)
        return;
    std::erase(Listed(), this);
    listed_ = false;
    ++listVersion;
}

const std::vector<NavObstacle*>& NavObstacle::Enabled() {
    return Listed();
}

std::uint64_t NavObstacle::EnabledVersion() {
    return listVersion;
}

NavShape NavObstacle::WorldShape() const {
    const Node& node = GetNode();
    NavShape world = Shape;
    world.Center = Vec2(node.TransformPoint(Vec3(Shape.Center, 0)));
    Vec3 scale = node.WorldScale();
    float sx = std::abs(scale.x), sy = std::abs(scale.y);
    if (Shape.Type == NavShape::Kind::Circle) {
        // A circle stays a circle under uneven scale by taking the larger axis: radius 1 at scale
        // (2, -3) becomes 3.
        world.Radius = std::abs(Shape.Radius) * std::max(sx, sy);
    } else {
        world.Size = Vec2(std::abs(Shape.Size.x) * sx, std::abs(Shape.Size.y) * sy);
        world.AngleDegrees = node.WorldRotationZ() + Shape.AngleDegrees;
    }
    return world;
}

// For a circle, centre shift plus radius change is the furthest an outline point moves: 0.03 and
// 0.03 give 0.06, past a threshold of 0.05.
bool NavObstacle::Differs(const NavShape& carved, const NavShape& now) const {
    if (carved.Type != now.Type)
        return true;
    if (now.Type == NavShape::Kind::Circle)
        return glm::length(carved.Center - now.Center) + std::abs(carved.Radius - now.Radius) > MoveThreshold;
    // A box's points move most at its corners.
    NavRing before = GrownRing(carved, 0);
    NavRing after = GrownRing(now, 0);
    if (before.size() != after.size())
        return true;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (glm::length(before[i] - after[i]) > MoveThreshold)
            return true;
    return false;
}

} // namespace Engine
