#pragma once
// The tween manager: makes tweens, timelines, delayed calls and shakes, owns them, and steps them once a frame at
// the tweens step of the frame loop. Process-wide and main thread only.
//
// Every maker takes an owner first: the object whose life bounds the tween (pass the component or node whose state
// it changes, or nullptr for none). Helpers for nodes are in NodeTweens.hpp.
//
//     Tweens::To(*this, alpha_, 1.0f, 0.3f);                               // a variable
//     Tweens::FromTo(*this, 500.0f, 800.0f, 0.8f, [this](float v) { Show(int(v)); }); // a count-up
//     Tweens::DelayedCall(*this, 0.5f, [this] { ShowDialog(); });          // on real time
//
// Kill and Complete by id or by target reach the tweens the manager holds, not the steps inside a timeline.

#include "Engine/Core/Math.hpp"
#include "Engine/Tween/Timeline.hpp"
#include "Engine/Tween/Tween.hpp"

#include <functional>
#include <type_traits>

namespace Engine {

// What a tween can change: the value is interpolated channel by channel.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Color>;

struct ShakeOptions {
    // Shakes per second.
    float Vibrato = 10;
    // How far each shake may turn from the opposite of the one before, in degrees (0..180).
    float Randomness = 90;
    // The shakes shrink towards the end.
    bool FadeOut = true;
};

namespace Tweens {

// Tweens through a getter and a setter; the start is read from the getter when the tween begins.
template <TweenValue T>
Tween& To(Ref<Object> owner, std::type_identity_t<std::function<T()>> get,
          std::type_identity_t<std::function<void(const T&)>> set, T end, float seconds);
// Tweens a variable in place; `owner` must own the variable.
template <TweenValue T>
Tween& To(Ref<Object> owner, T& value, std::type_identity_t<T> end, float seconds);
// Tweens from a fixed start, handing each value to `set` (count-ups, progress, anything that is not a field).
template <TweenValue T>
Tween& FromTo(Ref<Object> owner, T from, std::type_identity_t<T> to, float seconds,
              std::type_identity_t<std::function<void(const T&)>> set);

// Calls `call` after `seconds` of real time (IgnoreTimeScale(false) makes it wait scaled time). Completing it runs
// the call at once.
Tween& DelayedCall(float seconds, Tween::Callback call);
Tween& DelayedCall(Ref<Object> owner, float seconds, Tween::Callback call);

// Shakes an offset: `setOffset` receives the offset from the rest position each step, and 0 at the end. Add it to
// where the shaken thing would otherwise be, so that a shake adds to a camera that follows something. The offset
// reaches `strength` on each axis (in the units of the value) and changes direction Vibrato times a second.
Tween& Shake(Ref<Object> owner, float seconds, Vec3 strength, std::function<void(const Vec3&)> setOffset,
             ShakeOptions options = {});

// An empty timeline; fill it at once with Append, Join, Insert and the callbacks.
Timeline& Sequence();
Timeline& Sequence(Ref<Object> owner);

// The frame loop's tweens step: scaled seconds for tweens that follow the time scale, real ones for the rest. A
// tween made during this step starts on the next one.
void Update(float scaledSeconds, float realSeconds);

// Kill or complete the tweens with this id, or owned by this target. Each returns how many tweens it reached.
int Kill(const TweenId& id, bool complete = false);
int Kill(const Object& target, bool complete = false);
int Complete(const TweenId& id);
int Complete(const Object& target);
int KillAll(bool complete = false);
// Whether a live tween has this id or this target.
bool IsTweening(const TweenId& id);
bool IsTweening(const Object& target);

// Pauses every running tween and delayed call; PlayAll plays every paused one, also those paused one by one.
void PauseAll();
void PlayAll();

// Whether tweens made from now on ignore the time scale (a paused game lets its pause dialog animate).
void SetDefaultIgnoreTimeScale(bool ignore);
bool DefaultIgnoreTimeScale();

// Tweens are stamped with the scene open when they are made; EndScene ends, silently, those of a scene that are not
// process-wide. The manager follows scene loading by itself; these are for the loader and for tests.
void SetScene(int sceneId);
void EndScene(int sceneId);

// Live tweens that the manager steps (a timeline counts once, with its steps).
int Count();

} // namespace Tweens
} // namespace Engine
