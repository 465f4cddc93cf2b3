#pragma once
// A touch button over the 2D collider on its node, for objects of the world (a ludo disc, a pool cue's aiming area, a
// pop-it bubble): it raises OnPointerDown when a press begins inside the collider, OnPointerMoveOrHold in every
// later frame while the press is held (moved or still), and OnPointerUp when it ends, inside the collider, or
// anywhere with InvokeOnPointerUpOutsideCollider. It draws nothing and makes no sound: its listeners do.
//
//     auto& button = disc.Add<ColliderButton>();    // beside the disc's CircleCollider2D
//     button.UseTouchInput = true;                   // follow the pressing finger by its id
//     button.OnPointerUp.Add([&] { Tapped(button.PointerPosition2D()); });
//
// One press at a time, each button on its own: several buttons can be held by different fingers at once. While a
// press is held, other touches that begin inside raise nothing; of touches that begin inside in the same frame, the
// first listed presses and the rest are ignored. Without touch input the button follows the primary pointer (the
// mouse, finger 0) alone. A touch begun outside that slides in never presses. Disabling the button drops a press
// without an event; a press whose finger is gone from the touch list unseen ends the same way. Main thread.

#include "Engine/Core/Math.hpp"
#include "Engine/Physics2D/Colliders2D.hpp"
#include "Engine/Scene/Component.hpp"
#include "Systems/SafeEvent.hpp"

namespace Zintworks::Duomino {

class ColliderButton final : public Engine::Component {
public:
    static constexpr int FINGER_NONE = -1;

    // The area that counts as inside; the first 2D collider on the node when none is set.
    Engine::Ref<Engine::Collider2D> Collider;
    bool InvokeOnPointerUpOutsideCollider = false;
    bool UseTouchInput = false;

    ZintTools::SafeEvent<> OnPointerDown, OnPointerUp, OnPointerMoveOrHold;

    // The world point (z 0, through the main camera) of the pointer examined last; during an event, the pointer that
    // raised it.
    Engine::Vec3 PointerPosition() const { return pointer_; }
    Engine::Vec2 PointerPosition2D() const { return {pointer_.x, pointer_.y}; }
    bool IsPressed() const { return pressed_; }
    int FingerId() const { return finger_; }

    // Whether a world point lies in the button's collider (x and y only).
    bool Contains(Engine::Vec2 world) const;

protected:
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Vec3 ToWorld(Engine::Vec2 pixels) const;

    Engine::Vec3 pointer_{0};
    bool pressed_ = false;
    int finger_ = FINGER_NONE;
};

} // namespace Zintworks::Duomino
