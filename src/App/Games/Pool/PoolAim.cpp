// Aiming: the aim and its prediction, the aiming area round the cue ball and the power control.
#include "App/Games/Pool/Pool.hpp"

#include "Engine/Scene/Node.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino::Pool {

using namespace Engine;

// --- The aim -------------------------------------------------------------------------------------------------------

void PoolAimController::StartAim() {
    if (aiming_)
        return;
    aiming_ = true;
    if (ShotPredictor)
        ShotPredictor->SetVisible(true);
}

void PoolAimController::StopAim() {
    // direction_ is left as it was, so the next aim starts from the last one.
    aiming_ = false;
    if (ShotPredictor)
        ShotPredictor->SetVisible(false);
    if (CameraZoom)
        CameraZoom->ZoomBack(0.5f);
}

void PoolAimController::SetCurrentTurn(PlayerColor player) {
    currentTurn_ = player;
}

void PoolAimController::UpdateAim(Vec2 direction) {
    // A zero direction cannot be normalised, so the cue keeps its angle; the direction is still
    // stored, and the prediction still clears the forced directions.
    if (direction != Vec2(0) && Cue) {
        // The cue's picture lies along its local -x: turn that axis onto the direction.
        const Vec2 d = glm::normalize(direction);
        Cue->GetNode().SetRotationZ(std::atan2(-d.y, -d.x) * 57.29578f);
    }
    direction_ = direction;
    UpdateAimPrediction(direction);
}

void PoolAimController::OnFrame() {
    if (!aiming_)
        return;
    if (Cue && WhiteBall)
        Cue->SetFocusOnBall(*WhiteBall);
    // Repeating the stored direction each frame lets the prediction pick up changes in the cue's
    // power and the ball's position.
    UpdateAim(direction_);
}

void PoolAimController::UpdateAimPrediction(Vec2 direction) {
    // Cleared before the early returns, so that a direction forced by an earlier aim does not
    // outlive a prediction that finds nothing.
    if (OnResetForcedDirections)
        OnResetForcedDirections();
    if (!WhiteBall || direction == Vec2(0))
        return;
    const PoolPrediction prediction = Predict(*WhiteBall, direction);
    if (!prediction.Hit)
        return; // the drawing keeps its last state
    const float power = Cue ? Cue->Power() : 0.0f;
    const Vec2 d = glm::normalize(direction);
    const Vec2 at{WhiteBall->GetNode().WorldPosition()};
    // From the cue ball's front to where its centre meets the first contact (nothing when that is closer).
    Vec2 from = at + 2 * WhiteBall->Radius() * d;
    // With a radius of 0.5 the line would start 1.0 ahead of the ball. If the contact lies only
    // 0.6 ahead, the dot product is -0.4 and the start falls back onto the contact, instead of
    // drawing the line backwards.
    if (glm::dot(prediction.CueAtContact - from, d) < 0)
        from = prediction.CueAtContact;
    if (PoolShotPredictor* predictor = ShotPredictor.Get()) {
        predictor->UpdatePoints(from, prediction.CueAtContact, power);
        if (PoolBall* struck = prediction.Struck) {
            predictor->UpdateBouncePoints(prediction.StruckFrom, prediction.StruckTo,
                                          prediction.StruckTo != prediction.StruckFrom);
            // The black ball is excluded here, so it gets the plain circle only through
            // IsOnlyBlackLeft below.
            const bool own = BallToPlayerColor(struck->Color) == currentTurn_ && struck->Color != BallColor::Black;
            const bool black = struck->Color == BallColor::Black && IsOnlyBlackLeft;
            if (own || black)
                predictor->SetDefaultCircle();
            else
                predictor->SetXCircle();
        } else {
            // The path met something other than a ball, so there is no struck ball's line to draw
            // and nothing to mark with a cross.
            predictor->UpdateBouncePoints(Vec2(0), Vec2(0), false);
            predictor->SetDefaultCircle();
        }
    }
    // Works without a predictor too. Equal end points would leave a zero vector that cannot be
    // normalised, so they force no direction.
    if (PoolBall* struck = prediction.Struck;
        struck && OnSetForcedDirection && prediction.StruckTo != prediction.StruckFrom)
        OnSetForcedDirection(*struck, glm::normalize(prediction.StruckTo - prediction.StruckFrom));
    // Squaring keeps weak pulls nearly unzoomed: a power of 0.5 gives a factor of 0.25, and full
    // power gives 1.
    if (CameraZoom)
        CameraZoom->SetZoomOutFactor(power * power);
}

// --- The aiming area -----------------------------------------------------------------------------------------------

namespace {

// The unit vector from the pointer to the cue ball; zero when the pointer stands on its centre.
Vec2 PointerToBall(const ColliderButton& button, const PoolBall& ball) {
    const Vec2 v = Vec2(ball.GetNode().WorldPosition()) - button.PointerPosition2D();
    return glm::length(v) > 1e-4f ? glm::normalize(v) : Vec2(0);
}

// Routes a button's press, held frames and release to a component's handlers, for as long as the component lives.
template <class T>
void ListenTo(ColliderButton& button, T& component, void (T::*down)(), void (T::*held)(), void (T::*up)()) {
    Ref<T> self = component;
    button.OnPointerDown.Add([self, down] {
        if (self)
            (self.Get()->*down)();
    });
    button.OnPointerMoveOrHold.Add([self, held] {
        if (self)
            (self.Get()->*held)();
    });
    button.OnPointerUp.Add([self, up] {
        if (self)
            (self.Get()->*up)();
    });
}

} // namespace

