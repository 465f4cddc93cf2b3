#pragma once
// A tween changes a value over time. The tween manager (Tweens.hpp) owns every tween: create one there, configure it
// by chaining right away, and keep a Ref<Tween> only if you need it later. IsActive() turns false when it ends; the
// Ref reads as none from the end of the next tweens step.
//
//     Tweens::Scale(badge, 1.6f, 0.4f).Ease(Ease::OutBack).OnComplete([this] { Pop(); });
//
// Times are seconds. A tween runs on scaled time unless it ignores the time scale. It ends after completing, when it
// is killed, when its owner object is destroyed, or when its scene ends (unless it is process-wide); the last two end
// it silently, since its callbacks would reach into what is gone.

#include "Engine/Core/Object.hpp"
#include "Engine/Tween/Ease.hpp"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Timeline;
namespace Detail {
class TweenManager;
struct TweenAccess;
} // namespace Detail

enum class LoopKind {
    Restart,    // each loop starts again from the start value
    Yoyo,       // every other loop runs backwards; each way counts as one loop
    Incremental // each loop goes on from where the last one ended
};

// Names tweens for Tweens::Kill and Tweens::Complete: a text or a number (a text never equals a number).
class TweenId {
public:
    TweenId() = default;
    TweenId(const char* text) : text_(text ? text : ""), set_(true) {}
    TweenId(std::string_view text) : text_(text), set_(true) {}
    TweenId(std::string text) : text_(std::move(text)), set_(true) {}
    template <std::integral N>
    TweenId(N number) : number_(static_cast<std::int64_t>(number)), isNumber_(true), set_(true) {}

    bool IsSet() const { return set_; }
    bool operator==(const TweenId&) const = default;

private:
    std::string text_;
    std::int64_t number_ = 0;
    bool isNumber_ = false;
    bool set_ = false;
};

class Tween : public Object {
public:
    using Callback = std::function<void()>;
    ~Tween() override;

    // --- Settings: chain them when the tween is made --------------------------------------------------------------
    Tween& Ease(Engine::Ease ease);
    // How far the Back eases pull past their ends; DefaultOvershoot unless set.
    Tween& Overshoot(float overshoot);
    // Seconds before the tween begins and reads its start value.
    Tween& Delay(float seconds);
    // The end value is an offset from the start value read when the tween begins.
    Tween& Relative(bool relative = true);
    // Plays `count` loops in all (1 by default); -1 loops until killed. A step inside a timeline cannot loop
    // forever: the timeline would never end, so it plays once instead.
    Tween& Loops(int count, LoopKind kind = LoopKind::Restart);
    Tween& Id(TweenId id);
    // Runs on real time, through pauses (time scale 0). Tweens::SetDefaultIgnoreTimeScale sets the default.
    Tween& IgnoreTimeScale(bool ignore = true);
    // Multiplies this tween's own time (2 plays it twice as fast); may change while it runs, from the next frame on.
    Tween& TimeScale(float scale);
    // Survives the end of the scene it was made in (it still ends with its owner).
    Tween& ProcessWide(bool processWide = true);
    // After each step that changed the value.
    Tween& OnUpdate(Callback call);
    // When the last loop ends, or when Complete() is called. A step of a looping timeline completes every pass.
    Tween& OnComplete(Callback call);
    // When the tween ends by completing or by being killed; not when its owner or scene ends.
    Tween& OnKill(Callback call);

    // --- Control. A step inside a timeline follows its timeline and ignores these (with a warning). --------------
    void Pause();
    void Play();
    // Ends the tween where it stands; with `complete`, as Complete() does.
    void Kill(bool complete = false);
    // Jumps to the end, running on the way every callback still ahead, in order. An endless loop is only killed.
    void Complete();

