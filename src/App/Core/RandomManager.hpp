#pragma once
// Seeding of the process-wide random generator that all game code draws from (Engine::Random::Shared). Repeatable
// content (a league table, a bot's picture) is drawn right after SetSeed and followed at once by ResetSeed, so later
// draws are not tied to that seed. Main thread.

#include <string_view>

namespace Zintworks::Duomino {

struct RandomManager {
    static void SetSeed(int seed);
    // The local date and time as 100 ns ticks, folded to 32 bits (the low half exclusive-or the high half).
    static int GetRandomSeed();
    static void ResetSeed() { SetSeed(GetRandomSeed()); }

    // Each match draws from a stream of its own: the run's seed (taken from the host's seed at start), the game and
    // how many matches of that game this run has begun. A match's events then do not hang on what the home screens
    // drew before it, nor on how long the way to it took, so a game keeps its outcomes when another joins the catalog.
    static void BeginRun();
    static void SeedMatch(std::string_view gameId);
};

} // namespace Zintworks::Duomino
