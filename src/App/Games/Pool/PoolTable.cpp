/*
 * Runs the balls in the 3D physics, builds the table's colliders and the rack, and answers the
 * aim's questions with sphere casts. Before the solver moves a ball, its step hook counts the step
 * and stores the velocity; the contact handlers then compare that stored velocity with the
 * solver's result to work out the bounce. They depend on this order, and on the step count to tell
 * this step's answers from older ones. Prediction, pocket test and strike share one cast, so they
 * agree on what a shot meets first.
 */
#include "App/Games/Pool/PoolTable.hpp"

#include "Engine/Scene/Node.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino::Pool {

using Engine::Node;
using Engine::Physics3D;
using Engine::Rigidbody3D;
using Engine::Vec3;

// The rigid body is dereferenced unchecked, so a ball's node must carry one; AddBall adds it
// before the PoolBall.
Rigidbody3D& PoolBall::Body() const {
    return *GetNode().Get<Rigidbody3D>();
}

// Only the x scale counts, so the node is taken to be scaled evenly. Without a sphere collider the
// radius is 0, which callers must not divide by.
float PoolBall::Radius() const {
    const auto* sphere = GetNode().Get<Engine::SphereCollider3D>();
    return sphere ? sphere->Radius() * GetNode().LocalScale().x : 0.0f;
}

Vec2 PoolBall::VelocityXY() const {
    const Vec3 v = Body().Velocity();
    return {v.x, v.y};
}

// Undoes what OnTriggerBegin did to a potted ball. firstBallContact_ is kept, so a cue ball put
// back does not raise OnBreakContact again.
void PoolBall::PutBack(Vec2 at) {
    Rigidbody3D& body = Body();
    body.SetType(Engine::BodyType3D::Dynamic);
    GetNode().SetWorldPosition(at);
    body.SetVelocity(Vec3(0));
    body.SetAngularVelocity(Vec3(0));
    slowFor_ = 0;
    Active = true;
}

void PoolBall::OnPhysicsStep() {
    Rigidbody3D& body = Body();
    // Counted for potted balls too: moving on makes last step's rebounded_ stale for Answered and
    // lets SetRebound start a new list.
    ++steps_;
    stepVelocity_ = Vec3(0);
    // A kinematic ball leaves here with a zero stepVelocity_, so Rebound sees it as standing
    // still.
    if (body.IsKinematic())
        return;
    if (glm::length(VelocityXY()) < BALL_STOP_SPEED) {
        slowFor_ += Physics3D::Step();
        // slowFor_ is not reset by the stop, so a ball nudged to less than BALL_STOP_SPEED
        // afterwards is stopped again at the next step.
        if (slowFor_ > BALL_STOP_DELAY) {
            body.SetVelocity(Vec3(0));
            body.SetAngularVelocity(Vec3(0));
        }
    } else {
        slowFor_ = 0;
    }
    body.AddForce({0, 0, 9.81f});
    Vec3 v = body.Velocity();
    // Negative z leads off the bed: a ball thrown up at z -2 is set to 0 here, and one pressed
    // into the bed keeps at most 0.1.
    v.z = std::clamp(v.z, 0.0f, 0.1f);
    body.SetVelocity(v);
    stepVelocity_ = v;
}

// The velocity a further contact in the same step builds on: the latest answer if there is one,
// else what the solver left.
Vec3 PoolBall::Answered() const {
    return reboundStep_ == steps_ ? rebounded_ : Body().Velocity();
}

