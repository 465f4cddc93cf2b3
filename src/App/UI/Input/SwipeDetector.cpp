/*
 * Follows one finger from its press and measures, frame by frame, how far it has come from where
 * it began. OnFrame picks the finger and stores the start point and time; Check compares against
 * them, calls the callbacks and clears the finger id, after which only a new press can start a
 * stroke.
 */
#include "App/UI/Input/SwipeDetector.hpp"

#include "Engine/Core/Screen.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Ui/Canvas.hpp"

#include <cmath>

namespace Zintworks::Duomino {

using namespace Engine;

Vec2 SwipeDetector::InWidths(Vec2 pixels) {
    // A width of 0 would divide by zero; 1 leaves the point in pixels.
    const float width = Screen::Width() > 0 ? Screen::Width() : 1;
    // Screen pixels count down from the top; a swipe up is a positive y.
    return Vec2(pixels.x, -pixels.y) / width;
}

bool SwipeDetector::InArea(Vec2 pixels) const {
    const Ui::Rect* area = SwipeArea.Get();
    if (!area)
        return true;
    if (const auto* canvas = area->GetNode().GetInParents<Ui::Canvas>(true))
        return area->ContainsWorld(canvas->ScreenToWorld(pixels));
    const Engine::Camera* camera = Camera.Get() ? Camera.Get() : Engine::Camera::Main();
    return camera && area->ContainsWorld(camera->ScreenToWorld(pixels, area->GetNode().WorldPosition().z));
}

void SwipeDetector::OnFrame() {
    bool seen = false;
    for (const Touch& touch : Input::Touches()) {
        // Finger ids come back at once (the mouse is always 0): a new press of the tracked id is a new stroke.
        if (touch.FingerId == fingerId_ && touch.Phase == TouchPhase::Began)
            fingerId_ = -1;
        if (fingerId_ < 0 && touch.Phase == TouchPhase::Began) {
            // Passing over a press outside the area still lets another finger that begins in the
            // same frame be taken.
            if (!InArea(touch.Position))
                continue;
            fingerId_ = touch.FingerId;
            start_ = InWidths(touch.Position);
            startTime_ = Time::Now();
            return;
        }
        if (touch.FingerId == fingerId_) {
            seen = true;
            Check(InWidths(touch.Position));
            if (touch.IsEnding())
                fingerId_ = -1;
            return;
        }
    }
    // The tracked finger left the list without an ending phase; keeping its id would shut out
    // other fingers.
    if (!seen)
        fingerId_ = -1;
}

void SwipeDetector::Check(Vec2 point) {
    const double elapsed = Time::Now() - startTime_;
    if (elapsed < MinTime || elapsed > MaxTime)
        return;
    const Vec2 d = point - start_;
    // At the default 0.04 a screen 1080 pixels wide needs about 43 pixels of travel.
    if (glm::length(d) < MinDistance)
        return;
    const auto call = [](const Callback& callback) {
        if (callback)
            callback();
    };
    const auto horizontal = [&] { call(d.x > 0 ? OnSwipeRight : OnSwipeLeft); };
    const auto vertical = [&] { call(d.y > 0 ? OnSwipeUp : OnSwipeDown); };
    // For d = (0.05, 0.01) this calls right and then up; with OnlyOneInvocationPerSwipe it calls
    // right alone, and a tie goes to the vertical.
    if (!OnlyOneInvocationPerSwipe) {
        horizontal();
        vertical();
    } else if (std::fabs(d.x) > std::fabs(d.y)) {
        horizontal();
    } else {
        vertical();
    }
    fingerId_ = -1;
}

} // namespace Zintworks::Duomino
