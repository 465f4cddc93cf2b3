#pragma once
// The plane geometry behind the 2D colliders, as plain values and functions: a collider describes its outline in its
// node's space (LocalShape2D); PlaceShape maps that outline through a transform, which may scale to nothing or mirror,
// into the pieces the solver takes (PlacedShape2D). ConvexPieces cuts a concave outline into convex pieces. Lengths are
// world units.

#include "Engine/Core/Math.hpp"

#include <span>
#include <vector>

namespace Engine {

// A 2D affine map: Linear * p + Translation.
struct Affine2 {
    glm::mat2 Linear{1};
    Vec2 Translation{0};

    Vec2 Apply(Vec2 point) const { return Linear * point + Translation; }
    float Determinant() const { return glm::determinant(Linear); }
    // Element-wise within `tolerance`, relative to the element's size.
    bool NearlyEquals(const Affine2& other, float tolerance = 1e-5f) const;
    // The map that takes a point of the frame (position, angle) to world space, and its inverse.
    static Affine2 Frame(Vec2 position, float radians);
    Affine2 Inverse() const;
    friend Affine2 operator*(const Affine2& a, const Affine2& b) {
        return {a.Linear * b.Linear, a.Linear * b.Translation + a.Translation};
    }
};

// The x-y part of a node's world matrix.
Affine2 PlanarPart(const Mat4& world);

struct Circle2D {
    Vec2 Center{0};
    float Radius = 0;
};

// A capsule: a rectangle of Size with round ends along its long axis (y when Vertical).
struct Capsule2D {
    Vec2 Center{0};
    Vec2 Size{0};
    bool Vertical = true;
};

// A collider's outline in its node's space.
struct LocalShape2D {
    std::vector<Circle2D> Circles;
    std::vector<Capsule2D> Capsules;
    std::vector<std::vector<Vec2>> Convex; // each convex, at most MaxPolygonVertices corners
    std::vector<Vec2> Chain;               // a line through these points
    bool ChainLoop = false;                // closes the chain back to its first point
};

struct Segment2D {
    Vec2 A{0}, B{0};
};

// What the solver takes: circles, convex polygons (counter-clockwise, corners apart) and segments.
struct PlacedShape2D {
    std::vector<Circle2D> Circles;
    std::vector<std::vector<Vec2>> Polygons;
    std::vector<Segment2D> Segments;

    bool Empty() const { return Circles.empty() && Polygons.empty() && Segments.empty(); }
};

// The solver's limits: corners of one convex piece, corners closer than WeldDistance count as one, and smaller
// circles, pieces and segments are dropped (a collider scaled to nothing has no shape rather than a broken one).
inline constexpr int MaxPolygonVertices = 8;
inline constexpr float WeldDistance = 0.003f;
inline constexpr float MinRadius = 1e-4f;
inline constexpr float MinArea = 1e-6f;
inline constexpr float MinSegmentLength = 0.006f;

// Maps a local outline through `transform`. A circle under uneven scale takes the larger scale; a capsule keeps its
// round ends whatever the scale; a mirrored polygon keeps its counter-clockwise order.
PlacedShape2D PlaceShape(const LocalShape2D& shape, const Affine2& transform);

// Positive for a counter-clockwise outline.
float SignedArea(std::span<const Vec2> polygon);
// Inside or on the edge of a simple polygon of either winding.
bool ContainsPoint(std::span<const Vec2> polygon, Vec2 point);
// The convex hull, counter-clockwise, with points closer than `weld` merged and straight corners removed; empty when
// fewer than three corners or less than MinArea remain.
std::vector<Vec2> ConvexHull(std::span<const Vec2> points, float weld = WeldDistance);
// Cuts a simple polygon of either winding into convex pieces of at most `maxVertices` corners, counter-clockwise, that
// cover it exactly. Repeated and straight corners are ignored; fewer than three corners give nothing.
std::vector<std::vector<Vec2>> ConvexPieces(std::span<const Vec2> polygon, int maxVertices = MaxPolygonVertices);

} // namespace Engine
