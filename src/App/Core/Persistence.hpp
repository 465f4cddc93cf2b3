#pragma once
// The global persisted counters and switches (Persistence) and the per-game ones (GamesPersistence), all in the save
// store's default file. Each value is created on first use and kept for the process; nothing is read from the store
// before a value is read. Main thread.

#include "App/Core/GameModes.hpp"
#include "Systems/PersistedValue.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace Zintworks::Duomino {

class Persistence {
public:
    static PersistedValue<int>& Coins();                    // "COINS"
    static PersistedValue<int>& UnlockedGames();            // "UNLOCKED_GAMES": games unlocked with coins
    static PersistedValue<bool>& MusicEnabled();            // "MUSIC_ENABLED"
    static PersistedValue<bool>& SoundEnabled();            // "SOUND_ENABLED"
    static PersistedValue<bool>& HapticEnabled();           // "HAPTIC_ENABLED"
    static PersistedValue<bool>& GameHomeOnboardingDone();  // "GAME_HOME_ONBOARDING_DONE"
    static PersistedValue<int>& SessionCounter();           // "SESSION_COUNTER": launches counted
    static PersistedValue<int>& TotalGamesStarted();        // "TOTAL_GAMES_STARTED"
    static PersistedValue<int>& TotalGamesCompleted();      // "TOTAL_GAMES_COMPLETED"
    static PersistedValue<int>& TotalCoinsSource();         // "TOTAL_COINS_SOURCE": all coins ever added
    static PersistedValue<int>& TotalCoinsSink();           // "TOTAL_COINS_SINK": all coins ever spent
    static PersistedValue<int>& GlobalRewardIndex();        // "GLOBAL_REWARD_INDEX": position in the global reward list
    static PersistedValue<bool>& HomeOnboardingCompleted(); // "HOME_ONBOARDING_COMPLETED"
    static PersistedValue<std::vector<std::string>>& GamesSelectedOnce(); // "GAMES_SELECTED_ONCE"
};

// Adds `amount` to an int counter (a start, a completion); saturates instead of wrapping.
void Increment(PersistedValue<int>& counter, int amount = 1);

class GamesPersistence {
public:
    // The nine values of one game, keyed by the game id and a suffix.
    struct Values {
        explicit Values(const std::string& gameId);
        PersistedValue<bool> IsUnlocked;                 // _IS_UNLOCKED, default true
        PersistedValue<BotDifficulty> LastBotDifficulty; // _LAST_BOT_DIFFICULTY, default Easy
        PersistedValue<bool> HowToPlayDisplayed;         // _HOW_TO_PLAY_DISPLAYED
        PersistedValue<int> GameStarts;                  // _GAME_STARTS: starts in any mode
        PersistedValue<int> GameCompletes;               // _GAME_COMPLETES: ends in any mode
        PersistedValue<int> StandardGameStarts;          // _STANDARD_GAME_STARTS: starts in modes 1 to 4
        PersistedValue<int> StandardGameCompletes;       // _STANDARD_GAME_COMPLETES
        PersistedValue<int> RewardIndex;                 // _REWARD_INDEX: position in the game's reward list
        PersistedValue<int> ForYouCategoryAppearances;   // _FOR_YOU_CATEGORY_APPEARANCES
    };
    // Created on the first request for the id, then the same object for the life of the process.
    static Values& Get(std::string_view gameId);
};

} // namespace Zintworks::Duomino
