/*
 * Turns pointer events and polled touches into one hold at a time. Both ways in meet in
 * StartTouch, which stores the finger's id and position before the start hook runs; the ways out
 * meet in EndTouch. In between, OnFrame follows the held finger by its id, and it looks for a new
 * touch only while nothing is held.
 */
#include "App/Games/Parts/HoldableInputButton.hpp"

#include "Engine/Input/Input.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Rect.hpp"

namespace Zintworks::Duomino {

using namespace Engine;

void HoldableInputButton::OnCreate() {
    Ui::RectOf(GetNode());
}

Vec3 HoldableInputButton::ScreenToWorld(Vec2 pixels) const {
    Vec3 world(pixels, 0);
    if (const Camera* camera = Camera::Main())
        world = camera->ScreenToWorld(pixels, 0);
    else if (const auto* canvas = GetInParents<Ui::Canvas>(true))
        world = canvas->ScreenToWorld(pixels);
    world.z = 0;
    return world;
}

void HoldableInputButton::OnFrame() {
    if (IsHeld()) {
        const Touch* touch = Input::Find(pointerId_);
        if (!touch) {
            // The finger left the touch list unseen: end where it was last seen.
            EndTouch(last_);
            return;
        }
        last_ = ScreenToWorld(touch->Position);
        // Only a hold that began from a polled touch ends here. One that began from a pointer-down
        // goes on updating until OnPointerUp, or until its finger is gone from the list.
        if (source_ == StartSource::InputTouch && touch->IsEnding()) {
            EndTouch(last_);
            return;
        }
        OnInputUpdated(last_);
        OnUpdate();
        return;
    }
    if (!AllowInputTouchSource)
        return;
    const Ui::Rect& area = Ui::RectOf(GetNode());
    for (const Touch& touch : Input::Touches()) {
        if (touch.Phase != TouchPhase::Began)
            continue;
        const Vec3 world = ScreenToWorld(touch.Position);
        // The hit test prefers the canvas's own conversion, while the hold starts at the
        // ScreenToWorld position, which prefers the main camera.
        const auto* canvas = GetInParents<Ui::Canvas>(true);
        if (area.ContainsWorld(canvas ? canvas->ScreenToWorld(touch.Position) : world)) {
            StartTouch(StartSource::InputTouch, touch.FingerId, world);
            return;
        }
    }
}

void HoldableInputButton::OnPointerDown(Ui::PointerEvent& event) {
    if (IsHeld())
        return;
    Vec3 world = ScreenToWorld(event.Position);
    StartTouch(StartSource::PointerHandler, event.FingerId, world);
}

void HoldableInputButton::OnPointerUp(Ui::PointerEvent& event) {
    if (!IsHeld() || event.FingerId != pointerId_)
        return;
    EndTouch(ScreenToWorld(event.Position));
}

void HoldableInputButton::StartTouch(StartSource startSource, int pointerId, Vec3 position) {
    source_ = startSource;
    pointerId_ = pointerId;
    position.z = 0;
    last_ = position;
    OnInputStarted(position);
}

void HoldableInputButton::EndTouch(Vec3 pointerPosition) {
    // Cleared before the hook, so IsHeld is already false inside OnInputEnded.
    source_ = StartSource::None;
    pointerId_ = POINTER_NONE;
    OnInputEnded(pointerPosition);
}

} // namespace Zintworks::Duomino
