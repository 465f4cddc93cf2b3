#pragma once
// Seeding of the process-wide random generator that all game code draws from (Engine::Random::Shared). Repeatable
// content (a league table, a bot's picture) is drawn right after SetSeed and followed at once by ResetSeed, so later
// draws are not tied to that seed. Main thread.

namespace Zintworks::Duomino {

struct RandomManager {
    static void SetSeed(int seed);
    // The local date and time as 100 ns ticks, folded to 32 bits (the low half exclusive-or the high half).
    static int GetRandomSeed();
    static void ResetSeed() { SetSeed(GetRandomSeed()); }
};

} // namespace Zintworks::Duomino
