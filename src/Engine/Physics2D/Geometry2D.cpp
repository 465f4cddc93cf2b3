/*
 * Turns collider outlines into simple shapes, with functions that keep no state between calls.
 * ConvexPieces tidies the corners, makes them counter-clockwise, clips triangles and merges those
 * back into larger convex pieces. The steps in between work on indices into the tidied points, so
 * shared corners compare exactly. PlaceShape maps an outline through a transform and sends its
 * polygons through ConvexHull, which restores their order and drops what has become too thin.
 */
#include "Engine/Physics2D/Geometry2D.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// The turn at `b` on the way a -> b -> c: positive to the left. Relative to the edge lengths, so that straightness
// does not depend on size.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    // The result is the sine of the turning angle: a square left corner gives 1 whether its sides
    // measure 0.01 or 100. An edge of no length gives 0, which reads as straight.
    const Vec2 u = b - a, v = c - b;
    const float scale = glm::length(u) * glm::length(v);
    return scale > 0 ? Cross(u, v) / scale : 0.0f;
}

constexpr float StraightTurn = 1e-5f;

// Drops repeated points (also across the wrap) and straight corners.
std::vector<Vec2> Clean(std::span<const Vec2> input) {
    std::vector<Vec2> points;
    for (Vec2 p : input)
        if (points.empty() || glm::distance(points.back(), p) > 1e-6f)
            points.push_back(p);
    // The outline closes by itself, so a last point equal to the first would leave an edge of no
    // length.
    while (points.size() > 1 && glm::distance(points.front(), points.back()) <= 1e-6f)
        points.pop_back();
    bool changed = true;
    // Erasing a corner gives its neighbours a new edge and makes the index skip a point, so passes
    // repeat until one removes nothing.
    while (changed && points.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
            const std::size_t n = points.size();
            const Vec2 a = points[(i + n - 1) % n], b = points[i], c = points[(i + 1) % n];
            // Running straight on and doubling back both have a turn of 0; the dot product tells
            // them apart. In (0,0), (1,0), (2,0) it is 1 and the middle point goes; in (0,0),
            // (2,0), (1,0) it is -2 and the tip stays.
            if (std::fabs(Turn(a, b, c)) <= StraightTurn && glm::dot(b - a, c - b) > 0) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            }
        }
    }
    return points.size() >= 3 ? points : std::vector<Vec2>{};
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Counter-clockwise triangle; points on an edge count as inside, so no ear is cut across another corner.
    const float eps = -1e-7f;
    // Cross is not divided by the edge lengths here, so the tolerance is an area, not a distance.
    return Cross(b - a, p - a) >= eps && Cross(c - b, p - b) >= eps && Cross(a - c, p - c) >= eps;
}

// Ear clipping of a counter-clockwise simple polygon into triangles of indices.
std::vector<std::vector<int>> Triangulate(const std::vector<Vec2>& points) {
    std::vector<int> ring(points.size());
    for (std::size_t i = 0; i < ring.size(); ++i)
        ring[i] = static_cast<int>(i);
    std::vector<std::vector<int>> triangles;
    // Each round removes one corner or stops, so n corners give at most n - 2 triangles.
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        // The value n means that none was found, as it is one past the last position.
        std::size_t ear = n, fallback = n;
        float bestTurn = -1;
        for (std::size_t k = 0; k < n && ear == n; ++k) {
            const int ia = ring[(k + n - 1) % n], ib = ring[k], ic = ring[(k + 1) % n];
            const Vec2 a = points[ia], b = points[ib], c = points[ic];
            const float turn = Turn(a, b, c);
            if (turn <= StraightTurn)
                continue;
            bool empty = true;
            for (std::size_t m = 0; m < n && empty; ++m) {
                const int im = ring[m];
                if (im == ia || im == ib || im == ic)
                    continue;
                const Vec2 p = points[im];
                // Where an outline touches itself, two indices share one place. Such a point would
                // count as inside and block the ear.
                if (p == a || p == b || p == c)
                    continue;
                empty = !InTriangle(p, a, b, c);
            }
            if (empty)
                ear = k;
            else if (turn > bestTurn) { // kept for an outline that crosses itself
                // Turn is a sine, so among blocked corners the one nearest a right angle wins.
                bestTurn = turn;
                fallback = k;
            }
        }
        if (ear == n)
            ear = fallback;
        if (ear == n) // only straight or reflex corners left: nothing with area remains
            break;
        const int ia = ring[(ear + n - 1) % n], ib = ring[ear], ic = ring[(ear + 1) % n];
        triangles.push_back({ia, ib, ic});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    // After an early break the ring has more than three corners and adds nothing here. The area
    // test keeps out a flat or clockwise remainder.
    if (ring.size() == 3 && Cross(points[ring[1]] - points[ring[0]], points[ring[2]] - points[ring[0]]) > 0)
        triangles.push_back(ring);
    return triangles;
}

bool IsConvex(const std::vector<int>& piece, const std::vector<Vec2>& points) {
    const std::size_t n = piece.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Turn(points[piece[(i + n - 1) % n]], points[piece[i]], points[piece[(i + 1) % n]]) < -StraightTurn)
            return false;
    return true;
}

