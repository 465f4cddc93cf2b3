/*
 * Makes tweens, keeps them in one process-wide list and steps them once a frame. The makers build
 * value, shake, call and timeline tweens, and Register stamps a new one with its owner, clock and
 * scene. Update walks the list through ForEach, drives what is live and not paused, then sweeps
 * out ended tweens and the slots that Release emptied. Kill, pause, query and scene functions use
 * the same walk, so they can run from a callback while a tween is being stepped. For that reason
 * ending a tween leaves its object in the list, and the sweep after the walk frees it.
 */
#include "Engine/Tween/Tweens.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/Manager.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

// --- Value arithmetic, channel by channel
// -----------------------------------------------------------------------------

template <class T>
T Sum(const T& a, const T& b) {
    return a + b;
}
template <class T>
T Difference(const T& a, const T& b) {
    return a - b;
}
template <class T>
T Times(const T& a, float k) {
    return a * k;
}
// Colors are worked out on all four channels, alpha included. A difference may well be negative
// and an overshooting ease may pass 1; these helpers do not clamp.
template <>
Color Sum(const Color& a, const Color& b) {
    return {a.R + b.R, a.G + b.G, a.B + b.B, a.A + b.A};
}
template <>
Color Difference(const Color& a, const Color& b) {
    return {a.R - b.R, a.G - b.G, a.B - b.B, a.A - b.A};
}
template <>
Color Times(const Color& a, float k) {
    return {a.R * k, a.G * k, a.B * k, a.A * k};
}

// The eased fraction of leg `leg` of loop `loop`; a yoyo plays its odd loops backwards.
float Fraction(double duration, int loop, double leg, LoopKind kind, Ease ease, float overshoot) {
    // A zero duration cannot be divided by, so it counts as played: t is 1 and the value lands on
    // its end.
    double t = duration > 0 ? leg / duration : 1.0;
    // With duration 2 and leg 0.5, t is 0.25 on loops 0 and 2 but 0.75 on loop 1. Turning t round
    // before the ease makes the way back retrace the same curve.
    if (kind == LoopKind::Yoyo && loop % 2 == 1)
        t = 1.0 - t;
    return Evaluate(ease, static_cast<float>(t), overshoot);
}

// A value between a start and an end, through a setter. With no getter the start is fixed (FromTo).
template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    // `from` counts only without a getter, since Begin overwrites it otherwise. The requested end
    // is kept apart in target_ because Relative() is chained after construction, so whether it is
    // an offset is not known yet.
    ValueTween(Key key, float seconds, Getter get, Setter set, T from, T to)
        : Tween(key, seconds), get_(std::move(get)), set_(std::move(set)), start_(from), end_(to), target_(to) {}

protected:
    void Begin() override {
        if (get_)
            start_ = get_();
        // Start 10 and target 15 give a change of 5; with Relative the same target gives end 25
        // and change 15. Render works from start_ and change_, so both must be settled here first.
        end_ = relative_ ? Sum(start_, target_) : target_;
        change_ = Difference(end_, start_);
    }

    double Render(int loop, double leg) override {
        float k = Fraction(duration_, loop, leg, loopKind_, ease_, overshoot_);
        // Whole loops are added after the ease, so each loop eases by itself. From 10 to 14,
        // linear, halfway through loop 2: k is 2.5 and the value 20.
        if (loopKind_ == LoopKind::Incremental)
            k += static_cast<float>(loop);
        if (set_)
            set_(Sum(start_, Times(change_, k)));
        return leg;
    }

    // Moves the whole tween on by what one full play of it changes (nothing for an even yoyo).
    void Increment() override {
        float passes = 1;
        // Three incremental loops with a change of 4 shift the tween by 12. The lower bound of 1
        // keeps an endless count (-1) from turning the shift round.
        if (loopKind_ == LoopKind::Incremental)
            passes = static_cast<float>(std::max(loops_, 1));
        else if (loopKind_ == LoopKind::Yoyo)
            passes = loops_ % 2 == 1 ? 1.0f : 0.0f;
        const T shift = Times(change_, passes);
        start_ = Sum(start_, shift);
        end_ = Sum(end_, shift);
    }

