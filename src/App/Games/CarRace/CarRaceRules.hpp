#pragma once
// The car race's rules as plain code, without engine objects, so they are tested on their own: the bot's five
// levels, the lap count and wrong-way detection over the numbered lap colliders, the road's elevation profile, the
// rubber band between leader and follower, the steering limit against the road's direction, one physics step of a
// car's driving model, the road creator's centre line and the edge simplification of the wall lines.
//
//     LapCounter laps(40);
//     laps.Enter(0); ... // each lap collider entered, by index
//     if (laps.WrongWay()) turnAround(*laps.WrongWay());

#include "Engine/Core/Math.hpp"

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Zintworks::Duomino::CarRace {

// --- The bot's levels ------------------------------------------------------------------------------------------------
struct CarRaceBotDifficulty {
    std::string_view Name;
    float MaxSpeedMultiplier;
    float BotPathNoise;
    bool RefineBotPath;
    int MinCarRating, MaxCarRating;

    static const CarRaceBotDifficulty VERY_EASY, EASY, MEDIUM, HARD, VERY_HARD;
    // Indexed by the leagues difficulty id.
    static const std::array<const CarRaceBotDifficulty*, 5> All;
    // The level of a leagues difficulty id; an id outside 0..4 is clamped into it.
    static const CarRaceBotDifficulty& ForLeagues(int difficultyId);
    // The level of the standard bot mode's Easy (0), Medium (1) and Hard (2); others clamp.
    static const CarRaceBotDifficulty& ForBot(int botDifficulty);
};

// --- Laps ------------------------------------------------------------------------------------------------------------
// Orders two lap collider indices round the loop: (0, count - 1) is 1, (count - 1, 0) is -1, else the plain order.
int CompareIndices(int a, int b, int count);

// What the lap tracker remembers of the lap colliders a car entered.
class LapCounter {
public:
    explicit LapCounter(int count = 0) { Init(count); }
    void Init(int count);

    struct Entry {
        int Index;
        Engine::Vec2 Position;
    };
    struct Result {
        // The track's forward direction when the last three colliders came in falling or repeated order.
        std::optional<Engine::Vec2> WrongWay;
        bool LapCompleted = false;
    };
    // One lap collider entered.
    Result Enter(int index, Engine::Vec2 position);

    int LapsCompleted() const { return laps_; }
    int Count() const { return count_; }
    const std::vector<Entry>& OppositeDirectionColliders() const { return opposite_; }
    const std::vector<int>& LapDetectionColliders() const { return lap_; }

private:
    int count_ = 0;
    int laps_ = 0;
    std::vector<Entry> opposite_;
    std::vector<int> lap_;
};

// --- Road ------------------------------------------------------------------------------------------------------------
struct ElevationEffector {
    float FromT = 0, ToT = 0;
    float ElevationFrom = 0, ElevationTo = 0;
};
// The depth of the road at t: each effector in order sets it inside its span and holds its end value past it.
float GetElevation(std::span<const ElevationEffector> effectors, float t);

// Ramer-Douglas-Peucker over a line of points.
struct EdgeSimplifier {
    static std::vector<Engine::Vec2> Simplify(std::span<const Engine::Vec2> points, float tolerance);
    static void SimplifyRDP(std::span<const Engine::Vec2> points, int start, int end, float tolerance,
                            std::vector<Engine::Vec2>& result);
    static float PerpendicularDistance(Engine::Vec2 point, Engine::Vec2 lineStart, Engine::Vec2 lineEnd);
};

// The road surface's pass over straight runs: the indices, in order, of the cross-sections kept when, in `passes`
// passes, every cross-section through which both edges run on straight (each bending by less than `maxBendDegrees`)
// is dropped. A pass judges each cross-section by its neighbours as they stand at the start of the pass and never
// drops two neighbours in one pass, so a straight run halves with every pass. The first cross-section always stays,
// and on an open road the last; so does every cross-section that `pinned` marks (it may be empty). An edge of no
// length bends nowhere.
std::vector<int> StraightRunSections(std::span<const Engine::Vec3> left, std::span<const Engine::Vec3> right,
                                     const std::vector<bool>& pinned, bool closed, int passes = 5,
                                     float maxBendDegrees = 0.2f);

// The road creator's pieces: a straight, or a turn on a circle (left, or right when flipped).
struct RoadSegment {
    enum class Kind { Straight, Turn } Type = Kind::Straight;
    float Length = 0;
    bool FlipDirection = false;
    float Radius = 0.5f;
    float Angle = 90; // degrees
    static RoadSegment Straight(float length) { return {Kind::Straight, length}; }
    static RoadSegment Left(float radius, float angle) { return {Kind::Turn, 0, false, radius, angle}; }
    static RoadSegment Right(float radius, float angle) { return {Kind::Turn, 0, true, radius, angle}; }
};
// The centre line from (0, 0) heading along `initialDirection`: a point per straight, ten per turn.
std::vector<Engine::Vec2> RoadCreatorPoints(Engine::Vec2 initialDirection, std::span<const RoadSegment> segments);

// --- The race --------------------------------------------------------------------------------------------------------
// One frame of rubber banding: the leader's and the follower's bonus to their speed limit, given the gap in world
// units between them.
struct RubberBand {
    static constexpr float PullAheadGap = 2.5f, CloseGap = 0.25f;
    static constexpr float LeaderTarget = -0.1f, FollowerTarget = 0.3f;
    static void Step(float gap, float& leaderBonus, float& followerBonus);
};

// The wished heading limited to 90 degrees either side of the road's direction.
Engine::Vec2 LimitSteering(Engine::Vec2 steering, Engine::Vec2 roadTangent);

// The unsigned angle in degrees between two vectors; 0 when either is zero.
float UnsignedAngle(Engine::Vec2 a, Engine::Vec2 b);
// The signed angle in degrees from a to b (counter-clockwise positive).
float SignedAngle(Engine::Vec2 a, Engine::Vec2 b);

// A car's driving model for one physics step, on plain numbers.
struct CarPhysics {
    float MaxSpeed = 2.5f;
    float Acceleration = 2;
    float DriftFactor = 0.9f;

    // Forward: the car's heading (unit); the force to add this step along it, and the velocity clamped and drifted.
    struct Step {
        Engine::Vec2 Force{0};
        Engine::Vec2 Velocity{0};
        float Angle = 0; // the body's new rotation, degrees
    };
    // Speed limit and drift act on `velocity` (as it stands after the previous step's force); steering on `angle`.
    Step Run(Engine::Vec2 velocity, float angle, float mass, float accelerationInput, Engine::Vec2 steering,
             float rubberBand) const;
    // Degrees the car turns this step toward the heading, at that speed (3 a step from speed 2, 0.3 at rest).
    static float SteeringStep(Engine::Vec2 steering, Engine::Vec2 forward, float speed);
    static Engine::Vec2 ForwardOf(float angleDegrees);
    static Engine::Vec2 RightOf(float angleDegrees);
};

} // namespace Zintworks::Duomino::CarRace
