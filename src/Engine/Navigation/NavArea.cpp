/*
 * Turns boxes and circles into closed counterclockwise rings in world units. A grown ring errs
 * outwards, so that an obstacle is not made too small, and an inner ring errs inwards, so that
 * walkable ground is not made too large. Negative sizes and radii count as their absolute values.
 */
#include "Engine/Navigation/NavArea.hpp"

#include <cmath>

namespace Engine {

namespace {

NavRing Placed(const std::vector<Vec2>& local, Vec2 center, float angleDegrees) {
    float c = std::cos(angleDegrees * DegToRad);
    float s = std::sin(angleDegrees * DegToRad);
    NavRing ring;
    ring.reserve(local.size());
    for (Vec2 p : local)
        ring.emplace_back(center.x + c * p.x - s * p.y, center.y + s * p.x + c * p.y);
    return ring;
}

NavRing Polygon(Vec2 center, float cornerRadius, int sides) {
    sides = std::max(sides, 3);
    NavRing ring;
    ring.reserve(static_cast<std::size_t>(sides));
    for (int i = 0; i < sides; ++i) {
        float a = 2 * Pi * static_cast<float>(i) / static_cast<float>(sides);
        ring.emplace_back(center.x + cornerRadius * std::cos(a), center.y + cornerRadius * std::sin(a));
    }
    return ring;
}

} // namespace

NavRing GrownRing(const NavShape& shape, float margin, int sides) {
    margin = std::max(margin, 0.0f);
    if (shape.Type == NavShape::Kind::Circle) {
        float radius = std::abs(shape.Radius) + margin;
        // Written as a negation so that a NaN radius gives an empty ring as well.
        if (!(radius > 0))
            return {};
        // Corners outside the circle, so the sides touch it rather than cut it.
        return Polygon(shape.Center, radius / std::cos(Pi / static_cast<float>(std::max(sides, 3))), sides);
    }
    float hx = std::abs(shape.Size.x) / 2;
    float hy = std::abs(shape.Size.y) / 2;
    if (margin <= 0) {
        if (!(hx > 0 && hy > 0))
            return {};
        return Placed({{hx, -hy}, {hx, hy}, {-hx, hy}, {-hx, -hy}}, shape.Center, shape.AngleDegrees);
    }
    // Straight sides `margin` out, and each corner cut where it touches the corner's circle of that radius.
    float m = margin;
    // With a margin of 1, k is about 0.414: the cut runs from (hx + 1, hy + 0.414) to (hx + 0.414,
    // hy + 1), and its middle lies exactly 1 from the box's corner, where it touches the circle.
    float k = margin * (std::sqrt(2.0f) - 1);
    return Placed({{hx + m, -hy - k},
                   {hx + m, hy + k},
                   {hx + k, hy + m},
                   {-hx - k, hy + m},
                   {-hx - m, hy + k},
                   {-hx - m, -hy - k},
                   {-hx - k, -hy - m},
                   {hx + k, -hy - m}},
                  shape.Center, shape.AngleDegrees);
}

NavRing InnerRing(const NavShape& shape, int sides) {
    if (shape.Type == NavShape::Kind::Circle) {
        float radius = std::abs(shape.Radius);
        return radius > 0 ? Polygon(shape.Center, radius, sides) : NavRing{};
    }
    // Without a margin a box's ring is exact, so it does not reach outside the box and serves here
    // too.
    return GrownRing(shape, 0, sides);
}

} // namespace Engine
