/*
 * Tracks a claim window with two persisted values, the count used and the time of the claim that
 * used it up, and runs no timer. Availability goes through GetOffersUsed, which may write: it
 * clears an expired window before answering. GrantOffer is the full path, checking first, then
 * claiming, then paying, while ClaimOneOffer by itself counts without a check and adds no coins.
 */
#include "App/Meta/FreeCoinsOffer/FreeCoinsStoreOfferManager.hpp"
#include "App/Core/AnalyticsEvent.hpp"
#include "App/Core/InterstitialAds.hpp"
#include "App/Core/KeptForTheRun.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"

#include <optional>

namespace Zintworks::Duomino::FreeCoinsOffer {

FreeCoinsStoreOfferConfig FreeCoinsStoreOfferConfig::GetDefault() {
    return {true, 300, 2, 3600, 3};
}

const FreeCoinsStoreOfferConfig& FreeCoinsStoreOfferManager::Config() {
    static KeptForTheRun<FreeCoinsStoreOfferConfig> config;
    return config.Get([] {
        return RemoteConfigManager::GetJson<FreeCoinsStoreOfferConfig>(
            RemoteConfigManager::FREE_COINS_STORE_OFFER_CONFIG);
    });
}

PersistedValue<int>& FreeCoinsStoreOfferManager::OffersUsed() {
    static PersistedValue<int> value{"FREE_COINS_STORE_OFFERS_USED", 0};
    return value;
}

PersistedValue<Engine::DateTime>& FreeCoinsStoreOfferManager::OffersClaimedTime() {
    static PersistedValue<Engine::DateTime> value{"FREE_COINS_STORE_OFFERS_CLAIMED_TIME", Engine::DateTime::MinValue()};
    return value;
}

ZintTools::SafeEvent<>& FreeCoinsStoreOfferManager::OnOfferClaimed() {
    static ZintTools::SafeEvent<> event;
    return event;
}

bool FreeCoinsStoreOfferManager::IsEnabled() {
    return Config().Enabled && Persistence::TotalGamesStarted().Value() >= Config().TotalGamesStartedThreshold;
}

int FreeCoinsStoreOfferManager::GetOffersUsed(Engine::DateTime now) {
    // The count test matters because the time is stamped only when a window fills up. With one of
    // two offers used the stamp is still an old one, and without this test a read would wipe that
    // claim. With the defaults, a second claim at 12:00 is cleared by the first read from 13:00
    // on.
    if (GetSecondsUntilReset(now) <= 0 && OffersUsed().Value() >= Config().OffersPerReset)
        OffersUsed().Set(0);
    return OffersUsed().Value();
}

bool FreeCoinsStoreOfferManager::OffersAvailable(Engine::DateTime now) {
    return GetOffersUsed(now) < Config().OffersPerReset;
}

Engine::DateTime FreeCoinsStoreOfferManager::GetResetTime() {
    return OffersClaimedTime().Value().AddSeconds(Config().ResetIntervalSeconds);
}

double FreeCoinsStoreOfferManager::GetSecondsUntilReset(Engine::DateTime now) {
    return GetResetTime().SecondsSince(now);
}

void FreeCoinsStoreOfferManager::ClaimOneOffer(Engine::DateTime now) {
    Increment(OffersUsed());
    if (OffersUsed().Value() >= Config().OffersPerReset)
        OffersClaimedTime().Set(now);
    // Invoked after both values are stored, so a listener that asks OffersAvailable gets the state
    // after this claim.
    OnOfferClaimed().Invoke();
}

PersistenceTransaction<int> FreeCoinsStoreOfferManager::GrantOffer(Engine::DateTime now) {
    // This check also performs a due reset, so the claim below starts from zero instead of adding
    // to the old window.
    if (!OffersAvailable(now)) {
        const int balance = CoinsManager::Get();
        return {balance, balance};
    }
    ClaimOneOffer(now);
    auto transaction = CoinsManager::Add(std::max(0, Config().Coins), CoinIds::FREE_COINS_STORE_OFFER, true);
    InterstitialAds::InterstitialAdsManager::RewardedWatched();
    LogAnalyticsEvent("FREE_COINS_STORE_OFFER_REWARD_GRANTED",
                      {{"TOTAL_GAMES_COMPLETED", std::to_string(Persistence::TotalGamesCompleted().Value())}});
    return transaction;
}

} // namespace Zintworks::Duomino::FreeCoinsOffer
