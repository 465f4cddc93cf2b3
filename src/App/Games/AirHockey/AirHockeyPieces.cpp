/*
 * Moves the pieces through the physics engine and reports what happens to them through callbacks.
 * A finger's position leaves AirHockeyInputButton by OnUpdatePosition and comes back to a paddle
 * as its joint's target, so the paddle is pulled there and not teleported. The puck gets its drift
 * in the physics step, its speed limit in the frame, and its sounds and wall pushes from contacts.
 */
#include "App/Games/AirHockey/AirHockeyPieces.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino::AirHockey {

using namespace Engine;

// Uses the x scale alone, so the node must be scaled evenly: a collider of 0.5 at scale 1.2 gives
// 0.6.
float AirHockeyPaddle::Radius() const {
    return Collider ? Collider->Radius() * GetNode().WorldScale().x : 0.0f;
}

Vec2 AirHockeyPaddle::Position() const {
    return Vec2(GetNode().WorldPosition());
}

void AirHockeyPaddle::SetTargetPosition(Vec2 position) {
    // With MinY 0.5 and MaxY 4, a finger at y = -2 gives a target at 0.5: the paddle waits at its
    // limit but still follows the finger sideways.
    if (Joint)
        Joint->SetTarget({position.x, std::clamp(position.y, MinY, MaxY)});
}

void AirHockeyPaddle::PlaceAt(Vec2 position) {
    GetNode().SetWorldPosition(position);
    if (Body) {
        Body->SetVelocity({0, 0});
        Body->SetAngularVelocity(0);
    }
    // Without a new target the joint would drag the paddle back to the old one.
    SetTargetPosition(position);
}

namespace {
// The pucks' queue: at most one hit sound every 0.1 s, a newer hit replacing the one still waiting. Like every sound
// queue it lives on a node of its own that outlasts the scenes, so one serves every match of the run.
ZintTools::SoundQueue& PuckSoundQueue() {
    static Ref<ZintTools::SoundQueue> queue;
    // The Ref turns null if the queue is destroyed, and the next puck then makes a new one.
    if (!queue) {
        ZintTools::SoundQueue& made = ZintTools::Sounds::CreateQueue("AirHockeyPuckSounds");
        made.Init(0.1f, 1);
        queue = made;
    }
    return *queue;
}
} // namespace

void AirHockeyPuck::OnCreate() {
    if (!SoundQueue)
        SoundQueue = PuckSoundQueue();
}

float AirHockeyPuck::Radius() const {
    return Collider ? Collider->Radius() * GetNode().WorldScale().x : 0.0f;
}

Vec2 AirHockeyPuck::Position() const {
    return Vec2(GetNode().WorldPosition());
}

void AirHockeyPuck::ResetPhysics() {
    if (!Body)
        return;
    Body->SetVelocity({0, 0});
    Body->SetAngularVelocity(0);
}

void AirHockeyPuck::OnPhysicsStep() {
    if (!Body)
        return;
    const float y = GetNode().LocalPosition().y;
    // Multiplying by the mass makes the acceleration the same for any puck: at mass 2 and y = 1
    // the force is -0.4. The 0.02 band stops the puck from trembling across the centre line, and
    // past DriftHalfHeight, inside a goal, nothing pulls it back out.
    if (std::abs(y) > 0.02f && std::abs(y) < DriftHalfHeight)
        Body->AddForce({0, (y > 0 ? -CentreDrift : CentreDrift) * Body->Mass()});
}

void AirHockeyPuck::OnFrame() {
    if (!Body)
        return;
    const Vec2 velocity = Body->Velocity();
    const float speed = glm::length(velocity);
    // Scaling keeps the direction: (12, 16) has speed 20, so a limit of 15 turns it into (9, 12).
    if (speed > MaxSpeed)
        Body->SetVelocity(velocity * (MaxSpeed / speed));
}

void AirHockeyPuck::OnContactBegin(const Contact2D& contact) {
    if (!Body || !contact.Other)
        return;
    const float speed = glm::length(Body->Velocity());
    if (auto* paddle = contact.Other->GetNode().GetInParents<AirHockeyPaddle>()) {
        if (OnPaddleTouched)
            OnPaddleTouched(*paddle);
        const float paddleSpeed = paddle->Body ? glm::length(paddle->Body->Velocity()) : 0.0f;
        // The mean of both speeds against the limit: 9 and 6 with a MaxSpeed of 15 give 0.5.
        const float volume = (speed + paddleSpeed) * 0.5f / MaxSpeed;
        ZintTools::Sounds::PlayInQueue(HitSound1, SoundQueue.Get(), volume, 1);
        if (OnHit)
            OnHit(contact.Point, volume);
        return;
    }
    // A goal's area makes no hit sound; OnTriggerBegin reports it.
    if (contact.Other->IsTrigger())
        return;
    const float volume = speed / MaxSpeed;
    ZintTools::Sounds::PlayInQueue(HitSound2, SoundQueue.Get(), volume, 1);
    if (OnHit)
        OnHit(contact.Point, volume);
    PushOffWall(contact);
}

void AirHockeyPuck::OnContactStay(const Contact2D& contact) {
    PushOffWall(contact);
}

void AirHockeyPuck::PushOffWall(const Contact2D& contact) {
    // A puck pressed against a wall is pushed back into play, so it never rests where no paddle reaches.
    if (!Body || !contact.Other || !contact.Other->GetNode().GetInParents<AirHockeyWall>())
        return;
    const float length = glm::length(contact.Normal);
    // Dividing by the length makes each push equally strong whatever the normal's length, and the
    // check above avoids dividing by zero.
    if (length > 0)
        Body->AddForce(contact.Normal / length * WallPushImpulse, ForceMode2D::Impulse);
}

void AirHockeyPuck::OnTriggerBegin(const Contact2D& contact) {
    if (!contact.Other)
        return;
    if (auto* goal = contact.Other->GetNode().GetInParents<AirHockeyGoal>())
        if (OnGoalEntered)
            OnGoalEntered(goal->Color);
}

void AirHockeyInputButton::HideTutorial() {
    if (Tutorial && Tutorial->ActiveSelf())
        Tutorial->SetActive(false);
}

void AirHockeyInputButton::OnInputUpdated(Vec3 pointerPosition) {
    if (OnUpdatePosition)
        OnUpdatePosition(pointerPosition);
    // The hint goes even when nobody uses the position, as before the match starts.
    HideTutorial();
}

} // namespace Zintworks::Duomino::AirHockey
