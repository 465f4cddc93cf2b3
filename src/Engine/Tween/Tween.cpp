/*
 * Keeps a tween's clock and settings and turns local time into loops, rendering and callbacks.
 * Drive is the entry for a tween that runs by itself and calls Advance; a timeline calls Advance
 * on its steps directly. Advance waits out the delay, calls Begin once, renders each loop it
 * passes and leads to Finish, which ends the tween unless it is a step. User callbacks can pause,
 * kill or complete the tween at any of these points, so Interrupted() is asked after each one.
 */
#include "Engine/Tween/Tween.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Tween/Timeline.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

// A negative or NaN duration becomes 0, and such a tween completes in its first step after the
// delay.
Tween::Tween(Key, double duration) : duration_(duration > 0 ? duration : 0) {}
Tween::~Tween() = default;

// --- Settings
// ---------------------------------------------------------------------------------------------------------

Tween& Tween::Ease(Engine::Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::Overshoot(float overshoot) {
    overshoot_ = overshoot;
    return *this;
}

Tween& Tween::Delay(float seconds) {
    // position_ counts from the start of the delay, so a new delay would shift the loops already
    // under way.
    if (begun_) {
        Log::Warning("A tween's delay cannot change once it has begun.");
        return *this;
    }
    delay_ = seconds > 0 ? seconds : 0;
    SpanChanged();
    return *this;
}

Tween& Tween::Relative(bool relative) {
    relative_ = relative;
    return *this;
}

Tween& Tween::Loops(int count, LoopKind kind) {
    if (begun_) {
        Log::Warning("A tween's loops cannot change once it has begun.");
        return *this;
    }
    if (count < 0 && parent_) {
        Log::Warning("A step of a timeline cannot loop forever; it plays once.");
        count = 1;
    }
    // Any negative count means endless and is stored as -1; 0 is raised to 1, so a tween plays at
    // least once.
    loops_ = count < 0 ? -1 : std::max(count, 1);
    loopKind_ = kind;
    SpanChanged();
    return *this;
}

Tween& Tween::Id(TweenId id) {
    id_ = std::move(id);
    return *this;
}

Tween& Tween::IgnoreTimeScale(bool ignore) {
    ignoreTimeScale_ = ignore;
    return *this;
}

Tween& Tween::TimeScale(float scale) {
    timeScale_ = scale > 0 ? scale : 0;
    return *this;
}

Tween& Tween::ProcessWide(bool processWide) {
    processWide_ = processWide;
    return *this;
}

namespace {
// An empty function becomes a null pointer, which Run() passes over, so setting an empty callback
// removes the old one.
std::shared_ptr<Tween::Callback> Share(Tween::Callback call) {
    return call ? std::make_shared<Tween::Callback>(std::move(call)) : nullptr;
}
} // namespace

Tween& Tween::OnUpdate(Callback call) {
    onUpdate_ = Share(std::move(call));
    return *this;
}

Tween& Tween::OnComplete(Callback call) {
    onComplete_ = Share(std::move(call));
    return *this;
}

Tween& Tween::OnKill(Callback call) {
    onKill_ = Share(std::move(call));
    return *this;
}

// --- Control
// ----------------------------------------------------------------------------------------------------------

bool Tween::IsStep(const char* action) const {
    // Warns and returns true for a step, and the control methods then return at once: a step has
    // no clock of its own to pause or end.
    if (!parent_)
        return false;
    Log::Warning("{} on a step of a timeline does nothing; control the timeline instead.", action);
    return true;
}

void Tween::Pause() {
    if (!IsStep("Pause") && !ended_)
        paused_ = true;
}

void Tween::Play() {
    if (!IsStep("Play"))
        paused_ = false;
}

void Tween::Kill(bool complete) {
    if (IsStep("Kill") || ended_)
        return;
    // Completing runs OnComplete and then OnKill; plain ending runs OnKill alone.
    if (complete)
        Complete();
    else
        End(true);
}

void Tween::Complete() {
    if (IsStep("Complete") || ended_)
        return;
    // An endless tween has no last value to jump to, so it just ends, without OnComplete.
    if (loops_ < 0) {
        End(true);
        return;
    }
    // From inside its own callback: the step that is running finishes first, then the tween runs to its end.
    if (busy_) {
        completeRequested_ = true;
        return;
    }
    // Plays whatever is left through the normal path, loop ends and callbacks included. The flag
    // lets a paused tween get there, since Interrupted() then ignores the pause.
    Drive(Span(), true);
}

// --- Stepping
// ---------------------------------------------------------------------------------------------------------

Tween& Tween::Root() {
    Tween* tween = this;
    while (tween->parent_)
        tween = tween->parent_;
    return *tween;
}

const Tween& Tween::Root() const {
    const Tween* tween = this;
    while (tween->parent_)
        tween = tween->parent_;
    return *tween;
}

double Tween::Span() const {
    if (loops_ < 0)
        return std::numeric_limits<double>::infinity();
    // The delay counts once, not per loop: delay 1, duration 2 and 3 loops make 7.
    return delay_ + duration_ * loops_;
}

bool Tween::Interrupted() const {
    if (OwnerGone())
        return true;
    // Pausing and ending act on the outermost timeline, so a step deep inside asks there whether
    // to stop.
    const Tween& root = Root();
    return root.ended_ || root.completeRequested_ || (root.paused_ && !root.completing_);
}

void Tween::Run(const std::shared_ptr<Callback>& call, const char* what) {
    if (!call)
        return;
    // Held here, so that a callback that replaces itself does not destroy the function it is running in.
    const std::shared_ptr<Callback> running = call;
    // A callback that throws is logged and the tween plays on, whereas an exception that reaches
    // Drive ends the tween.
    try {
        (*running)();
    } catch (const std::exception& e) {
        Log::Error("Tween {} failed: {}", what, e.what());
    } catch (...) {
        Log::Error("Tween {} failed.", what);
    }
}

void Tween::SpanChanged() {
    if (parent_)
        parent_->Refresh(*this);
}

void Tween::Drive(double localTime, bool completing) {
    // Checked before anything is rendered, as the setters may reach into the owner.
    if (OwnerGone()) {
        End(false);
        return;
    }
    busy_ = true;
    completing_ = completing;
    ++driving_;
    try {
        Advance(localTime);
    } catch (const std::exception& e) {
        Log::Error("A tween failed and was ended: {}", e.what());
        End(false);
    } catch (...) {
        Log::Error("A tween failed and was ended.");
        End(false);
    }
    --driving_;
    busy_ = false;
    completing_ = false;
    // Handled after busy_ is cleared, or Complete() would only put the request off again. The
    // request is cleared first because Interrupted() reports true while it is set, which would
    // stop the final run.
    if (completeRequested_) {
        completeRequested_ = false;
        if (!ended_)
            Complete();
    }
}

void Tween::Advance(double to) {
    const double span = Span();
    // The lower bound keeps time from running backwards here; going back is left to SeekBack and
    // Rewind.
    to = std::clamp(to, position_, span);
    if (!begun_) {
        if (to < delay_) {
            position_ = to;
            return;
        }
        // Begin() runs when the delay is over, not when the tween is made, and only once: Rewind()
        // leaves begun_ set. The position is put at the end of the delay first, so that an
        // interruption in Begin() resumes from there.
        begun_ = true;
        position_ = delay_;
        Begin();
        if (Interrupted())
            return;
    }
    if (complete_)
        return;
    if (to < delay_) { // rewound by a timeline: the start shows until the delay has passed again
        position_ = to;
        return;
    }

    // Nothing here divides by the duration. Only the last loop is rendered, and even an endless
    // tween finishes, with its position at the delay because its span is infinite.
    if (duration_ <= 0) { // completes at once
        position_ = loops_ < 0 ? delay_ : span;
        completedLoops_ = loops_ > 0 ? loops_ - 1 : 0;
        Render(completedLoops_, 0);
        if (Interrupted())
            return;
        Run(onUpdate_, "OnUpdate");
        if (Interrupted())
            return;
        completedLoops_ = std::max(loops_, 1);
        Finish();
        return;
    }

    // The loop in progress is kept, not recomputed from the position, so that rounding never runs a loop end twice.
    const bool atEnd = loops_ >= 0 && to >= span;
    int loop = completedLoops_;
    int targetLoop;
    double leg;
    if (atEnd) {
        targetLoop = loops_ - 1;
        // The exact duration, not a difference of sums, so the last frame lands precisely on the
        // end.
        leg = duration_;
    } else {
        const double target = to - delay_;
        // Nearly every frame stays in the loop it was in; only a step past a loop end pays for the division.
        targetLoop = loop;
        // With a duration of 0.5 and no delay, a jump from loop 0 to 1.3 gives whole = 2 and leg =
        // 0.3. Loops 0 and 1 are then played to their ends below, and loop 2 is rendered at 0.3.
        if (target >= (loop + 1) * duration_) {
            const double whole = std::floor(target / duration_);
            constexpr int most = std::numeric_limits<int>::max() - 1;
            // The limit keeps the cast within int and leaves room for loop + 1. Taking the larger
            // value stops rounding in the division from going back a loop.
            targetLoop = whole > most ? most : std::max(loop, static_cast<int>(whole));
        }
        if (loops_ >= 0)
            targetLoop = std::min(targetLoop, loops_ - 1);
        leg = std::clamp(target - targetLoop * duration_, 0.0, duration_);
    }
    while (loop < targetLoop) {
        const double reached = Render(loop, duration_);
        // A timeline may stop short at a callback. The loop is not counted as done then, so the
        // next call takes it up again and its end still runs.
        if (reached < duration_ || Interrupted()) {
            position_ = delay_ + loop * duration_ + reached;
            return;
        }
        ++loop;
        // Count and position are stored before LoopEnded(), so an interruption there does not make
        // this loop end run again.
        completedLoops_ = loop;
        position_ = delay_ + loop * duration_;
        LoopEnded(loop);
        if (Interrupted())
            return;
    }
    const double reached = Render(loop, leg);
    // At the end the span itself is stored, as the sum could round to just below it and the test
    // for finishing would fail.
    position_ = atEnd && reached >= leg ? span : delay_ + loop * duration_ + reached;
    if (Interrupted())
        return;
    Run(onUpdate_, "OnUpdate");
    if (Interrupted())
        return;
    if (atEnd && position_ >= span) {
        completedLoops_ = loops_;
        Finish();
    }
}

void Tween::Finish() {
    // Set before the callbacks run, so that another Advance() finds the tween done and does not
    // finish it twice.
    complete_ = true;
    Finished();
    if (Root().ended_ || OwnerGone())
        return;
    Run(onComplete_, "OnComplete");
    // A step stays alive after completing, because its timeline may rewind and replay it, which
    // also runs its OnComplete again.
    if (!parent_)
        End(true);
}

double Tween::Render(int, double leg) {
    return leg;
}

void Tween::Rewind() {
    position_ = 0;
    completedLoops_ = 0;
    complete_ = false;
    // A tween that has not begun has changed nothing yet, so there is no start to show.
    if (begun_ && !skipped_ && !OwnerGone())
        Render(0, 0);
}

void Tween::SeekBack(double localTime) {
    position_ = localTime;
    complete_ = false;
    if (!begun_ || skipped_ || OwnerGone())
        return;
    int loop = 0;
    double leg = 0;
    if (duration_ > 0) {
        const double inner = std::max(0.0, localTime - delay_);
        loop = static_cast<int>(std::floor(inner / duration_));
        // At the very end the division gives one loop too many: a duration of 2 with 2 loops and
        // no delay gives 2 at time 4, which is cut to loop 1 with a leg of 2.
        if (loops_ > 0)
            loop = std::min(loop, loops_ - 1);
        leg = std::clamp(inner - loop * duration_, 0.0, duration_);
    }
    completedLoops_ = loop;
    Render(loop, leg);
}

void Tween::End(bool notify) {
    if (ended_)
        return;
    // Set first, so that a Kill() from inside OnKill returns at once. The object itself is not
    // destroyed here; Drive and Advance still read its fields afterwards.
    ended_ = true;
    // A tween whose owner is gone ends silently: its callbacks would reach into what is gone.
    Ended(notify && !OwnerGone());
}

void Tween::Ended(bool notify) {
    if (notify)
        Run(onKill_, "OnKill");
}

} // namespace Engine
