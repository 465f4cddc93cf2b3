#pragma once
// The app's five ad placements over the device's ads service. AdManager sets up the placements once per process and
// holds one ad object per placement; the ad objects bring every service callback to the main thread and keep their
// own state before they call anyone.

#include "Systems/Sources.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Zintworks::Duomino::AdsProd {

class ProductionInterstitialAd final : public ZintTools::IInterstitialAd {
public:
    explicit ProductionInterstitialAd(std::string adId);
    ~ProductionInterstitialAd() override;
    void Load(ZintTools::Callback onAdLoaded = {}, ZintTools::Callback onAdFailedToLoad = {}) override;
    bool IsLoaded() const override;
    bool IsLoading() const override;
    // An ad that fails to show is logged and reported as closed (nothing shown, nothing earned).
    void Show(ZintTools::Callback onAdShow = {}, ZintTools::Callback onAdClosed = {}) override;
    void Destroy() override;
    const std::string& GetAdUnitId() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

class ProductionRewardedAd final : public ZintTools::IRewardedAd {
public:
    explicit ProductionRewardedAd(std::string adId);
    ~ProductionRewardedAd() override;
    void Load(ZintTools::Callback onAdLoaded = {}, ZintTools::Callback onAdFailedToLoad = {}) override;
    bool IsLoaded() const override;
    bool IsLoading() const override;
    // An ad that fails to show is logged and reported as closed without reward.
    void Show(ZintTools::Callback onRewardEarned, ZintTools::Callback onAdShow = {},
              ZintTools::Callback onAdClosed = {}) override;
    void Destroy() override;
    const std::string& GetAdUnitId() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

class ProductionBannerAd final : public ZintTools::IBannerAd {
public:
    explicit ProductionBannerAd(std::string adId);
    ~ProductionBannerAd() override;
    void LoadAndShow() override;
    void Destroy() override;
    void Show() override;
    void Hide() override;
    bool IsLoaded() const override;
    bool IsVisible() const override;
    const std::string& GetAdUnitId() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

class ProductionAdsSource final : public ZintTools::IAdsSource {
public:
    void Init(ZintTools::BoolCallback onInitCompleted) override;
    int GetPriority() const override { return ZintTools::ZintSystems::PRODUCTION_PRIORITY; }
    std::shared_ptr<ZintTools::IInterstitialAd> GetInterstitialAd(const std::string& adId) override;
    std::shared_ptr<ZintTools::IRewardedAd> GetRewardedAd(const std::string& adId) override;
    std::shared_ptr<ZintTools::IBannerAd> GetBannerAd(const std::string& adId) override;
};

// The unit identifiers of one placement (from the deployment settings).
struct PlacementUnits {
    std::string AndroidId, IosId;
};

class AdManager {
public:
    static inline const std::string FreeCoinsStoreOfferId = "free-coins-store-offer";
    static inline const std::string DailySpinRewardedId = "daily-spin-rewarded";
    static inline const std::string GetItemAdId = "get-item";
    static inline const std::string IngameBannerId = "ingame-banner";
    static inline const std::string AfterGameInterstitialId = "after-game-interstitial";

    // Once per process. `units` maps a placement id to its unit identifiers; missing ones are empty.
    static void Init(const std::map<std::string, PlacementUnits>& units);
    static bool IsInitialised();
    // Runs at once after Init, else when Init completes (one pending action; a later one replaces it).
    static void RunAfterInit(std::function<void()> action);

    // The placements; empty when ads failed to start (callers treat that as "no ads").
    static std::shared_ptr<ZintTools::IRewardedAd> FreeCoinsStoreOffer();
    static std::shared_ptr<ZintTools::IRewardedAd> DailySpinRewarded();
    static std::shared_ptr<ZintTools::IRewardedAd> GetItemAd();
    static std::shared_ptr<ZintTools::IBannerAd> IngameBanner();
    static std::shared_ptr<ZintTools::IInterstitialAd> AfterGameInterstitial();

    static void ShowBanner();
    // Hides the banner; a banner that finishes loading after this stays hidden until the next ShowBanner.
    static void TemporaryHideBanner();
    static void ShowBannerAfterTemoraryHide();
    static bool BannerWanted();

    // Tests: forget everything.
    static void StaticReset();
};

} // namespace Zintworks::Duomino::AdsProd
