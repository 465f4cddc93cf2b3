/*
 * Turns queued finger events into a touch list that stays fixed between calls to BeginFrame. Queue
 * and CancelAll only add to or trim the queue; BeginFrame replays it in order against last frame's
 * touches. Events that would hide a begin or an end from pollers are carried over to the next
 * frame.
 */
#include "Engine/Input/Input.hpp"

#include <algorithm>

namespace Engine {

namespace {
struct Raw {
    int Finger;
    FingerEvent Event;
    Vec2 Position;
};
struct InputState {
    std::vector<Raw> Queued;
    std::vector<Touch> Touches;
    bool MultiTouch = true;
};
InputState& State() {
    static InputState state;
    return state;
}
} // namespace

void Input::Queue(int fingerId, FingerEvent event, Vec2 pixels) {
    if (fingerId < 0)
        return;
    State().Queued.push_back({fingerId, event, pixels});
}

void Input::CancelAll() {
    // Pending presses are dropped so that none begins after the cancel. Other queued events stay
    // ahead of the new Cancels, so a finger whose Up is already waiting can end as Ended, and its
    // Cancel is then ignored.
    auto& state = State();
    state.Queued.erase(std::remove_if(state.Queued.begin(), state.Queued.end(),
                                      [](const Raw& raw) { return raw.Event == FingerEvent::Down; }),
                       state.Queued.end());
    for (const Touch& touch : state.Touches)
        if (!touch.IsEnding())
            state.Queued.push_back({touch.FingerId, FingerEvent::Cancel, touch.Position});
}

const std::vector<Touch>& Input::Touches() {
    return State().Touches;
}

// The pointer reaches into the touch list, so it must not be kept past the next BeginFrame.
const Touch* Input::Find(int fingerId) {
    for (const Touch& touch : State().Touches)
        if (touch.FingerId == fingerId)
            return &touch;
    return nullptr;
}

void Input::SetMultiTouch(bool enabled) {
    State().MultiTouch = enabled;
}
bool Input::MultiTouch() {
    return State().MultiTouch;
}

void Input::BeginFrame() {
    auto& state = State();
    auto& touches = state.Touches;
    // Touches that ended last frame are gone; the rest stand still until an event says otherwise.
    std::erase_if(touches, [](const Touch& touch) { return touch.IsEnding(); });
    for (Touch& touch : touches) {
        touch.Phase = TouchPhase::Stationary;
        touch.Delta = {0, 0};
    }

    // Down, Up, Down, Up from one finger in a single queue takes four frames: Began with three
    // events deferred, then Ended, then Began again, then Ended.
    std::vector<Raw> deferred;
    auto findTouch = [&](int finger) -> Touch* {
        for (Touch& touch : touches)
            if (touch.FingerId == finger)
                return &touch;
        return nullptr;
    };
    for (const Raw& raw : state.Queued) {
        // Once a finger's event is deferred, its later events wait behind it to keep their order.
        const bool waiting =
            std::any_of(deferred.begin(), deferred.end(), [&](const Raw& d) { return d.Finger == raw.Finger; });
        if (waiting) {
            deferred.push_back(raw);
            continue;
        }
        // Looked up afresh for each event, because adding a touch can move the list's storage.
        Touch* touch = findTouch(raw.Finger);
        switch (raw.Event) {
        case FingerEvent::Down:
            if (touch) {
                // A new press on a finger that is still down this frame: end it first, press next frame.
                if (touch->IsEnding())
                    deferred.push_back(raw);
                break;
            }
            // The extra press is discarded, not deferred, so that finger's later moves and lift
            // find no touch and do nothing. A touch already ending does not block a new one.
            if (!state.MultiTouch &&
                std::any_of(touches.begin(), touches.end(), [](const Touch& t) { return !t.IsEnding(); }))
                break;
            touches.push_back({raw.Finger, TouchPhase::Began, raw.Position, raw.Position, {0, 0}});
            break;
        case FingerEvent::Move:
            if (!touch || touch->IsEnding())
                break;
            // Several moves in one frame add up: from x 10 to 14 to 20 gives a Delta of 10.
            touch->Delta += raw.Position - touch->Position;
            touch->Position = raw.Position;
            // A touch that moves in its first frame still reports Began, so pollers do not miss
            // the press.
            if (touch->Phase != TouchPhase::Began)
                touch->Phase = TouchPhase::Moved;
            break;
        case FingerEvent::Up:
        case FingerEvent::Cancel:
            if (!touch || touch->IsEnding())
                break;
            // BeginFrame sets the phase to Stationary next time, which lets the deferred end
            // through.
            if (touch->Phase == TouchPhase::Began) {
                deferred.push_back(raw); // the end falls in the next frame
                break;
            }
            touch->Delta += raw.Position - touch->Position;
            touch->Position = raw.Position;
            touch->Phase = raw.Event == FingerEvent::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            break;
        }
    }
    // Deferred events go first in the next queue, ahead of whatever the host adds later.
    state.Queued = std::move(deferred);
}

} // namespace Engine
