#pragma once
// A timeline plays tweens, waits and callbacks on one clock: one after another (Append), together with the step
// before (Join), or at a given second (Insert). A timeline is itself a tween, so it can be delayed, looped, sped up,
// paused, and nested in another. Make one with Tweens::Sequence(); the tweens put in it leave the manager's list and
// follow the timeline from then on (their own pause, time scale and "ignore the time scale" no longer count).
//
//     Timeline& show = Tweens::Sequence(*this);
//     show.Append(Tweens::Scale(medal, 1.6f, 0.4f))
//         .Join(Tweens::LocalMoveX(badge, 80, 0.5f).Relative())
//         .AppendInterval(0.2f)
//         .AppendCallback([this] { ShowButtons(); });
//
// A long frame passes every step it covers in time order, so several callbacks may run in one frame. A callback that
// pauses, kills or completes its timeline stops it right there for that frame.

#include "Engine/Tween/Tween.hpp"

#include <memory>
#include <vector>

namespace Engine {

class Timeline final : public Tween {
public:
    Timeline(Key key);
    ~Timeline() override;

    // Adds `step` after the end of everything so far. A step must be new: not begun, and in no other timeline.
    Timeline& Append(Tween& step);
    // Adds `step` at the start of the step added last, so that the two run together.
    Timeline& Join(Tween& step);
    // Adds `step` at `at` seconds from the start of this timeline.
    Timeline& Insert(float at, Tween& step);
    // A wait of `seconds` after everything so far.
    Timeline& AppendInterval(float seconds);
    Timeline& AppendCallback(Callback call);
    // A callback at the start of the step added last.
    Timeline& JoinCallback(Callback call);
    Timeline& InsertCallback(float at, Callback call);

    // Seconds of one pass: where the last step ends.
    float Length() const { return static_cast<float>(duration_); }
    int StepCount() const { return static_cast<int>(steps_.size()); }

private:
    friend class Tween;
    friend class Detail::TweenManager;

    struct Step {
        double At;
        double Span; // the step's delay and loops, cached
        std::unique_ptr<Engine::Tween> Item;
    };

    bool Adopt(double at, Tween& step);
    void Place(double at, std::unique_ptr<Tween> step);
    void Resize();
    void Refresh(const Tween& step);
    double Forward(double to);
    void Back(double to);

    double Render(int loop, double leg) override;
    void LoopEnded(int finished) override;
    void Increment() override;
    void Rewind() override;
    void SeekBack(double localTime) override;
    void Ended(bool notify) override;

    std::vector<Step> steps_; // sorted by At, in the order added among equals
    double cursor_ = 0;       // the end of what was appended, waits included
    double lastStart_ = 0;    // where the step added last starts (for Join)
    double head_ = 0;         // where the steps have been played to, in this pass
};

} // namespace Engine
