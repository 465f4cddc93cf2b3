/*
 * Plays random gestures as finger events, one frame per Step. Each finger is a small state machine
 * run by a countdown: when its rest runs out, Begin picks a start point and a gesture, and later
 * Steps move the finger, lift it and set the next rest. Events are appended to the caller's
 * vector. All fingers draw from one generator, so adding, dropping or reordering a draw changes
 * every gesture after it.
 */
#include "Platform/Headless/Monkey.hpp"

#include <algorithm>

namespace Platform {

namespace {
bool InAny(std::span<const ScreenRect> rects, Engine::Vec2 point) {
    return std::any_of(rects.begin(), rects.end(), [&](const ScreenRect& rect) { return rect.Contains(point); });
}
} // namespace

// The finger count is held to 1 .. MaxFingers, so asking for 0 gives one finger and asking for 20
// gives ten.
Monkey::Monkey(std::uint64_t seed, Engine::Vec2 screen, int fingers)
    : random_(seed), screen_(screen), fingers_(static_cast<std::size_t>(std::clamp(fingers, 1, MaxFingers))) {
    // Fingers start at different moments rather than all in the first frame.
    for (Finger& finger : fingers_)
        finger.FramesLeft = random_.Range(0, 30);
}

// Tries a few random points and keeps the first outside every spared rectangle. On false, `point`
// is left untouched.
bool Monkey::PickPoint(std::span<const ScreenRect> targets, std::span<const ScreenRect> spared, bool aimed,
                       Engine::Vec2& point) {
    // The limit keeps a screen largely covered by spared rectangles from stalling the frame.
    for (int attempt = 0; attempt < 8; ++attempt) {
        Engine::Vec2 candidate;
        if (aimed && !targets.empty()) {
            // Somewhere in the middle part of a target, where a person would press it.
            const ScreenRect& target = targets[static_cast<std::size_t>(random_.Range(0, int(targets.size())))];
            candidate = {target.X + target.Width * random_.Range(0.2f, 0.8f),
                         target.Y + target.Height * random_.Range(0.2f, 0.8f)};
        } else {
            candidate = {random_.Range(0.0f, screen_.x - 1), random_.Range(0.0f, screen_.y - 1)};
        }
        // A target may hang over the edge; on a screen 100 wide, x is held to 0 .. 99.
        candidate = glm::clamp(candidate, Engine::Vec2(0), screen_ - Engine::Vec2(1));
        if (!InAny(spared, candidate)) {
            point = candidate;
            return true;
        }
    }
    return false;
}

void Monkey::Begin(int index, Finger& finger, std::span<const ScreenRect> targets, std::span<const ScreenRect> spared,
                   std::vector<MonkeyEvent>& out) {
    Engine::Vec2 start;
    // With no free point the finger stays at rest and tries again after a short wait, with no
    // event sent.
    if (!PickPoint(targets, spared, random_.Chance(0.5f), start)) {
        finger.FramesLeft = random_.Range(1, 10);
        return;
    }
    // Of the rolls 0 to 9, five tap, two hold and three drag.
    const int roll = random_.Range(0, 10);
    if (roll < 5) {
        finger.Doing = Gesture::Tap;
        finger.FramesLeft = random_.Range(1, 5);
    } else if (roll < 7) {
        finger.Doing = Gesture::Hold;
        finger.FramesLeft = random_.Range(20, 91);
    } else {
        finger.Doing = Gesture::Drag;
        finger.FramesLeft = random_.Range(8, 41);
        finger.To = {random_.Range(0.0f, screen_.x - 1), random_.Range(0.0f, screen_.y - 1)};
    }
    finger.FramesTotal = finger.FramesLeft;
    finger.From = finger.At = start;
    out.push_back({index, Engine::FingerEvent::Down, start});
}

// Mirrors the branches of Step, so the two must change together. One finger about to call Begin
// settles the answer, as PickPoint needs both lists.
Monkey::Look Monkey::LooksAt(bool anySpared) const {
    Look look = Look::Nothing;
    for (const Finger& finger : fingers_) {
        if (finger.Doing == Gesture::Rest && finger.FramesLeft <= 0)
            return Look::Everything;
        if (anySpared && finger.Doing == Gesture::Drag && finger.FramesLeft > 0)
            look = Look::Spared;
    }
    return look;
}

void Monkey::Step(std::span<const ScreenRect> targets, std::span<const ScreenRect> spared,
                  std::vector<MonkeyEvent>& out) {
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        Finger& finger = fingers_[i];
        const int index = static_cast<int>(i);
        if (finger.Doing == Gesture::Rest) {
            // Tests before counting down: a value of 2 rests for two Steps and begins in the
            // third. Begin sets the countdown again whether or not it finds a point.
            if (finger.FramesLeft-- <= 0)
                Begin(index, finger, targets, spared, out);
            continue;
        }
        if (finger.Doing == Gesture::Drag && finger.FramesLeft > 0) {
            // Runs from just past From to exactly To: with 8 frames in all, the first move has t =
            // 1 - 7/8 = 0.125 and the last has t = 1.
            const float t = 1.0f - static_cast<float>(finger.FramesLeft - 1) / static_cast<float>(finger.FramesTotal);
            const Engine::Vec2 next = glm::mix(finger.From, finger.To, t);
            if (InAny(spared, next)) {
                finger.FramesLeft = 0; // stop short of what is spared and lift where the finger is
            } else {
                finger.At = next;
                out.push_back({index, Engine::FingerEvent::Move, next});
            }
        }
        // A drag stopped above drops from 0 to -1 and so lifts in this same frame, at the last
        // position reported.
        if (--finger.FramesLeft <= 0) {
            out.push_back({index, Engine::FingerEvent::Up, finger.At});
            finger.Doing = Gesture::Rest;
            finger.FramesLeft = random_.Range(0, 30);
        }
    }
}

// Resting fingers are skipped, so a second call in a row adds nothing. The zero countdown lets the
// next Step begin new gestures at once.
void Monkey::LiftAll(std::vector<MonkeyEvent>& out) {
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        Finger& finger = fingers_[i];
        if (finger.Doing == Gesture::Rest)
            continue;
        out.push_back({static_cast<int>(i), Engine::FingerEvent::Up, finger.At});
        finger.Doing = Gesture::Rest;
        finger.FramesLeft = 0;
    }
}

int Monkey::FingersDown() const {
    return static_cast<int>(
        std::count_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.Doing != Gesture::Rest; }));
}

} // namespace Platform
