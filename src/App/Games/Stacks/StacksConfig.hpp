#pragma once
// Stacks' remote tuning and persisted lists.
//
//     "STACKS_CONFIG":       the leagues bot's target score with no history (11) and its steps after wins (3) and
//                            losses (5); DDA_Enabled off hands the leagues difficulty id to the bot as its level.
//     "STACKS_SPEED_FACTOR": the slabs' speed multiplier (0.95).
//     save file "stacks":    the user's score and the outcome of each leagues match, ten newest, oldest first.

#include "App/Games/Parts/LeaguesDynamicDifficulty.hpp"
#include "Engine/Core/Json.hpp"
#include "Systems/PersistedValue.hpp"
#include "Systems/RemoteModel.hpp"

#include <string>
#include <vector>

namespace Zintworks::Duomino::Stacks {

inline constexpr const char* GAME_ID = "STACKS";
inline constexpr const char* SPEED_FACTOR_KEY = "STACKS_SPEED_FACTOR";
inline constexpr float SPEED_FACTOR_DEFAULT = 0.95f;

struct StacksConfig {
    static inline const std::string KEY = "STACKS_CONFIG";
    bool DDA_Enabled = true;
    int DDA_InitialDifficulty = 11;
    int DDA_IncreaseDifficultyAmount = 3;
    int DDA_DecreaseDifficultyAmount = 5;
    static StacksConfig GetDefault() { return {}; }
    // The values each number may take (Systems/RemoteModel.hpp).
    static ZintTools::RemoteRanges Ranges() {
        return {{"DDA_InitialDifficulty", 1, 100},
                {"DDA_IncreaseDifficultyAmount", 0, 30},
                {"DDA_DecreaseDifficultyAmount", 0, 30}};
    }
    // The highest-priority source's document, or the default when there is no source or it cannot be read.
    static StacksConfig Read();
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StacksConfig, DDA_Enabled, DDA_InitialDifficulty,
                                                DDA_IncreaseDifficultyAmount, DDA_DecreaseDifficultyAmount)

struct StacksPersistence {
    static inline const std::string FILE_PATH = "stacks";
    static PersistedValue<std::vector<int>>& PlayerScores();
    static PersistedValue<std::vector<Leagues::LeaguesGameOutcome>>& LeagueOutcomes();
};

// The leagues bot's target score from the user's recent results: the weighted average of the last three scores
// (0.6, 0.25, 0.15), stepped by the config, bounded to 10 to 10000.
LeaguesDynamicDifficulty<int> StacksDynamicDifficulty(const StacksConfig& config);

} // namespace Zintworks::Duomino::Stacks
