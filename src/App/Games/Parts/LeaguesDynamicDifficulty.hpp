#pragma once
// The leagues bot that follows the player's recent results. After every leagues match a game records the outcome
// and one number of that match (the user's score, or the bot's speed) in two persisted lists of its own; before the
// next match it derives the bot's value from the last two outcomes and a base taken from the recorded numbers, so a
// player who keeps winning meets a stronger bot and one who keeps losing a weaker one.
//
//     LeaguesDynamicDifficulty<int> rule{StacksPersistence::LeagueOutcomes(), StacksPersistence::PlayerScores()};
//     rule.Initial = 11; rule.Increase = 3; rule.Decrease = 5;   // from the game's remote model
//     rule.Min = 10; rule.Max = 10000;
//     rule.Base = [](const std::vector<int>& scores) { return WeightedAverageScore(scores, 0.6f, 0.15f); };
//     controller.SetBotDifficultyAsTargetScore(rule.Compute());  // logs "DDA VALUE: 15"
//     ...
//     rule.GameOver(winner, controller.GetPlayerScore(AppConfig::Instance().UserPlayerColor));
//
// The rule per game: with no recorded outcome the value is Initial; after one, a Win steps harder from the base and
// anything else easier; after two (older, newer), two Wins step harder, no Win steps easier, one of each keeps the
// base. Harder is base + Increase where a larger value is a stronger bot (target scores, pipes), base - Increase
// where it is a weaker one (seconds per move). Both lists keep the 10 newest entries, oldest first, and are saved at
// once. Main thread.

#include "App/Core/GameModes.hpp"
#include "App/Meta/Leagues/LeaguesGameOutcome.hpp"
#include "Engine/Core/Log.hpp"
#include "Systems/PersistedValue.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Zintworks::Duomino {

// The base of the score-driven games: the newest three scores (of a list kept oldest first) weighted newestWeight,
// 0.25 and thirdWeight; two scores 0.75 and 0.25; one score itself; none 0. Summed in single-precision floats and
// truncated toward zero, as the recorded leagues data has always been read.
int WeightedAverageScore(const std::vector<int>& scoresOldestFirst, float newestWeight, float thirdWeight);

template <class T>
class LeaguesDynamicDifficulty {
public:
    using Outcome = Leagues::LeaguesGameOutcome;
    static constexpr std::size_t MAX_ENTRIES = 10;

    LeaguesDynamicDifficulty(PersistedValue<std::vector<Outcome>>& outcomes, PersistedValue<std::vector<T>>& values)
        : outcomes_(&outcomes), values_(&values) {}

    // The game's remote values.
    T Initial{}, Increase{}, Decrease{};
    // True where a larger value is a stronger bot.
    bool HarderIsLarger = true;
    std::optional<T> Min, Max;
    // The base from the recorded values (oldest first); none: the newest value, or T{} when there is none.
    std::function<T(const std::vector<T>&)> Base;
    // The line logged with the computed value; "{}" is the value.
    std::string LogLine = "DDA VALUE: {}";

    // The last two recorded outcomes, older first (fewer when fewer were recorded).
    std::vector<Outcome> GetLastOutcomes() {
        const std::vector<Outcome>& all = outcomes_->Value();
        const std::size_t from = all.size() > 2 ? all.size() - 2 : 0;
        return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
    }

    T GetBase() {
        const std::vector<T>& values = values_->Value();
        if (Base)
            return Base(values);
        return values.empty() ? T{} : values.back();
    }

    // The bot's value for the next match, bounded and logged.
    T Compute() {
        const std::vector<Outcome> last = GetLastOutcomes();
        T value = Initial;
        if (!last.empty()) {
            int wins = 0;
            for (Outcome outcome : last)
                wins += outcome == Outcome::Win ? 1 : 0;
            const T base = GetBase();
            const bool harder = wins == static_cast<int>(last.size());
            const bool easier = wins == 0;
            const T harderValue = HarderIsLarger ? base + Increase : base - Increase;
            const T easierValue = HarderIsLarger ? base - Decrease : base + Decrease;
            value = harder ? harderValue : easier ? easierValue : base;
        }
        if (Min && value < *Min)
            value = *Min;
        if (Max && value > *Max)
            value = *Max;
        Engine::Log::Info(fmt::runtime(LogLine), value);
        return value;
    }

    // Appends the match's outcome (by the winning colour: the user's is a Win, the bot's a Loss, any other a Draw)
    // and value to the two lists, each trimmed to its 10 newest entries and saved at once.
    void Record(PlayerColor winner, T value);

    // The end of a leagues match: the leagues driver scores it, then the lists are updated (also when the driver had
    // already ended the match).
    void GameOver(PlayerColor winner, T value);

private:
    template <class V>
    static void Append(PersistedValue<std::vector<V>>& list, V value) {
        std::vector<V>& entries = list.Edit();
        entries.push_back(std::move(value));
        while (entries.size() > MAX_ENTRIES)
            entries.erase(entries.begin());
        list.ForceSave();
    }

    PersistedValue<std::vector<Outcome>>* outcomes_;
    PersistedValue<std::vector<T>>* values_;
};

extern template class LeaguesDynamicDifficulty<int>;
extern template class LeaguesDynamicDifficulty<float>;

} // namespace Zintworks::Duomino