void PoolBallTouchArea::OnCreate() {
    if (!Button)
        Button = GetNode().Get<ColliderButton>();
    if (Button)
        ListenTo(*Button, *this, &PoolBallTouchArea::OnPointerDown, &PoolBallTouchArea::OnPointerMoveOrHold,
                 &PoolBallTouchArea::OnPointerUp);
}

void PoolBallTouchArea::OnPointerDown() {
    // Running must be set for a press to count, while an unset Accepts lets it through.
    if (!Button || !WhiteBall || !AimController || !Running || !Running() || (Accepts && !Accepts()))
        return;
    touchDown_ = true;
    // A press on the ball's very centre stores zero here, and the move handler then ignores the
    // finger until the next press.
    initialPointer_ = PointerToBall(*Button, *WhiteBall);
    // All three start at the present aim, so that a press alone does not make the aim jump.
    initialAim_ = current_ = target_ = AimController->Direction();
    AimController->StartAim();
    AimController->UpdateAim(initialAim_);
    if (!firstInputInvoked_) {
        firstInputInvoked_ = true;
        if (OnFirstInput)
            OnFirstInput();
    }
}

void PoolBallTouchArea::OnPointerMoveOrHold() {
    if (!touchDown_ || !Button || !WhiteBall || !Running || !Running())
        return;
    const Vec2 p = PointerToBall(*Button, *WhiteBall);
    if (p == Vec2(0) || initialPointer_ == Vec2(0))
        return;
    const float cross = initialPointer_.x * p.y - initialPointer_.y * p.x;
    const float cosine = std::clamp(glm::dot(initialPointer_, p), -1.0f, 1.0f);
    // acos yields only 0 to 180 degrees, so the cross product supplies the side: from (1, 0) to
    // (0, 1) it is 1, giving +90. The clamp above guards acos against rounding just past 1. The
    // angle is taken from the press, not from the last frame, so errors do not add up.
    const float degrees = std::acos(cosine) * 57.29578f * (cross >= 0 ? 1.0f : -1.0f);
    target_ = Rotated(initialAim_, degrees);
}

void PoolBallTouchArea::OnFrame() {
    if (!touchDown_ || !AimController || !Running || !Running() || current_ == Vec2(0))
        return;
    current_ += (target_ - current_) * 0.5f;
    // Halving the gap between exactly opposite directions lands on zero, which cannot be
    // normalised.
    if (current_ != Vec2(0))
        AimController->UpdateAim(glm::normalize(current_));
}

// --- The power control ---------------------------------------------------------------------------------------------

void PoolPowerController::OnCreate() {
    if (!Button)
        Button = GetNode().Get<ColliderButton>();
    if (Button)
        ListenTo(*Button, *this, &PoolPowerController::OnPointerDown, &PoolPowerController::OnPointerMove,
                 &PoolPowerController::OnPointerUp);
}

Vec2 PoolPowerController::PointerLocalPos() const {
    if (!Button || !CueSprite)
        return Vec2(0);
    // In the space of the cue's parent, the drag runs along the cue's own x however the control is
    // turned or mirrored.
    const Node* parent = CueSprite->Parent();
    const Vec3 world(Button->PointerPosition2D(), 0);
    return Vec2(parent ? parent->InverseTransformPoint(world) : world);
}

void PoolPowerController::OnPointerDown() {
    if (!InputEnabled || !Running || !Running())
        return;
    dragging_ = true;
    // The drag is measured from this point, so the cue does not jump to the finger wherever the
    // press lands.
    startLocal_ = PointerLocalPos();
    if (!firstInputInvoked_) {
        firstInputInvoked_ = true;
        if (OnFirstInput)
            OnFirstInput();
    }
}

void PoolPowerController::OnPointerMove() {
    if (!InputEnabled || !dragging_ || !Running || !Running() || !CueSprite)
        return;
    // A press at 1 dragged to 4.25 gives 3.25, which is a power of 0.5 over a travel of 6.5.
    // Pushing the other way stays at 0.
    const float x = std::clamp(PointerLocalPos().x - startLocal_.x, 0.0f, CueLocalPosXWhenFullPower);
    const Vec3 at = CueSprite->LocalPosition();
    CueSprite->SetLocalPosition(Vec3(x, at.y, at.z));
    if (Cue)
        Cue->SetPower(CueLocalPosXWhenFullPower > 0 ? x / CueLocalPosXWhenFullPower : 0.0f);
}

void PoolPowerController::OnPointerUp() {
    // Read before dragging_ is cleared, since a strike needs a drag under way. The power must
    // exceed 0.2, so with a travel of 6.5 a pull of 1.3 or less is dropped.
    const bool strike = dragging_ && Running && Running() && InputEnabled && Cue && Cue->Power() > SHOT_POWER_THRESHOLD;
    dragging_ = false;
    if (strike) {
        // The power is not reset here: the request carries no arguments, so the pulled value stays
        // readable on the cue.
        if (OnShootRequested)
            OnShootRequested();
    } else if (Cue) {
        Cue->SetPower(0);
    }
}

void PoolPowerController::OnFrame() {
    if (dragging_ || !CueSprite || !Cue)
        return;
    const Vec3 at = CueSprite->LocalPosition();
    // The reverse of the drag's mapping: while no finger holds it, the control's cue shows
    // whatever power is set, and returns to 0 once the power does.
    CueSprite->SetLocalPosition(Vec3(CueLocalPosXWhenFullPower * Cue->Power(), at.y, at.z));
}

} // namespace Zintworks::Duomino::Pool
