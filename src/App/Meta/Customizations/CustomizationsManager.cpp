/*
 * Keeps the state of each customization value in one process-wide cache of persisted values, and
 * derives prices, the dialog's order, roll candidates and purchases from it. Every read or write
 * of that state passes through CustomizationsPersistence::Get, so a change made by one method is
 * seen by the next. Prices and the default locks are asked of the remote config on each call. Buy
 * joins the parts: it checks, prices, spends, unlocks and logs, in that order.
 */
#include "App/Meta/Customizations/CustomizationsManager.hpp"
#include "App/Core/AnalyticsEvent.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/CoreRemoteModels.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "Engine/Core/Time.hpp"

#include <algorithm>
#include <map>
#include <memory>

namespace Zintworks::Duomino {

// The suffixes are part of the saved data: under another suffix or file, existing saves would not
// be found and a locked value would read as unlocked again.
CustomizationsPersistence::Values::Values(const std::string& id)
    : IsUnlocked(id + "_IS_UNLOCKED", true), IsNew(id + "_IS_NEW", false, CUSTOMIZATIONS_EXTRA_PERSISTENCE_FILE_PATH),
      UnlockTime(id + "_UNLOCK_TIME", Engine::DateTime::MinValue(), CUSTOMIZATIONS_EXTRA_PERSISTENCE_FILE_PATH) {}

CustomizationsPersistence::Values& CustomizationsPersistence::Get(std::string_view specificId) {
    // std::less<> lets find take the string_view as it is, so a string is built just for a new
    // entry. Entries are never erased, so a reference handed out stays valid while the map grows.
    static std::map<std::string, std::unique_ptr<Values>, std::less<>> cache;
    auto it = cache.find(specificId);
    if (it == cache.end())
        it = cache.emplace(std::string(specificId), std::make_unique<Values>(std::string(specificId))).first;
    return *it->second;
}

CustomizationsPersistence::Values& CustomizationsPersistence::Get(std::string_view customizationId,
                                                                  std::string_view valueId) {
    return Get(GetSpecificId(customizationId, valueId));
}

// Joined ids must stay distinct: "A_B" with "C" and "A" with "B_C" both give "A_B_C" and would
// share one state.
std::string CustomizationsPersistence::GetSpecificId(std::string_view customizationId, std::string_view valueId) {
    std::string id(customizationId);
    id += '_';
    id += valueId;
    return id;
}

const CustomizationData* CustomizationsManager::FindCustomizationData(std::string_view customizationId) {
    for (const GameData& game : AppConfig::Instance().Games)
        if (const CustomizationData* data = game.FindCustomizationDataById(customizationId))
            return data;
    return nullptr;
}

int CustomizationsManager::GetCustomizationPrice(const CustomizationData& customizationData, std::string_view valueId) {
    // Checked before the config is read, so -1 keeps meaning "not direct-buy"; a negative answer
    // from the config becomes 500 below. A row of 0 stays 0.
    if (!customizationData.DirectBuyEnabled)
        return -1;
    const auto prices =
        RemoteConfigManager::GetJson<CustomizationPricesConfigModel>(RemoteConfigManager::CUSTOMIZATION_PRICES_CONFIG);
    const int price = prices.GetPrice(customizationData.Id, valueId);
    return price < 0 ? 500 : price;
}

int CustomizationsManager::GetCustomizationPrice(std::string_view customizationId, std::string_view valueId) {
    const CustomizationData* data = FindCustomizationData(customizationId);
    return data ? GetCustomizationPrice(*data, valueId) : -1;
}

int CustomizationsManager::GetRollRandomPrice(std::string_view customizationId) {
    const auto prices =
        RemoteConfigManager::GetJson<CustomizationPricesConfigModel>(RemoteConfigManager::CUSTOMIZATION_PRICES_CONFIG);
    return prices.GetRollRandomPrice(customizationId);
}

// Calling this for a value that is already unlocked marks it new again and restamps it, which
// moves it ahead of earlier unlocks in SortForDialog.
bool CustomizationsManager::UnlockCustomization(std::string_view customizationId, std::string_view valueId) {
    CustomizationsPersistence::Values& values = CustomizationsPersistence::Get(customizationId, valueId);
    values.IsUnlocked.Set(true);
    values.IsNew.Set(true);
    values.UnlockTime.Set(Engine::Time::WallNow());
    return true;
}

// A pair with nothing saved reads as unlocked, and asking adds its entry to the cache.
bool CustomizationsManager::IsUnlocked(std::string_view customizationId, std::string_view valueId) {
    return CustomizationsPersistence::Get(customizationId, valueId).IsUnlocked.Value();
}

void CustomizationsManager::ClearIsNew(std::string_view customizationId) {
    const CustomizationData* data = FindCustomizationData(customizationId);
    if (!data)
        return;
    for (const Customization& value : data->Customizations) {
        PersistedValue<bool>& isNew = CustomizationsPersistence::Get(data->Id, value.Id).IsNew;
        // Only values that are new are written, so opening a dialog does not fill the store with false.
        if (isNew.Value())
            isNew.Set(false);
    }
}

void CustomizationsManager::LogCustomizationUnlockedEvent(std::string_view customizationId,
                                                          std::string_view customizationValueId, int coinsBefore) {
    LogAnalyticsEvent("CUSTOMIZATION_UNLOCKED",
                      {{"CUSTOMIZATION_ID", std::string(customizationId)},
                       {"CUSTOMIZATION_VALUE_ID", std::string(customizationValueId)},
                       {"TOTAL_GAMES_COMPLETED", static_cast<long long>(Persistence::TotalGamesCompleted().Value())},
                       {"COINS_BEFORE", static_cast<long long>(coinsBefore)}});
}

// This writes locks and lifts none. Run again later, it would take back listed values that the
// player has unlocked since.
void CustomizationsManager::LockDefaultCustomizations() {
    const auto locked = RemoteConfigManager::GetJson<LockedCustomizationsConfigModel>(
        RemoteConfigManager::LOCKED_CUSTOMIZATIONS_CONFIG);
    for (const auto& pair : locked.LockedCustomizations)
        CustomizationsPersistence::Get(pair.CustomizationId, pair.ValueId).IsUnlocked.Set(false);
}

std::vector<const Customization*> CustomizationsManager::SortForDialog(const CustomizationData& customizationData,
                                                                       std::string_view persistedValueId) {
    // The state is read once per value into a key, so the comparator does no string lookups
    // however often the sort calls it.
    struct Key {
        const Customization* Value;
        bool Persisted, Unlocked;
        Engine::DateTime UnlockTime;
    };
    std::vector<Key> keys;
    for (const Customization& value : customizationData.Customizations) {
        CustomizationsPersistence::Values& state = CustomizationsPersistence::Get(customizationData.Id, value.Id);
        keys.push_back({&value, value.Id == persistedValueId, state.IsUnlocked.Value(), state.UnlockTime.Value()});
    }
    // A strict weak order on (persisted, unlocked, unlock time latest first); stable, so ties keep the asset order.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.Persisted != b.Persisted)
            return a.Persisted;
        if (a.Unlocked != b.Unlocked)
            return a.Unlocked;
        // Values unlocked by default still hold MinValue, so they follow those with a stamp. With
        // A persisted but locked, B unlocked on day 5, C on day 9 and D locked, the order is A, C,
        // B, D.
        return a.UnlockTime > b.UnlockTime;
    });
    std::vector<const Customization*> sorted;
    for (const Key& key : keys)
        sorted.push_back(key.Value);
    return sorted;
}

