#pragma once
// Press and hold: the base of the controls that follow one held finger (the air hockey paddle, the bike pedal). A
// hold starts from a pointer-down on the element, or, with AllowInputTouchSource, from a polled touch that begins
// inside its rectangle; while held, OnInputUpdated gets the finger's world position each frame and the hold ends with
// OnInputEnded when the finger lifts. A finger that vanishes from the touch list without ending (a pointer-up that
// never came) ends the hold at its last position, so the control never jumps to a made-up place. Subclasses fill the
// four On* hooks; positions are world positions on the canvas's plane (z 0). Main thread.

#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Events.hpp"

namespace Zintworks::Duomino {

class HoldableInputButton : public Engine::Component,
                            public Engine::Ui::PointerDownHandler,
                            public Engine::Ui::PointerUpHandler {
public:
    static constexpr int POINTER_NONE = -99999;
    enum class StartSource { None = 0, InputTouch = 1, PointerHandler = 2 };

    bool AllowInputTouchSource = false;

    StartSource Source() const { return source_; }
    int PointerId() const { return pointerId_; }
    bool IsHeld() const { return pointerId_ != POINTER_NONE; }

    void OnPointerDown(Engine::Ui::PointerEvent& event) override;
    void OnPointerUp(Engine::Ui::PointerEvent& event) override;

protected:
    void OnCreate() override;
    void OnFrame() override;
    virtual void OnUpdate() {}
    virtual void OnInputStarted(Engine::Vec3 pointerPosition) {}
    virtual void OnInputUpdated(Engine::Vec3 pointerPosition) {}
    virtual void OnInputEnded(Engine::Vec3 pointerPosition) {}

    void StartTouch(StartSource startSource, int pointerId, Engine::Vec3 position);
    void EndTouch(Engine::Vec3 pointerPosition);
    Engine::Vec3 ScreenToWorld(Engine::Vec2 pixels) const;

private:
    StartSource source_ = StartSource::None;
    int pointerId_ = POINTER_NONE;
    Engine::Vec3 last_{0};
};

} // namespace Zintworks::Duomino
