/*
 * Banks finished runs in m_ElapsedTime and measures the current run from m_StartTime, so the
 * reading is the bank plus, while running, the clock's advance since that start.
 */
#include "ChessEngine/TimeSystem/TimeManager.hpp"

#include <chrono>

namespace ChessEngine::TimeSystem {

static_assert(std::chrono::steady_clock::is_steady, "the stopwatch needs a clock that never goes back");

double TimeManager::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

TimeManager::TimeManager(Clock pClock) : m_Clock(pClock ? std::move(pClock) : Clock(&TimeManager::SteadySeconds)) {
    m_StartTime = m_Clock();
}

float TimeManager::ElapsedTime() const {
    if (m_IsPaused)
        return static_cast<float>(m_ElapsedTime);
    return static_cast<float>(m_ElapsedTime + (m_Clock() - m_StartTime));
}

void TimeManager::Pause() {
    // A second pause must not bank again: m_StartTime still marks the run already added, so its
    // seconds would count twice.
    if (m_IsPaused)
        return;
    m_ElapsedTime += m_Clock() - m_StartTime;
    m_IsPaused = true;
}

void TimeManager::Unpause() {
    if (!m_IsPaused)
        return;
    m_StartTime = m_Clock();
    m_IsPaused = false;
}

void TimeManager::SetElapsedTime(float pSeconds) {
    m_ElapsedTime = pSeconds;
}

} // namespace ChessEngine::TimeSystem
