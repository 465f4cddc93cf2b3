/*
 * Moves a button's face on press and release and plays its click. OnPointerDown() records the rest
 * position before the first move, and both the release and OnDisable() go back to that record.
 * Each of the three kills the target's running tweens first, so that only one move acts on it.
 */
#include "App/UI/Widgets/ButtonPressEffect.hpp"

#include "Engine/Assets/Assets.hpp"
#include "Engine/Tween/NodeTweens.hpp"

namespace Zintworks::Duomino {

using namespace Engine;

namespace {
ZintTools::ClipRef& DefaultClip() {
    static ZintTools::ClipRef clip;
    return clip;
}
} // namespace

void ButtonPressEffect::SetDefaultClip(ZintTools::ClipRef clip) {
    DefaultClip() = std::move(clip);
}

void ButtonPressEffect::OnPointerDown(Ui::PointerEvent&) {
    Node* target = OffsetTarget.Get();
    if (!target)
        return;
    if (firstPointerDown_) {
        restPosition_ = target->LocalPosition();
        firstPointerDown_ = false;
    }
    // The press is relative to where the target is now: caught at y = -5 on its way back, it heads
    // for -17. The release aims at the absolute rest position, so nothing adds up.
    Tweens::Kill(*target);
    Tweens::LocalMove(*target, Offset, PressSeconds).Relative().Ease(Ease::InSine);
}

void ButtonPressEffect::OnPointerUp(Ui::PointerEvent&) {
    // Without a target, or before a press recorded where it rests, there is nothing to bring back.
    Node* target = OffsetTarget.Get();
    if (!target || firstPointerDown_)
        return;
    Tweens::Kill(*target);
    Tweens::LocalMove(*target, restPosition_, ReleaseSeconds).Ease(Ease::Linear);
}

void ButtonPressEffect::OnPointerClick(Ui::PointerEvent&) {
    if (!Sound)
        return;
    ZintTools::ClipRef clip = SoundClip ? SoundClip : DefaultClip();
    if (!clip) {
        // Stored in the shared slot, so later clicks of other effects find it there.
        DefaultClip() = Assets::Sound("Click");
        clip = DefaultClip();
    }
    ZintTools::Sounds::Play(clip, 1, 1);
}

void ButtonPressEffect::OnDisable() {
    Node* target = OffsetTarget.Get();
    if (!target || firstPointerDown_)
        return;
    // Snaps back without a tween, so a button hidden while pressed does not reappear pushed in.
    Tweens::Kill(*target);
    target->SetLocalPosition(restPosition_);
}

} // namespace Zintworks::Duomino
