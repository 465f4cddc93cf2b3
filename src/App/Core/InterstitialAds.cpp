/*
 * Decides at each show point whether an interstitial appears, and keeps the next one loaded.
 * ShowPoint takes the current placement and a fresh config, asks ShouldShow, then spends skip
 * credit before it touches the ad. The ad's callbacks queue their work to the update queue, where
 * the persisted and session counters and the close time change, and the next decision reads those
 * values.
 */
#include "App/Core/InterstitialAds.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "Engine/Core/Time.hpp"
#include "Services/ProductionAds.hpp"
#include "Systems/GlobalActionQueue.hpp"

#include <algorithm>

namespace Zintworks::Duomino::InterstitialAds {

namespace {
// A function-local static, so the override exists from first use; while it is empty, Ad falls
// through to the production placement.
std::shared_ptr<ZintTools::IInterstitialAd>& TestAd() {
    static std::shared_ptr<ZintTools::IInterstitialAd> ad;
    return ad;
}
} // namespace

InterstitialAdsConfig InterstitialAdsConfig::GetDefault() {
    InterstitialAdsConfig config;
    config.MinTimeInterval = 15;
    config.CompletedGamesShowPoints = {5, 7};
    config.MaxSkipCounter = 0;
    config.SkipCountAfterRewarded = 0;
    config.TargetAdsToGamesRatio = 0.55f;
    config.MaxAdsPerSession = 0;
    return config;
}

PersistedValue<int>& InterstitialAdsManager::SkipCounter() {
    static PersistedValue<int> value{"INTERSTITIAL_SKIPC", 0};
    return value;
}

PersistedValue<int>& InterstitialAdsManager::AdsShowed() {
    static PersistedValue<int> value{"INTERSTITIAL_ADS_SHOWED", 0};
    return value;
}

InterstitialAdsConfig InterstitialAdsManager::Config() {
    return RemoteConfigManager::GetJson<InterstitialAdsConfig>(RemoteConfigManager::INTERSTITIAL_ADS_CONFIG);
}

std::shared_ptr<ZintTools::IInterstitialAd> InterstitialAdsManager::Ad() {
    if (TestAd())
        return TestAd();
    return AdsProd::AdManager::AfterGameInterstitial();
}

void InterstitialAdsManager::SetAdForTesting(std::shared_ptr<ZintTools::IInterstitialAd> ad) {
    TestAd() = std::move(ad);
}

void InterstitialAdsManager::LoadPoint() {
    const auto ad = Ad();
    if (ad && !ad->IsLoaded() && !ad->IsLoading())
        ad->Load();
}

// Every gate must pass: time since the last close, completed games, ad ratio, session cap. With
// the default config, 6 completed games fail because 6 lies below the last point 7 and is not
// listed, while 5, 7 and anything from 8 up go on to the ratio.
bool InterstitialAdsManager::ShouldShow(const InterstitialAdsConfig& config, Engine::DateTime now,
                                        Engine::DateTime lastShowTime, int gamesCompleted, int adsShowed) {
    if (now.SecondsSince(lastShowTime) < static_cast<double>(config.MinTimeInterval))
        return false;
    // Only the last entry is compared as the upper end, so the list has to be in ascending order.
    const auto& points = config.CompletedGamesShowPoints;
    if (!points.empty() && points.back() >= gamesCompleted &&
        std::find(points.begin(), points.end(), gamesCompleted) == points.end())
        return false;
    // Games are counted from the first show point. With points 5 and 7 and 8 games completed, 3
    // count: one ad shown gives 0.33, below 0.55, and two give 0.67, which blocks. At 5 games the
    // count is 0 and the ratio is taken as 0, avoiding a division by zero.
    const int counted = points.empty() ? gamesCompleted : gamesCompleted - points.front();
    const float ratio = counted >= 1 ? static_cast<float>(adsShowed) / static_cast<float>(counted) : 0.0f;
    if (!(ratio < config.TargetAdsToGamesRatio))
        return false;
    return config.MaxAdsPerSession <= 0 || SessionAdCounter < config.MaxAdsPerSession;
}

void InterstitialAdsManager::ShowPoint() {
    const auto ad = Ad();
    if (!ad)
        return;
    const InterstitialAdsConfig config = Config();
    if (!ShouldShow(config, Engine::Time::WallNow(), LastShowTime, Persistence::TotalGamesCompleted().Value(),
                    AdsShowed().Value()))
        return;
    // Credit is spent only when an ad would otherwise have shown; a show point refused above costs
    // none.
    if (SkipCounter().Value() > 0) {
        SkipCounter().Set(SkipCounter().Value() - 1);
        return;
    }
    if (ad->IsLoaded()) {
        // The service may call back on a thread of its own: the counters change on the main thread.
        ad->Show(
            [] {
                ZintTools::GlobalActionQueue::AddToUpdateQueue([] {
                    AdsShowed().Set(AdsShowed().Value() + 1);
                    ++SessionAdCounter;
                });
            },
            [] {
                ZintTools::GlobalActionQueue::AddToUpdateQueue([] {
                    if (const auto placement = Ad())
                        placement->Load();
                    LastShowTime = Engine::Time::WallNow();
                });
            });
    } else if (!ad->IsLoading()) {
        ad->Load();
    }
}

// The sum is made in 64 bits so it cannot overflow before the clamp, and the upper bound is raised
// to at least 0 because clamp needs ordered bounds. Credit 2 plus 3 with a maximum of 4 gives 4.
void InterstitialAdsManager::RewardedWatched() {
    const InterstitialAdsConfig config = Config();
    const long long credit = static_cast<long long>(SkipCounter().Value()) + config.SkipCountAfterRewarded;
    SkipCounter().Set(
        static_cast<int>(std::clamp(credit, 0LL, static_cast<long long>(std::max(0, config.MaxSkipCounter)))));
}

} // namespace Zintworks::Duomino::InterstitialAds
