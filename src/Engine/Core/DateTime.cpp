/*
 * Converts between calendar fields, ISO text and a single 64-bit tick count. Two helpers map a
 * date to its day number and back, and everything else is tick arithmetic around them. Each of the
 * year, month and day getters runs the full reverse conversion, while the time of day comes from
 * remainders alone.
 */
#include "Engine/Core/DateTime.hpp"

#include <cmath>
#include <cstdio>

namespace Engine {

namespace {
// Days from 0001-01-01 to the given civil date (proleptic Gregorian), after H. Hinnant's algorithm.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the end. For 0001-01-01 this gives year 0 and day of year 306, and the offsets
    // below bring the result to 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t daysFromEpoch1970 = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
    return daysFromEpoch1970 + 719162; // 0001-01-01 is 719162 days before 1970-01-01
}

// The reverse of DaysFromCivil, through the same 400-year eras of 146097 days. Day 0 becomes z =
// 306, then mp = 10, which is January, and the year goes up by one to 1.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}
} // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t days = DaysFromCivil(year, month, day);
    return {days * TicksPerDay + (hour * 3600LL + minute * 60LL + second) * TicksPerSecond};
}

// `out` is written only on success.
bool DateTime::Parse(const std::string& text, DateTime& out) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    const int fields = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used);
    // This second scan also resets `used`; %n is not counted in the number of fields returned.
    const bool dateOnly = text.size() == 10 && std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &used) == 3;
    if (!(fields == 6 || dateOnly))
        return false;
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0)
        return false;
    // An optional fraction of a second, up to the tick (7 digits).
    std::int64_t fraction = 0;
    std::size_t at = static_cast<std::size_t>(used);
    if (!dateOnly && at < text.size() && text[at] == '.') {
        int digits = 0;
        // Digits past the seventh are consumed but dropped, so the value is cut, not rounded.
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits)
            if (digits < 7)
                fraction = fraction * 10 + (text[at] - '0');
        if (digits == 0)
            return false;
        // Scales a short fraction up to ticks: ".5" reads as 5 and becomes 5000000.
        for (; digits < 7; ++digits)
            fraction *= 10;
    }
    // Anything left after the seconds or the fraction, such as a zone suffix, makes the text
    // invalid.
    if (!dateOnly && at != text.size())
        return false;
    out = FromCivil(y, mo, d, h, mi, s);
    out.Ticks += fraction;
    return true;
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(DayNumber(), y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(DayNumber(), y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(DayNumber(), y, m, d);
    return d;
}
int DateTime::Hour() const {
    return static_cast<int>(Ticks % TicksPerDay / (3600 * TicksPerSecond));
}
int DateTime::Minute() const {
    return static_cast<int>(Ticks % (3600 * TicksPerSecond) / (60 * TicksPerSecond));
}
int DateTime::Second() const {
    return static_cast<int>(Ticks % (60 * TicksPerSecond) / TicksPerSecond);
}

// Rounds to the nearest tick; negative seconds go back in time.
DateTime DateTime::AddSeconds(double seconds) const {
    return {Ticks + static_cast<std::int64_t>(std::llround(seconds * TicksPerSecond))};
}

std::string DateTime::ToIso() const {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(),
                  Second());
    return buffer;
}

// The fraction is zero-padded to seven digits, so 5 ticks print as ".0000005" and Parse restores
// them exactly.
std::string DateTime::ToIsoPrecise() const {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s.%07lld", ToIso().c_str(), static_cast<long long>(Ticks % TicksPerSecond));
    return buffer;
}

} // namespace Engine