void PoolBall::Rebound(PoolBall& other, Vec3 normal) {
    if (reboundStep_ == steps_ && std::find(answered_.begin(), answered_.end(), &other) != answered_.end())
        return;
    // A normal that points almost straight along z gives a zero n; met is then 0 and the contact
    // is left to the solver.
    const Vec2 n = glm::length(Vec2(normal)) > 1e-6f ? glm::normalize(Vec2(normal)) : Vec2(0);
    // How fast the two closed along the line of centres before the step (n points from the other ball to this one),
    // and how fast they still do after the answers so far.
    const float met = glm::dot(Vec2(other.stepVelocity_) - Vec2(stepVelocity_), n);
    const Vec3 mine = Answered(), theirs = other.Answered();
    const float closing = glm::dot(Vec2(theirs) - Vec2(mine), n);
    if (met <= 0)
        return;
    const auto* sphere = GetNode().Get<Engine::SphereCollider3D>();
    const float bounce = sphere ? sphere->Material().Bounce : 1.0f;
    // Each takes half of what parts them at the bounce's share of the speed they met at; a ball that does not move
    // (a potted one) is a wall.
    const float change = bounce * met + closing;
    // At zero or less the two already part at least as fast as the bounce asks, so nothing is
    // added.
    if (change <= 0)
        return;
    const bool still = other.Body().IsKinematic(), stuck = Body().IsKinematic();
    // Example with bounce 0.9: the other ball comes at 10 and this one rests, so met is 10. If the
    // solver leaves both at 5, closing is 0 and change is 9; this ball goes to 9.5 and the other
    // to 0.5, parting at 9. Against a kinematic ball the moving one takes all 9.
    if (!stuck)
        SetRebound(mine + Vec3((still ? change : change / 2) * n, 0));
    if (!still)
        other.SetRebound(theirs - Vec3((stuck ? change : change / 2) * n, 0));
    // Must follow the SetRebound calls, since the first of them in a step clears the list and
    // would drop this entry.
    answered_.push_back(&other);
    other.answered_.push_back(this);
}

void PoolBall::Bounce(const Engine::Collider3D& cushion, Vec3 normal) {
    const Vec2 n = glm::length(Vec2(normal)) > 1e-6f ? glm::normalize(Vec2(normal)) : Vec2(0);
    // Negative means the ball was heading into the cushion; a ball already leaving or sliding
    // along it gets no bounce.
    const float into = glm::dot(Vec2(stepVelocity_), n);
    if (Body().IsKinematic() || into >= 0)
        return;
    // Off the cushion at its share of the speed it came in at, along the cushion as the solver left it.
    const Vec3 v = Answered();
    const float out = glm::dot(Vec2(v), n);
    // Replaces only the part along n. With bounce 0.75, into -8 and the solver's out at 1, it adds
    // 6 - 1 = 5, so the ball leaves at 6.
    SetRebound(v + Vec3((-cushion.Material().Bounce * into - out) * n, 0));
}

void PoolBall::SetRebound(Vec3 velocity) {
    if (reboundStep_ != steps_)
        answered_.clear();
    rebounded_ = velocity;
    reboundStep_ = steps_;
    Body().SetVelocity(velocity);
}

// Contacts with the bed end here without an answer, as it is neither a ball nor on the cushion
// layer.
void PoolBall::OnContactBegin(const Engine::Contact3D& contact) {
    PoolBall* other = contact.Other ? contact.Other->GetNode().Get<PoolBall>() : nullptr;
    if (!other) {
        if (contact.Other && contact.Other->GetNode().Layer() == CUSHION_LAYER)
            Bounce(*contact.Other, contact.Normal);
        return;
    }
    Rebound(*other, contact.Normal);
    // The cue ball's first contact raises OnBreakContact alone from this side, returning before
    // OnClick and OnBallHit.
    if (Color == BallColor::White && !firstBallContact_) {
        firstBallContact_ = true;
        if (OnBreakContact)
            OnBreakContact();
        return;
    }
    // Read after Rebound, so the speed passed on is the faster ball's after the bounce.
    if (OnClick)
        OnClick(*this, *other, std::max(glm::length(Body().Velocity()), glm::length(other->Body().Velocity())));
    // Keeps the speed but turns it to the forced direction, then clears it so that it serves one
    // contact.
    if (Color != BallColor::White && ForcedDirection != Vec2(0)) {
        const float speed = glm::length(Body().Velocity());
        Body().SetVelocity(Vec3(speed * glm::normalize(ForcedDirection), 0));
        ForcedDirection = Vec2(0);
    }
    if (OnBallHit)
        OnBallHit(*this, *other);
}

