#pragma once
// The persisted leagues state of each game, keyed by the game id and a suffix in the default file: the league the
// player stands in, the seed of the game's simulated table, the player's stars and two counters of leagues matches.
// It stands in the core because the match flow counts every leagues match it opens; the ladder's rules
// (Meta/Leagues) start a game's leagues, add stars and promote. Main thread.

#include "Systems/PersistedValue.hpp"

#include <string>
#include <string_view>

namespace Zintworks::Duomino::Leagues {

struct LeaguesGamePersistence {
    explicit LeaguesGamePersistence(const std::string& gameId);
    PersistedValue<int> LeagueIndex;              // _LEAGUE_INDEX: 0 to 6; -1 until the game's leagues start
    PersistedValue<int> LeagueSeed;               // _LEAGUE_SEED: set once, when the leagues start
    PersistedValue<int> Stars;                    // _LEAGUE_STARS: the user's stars in the current league
    PersistedValue<int> GlobalMatchStarts;        // _GLOBAL_MATCH_STARTS: never reset
    PersistedValue<int> CurrentLeagueMatchStarts; // _CURRENT_LEAGUE_MATCH_STARTS: reset on promotion
};

class LeaguesPersistence {
public:
    // Created on the first request for the id (reading nothing yet), then the same object for the process.
    static LeaguesGamePersistence& Get(std::string_view gameId);
};

} // namespace Zintworks::Duomino::Leagues
