#pragma once
// Pool's table in the 3D physics: the bed, the cushions, the pockets and the balls, with the rules each ball keeps in
// every physics step, the aim's prediction and the strike. The table lies in the x-y plane, long along y, seen along
// z; +z points into the bed, which the balls are pushed against. Nothing here draws.
//
//     PoolTableSpec spec;
//     Engine::Node& table = BuildTable(root, spec);
//     PoolBall& cue = AddBall(table, spec, BallColor::White, spec.CueSpot);
//     PoolPrediction aim = Predict(cue, {0, 1});  // where the cue ball meets what, and the struck ball's line
//     Strike(cue, {0, 1}, 0.8f, false);          // the cue ball's impulse, timed to the contact

#include "App/Games/Pool/PoolRules.hpp"
#include "Engine/Physics3D/Physics3D.hpp"

#include <cstdint>
#include <functional>

namespace Zintworks::Duomino::Pool {

// The layers of the table: what the aim and the bot cast against is everything but the bed.
inline constexpr int BALL_LAYER = 0;
inline constexpr int CUSHION_LAYER = 1;
inline constexpr int BED_LAYER = 2;
inline constexpr int POCKET_LAYER = 3;
inline constexpr std::uint32_t CAST_LAYERS = (1u << BALL_LAYER) | (1u << CUSHION_LAYER) | (1u << POCKET_LAYER);

struct PoolTableSpec {
    Vec2 HalfSize{9.5f, 18.0f}; // the playing surface inside the cushions
    float BallRadius = 0.55f;
    float PocketRadius = 0.95f; // the trigger round each pocket's mouth
    float BallBounce = 0.9f, CushionBounce = 0.75f, BedFriction = 0.2f;
    Vec2 RackApex{0, 7.5f}; // the rack grows from here towards +y
    Vec2 CueSpot{0, -10.0f};
};

// Below this speed in the table plane a ball counts as still; after 0.3 s below it a ball stops dead.
inline constexpr float BALL_STOP_SPEED = 1.0f;
inline constexpr float BALL_STOP_DELAY = 0.3f;

// The marker on each pocket's trigger area.
class PoolPocket final : public Engine::Component {};

class PoolBall final : public Engine::Component, public Engine::ContactListener3D {
public:
    BallColor Color = BallColor::White;
    // In play: only an active ball falls into a pocket.
    bool Active = true;
    // The direction this ball takes at its next contact with another ball; zero for none.
    Vec2 ForcedDirection{0};
    // Raised when the ball enters a pocket (it is then inactive and kinematic), and after each contact with another
    // ball but the cue ball's first of the match.
    std::function<void(PoolBall&)> OnPocketed;
    std::function<void(PoolBall& self, PoolBall& other)> OnBallHit;
    std::function<void()> OnBreakContact; // the cue ball's first contact of the match
    std::function<void(PoolBall& self, PoolBall& other, float speed)> OnClick; // any contact of two balls

    Engine::Rigidbody3D& Body() const;
    float Radius() const;
    Vec2 VelocityXY() const;
    bool HasStopped() const { return glm::length(VelocityXY()) < BALL_STOP_SPEED; }
    // Back in play at a spot, still, dynamic.
    void PutBack(Vec2 at);

protected:
    void OnPhysicsStep() override;
    void OnContactBegin(const Engine::Contact3D& contact) override;
    void OnTriggerBegin(const Engine::Contact3D& contact) override;

private:
    // The answer to a contact with another ball, or a cushion: the solver's answer with the bounce given back, so
    // that two balls part along the line of centres, and a ball leaves a cushion, at the bounce's share of the speed
    // at which they met (the solver alone leaves two balls that meet moving on together, and takes most of a fast
    // ball's speed at a cushion). Contacts of one step add up.
    // Each pair is answered once, by the first of the two to hear it, with both balls' velocities as the step's
    // earlier answers left them, so that the rack's simultaneous contacts share the speed rather than add it up.
    void Rebound(PoolBall& other, Engine::Vec3 normal);
    void Bounce(const Engine::Collider3D& cushion, Engine::Vec3 normal);
    Engine::Vec3 Answered() const;
    void SetRebound(Engine::Vec3 velocity);

    float slowFor_ = 0;
    bool firstBallContact_ = false;
    Engine::Vec3 stepVelocity_{0}, rebounded_{0};
    int steps_ = 0, reboundStep_ = -1;
    std::vector<const PoolBall*> answered_; // the balls whose contact with this one this step has answered
};

Engine::Node& BuildTable(Engine::Node& parent, const PoolTableSpec& spec);
PoolBall& AddBall(Engine::Node& table, const PoolTableSpec& spec, BallColor color, Vec2 at);
// The rack of `colors` at the table's `RackApex`, rows growing along +y.
std::vector<PoolBall*> RackBalls(Engine::Node& table, const PoolTableSpec& spec, const std::vector<BallColor>& colors,
                                 Engine::Random& random);

// What a shot along `direction` meets first: the cue ball's centre at the contact and, for a ball, the line the
// struck ball takes.
struct PoolPrediction {
    bool Hit = false;
    Vec2 CueAtContact{0};
    PoolBall* Struck = nullptr;
    bool Pocket = false; // the cast met a pocket's mouth first
    Vec2 StruckFrom{0}, StruckTo{0};
};
PoolPrediction Predict(PoolBall& cue, Vec2 direction);
// Whether a ball sent from `from` along `direction` meets a pocket before anything else.
bool RunsIntoPocket(const PoolBall& ball, Vec2 direction);
// The strike: the cue ball's impulse along `direction` at `power` (0..1), its speed timed so that it arrives at its
// first contact at the end of a physics step. Returns false, giving no impulse, when the cast meets nothing.
bool Strike(PoolBall& cue, Vec2 direction, float power, bool isBreak);

// The rolling resistance of the balls `seconds` into a shot: 0 to 1 over 4.5 s, easing in.
float ShotDamping(float seconds);

} // namespace Zintworks::Duomino::Pool
