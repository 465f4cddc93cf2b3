/*
 * Maps a tween's progress to an eased value and converts curve names to and from the enum.
 * Evaluate clamps the progress and picks one formula, using the small helpers above it for power
 * and bounce curves. The Names table serves both conversions: ParseEase searches it, while
 * ToString indexes it by enum value, so a new curve must take the same position in both.
 */
#include "Engine/Tween/Ease.hpp"

#include "Engine/Core/Math.hpp"

#include <cctype>
#include <cmath>
#include <iterator>

namespace Engine {

namespace {
struct Named {
    Ease Value;
    const char* Name;
};
// One table for parsing and printing; its order follows the enum.
constexpr Named Names[] = {
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

// The three shapes of a power curve, by multiplication: these run for every tween every frame.
template <int P>
float Power(float x) {
    float result = x;
    for (int i = 1; i < P; ++i)
        result *= x;
    return result;
}
template <int P>
float PowIn(float t) {
    return Power<P>(t);
}
template <int P>
float PowOut(float t) {
    // The Out shape is the In shape turned half a turn: with P = 2, t = 0.25 gives 1 - 0.75 * 0.75
    // = 0.4375.
    return 1 - Power<P>(1 - t);
}
template <int P>
float PowInOut(float t) {
    // The factor 2^(P-1) makes the halves meet at 0.5: for P = 3, 4 * 0.125 is 0.5, and the other
    // side gives 1 - 1 / 2.
    return t < 0.5f ? static_cast<float>(1 << (P - 1)) * Power<P>(t) : 1 - Power<P>(-2 * t + 2) / 2;
}

// Four parabolas, the later ones centred on their own lowest point. The added constants make
// neighbours meet at 1: at t = 1 / d the first gives n / (d * d) = 1 and the second 0.25 + 0.75.
float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
} // namespace

// Only the Back curves use `s`. Back and Elastic results can leave the range 0 to 1: InBack with s
// = 1 at t = 0.25 gives -0.03125.
float Evaluate(Ease ease, float t, float s) {
    t = Clamp01(t);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine: return std::sin(t * Pi / 2);
    case Ease::InOutSine: return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InQuad: return PowIn<2>(t);
    case Ease::OutQuad: return PowOut<2>(t);
    case Ease::InOutQuad: return PowInOut<2>(t);
    case Ease::InCubic: return PowIn<3>(t);
    case Ease::OutCubic: return PowOut<3>(t);
    case Ease::InOutCubic: return PowInOut<3>(t);
    case Ease::InQuart: return PowIn<4>(t);
    case Ease::OutQuart: return PowOut<4>(t);
    case Ease::InOutQuart: return PowInOut<4>(t);
    case Ease::InQuint: return PowIn<5>(t);
    case Ease::OutQuint: return PowOut<5>(t);
    case Ease::InOutQuint: return PowInOut<5>(t);
    // The exponential curves are exact at their ends, which the formula alone is not.
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        if (t <= 0 || t >= 1)
            return t;
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    // The clamp above keeps the values under these roots from going negative.
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack: return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack: {
        const float u = t - 1;
        return 1 + (s + 1) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
        // k cancels out at t = 0.5, where both halves give 0.5 whatever `s` is.
        const float k = s * 1.525f;
        if (t < 0.5f)
            return (4 * t * t * ((k + 1) * 2 * t - k)) / 2;
        const float u = 2 * t - 2;
        return (u * u * ((k + 1) * u + k) + 2) / 2;
    }
    case Ease::InElastic:
        // The formula misses the ends slightly, by about -0.0005 at t = 0, so they are returned
        // directly.
        if (t <= 0 || t >= 1)
            return t;
        return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * Pi / 3));
    case Ease::OutElastic:
        if (t <= 0 || t >= 1)
            return t;
        return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * Pi / 3)) + 1;
    case Ease::InOutElastic: {
        if (t <= 0 || t >= 1)
            return t;
        // Both halves share this wave, which is -1 at t = 0.5, so each gives 0.5 there.
        const float wave = std::sin((20 * t - 11.125f) * (2 * Pi / 4.5f));
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * wave) / 2 : (std::pow(2.0f, -20 * t + 10) * wave) / 2 + 1;
    }
    case Ease::InBounce: return 1 - BounceOut(1 - t);
    case Ease::OutBounce: return BounceOut(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
    }
    // Reached for a value that matches no case, which then acts as Linear.
    return t;
}

// Ignores case, spaces, '-' and '_', so "in-out_quad" finds InOutQuad. An empty name finds
// nothing.
std::optional<Ease> ParseEase(std::string_view name) {
    for (const Named& entry : Names) {
        const char* expected = entry.Name;
        bool same = true;
        for (char c : name) {
            if (c == '-' || c == '_' || c == ' ')
                continue;
            // The terminator is tested first, so a name longer than the entry stops here instead
            // of reading past it.
            if (*expected == '\0' ||
                std::tolower(static_cast<unsigned char>(c)) != std::tolower(static_cast<unsigned char>(*expected))) {
                same = false;
                break;
            }
            ++expected;
        }
        // The entry must be used up as well, or "In" would match InSine.
        if (same && *expected == '\0')
            return entry.Value;
    }
    return std::nullopt;
}

const char* ToString(Ease ease) {
    // A negative value becomes a huge index here and so falls back to "Linear" too.
    const auto index = static_cast<std::size_t>(ease);
    return index < std::size(Names) ? Names[index].Name : "Linear";
}

} // namespace Engine