private:
    Getter get_;
    Setter set_;
    T start_, end_, change_{}, target_;
};

// An offset that jumps about its rest position and comes back to it at the end.
class ShakeTween final : public Tween {
public:
    ShakeTween(Key key, float seconds, Vec3 strength, std::function<void(const Vec3&)> set, ShakeOptions options)
        : Tween(key, seconds), strength_(strength), set_(std::move(set)), options_(options) {
        // Replaces the default ease so that the shakes are spread evenly over the time. An Ease()
        // chained by the caller still overrides it.
        ease_ = Engine::Ease::Linear;
    }

protected:
    // Lays out the whole path once, as points that Render joins with straight lines. Later loops
    // replay the same points, since Render reads no loop offset.
    void Begin() override {
        // Its own generator, so that a shake does not move the game's random numbers; seeded in order of creation,
        // so runs repeat.
        static std::uint64_t shakes = 0;
        Random random(0x5eedu + ++shakes);
        // Vibrato 10 over 0.5 seconds gives 5 points. At least 2 are needed: one to move to and
        // the last one, which is the rest position.
        const int count = std::max(2, static_cast<int>(std::lround(options_.Vibrato * duration_)));
        const float spread = std::clamp(options_.Randomness, 0.0f, 180.0f);
        points_.resize(static_cast<std::size_t>(count));
        float angle = random.Range(0.0f, 360.0f);
        for (int k = 0; k < count - 1; ++k) {
            // Half a turn plus a random part sends the next point roughly opposite the last one.
            // With Randomness 0 the shake stays on one line; with 180 it may go in any direction.
            if (k > 0)
                angle += 180.0f + random.Range(-spread, spread);
            // With 5 points the sizes are 1, 0.8, 0.6 and 0.4, and the closing point is zero.
            const float size = options_.FadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(count) : 1.0f;
            const float radians = angle * DegToRad;
            points_[static_cast<std::size_t>(k)] =
                Vec3(std::cos(radians) * strength_.x, std::sin(radians) * strength_.y,
                     random.Range(-1.0f, 1.0f) * strength_.z) *
                size;
        }
        points_.back() = Vec3(0);
    }

    double Render(int loop, double leg) override {
        const float t = Fraction(duration_, loop, leg, loopKind_, ease_, overshoot_);
        Vec3 offset(0);
        // The ends give exactly zero, so the shaken thing returns to rest whatever the points are.
        // An ease that goes past 0 or 1 also rests for that while.
        if (!points_.empty() && t > 0 && t < 1) {
            // With 5 points and t 0.5, scaled is 2.5: segment 2, halfway from point 1 to point 2.
            // The first segment starts from rest. The min below guards the index when t is so near
            // 1 that the product rounds up to the count.
            const float scaled = t * static_cast<float>(points_.size());
            const auto segment = std::min(static_cast<std::size_t>(scaled), points_.size() - 1);
            const Vec3 from = segment == 0 ? Vec3(0) : points_[segment - 1];
            offset = glm::mix(from, points_[segment], scaled - static_cast<float>(segment));
        }
        if (set_)
            set_(offset);
        return leg;
    }

private:
    Vec3 strength_;
    std::function<void(const Vec3&)> set_;
    ShakeOptions options_;
    std::vector<Vec3> points_;
};

// A delayed call, or a callback step of a timeline: the call runs when it completes.
class CallTween final : public Tween {
public:
    // The duration is 0, so the whole wait lies in the delay.
    CallTween(Key key, Callback call) : Tween(key, 0), call_(std::make_shared<Callback>(std::move(call))) {}

protected:
    void Finished() override { Run(call_, "call"); }

private:
    std::shared_ptr<Callback> call_;
};

// --- The manager's state
// ----------------------------------------------------------------------------------------------

