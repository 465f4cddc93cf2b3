/*
 * Advances the scaled and unscaled time totals frame by frame, and answers wall-clock questions
 * from the installed clock. While clock_ is null, a fallback built on first use answers instead.
 */
#include "Engine/Core/Time.hpp"

#include <chrono>
#include <ctime>

namespace Engine {

namespace {
// The clock used until a host sets its own: the system's steady clock and local time.
class SystemClock final : public Clock {
public:
    double MonotonicSeconds() override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    DateTime LocalNow() override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
#if defined(_WIN32)
        localtime_s(&local, &now);
#else
        localtime_r(&now, &local);
#endif
        // std::tm counts years from 1900 and months from 0.
        return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                   local.tm_sec);
    }
};
SystemClock& DefaultClock() {
    static SystemClock clock;
    return clock;
}
} // namespace

double Time::WallSeconds() {
    return (clock_ ? *clock_ : static_cast<Clock&>(DefaultClock())).MonotonicSeconds();
}
DateTime Time::WallNow() {
    return (clock_ ? *clock_ : static_cast<Clock&>(DefaultClock())).LocalNow();
}

void Time::BeginFrame(float realSeconds) {
    if (realSeconds < 0)
        realSeconds = 0;
    // RealNow sums clamped frames, so it falls behind WallSeconds after a stall. With a scale of
    // 0.5, a 0.25 s frame adds 0.1 to the real total and 0.05 to the scaled one.
    if (realSeconds > MaxFrameSeconds)
        realSeconds = MaxFrameSeconds;
    realDelta_ = realSeconds;
    delta_ = realSeconds * scale_;
    realNow_ += realSeconds;
    now_ += delta_;
    ++frame_;
}

} // namespace Engine
