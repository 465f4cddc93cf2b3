/*
 * Moves coins and sells games for them. Add and Spend both turn their amount into a signed change
 * and pass it to one helper, which updates the balance, the matching running total and analytics
 * together, so a new kind of change belongs there too. Unlocking a game checks the price, spends,
 * records the unlock and only then tells listeners.
 */
#include "App/Meta/Coins/CoinsManager.hpp"
#include "App/Core/AnalyticsEvent.hpp"
#include "App/Core/CoreRemoteModels.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "Engine/Core/Log.hpp"

#include <climits>

namespace Zintworks::Duomino {

namespace {
// Clamps to the int range, which works only if the caller adds in long long first: 2147483000 +
// 1000 becomes 2147483647 instead of overflowing.
int Saturate(long long value) {
    return static_cast<int>(value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : value));
}

// `delta` is signed and moves the balance, while `amount` is never negative and grows the total:
// spending 300 passes -300 and 300, so the balance falls by 300 and the sink total rises by 300.
PersistenceTransaction<int> Change(int delta, int amount, const std::string& id, const char* eventName,
                                   const char* idParam, PersistedValue<int>& total, bool invokeEvents) {
    PersistedValue<int>& coins = Persistence::Coins();
    auto transaction = coins.MakeTransaction(Saturate(static_cast<long long>(coins.Value()) + delta), invokeEvents);
    total.Set(Saturate(static_cast<long long>(total.Value()) + amount));
    LogAnalyticsEvent(eventName, {{"COINS", static_cast<long long>(amount)},
                                  {idParam, id},
                                  {"GAME_START_ID", static_cast<long long>(Persistence::TotalGamesStarted().Value())}});
    return transaction;
}

PersistenceTransaction<int> Refused(int amount, const std::string& id) {
    Engine::Log::Error("A coin change of {} under '{}' was refused: amounts are never negative.", amount, id);
    // Equal old and new balances give the caller a valid transaction in which a bar has nothing to
    // count.
    const int balance = Persistence::Coins().Value();
    return {balance, balance};
}
} // namespace

int CoinsManager::Get() {
    return Persistence::Coins().Value();
}

PersistenceTransaction<int> CoinsManager::Add(int amount, const std::string& sourceId, bool invokeEvents) {
    if (amount < 0)
        return Refused(amount, sourceId);
    return Change(amount, amount, sourceId, "COINS_ADD", "COINS_SOURCE", Persistence::TotalCoinsSource(), invokeEvents);
}

PersistenceTransaction<int> CoinsManager::Spend(int amount, const std::string& sinkId, bool invokeEvents) {
    if (amount < 0)
        return Refused(amount, sinkId);
    return Change(-amount, amount, sinkId, "COINS_SPEND", "COINS_SINK", Persistence::TotalCoinsSink(), invokeEvents);
}

bool CoinsManager::CanAfford(int price) {
    return price >= 0 && Get() >= price;
}

ZintTools::SafeEvent<std::string>& GamesManager::OnGameUnlocked() {
    static ZintTools::SafeEvent<std::string> event;
    return event;
}

int GamesManager::GetUnlockGamePrice(std::string_view gameId) {
    if (Persistence::UnlockedGames().Value() == 0)
        return 0;
    const auto prices = RemoteConfigManager::GetJson<GamePricesConfigModel>(RemoteConfigManager::GAME_PRICES_CONFIG);
    // A negative result stands for no price and becomes 1000, while a configured 0 is kept and
    // makes the game free.
    const int price = prices.GetPrice(gameId);
    return price < 0 ? 1000 : price;
}

bool GamesManager::UnlockGame(const std::string& gameId) {
    GamesPersistence::Values& game = GamesPersistence::Get(gameId);
    if (game.IsUnlocked.Value())
        return true;
    const int price = GetUnlockGamePrice(gameId);
    if (CoinsManager::Get() < price)
        return false;
    // The free first unlock goes through here as well: Spend with 0 leaves the balance alone but
    // is still reported.
    CoinsManager::Spend(price, CoinIds::UNLOCK_GAME_PREFIX + gameId, true);
    // The flag and the count are set before the event, so a listener that asks already sees the
    // game unlocked and the next game at its normal price.
    game.IsUnlocked.Set(true);
    Increment(Persistence::UnlockedGames());
    OnGameUnlocked().Invoke(gameId);
    return true;
}

} // namespace Zintworks::Duomino
