#pragma once
// The layer the service screens (house ads, the consent form, notices) draw on: a node kept across scene loads with
// a canvas of its own above every other canvas. OverlayDialog is one screen on it: it fades in, hides once, takes no
// touch from the moment it begins to hide, and removes its node when it has faded out. Unlike a scene's dialog it
// fades on real time and outlives scene loads: an ad pauses the game (time scale 0) and may be closed as a scene
// changes, and its caller must still hear that it closed. The fade is its own, not a tween, so that a scene that
// pauses every tween (a match frozen behind its explainer) cannot hold it on screen. While it fades it still blocks
// touches, so the second tap of a double tap never lands on the game below. Main thread only.

#include "Engine/Scene/Component.hpp"
#include "Engine/Scene/Node.hpp"

#include <functional>
#include <string>

namespace Zintworks::Duomino::ServiceScreens {

// Above the game's dialogs (their canvases use small sort orders).
inline constexpr int OverlaySortOrder = 900;
// Fades in and out, in seconds of real time.
inline constexpr float FadeSeconds = 0.2f;

// The overlay's content node (its canvas's safe area), made on first use and again after it was destroyed.
Engine::Node& OverlayLayer();
// The whole canvas, for what reaches the screen's edges (full-screen ads paint under the notch too).
Engine::Node& OverlayCanvas();

class OverlayDialog final : public Engine::Component {
public:
    // Called once, when the dialog has faded out and is about to go.
    std::function<void()> OnHidden;

    // Begins to hide; later calls do nothing. From here on nothing in the dialog takes a touch.
    void Hide();
    bool IsHiding() const { return hiding_; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    bool hiding_ = false;
    bool gone_ = false;
    float alpha_ = 0;
};

// Plays one of the shared sounds (a clip name of the shared set).
void PlaySound(const std::string& clip, float volume = 1);

} // namespace Zintworks::Duomino::ServiceScreens
