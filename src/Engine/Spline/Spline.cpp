/*
 * Turns knots into cached Bezier segments, each with a table of arc lengths, and answers queries
 * from that cache. A change to the knots rebuilds the affected segments and then the running
 * totals, in that order, because the totals add up the tables. Evaluation goes from t to a
 * distance, from the distance to a segment and its own u, and from there to the Bezier formulas.
 * The nearest-point search is built on evaluation alone. Queries only read the cache.
 */
#include "Engine/Spline/Spline.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

Vec3 BezierPoint(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float u) {
    float v = 1 - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
}

// Its length is the speed, in units of distance per unit of u, which ArcLength integrates and
// Locate divides by. It is zero at a knot whose tangent on that side is zero.
Vec3 BezierDerivative(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float u) {
    float v = 1 - u;
    return 3 * v * v * (p1 - p0) + 6 * v * u * (p2 - p1) + 3 * u * u * (p3 - p2);
}

// Five-point Gauss-Legendre on [-1, 1]: exact for the polynomial part of a short stretch of a cubic's speed.
constexpr float GaussNodes[5] = {0.0f, -0.5384693101f, 0.5384693101f, -0.9061798459f, 0.9061798459f};
// Paired with GaussNodes by index. They add up to 2, the width of [-1, 1], which is why ArcLength
// scales its sum by half the interval.
constexpr float GaussWeights[5] = {0.5688888889f, 0.4786286705f, 0.4786286705f, 0.2369268851f, 0.2369268851f};

// NaN and infinities become 0. When closed, 2.25 gives 0.25, -0.25 gives 0.75 and 1 gives 0; when
// open, the same values give 1, 0 and 1.
float WrapOrClamp(float t, bool closed) {
    if (!std::isfinite(t))
        return 0;
    if (closed)
        return t - std::floor(t);
    return std::clamp(t, 0.0f, 1.0f);
}

// A vector too short to have a direction gives exactly zero, which callers compare against to pick
// a fallback.
Vec3 SafeNormalize(Vec3 v) {
    float length = glm::length(v);
    return length > 1e-12f ? v / length : Vec3(0);
}

} // namespace

Spline::Spline(std::vector<SplineKnot> knots, bool closed) : knots_(std::move(knots)), closed_(closed) {
    Rebuild();
}

Spline Spline::Through(std::span<const Vec3> points, bool closed) {
    std::vector<SplineKnot> knots;
    knots.reserve(points.size());
    for (const Vec3& point : points)
        knots.push_back({.Position = point});
    // Fills the fields directly so the tables are built once, by SmoothTangents, and not first for
    // knots without tangents.
    Spline spline;
    spline.knots_ = std::move(knots);
    spline.closed_ = closed;
    spline.SmoothTangents();
    return spline;
}

// The index must name an existing knot. Only the segments touching it are recomputed, but the
// totals always are, since later segments start at new distances.
void Spline::SetKnot(int index, const SplineKnot& knot) {
    knots_[static_cast<std::size_t>(index)] = knot;
    RebuildAround(index);
}

void Spline::AddKnot(const SplineKnot& knot) {
    knots_.push_back(knot);
    int n = KnotCount();
    int count = n < 2 ? 0 : (closed_ ? n : n - 1);
    // Going from 3 to 4 knots on a closed spline, segment 2 used to return to knot 0 and now leads
    // to knot 3, and segment 3 becomes the closing one. On an open spline only segment 2 is new.
    segments_.resize(static_cast<std::size_t>(count));
    // The new segment, and on a closed spline the closing one that now starts at the new knot.
    for (int s = std::max(0, n - 2); s < count; ++s)
        RebuildSegment(s);
    RebuildTotals();
}

void Spline::InsertKnot(int index, const SplineKnot& knot) {
    // An index equal to KnotCount() appends. Later segments shift by one, hence the full rebuild.
    knots_.insert(knots_.begin() + index, knot);
    Rebuild();
}

void Spline::RemoveKnot(int index) {
    knots_.erase(knots_.begin() + index);
    Rebuild();
}

void Spline::SetKnots(std::vector<SplineKnot> knots) {
    knots_ = std::move(knots);
    Rebuild();
}

// Tangents stay as they are; call SmoothTangents to fit them to the new ends.
void Spline::SetClosed(bool closed) {
    if (closed_ == closed)
        return;
    closed_ = closed;
    Rebuild();
}

