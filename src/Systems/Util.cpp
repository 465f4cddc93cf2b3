/*
 * Converts angles, colour texts and time spans, and holds two pieces of process-wide state: the
 * time scale and the command-line options. The conversions keep nothing between calls, and
 * unreadable colours or non-positive spans get a fixed answer. Both scale setters push the new
 * product to the engine at once. CommandLineArgs::Set has to run before the lookups, which find
 * nothing until then.
 */
#include "Systems/Util.hpp"

#include "Engine/Core/Time.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fmt/format.h>

namespace Zintworks::ZintTools {

Engine::Vec3 Util::AngleRadToVectorXY(float angle, float radius) {
    return {std::cos(angle) * radius, std::sin(angle) * radius, 0};
}

float Util::VectorXYToAngleRad(Engine::Vec3 vector) {
    if (glm::length(vector) <= 1e-5f)
        return 0;
    // The result lies between -pi and pi, so an angle of 3pi/2 put through AngleRadToVectorXY with
    // radius 1 comes back as -pi/2.
    return std::atan2(vector.y, vector.x);
}

int Util::Mod(int x, int m) {
    if (m == -1)
        return 0; // x % -1 overflows for INT_MIN
    // Adding m lifts a negative remainder: for x = -7 and m = 3, -1 + 3 gives 2. The sum is made
    // in long long because it can exceed int when m is large.
    const long long r = (static_cast<long long>(x) % m + m) % m;
    return static_cast<int>(r);
}

Engine::Color ColorUtil::StringToColor(const std::string& text) {
    static const std::map<std::string, const char*> names = {
        {"red", "#FF0000"},   {"green", "#008000"},  {"blue", "#0000FF"},   {"white", "#FFFFFF"},
        {"black", "#000000"}, {"yellow", "#FFFF00"}, {"cyan", "#00FFFF"},   {"magenta", "#FF00FF"},
        {"gray", "#808080"},  {"grey", "#808080"},   {"orange", "#FFA500"}, {"purple", "#800080"}};
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (auto it = names.find(lower); it != names.end())
        return Engine::Color::Hex(it->second);
    if (text.size() < 2 || text[0] != '#')
        return {0, 0, 0, 0};
    std::string digits = text.substr(1);
    if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return {0, 0, 0, 0};
    // Short forms double each digit, so 0f8 becomes 00ff88, and a fourth digit becomes the alpha
    // pair.
    if (digits.size() == 3 || digits.size() == 4) {
        std::string wide;
        for (char c : digits)
            wide += std::string(2, c);
        digits = wide;
    }
    if (digits.size() != 6 && digits.size() != 8)
        return {0, 0, 0, 0};
    return Engine::Color::Hex(("#" + digits).c_str());
}

namespace {
struct Parts {
    long long Days, Hours, Minutes, Seconds;
};
Parts Split(double seconds) {
    // Fractions of a second are cut off. 90061 seconds give 1 day, 1 hour, 1 minute and 1 second.
    const long long whole = static_cast<long long>(seconds);
    return {whole / 86400, whole / 3600 % 24, whole / 60 % 60, whole % 60};
}
} // namespace

std::string TimeUtil::TimeSpanToString3Part(double seconds) {
    // Written as a negation so that NaN also ends here and never reaches the integer cast.
    if (!(seconds > 0))
        return "0h 0m 0s";
    const Parts p = Split(seconds);
    if (p.Days >= 1)
        return fmt::format("{}d {}h {}m", p.Days, p.Hours, p.Minutes);
    return fmt::format("{}h {}m {}s", p.Hours, p.Minutes, p.Seconds);
}

std::string TimeUtil::TimeSpanToString2Part(double seconds) {
    if (!(seconds > 0))
        return "0m 0s";
    const Parts p = Split(seconds);
    if (p.Days >= 1)
        return fmt::format("{}d {}h", p.Days, p.Hours);
    if (p.Hours >= 1)
        return fmt::format("{}h {}m", p.Hours, p.Minutes);
    return fmt::format("{}m {}s", p.Minutes, p.Seconds);
}

namespace {
float& BaseScale() {
    static float base = 1;
    return base;
}
float& MultiplierScale() {
    static float multiplier = 1;
    return multiplier;
}
std::map<std::string, std::optional<std::string>>& Options() {
    static std::map<std::string, std::optional<std::string>> options;
    return options;
}
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
} // namespace

float TimeScaleUtil::Base() {
    return BaseScale();
}
float TimeScaleUtil::Multiplier() {
    return MultiplierScale();
}
void TimeScaleUtil::SetBase(float base) {
    BaseScale() = base;
    UpdateTimeScale();
}
void TimeScaleUtil::SetMultiplier(float multiplier) {
    MultiplierScale() = multiplier;
    UpdateTimeScale();
}
void TimeScaleUtil::UpdateTimeScale() {
    Engine::Time::SetScale(Effective());
}

void CommandLineArgs::Set(int argc, const char* const* argv) {
    auto& options = Options();
    options.clear();
    for (int i = 1; i < argc; ++i) {
        const std::string key = Lower(argv[i]);
        if (key.empty() || key[0] != '-')
            continue;
        std::optional<std::string> value;
        // A following word that starts with a dash is the next key, so "-Level 5 -Mute" stores
        // "-level" with "5" and "-mute" with no value.
        if (i + 1 < argc && argv[i + 1][0] != '-')
            value = Lower(argv[i + 1]);
        if (!options.count(key))
            options[key] = value; // the first occurrence counts
    }
}

bool CommandLineArgs::ContainsKey(const std::string& key) {
    // Set stores keys in lower case with their dash and the lookup is exact, so the key must be
    // given as "-level".
    return Options().count(key) > 0;
}

// Empty both for an absent key and for one without a value; ContainsKey tells them apart.
std::optional<std::string> CommandLineArgs::GetValue(const std::string& key) {
    const auto it = Options().find(key);
    return it == Options().end() ? std::nullopt : it->second;
}

} // namespace Zintworks::ZintTools
