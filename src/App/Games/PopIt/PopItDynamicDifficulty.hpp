#pragma once
// Pop it's leagues bot: how many seconds the bot's hand takes per move, tuned from the player's recent results
// (LeaguesDynamicDifficulty). Fewer seconds is a stronger bot; the base is the time of the newest match played (0.4 s
// when none was recorded), and the result is not bounded.
//
//     controller.SetBotDifficulty(PopIt::PopItDynamicDifficulty::Compute()); // logs "DDA: 0.47"
//     ...
//     PopIt::PopItDynamicDifficulty::GameOver(winner, controller.BotMovementTime);

#include "App/Games/Parts/LeaguesDynamicDifficulty.hpp"
#include "Engine/Core/Json.hpp"
#include "Systems/RemoteModel.hpp"

#include <string>

namespace Zintworks::Duomino::PopIt {

// "POP_IT_CONFIG": the leagues bot's seconds per move with no history, and its steps after wins and losses. The game
// hands RemoteDefault::Document<PopItConfig>(PopItConfig::KEY) to the table of defaults.
struct PopItConfig {
    static inline const std::string KEY = "POP_IT_CONFIG";
    float DDA_InitialDifficulty = 0.5f;
    float DDA_IncreaseDifficultyAmount = 0.03f;
    float DDA_DecreaseDifficultyAmount = 0.045f;
    static PopItConfig GetDefault() { return {}; }
    // The values each number may take (Systems/RemoteModel.hpp).
    static ZintTools::RemoteRanges Ranges() {
        return {{"DDA_InitialDifficulty", 0, 1},
                {"DDA_IncreaseDifficultyAmount", 0, 1},
                {"DDA_DecreaseDifficultyAmount", 0, 1}};
    }
    // The highest-priority source's document, or the default when there is no source or it cannot be read.
    static PopItConfig Read();
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PopItConfig, DDA_InitialDifficulty, DDA_IncreaseDifficultyAmount,
                                                DDA_DecreaseDifficultyAmount)

// Save file "popit": the bot's seconds per move of each leagues match and the outcomes, ten newest, oldest first.
struct PopItPersistence {
    static inline const std::string FILE_PATH = "popit";
    static PersistedValue<std::vector<float>>& BotDifficultiesPlayed();
    static PersistedValue<std::vector<Leagues::LeaguesGameOutcome>>& LeagueOutcomes();
};

struct PopItDynamicDifficulty {
    static constexpr float NO_HISTORY_BASE = 0.4f;
    // The rule over the remote model read now and the two lists.
    static LeaguesDynamicDifficulty<float> Rule();
    // The bot's seconds per move for the next leagues match, logged.
    static float Compute() { return Rule().Compute(); }
    // Scores the match with the leagues driver, then records the outcome and the seconds per move played.
    static void GameOver(PlayerColor winner, float botMovementTime) { Rule().GameOver(winner, botMovementTime); }
};

} // namespace Zintworks::Duomino::PopIt
