#pragma once
// Turns a quick finger stroke into up, down, left and right calls (the how-to-play pages turn with it). A stroke must
// begin inside SwipeArea and fires while the finger still moves, as soon as it has gone MinDistance (in screen widths)
// within MinTime to MaxTime seconds of game time; then the finger is let go of until it lifts, and a finger held
// past MaxTime fires nothing until it is put down again. Touch input only.

#include "Engine/Render/Camera.hpp"
#include "Engine/Ui/Rect.hpp"

#include <functional>

namespace Zintworks::Duomino {

class SwipeDetector final : public Engine::Component {
public:
    using Callback = std::function<void()>;

    // The screen area where a stroke must begin (a UI element, seen through its canvas); anywhere when empty.
    Engine::Ref<Engine::Ui::Rect> SwipeArea;
    // Sees SwipeArea when it is not on a canvas; the main camera when empty.
    Engine::Ref<Engine::Camera> Camera;
    // Only the larger of the two directions is called.
    bool OnlyOneInvocationPerSwipe = false;
    float MinDistance = 0.04f;
    float MinTime = 0.035f;
    float MaxTime = 1;
    Callback OnSwipeUp, OnSwipeDown, OnSwipeLeft, OnSwipeRight;

    bool IsTracking() const { return fingerId_ >= 0; }

protected:
    void OnFrame() override;

private:
    bool InArea(Engine::Vec2 pixels) const;
    // A screen point in screen widths, y up.
    static Engine::Vec2 InWidths(Engine::Vec2 pixels);
    void Check(Engine::Vec2 point);

    int fingerId_ = -1;
    Engine::Vec2 start_{0};
    double startTime_ = 0;
};

} // namespace Zintworks::Duomino
