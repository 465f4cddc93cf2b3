/*
 * Defines the accessors of the global saved values and the per-game sets of values. Each global
 * accessor owns a function-local static, and GamesPersistence::Get keeps one object per game id,
 * so every caller shares one value per key. Increment is the common way to raise the int counters.
 */
#include "App/Core/Persistence.hpp"

#include <climits>
#include <map>
#include <memory>

namespace Zintworks::Duomino {

// Expands to one accessor with its own static value. The key is the name in the save store, so
// changing it would leave players' saved values behind under the old one. An argument with a comma
// outside parentheses would be split by the preprocessor.
#define DUOMINO_PERSISTED(Type, Name, Key, Default)                                                                    \
    PersistedValue<Type>& Persistence::Name() {                                                                        \
        static PersistedValue<Type> value{Key, Default};                                                               \
        return value;                                                                                                  \
    }

// A balance is a count: never below zero, and within what a 32-bit count holds.
PersistedValue<int>& Persistence::Coins() {
    // Written out by hand because the macro has no place for the range argument.
    static PersistedValue<int> value{"COINS", 0, {}, SavedRange{0, INT_MAX}};
    return value;
}
DUOMINO_PERSISTED(int, UnlockedGames, "UNLOCKED_GAMES", 0)
DUOMINO_PERSISTED(bool, MusicEnabled, "MUSIC_ENABLED", true)
DUOMINO_PERSISTED(bool, SoundEnabled, "SOUND_ENABLED", true)
DUOMINO_PERSISTED(bool, HapticEnabled, "HAPTIC_ENABLED", true)
DUOMINO_PERSISTED(bool, GameHomeOnboardingDone, "GAME_HOME_ONBOARDING_DONE", false)
DUOMINO_PERSISTED(int, SessionCounter, "SESSION_COUNTER", 0)
DUOMINO_PERSISTED(int, TotalGamesStarted, "TOTAL_GAMES_STARTED", 0)
DUOMINO_PERSISTED(int, TotalGamesCompleted, "TOTAL_GAMES_COMPLETED", 0)
DUOMINO_PERSISTED(int, TotalCoinsSource, "TOTAL_COINS_SOURCE", 0)
DUOMINO_PERSISTED(int, TotalCoinsSink, "TOTAL_COINS_SINK", 0)
DUOMINO_PERSISTED(int, GlobalRewardIndex, "GLOBAL_REWARD_INDEX", 0)
DUOMINO_PERSISTED(bool, HomeOnboardingCompleted, "HOME_ONBOARDING_COMPLETED", false)
DUOMINO_PERSISTED(std::vector<std::string>, GamesSelectedOnce, "GAMES_SELECTED_ONCE", {})

#undef DUOMINO_PERSISTED

void Increment(PersistedValue<int>& counter, int amount) {
    // The sum is formed in 64 bits and then limited: 2147483647 plus 1 stays 2147483647, where int
    // arithmetic would overflow.
    const long long sum = static_cast<long long>(counter.Value()) + amount;
    counter.Set(static_cast<int>(sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : sum)));
}

// Each key is the id followed directly by its suffix, so the id "abc" keeps its starts under
// "abc_GAME_STARTS". Ids must therefore be unique and stay the same between runs.
GamesPersistence::Values::Values(const std::string& id)
    : IsUnlocked(id + "_IS_UNLOCKED", true), LastBotDifficulty(id + "_LAST_BOT_DIFFICULTY", BotDifficulty::Easy),
      HowToPlayDisplayed(id + "_HOW_TO_PLAY_DISPLAYED", false), GameStarts(id + "_GAME_STARTS", 0),
      GameCompletes(id + "_GAME_COMPLETES", 0), StandardGameStarts(id + "_STANDARD_GAME_STARTS", 0),
      StandardGameCompletes(id + "_STANDARD_GAME_COMPLETES", 0), RewardIndex(id + "_REWARD_INDEX", 0),
      ForYouCategoryAppearances(id + "_FOR_YOU_CATEGORY_APPEARANCES", 0) {}

GamesPersistence::Values& GamesPersistence::Get(std::string_view gameId) {
    // Values live behind pointers in a map that never erases, so callers may keep the reference.
    static std::map<std::string, std::unique_ptr<Values>, std::less<>> cache;
    auto it = cache.find(gameId);
    if (it == cache.end())
        it = cache.emplace(std::string(gameId), std::make_unique<Values>(std::string(gameId))).first;
    return *it->second;
}

} // namespace Zintworks::Duomino
