#pragma once
// The template game's rules as plain values, with no engine object, so that a test calls them without a scene: two
// seats race to tap, and the first to reach the target wins. The controller feeds it taps; the bars only show it.
//
//     TapRace race{.Target = 3};
//     race.Tap(PlayerColor::Blue);   // None: no winner yet
//     race.Taps(PlayerColor::Blue);  // 1

#include "App/Core/GameModes.hpp"

namespace Zintworks::Duomino::Template {

struct TapRace {
    int Target = 20;

    // Counts a tap of Blue or Red while the race runs; gives the winner once there is one (None before, and for a
    // seat that does not race). Taps after the win count for nothing.
    PlayerColor Tap(PlayerColor seat);
    int Taps(PlayerColor seat) const;
    PlayerColor Winner() const { return winner_; }

private:
    int blue_ = 0, red_ = 0;
    PlayerColor winner_ = PlayerColor::None;
};

// Seconds between the bot's taps: the level chosen on the game's home screen, or a leagues difficulty id (0 the
// slowest; ids past the last level tap as fast as it).
float BotTapSeconds(BotDifficulty level);
float LeaguesBotTapSeconds(int difficultyId);

} // namespace Zintworks::Duomino::Template
