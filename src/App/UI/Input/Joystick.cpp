/*
 * Turns one finger into a direction and a power from 0 to 1, and moves a tutorial hand along a
 * looping path. A finger is taken either from the touch list polled in OnFrame or from
 * OnPointerDown; both go through StartTouch, which remembers where the pad rests and moves it
 * under the finger. While pointerId_ names that finger, OnFrame follows it and other fingers are
 * ignored. Release gives it up and puts stick and pad back.
 */
#include "App/UI/Input/Joystick.hpp"

#include "Engine/Core/Time.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Rect.hpp"

#include <cmath>

namespace Zintworks::Duomino::Joysticks {

using namespace Engine;

void JoystickTutorial::OnStart() {
    if (Node* hand = Hand.Get()) {
        start_ = hand->LocalPosition();
        started_ = true;
    }
}

void JoystickTutorial::OnFrame() {
    Node* hand = Hand.Get();
    if (!Animate || !hand)
        return;
    // Covers a hand assigned after OnStart. The start is recorded once, because reading it again
    // later would take a point on the path as the new centre.
    if (!started_) {
        start_ = hand->LocalPosition();
        started_ = true;
    }
    theta_ += 2 * Time::Delta();
    const float r = AnimationRadius;
    const float s = std::sin(theta_);
    // Draws a figure of eight lying on its side, twice as wide as it is high: a radius of 100
    // reaches 100 to each side but only 50 up and down. At 2 radians per second one round takes
    // about 3.1 s. Adding to start_ rather than to the current position keeps it from drifting.
    hand->SetLocalPosition(start_ + Vec3(r * s, r * s * std::cos(theta_), 0));
}

void Joystick::OnCreate() {
    Ui::RectOf(GetNode());
}

bool Joystick::IsVisible() const {
    Node* pad = Background.Get();
    return pad && pad->ActiveInHierarchy();
}

void Joystick::SetVisible(bool visible) {
    // Hiding the pad does not let go of a held finger; OnFrame sorts that out once the pad is
    // visible again.
    if (Node* pad = Background.Get())
        pad->SetActive(visible);
}

Vec3 Joystick::ScreenToWorld(Vec2 pixels) const {
    // The widget's canvas follows the main camera; without one, ask the camera itself.
    if (const auto* canvas = GetInParents<Ui::Canvas>(true))
        return canvas->ScreenToWorld(pixels);
    if (const Camera* camera = Camera::Main())
        return camera->ScreenToWorld(pixels, 0);
    return Vec3(pixels, 0);
}

void Joystick::OnFrame() {
    if (!IsVisible())
        return;
    if (pointerId_ == PointerNone) {
        power_ = 0;
        direction_ = Vec2(0);
        if (!AllowInputTouchSource)
            return;
        const Ui::Rect& area = Ui::RectOf(GetNode());
        for (const Touch& touch : Input::Touches()) {
            // Only a new touch counts, so a finger that slides in from elsewhere does not grab the
            // stick. If several begin in the same frame, the first in the list inside the area
            // wins.
            if (touch.Phase != TouchPhase::Began)
                continue;
            const Vec3 world = ScreenToWorld(touch.Position);
            if (area.ContainsWorld(world)) {
                StartTouch(StartSource::InputTouch, touch.FingerId, world);
                break;
            }
        }
        // A touch taken just now first moves the stick on the next frame.
        return;
    }

    const Touch* touch = Input::Find(pointerId_);
    // A finger that left the touch list unseen (lifted while the pad was hidden, or a pointer-up that never came)
    // must not leave the stick held at a stale or made-up position.
    if (!touch || (source_ == StartSource::InputTouch && touch->IsEnding())) {
        Release();
        return;
    }
    Node* stick = Stick.Get();
    if (!stick)
        return;
    const Vec3 world = ScreenToWorld(touch->Position);
    Node* space = stick->Parent();
    // Measured in the space of the stick's parent, whose origin is where ResetStick puts the
    // stick, so this is the offset from the centre.
    const Vec3 local = space ? space->InverseTransformPoint(world) : world;
    const Vec2 offset(local);
    const float distance = glm::length(offset);
    direction_ = distance > 0 ? offset / distance : Vec2(0);
    // With a MaxDistance of 100, a finger at (120, 160) is 200 away: direction (0.6, 0.8), stick
    // at (60, 80), power 1. At (30, 40) the power is 0.5. MaxDistance must be above zero, as the
    // power is divided by it.
    const float length = std::min(distance, MaxDistance);
    stick->SetLocalPosition(Vec3(direction_ * length, 0));
    power_ = length / MaxDistance;
}

// Call only while no finger is held, as both callers check: a second call would save the moved
// pad's place as its rest.
void Joystick::StartTouch(StartSource source, int pointerId, Vec3 position) {
    source_ = source;
    pointerId_ = pointerId;
    Node* pad = Background.Get();
    if (!pad)
        return;
    padRest_ = pad->LocalPosition();
    hasPadRest_ = true;
    // A laid-out pad moves by its anchored position, so that the next layout of its parent (chrome placed round it)
    // keeps it under the finger.
    if (Ui::Rect* rect = pad->Get<Ui::Rect>(); rect && pad->Parent()) {
        padRestPosition_ = rect->Position();
        const Node& parent = *pad->Parent();
        const Vec3 to = parent.InverseTransformPoint(Vec3(position.x, position.y, 0));
        const Vec3 from = parent.InverseTransformPoint(pad->WorldPosition());
        rect->SetPosition(padRestPosition_ + Vec2(to - from));
        return;
    }
    pad->SetWorldPosition(Vec3(position.x, position.y, 0));
    Vec3 local = pad->LocalPosition();
    local.z = 0;
    pad->SetLocalPosition(local);
}

void Joystick::ResetStick() {
    if (Node* stick = Stick.Get()) {
        stick->SetLocalPosition(Vec3(0));
        stick->SetLocalEuler(Vec3(0));
    }
    // Before any touch the pad is where the scene put it.
    if (Node* pad = Background.Get(); pad && hasPadRest_) {
        // The same test as in StartTouch, so the pad gets back the kind of position that was saved
        // and changed there.
        if (Ui::Rect* rect = pad->Get<Ui::Rect>(); rect && pad->Parent())
            rect->SetPosition(padRestPosition_);
        else
            pad->SetLocalPosition(padRest_);
    }
}

void Joystick::Release() {
    source_ = StartSource::None;
    pointerId_ = PointerNone;
    // The power drops at once, while direction_ keeps its last value until the next idle OnFrame
    // clears it.
    power_ = 0;
    ResetStick();
}

void Joystick::OnPointerDown(Ui::PointerEvent& event) {
    if (pointerId_ != PointerNone)
        return;
    StartTouch(StartSource::PointerHandler, event.FingerId, event.WorldPosition);
}

void Joystick::OnPointerUp(Ui::PointerEvent& event) {
    if (pointerId_ == PointerNone || event.FingerId != pointerId_)
        return;
    Release();
}

} // namespace Zintworks::Duomino::Joysticks
