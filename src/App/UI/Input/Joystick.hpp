#pragma once
// The on-screen joystick that steers die last, car race, blob shooter and spin wars, with its tutorial hand. A touch
// on the widget centres the pad under the finger; the knob then follows the finger up to 110 units (in the knob's
// parent's local units) from the pad's centre, giving a unit direction and a power from 0 to 1. The widget tracks one
// finger at a time: found by polling the touches, or by a pointer-down event on it. The scene owns the pad, the knob
// and the hand; the joystick holds them by reference.

#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Events.hpp"

namespace Zintworks::Duomino::Joysticks {

// A hand that draws a figure eight around where it starts, to show a new player how to steer.
class JoystickTutorial final : public Engine::Component {
public:
    Engine::Ref<Engine::Node> Hand;
    bool Animate = true;
    // The figure's half-width, in the hand's parent's units.
    float AnimationRadius = 140;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    float theta_ = 0;
    Engine::Vec3 start_{0};
    bool started_ = false;
};

class Joystick final : public Engine::Component,
                       public Engine::Ui::PointerDownHandler,
                       public Engine::Ui::PointerUpHandler {
public:
    enum class StartSource { None = 0, InputTouch = 1, PointerHandler = 2 };
    static constexpr int PointerNone = -99999;
    // How far the knob travels from the pad's centre.
    static constexpr float MaxDistance = 110;

    // The pad, and the knob inside it.
    Engine::Ref<Engine::Node> Background;
    Engine::Ref<Engine::Node> Stick;
    Engine::Ref<JoystickTutorial> HandTutorial;
    bool Inverted = false;
    // Also start from a polled touch that begins inside the widget's rectangle.
    bool AllowInputTouchSource = false;
    // Which player the joystick serves, in the order of the players' colours.
    int PlayerColor = 0;

    // The last unit direction (negated when Inverted), the power (0..1) and their product.
    Engine::Vec2 Direction() const { return Inverted ? -direction_ : direction_; }
    float Power() const { return power_; }
    Engine::Vec2 Output() const { return Direction() * power_; }
    // Whether the pad shows; hiding it freezes the joystick.
    bool IsVisible() const;
    void SetVisible(bool visible);

    StartSource Source() const { return source_; }
    int PointerId() const { return pointerId_; }

    void OnPointerDown(Engine::Ui::PointerEvent& event) override;
    void OnPointerUp(Engine::Ui::PointerEvent& event) override;
    // Starts tracking a finger at a world position: the pad centres itself there.
    void StartTouch(StartSource source, int pointerId, Engine::Vec3 position);
    // The knob back to the pad's centre and the pad back to where it stood before the touch.
    void ResetStick();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    Engine::Vec3 ScreenToWorld(Engine::Vec2 pixels) const;
    void Release();

    StartSource source_ = StartSource::None;
    int pointerId_ = PointerNone;
    Engine::Vec2 direction_{0};
    float power_ = 0;
    Engine::Vec3 padRest_{0};
    Engine::Vec2 padRestPosition_{0}; // a laid-out pad's anchored position at rest
    bool hasPadRest_ = false;
};

} // namespace Zintworks::Duomino::Joysticks
