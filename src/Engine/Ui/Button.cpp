/*
 * Turns pointer events into a per-finger press state, and that state into the face's movement. The
 * pointer handlers only edit two finger lists; OnFrame reads them through IsPressed and moves the
 * face towards its target depth. Taps and clicks by code both end in Click, which checks
 * interactability at that moment.
 */
#include "Engine/Ui/Button.hpp"

#include "Engine/Core/Time.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/Rect.hpp"

#include <algorithm>

namespace Engine::Ui {

Signal<Button&> Button::AnyClicked;

namespace {
void AddOnce(std::vector<int>& list, int finger) {
    if (std::find(list.begin(), list.end(), finger) == list.end())
        list.push_back(finger);
}
} // namespace

void Button::OnCreate() {
    RectOf(GetNode());
    ApplyInteractableLook();
}

void Button::SetInteractable(bool interactable) {
    if (interactable == interactable_)
        return;
    interactable_ = interactable;
    if (!interactable) {
        // Fingers already down are forgotten, so the face rises and stays up until a new press,
        // even if the button is enabled again meanwhile.
        held_.clear();
        inside_.clear();
    }
    ApplyInteractableLook();
}

// The Group is added the first time the button is disabled; enabling sets the alpha of an existing
// Group to 1, whatever it was before.
void Button::ApplyInteractableLook() {
    if (!interactable_)
        GetNode().GetOrAdd<Group>().Alpha = DisabledAlpha;
    else if (Group* group = GetNode().Get<Group>())
        group->Alpha = 1;
}

bool Button::IsInteractable() const {
    return interactable_ && Group::InteractableAt(GetNode());
}

bool Button::IsPressed() const {
    return !inside_.empty();
}

void Button::Click() {
    if (!IsInteractable() || !IsActiveAndEnabled())
        return;
    // The button's own action runs before the announcement, which goes out even when OnClick is
    // empty.
    if (OnClick)
        OnClick();
    AnyClicked(*this);
}

void Button::OnPointerEnter(PointerEvent& event) {
    // A finger that went down elsewhere and slides over the button does not press it.
    if (std::find(held_.begin(), held_.end(), event.FingerId) != held_.end())
        AddOnce(inside_, event.FingerId);
}

void Button::OnPointerExit(PointerEvent& event) {
    std::erase(inside_, event.FingerId);
}

void Button::OnPointerDown(PointerEvent& event) {
    if (!IsInteractable())
        return;
    AddOnce(held_, event.FingerId);
    AddOnce(inside_, event.FingerId);
}

void Button::OnPointerUp(PointerEvent& event) {
    // Not guarded by IsInteractable, so a lift is recorded even if a Group above was switched off
    // during the press.
    std::erase(held_, event.FingerId);
    std::erase(inside_, event.FingerId);
}

void Button::OnPointerClick(PointerEvent&) {
    Click();
}

void Button::OnFrame() {
    const float target = IsPressed() ? PressDepth : 0;
    if (depth_ == target)
        return;
    const float seconds = target > depth_ ? PressSeconds : ReleaseSeconds;
    // With PressDepth 12, PressSeconds 0.06 and a frame of 0.016 s the step is 3.2 units, so the
    // face is down in four frames. Zero seconds means the full depth in one step.
    const float step = seconds > 0 ? PressDepth / seconds * Time::RealDelta() : PressDepth;
    // The minimum step keeps the face moving when the computed step is 0, for example after
    // PressDepth was set to 0 while the face was down.
    ShowDepth(MoveTowards(depth_, target, std::max(step, 1e-3f)));
}

void Button::OnDisable() {
    held_.clear();
    inside_.clear();
    // Back up at once, without the release animation.
    ShowDepth(0);
}

void Button::ShowDepth(float depth) {
    // Relative, so that whatever else places the face (a layout, a tween) keeps working.
    if (Node* face = Face.Get()) {
        Vec3 position = face->LocalPosition();
        // Only the change is applied: going from depth 3.2 to 6.4 lowers y by 3.2.
        position.y += depth_ - depth;
        face->SetLocalPosition(position);
    }
    depth_ = depth;
}

} // namespace Engine::Ui
