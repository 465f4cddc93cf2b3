/*
 * Joins the remote step sizes and the two saved lists into one leagues rule. Rule() is built
 * afresh for each Compute or GameOver, so a change in the remote numbers reaches the next call.
 */
#include "App/Games/PopIt/PopItDynamicDifficulty.hpp"

#include "App/Games/Contract/RemoteDocument.hpp"

namespace Zintworks::Duomino::PopIt {

PopItConfig PopItConfig::Read() {
    return ReadRemoteDocument<PopItConfig>(KEY);
}

PersistedValue<std::vector<float>>& PopItPersistence::BotDifficultiesPlayed() {
    static PersistedValue<std::vector<float>> value{"POP_IT_BOT_DIFF_PLAYED", {}, FILE_PATH};
    return value;
}

PersistedValue<std::vector<Leagues::LeaguesGameOutcome>>& PopItPersistence::LeagueOutcomes() {
    static PersistedValue<std::vector<Leagues::LeaguesGameOutcome>> value{"POP_IT_LEAGUE_OUTCOMES", {}, FILE_PATH};
    return value;
}

LeaguesDynamicDifficulty<float> PopItDynamicDifficulty::Rule() {
    const PopItConfig config = PopItConfig::Read();
    LeaguesDynamicDifficulty<float> rule{PopItPersistence::LeagueOutcomes(), PopItPersistence::BotDifficultiesPlayed()};
    rule.Initial = config.DDA_InitialDifficulty;
    rule.Increase = config.DDA_IncreaseDifficultyAmount;
    rule.Decrease = config.DDA_DecreaseDifficultyAmount;
    rule.HarderIsLarger = false;
    // The list runs oldest first, so back() is the newest match: {0.5, 0.47} gives a base of 0.47.
    // The empty check comes first because back() needs an element.
    rule.Base = [](const std::vector<float>& played) { return played.empty() ? NO_HISTORY_BASE : played.back(); };
    rule.LogLine = "DDA: {}";
    return rule;
}

} // namespace Zintworks::Duomino::PopIt
