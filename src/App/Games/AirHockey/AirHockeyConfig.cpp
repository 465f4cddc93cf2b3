/*
 * Turns the remote tuning document into numbers the match and the bot can use, and keeps the
 * leagues' short memory. Read gives the settings, Playable bounds those that come from the remote
 * document, and Blend derives one bot's tuning from them. In the leagues, GetRecentBotDifficulty
 * and GetLastOutcomes supply what Next needs to choose a difficulty, and Record stores the result
 * for the following choice. The score at the end stands apart: it holds two counters and works out
 * the winner from them on demand.
 */
#include "App/Games/AirHockey/AirHockeyConfig.hpp"

#include "App/Core/RemoteConfigManager.hpp"
#include "Systems/Registries.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Zintworks::Duomino::AirHockey {

using Leagues::LeaguesGameOutcome;

AirHockeyConfig AirHockeyConfig::Read() {
    if (ZintTools::RemoteConfig::GetSourceCount() == 0)
        return GetDefault();
    return RemoteConfigManager::GetJson<AirHockeyConfig>(KEY).Playable();
}

AirHockeyConfig AirHockeyConfig::Playable() const {
    const AirHockeyConfig fallback = GetDefault();
    AirHockeyConfig out = *this;
    // The finite test comes before the clamp because std::clamp hands a NaN straight back. A puck
    // speed of 100 becomes 40, while an infinite one takes the default 15.
    const auto range = [](float& value, float fallbackValue, float least, float most) {
        value = std::isfinite(value) ? std::clamp(value, least, most) : fallbackValue;
    };
    // At least 1, because with 0 Winner would name Blue at 0-0 and Goal would then count nothing.
    out.ScoreToWin = std::clamp(ScoreToWin, 1, 99);
    range(out.PuckSize, fallback.PuckSize, 0.2f, 0.8f);
    // The cap that follows divides by PuckSize, so the size has to be in range by then. A puck of
    // 0.8 caps the ratio at 2.25; the default 0.45 allows 4, so there the upper bound of 3.5
    // decides.
    range(out.PaddleToPuckRatio, fallback.PaddleToPuckRatio, 1.0f, 3.5f);
    // A paddle no wider than 1.8 units leaves the puck room past it on the table.
    out.PaddleToPuckRatio = std::min(out.PaddleToPuckRatio, 1.8f / out.PuckSize);
    range(out.PuckMaxSpeed, fallback.PuckMaxSpeed, 3.0f, 40.0f);
    // The pairs hold pointers into `out`, so copying them in the loop still changes the result's
    // own fields.
    for (auto [value, fallbackValue] : {std::pair{&out.BotMinDefenseSpeed, fallback.BotMinDefenseSpeed},
                                        std::pair{&out.BotMaxDefenseSpeed, fallback.BotMaxDefenseSpeed},
                                        std::pair{&out.BotMinAttackSpeed, fallback.BotMinAttackSpeed},
                                        std::pair{&out.BotMaxAttackSpeed, fallback.BotMaxAttackSpeed}})
        range(*value, fallbackValue, 0.0f, 60.0f);
    range(out.BotMinFollowPuckXFactor, fallback.BotMinFollowPuckXFactor, 0.0f, 1.0f);
    range(out.BotMaxFollowPuckXFactor, fallback.BotMaxFollowPuckXFactor, 0.0f, 1.0f);
    range(out.BotMinDefensePosNoise, fallback.BotMinDefensePosNoise, 0.0f, 3.0f);
    range(out.BotMaxDefensePosNoise, fallback.BotMaxDefensePosNoise, 0.0f, 3.0f);
    if (!std::isfinite(out.DDA_InitialDifficulty))
        out.DDA_InitialDifficulty = fallback.DDA_InitialDifficulty;
    range(out.DDA_IncreaseDifficultyAmount, fallback.DDA_IncreaseDifficultyAmount, 0.0f, 1.0f);
    range(out.DDA_DecreaseDifficultyAmount, fallback.DDA_DecreaseDifficultyAmount, 0.0f, 1.0f);
    return out;
}

