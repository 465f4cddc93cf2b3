#include "App/Games/Chess/ChessLeagues.hpp"

#include "App/Games/Contract/GameDescription.hpp"

namespace Zintworks::Duomino::Chess {

BotDifficulty LeaguesBotDifficulty(int difficultyId) {
    return BotDifficultyMethods::FromLeaguesId(difficultyId);
}

std::string LeaguesDifficultyDefault() {
    // A chess match is long: fewer wins leave a league than in the quick games.
    return LadderDocument({.FirstLeagueWins = 3,
                           .ExtraWinsPerLeague = 1,
                           .EasiestDifficulty = 0,
                           .HardestDifficulty = 2,
                           .WarmUpMatches = 1});
}

} // namespace Zintworks::Duomino::Chess