void PoolBall::OnTriggerBegin(const Engine::Contact3D& contact) {
    if (!Active || !contact.Other || !contact.Other->GetNode().Get<PoolPocket>())
        return;
    // Both are set before OnPocketed, so a callback may call PutBack without having it undone
    // here. Active also keeps a second trigger from potting the ball twice.
    Active = false;
    Body().SetType(Engine::BodyType3D::Kinematic);
    if (OnPocketed)
        OnPocketed(*this);
}

namespace {

Node& Box(Node& parent, const char* name, Vec3 at, Vec3 size, int layer, Engine::PhysicsMaterial3D material) {
    Node& node = parent.AddChild(name);
    node.SetLocalPosition(at);
    node.SetLayer(layer);
    auto& box = node.Add<Engine::BoxCollider3D>();
    box.SetSize(size);
    box.SetMaterial(material);
    return node;
}

} // namespace

Node& BuildTable(Node& parent, const PoolTableSpec& spec) {
    Node& table = parent.AddChild("Table");
    const float r = spec.BallRadius;
    const Vec2 h = spec.HalfSize;
    // The bed is 1 thick and centred at r + 0.5, so its near face lies at z = r, where a ball
    // centred at z = 0 just touches it.
    Box(table, "Bed", {0, 0, r + 0.5f}, {2 * h.x + 4, 2 * h.y + 4, 1}, BED_LAYER, {.Friction = spec.BedFriction});
    const Engine::PhysicsMaterial3D cushion{.Friction = 0.2f, .Bounce = spec.CushionBounce};
    // Each cushion's centre sits half its thickness outside the surface: with HalfSize.x 9.5 it is
    // at 10 and the inner face at 9.5. The extra 2 in length closes the corners.
    Box(table, "CushionRight", {h.x + 0.5f, 0, 0}, {1, 2 * h.y + 2, 2}, CUSHION_LAYER, cushion);
    Box(table, "CushionLeft", {-h.x - 0.5f, 0, 0}, {1, 2 * h.y + 2, 2}, CUSHION_LAYER, cushion);
    Box(table, "CushionTop", {0, h.y + 0.5f, 0}, {2 * h.x + 2, 1, 2}, CUSHION_LAYER, cushion);
    Box(table, "CushionBottom", {0, -h.y - 0.5f, 0}, {2 * h.x + 2, 1, 2}, CUSHION_LAYER, cushion);
    // The four corners and the middles of the two long sides.
    const Vec2 pockets[] = {{-h.x, -h.y}, {h.x, -h.y}, {-h.x, 0}, {h.x, 0}, {-h.x, h.y}, {h.x, h.y}};
    for (const Vec2 at : pockets) {
        Node& pocket = table.AddChild("Pocket");
        pocket.SetLocalPosition(Vec3(at, 0));
        pocket.SetLayer(POCKET_LAYER);
        auto& mouth = pocket.Add<Engine::SphereCollider3D>();
        mouth.SetRadius(spec.PocketRadius);
        mouth.SetTrigger(true);
        pocket.Add<PoolPocket>();
    }
    return table;
}

PoolBall& AddBall(Node& table, const PoolTableSpec& spec, BallColor color, Vec2 at) {
    Node& node = table.AddChild(color == BallColor::White ? "CueBall" : "Ball");
    node.SetLocalPosition(Vec3(at, 0));
    node.SetLayer(BALL_LAYER);
    node.Add<Rigidbody3D>();
    auto& sphere = node.Add<Engine::SphereCollider3D>();
    sphere.SetRadius(spec.BallRadius);
    sphere.SetMaterial({.Friction = 0.2f, .Bounce = spec.BallBounce});
    auto& ball = node.Add<PoolBall>();
    ball.Color = color;
    return ball;
}

