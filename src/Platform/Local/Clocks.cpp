#include "Platform/Local/Clocks.hpp"

#include <chrono>
#include <ctime>

namespace Platform {

double SystemClock::MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Engine::DateTime SystemClock::LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Engine::DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                       local.tm_min, local.tm_sec);
}

Engine::DateTime VirtualClock::LocalNow() {
    // Whole ticks of 1/60 s are not whole 100 ns units, so convert from the tick count each time rather than
    // accumulating rounded steps.
    const std::int64_t units = ticks_ * Engine::DateTime::TicksPerSecond / TicksPerSecond;
    return Engine::DateTime::FromTicks(start_.Ticks + units);
}

} // namespace Platform
