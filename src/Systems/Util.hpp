#pragma once
// Small shared utilities of the toolkit: shuffles, angles, a true modulo, colour texts, time-span texts, the
// time-scale product and command-line options.

#include "Engine/Core/Math.hpp"
#include "Engine/Core/Random.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Zintworks::ZintTools {

// Fisher-Yates over [leftIndex, rightIndex] (both inclusive; a negative right index means the last item). Draws
// exactly rightIndex - leftIndex + 1 numbers, the last one swapping an item with itself, so a seeded generator
// always gives the same order. The overload without a generator uses the shared one (main thread only).
struct ShuffleUtil {
    template <class List, class Generator>
    static void ShuffleListFisherYates(Generator& random, List& list, int leftIndex = 0, int rightIndex = -1) {
        if (rightIndex < 0)
            rightIndex = static_cast<int>(list.size()) - 1;
        for (int i = leftIndex; i <= rightIndex; ++i) {
            const int j = random.Range(i, rightIndex + 1);
            using std::swap;
            swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }
    template <class List>
    static void ShuffleListFisherYates(List& list, int leftIndex = 0, int rightIndex = -1) {
        ShuffleListFisherYates(Engine::Random::Shared(), list, leftIndex, rightIndex);
    }
    template <class Array>
    static void ShuffleArrayFisherYates(Array& array, int leftIndex = 0, int rightIndex = -1) {
        ShuffleListFisherYates(Engine::Random::Shared(), array, leftIndex, rightIndex);
    }
};

struct Util {
    static Engine::Vec3 AngleRadToVectorXY(float angle, float radius);
    // atan2(y, x); 0 for a vector of length 1e-5 or less (z included).
    static float VectorXYToAngleRad(Engine::Vec3 vector);
    // The remainder in [0, m) for m > 0; 0 for m = -1 (also for INT_MIN); m must not be 0.
    static int Mod(int x, int m);
};

struct ColorUtil {
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a few colour names; transparent black for anything else.
    static Engine::Color StringToColor(const std::string& text);
};

struct TimeUtil {
    // "0h 0m 0s" when not positive; "{d}d {h}h {m}m" with a day or more; else "{h}h {m}m {s}s".
    static std::string TimeSpanToString3Part(double seconds);
    // "0m 0s" when not positive; "{d}d {h}h", "{h}h {m}m" or "{m}m {s}s".
    static std::string TimeSpanToString2Part(double seconds);
};

// The engine's time scale as the product Base x Multiplier.
struct TimeScaleUtil {
    static float Base();
    static float Multiplier();
    static void SetBase(float base);
    static void SetMultiplier(float multiplier);
    static float Effective() { return Base() * Multiplier(); }
    static void UpdateTimeScale();
};

// "-key value" pairs from the command line, keys and values lower-cased.
struct CommandLineArgs {
    static void Set(int argc, const char* const* argv);
    static bool ContainsKey(const std::string& key);
    static std::optional<std::string> GetValue(const std::string& key);
};

} // namespace Zintworks::ZintTools