// Reads the knot's position and writes only its tangents; a null neighbour means there is none on
// that side. With neighbours 1 unit before and 3 after, the unit directions of the two chords
// count 3 to 1, and the tangents are 1/3 and 1 long.
void SmoothKnotTangents(SplineKnot& knot, const Vec3* previous, const Vec3* next) {
    const Vec3& at = knot.Position;
    if (previous && next) {
        // The slope of the parabola through the three points: the chord directions weighted by the far side's
        // length, which stays true to a circle however unevenly its points are spaced.
        float before = glm::length(at - *previous);
        float after = glm::length(*next - at);
        Vec3 direction(0);
        if (before > 0 && after > 0)
            direction = SafeNormalize((at - *previous) * (after / before) + (*next - at) * (before / after));
        // The direction is still zero when the knot coincides with a neighbour or the chords
        // cancel. The line between the neighbours is tried next, then the way to the next knot,
        // which covers a path that goes out and straight back. If all three points coincide, the
        // tangents end up zero.
        if (direction == Vec3(0))
            direction = SafeNormalize(*next - *previous);
        if (direction == Vec3(0))
            direction = SafeNormalize(*next - at);
        knot.TangentOut = direction * (after / 3);
        knot.TangentIn = -direction * (before / 3);
    } else if (next) {
        knot.TangentOut = (*next - at) / 3.0f;
        knot.TangentIn = -knot.TangentOut;
    } else if (previous) {
        knot.TangentIn = (*previous - at) / 3.0f;
        knot.TangentOut = -knot.TangentIn;
    } else {
        knot.TangentIn = knot.TangentOut = Vec3(0);
    }
}

void Spline::SmoothTangents() {
    int n = KnotCount();
    std::vector<Vec3> positions;
    positions.reserve(knots_.size());
    for (const SplineKnot& knot : knots_)
        positions.push_back(knot.Position);
    for (int i = 0; i < n; ++i) {
        const Vec3* previous = nullptr;
        const Vec3* next = nullptr;
        // Neighbours wrap round only from three knots up; with two, both would be the same knot,
        // so each is treated as an open end. With four closed knots, knot 0 has knot 3 before it.
        if (i > 0 || (closed_ && n > 2))
            previous = &positions[static_cast<std::size_t>((i + n - 1) % n)];
        if (i < n - 1 || (closed_ && n > 2))
            next = &positions[static_cast<std::size_t>((i + 1) % n)];
        SmoothKnotTangents(knots_[static_cast<std::size_t>(i)], previous, next);
    }
    Rebuild();
}

void Spline::Rebuild() {
    int n = KnotCount();
    // Four knots make 3 segments open and 4 closed; fewer than two make none, even when closed.
    int count = n < 2 ? 0 : (closed_ ? n : n - 1);
    segments_.assign(static_cast<std::size_t>(count), Segment{});
    for (int s = 0; s < count; ++s)
        RebuildSegment(s);
    RebuildTotals();
}

void Spline::RebuildAround(int knot) {
    int count = SegmentCount();
    // Leaves before the modulo below could divide by zero, yet still sizes knotDistance_.
    if (count == 0) {
        RebuildTotals();
        return;
    }
    // The segments that end and start at the knot.
    for (int s : {knot - 1, knot}) {
        // For knot 0 of a closed spline with 4 segments, -1 becomes 3, the closing segment. On an
        // open one -1 is skipped, as is the index past the end for the last knot.
        if (closed_)
            s = (s + count) % count;
        if (s >= 0 && s < count)
            RebuildSegment(s);
    }
    RebuildTotals();
}

void Spline::RebuildSegment(int index) {
    int n = KnotCount();
    const SplineKnot& a = knots_[static_cast<std::size_t>(index)];
    // The modulo matters only for the closing segment, whose end is knot 0.
    const SplineKnot& b = knots_[static_cast<std::size_t>((index + 1) % n)];
    Segment& segment = segments_[static_cast<std::size_t>(index)];
    segment.P0 = a.Position;
    segment.P1 = a.Position + a.TangentOut;
    segment.P2 = b.Position + b.TangentIn;
    segment.P3 = b.Position;
    segment.Up0 = a.Up;
    segment.Up1 = b.Up;
    // A running sum, so the table never decreases, which the binary search in Locate needs. The
    // control points must be set before this, because ArcLength reads them.
    segment.Cumulative[0] = 0;
    for (int k = 0; k < TableSteps; ++k) {
        float u0 = static_cast<float>(k) / TableSteps;
        float u1 = static_cast<float>(k + 1) / TableSteps;
        segment.Cumulative[k + 1] = segment.Cumulative[k] + ArcLength(segment, u0, u1);
    }
}

