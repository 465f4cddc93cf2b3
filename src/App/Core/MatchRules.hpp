#pragma once
// The rules of a match's life that the per-match component (Game) applies: the banner policy at the start, the
// counting of a completed match and its "GAME_COMPLETED" event at the end, and the bot's strength. They read the
// match flow's current game; a scene opened without the match flow (no current game) plays on: Easy bot, no banner,
// no per-game counters, and the two match events' warnings. Main thread.

#include "App/Core/GameData.hpp"
#include "App/Core/GameModes.hpp"

namespace Zintworks::Duomino {

struct MatchRules {
    // "BANNER_ADS_CONFIG": the game is listed, its starts (this match counted) reach its threshold and all starts
    // reach the document's; never without a remote source or a current game.
    static bool ShouldShowBanner();
    // The difficulty last chosen for the current game; Easy without one.
    static BotDifficulty GetBotDifficulty();
    // A match ended: the completed counters (all matches; the game's; the game's standard ones in modes 1 to 4).
    static void CountGameCompleted();
    // Adds the completion parameters to the pending "GAME_COMPLETED" and sends it (after what the game added); logs
    // "IMPORTANT: GameCompletedAnalyticsEvent is null." when there is none.
    static void LogGameCompleted();
    // Sends the pending "GAME_STARTED"; logs "IMPORTANT: GameStartedAnalyticsEvent is null." when there is none.
    static void LogGameStarted();
};

} // namespace Zintworks::Duomino
