#pragma once
// What path finding is built from: the walkable area as outlines in the plane, and the shapes carved out of it.
// Everything is in world units on the xy plane; angles are degrees, counterclockwise.

#include "Engine/Core/Math.hpp"

#include <vector>

namespace Engine {

// A closed outline: its last point joins its first. Either winding will do.
using NavRing = std::vector<Vec2>;

// A box or a circle that blocks the way, such as an obstacle's footprint.
struct NavShape {
    enum class Kind { Box, Circle };

    Kind Type = Kind::Box;
    Vec2 Center{0};
    Vec2 Size{1};           // a box's full width and height before its turn
    float AngleDegrees = 0; // a box's turn about its centre
    float Radius = 0.5f;    // a circle's

    static NavShape Box(Vec2 center, Vec2 size, float angleDegrees = 0) {
        return {.Type = Kind::Box, .Center = center, .Size = size, .AngleDegrees = angleDegrees};
    }
    static NavShape Circle(Vec2 center, float radius) {
        return {.Type = Kind::Circle, .Center = center, .Radius = radius};
    }
};

// The outline of a shape grown by `margin` on every side, and never smaller than the grown shape: a box keeps
// straight sides and cuts its corners on the tangent of the corner's circle; a circle becomes a polygon of `sides`
// sides around it. Empty for a shape with nothing left to block.
NavRing GrownRing(const NavShape& shape, float margin, int sides = 16);
// The outline of a shape that never reaches outside it: a circle's polygon has its corners on the circle.
NavRing InnerRing(const NavShape& shape, int sides = 32);

// The walkable area: the union of the walkable rings less the blocked ones. Agents keep their radius clear of every
// edge of it, so the blocked rings are drawn where the walls are, not where the agents' centres must stop.
struct NavArea {
    std::vector<NavRing> Walkable;
    std::vector<NavRing> Blocked;

    NavArea& Walk(NavRing ring) {
        Walkable.push_back(std::move(ring));
        return *this;
    }
    NavArea& Block(NavRing ring) {
        Blocked.push_back(std::move(ring));
        return *this;
    }
    NavArea& Walk(const NavShape& shape, int sides = 32) { return Walk(InnerRing(shape, sides)); }
    NavArea& Block(const NavShape& shape, int sides = 16) { return Block(GrownRing(shape, 0, sides)); }
};

} // namespace Engine