// Joins two pieces across their shared edge (a -> b in `p`, b -> a in `q`); empty when they share none.
std::vector<int> Join(const std::vector<int>& p, const std::vector<int>& q) {
    // Both pieces run the same way round, so a shared edge appears in opposite directions. With p
    // = {3, 0, 1} and q = {1, 2, 3}, edge 1 -> 3 of p meets 3 -> 1 of q: p gives 3, 0, 1, then q
    // adds 2.
    const std::size_t np = p.size(), nq = q.size();
    for (std::size_t i = 0; i < np; ++i) {
        const int a = p[i], b = p[(i + 1) % np];
        for (std::size_t j = 0; j < nq; ++j) {
            if (q[j] != b || q[(j + 1) % nq] != a)
                continue;
            std::vector<int> joined;
            for (std::size_t k = 0; k < np; ++k) // b ... a around p
                joined.push_back(p[(i + 1 + k) % np]);
            for (std::size_t k = 2; k < nq; ++k) // after a, up to before b, around q
                joined.push_back(q[(j + k) % nq]);
            return joined;
        }
    }
    return {};
}
} // namespace

bool Affine2::NearlyEquals(const Affine2& other, float tolerance) const {
    // The added 1 keeps the allowance from vanishing near zero: by default 0 may be off by 0.00001
    // and 100 by about 0.001. A NaN element makes the result false.
    auto near = [tolerance](float a, float b) { return std::fabs(a - b) <= tolerance * (1 + std::fabs(a)); };
    return near(Linear[0][0], other.Linear[0][0]) && near(Linear[0][1], other.Linear[0][1]) &&
           near(Linear[1][0], other.Linear[1][0]) && near(Linear[1][1], other.Linear[1][1]) &&
           near(Translation.x, other.Translation.x) && near(Translation.y, other.Translation.y);
}

Affine2 Affine2::Frame(Vec2 position, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    // glm fills matrices by column, so the x axis goes to (c, s) and the y axis to (-s, c): a
    // counter-clockwise turn.
    return {glm::mat2(c, s, -s, c), position};
}

Affine2 Affine2::Inverse() const {
    const float det = Determinant();
    // A map flattened to nothing has no inverse, and dividing by its determinant would give
    // infinities. The zero matrix sends every point to -Translation instead.
    if (std::fabs(det) < 1e-30f)
        return {glm::mat2(0), -Translation};
    const glm::mat2 inv = glm::inverse(Linear);
    // Undoing q = L * p + T gives p = inv * q - inv * T, so the translation goes through the
    // inverse too.
    return {inv, -(inv * Translation)};
}

Affine2 PlanarPart(const Mat4& world) {
    // Takes x and y of the two axis columns and the position column. Depth is dropped, so a node
    // tilted out of the plane comes out foreshortened.
    return {glm::mat2(Vec2(world[0]), Vec2(world[1])), Vec2(world[3])};
}

float SignedArea(std::span<const Vec2> polygon) {
    float area = 0;
    // Shoelace sum: the square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0, halved to 1. An
    // empty span gives 0.
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i)
        area += Cross(polygon[i], polygon[(i + 1) % n]);
    return area * 0.5f;
}

