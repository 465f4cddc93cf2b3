#pragma once
// The free-coins offer's rules: a fixed amount of coins for a watched rewarded ad, a limited number of times per
// window, once the player has started enough games. The window's count resets lazily on the first read after the
// reset time. The store tile and the top-bar icon show it; the tile's reward callback, brought to the main thread,
// calls GrantOffer. Main thread.

#include "Engine/Core/DateTime.hpp"
#include "Engine/Core/Json.hpp"
#include "Systems/PersistedValue.hpp"
#include "Systems/RemoteModel.hpp"
#include "Systems/SafeEvent.hpp"

namespace Zintworks::Duomino::FreeCoinsOffer {

// "FREE_COINS_STORE_OFFER_CONFIG"
struct FreeCoinsStoreOfferConfig {
    bool Enabled = false;
    int Coins = 0;                      // per watched ad
    int OffersPerReset = 0;             // claims per window
    int ResetIntervalSeconds = 0;       // the wait that starts with the window's last claim
    int TotalGamesStartedThreshold = 0; // games started before the offer shows

    static FreeCoinsStoreOfferConfig GetDefault();
    // The values each number may take (Systems/RemoteModel.hpp).
    static ZintTools::RemoteRanges Ranges() {
        return {{"Coins", 0, 100000},
                {"OffersPerReset", 0, 1000},
                {"ResetIntervalSeconds", 0, 31536000},
                {"TotalGamesStartedThreshold", 0, 2147483647}};
    }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FreeCoinsStoreOfferConfig, Enabled, Coins, OffersPerReset,
                                                ResetIntervalSeconds, TotalGamesStartedThreshold)

class FreeCoinsStoreOfferManager {
public:
    // Read on first use and kept for the process.
    static const FreeCoinsStoreOfferConfig& Config();
    static PersistedValue<int>& OffersUsed();                     // "FREE_COINS_STORE_OFFERS_USED"
    static PersistedValue<Engine::DateTime>& OffersClaimedTime(); // "FREE_COINS_STORE_OFFERS_CLAIMED_TIME"
    // Raised after every claim.
    static ZintTools::SafeEvent<>& OnOfferClaimed();

    static bool IsEnabled();
    static int GetOffersUsed(Engine::DateTime now);
    static bool OffersAvailable(Engine::DateTime now);
    static Engine::DateTime GetResetTime();
    // Seconds until the reset; negative once it has passed.
    static double GetSecondsUntilReset(Engine::DateTime now);
    static void ClaimOneOffer(Engine::DateTime now);
    // A rewarded ad paid out: one claim, the coins under "FREE_COINS_STORE_OFFER", skip credit for the interstitial
    // policy, and "FREE_COINS_STORE_OFFER_REWARD_GRANTED". Nothing (old equals new) when no offer is available.
    static PersistenceTransaction<int> GrantOffer(Engine::DateTime now);
};

} // namespace Zintworks::Duomino::FreeCoinsOffer
