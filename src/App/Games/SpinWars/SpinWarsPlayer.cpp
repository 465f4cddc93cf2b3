/*
 * Moves a top through its states and turns physics callbacks into reports for the controller.
 * Leaving the arena sets Out, which takes a life and, if any are left, schedules Respawn; the end
 * of the respawn tween sets Active again. Init, Out and Respawn first stop the tweens still
 * running, so a step scheduled by an earlier state cannot fire later. Both reports go through
 * callbacks handed over in Init and are skipped while those are empty.
 */
#include "App/Games/SpinWars/SpinWarsPlayer.hpp"

#include "App/Games/SpinWars/SpinWarsArena.hpp"
#include "App/Games/SpinWars/SpinWarsSounds.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Scene/Node.hpp"
#include "Engine/Tween/Tweens.hpp"

namespace Zintworks::Duomino::SpinWars {

using namespace Engine;

void SpinWarsArenaExitTrigger::OnTriggerEnd(const Contact2D& contact) {
    // Other colliders end their overlap with this trigger too, so only one whose node holds an
    // arena counts.
    if (contact.Other && contact.Other->GetNode().Get<SpinWarsArena>())
        OnArenaExit.Invoke();
}

void SpinWarsPlayer::OnCreate() {
    if (SpinWarsArenaExitTrigger* trigger = ExitTrigger.Get()) {
        Ref<SpinWarsPlayer> self = *this;
        exitListener_ = trigger->OnArenaExit.Add([self] {
            if (!self)
                return;
            // The state changes before the report, so the listener already reads the reduced
            // Lives.
            self->SetState(SpinWarPlayerState::Out);
            if (self->onLifeLost_)
                self->onLifeLost_(*self);
        });
    }
}

void SpinWarsPlayer::OnDestroy() {
    KillTweens();
    if (SpinWarsArenaExitTrigger* trigger = ExitTrigger.Get())
        trigger->OnArenaExit.Remove(exitListener_);
}

void SpinWarsPlayer::Init(Joysticks::Joystick* joystick, Vec3 startPosition, bool isBot,
                          std::function<void(PlayerCollisionInfo)> onPlayerCollision,
                          std::function<void(SpinWarsPlayer&)> onLifeLost) {
    Joystick = joystick ? Ref<Joysticks::Joystick>(*joystick) : Ref<Joysticks::Joystick>();
    GetNode().SetWorldPosition(Vec3(Vec2(startPosition), 0));
    // Must be set before the state below, which shows the joystick only for a top that is not a
    // bot.
    IsBot = isBot;
    onPlayerCollision_ = std::move(onPlayerCollision);
    onLifeLost_ = std::move(onLifeLost);
    SetState(SpinWarPlayerState::Init);
}

Vec2 SpinWarsPlayer::Position() const {
    // The body's position comes first; the node's place serves only a top without a body.
    return Body ? Body->Position() : Vec2(GetNode().WorldPosition());
}

Vec2 SpinWarsPlayer::Velocity() const {
    return Body ? Body->Velocity() : Vec2(0);
}

void SpinWarsPlayer::SetOrders(int top, int shadow, int trail) {
    if (SpriteRenderer)
        SpriteRenderer->SortingOrder = top;
    if (ShadowSpriteRenderer)
        ShadowSpriteRenderer->SortingOrder = shadow;
    if (TrailRenderer)
        TrailRenderer->SortingOrder = trail;
}

void SpinWarsPlayer::SetTrail(float startWidth, float endWidth, float seconds) {
    if (!TrailRenderer)
        return;
    TrailRenderer->Style.StartWidth = startWidth;
    TrailRenderer->Style.EndWidth = endWidth;
    TrailRenderer->Seconds = seconds;
}

void SpinWarsPlayer::KillTweens() {
    Tweens::Kill(*this);
    Tweens::Kill(GetNode());
}

void SpinWarsPlayer::SetState(int state) {
    // A number out of range is logged and changes nothing. The test relies on Out having the
    // highest value of the states.
    if (state < 0 || state > static_cast<int>(SpinWarPlayerState::Out)) {
        Log::Error("SpinWars: unhandled player state: {}", state);
        return;
    }
    SetState(static_cast<SpinWarPlayerState>(state));
}

// Entering a state runs its steps even if the top is already in it, so each Out costs a life.
// State is written last, so while the steps run it still names the state being left.
void SpinWarsPlayer::SetState(SpinWarPlayerState state) {
    Node& node = GetNode();
    switch (state) {
    case SpinWarPlayerState::Init:
        KillTweens();
        node.SetActive(true);
        if (Joystick)
            Joystick->GetNode().SetActive(!IsBot);
        // Without its collider the top takes no contacts until Active turns it on again.
        if (Collider)
            Collider->SetEnabled(false);
        node.SetLocalScale(StartScale);
        SetOrders(SpinWarsUtils::SORT_ORDER_PLAYER_DEFAULT, SpinWarsUtils::SORT_ORDER_PLAYER_SHADOW_DEFAULT,
                  SpinWarsUtils::SORT_ORDER_PLAYER_TRAIL_DEFAULT);
        SetTrail(TrailStartWidth, TrailEndWidth, TrailTime);
        if (TrailRenderer) {
            // Emission stops and old points are dropped, or the trail would stretch from the top's
            // former place to its seat.
            TrailRenderer->Emitting = false;
            TrailRenderer->Clear();
        }
        // Lives are refilled only here; Active leaves them alone, so a respawned top keeps its
        // count.
        Lives = START_LIVES;
        MoveDirection = Vec3(0);
        break;
    case SpinWarPlayerState::Active:
        if (TrailRenderer)
            TrailRenderer->Emitting = true;
        if (Collider)
            Collider->SetEnabled(true);
        SetOrders(SpinWarsUtils::SORT_ORDER_PLAYER_DEFAULT, SpinWarsUtils::SORT_ORDER_PLAYER_SHADOW_DEFAULT,
                  SpinWarsUtils::SORT_ORDER_PLAYER_TRAIL_DEFAULT);
        break;
    case SpinWarPlayerState::Out: {
        KillTweens();
        const Vec2 position = Position();
        // The shove points away from the world's origin: at (3, 4) a magnitude of 150 gives (90,
        // 120). A top at the origin has no such direction and gets none.
        if (Body && glm::length(position) > 1e-5f)
            Body->AddForce(glm::normalize(position) * FallForceMagnitude);
        if (Collider)
            Collider->SetEnabled(false);
        // Must come before the test for a respawn: going from 2 to 1 still schedules one, while
        // going from 1 to 0 leaves the top out.
        --Lives;
        Ref<SpinWarsPlayer> self = *this;
        // The fade starts from the widths, time and scale the top has now, so one that falls at an
        // unusual size shrinks without a jump.
        const float trailStart = TrailRenderer ? TrailRenderer->Style.StartWidth : 0;
        const float trailEnd = TrailRenderer ? TrailRenderer->Style.EndWidth : 0;
        const float trailTime = TrailRenderer ? TrailRenderer->Seconds : 0;
        const float scale = node.LocalScale().x;
        Tweens::FromTo(*this, 1.0f, 0.0f, FALL_DURATION,
                       [self, trailStart, trailEnd, trailTime, scale](float t) {
                           if (!self)
                               return;
                           self->GetNode().SetLocalScale(scale * t);
                           self->SetTrail(trailStart * t, trailEnd * t, trailTime * t);
                       })
            .Ease(Ease::InSine)
            .IgnoreTimeScale();
        // The wait is 1.25 + 0.25 = 1.5 s, longer than the shrinking, so that has ended before
        // Respawn stops the tweens.
        if (Lives > 0)
            Tweens::DelayedCall(*this, FALL_DURATION + RESPAWN_DELAY, [self] {
                if (self)
                    self->SetState(SpinWarPlayerState::Respawn);
            });
        if (SpinWarsSounds* sounds = SpinWarsSounds::Instance())
            sounds->PlayPlayerOut();
        break;
    }
    case SpinWarPlayerState::Respawn: {
        KillTweens();
        node.SetLocalScale(0);
        // Back at the centre; the body keeps the velocity it fell with.
        node.SetWorldPosition(Vec3(0, 0, node.WorldPosition().z));
        SetOrders(SpinWarsUtils::SORT_ORDER_PLAYER_RESPAWN, SpinWarsUtils::SORT_ORDER_PLAYER_SHADOW_RESPAWN,
                  SpinWarsUtils::SORT_ORDER_PLAYER_TRAIL_RESPAWN);
        SetTrail(TrailStartWidth, TrailEndWidth, TrailTime);
        if (TrailRenderer) {
            // Cleared after the move to the centre, so no streak joins it to the place of the
            // fall.
            TrailRenderer->Clear();
            TrailRenderer->Emitting = false;
        }
        MoveDirection = Vec3(0);
        Ref<SpinWarsPlayer> self = *this;
        const float target = StartScale;
        // The collider stays off from Out until Active, so a growing top does not push those
        // already standing at the centre.
        Tweens::FromTo(*this, 0.0f, 1.0f, RESPAWN_DURATION,
                       [self, target](float t) {
                           if (self)
                               self->GetNode().SetLocalScale(target * t);
                       })
            .Ease(Ease::InOutSine)
            .IgnoreTimeScale()
            .OnComplete([self] {
                // Only a top still in Respawn becomes Active; a state set in the meantime is kept.
                if (self && self->State == SpinWarPlayerState::Respawn)
                    self->SetState(SpinWarPlayerState::Active);
            });
        if (SpinWarsSounds* sounds = SpinWarsSounds::Instance())
            sounds->PlayPlayerRespawn();
        break;
    }
    }
    State = state;
}

void SpinWarsPlayer::OnContactBegin(const Contact2D& contact) {
    // Contacts of any collider but the top's own are dropped.
    if (!Collider || contact.Collider != Collider.Get() || !contact.Other || !onPlayerCollision_)
        return;
    // The other collider may sit on a child node, while the top's component is on the node of the
    // body, so the body is asked first.
    Node* otherNode = contact.OtherBody ? &contact.OtherBody->GetNode() : &contact.Other->GetNode();
    if (SpinWarsPlayer* other = otherNode->Get<SpinWarsPlayer>(); other && other != this)
        onPlayerCollision_({this, other});
}

void SpinWarsPlayer::OnLateFrame() {
    // The shadow lies under the top whichever way it has turned.
    if (Node* shadow = ShadowSpriteRenderer ? &ShadowSpriteRenderer->GetNode() : nullptr) {
        // Set in world terms after the frame's moves, because the shadow is a child and would
        // otherwise swing round with the spin. The offset shrinks with the top: at scale 0.5 it is
        // (0.03, -0.07).
        const Vec3 at = GetNode().WorldPosition();
        const float scale = GetNode().LocalScale().x;
        shadow->SetWorldPosition(Vec3(Vec2(at) + ShadowOffset * scale, at.z));
        shadow->SetWorldRotationZ(0);
    }
}

} // namespace Zintworks::Duomino::SpinWars
