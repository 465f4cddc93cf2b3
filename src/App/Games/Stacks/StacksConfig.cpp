/*
 * Reads the remote tuning, holds the two saved lists and combines them into the rule that gives
 * the leagues bot its target score.
 */
#include "App/Games/Stacks/StacksConfig.hpp"

#include "App/Games/Contract/RemoteDocument.hpp"

namespace Zintworks::Duomino::Stacks {

StacksConfig StacksConfig::Read() {
    return ReadRemoteDocument<StacksConfig>(KEY);
}

PersistedValue<std::vector<int>>& StacksPersistence::PlayerScores() {
    // Built on the first call and the same object on each later one, so all callers share one
    // list.
    static PersistedValue<std::vector<int>> value{"STACKS_PLAYER_SCORES", {}, FILE_PATH};
    return value;
}

PersistedValue<std::vector<Leagues::LeaguesGameOutcome>>& StacksPersistence::LeagueOutcomes() {
    static PersistedValue<std::vector<Leagues::LeaguesGameOutcome>> value{"STACKS_LEAGUE_OUTCOMES", {}, FILE_PATH};
    return value;
}

// Takes the steps from the config passed in, while the bounds and the two weights are fixed here.
LeaguesDynamicDifficulty<int> StacksDynamicDifficulty(const StacksConfig& config) {
    LeaguesDynamicDifficulty<int> rule{StacksPersistence::LeagueOutcomes(), StacksPersistence::PlayerScores()};
    rule.Initial = config.DDA_InitialDifficulty;
    rule.Increase = config.DDA_IncreaseDifficultyAmount;
    rule.Decrease = config.DDA_DecreaseDifficultyAmount;
    rule.Min = 10;
    rule.Max = 10000;
    rule.Base = [](const std::vector<int>& scores) { return WeightedAverageScore(scores, 0.6f, 0.15f); };
    return rule;
}

} // namespace Zintworks::Duomino::Stacks
