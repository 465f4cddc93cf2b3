#pragma once
// The interstitial policy: whether the after-game interstitial shows at a show point, keeping that ad preloaded, and
// skip credit for rewarded ads watched. Load points are the app start, one second after every match start and the
// end of every match; show points are the ends of the game over presentations and of the tournament's winner
// animation. It stands in the core because the start-up, the match flow and the match's end all call it.
// Main thread; the ad's callbacks come back through GlobalActionQueue.

#include "Engine/Core/DateTime.hpp"
#include "Engine/Core/Json.hpp"
#include "Systems/PersistedValue.hpp"
#include "Systems/RemoteModel.hpp"
#include "Systems/Sources.hpp"

#include <memory>
#include <vector>

namespace Zintworks::Duomino::InterstitialAds {

// "INTERSTITIAL_ADS_CONFIG". A model built without GetDefault has no show points and zeros elsewhere.
struct InterstitialAdsConfig {
    int MinTimeInterval = 0;                   // seconds since the last interstitial closed
    std::vector<int> CompletedGamesShowPoints; // up to the last entry, only these completed-games counts qualify
    int MaxSkipCounter = 0;                    // upper bound of the skip credit
    int SkipCountAfterRewarded = 0;            // skip credit per rewarded ad watched
    float TargetAdsToGamesRatio = 0;           // an ad shows only while ads per counted game stay below this
    int MaxAdsPerSession = 0;                  // most interstitials per process; 0 or less: no cap

    static InterstitialAdsConfig GetDefault();
    // The values each number may take (Systems/RemoteModel.hpp).
    static ZintTools::RemoteRanges Ranges() {
        return {{"MinTimeInterval", 0, 31536000},  {"CompletedGamesShowPoints.*", 0, 2147483647},
                {"MaxSkipCounter", 0, 1000},       {"SkipCountAfterRewarded", 0, 1000},
                {"TargetAdsToGamesRatio", 0, 100}, {"MaxAdsPerSession", -1, 100000}};
    }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(InterstitialAdsConfig, MinTimeInterval, CompletedGamesShowPoints,
                                                MaxSkipCounter, SkipCountAfterRewarded, TargetAdsToGamesRatio,
                                                MaxAdsPerSession)

class InterstitialAdsManager {
public:
    // When the last interstitial closed (the minimum date at process start) and how many showed in this process.
    static inline Engine::DateTime LastShowTime = Engine::DateTime::MinValue();
    static inline int SessionAdCounter = 0;
    // Remaining skip credit; interstitials shown over the app's lifetime.
    static PersistedValue<int>& SkipCounter();
    static PersistedValue<int>& AdsShowed();

    // Read on every call; nothing is cached.
    static InterstitialAdsConfig Config();
    // The after-game placement; empty when ads did not start. Tests may put their own in its place.
    static std::shared_ptr<ZintTools::IInterstitialAd> Ad();
    static void SetAdForTesting(std::shared_ptr<ZintTools::IInterstitialAd> ad);

    // Loads the ad when it exists and is neither loaded nor loading.
    static void LoadPoint();
    // The show point: decides, spends skip credit, shows a loaded ad or else loads one.
    static void ShowPoint();
    // The pure decision. `now` and `lastShowTime` are local times.
    static bool ShouldShow(const InterstitialAdsConfig& config, Engine::DateTime now, Engine::DateTime lastShowTime,
                           int gamesCompleted, int adsShowed);
    // After a rewarded ad paid out: credit += SkipCountAfterRewarded, clamped to [0, MaxSkipCounter].
    static void RewardedWatched();
};

} // namespace Zintworks::Duomino::InterstitialAds