// Scenes being built are not open yet; their tweens take the scene's id once it has loaded.
constexpr int BuildingScene = -1;

// The state shared by the makers and the walk. Tweens are held by pointer so that the references
// the makers hand out survive growth of the vector.
struct ManagerState {
    std::vector<std::unique_ptr<Tween>> Tweens; // in order of creation; a slot empties when a timeline takes its tween
    int Scene = 0;
    bool DefaultIgnoreTimeScale = false;
    bool Updating = false;
    bool Installed = false;
};

// Built on first use, so it exists however early the first tween is made.
ManagerState& State() {
    static ManagerState state;
    return state;
}

} // namespace

namespace Detail {

// The operations below need the tweens' insides.
struct TweenAccess {
    // Null is a slot that Release emptied; an ended tween stays in the list until the next sweep.
    static bool Live(const Tween* tween) { return tween && !tween->ended_; }
    static bool Owns(const Tween& tween, const Object& target) {
        return tween.hasOwner_ && tween.owner_.Get() == &target;
    }
    static const TweenId& Id(const Tween& tween) { return tween.id_; }

    // Visits the live tweens by index: what a visit runs may add tweens (visited next time) or move one into a
    // timeline (an empty slot). A tween whose owner has gone is ended silently on the way, never visited.
    template <class F>
    static void ForEach(F&& visit) {
        auto& tweens = State().Tweens;
        // The count is taken before the walk, so tweens added by callbacks wait for the next one,
        // and a callback that keeps making tweens cannot prolong it.
        const std::size_t count = tweens.size();
        for (std::size_t i = 0; i < count && i < tweens.size(); ++i) {
            // A plain pointer to the tween stays good when a visit adds tweens and the vector
            // moves its storage; a reference to the slot would not.
            Tween* tween = tweens[i].get();
            if (!Live(tween))
                continue;
            if (tween->OwnerGone())
                tween->End(false);
            else
                visit(*tween);
        }
    }

    static void Update(float scaledSeconds, float realSeconds) {
        auto& state = State();
        // Updating covers a call from within this step; AnyDriven also covers a callback run by a
        // Complete() made outside it. Going on would let the sweep below free a tween whose code
        // is still running.
        if (state.Updating || Tween::AnyDriven()) {
            Log::Error("Tweens::Update was called from inside a tween.");
            return;
        }
        state.Updating = true;
        ForEach([&](Tween& tween) {
            if (tween.paused_)
                return;
            // position_ includes the delay, so the tween's own scale shortens the delay too: 0.02
            // seconds at scale 2 moves it by 0.04.
            const double seconds = (tween.ignoreTimeScale_ ? realSeconds : scaledSeconds) * tween.timeScale_;
            tween.Drive(tween.position_ + seconds, false);
        });
        state.Updating = false;
        // Freeing waits until the walk is over, when indexes and references into the list are no
        // longer in use. The remaining tweens keep their order.
        std::erase_if(state.Tweens, [](const std::unique_ptr<Tween>& tween) { return !Live(tween.get()); });
    }

    static void SetPaused(Tween& tween, bool paused) { tween.paused_ = paused; }
    static void EndSilently(Tween& tween) { tween.End(false); }
    static int SceneOf(const Tween& tween) { return tween.scene_; }

