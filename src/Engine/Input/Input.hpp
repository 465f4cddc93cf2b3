#pragma once
// Polled touches. The host queues raw finger events from any of its callbacks on the main thread; at the input step
// of each frame they become this frame's touch list. Positions are screen pixels from the top left; finger ids are
// never negative, and the mouse is finger 0. A touch is listed in the frame it ends (Ended or Canceled) and gone the
// frame after; a tap's begin and end always fall in different frames.

#include "Engine/Core/Math.hpp"

#include <vector>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::Began;
    Vec2 Position{0};      // pixels from the top left
    Vec2 StartPosition{0}; // where the finger went down
    Vec2 Delta{0};         // movement since the last frame, pixels
    bool IsEnding() const { return Phase == TouchPhase::Ended || Phase == TouchPhase::Canceled; }
};

enum class FingerEvent { Down, Move, Up, Cancel };

class Input {
public:
    // Host side.
    static void Queue(int fingerId, FingerEvent event, Vec2 pixels);
    // Drops every finger (the app went to the background): each held touch ends as Canceled next frame.
    static void CancelAll();

    // This frame's touches, in the order their fingers went down.
    static const std::vector<Touch>& Touches();
    static const Touch* Find(int fingerId);
    static int Count() { return static_cast<int>(Touches().size()); }

    // With multi-touch off only the first finger down counts until it lifts.
    static void SetMultiTouch(bool enabled);
    static bool MultiTouch();

    // The runtime's input step.
    static void BeginFrame();
};

} // namespace Engine
