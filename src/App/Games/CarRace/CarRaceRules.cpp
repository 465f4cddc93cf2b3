/*
 * Works out the race's decisions from plain numbers: bot level, lap progress, road shape and car
 * movement. LapCounter is the one part that remembers earlier calls, and Init sets the loop size
 * its Enter calls are judged against; RubberBand instead changes bonuses that its caller holds.
 * CarPhysics::Run takes its axes from ForwardOf and RightOf and its turn from SteeringStep, which
 * like LimitSteering rests on UnsignedAngle. Signed angles are counter-clockwise positive, except
 * the result of SteeringStep, which is clockwise positive.
 */
#include "App/Games/CarRace/CarRaceRules.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino::CarRace {

using Engine::Vec2;
using Engine::Vec3;

const CarRaceBotDifficulty CarRaceBotDifficulty::VERY_EASY{"VERY_EASY", 0.8f, 0.25f, false, 1, 1};
const CarRaceBotDifficulty CarRaceBotDifficulty::EASY{"EASY", 0.85f, 0.25f, false, 1, 1};
const CarRaceBotDifficulty CarRaceBotDifficulty::MEDIUM{"MEDIUM", 0.9f, 0.2f, false, 1, 2};
const CarRaceBotDifficulty CarRaceBotDifficulty::HARD{"HARD", 0.95f, 0.15f, true, 2, 3};
const CarRaceBotDifficulty CarRaceBotDifficulty::VERY_HARD{"VERY_HARD", 1.0f, 0.1f, true, 2, 3};
// The position in this array is the leagues id, so reordering it changes which level an id
// selects.
const std::array<const CarRaceBotDifficulty*, 5> CarRaceBotDifficulty::All{&VERY_EASY, &EASY, &MEDIUM, &HARD,
                                                                           &VERY_HARD};

const CarRaceBotDifficulty& CarRaceBotDifficulty::ForLeagues(int difficultyId) {
    return *All[static_cast<std::size_t>(std::clamp(difficultyId, 0, static_cast<int>(All.size()) - 1))];
}

const CarRaceBotDifficulty& CarRaceBotDifficulty::ForBot(int botDifficulty) {
    if (botDifficulty <= 0)
        return VERY_EASY;
    // Three bot modes spread over five levels: 0 gives VERY_EASY, 1 gives MEDIUM, 2 and above give
    // VERY_HARD.
    return botDifficulty == 1 ? MEDIUM : VERY_HARD;
}

// Only the pair that meets at the seam is special: with 40 colliders, 0 counts as after 39, so
// driving on over the start line does not read as going backwards.
int CompareIndices(int a, int b, int count) {
    if (a == 0 && b == count - 1)
        return 1;
    if (a == count - 1 && b == 0)
        return -1;
    return a < b ? -1 : (a > b ? 1 : 0);
}

void LapCounter::Init(int count) {
    count_ = count;
    opposite_.clear();
    lap_.clear();
}

LapCounter::Result LapCounter::Enter(int index, Vec2 position) {
    Result result;
    opposite_.push_back({index, position});
    lap_.push_back(index);

    if (opposite_.size() >= 3) {
        const Entry& a = opposite_[opposite_.size() - 1];
        const Entry& b = opposite_[opposite_.size() - 2];
        const Entry& c = opposite_[opposite_.size() - 3];
        // The newest entry is a. Entering 7, 6, 5 gives two falling steps and reports the wrong
        // way; equal indices count as falling too.
        if (CompareIndices(a.Index, b.Index, count_) <= 0 && CompareIndices(b.Index, c.Index, count_) <= 0) {
            // From the newest position back to the one before it: the car is driving against the
            // track, so this points along it.
            const Vec2 d = b.Position - a.Position;
            const float length = glm::length(d);
            result.WrongWay = length > 0.00001f ? d / length : Vec2(0);
            // Drops the two newest entries and keeps the oldest of the three, so after 7, 6, 5 the
            // 7 stays and two more falling entries are needed for the next report.
            opposite_.resize(opposite_.size() - 2);
        }
    }

    // A lap can only end on collider 0. Without the count check an empty loop would find nothing
    // absent and complete a lap on that index.
    if (index == 0 && count_ > 0) {
        bool all = true;
        // Order and repeats do not matter, only that each index was entered since the last
        // completed lap. With 3 colliders, 0, 1, 2, 0 completes on the second 0.
        for (int i = 0; i < count_ && all; ++i)
            all = std::find(lap_.begin(), lap_.end(), i) != lap_.end();
        if (all) {
            ++laps_;
            lap_.clear();
            result.LapCompleted = true;
        }
    }
    return result;
}

float GetElevation(std::span<const ElevationEffector> effectors, float t) {
    float e = 0;
    for (const ElevationEffector& effector : effectors) {
        if (effector.FromT <= t && t <= effector.ToT) {
            const float span = effector.ToT - effector.FromT;
            // A span of no length jumps straight to its end value, which also avoids dividing by
            // zero.
            const float share = span > 0 ? Engine::Clamp01((t - effector.FromT) / span) : 1.0f;
            e = effector.ElevationFrom + share * (effector.ElevationTo - effector.ElevationFrom);
        } else if (t > effector.ToT) {
            // Later effectors overwrite earlier ones, so their order in the list matters where
            // spans overlap or are passed.
            e = effector.ElevationTo;
        }
    }
    return e;
}

