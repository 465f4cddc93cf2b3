#pragma once
// The two clocks a host can hand the engine (Engine::Time::SetClock): the system's, for the desktop, and a virtual
// one that only moves when the driver says so, which makes every clock of a run repeatable.

#include "Engine/Core/Time.hpp"

#include <cstdint>

namespace Platform {

// The system's steady clock and its local calendar.
class SystemClock final : public Engine::Clock {
public:
    double MonotonicSeconds() override;
    Engine::DateTime LocalNow() override;
};

// Time that passes only through Advance. Counted in whole 1/60 s ticks, so that sixty frames make exactly one
// second and a run's times print the same every time.
class VirtualClock final : public Engine::Clock {
public:
    static constexpr int TicksPerSecond = 60;

    explicit VirtualClock(Engine::DateTime start) : start_(start) {}

    // Seconds since the clock was made.
    double MonotonicSeconds() override { return Seconds(); }
    double Seconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    // The start date and time plus the seconds passed.
    Engine::DateTime LocalNow() override;

    void Advance(std::int64_t ticks) { ticks_ += ticks > 0 ? ticks : 0; }
    std::int64_t Ticks() const { return ticks_; }
    Engine::DateTime StartedAt() const { return start_; }

private:
    Engine::DateTime start_;
    std::int64_t ticks_ = 0;
};

} // namespace Platform
