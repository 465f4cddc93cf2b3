#include "App/Games/Parts/ColliderButton.hpp"

#include "Engine/Input/Input.hpp"
#include "Engine/Render/Camera.hpp"

namespace Zintworks::Duomino {

using namespace Engine;

namespace {
// The mouse is finger 0 to the input system.
constexpr int PrimaryPointer = 0;
} // namespace

Vec3 ColliderButton::ToWorld(Vec2 pixels) const {
    Vec3 world(pixels, 0);
    if (const Camera* camera = Camera::Main())
        world = camera->ScreenToWorld(pixels, 0);
    world.z = 0;
    return world;
}

bool ColliderButton::Contains(Vec2 world) const {
    const Collider2D* collider = Collider ? Collider.Get() : Get<Collider2D>();
    return collider && collider->OverlapPoint(world);
}

void ColliderButton::OnFrame() {
    const bool wasPressed = pressed_; // decides the branch for every pointer of this pass
    bool pressingSeen = false;
    for (const Touch& touch : Input::Touches()) {
        if (!UseTouchInput && touch.FingerId != PrimaryPointer)
            continue;
        pointer_ = ToWorld(touch.Position);
        if (!wasPressed) {
            // The first touch that begins inside presses; later ones in this pass are ignored.
            if (pressed_ || touch.Phase != TouchPhase::Began || !Contains(PointerPosition2D()))
                continue;
            pressed_ = true;
            finger_ = touch.FingerId;
            OnPointerDown.Invoke();
            if (!IsActiveAndEnabled())
                return;
            continue;
        }
        if (touch.FingerId != finger_ || !pressed_)
            continue;
        pressingSeen = true;
        if (touch.IsEnding()) {
            pressed_ = false;
            finger_ = FINGER_NONE;
            if (InvokeOnPointerUpOutsideCollider || Contains(PointerPosition2D()))
                OnPointerUp.Invoke();
        } else {
            OnPointerMoveOrHold.Invoke();
        }
        if (!IsActiveAndEnabled())
            return;
    }
    // The pressing finger went without an end this button saw (its frame passed while the button slept).
    if (wasPressed && pressed_ && !pressingSeen) {
        pressed_ = false;
        finger_ = FINGER_NONE;
    }
}

void ColliderButton::OnDisable() {
    pressed_ = false;
}

void ColliderButton::OnDestroy() {
    OnPointerDown.Clear();
    OnPointerUp.Clear();
    OnPointerMoveOrHold.Clear();
}

} // namespace Zintworks::Duomino
