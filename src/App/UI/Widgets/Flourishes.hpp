#pragma once
// Small components that screens and dialogs attach to their elements: a ticking clock hand, a speech bubble, a
// pulsing dot, the onboarding focus frame, a progress bar, a spinner, a shadow that follows an image's colour and the
// retired pointer cursor. Each keeps no state beyond its own object and holds what it animates by reference; the
// scene owns it. Units are those of the canvas; angles are degrees, times seconds.

#include "Engine/Tween/Tween.hpp"
#include "Engine/Ui/Events.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/TextView.hpp"

#include <functional>

namespace Zintworks::Duomino {

// Turns its hand a quarter turn clockwise every 0.8 s while enabled (0.5 s turning, 0.3 s still).
class Clock final : public Engine::Component {
public:
    Engine::Ref<Engine::Node> BigHand;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Tween> sequence_;
};

// A speech bubble that pops in and out.
class MessageBubble final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Group> CanvasGroup;
    Engine::Ref<Engine::Ui::TextView> Text;

    static constexpr float Seconds = 0.3f;
    static constexpr float HiddenScale = 0.75f;

    // Activates the bubble and grows and fades it in; any hide still running is dropped.
    void Show();
    // Shrinks and fades it out, then deactivates it; any show still running is dropped.
    void Hide();

private:
    void StopTweens();
};

// Pulses its element's scale between 1 and 1.3 while enabled.
class NotificationDot final : public Engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

// A frame that slides over the element the onboarding points at and takes the tap on it.
class OnboardingFocusFrame final : public Engine::Component, public Engine::Ui::PointerClickHandler {
public:
    Engine::Ref<Engine::Ui::Group> CanvasGroup;
    Engine::Ref<Engine::Ui::Rect> RectTransform;
    std::function<void()> OnClick;

    // Moves and sizes the frame over `target` over `duration`: 28 units inside its size, taller by the top and bottom
    // padding and shifted by half of each. The side paddings are accepted and, as before, change nothing.
    void FocusOnTarget(Engine::Ui::Rect& target, float paddingTop = 0, float paddingBottom = 0, float paddingLeft = 0,
                       float paddingRight = 0, float duration = 0.5f, float fadeInDelay = 0);
    // The midpoint of the element's bottom-left and top-right world corners.
    static Engine::Vec3 GetWorldCenter(const Engine::Ui::Rect& rect);

    void OnPointerClick(Engine::Ui::PointerEvent& event) override;
};

// A horizontal bar: the fill slides right by its own width times the progress (0..1).
class ProgressBar final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Rect> Background;
    Engine::Ref<Engine::Ui::Rect> Fill;
    float Progress = 0;

    void SetProgress(float progress);
    // Tweens the progress, from a given value or from where it is; each returns the running tween.
    Engine::Tween& AnimateProgress(float from, float to, float duration = 0.3f);
    Engine::Tween& AnimateProgressTo(float to, float duration = 0.3f);
};

// Spins its node about its own z axis.
class RotatingTransform final : public Engine::Component {
public:
    // Degrees per second of scaled time; positive turns anticlockwise.
    float Speed = 90;

protected:
    void OnFrame() override;
};

// Tints the graphic on its own node with another graphic's colour times ShadowColor, every frame.
class ShadowImage final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Graphic> SourceColorImage;
    Engine::Color ShadowColor{0, 0, 0, 0.35f};

protected:
    void OnFrame() override;

private:
    Engine::Ref<Engine::Ui::Graphic> image_;
};

namespace CustomPointer {
// A finger-following cursor that is retired: it deactivates its object whenever it is enabled, so it never shows.
class CustomPointer final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Graphic> TapCircle;
    bool IsCanvasInOverlayMode = false;
    bool HideOnGameOver = false;

protected:
    void OnEnable() override;
};
} // namespace CustomPointer

} // namespace Zintworks::Duomino