    // Joins the manager to the frame loop and to scene loading, the first time a tween is made.
    static void Install() {
        auto& state = State();
        if (state.Installed)
            return;
        state.Installed = true;
        Runtime::AddHook(FramePhase::Tweens, [] { Tweens::Update(Time::Delta(), Time::RealDelta()); });
        // Ends the old scene's tweens first, then switches the stamp. What the new scene makes
        // while it is being built gets BuildingScene until OnLoaded gives it the real id.
        SceneManager::OnUnloading([](Engine::Scene& scene) {
            Tweens::EndScene(scene.Id());
            State().Scene = BuildingScene;
        });
        SceneManager::OnLoaded([](Engine::Scene& scene) {
            for (auto& tween : State().Tweens)
                if (tween && tween->scene_ == BuildingScene)
                    tween->scene_ = scene.Id();
            State().Scene = scene.Id();
        });
        state.Scene = SceneManager::Current().Id();
    }
    static bool ProcessWide(const Tween& tween) { return tween.processWide_; }
};

void TweenManager::Register(std::unique_ptr<Tween> tween, Ref<Object> owner, bool realTime) {
    // Must come before state.Scene is read: the first call fills in the current scene, and without
    // it the first tween would be stamped 0.
    TweenAccess::Install();
    auto& state = State();
    // Read before the move below empties the Ref. The flag tells a tween made without an owner
    // from one whose owner has since gone, as both read as null later.
    tween->hasOwner_ = owner.Get() != nullptr;
    tween->owner_ = std::move(owner);
    tween->ignoreTimeScale_ = realTime || state.DefaultIgnoreTimeScale;
    tween->scene_ = state.Scene;
    state.Tweens.push_back(std::move(tween));
}

// Hands ownership to the caller, or null if the tween is not in the list. The slot is left empty
// rather than erased, because a ForEach may be walking the list by index.
std::unique_ptr<Tween> TweenManager::Release(Tween& tween) {
    auto& tweens = State().Tweens;
    // Newest first: a step is nearly always the tween made just before.
    for (auto it = tweens.rbegin(); it != tweens.rend(); ++it)
        if (it->get() == &tween)
            return std::move(*it);
    return nullptr;
}

// The new tween is not registered: the caller owns it and the manager does not step it.
std::unique_ptr<Tween> TweenManager::MakeCall(Tween::Callback call) {
    return std::make_unique<CallTween>(Tween::Key{}, std::move(call));
}

} // namespace Detail

// --- The makers
// -------------------------------------------------------------------------------------------------------