AirHockeyBotTuning AirHockeyBotTuning::Blend(const AirHockeyConfig& config, float difficulty) {
    const float d = std::clamp(difficulty, 0.0f, 1.0f);
    const auto blend = [d](float from, float to) { return from + (to - from) * d; };
    AirHockeyBotTuning tuning;
    tuning.Difficulty = d;
    tuning.DefenseSpeed = blend(config.BotMinDefenseSpeed, config.BotMaxDefenseSpeed);
    tuning.AttackSpeed = blend(config.BotMinAttackSpeed, config.BotMaxAttackSpeed);
    tuning.FollowPuckXFactor = blend(config.BotMinFollowPuckXFactor, config.BotMaxFollowPuckXFactor);
    // Max and Min are swapped here so that the noise falls as difficulty rises: with the defaults,
    // 0.5 gives 0.85.
    tuning.DefensePosNoise = blend(config.BotMaxDefensePosNoise, config.BotMinDefensePosNoise);
    return tuning;
}

float StandardBotDifficulty(BotDifficulty level) {
    switch (level) {
    case BotDifficulty::Medium: return 0.5f;
    case BotDifficulty::Hard: return 1.0f;
    default: return 0.0f;
    }
}

float AirHockeyDda::Next(const AirHockeyConfig& config, float recent, const std::vector<LeaguesGameOutcome>& last) {
    // Has to come first: with an empty list the win count equals the size, 0 and 0, and would pass
    // for a winning run.
    if (last.empty())
        return config.DDA_InitialDifficulty;
    const auto wins = std::count(last.begin(), last.end(), LeaguesGameOutcome::Win);
    if (wins == static_cast<long>(last.size()))
        return recent + config.DDA_IncreaseDifficultyAmount;
    // Anything but a Win counts against the player here. With the default steps, 0.2 goes to 0.09
    // after two such results.
    if (wins == 0)
        return recent - config.DDA_DecreaseDifficultyAmount;
    return recent;
}

PersistedValue<std::vector<float>>& AirHockeyPersistence::BotDifficultiesPlayed() {
    static PersistedValue<std::vector<float>> value{"AIR_HOCKEY_BOT_DIFF_PLAYED", {}, FILE_PATH};
    return value;
}

PersistedValue<std::vector<LeaguesGameOutcome>>& AirHockeyPersistence::LeagueOutcomes() {
    static PersistedValue<std::vector<LeaguesGameOutcome>> value{"AIR_HOCKEY_LEAGUE_OUTCOMES", {}, FILE_PATH};
    return value;
}

float AirHockeyPersistence::GetRecentBotDifficulty() {
    const std::vector<float>& played = BotDifficultiesPlayed().Value();
    return played.empty() ? 0.0f : played.back();
}

std::vector<LeaguesGameOutcome> AirHockeyPersistence::GetLastOutcomes() {
    const std::vector<LeaguesGameOutcome>& outcomes = LeagueOutcomes().Value();
    // The size test keeps the iterator from stepping before the start of a shorter list.
    const auto from = outcomes.size() > 2 ? outcomes.end() - 2 : outcomes.begin();
    return {from, outcomes.end()};
}

// Both lists grow by one and are trimmed to the same length here, which keeps an outcome and its
// difficulty at the same index. Adding to one alone would break that pairing.
void AirHockeyPersistence::Record(LeaguesGameOutcome outcome, float difficulty) {
    std::vector<LeaguesGameOutcome> outcomes = LeagueOutcomes().Value();
    AirHockeyDda::Append(outcomes, outcome);
    LeagueOutcomes().Set(std::move(outcomes));
    LeagueOutcomes().ForceSave(false);

    std::vector<float> played = BotDifficultiesPlayed().Value();
    AirHockeyDda::Append(played, difficulty);
    BotDifficultiesPlayed().Set(std::move(played));
    BotDifficultiesPlayed().ForceSave(false);
}

PlayerColor AirHockeyScore::Goal(PlayerColor goal) {
    // Testing the winner before counting freezes the score: at 3 to win, the third goal still
    // returns its scorer, and a fourth returns None.
    if (Winner() != PlayerColor::None || (goal != PlayerColor::Blue && goal != PlayerColor::Red))
        return PlayerColor::None;
    const PlayerColor scorer = goal == PlayerColor::Blue ? PlayerColor::Red : PlayerColor::Blue;
    // The conditional yields the member itself, not a copy, so the increment lands in the score.
    ++(scorer == PlayerColor::Blue ? blue_ : red_);
    return scorer;
}

int AirHockeyScore::Of(PlayerColor seat) const {
    return seat == PlayerColor::Blue ? blue_ : seat == PlayerColor::Red ? red_ : 0;
}

PlayerColor AirHockeyScore::Winner() const {
    return blue_ >= ScoreToWin ? PlayerColor::Blue : red_ >= ScoreToWin ? PlayerColor::Red : PlayerColor::None;
}

} // namespace Zintworks::Duomino::AirHockey
