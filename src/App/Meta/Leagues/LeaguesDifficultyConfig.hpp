#pragma once
// A game's leagues difficulty document: per league, how many stars the simulated table's bots hold and how they are
// spread, and which difficulty id the bot plays each match of the league with (each game maps the id to its own bot
// settings). The remote key is the game id followed by "_LEAGUES_DIFFICULTY_CONFIG"; when remote configuration has
// none, the game's own document (its leagues difficulty asset) answers.
//
// The form every game fills: seven entries, entry i for league i. MaxStars sets how far the user must climb: the top
// bot of a table holds about MaxStars, so a league takes about (MaxStars + 1) / 3 wins; MakeLadder builds the usual
// shape, about 4 wins for the first league and one more for each later one, with the bot's difficulty rising.

#include "Engine/Core/Json.hpp"
#include "Systems/RemoteModel.hpp"

#include <vector>

namespace Zintworks::Duomino::Leagues {

struct LeagueDifficultyConfig {
    int LeagueIndex = 0;
    int MaxStars = 0;          // upper end of the bots' stars
    float DistExponent = 0;    // of the bots' star distribution; 0 counts as 1; above 1 crowds bots toward few stars
    int DefaultDifficulty = 0; // the difficulty id of a match the list does not name
    std::vector<int> GamesDifficulty; // the difficulty ids of the 1st, 2nd, ... match of the league
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LeagueDifficultyConfig, LeagueIndex, MaxStars, DistExponent,
                                                DefaultDifficulty, GamesDifficulty)

struct LeaguesDifficultyConfig {
    static constexpr int LeagueCount = 7;
    std::vector<LeagueDifficultyConfig> Leagues;

    // A document is usable when it tunes every league: at least seven entries.
    bool IsReadable() const { return static_cast<int>(Leagues.size()) >= LeagueCount; }
    // The values each number may take (Systems/RemoteModel.hpp); a game's difficulty ids are its own small numbers.
    static ZintTools::RemoteRanges Ranges() {
        return {{"Leagues.*.LeagueIndex", 0, LeagueCount - 1},
                {"Leagues.*.MaxStars", 0, 1000},
                {"Leagues.*.DistExponent", 0, 10},
                {"Leagues.*.DefaultDifficulty", 0, 1000},
                {"Leagues.*.GamesDifficulty.*", 0, 1000}};
    }
    // From the entry at list position `leagueIndex`; 0 stars and exponent 1 for a position that is not there.
    int GetMaxStars(int leagueIndex) const;
    float GetDistExponent(int leagueIndex) const;
    // The entry whose LeagueIndex matches: element `gameInLeague` (from 1) of GamesDifficulty, else its
    // DefaultDifficulty; 0 when no entry is for that league.
    int GetDifficulty(int leagueIndex, int gameInLeague) const;

    struct LadderShape {
        int FirstLeagueWins = 4; // wins to leave the first league
        int ExtraWinsPerLeague = 1;
        float DistExponent = 1;
        int EasiestDifficulty = 0; // the difficulty ids of the first and the last league
        int HardestDifficulty = 2;
        int WarmUpMatches = 1; // the first matches of a league play one step easier than the league's own
    };
    static LeaguesDifficultyConfig MakeLadder(const LadderShape& shape);
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LeaguesDifficultyConfig, Leagues)

} // namespace Zintworks::Duomino::Leagues
