#pragma once
// Button: calls OnClick when tapped. While a finger holds it and is over it, its Face (when set) sinks by PressDepth
// onto the lip below it and comes back up when the finger leaves or lifts: every press answers at once. A button that
// is not interactable (itself, or through a Group above it) takes no taps and shows at DisabledAlpha.
// Every click of every button is also announced on AnyClicked, so the app can give all of them one sound.

#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Events.hpp"
#include "Engine/Ui/Signal.hpp"

#include <functional>
#include <vector>

namespace Engine::Ui {

class Button final : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler {
public:
    std::function<void()> OnClick;
    // The part that moves when pressed, and how far down it goes (canvas units).
    Ref<Node> Face;
    float PressDepth = 0;
    // Seconds to sink and to come back.
    float PressSeconds = 0.06f, ReleaseSeconds = 0.03f;
    float DisabledAlpha = 0.45f;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable here and in every group above.
    bool IsInteractable() const;
    // A finger holds the button and is over it.
    bool IsPressed() const;
    // Clicks by code, as a tap would (nothing when not interactable).
    void Click();

    static Signal<Button&> AnyClicked;

    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    void ShowDepth(float depth);
    void ApplyInteractableLook();

    bool interactable_ = true;
    std::vector<int> held_;   // fingers that pressed it and have not lifted
    std::vector<int> inside_; // of those, the ones over it now
    float depth_ = 0;         // how far the face is down now
};

} // namespace Engine::Ui