    bool IsActive() const { return !ended_; }
    bool IsPaused() const { return paused_; }
    bool IsPlaying() const { return !ended_ && !paused_; }
    bool IsComplete() const { return complete_; }
    const TweenId& Id() const { return id_; }
    float TimeScale() const { return timeScale_; }
    // Seconds of one loop, without the delay.
    float Duration() const { return static_cast<float>(duration_); }
    // Seconds played so far, the delay included, in the tween's own time.
    float Elapsed() const { return static_cast<float>(position_); }
    int CompletedLoops() const { return completedLoops_; }

    // Only the manager makes tweens.
    class Key {
        friend class Detail::TweenManager;
        Key() = default;
    };
    Tween(Key, double duration);

protected:
    // Reads the start values; called once, when the tween first passes its delay.
    virtual void Begin() {}
    // Shows the value `leg` seconds into loop `loop` (0..Duration). Returns how far it got: a timeline stops early
    // when one of its callbacks pauses, kills or completes it.
    virtual double Render(int loop, double leg);
    // Between loops: `finished` loops are done and the next one starts.
    virtual void LoopEnded(int finished) {}
    // An incremental timeline moves each step on by that step's own change.
    virtual void Increment() {}
    // Goes back to the start without callbacks (a step of a restarting timeline).
    virtual void Rewind();
    // Moves without callbacks to `localTime`, backwards (a step of a yoyo timeline on its way back).
    virtual void SeekBack(double localTime);
    // Called once the tween has completed, before OnComplete (a delayed call runs its call here).
    virtual void Finished() {}
    // The tween has ended; with `notify`, OnKill runs (a timeline passes it on to its steps).
    virtual void Ended(bool notify);

    // Steps forward to `localTime` (0..Span), running callbacks and loop ends in order.
    void Advance(double localTime);
    // Delay plus all loops; infinite for an endless loop.
    double Span() const;
    bool OwnerGone() const { return hasOwner_ && !owner_.Get(); }
    // True when the timeline this tween plays in (or the tween itself) must stop stepping for now.
    bool Interrupted() const;
    void Run(const std::shared_ptr<Callback>& call, const char* what);
    // The delay or loops changed: the timeline that holds this step updates its length.
    void SpanChanged();

    double duration_ = 0;
    double delay_ = 0;
    double position_ = 0; // 0..Span, in this tween's own time
    int loops_ = 1;
    int completedLoops_ = 0;
    LoopKind loopKind_ = LoopKind::Restart;
    Engine::Ease ease_ = DefaultEase;
    float overshoot_ = DefaultOvershoot;
    bool relative_ = false;
    bool begun_ = false;
    bool complete_ = false;
    Timeline* parent_ = nullptr;

private:
    friend class Timeline;
    friend class Detail::TweenManager;
    friend struct Detail::TweenAccess;

    Tween& Root();
    const Tween& Root() const;
    // The manager's (and Complete's) way of moving a tween that no timeline holds.
    void Drive(double localTime, bool completing);
    // Whether some tween is being stepped right now, its callbacks perhaps running (so none may be freed).
    static bool AnyDriven() { return driving_ > 0; }
    // The last loop is done: Finished, OnComplete, and for a tween that no timeline holds, its end.
    void Finish();
    // Ends the tween; with `notify`, OnKill runs for it and for the steps inside it.
    void End(bool notify);
    bool IsStep(const char* action) const;

    std::shared_ptr<Callback> onUpdate_, onComplete_, onKill_;
    Ref<Object> owner_;
    TweenId id_;
    float timeScale_ = 1;
    int scene_ = 0;
    bool hasOwner_ = false;
    bool ignoreTimeScale_ = false;
    bool processWide_ = false;
    bool paused_ = false;
    bool ended_ = false;
    bool busy_ = false;       // being stepped right now (a callback may be running)
    bool completing_ = false; // Complete() is running it to the end
    bool completeRequested_ = false;
    bool skipped_ = false; // a step whose owner is gone or whose setter failed: its timeline passes over it

    static inline int driving_ = 0;
};

} // namespace Engine
