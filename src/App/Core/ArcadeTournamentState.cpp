/*
 * Defines the two saved tournament values and answers questions about the tournament in memory
 * from its list of winners and its player count. Nothing here changes that state.
 */
#include "App/Core/ArcadeTournamentState.hpp"

#include <algorithm>

namespace Zintworks::Duomino::ArcadeTournament {

PersistedValue<int>& ArcadeTournamentPersistence::FreeTriesUsed() {
    static PersistedValue<int> value{"FREE_TRIES_USED", 0, FILE_PATH};
    return value;
}

PersistedValue<int>& ArcadeTournamentPersistence::TournamentNumber() {
    static PersistedValue<int> value{"TOURNAMENT_NUMBER", 0, FILE_PATH};
    return value;
}

int ArcadeTournamentState::GetPlayerWins(PlayerColor playerColor, bool includeLastWinner) {
    auto end = GameWinners.end();
    // Leaves out the newest result. With Blue, Red, Blue, the wins of Blue are 2 with it and 1
    // without. The empty check is needed because stepping back from the end of an empty vector is
    // undefined.
    if (!includeLastWinner && !GameWinners.empty())
        --end;
    return static_cast<int>(std::count(GameWinners.begin(), end, playerColor));
}

PlayerColor ArcadeTournamentState::GetLastWinner() {
    return GameWinners.empty() ? PlayerColor::None : GameWinners.back();
}

GameMode ArcadeTournamentState::GetGameMode(int playerCount, bool isBot) {
    switch (playerCount) {
    // The bot flag matters for two players alone.
    case 2: return isBot ? GameMode::ArcadeTournamentBot : GameMode::ArcadeTournament2Player;
    case 3: return GameMode::ArcadeTournament3Player;
    case 4: return GameMode::ArcadeTournament4Player;
    default: return GameMode::None;
    }
}

} // namespace Zintworks::Duomino::ArcadeTournament
