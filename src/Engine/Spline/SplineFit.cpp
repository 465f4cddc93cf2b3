#include "Engine/Spline/SplineFit.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

constexpr float SamePoint = 1e-6f;

struct Cubic {
    Vec3 P0, P1, P2, P3;

    Vec3 At(float u) const {
        float v = 1 - u;
        return v * v * v * P0 + 3 * v * v * u * P1 + 3 * v * u * u * P2 + u * u * u * P3;
    }
};

// Distance from a point to a cubic: the best of a coarse scan, then narrowed by halving steps around it.
float DistanceToCubic(const Cubic& cubic, const Vec3& point) {
    constexpr int Scan = 24;
    float bestU = 0;
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i <= Scan; ++i) {
        float u = static_cast<float>(i) / Scan;
        float d = glm::length(cubic.At(u) - point);
        if (d < best) {
            best = d;
            bestU = u;
        }
    }
    float step = 1.0f / Scan;
    for (int i = 0; i < 20; ++i) {
        step /= 2;
        for (float u : {bestU - step, bestU + step}) {
            if (u < 0 || u > 1)
                continue;
            float d = glm::length(cubic.At(u) - point);
            if (d < best) {
                best = d;
                bestU = u;
            }
        }
    }
    return best;
}

// The kept knots as an index ring over the points, with their smooth tangents worked out on demand.
class Reducer {
public:
    Reducer(std::span<const Vec3> points, bool closed) : points_(points), closed_(closed) {
        kept_.resize(points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            kept_[i] = i;
    }

    const std::vector<std::size_t>& Kept() const { return kept_; }

    // Whether dropping kept knot `k` keeps every point between its second neighbours within the tolerance.
    bool CanDrop(std::size_t k, float tolerance) const {
        std::vector<std::size_t> trial = kept_;
        trial.erase(trial.begin() + static_cast<std::ptrdiff_t>(k));
        std::size_t n = trial.size();
        // Segments whose shape changes: the one that now spans the gap, and those beside it whose end tangents moved.
        std::size_t gap = (k + n - 1) % n;
        for (int offset = -1; offset <= 1; ++offset) {
            std::ptrdiff_t s = static_cast<std::ptrdiff_t>(gap) + offset;
            if (closed_)
                s = (s + static_cast<std::ptrdiff_t>(n)) % static_cast<std::ptrdiff_t>(n);
            else if (s < 0 || s >= static_cast<std::ptrdiff_t>(n) - 1)
                continue;
            if (!SegmentHolds(trial, static_cast<std::size_t>(s), tolerance))
                return false;
        }
        return true;
    }

    void Drop(std::size_t k) { kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(k)); }

private:
    SplineKnot KnotOf(const std::vector<std::size_t>& kept, std::size_t i) const {
        std::size_t n = kept.size();
        SplineKnot knot{.Position = points_[kept[i]]};
        const Vec3* previous = nullptr;
        const Vec3* next = nullptr;
        if (i > 0 || (closed_ && n > 2))
            previous = &points_[kept[(i + n - 1) % n]];
        if (i + 1 < n || (closed_ && n > 2))
            next = &points_[kept[(i + 1) % n]];
        SmoothKnotTangents(knot, previous, next);
        return knot;
    }

    // Segment s of the trial runs from kept[s] to kept[s + 1]; every point between them must lie near it.
    bool SegmentHolds(const std::vector<std::size_t>& kept, std::size_t s, float tolerance) const {
        std::size_t n = kept.size();
        SplineKnot a = KnotOf(kept, s);
        SplineKnot b = KnotOf(kept, (s + 1) % n);
        Cubic cubic{a.Position, a.Position + a.TangentOut, b.Position + b.TangentIn, b.Position};
        std::size_t first = kept[s];
        std::size_t last = kept[(s + 1) % n];
        std::size_t count = points_.size();
        for (std::size_t i = (first + 1) % count; i != last; i = (i + 1) % count)
            if (DistanceToCubic(cubic, points_[i]) > tolerance)
                return false;
        return true;
    }

    std::span<const Vec3> points_;
    bool closed_;
    std::vector<std::size_t> kept_;
};

} // namespace

std::optional<Spline> FitSpline(std::span<const Vec3> points, bool closed, float tolerance) {
    std::vector<Vec3> distinct;
    distinct.reserve(points.size());
    for (const Vec3& point : points) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
            return std::nullopt;
        if (distinct.empty() || glm::length(point - distinct.back()) > SamePoint)
            distinct.push_back(point);
    }
    if (closed && distinct.size() > 1 && glm::length(distinct.back() - distinct.front()) <= SamePoint)
        distinct.pop_back();
    if (distinct.size() < (closed ? 3u : 2u))
        return std::nullopt;

    Reducer reducer(distinct, closed);
    if (tolerance > 0) {
        // Greedy passes: an open spline keeps its two ends, a closed one its first knot and at least three.
        bool dropped = true;
        while (dropped) {
            dropped = false;
            std::size_t k = 1;
            while (k < reducer.Kept().size()) {
                std::size_t n = reducer.Kept().size();
                bool isEnd = !closed && k == n - 1;
                if (isEnd || n <= (closed ? 3u : 2u))
                    break;
                if (reducer.CanDrop(k, tolerance)) {
                    reducer.Drop(k);
                    dropped = true;
                } else {
                    ++k;
                }
            }
        }
    }

    std::vector<Vec3> kept;
    kept.reserve(reducer.Kept().size());
    for (std::size_t index : reducer.Kept())
        kept.push_back(distinct[index]);
    return Spline::Through(kept, closed);
}

} // namespace Engine
