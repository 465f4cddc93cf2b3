#pragma once
// The one seedable generator (xoshiro128**): the same numbers on every host for the same seed.

#include <cstdint>
#include <string_view>

namespace Engine {

class Random {
public:
    // The process-wide generator that gameplay uses. Hosts seed it at start (the driver from --seed).
    static Random& Shared();

    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    // Reseeds from the host's clock; under the driver the clock is virtual, so this stays repeatable.
    void SeedFromClock();

    std::uint32_t NextU32();
    // An integer in [min, max); min itself when the range is empty.
    int Range(int min, int max);
    // A float in [min, max].
    float Range(float min, float max);
    float Value() { return Range(0.0f, 1.0f); }
    bool Chance(float probability) { return Value() < probability; }

private:
    std::uint32_t state_[4]{};
};

// A string hash that is the same on every host and every run (FNV-1a, 32 bits).
std::uint32_t StableHash(std::string_view text);

} // namespace Engine
