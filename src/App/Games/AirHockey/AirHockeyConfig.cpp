#include "App/Games/AirHockey/AirHockeyConfig.hpp"

#include "Systems/Registries.hpp"

#include <algorithm>

namespace Zintworks::Duomino::AirHockey {

using Leagues::LeaguesGameOutcome;

AirHockeyConfig AirHockeyConfig::Read() {
    if (ZintTools::RemoteConfig::GetSourceCount() > 0)
        if (auto* source = ZintTools::RemoteConfig::GetSource())
            if (auto config = source->GetJson<AirHockeyConfig>(KEY))
                return *config;
    return GetDefault();
}

AirHockeyBotTuning AirHockeyBotTuning::Blend(const AirHockeyConfig& config, float difficulty) {
    const float d = std::clamp(difficulty, 0.0f, 1.0f);
    const auto blend = [d](float from, float to) { return from + (to - from) * d; };
    AirHockeyBotTuning tuning;
    tuning.Difficulty = d;
    tuning.DefenseSpeed = blend(config.BotMinDefenseSpeed, config.BotMaxDefenseSpeed);
    tuning.AttackSpeed = blend(config.BotMinAttackSpeed, config.BotMaxAttackSpeed);
    tuning.FollowPuckXFactor = blend(config.BotMinFollowPuckXFactor, config.BotMaxFollowPuckXFactor);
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
    if (last.empty())
        return config.DDA_InitialDifficulty;
    const auto wins = std::count(last.begin(), last.end(), LeaguesGameOutcome::Win);
    if (wins == static_cast<long>(last.size()))
        return recent + config.DDA_IncreaseDifficultyAmount;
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
    const auto from = outcomes.size() > 2 ? outcomes.end() - 2 : outcomes.begin();
    return {from, outcomes.end()};
}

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

} // namespace Zintworks::Duomino::AirHockey
