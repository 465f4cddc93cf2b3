#pragma once
// The player's coins, the one currency of the meta-game. Every change of the balance goes through CoinsManager with
// the id of where the coins came from or went to, which keeps the running totals ("COINS" always equals
// "TOTAL_COINS_SOURCE" minus "TOTAL_COINS_SINK") and reports each change to analytics. GamesManager unlocks games
// with coins. Main thread.

#include "Systems/PersistedValue.hpp"
#include "Systems/SafeEvent.hpp"

#include <string>
#include <string_view>

namespace Zintworks::Duomino {

// Where coins come from and go to. The unlock and customization sinks are followed by an id.
struct CoinIds {
    // Sources.
    static inline const std::string GAME_COMPLETED = "GAME_COMPLETED";
    static inline const std::string LEAGUES_GAME_COMPLETED = "LEAGUES_GAME_COMPLETED";
    static inline const std::string LEAGUE_REWARD = "LEAGUE_REWARD";
    static inline const std::string DAILY_SPIN = "DAILY_SPIN";
    static inline const std::string FREE_COINS_STORE_OFFER = "FREE_COINS_STORE_OFFER";
    static inline const std::string ARCADE_TOURNAMENT_COMPLETED = "ARCADE_TOURNAMENT_COMPLETED";
    // Sinks.
    static inline const std::string UNLOCK_GAME_PREFIX = "UNLOCK_GAME_";
    static inline const std::string GET_CUSTOMIZATION_PREFIX = "GET_CUSTOMIZATION_";
    static inline const std::string AVATAR = "AVATAR";
    static inline const std::string ARCADE_TOURNAMENT = "ARCADE_TOURNAMENT";
    static inline const std::string ARCADE_TOURNAMENT_SKIP_GAME = "ARCADE_TOURNAMENT_SKIP_GAME";
};

class CoinsManager {
public:
    static int Get();
    // Adds coins under a source id; the change event of "COINS" is raised when `invokeEvents`. The transaction's old
    // and new balance let a bar count up. A negative amount is refused (logged) and changes nothing: no path turns a
    // gain into a loss or the reverse.
    static PersistenceTransaction<int> Add(int amount, const std::string& sourceId, bool invokeEvents = true);
    // Removes coins under a sink id. It does not look at the balance: callers check Get() >= amount first and offer
    // the not-enough-coins dialog otherwise. A negative amount is refused (logged) and changes nothing, so a price of
    // -1 (no price) can never pay the player.
    static PersistenceTransaction<int> Spend(int amount, const std::string& sinkId, bool invokeEvents = true);
    // Whether the balance covers a price of 0 or more; false for a negative price.
    static bool CanAfford(int price);
};

class GamesManager {
public:
    // Raised with the game id after a game is unlocked.
    static ZintTools::SafeEvent<std::string>& OnGameUnlocked();
    // 0 while no game was ever unlocked (the first unlock is free); otherwise the game's "GAME_PRICES_CONFIG" price,
    // 1000 when it has none.
    static int GetUnlockGamePrice(std::string_view gameId);
    // Pays and unlocks; false, changing nothing, when the balance is too low. A game that is unlocked already is not
    // paid for again (a second tap): true, nothing spent.
    static bool UnlockGame(const std::string& gameId);
};

} // namespace Zintworks::Duomino
