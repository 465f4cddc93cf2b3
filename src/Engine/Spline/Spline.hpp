#pragma once
// Spline: a chain of cubic Bezier segments through knots, open or closed, parametrised by length. The parameter t
// runs from 0 at the first knot to 1 at the end (back at the first knot when closed), and equal steps of t cover
// equal distances. Positions and lengths are in the units of the knots (a container's local space). A spline is a
// plain value: copies are independent, and const calls are safe from several threads.

#include "Engine/Core/Math.hpp"

#include <span>
#include <vector>

namespace Engine {

// One knot. The tangents are offsets from the position to the Bezier control points on either side, so a knot with
// zero tangents makes a corner. `Up` is the knot's up vector; the default suits a spline drawn in the xy plane.
struct SplineKnot {
    Vec3 Position{0};
    Vec3 TangentIn{0};
    Vec3 TangentOut{0};
    Vec3 Up{0, 0, 1};

    bool operator==(const SplineKnot&) const = default;
};

// What evaluating a spline gives: the position, the unit direction of travel, the up vector (unit, square to the
// tangent) and the parameter that was asked for. With the default up, Tangent x Up points to the right of the
// direction of travel as the xy plane is seen with y up.
struct SplineSample {
    Vec3 Position{0};
    Vec3 Tangent{0};
    Vec3 Up{0, 0, 1};
    float T = 0;
};

// The result of a nearest-point search: the parameter, the point there and its distance to the point searched for.
struct SplineNearest {
    float T = 0;
    Vec3 Position{0};
    float Distance = 0;
};

class Spline {
public:
    Spline() = default;
    Spline(std::vector<SplineKnot> knots, bool closed);
    // Knots at `points` with tangents chosen so the curve passes smoothly through each (see SmoothTangents).
    static Spline Through(std::span<const Vec3> points, bool closed);

    // --- Knots ------------------------------------------------------------------------------------------------------
    const std::vector<SplineKnot>& Knots() const { return knots_; }
    int KnotCount() const { return static_cast<int>(knots_.size()); }
    const SplineKnot& Knot(int index) const { return knots_[static_cast<std::size_t>(index)]; }
    void SetKnot(int index, const SplineKnot& knot);
    void AddKnot(const SplineKnot& knot);
    void InsertKnot(int index, const SplineKnot& knot);
    void RemoveKnot(int index);
    void SetKnots(std::vector<SplineKnot> knots);
    void Clear() { SetKnots({}); }
    bool Closed() const { return closed_; }
    void SetClosed(bool closed);
    // Sets every knot's tangents for a smooth curve through the current positions.
    void SmoothTangents();

    // --- Evaluation -------------------------------------------------------------------------------------------------
    // Segments: one per pair of neighbouring knots, plus the closing one of a closed spline.
    int SegmentCount() const { return static_cast<int>(segments_.size()); }
    float Length() const { return length_; }
    // On a closed spline any t wraps into [0, 1); on an open one t is clamped to [0, 1]. An empty spline gives zeros;
    // a single knot, its position with a zero tangent.
    SplineSample Evaluate(float t) const;
    Vec3 Position(float t) const { return Evaluate(t).Position; }
    Vec3 Tangent(float t) const { return Evaluate(t).Tangent; }
    Vec3 Up(float t) const { return Evaluate(t).Up; }
    // The parameter of the knot at `index` (0 for the first).
    float KnotT(int index) const;
    // The parameter `distance` further along from `fromT` (back for a negative distance), clamped to [0, 1] even on
    // a closed spline, so a walker that wants to go round wraps the result itself.
    float PointAtDistance(float fromT, float distance) const;

    // Coarse-to-fine search for the point nearest to `point` in the window [fromT, fromT + spanT]: each of
    // `iterations` rounds samples the window at SubdivisionCount(window length, resolution) points, takes the chord
    // nearest to the point, and narrows the window to that chord. The window is not wrapped: on a closed spline it may
    // run past 1 (evaluation wraps) and the T returned then lies past 1 too. Iterations of 0 or less find nothing
    // (distance +infinity).
    SplineNearest Nearest(Vec3 point, float fromT = 0, float spanT = 1, int resolution = 4, int iterations = 2) const;
    // Samples for a stretch of `length` units at a resolution (clamped to 2..64): grows with the square root of the
    // length, at least 6 and at most 1024.
    static int SubdivisionCount(float length, int resolution);

    // --- Direction --------------------------------------------------------------------------------------------------
    // The same curve run the other way: Reversed().Evaluate(t) is Evaluate(1 - t) with the tangent turned round. A
    // closed spline keeps its first knot, so t = 0 stays where it was.
    Spline Reversed() const;
    void Reverse() { *this = Reversed(); }

    bool operator==(const Spline& other) const { return closed_ == other.closed_ && knots_ == other.knots_; }

private:
    // Sub-intervals of each segment in the length table.
    static constexpr int TableSteps = 32;

    struct Segment {
        Vec3 P0, P1, P2, P3;
        Vec3 Up0, Up1;
        float Start = 0;                       // distance from the spline's start to this segment
        float Cumulative[TableSteps + 1] = {}; // distance within the segment at u = k / TableSteps
    };

    void Rebuild();
    void RebuildSegment(int index);
    void RebuildTotals();
    void RebuildAround(int knot);
    // The segment and its own parameter u at a distance from the start.
    void Locate(float distance, int& segment, float& u) const;
    static float ArcLength(const Segment& segment, float u0, float u1);

    std::vector<SplineKnot> knots_;
    bool closed_ = false;
    std::vector<Segment> segments_;
    std::vector<float> knotDistance_;
    float length_ = 0;
};

// The tangents that SmoothTangents gives a knot between `previous` and `next`: along the slope of the parabola
// through the three, each a third of the distance to its own neighbour, so uneven spacing neither kinks nor
// overshoots. An open end points at its neighbour.
void SmoothKnotTangents(SplineKnot& knot, const Vec3* previous, const Vec3* next);

} // namespace Engine