float EdgeSimplifier::PerpendicularDistance(Vec2 point, Vec2 lineStart, Vec2 lineEnd) {
    const Vec2 line = lineEnd - lineStart;
    const float lengthSquared = glm::dot(line, line);
    // When both ends coincide, as on a closed line, there is no direction to measure from, so the
    // distance to that point is used.
    if (lengthSquared < 1e-10f)
        return glm::length(point - lineStart);
    const Vec2 rel = point - lineStart;
    return std::abs(line.x * rel.y - line.y * rel.x) / std::sqrt(lengthSquared);
}

// Adds only points strictly between start and end; Simplify adds the two ends itself. Recursing
// left, adding the split point, then recursing right keeps the result in line order without
// duplicates.
void EdgeSimplifier::SimplifyRDP(std::span<const Vec2> points, int start, int end, float tolerance,
                                 std::vector<Vec2>& result) {
    if (end - start < 2)
        return;
    float farthest = -1;
    int index = -1;
    for (int i = start + 1; i < end; ++i) {
        const float d =
            PerpendicularDistance(points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(start)],
                                  points[static_cast<std::size_t>(end)]);
        if (d > farthest) {
            farthest = d;
            index = i;
        }
    }
    if (farthest > tolerance) {
        SimplifyRDP(points, start, index, tolerance, result);
        result.push_back(points[static_cast<std::size_t>(index)]);
        SimplifyRDP(points, index, end, tolerance, result);
    }
}

std::vector<Vec2> EdgeSimplifier::Simplify(std::span<const Vec2> points, float tolerance) {
    if (points.size() < 3)
        return {points.begin(), points.end()};
    std::vector<Vec2> result{points.front()};
    SimplifyRDP(points, 0, static_cast<int>(points.size()) - 1, tolerance, result);
    result.push_back(points.back());
    return result;
}