std::vector<PoolBall*> RackBalls(Node& table, const PoolTableSpec& spec, const std::vector<BallColor>& colors,
                                 Engine::Random& random) {
    const int count = static_cast<int>(colors.size());
    const std::vector<Vec2> spots = RackSpots(count, spec.BallRadius, random, count == 16);
    std::vector<PoolBall*> balls;
    // The spots' x and y are swapped so that the rack's rows run along the table's y. Colours are
    // taken by index, so there must be one for each spot.
    for (std::size_t i = 0; i < spots.size(); ++i)
        balls.push_back(&AddBall(table, spec, colors[i], spec.RackApex + Vec2{spots[i].y, spots[i].x}));
    return balls;
}

namespace {

// Sweeping a sphere of the ball's own radius finds what its edge meets, not just its centre.
// Callers pass a direction of length 1.
Engine::Hit3D Cast(const PoolBall& ball, Vec2 direction) {
    // The cast starts inside the ball's own collider, which it passes.
    return Physics3D::SphereCast(ball.GetNode().WorldPosition(), ball.Radius(), Vec3(direction, 0),
                                 Physics3D::Unlimited, {.LayerMask = CAST_LAYERS});
}

} // namespace

PoolPrediction Predict(PoolBall& cue, Vec2 direction) {
    PoolPrediction prediction;
    if (direction == Vec2(0))
        return prediction;
    direction = glm::normalize(direction);
    const Engine::Hit3D hit = Cast(cue, direction);
    if (!hit)
        return prediction;
    const float r = cue.Radius();
    const Vec2 normal{hit.Normal.x, hit.Normal.y};
    prediction.Hit = true;
    // The normal points back at the cue ball, so one radius along it from the touching point is
    // the centre: a cushion face at x 9.5 and r 0.55 give 8.95.
    prediction.CueAtContact = Vec2{hit.Point.x, hit.Point.y} + r * normal;
    prediction.Pocket = hit.Collider->GetNode().Get<PoolPocket>() != nullptr;
    if (PoolBall* struck = hit.Collider->GetNode().Get<PoolBall>()) {
        const Vec3 p = struck->GetNode().WorldPosition();
        prediction.Struck = struck;
        prediction.StruckFrom = {p.x, p.y};
        prediction.StruckTo = StruckBallEnd(prediction.StruckFrom, direction, normal);
    }
    return prediction;
}

bool RunsIntoPocket(const PoolBall& ball, Vec2 direction) {
    if (direction == Vec2(0))
        return false;
    const Engine::Hit3D hit = Cast(ball, glm::normalize(direction));
    return hit && hit.Collider->GetNode().Get<PoolPocket>();
}

bool Strike(PoolBall& cue, Vec2 direction, float power, bool isBreak) {
    if (direction == Vec2(0))
        return false;
    direction = glm::normalize(direction);
    const Engine::Hit3D hit = Cast(cue, direction);
    if (!hit)
        return false;
    const Vec3 from = cue.GetNode().WorldPosition();
    const Vec3 contact = hit.Point + cue.Radius() * hit.Normal;
    const float distance = glm::length(Vec2{contact.x - from.x, contact.y - from.y});
    const float speed = StrikeSpeed(distance, isBreak, Physics3D::Step());
    // Multiplying by the mass makes the speed gained independent of it: speed 40 at power 0.5 adds
    // 20 whatever the ball weighs.
    cue.Body().AddForce(Vec3(direction, 0) * speed * std::clamp(power, 0.0f, 1.0f) * cue.Body().Mass(),
                        Engine::ForceMode3D::Impulse);
    return true;
}

float ShotDamping(float seconds) {
    const float t = std::clamp(seconds / 4.5f, 0.0f, 1.0f);
    // A quarter cosine: at 2.25 s t is 0.5 and the result about 0.29; from 4.5 s on it stays 1.
    return 1.0f - std::cos(t * 1.5707964f);
}

} // namespace Zintworks::Duomino::Pool
