/*
 * Feeds physics events into a ball's state and switches the course's collisions off for a ball at
 * the hole. Contacts and triggers keep two counts, touches and sand, which the physics step hands
 * to the motion rules; their answer sets the drag and may end the shot. A stop or a hole-out
 * changes the state before its callback runs, while a reset leaves the change to the listener. The
 * hole works from its own trigger events and does not read the ball's state.
 */
#include "App/Games/Golf/GolfBall.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Games/Golf/GolfCourseKit.hpp"
#include "App/Games/Golf/GolfEffects.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Render/LineRenderer.hpp"
#include "Engine/Render/MeshRenderer.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Systems/Sounds.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace Zintworks::Duomino::Golf {

using namespace Engine;

namespace {

// One queue of hit sounds per colour: at most one waiting, at least 0.2 s apart. Like every sound queue it lives on a
// node of its own that outlasts the scenes.
ZintTools::SoundQueue& HitQueue(PlayerColor colour) {
    static std::array<Ref<ZintTools::SoundQueue>, 5> queues;
    // Clamped so that a colour value outside 0 to 4 still lands in the array: 7 would share slot
    // 4.
    Ref<ZintTools::SoundQueue>& queue = queues[static_cast<std::size_t>(std::clamp(static_cast<int>(colour), 0, 4))];
    if (!queue) {
        ZintTools::SoundQueue& made = ZintTools::Sounds::CreateQueue("GolfBallSounds" + ToString(colour));
        made.Init(0.2f, 1);
        queue = made;
    }
    return *queue;
}

bool IsBall(const Collider3D* collider) {
    return collider && collider->Get<GolfBall>() != nullptr;
}

template <class Marker>
bool Carries(const Collider3D* collider) {
    return collider && collider->Get<Marker>() != nullptr;
}

} // namespace

void GolfBall::OnCreate() {
    // Picked once, from the colour set by now; changing Color later keeps the old queue.
    sounds_ = HitQueue(Color);
}

void GolfBall::OnStart() {
    motion_.Restart(GetNode().WorldPosition());
    // The trail stays in the course, so that it does not roll with the ball.
    if (TrailRenderer* trail = Trail.Get(); trail && !trailMoved_ && GetNode().Parent()) {
        // Keeps a second start from moving it again, and tells OnDestroy that the trail no longer
        // hangs under the ball's own node.
        trailMoved_ = true;
        trail->GetNode().SetParent(*GetNode().Parent());
        trail->Clear();
        trail->Emitting = false;
    }
}

void GolfBall::OnDestroy() {
    // The trail left the ball for the course; it goes with the ball all the same.
    if (TrailRenderer* trail = Trail.Get(); trail && trailMoved_)
        trail->GetNode().Destroy();
}

// Restarting the motion record makes the stop test judge the new state from here, without the path
// before it. Unfreezing for InShot matters to OnShoot, which adds its impulse straight after this
// call.
void GolfBall::SetState(GolfBallState state) {
    state_ = state;
    motion_.Restart(GetNode().WorldPosition());
    if (Rigidbody3D* body = Body.Get()) {
        if (state == GolfBallState::Still || state == GolfBallState::InReset) {
            body->SetVelocity(Vec3(0));
            body->SetAngularVelocity(Vec3(0));
        }
        body->SetFrozen(state == GolfBallState::Still);
    }
}

void GolfBall::MarkHoled() {
    // Set directly, not through SetState, so the motion record is left alone; the velocity stays
    // too, and the ball goes on falling into the cup.
    state_ = GolfBallState::InHole;
    if (Rigidbody3D* body = Body.Get())
        body->SetFrozen(false);
}

void GolfBall::SetPhysicsEnabled(bool enabled) {
    if (Rigidbody3D* body = Body.Get())
        body->SetType(enabled ? BodyType3D::Dynamic : BodyType3D::Kinematic);
    if (Collider3D* collider = Collider.Get())
        collider->SetEnabled(enabled);
    // With the collider off, an end event for each touch cannot be relied on. A sand count left
    // over would give the next shot the lift meant for sand.
    if (!enabled)
        sandtraps_ = 0, touches_ = 0;
}

void GolfBall::SetAlpha(float alpha) {
    if (MeshRenderer* renderer = Renderer.Get())
        renderer->Alpha = alpha;
}

void GolfBall::OnPhysicsStep() {
    Rigidbody3D* body = Body.Get();
    if (!body)
        return;
    switch (state_) {
    case GolfBallState::Still: body->SetFrozen(true); break;
    case GolfBallState::InShot: {
        body->SetFrozen(false);
        const GolfBallMotion::Step step = motion_.Advance(GetNode().WorldPosition(), body->Velocity(),
                                                          Physics3D::Step(), touches_ > 0, IsInSandtrap());
        body->SetDrag(step.Drag);
        if (step.Stopped) {
            // Still comes before the callback, which may lead straight into the next turn, and
            // OnShoot refuses a ball that is not Still.
            SetState(GolfBallState::Still);
            if (OnBallStopped)
                OnBallStopped();
        }
        break;
    }
    case GolfBallState::InReset:
    case GolfBallState::InHole: break;
    }
}