namespace {

// Whether the line a-b-c bends at b by less than `maxBend` degrees.
bool RunsStraight(Vec3 a, Vec3 b, Vec3 c, float maxBend) {
    const Vec3 in = b - a, out = c - b;
    const float lengths = glm::length(in) * glm::length(out);
    if (lengths < 1e-12f)
        return true;
    const float cosine = std::clamp(glm::dot(in, out) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * Engine::RadToDeg < maxBend;
}

} // namespace

std::vector<int> StraightRunSections(std::span<const Vec3> left, std::span<const Vec3> right,
                                     const std::vector<bool>& pinned, bool closed, int passes, float maxBendDegrees) {
    const int count = static_cast<int>(std::min(left.size(), right.size()));
    std::vector<int> kept(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        kept[static_cast<std::size_t>(i)] = i;
    // Bends add up as sections go: with 0.15 degrees at each section, one pass drops every other
    // one, the next sees 0.3 and keeps the rest. Nine sections on an open straight shrink to 5, 3,
    // then 2.
    for (int pass = 0; pass < passes; ++pass) {
        const int n = static_cast<int>(kept.size());
        if (n < 3)
            break;
        std::vector<bool> drop(static_cast<std::size_t>(n), false);
        const int last = closed ? n - 1 : n - 2;
        for (int k = 1; k <= last; ++k) {
            // Skipping the section after a dropped one means both neighbours used in a test
            // survive the pass.
            if (drop[static_cast<std::size_t>(k - 1)])
                continue;
            const auto at = [&](int j) { return static_cast<std::size_t>(kept[static_cast<std::size_t>(j % n)]); };
            const std::size_t prev = at(k - 1), self = at(k), next = at(k + 1);
            // Pins are looked up by the original index, not by the position in the shrinking list.
            if (!pinned.empty() && self < pinned.size() && pinned[self])
                continue;
            // On a loop the last one's next is the first, which stays.
            if (RunsStraight(left[prev], left[self], left[next], maxBendDegrees) &&
                RunsStraight(right[prev], right[self], right[next], maxBendDegrees))
                drop[static_cast<std::size_t>(k)] = true;
        }
        std::vector<int> next;
        next.reserve(kept.size());
        for (int k = 0; k < n; ++k)
            if (!drop[static_cast<std::size_t>(k)])
                next.push_back(kept[static_cast<std::size_t>(k)]);
        if (next.size() == kept.size())
            break;
        kept = std::move(next);
    }
    return kept;
}

std::vector<Vec2> RoadCreatorPoints(Vec2 initialDirection, std::span<const RoadSegment> segments) {
    std::vector<Vec2> points{Vec2(0)};
    const float length = glm::length(initialDirection);
    // A zero direction falls back to straight up, (0, 1).
    float heading = std::atan2(length > 0 ? initialDirection.y : 1.0f, length > 0 ? initialDirection.x : 0.0f);
    Vec2 at{0};
    for (const RoadSegment& segment : segments) {
        if (segment.Type == RoadSegment::Kind::Straight) {
            at += Vec2(std::cos(heading), std::sin(heading)) * segment.Length;
            points.push_back(at);
            continue;
        }
        const float side = segment.FlipDirection ? -1.0f : 1.0f; // left turns counter-clockwise
        const float toCentre = heading + side * Engine::Pi / 2;
        const Vec2 centre = at + Vec2(std::cos(toCentre), std::sin(toCentre)) * segment.Radius;
        const float start = toCentre + Engine::Pi; // from the centre back to the car
        const float sweep = side * segment.Angle * Engine::DegToRad;
        // Starts at 1 because the turn's first point is already in the list. Heading up from (0,
        // 0), a left turn of radius 0.5 and 90 degrees has its centre at (-0.5, 0) and ends at
        // (-0.5, 0.5).
        for (int i = 1; i <= 10; ++i) {
            const float a = start + sweep * static_cast<float>(i) / 10.0f;
            points.push_back(centre + Vec2(std::cos(a), std::sin(a)) * segment.Radius);
        }
        at = points.back();
        heading += sweep;
    }
    return points;
}

// Each call moves halfway to the target, so a follower's bonus goes 0, 0.15, 0.225. Between the
// two gaps both bonuses stay as they are, which keeps them from flickering around one threshold.
void RubberBand::Step(float gap, float& leaderBonus, float& followerBonus) {
    if (gap > PullAheadGap) {
        leaderBonus += (LeaderTarget - leaderBonus) * 0.5f;
        followerBonus += (FollowerTarget - followerBonus) * 0.5f;
    } else if (gap < CloseGap) {
        leaderBonus *= 0.5f;
        followerBonus *= 0.5f;
    }
}

float UnsignedAngle(Vec2 a, Vec2 b) {
    const float product = glm::dot(a, a) * glm::dot(b, b);
    if (product < 1e-30f)
        return 0;
    // Rounding can push the cosine just past 1, where acos gives NaN.
    const float c = std::clamp(glm::dot(a, b) / std::sqrt(product), -1.0f, 1.0f);
    return std::acos(c) * Engine::RadToDeg;
}

float SignedAngle(Vec2 a, Vec2 b) {
    const float angle = UnsignedAngle(a, b);
    return (a.x * b.y - a.y * b.x) < 0 ? -angle : angle;
}

// A replaced heading takes the tangent's length, not the steering's. With the road along (0, 1),
// steering (-1, -1) is 135 degrees to the left and becomes (-1, 0). Exactly opposite steering
// turns left.
Vec2 LimitSteering(Vec2 steering, Vec2 roadTangent) {
    if (UnsignedAngle(roadTangent, steering) <= 90)
        return steering;
    const float sign = SignedAngle(roadTangent, steering) >= 0 ? 1.0f : -1.0f;
    // The tangent turned a quarter toward the old heading's side.
    return sign > 0 ? Vec2(-roadTangent.y, roadTangent.x) : Vec2(roadTangent.y, -roadTangent.x);
}

Vec2 CarPhysics::ForwardOf(float angleDegrees) {
    const float a = angleDegrees * Engine::DegToRad;
    return {-std::sin(a), std::cos(a)};
}

Vec2 CarPhysics::RightOf(float angleDegrees) {
    const float a = angleDegrees * Engine::DegToRad;
    return {std::cos(a), std::sin(a)};
}

float CarPhysics::SteeringStep(Vec2 steering, Vec2 forward, float speed) {
    if (glm::dot(steering, steering) < 1e-10f)
        return 0;
    const float rate = 0.1f + 0.9f * Engine::Clamp01(speed / 2);
    const float a = UnsignedAngle(steering, forward);
    const float s = steering.x * forward.y - steering.y * forward.x >= 0 ? 1.0f : -1.0f;
    // Limiting the step to the remaining angle stops the car from swinging past the wished
    // heading. At speed 1 the rate is 0.55, so the step is at most 1.65 degrees.
    return std::clamp(3 * rate * s, -a, a);
}

CarPhysics::Step CarPhysics::Run(Vec2 velocity, float angle, float mass, float accelerationInput, Vec2 steering,
                                 float rubberBand) const {
    Step step;
    const Vec2 forward = ForwardOf(angle), right = RightOf(angle);
    // The force is only returned, not added to the velocity below, so it takes effect in the
    // velocity passed to a later step.
    step.Force = forward * (Acceleration * mass * accelerationInput);
    const float limit = std::max(0.0f, MaxSpeed + rubberBand);
    const float speed = glm::length(velocity);
    if (speed > limit && speed > 0)
        velocity *= limit / speed;
    // Forward speed is kept whole while sideways speed shrinks by DriftFactor each step: at 0.9, a
    // slide of 1 becomes 0.9, then 0.81 if the heading holds.
    velocity = forward * glm::dot(forward, velocity) + right * glm::dot(right, velocity) * DriftFactor;
    step.Velocity = velocity;
    // Subtracted because a positive step is clockwise. The turn rate uses the speed left after the
    // limit and drift.
    step.Angle = angle - SteeringStep(steering, forward, glm::length(velocity));
    return step;
}

} // namespace Zintworks::Duomino::CarRace