namespace Tweens {

using Detail::TweenManager;

// type_identity_t leaves T to be deduced from `end` alone, so lambdas can be passed for the getter
// and setter. The T{} start is a filler that Begin replaces.
template <TweenValue T>
Tween& To(Ref<Object> owner, std::type_identity_t<std::function<T()>> get,
          std::type_identity_t<std::function<void(const T&)>> set, T end, float seconds) {
    return TweenManager::Make<ValueTween<T>>(std::move(owner), false, seconds, std::move(get), std::move(set), T{},
                                             end);
}

template <TweenValue T>
Tween& To(Ref<Object> owner, T& value, std::type_identity_t<T> end, float seconds) {
    // The lambdas keep the variable's address, so it must live as long as the tween. ForEach
    // checks the owner before each visit, which is why the owner must be what holds the variable.
    T* target = &value;
    return TweenManager::Make<ValueTween<T>>(
        std::move(owner), false, seconds, [target] { return *target; }, [target](const T& v) { *target = v; }, T{},
        end);
}

template <TweenValue T>
Tween& FromTo(Ref<Object> owner, T from, std::type_identity_t<T> to, float seconds,
              std::type_identity_t<std::function<void(const T&)>> set) {
    // The null getter is what keeps `from` as the start when the tween begins.
    return TweenManager::Make<ValueTween<T>>(std::move(owner), false, seconds, nullptr, std::move(set), from, to);
}

// The maker templates are defined in this file, so each value type must be instantiated here for
// other files to link. Keep the list in step with the TweenValue concept.
#define DUOMINO_TWEEN_VALUE(T)                                                                                         \
    template Tween& To<T>(Ref<Object>, std::function<T()>, std::function<void(const T&)>, T, float);                   \
    template Tween& To<T>(Ref<Object>, T&, T, float);                                                                  \
    template Tween& FromTo<T>(Ref<Object>, T, T, float, std::function<void(const T&)>);
DUOMINO_TWEEN_VALUE(float)
DUOMINO_TWEEN_VALUE(Vec2)
DUOMINO_TWEEN_VALUE(Vec3)
DUOMINO_TWEEN_VALUE(Color)
#undef DUOMINO_TWEEN_VALUE

Tween& DelayedCall(float seconds, Tween::Callback call) {
    return DelayedCall(nullptr, seconds, std::move(call));
}

// The `true` puts the call on real time whatever the default is.
Tween& DelayedCall(Ref<Object> owner, float seconds, Tween::Callback call) {
    return TweenManager::Make<CallTween>(std::move(owner), true, std::move(call)).Delay(seconds);
}

Tween& Shake(Ref<Object> owner, float seconds, Vec3 strength, std::function<void(const Vec3&)> setOffset,
             ShakeOptions options) {
    return TweenManager::Make<ShakeTween>(std::move(owner), false, seconds, strength, std::move(setOffset), options);
}

Timeline& Sequence() {
    return Sequence(nullptr);
}

Timeline& Sequence(Ref<Object> owner) {
    return TweenManager::Make<Timeline>(std::move(owner), false);
}

// --- The manager
// ------------------------------------------------------------------------------------------------------

using Detail::TweenAccess;

void Update(float scaledSeconds, float realSeconds) {
    TweenAccess::Update(scaledSeconds, realSeconds);
}

int Kill(const TweenId& id, bool complete) {
    int count = 0;
    // Tweens without an id hold an unset one, and two unset ids compare equal, so an unset id
    // would otherwise reach all of those.
    if (id.IsSet())
        TweenAccess::ForEach([&](Tween& tween) {
            if (TweenAccess::Id(tween) == id) {
                ++count;
                tween.Kill(complete);
            }
        });
    return count;
}

int Kill(const Object& target, bool complete) {
    int count = 0;
    TweenAccess::ForEach([&](Tween& tween) {
        if (TweenAccess::Owns(tween, target)) {
            ++count;
            tween.Kill(complete);
        }
    });
    return count;
}

int Complete(const TweenId& id) {
    return Kill(id, true);
}

int Complete(const Object& target) {
    return Kill(target, true);
}

// Paused and process-wide tweens are reached too. A tween that an earlier one's callback has
// already ended is skipped and not counted.
int KillAll(bool complete) {
    int count = 0;
    TweenAccess::ForEach([&](Tween& tween) {
        ++count;
        tween.Kill(complete);
    });
    return count;
}

bool IsTweening(const TweenId& id) {
    bool found = false;
    if (id.IsSet())
        TweenAccess::ForEach([&](Tween& tween) { found = found || TweenAccess::Id(tween) == id; });
    return found;
}

// Like the other queries this goes through ForEach, so asking also ends tweens whose owner has
// gone.
bool IsTweening(const Object& target) {
    bool found = false;
    TweenAccess::ForEach([&](Tween& tween) { found = found || TweenAccess::Owns(tween, target); });
    return found;
}

// Sets the flag on the tweens present now; one made afterwards starts unpaused.
void PauseAll() {
    TweenAccess::ForEach([](Tween& tween) { TweenAccess::SetPaused(tween, true); });
}

void PlayAll() {
    TweenAccess::ForEach([](Tween& tween) { TweenAccess::SetPaused(tween, false); });
}

// Register reads this once per tween, so tweens already made keep their clock.
void SetDefaultIgnoreTimeScale(bool ignore) {
    State().DefaultIgnoreTimeScale = ignore;
}

bool DefaultIgnoreTimeScale() {
    return State().DefaultIgnoreTimeScale;
}

void SetScene(int sceneId) {
    // Install sets the scene the first time it runs. Were it left to the first tween, it would
    // overwrite the id given here.
    TweenAccess::Install();
    State().Scene = sceneId;
}

void EndScene(int sceneId) {
    TweenAccess::ForEach([&](Tween& tween) {
        if (TweenAccess::SceneOf(tween) == sceneId && !TweenAccess::ProcessWide(tween))
            TweenAccess::EndSilently(tween);
    });
}

int Count() {
    int count = 0;
    TweenAccess::ForEach([&](Tween&) { ++count; });
    return count;
}

} // namespace Tweens
} // namespace Engine
