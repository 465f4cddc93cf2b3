/*
 * Plays a list of owned tweens, sorted by start time, on one clock. Building calls take a step
 * over from the manager, place it and recompute the length, which passes up through any timeline
 * around this one. While playing, Tween::Advance calls Render, which moves the steps forward from
 * head_ to the new time, or back on the odd passes of a yoyo. Between passes LoopEnded rewinds the
 * steps, except in a yoyo. Steps get their time from here and are ended together with the
 * timeline.
 */
#include "Engine/Tween/Timeline.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Tween/Manager.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

Timeline::Timeline(Key key) : Tween(key, 0) {
    // A timeline's clock is linear; its steps ease themselves.
    ease_ = Engine::Ease::Linear;
}

Timeline::~Timeline() = default;

// --- Building
// ---------------------------------------------------------------------------------------------------------

bool Timeline::Adopt(double at, Tween& step) {
    if (ended_) {
        Log::Error("A step cannot be added to a timeline that has ended.");
        return false;
    }
    // Walks up through the timelines around this one, so a timeline can be put neither into itself
    // nor into one nested inside it. Such a ring would make Root() loop forever.
    for (const Tween* holder = this; holder; holder = holder->parent_)
        if (holder == &step) {
            Log::Error("A timeline cannot contain itself.");
            return false;
        }
    if (step.parent_) {
        Log::Error("A step is already in a timeline.");
        return false;
    }
    // begun_ stays false during the delay, so the position is checked too: a tween 0.5 s into a 1
    // s delay has already started its clock.
    if (step.begun_ || step.position_ > 0 || step.ended_) {
        Log::Error("Only a tween that has not started can become a step of a timeline.");
        return false;
    }
    // Comes after the checks above, so that a step refused by them stays in the manager's list and
    // keeps playing by itself.
    std::unique_ptr<Tween> owned = Detail::TweenManager::Release(step);
    if (!owned) {
        Log::Error("A step must be a tween made by the manager.");
        return false;
    }
    Place(at, std::move(owned));
    return true;
}

void Timeline::Place(double at, std::unique_ptr<Tween> owned) {
    Tween& step = *owned;
    // An endless step has an infinite Span(), which would make the length of the whole timeline
    // infinite.
    if (step.loops_ < 0) {
        Log::Warning("A step of a timeline cannot loop forever; it plays once.");
        step.loops_ = 1;
    }
    step.parent_ = this;
    at = std::max(0.0, at);
    // upper_bound finds the place after equal times, so steps with the same start keep the order
    // they were added in: a new step at 1 among 0, 1, 1, 2 goes just before the 2.
    const auto where =
        std::upper_bound(steps_.begin(), steps_.end(), at, [](double time, const Step& s) { return time < s.At; });
    steps_.insert(where, Step{at, step.Span(), std::move(owned)});
    // Set for inserted steps and callbacks as well, so a Join that follows starts with whatever
    // was added last, not with the latest step in time.
    lastStart_ = at;
    Resize();
}

Timeline& Timeline::Append(Tween& step) {
    // The end of everything, inserted steps included, not merely of what was appended.
    const double at = duration_;
    if (Adopt(at, step)) {
        cursor_ = std::max(cursor_, at + step.Span());
        Resize();
    }
    return *this;
}

Timeline& Timeline::Join(Tween& step) {
    Adopt(lastStart_, step);
    return *this;
}

Timeline& Timeline::Insert(float at, Tween& step) {
    Adopt(at, step);
    return *this;
}

Timeline& Timeline::AppendInterval(float seconds) {
    // No step stands for the wait, so cursor_ alone keeps it in the length: steps that end at 2
    // and a wait of 0.5 give 2.5, where the next Append starts. lastStart_ is untouched, so a Join
    // after the wait still goes with the step before it.
    cursor_ = duration_ + std::max(0.0f, seconds);
    Resize();
    return *this;
}

Timeline& Timeline::AppendCallback(Callback call) {
    const double at = duration_;
    Place(at, Detail::TweenManager::MakeCall(std::move(call)));
    cursor_ = std::max(cursor_, at);
    return *this;
}

Timeline& Timeline::JoinCallback(Callback call) {
    const double at = lastStart_;
    Place(at, Detail::TweenManager::MakeCall(std::move(call)));
    return *this;
}

Timeline& Timeline::InsertCallback(float at, Callback call) {
    Place(at, Detail::TweenManager::MakeCall(std::move(call)));
    return *this;
}

void Timeline::Resize() {
    double length = cursor_;
    for (const Step& step : steps_)
        length = std::max(length, step.At + step.Span);
    // Reports only a real change; the report makes the timeline around this one refresh its cached
    // span and resize in turn.
    if (length != duration_) {
        duration_ = length;
        SpanChanged();
    }
}

// Reached through SpanChanged() when the delay or loops of a step change after it was added. The
// length follows, but the other steps keep their start times.
void Timeline::Refresh(const Tween& step) {
    for (Step& entry : steps_)
        if (entry.Item.get() == &step)
            entry.Span = step.Span();
    Resize();
}