void Spline::RebuildTotals() {
    float distance = 0;
    for (Segment& segment : segments_) {
        segment.Start = distance;
        distance += segment.Cumulative[TableSteps];
    }
    length_ = distance;
    knotDistance_.assign(knots_.size(), 0.0f);
    // The last knot of an open spline starts no segment and gets the full length: open segments of
    // 2 and 3 units give knots at 0, 2 and 5.
    for (std::size_t i = 0; i < knots_.size(); ++i)
        knotDistance_[i] = i < segments_.size() ? segments_[i].Start : length_;
}

float Spline::ArcLength(const Segment& segment, float u0, float u1) {
    float half = (u1 - u0) / 2;
    float middle = (u1 + u0) / 2;
    float sum = 0;
    for (int i = 0; i < 5; ++i) {
        // Maps a node from [-1, 1] into [u0, u1]: for 0 to 0.5, the samples lie around 0.25, from
        // about 0.023 to 0.477.
        float u = middle + half * GaussNodes[i];
        sum += GaussWeights[i] * glm::length(BezierDerivative(segment.P0, segment.P1, segment.P2, segment.P3, u));
    }
    return sum * half;
}

// Needs at least one segment; Evaluate checks that before calling.
void Spline::Locate(float distance, int& segmentIndex, float& u) const {
    distance = std::clamp(distance, 0.0f, length_);
    // The last segment that starts at or before the distance.
    auto after = std::upper_bound(segments_.begin(), segments_.end(), distance,
                                  [](float d, const Segment& segment) { return d < segment.Start; });
    // With segments starting at 0, 2 and 5, a distance of 2 gives index 1: a distance right on a
    // knot belongs to the segment that starts there.
    segmentIndex = std::max(0, static_cast<int>(after - segments_.begin()) - 1);
    const Segment& segment = segments_[static_cast<std::size_t>(segmentIndex)];
    float local = distance - segment.Start;
    const float* table = segment.Cumulative;
    // Leaving out the first and last entries keeps k within 0 to TableSteps - 1, so table[k + 1]
    // exists even at the segment's very end.
    const float* step = std::upper_bound(table + 1, table + TableSteps, local);
    int k = static_cast<int>(step - table) - 1;
    float span = table[k + 1] - table[k];
    float fraction = span > 0 ? std::clamp((local - table[k]) / span, 0.0f, 1.0f) : 0.0f;
    float low = static_cast<float>(k) / TableSteps;
    float high = static_cast<float>(k + 1) / TableSteps;
    u = low + fraction * (high - low);
    // The table's straight-line guess is off where the speed changes along the step, most of all next to a knot
    // with a zero tangent, where the speed falls to nothing. Newton steps on the arc length, kept inside a shrinking
    // bracket and halving it when a step would leave it, put the point where the distance says.
    float start = low;
    // A ten-thousandth of the step's length, with a floor so that a step of almost no length still
    // has a tolerance above zero.
    float tolerance = std::max(span, 1e-6f) * 1e-4f;
    for (int iteration = 0; iteration < 6; ++iteration) {
        // The length reached at u minus the length wanted: positive means u is too far and becomes
        // the upper bound.
        float error = table[k] + ArcLength(segment, start, u) - local;
        if (std::abs(error) <= tolerance)
            break;
        if (error > 0)
            high = u;
        else
            low = u;
        float speed = glm::length(BezierDerivative(segment.P0, segment.P1, segment.P2, segment.P3, u));
        // With almost no speed the division would blow up, so a value outside the bracket is
        // chosen on purpose and the next line halves instead.
        float next = speed > 1e-9f ? u - error / speed : low - 1;
        u = next > low && next < high ? next : (low + high) / 2;
    }
}

SplineSample Spline::Evaluate(float t) const {
    SplineSample sample;
    // Keeps t as asked for, before wrapping or clamping.
    sample.T = t;
    if (knots_.empty())
        return sample;
    // Also covers knots that all lie on one point, where dividing a length into parameters means
    // nothing. The tangent stays zero.
    if (segments_.empty() || length_ <= 0) {
        sample.Position = knots_[0].Position;
        sample.Up = SafeNormalize(knots_[0].Up);
        return sample;
    }
    int index = 0;
    float u = 0;
    Locate(WrapOrClamp(t, closed_) * length_, index, u);
    const Segment& segment = segments_[static_cast<std::size_t>(index)];
    sample.Position = BezierPoint(segment.P0, segment.P1, segment.P2, segment.P3, u);
    Vec3 tangent = SafeNormalize(BezierDerivative(segment.P0, segment.P1, segment.P2, segment.P3, u));
    if (tangent == Vec3(0)) {
        // A knot with a zero tangent: the speed vanishes there, so look a little inside the segment.
        float inside = u < 0.5f ? u + 1e-3f : u - 1e-3f;
        tangent = SafeNormalize(BezierDerivative(segment.P0, segment.P1, segment.P2, segment.P3, inside));
        if (tangent == Vec3(0))
            tangent = SafeNormalize(segment.P3 - segment.P0);
    }
    sample.Tangent = tangent;
    Vec3 up = glm::mix(segment.Up0, segment.Up1, u);
    // Removes the part of the blended up that lies along the tangent. Nothing is left when the two
    // are parallel or when opposite ups cancel, and then the first knot's up is used.
    Vec3 square = SafeNormalize(up - glm::dot(up, tangent) * tangent);
    sample.Up = square != Vec3(0) ? square : SafeNormalize(segment.Up0);
    return sample;
}

