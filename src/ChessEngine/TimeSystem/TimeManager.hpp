#pragma once
// A pausable stopwatch in seconds. It reads a monotonic clock, so changing the device's date or time does not move
// it; a host may hand it its own monotonic clock (seconds since any fixed point, never going back).

#include <functional>

namespace ChessEngine::TimeSystem {

class TimeManager {
public:
    using Clock = std::function<double()>;

    // The process's steady clock, in seconds.
    static double SteadySeconds();

    // Starts running at 0, on the given clock or, without one, on SteadySeconds.
    explicit TimeManager(Clock pClock = {});

    // Banked time while paused; banked time plus the time since the last start while running.
    float ElapsedTime() const;
    bool IsPaused() const { return m_IsPaused; }
    void SetIsPaused(bool pPaused) { pPaused ? Pause() : Unpause(); }
    void Pause();
    void Unpause();
    // Replaces the banked time; a running stopwatch then reports it plus the time since it was last started.
    void SetElapsedTime(float pSeconds);

private:
    Clock m_Clock;
    double m_ElapsedTime = 0;
    double m_StartTime = 0;
    bool m_IsPaused = false;
};

} // namespace ChessEngine::TimeSystem
