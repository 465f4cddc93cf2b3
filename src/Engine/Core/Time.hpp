#pragma once
// Frame time and the clocks. Every clock comes from the host's Clock, so the driver can own them all.
// Seconds are doubles for totals and floats for per-frame deltas.

#include "Engine/Core/DateTime.hpp"

#include <cstdint>

namespace Engine {

// What a host gives: a monotonic clock and the local calendar. The driver's is virtual.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since some fixed point; never goes back.
    virtual double MonotonicSeconds() = 0;
    // The local date and time.
    virtual DateTime LocalNow() = 0;
};

class Time {
public:
    // Frames are 1/60 s of game time whatever the display does; a host calls the runtime once per such frame.
    static constexpr float FrameSeconds = 1.0f / 60.0f;
    // A stalled frame counts as at most this much, so physics catches up a bounded number of steps.
    static constexpr float MaxFrameSeconds = 0.1f;

    // Scaled seconds of this frame (the step length inside a physics step; 0 while the time scale is 0).
    static float Delta() { return delta_; }
    // Unscaled seconds of this frame.
    static float RealDelta() { return realDelta_; }
    static float Scale() { return scale_; }
    static void SetScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
    // Totals since start, scaled and unscaled.
    static double Now() { return now_; }
    static double RealNow() { return realNow_; }
    static std::int64_t FrameCount() { return frame_; }

    // Wall clock (monotonic seconds) and calendar, from the host's clock.
    static double WallSeconds();
    static DateTime WallNow();

    static void SetClock(Clock* clock) { clock_ = clock; }

    // The runtime's side: begins a frame of `realSeconds` (clamped).
    static void BeginFrame(float realSeconds);
    // Inside a physics step, Delta() is the step.
    struct StepScope {
        explicit StepScope(float step) : saved_(delta_) { delta_ = step; }
        ~StepScope() { delta_ = saved_; }

    private:
        float saved_;
    };

private:
    static inline float delta_ = 0, realDelta_ = 0, scale_ = 1;
    static inline double now_ = 0, realNow_ = 0;
    static inline std::int64_t frame_ = 0;
    static inline Clock* clock_ = nullptr;
};

} // namespace Engine
