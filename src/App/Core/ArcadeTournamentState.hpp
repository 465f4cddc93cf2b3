#pragma once
// The state of the arcade tournament that the match flow and a match's end read while a tournament match runs: the
// in-memory state of the current tournament and the two values kept in the save file "arctour". The tournament's
// rules (Meta/ArcadeTournament) change it; ArcadeTournamentManager derives from this class, so its state reads as
// ArcadeTournamentManager::PlayerCount there. Nothing else of a tournament is saved: an app restart loses it.
// Main thread.

#include "App/Core/GameModes.hpp"
#include "Systems/PersistedValue.hpp"

#include <string>
#include <vector>

namespace Zintworks::Duomino::ArcadeTournament {

class ArcadeTournamentPersistence {
public:
    static inline const std::string FILE_PATH = "arctour";
    static PersistedValue<int>& FreeTriesUsed();    // "FREE_TRIES_USED": free entries taken
    static PersistedValue<int>& TournamentNumber(); // "TOURNAMENT_NUMBER": tournaments started, ever
};

class ArcadeTournamentState {
public:
    static inline int PlayerCount = -1; // 2 to 4; -1 before the first tournament of the process
    static inline bool IsBot = false;
    static inline std::vector<PlayerColor> GameWinners;  // per finished match; None for a draw
    static inline std::vector<std::string> PlayedGames;  // played or skipped, over every tournament of this run
    static inline int CurrentTournamentNumber = 0;       // the persisted counter as of this tournament's start
    static inline int CurrentTournamentGameNumber = 0;   // matches started in this tournament
    static inline int CurrentTournamentSkippedGames = 0; // skips bought in this tournament

    // How many finished matches the colour won; all of them, or all but the last.
    static int GetPlayerWins(PlayerColor playerColor, bool includeLastWinner);
    // The last match's winner; None before any match and after a draw.
    static PlayerColor GetLastWinner();
    // 2 (ArcadeTournamentBot when isBot, else ArcadeTournament2Player), 3 and 4 players; None for any other count.
    static GameMode GetGameMode(int playerCount, bool isBot);
};

} // namespace Zintworks::Duomino::ArcadeTournament