float Spline::KnotT(int index) const {
    if (length_ <= 0)
        return 0;
    // Knots at 0, 2 and 5 on a length of 5 give 0, 0.4 and 1. On a closed spline the last knot
    // lies before 1, by the length of the closing segment.
    return knotDistance_[static_cast<std::size_t>(index)] / length_;
}

float Spline::PointAtDistance(float fromT, float distance) const {
    if (length_ <= 0)
        return std::clamp(fromT, 0.0f, 1.0f);
    return std::clamp(fromT + distance / length_, 0.0f, 1.0f);
}

int Spline::SubdivisionCount(float length, int resolution) {
    resolution = std::clamp(resolution, 2, 64);
    // A length of 25 at resolution 4 gives 20 samples; a length of 1 gives 4, raised to 6. That
    // minimum also keeps the division by samples - 1 in Nearest away from zero.
    float count = std::ceil(std::sqrt(std::max(length, 0.0f)) * static_cast<float>(resolution));
    return static_cast<int>(std::clamp(count, 6.0f, 1024.0f));
}

SplineNearest Spline::Nearest(Vec3 point, float fromT, float spanT, int resolution, int iterations) const {
    SplineNearest best{fromT, Vec3(0), std::numeric_limits<float>::infinity()};
    if (iterations <= 0 || knots_.empty())
        return best;
    iterations = std::min(iterations, 10);
    float start = fromT;
    float span = spanT;
    float bestT = fromT;
    for (int round = 0; round < iterations; ++round) {
        // On a length of 25 at resolution 4, the first round takes 20 samples and narrows the
        // window to 1/19 of it; the second takes 6 and narrows that to a fifth. A negative span
        // searches backwards.
        int samples = SubdivisionCount(std::abs(span) * length_, resolution);
        float bestSquared = std::numeric_limits<float>::infinity();
        float chordStart = start;
        float chordSpan = 0;
        Vec3 previous = Position(start);
        float previousT = start;
        for (int i = 1; i < samples; ++i) {
            float t = start + span * static_cast<float>(i) / static_cast<float>(samples - 1);
            Vec3 current = Position(t);
            Vec3 chord = current - previous;
            float chordSquared = glm::dot(chord, chord);
            // The point is projected onto the chord and held within its ends; a chord of no length
            // uses its start.
            float along =
                chordSquared > 0 ? std::clamp(glm::dot(point - previous, chord) / chordSquared, 0.0f, 1.0f) : 0.0f;
            Vec3 offset = point - (previous + chord * along);
            float squared = glm::dot(offset, offset);
            // A later chord must be strictly nearer, so ties keep the earliest.
            if (squared < bestSquared) {
                bestSquared = squared;
                chordStart = previousT;
                chordSpan = t - previousT;
                bestT = previousT + (t - previousT) * along;
            }
            previous = current;
            previousT = t;
        }
        start = chordStart;
        span = chordSpan;
    }
    best.T = bestT;
    // Taken from the curve itself, since the nearest point on a chord generally lies beside it.
    best.Position = Position(bestT);
    best.Distance = glm::length(point - best.Position);
    return best;
}

Spline Spline::Reversed() const {
    std::vector<SplineKnot> knots;
    knots.reserve(knots_.size());
    auto flipped = [](SplineKnot knot) {
        // Swapped without a change of sign, because tangents are offsets from the position: the
        // control point before the knot simply becomes the one after it.
        std::swap(knot.TangentIn, knot.TangentOut);
        return knot;
    };
    // Closed knots A B C D become A D C B; open ones become D C B A.
    if (closed_ && !knots_.empty()) {
        knots.push_back(flipped(knots_[0]));
        for (std::size_t i = knots_.size() - 1; i > 0; --i)
            knots.push_back(flipped(knots_[i]));
    } else {
        for (auto it = knots_.rbegin(); it != knots_.rend(); ++it)
            knots.push_back(flipped(*it));
    }
    return Spline(std::move(knots), closed_);
}

} // namespace Engine
