#include "App/Core/RandomManager.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Time.hpp"

#include <cstdint>
#include <map>
#include <string>

namespace Zintworks::Duomino {

void RandomManager::SetSeed(int seed) {
    // Through an unsigned 32-bit value, so a negative seed is a seed like any other.
    Engine::Random::Shared().Seed(static_cast<std::uint32_t>(seed));
}

namespace {

struct RunStreams {
    std::uint32_t Seed = 0;
    std::map<std::string, std::uint32_t, std::less<>> MatchesBegun;
};

RunStreams& Streams() {
    static RunStreams streams;
    return streams;
}

} // namespace

void RandomManager::BeginRun() {
    // From a copy, so the shared stream the host seeded goes on as it would without matches.
    Engine::Random host = Engine::Random::Shared();
    Streams().Seed = host.NextU32();
    Streams().MatchesBegun.clear();
}

void RandomManager::SeedMatch(std::string_view gameId) {
    auto found = Streams().MatchesBegun.find(gameId);
    if (found == Streams().MatchesBegun.end())
        found = Streams().MatchesBegun.emplace(std::string(gameId), 0).first;
    const std::uint32_t match = ++found->second;
    const std::uint64_t seed = (static_cast<std::uint64_t>(Streams().Seed ^ Engine::StableHash(gameId)) << 32) | match;
    Engine::Random::Shared().Seed(seed);
}

int RandomManager::GetRandomSeed() {
    const auto ticks = static_cast<std::uint64_t>(Engine::Time::WallNow().Ticks);
    return static_cast<int>(static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32));
}

} // namespace Zintworks::Duomino
