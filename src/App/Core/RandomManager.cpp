#include "App/Core/RandomManager.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Time.hpp"

#include <cstdint>

namespace Zintworks::Duomino {

void RandomManager::SetSeed(int seed) {
    // Through an unsigned 32-bit value, so a negative seed is a seed like any other.
    Engine::Random::Shared().Seed(static_cast<std::uint32_t>(seed));
}

int RandomManager::GetRandomSeed() {
    const auto ticks = static_cast<std::uint64_t>(Engine::Time::WallNow().Ticks);
    return static_cast<int>(static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32));
}

} // namespace Zintworks::Duomino
