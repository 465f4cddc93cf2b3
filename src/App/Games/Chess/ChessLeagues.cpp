#include "App/Games/Chess/ChessLeagues.hpp"

#include "App/Meta/Leagues/LeaguesDifficultyConfig.hpp"

namespace Zintworks::Duomino::Chess {

BotDifficulty LeaguesBotDifficulty(int difficultyId) {
    switch (difficultyId) {
    case 0: return BotDifficulty::Easy;
    case 1: return BotDifficulty::Medium;
    default: return BotDifficulty::Hard;
    }
}

std::string LeaguesDifficultyDefault() {
    // A chess match is long: fewer wins leave a league than in the quick games.
    Leagues::LeaguesDifficultyConfig::LadderShape shape;
    shape.FirstLeagueWins = 3;
    shape.ExtraWinsPerLeague = 1;
    shape.EasiestDifficulty = 0;
    shape.HardestDifficulty = 2;
    shape.WarmUpMatches = 1;
    return nlohmann::json(Leagues::LeaguesDifficultyConfig::MakeLadder(shape)).dump();
}

} // namespace Zintworks::Duomino::Chess
