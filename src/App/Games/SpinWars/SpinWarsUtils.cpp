/*
 * Picks random points, by trial inside a bounding box for shapes and by a polar formula for the
 * unit disc.
 */
#include "App/Games/SpinWars/SpinWarsUtils.hpp"

#include "Engine/Physics2D/Colliders2D.hpp"

#include <cmath>

namespace Zintworks::Duomino::SpinWars {

using namespace Engine;

Vec3 SpinWarsUtils::GetRandomPointInBounds(Vec2 min, Vec2 max, const std::function<bool(Vec2)>& inside,
                                           Random& random) {
    // The cap keeps the loop finite when the test accepts little or nothing of the box; the centre
    // returned then has not been put to the test.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const Vec2 point{random.Range(min.x, max.x), random.Range(min.y, max.y)};
        if (inside(point))
            return Vec3(point, 0);
    }
    return Vec3((min + max) * 0.5f, 0);
}

Vec3 SpinWarsUtils::GetRandomPointInPolygon(const PolygonCollider2D& polygon, Random& random) {
    const Bounds2D bounds = polygon.Bounds();
    return GetRandomPointInBounds(
        bounds.Min, bounds.Max, [&polygon](Vec2 point) { return polygon.OverlapPoint(point); }, random);
}

Vec2 SpinWarsUtils::RandomInsideUnitCircle(Random& random) {
    // The square root of a uniform radius spreads the points evenly over the disc.
    const float angle = random.Range(0.0f, 6.2831853f);
    // A draw of 0.25 gives radius 0.5, matching the quarter of the disc's area that lies within
    // it.
    const float radius = std::sqrt(random.Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

} // namespace Zintworks::Duomino::SpinWars
