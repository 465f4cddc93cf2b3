#pragma once
// What a launch does to the player's data: it is counted, and the very first launch of an installation prepares a
// new player (no coins, the games and customization values that remote configuration names locked, the features'
// and games' own first-launch steps such as the default avatars and the memory game's theme). The set-up runs while
// the counter is still 0 and the launch is counted after it, so a launch that dies in between runs the set-up again
// instead of skipping it for good. Each step is guarded: one that fails is logged and the others still run.
// The loading scene calls CountLaunch once per launch. Main thread.

namespace Zintworks::Duomino {

struct Startup {
    // "SESSION_COUNTER" 0: InitializePersistence(); then the counter + 1.
    static void CountLaunch();
    static bool IsFirstLaunch();
    // The first-launch set-up: coins 0, locked games, then each registered feature's step, then each game's.
    static void InitializePersistence();
};

} // namespace Zintworks::Duomino
