/*
 * Builds each game's leagues values from its id and hands out one shared object per id, so all
 * callers change the same state.
 */
#include "App/Core/LeaguesPersistence.hpp"

#include <map>
#include <memory>

namespace Zintworks::Duomino::Leagues {

LeaguesGamePersistence::LeaguesGamePersistence(const std::string& id)
    : LeagueIndex(id + "_LEAGUE_INDEX", -1), LeagueSeed(id + "_LEAGUE_SEED", -1), Stars(id + "_LEAGUE_STARS", 0),
      GlobalMatchStarts(id + "_GLOBAL_MATCH_STARTS", 0),
      CurrentLeagueMatchStarts(id + "_CURRENT_LEAGUE_MATCH_STARTS", 0) {}

LeaguesGamePersistence& LeaguesPersistence::Get(std::string_view gameId) {
    // The transparent comparator finds a string_view without building a string; entries are never
    // erased, so returned references stay valid.
    static std::map<std::string, std::unique_ptr<LeaguesGamePersistence>, std::less<>> cache;
    auto it = cache.find(gameId);
    if (it == cache.end())
        it = cache.emplace(std::string(gameId), std::make_unique<LeaguesGamePersistence>(std::string(gameId))).first;
    return *it->second;
}

} // namespace Zintworks::Duomino::Leagues
