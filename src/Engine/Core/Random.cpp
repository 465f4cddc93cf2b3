/*
 * Expands a 64-bit seed into four 32-bit words of state and draws integers and floats from them.
 * Every draw goes through NextU32, which advances the state once, so the order and number of calls
 * decide what later callers of the same generator get. StableHash stands apart and touches no
 * state.
 */
#include "Engine/Core/Random.hpp"

#include "Engine/Core/Time.hpp"

namespace Engine {

namespace {
// Advances x by a fixed step and returns a scrambled copy, so successive calls on one variable
// give different words.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must stay within 1 to 31, as a shift by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
} // namespace

Random& Random::Shared() {
    static Random shared(1);
    return shared;
}

void Random::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix(x), b = SplitMix(x);
    state_[0] = static_cast<std::uint32_t>(a);
    state_[1] = static_cast<std::uint32_t>(a >> 32);
    state_[2] = static_cast<std::uint32_t>(b);
    state_[3] = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state would stay zero forever, since xors, shifts and rotations of zero give
    // zero.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0)
        state_[0] = 1;
}

void Random::SeedFromClock() {
    Seed(static_cast<std::uint64_t>(Time::WallNow().Ticks));
}

std::uint32_t Random::NextU32() {
    const std::uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // Widened before subtracting, because max - min can overflow an int. For Range(3, 8) the span
    // is 5, and a draw of 2^31 scales to 2, giving 5.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift keeps the bias below 2^-32 for any span that fits an int.
    const std::uint64_t scaled = (static_cast<std::uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(scaled));
}

float Random::Range(float min, float max) {
    // The top 24 bits fit a float exactly, so unit stays below 1.
    const float unit = static_cast<float>(NextU32() >> 8) / static_cast<float>(1u << 24);
    return min + (max - min) * unit;
}

std::uint32_t StableHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    // Unsigned bytes keep values above 127 from being sign-extended, which would change the hash
    // between platforms.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

} // namespace Engine