// --- Playing
// ----------------------------------------------------------------------------------------------------------

namespace {
// A step that throws is passed over from then on, so that the rest of its timeline still plays.
template <class F>
void Guarded(bool& skipped, F&& move) {
    try {
        move();
    } catch (const std::exception& e) {
        Log::Error("A step of a timeline failed and is skipped: {}", e.what());
        skipped = true;
    } catch (...) {
        Log::Error("A step of a timeline failed and is skipped.");
        skipped = true;
    }
}
} // namespace

double Timeline::Render(int loop, double leg) {
    if (loopKind_ == LoopKind::Yoyo && loop % 2 == 1) {
        // The odd passes run mirrored: with a length of 3, one second into pass 1 means going back
        // to 2.
        Back(duration_ - leg);
        return leg;
    }
    return Forward(leg);
}

double Timeline::Forward(double to) {
    // Moves in sub-steps from one step boundary to the next, so that what a long frame passes happens in time order.
    to = std::max(to, head_);
    // With steps at 0..1 and 1..2, a frame from 0.5 to 1.5 stops at 1 first: the first step
    // completes and the second begins there, and only then does the second move on to 0.5 of its
    // own time.
    while (true) {
        double next = to;
        for (const Step& step : steps_) {
            if (step.At > head_ && step.At < next)
                next = step.At;
            const double end = step.At + step.Span;
            if (end > head_ && end < next)
                next = end;
        }
        // By index: a callback may add steps to this timeline while it plays.
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            // The list is sorted by start, so no later entry can have begun either.
            if (steps_[i].At > next)
                break;
            const double local = std::min(next - steps_[i].At, steps_[i].Span);
            // Refers to the tween itself, which stays where it is even if a callback adds a step
            // and the vector moves its entries.
            Tween& step = *steps_[i].Item;
            if (step.complete_ || step.skipped_)
                continue;
            if (step.OwnerGone()) {
                step.skipped_ = true;
                continue;
            }
            Guarded(step.skipped_, [&] { step.Advance(local); });
            if (Interrupted()) {
                // Returns the time actually reached, so that Tween::Advance stores it and a paused
                // timeline goes on from this boundary.
                head_ = next;
                return next;
            }
        }
        head_ = next;
        if (next >= to)
            return to;
    }
}

void Timeline::Back(double to) {
    // Latest first, so that where several steps change one value, the earliest one's value is what remains.
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
        Tween& step = *it->Item;
        if (it->At > head_ || step.skipped_)
            continue;
        if (step.OwnerGone()) {
            step.skipped_ = true;
            continue;
        }
        const double local = std::clamp(to - it->At, 0.0, it->Span);
        // A step that ended before `to` is at its full span already and is left alone. The first
        // test is for steps of zero length, whose position is never above 0 and which would
        // otherwise not be taken back.
        if (to < it->At || local < step.position_)
            Guarded(step.skipped_, [&] { step.SeekBack(local); });
    }
    head_ = to;
}

void Timeline::LoopEnded(int) {
    if (loopKind_ == LoopKind::Yoyo)
        return; // the next pass plays back from where this one ended
    // Comes before the rewinding, so that the start values the steps render there are those after
    // the increment.
    if (loopKind_ == LoopKind::Incremental)
        Increment();
    // Latest first, as in Back, so that the earliest step's start value is the one left in place.
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it)
        if (!it->Item->skipped_ && !it->Item->OwnerGone())
            Guarded(it->Item->skipped_, [&] { it->Item->Rewind(); });
    head_ = 0;
}

void Timeline::Increment() {
    for (Step& step : steps_)
        if (!step.Item->skipped_ && !step.Item->OwnerGone())
            step.Item->Increment();
}

void Timeline::Rewind() {
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it)
        if (!it->Item->skipped_ && !it->Item->OwnerGone())
            it->Item->Rewind();
    head_ = 0;
    position_ = 0;
    completedLoops_ = 0;
    complete_ = false;
}

void Timeline::SeekBack(double localTime) {
    // Played back inside a yoyo timeline. A nested timeline that loops by itself goes back within its pass only.
    position_ = localTime;
    complete_ = false;
    if (!begun_)
        return;
    const double inner = std::max(0.0, localTime - delay_);
    const double pass = duration_ > 0 ? inner - completedLoops_ * duration_ : 0;
    const double target = std::clamp(pass, 0.0, duration_);
    if (target < head_)
        Back(target);
}

void Timeline::Ended(bool notify) {
    // Steps are ended here, not when they complete, since a later pass may play them again. Their
    // OnKill callbacks run before the timeline's own, and a step whose owner is gone stays silent.
    for (Step& step : steps_) {
        step.Item->ended_ = true;
        step.Item->Ended(notify && !step.Item->OwnerGone());
    }
    Tween::Ended(notify);
}

} // namespace Engine