bool ContainsPoint(std::span<const Vec2> polygon, Vec2 point) {
    const std::size_t n = polygon.size();
    if (n < 3)
        return false;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = polygon[i], b = polygon[j];
        // On the edge counts as inside.
        const Vec2 ab = b - a, ap = point - a;
        const float len2 = glm::dot(ab, ab);
        if (len2 > 0) {
            const float t = glm::dot(ap, ab) / len2;
            if (t >= 0 && t <= 1 && glm::length(ap - ab * t) <= 1e-6f)
                return true;
        }
        // Counts crossings of a ray towards +x; an odd count means inside. Treating one end as
        // above and the other as not makes a level edge fail before the division. For (0.5, 0.5)
        // in the unit square, just the side at x = 1 flips the flag.
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

std::vector<Vec2> ConvexHull(std::span<const Vec2> input, float weld) {
    std::vector<Vec2> points;
    for (Vec2 p : input) {
        // One bad coordinate voids the whole hull, since NaN would break the ordering the sort
        // needs.
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return {};
        bool unique = true;
        for (Vec2 q : points)
            if (glm::distance(p, q) < weld) {
                unique = false;
                break;
            }
        if (unique)
            points.push_back(p);
    }
    if (points.size() < 3)
        return {};
    std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Andrew's monotone chain; straight corners are dropped.
    std::vector<Vec2> hull(points.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The way back builds the upper side, starting next to the rightmost point. The bound `lower`
    // stops it from popping corners of the finished lower side.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The way back ends on the starting point, so the last entry repeats the first and is cut.
    hull.resize(k > 0 ? k - 1 : 0);
    if (hull.size() < 3 || SignedArea(hull) < MinArea)
        return {};
    return hull;
}

std::vector<std::vector<Vec2>> ConvexPieces(std::span<const Vec2> polygon, int maxVertices) {
    std::vector<Vec2> points = Clean(polygon);
    if (points.empty())
        return {};
    if (SignedArea(points) < 0)
        std::reverse(points.begin(), points.end());

    // Triangulate, then join neighbours while the union stays convex and small enough (Hertel and Mehlhorn): at most
    // four times the fewest pieces, and in practice close to it.
    std::vector<std::vector<int>> pieces = Triangulate(points);
    const std::size_t limit = static_cast<std::size_t>(std::max(3, maxVertices));
    bool joined = true;
    // A join changes the list, so the search starts over. It ends because each join leaves one
    // piece fewer.
    while (joined) {
        joined = false;
        for (std::size_t i = 0; i < pieces.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < pieces.size() && !joined; ++j) {
                // The shared edge's two corners count once: two triangles make 3 + 3 - 2 = 4
                // corners.
                if (pieces[i].size() + pieces[j].size() - 2 > limit)
                    continue;
                std::vector<int> candidate = Join(pieces[i], pieces[j]);
                if (candidate.empty() || !IsConvex(candidate, points))
                    continue;
                pieces[i] = std::move(candidate);
                // j is greater than i, so the merged piece keeps its position.
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
            }
        }
    }

    std::vector<std::vector<Vec2>> result;
    result.reserve(pieces.size());
    for (auto& piece : pieces) {
        std::vector<Vec2> corners;
        for (int index : piece)
            corners.push_back(points[static_cast<std::size_t>(index)]);
        result.push_back(std::move(corners));
    }
    return result;
}

PlacedShape2D PlaceShape(const LocalShape2D& shape, const Affine2& transform) {
    PlacedShape2D placed;
    const Vec2 xAxis = transform.Linear[0], yAxis = transform.Linear[1];
    const float xScale = glm::length(xAxis), yScale = glm::length(yAxis);

    for (const Circle2D& circle : shape.Circles) {
        const float radius = std::fabs(circle.Radius) * std::max(xScale, yScale);
        if (radius >= MinRadius && std::isfinite(radius))
            placed.Circles.push_back({transform.Apply(circle.Center), radius});
    }

    for (const Capsule2D& capsule : shape.Capsules) {
        // Length and width are measured after scaling. A vertical capsule of 0.5 by 1 at scale 2
        // becomes 1 wide and 2 long, with radius 0.5.
        const Vec2 axis = capsule.Vertical ? yAxis : xAxis;
        const float axisScale = capsule.Vertical ? yScale : xScale;
        const float length = std::fabs(capsule.Vertical ? capsule.Size.y : capsule.Size.x) * axisScale;
        const float width =
            std::fabs(capsule.Vertical ? capsule.Size.x : capsule.Size.y) * (capsule.Vertical ? xScale : yScale);
        const float radius = width * 0.5f;
        const Vec2 center = transform.Apply(capsule.Center);
        if (radius < MinRadius || !std::isfinite(radius))
            continue;
        // Without a straight part one circle is enough, and leaving here also avoids dividing by a
        // zero axisScale. Stretched four times sideways, 0.5 by 1 becomes 2 wide and 1 long: a
        // circle of radius 1.
        if (length <= width || axisScale <= 0) {
            placed.Circles.push_back({center, radius});
            continue;
        }
        const Vec2 along = axis / axisScale * (length * 0.5f - radius);
        // Perpendicular to the mapped axis rather than along the other one, so a skewing transform
        // does not slant the sides.
        const Vec2 across = Vec2(-axis.y, axis.x) / axisScale * radius;
        placed.Circles.push_back({center + along, radius});
        placed.Circles.push_back({center - along, radius});
        const Vec2 corners[] = {center + along + across, center - along + across, center - along - across,
                                center + along - across};
        // When the middle is too small for the hull's limits, the two end circles remain.
        if (auto hull = ConvexHull(corners); !hull.empty())
            placed.Polygons.push_back(std::move(hull));
    }

    for (const auto& polygon : shape.Convex) {
        std::vector<Vec2> corners;
        corners.reserve(polygon.size());
        for (Vec2 p : polygon)
            corners.push_back(transform.Apply(p));
        // Mirroring reverses the corner order; the hull rebuilds it, and gives nothing for a piece
        // squeezed flat.
        if (auto hull = ConvexHull(corners); !hull.empty())
            placed.Polygons.push_back(std::move(hull));
    }

    std::vector<Vec2> chain;
    for (Vec2 p : shape.Chain) {
        const Vec2 q = transform.Apply(p);
        if (!std::isfinite(q.x) || !std::isfinite(q.y))
            continue;
        // Distance is taken from the last kept point, so short steps add up: at 0, 0.004 and 0.008
        // along a line, the second goes and the third stays.
        if (chain.empty() || glm::distance(chain.back(), q) >= MinSegmentLength)
            chain.push_back(q);
    }
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        placed.Segments.push_back({chain[i], chain[i + 1]});
    // With two points, a closing segment would only retrace the first.
    if (shape.ChainLoop && chain.size() >= 3 && glm::distance(chain.back(), chain.front()) >= MinSegmentLength)
        placed.Segments.push_back({chain.back(), chain.front()});
    return placed;
}

} // namespace Engine
