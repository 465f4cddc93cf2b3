#pragma once
// ButtonPressEffect: gives a button its feel. A press pushes the target (usually the button's face) by Offset, in
// the parent's local units, and the release brings it back; a click plays a short sound. The rest position is
// recorded once, at the first press, so a second finger or a press during the return never shifts it.
// The effect holds its target and clip by reference only; the scene owns both.

#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Events.hpp"
#include "Systems/Sounds.hpp"

namespace Zintworks::Duomino {

class ButtonPressEffect final : public Engine::Component,
                                public Engine::Ui::PointerDownHandler,
                                public Engine::Ui::PointerUpHandler,
                                public Engine::Ui::PointerClickHandler {
public:
    // What moves; without one the effect only plays its sound.
    Engine::Ref<Engine::Node> OffsetTarget;
    // How far a press pushes the target, relative to where it rests.
    Engine::Vec2 Offset{0, -12};
    bool Sound = true;
    // Played on click; the shared click sound when empty.
    ZintTools::ClipRef SoundClip;

    // The shared click sound for effects without a clip of their own (the app sets it at start-up; until then the
    // asset "Click").
    static void SetDefaultClip(ZintTools::ClipRef clip);

    static constexpr float PressSeconds = 0.1f;
    static constexpr float ReleaseSeconds = 0.025f;

    void OnPointerDown(Engine::Ui::PointerEvent& event) override;
    void OnPointerUp(Engine::Ui::PointerEvent& event) override;
    void OnPointerClick(Engine::Ui::PointerEvent& event) override;

    // Whether a rest position has been recorded, and which (the target's local position at the first press).
    bool HasRestPosition() const { return !firstPointerDown_; }
    Engine::Vec3 RestPosition() const { return restPosition_; }

protected:
    void OnDisable() override;

private:
    Engine::Vec3 restPosition_{0};
    bool firstPointerDown_ = true;
};

} // namespace Zintworks::Duomino