void GolfBall::OnFrame() {
    TrailRenderer* trail = Trail.Get();
    if (!trail)
        return;
    const Rigidbody3D* body = Body.Get();
    const bool streak = state_ == GolfBallState::InShot && body && glm::length(body->Velocity()) > 3;
    if (streak) {
        // Flat on the ground, under the ball's centre.
        trail->GetNode().SetWorldPosition(GetNode().WorldPosition() - Vec3(0, GolfCourseKit::BallRadius * 0.9f, 0));
        trail->GetNode().SetLocalEuler({90, 0, 0});
        trail->Emitting = true;
    } else if (trail->Emitting || trail->PointCount() > 0) {
        trail->Emitting = false;
        trail->Clear();
    }
}

void GolfBall::OnContactBegin(const Contact3D& contact) {
    if (IsBall(contact.Other))
        return;
    // Counted in every state, before the test below: a ball at rest already touches the ground
    // when its shot begins, and no new contact would say so.
    touches_ = std::max(touches_ + 1, 0);
    if (state_ != GolfBallState::InShot)
        return;
    if (Carries<GolfResetBallObject>(contact.Other)) {
        if (OnResetBall)
            OnResetBall();
        return;
    }
    const float speed = contact.RelativeSpeed();
    // Silent up to a speed of 2 and full from 30: a hit at 16 gives (16 - 2) / 28 = 0.5.
    const float volume = Clamp01((speed - 2) / 28);
    if (volume > 0)
        if (auto clip = Assets::Sound(AppConfig::Instance().GolfBallHitSound))
            ZintTools::Sounds::PlayInQueue(clip, sounds_.Get(), volume, Random::Shared().Range(0.85f, 1.0f));
}

void GolfBall::OnContactEnd(const Contact3D& contact) {
    if (contact.Other && IsBall(contact.Other))
        return;
    touches_ = std::max(touches_ - 1, 0);
}

void GolfBall::OnTriggerBegin(const Contact3D& contact) {
    // A count rather than a flag, so that leaving one of two overlapping traps keeps the ball in
    // sand.
    if (Carries<GolfSandtrap>(contact.Other))
        ++sandtraps_;
    if (Carries<GolfBallInHoleTrigger>(contact.Other) && state_ == GolfBallState::InShot) {
        MarkHoled();
        if (OnBallHoled)
            OnBallHoled();
        const AppConfig& app = AppConfig::Instance();
        ZintTools::Sounds::Play(Assets::Sound(app.GolfBallInHoleSound), 1, 1);
        Tweens::DelayedCall(
            *this, 0.5f, [sound = app.PositiveFeedbackSound] { ZintTools::Sounds::Play(Assets::Sound(sound), 1, 1); });
    }
}

void GolfBall::OnTriggerEnd(const Contact3D& contact) {
    if (Carries<GolfSandtrap>(contact.Other))
        sandtraps_ = std::max(sandtraps_ - 1, 0);
}

// --- The hole
// ---------------------------------------------------------------------------------------------------------

void GolfHole::Gather() {
    // Gathered anew at each use, as these plain pointers keep no collider alive and the course may
    // have changed since.
    colliders_.clear();
    Node* course = GetNode().Parent();
    if (!course)
        return;
    const Collider3D* mouth = Get<Collider3D>();
    std::vector<Node*> open{course};
    while (!open.empty()) {
        Node* node = open.back();
        open.pop_back();
        for (int i = 0; i < node->ChildCount(); ++i)
            open.push_back(&node->Child(i));
        auto* collider = node->Get<Collider3D>();
        // The mouth is spared because its trigger must go on seeing the ball, for the pull and for
        // the end event that gives the course back.
        if (!collider || collider == mouth || collider == HoleCollider.Get() || collider == HoleTrigger.Get() ||
            node->Get<GolfBall>())
            continue;
        colliders_.push_back(collider);
    }
}

void GolfHole::Ignore(Collider3D& ball, bool ignore) {
    Gather();
    for (Collider3D* collider : colliders_)
        Physics3D::IgnoreCollision(ball, *collider, ignore);
    for (Collider3D* keep : {HoleCollider.Get(), HoleTrigger.Get()})
        if (keep)
            Physics3D::IgnoreCollision(ball, *keep, false);
}

void GolfHole::OnTriggerBegin(const Contact3D& contact) {
    if (contact.Other && contact.Other->Get<GolfBall>())
        Ignore(*contact.Other, true);
}

void GolfHole::OnTriggerStay(const Contact3D& contact) {
    if (!contact.Other || !contact.Other->Get<GolfBall>())
        return;
    // Scaled by the step: at 0.02 s the pull is 5000 * 0.02 = 100 downwards.
    if (Rigidbody3D* body = contact.Other->AttachedBody())
        body->AddForce(Vec3(0, -5000 * Physics3D::Step(), 0));
}

void GolfHole::OnTriggerEnd(const Contact3D& contact) {
    if (contact.Other && contact.Other->Get<GolfBall>())
        Ignore(*contact.Other, false);
}

void GolfHole::PlayBallInHoleParticles() {
    GolfConfetti* confetti = Particles.Get();
    if (!confetti)
        return;
    // The effect falls as authored whatever gravity the course runs with; without gravity it keeps its own.
    const float gravity = glm::length(Physics3D::Gravity());
    // At four times 9.81 the modifier is a quarter of the authored one, and the two cancel out.
    // The test also keeps a gravity near 0 out of the division.
    confetti->GravityModifier = GolfConfetti::AuthoredGravityModifier * (gravity > 1e-4f ? 9.81f / gravity : 1.0f);
    confetti->Play();
}

} // namespace Zintworks::Duomino::Golf