std::vector<std::string> CustomizationsManager::GetRandomCandidates(const CustomizationData& customizationData) {
    std::vector<std::string> candidates;
    // Since values start unlocked, one becomes a candidate just after something has locked it,
    // such as LockDefaultCustomizations.
    for (const Customization& value : customizationData.Customizations)
        if (value.CanBeReward && !IsUnlocked(customizationData.Id, value.Id))
            candidates.push_back(value.Id);
    return candidates;
}

bool CustomizationsManager::CanGetRandom(const CustomizationData& customizationData) {
    return !GetRandomCandidates(customizationData).empty() && GetRollRandomPrice(customizationData.Id) >= 0;
}

CustomizationsManager::BuyResult CustomizationsManager::Buy(const CustomizationData& customizationData,
                                                            std::string_view valueId) {
    if (!customizationData.FindCustomizationById(valueId) || !customizationData.DirectBuyEnabled)
        return BuyResult::NotForSale;
    if (IsUnlocked(customizationData.Id, valueId))
        return BuyResult::AlreadyUnlocked;
    // Read before Spend, because the event reports the balance the player had before paying. With
    // 800 coins and no price row, the price is 500, and the event still carries 800. The
    // direct-buy check above rules out a price of -1 here.
    const int coinsBefore = CoinsManager::Get();
    const int price = GetCustomizationPrice(customizationData, valueId);
    if (!CoinsManager::CanAfford(price))
        return BuyResult::NotEnoughCoins;
    CoinsManager::Spend(price, CoinIds::GET_CUSTOMIZATION_PREFIX + customizationData.Id, true);
    UnlockCustomization(customizationData.Id, valueId);
    LogCustomizationUnlockedEvent(customizationData.Id, valueId, coinsBefore);
    return BuyResult::Bought;
}

} // namespace Zintworks::Duomino
