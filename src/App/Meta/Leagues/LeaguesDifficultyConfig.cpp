/*
 * Looks up star ranges, spreads and bot strengths in a list of per-league entries, and can build a
 * complete seven-entry list from a few numbers. The star lookups go by list position while the
 * difficulty lookup searches by LeagueIndex, so they agree only when entry i carries LeagueIndex
 * i, as MakeLadder writes it.
 */
#include "App/Meta/Leagues/LeaguesDifficultyConfig.hpp"

#include <cmath>

namespace Zintworks::Duomino::Leagues {

int LeaguesDifficultyConfig::GetMaxStars(int leagueIndex) const {
    if (leagueIndex < 0 || leagueIndex >= static_cast<int>(Leagues.size()))
        return 0;
    return Leagues[static_cast<std::size_t>(leagueIndex)].MaxStars;
}

float LeaguesDifficultyConfig::GetDistExponent(int leagueIndex) const {
    if (leagueIndex < 0 || leagueIndex >= static_cast<int>(Leagues.size()))
        return 1;
    const float exponent = Leagues[static_cast<std::size_t>(leagueIndex)].DistExponent;
    // With a zero exponent pow would return 1 for each draw and GetStars would give each bot
    // maxStars + 1, so values near zero count as 1.
    return std::fabs(exponent) < 1e-6f ? 1.0f : exponent;
}

int LeaguesDifficultyConfig::GetDifficulty(int leagueIndex, int gameInLeague) const {
    for (const LeagueDifficultyConfig& league : Leagues)
        if (league.LeagueIndex == leagueIndex) {
            if (gameInLeague >= 1 && gameInLeague <= static_cast<int>(league.GamesDifficulty.size()))
                return league.GamesDifficulty[static_cast<std::size_t>(gameInLeague - 1)];
            return league.DefaultDifficulty;
        }
    return 0;
}

LeaguesDifficultyConfig LeaguesDifficultyConfig::MakeLadder(const LadderShape& shape) {
    LeaguesDifficultyConfig config;
    for (int i = 0; i < LeagueCount; ++i) {
        LeagueDifficultyConfig league;
        league.LeagueIndex = i;
        // The user must pass the top bot, who holds about MaxStars: wins x 3 stars = MaxStars + 1.
        const int wins = shape.FirstLeagueWins + shape.ExtraWinsPerLeague * i;
        // With the default shape, league 0 asks for 4 wins and gets 11; league 6 asks for 10 and
        // gets 29.
        league.MaxStars = wins * 3 - 1;
        league.DistExponent = shape.DistExponent;
        // Runs from 0 to 1 over the ladder; with the default difficulties 0 and 2, rounding gives
        // 0, 0, 1, 1, 1, 2, 2.
        const float t = static_cast<float>(i) / static_cast<float>(LeagueCount - 1);
        league.DefaultDifficulty = static_cast<int>(
            std::lround(shape.EasiestDifficulty + (shape.HardestDifficulty - shape.EasiestDifficulty) * t));
        // The easiest leagues have no lower step to offer, so their warm-up matches use the
        // league's own difficulty.
        const int warmUp = league.DefaultDifficulty > shape.EasiestDifficulty ? league.DefaultDifficulty - 1
                                                                              : league.DefaultDifficulty;
        league.GamesDifficulty.assign(static_cast<std::size_t>(shape.WarmUpMatches), warmUp);
        config.Leagues.push_back(std::move(league));
    }
    return config;
}

} // namespace Zintworks::Duomino::Leagues
