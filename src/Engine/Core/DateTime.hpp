#pragma once
// Calendar time as 100 ns ticks from 0001-01-01 00:00 local time, the form in which saved dates are kept.

#include <cstdint>
#include <string>

namespace Engine {

struct DateTime {
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // The smallest value; far enough from INT64_MIN that adding or subtracting a few thousand years cannot overflow.
    static constexpr std::int64_t MinTicks = 0;

    std::int64_t Ticks = MinTicks;

    static DateTime FromTicks(std::int64_t ticks) { return {ticks}; }
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // "2026-01-15T14:20:00", with an optional fraction (".1234567"), or "2026-01-15"; false for anything else.
    static bool Parse(const std::string& text, DateTime& out);
    static DateTime MinValue() { return {MinTicks}; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // Midnight of the same day.
    DateTime Date() const { return {Ticks - Ticks % TicksPerDay}; }
    // Days since 0001-01-01.
    std::int64_t DayNumber() const { return Ticks / TicksPerDay; }
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(int days) const { return {Ticks + days * TicksPerDay}; }
    double SecondsSince(const DateTime& earlier) const {
        return static_cast<double>(Ticks - earlier.Ticks) / TicksPerSecond;
    }
    std::string ToIso() const;
    // With the fraction to the tick: reads back exactly.
    std::string ToIsoPrecise() const;

    auto operator<=>(const DateTime&) const = default;
};

} // namespace Engine
