// The placements over the house-ads stand-in: load states, shows, failures to show, and the banner.
#include "Services/ProductionAds.hpp"
#include "Engine/Core/Tasks.hpp"
#include "Platform/Local/Services/LocalServices.hpp"
#include "Support/EngineFixture.hpp"
#include "Systems/GlobalActionQueue.hpp"
#include "Systems/Registries.hpp"

using namespace Zintworks::Duomino::AdsProd;

namespace {
struct AdsTest : TestSupport::EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        Zintworks::ZintTools::GlobalActionQueue::Instance();
    }
    void TearDown() override {
        // Background work ends first, then a frame runs what it left behind, and only after that
        // is the static ad state reset.
        Engine::Tasks::WaitIdle();
        Frames();
        AdManager::StaticReset();
        Zintworks::ZintTools::Ads::StaticReset();
        EngineFixture::TearDown();
    }
    void Install(const char* mode, bool earn = true) {
        Platform::Local::LocalOptions options;
        options.Modes.Ads = mode;
        options.OpenBrowser = false;
        Platform::Local::InstallLocalServices(options);
        Platform::Local::Presenters presenters;
        presenters.FullscreenAd = [this, earn](bool, std::function<void()> opened, std::function<void(bool)> closed) {
            opened();
            shownTimeScale = -1;
            // The ad stays up until the case calls closeAd, which hands `earn` to the ad's close
            // callback. Until an ad has opened, closeAd is empty and calling it throws
            // std::bad_function_call.
            closeAd = [closed, earn] { closed(earn); };
        };
        presenters.Banner = [this](bool visible) { bannerVisible = visible; };
        Platform::Local::SetPresenters(presenters);
        AdManager::Init({{AdManager::GetItemAdId, {"android-unit", "ios-unit"}}});
    }
    void Settle() {
        // A result may need a frame to arrive, and that frame may start more work, so waiting and
        // framing alternate for three rounds.
        for (int i = 0; i < 3; ++i) {
            Engine::Tasks::WaitIdle();
            Frames();
        }
    }
    std::function<void()> closeAd;
    float shownTimeScale = 1;
    bool bannerVisible = false;
};
} // namespace

TEST_F(AdsTest, LoadStatesAndAShowThatPausesTimeUntilClosed) {
    Install("ok");
    auto ad = AdManager::GetItemAd();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(static_cast<ProductionRewardedAd*>(ad.get())->GetAdUnitId(), "android-unit");
    std::vector<std::string> calls;
    ad->Show([&] { calls.push_back("reward"); }, [&] { calls.push_back("show"); }, [&] { calls.push_back("closed"); });
    Settle();
    EXPECT_TRUE(calls.empty()) << "an ad that is not loaded shows nothing and calls nothing";

    ad->Load([&] { calls.push_back("loaded"); });
    // Read before Settle, while the load is still pending; afterwards both answers are reversed.
    EXPECT_TRUE(ad->IsLoading());
    EXPECT_FALSE(ad->IsLoaded());
    Settle();
    EXPECT_FALSE(ad->IsLoading());
    EXPECT_TRUE(ad->IsLoaded());
    ad->Show([&] { calls.push_back("reward"); }, [&] { calls.push_back("show"); }, [&] { calls.push_back("closed"); });
    Settle();
    EXPECT_EQ(Engine::Time::Scale(), 0) << "time stands while the ad is up";
    closeAd();
    Settle();
    EXPECT_EQ(calls, (std::vector<std::string>{"loaded", "show", "reward", "closed"}));
    EXPECT_EQ(Engine::Time::Scale(), 1);
    EXPECT_FALSE(ad->IsLoaded()) << "a shown ad cannot be shown again";
}

TEST_F(AdsTest, FailuresToLoadAndToShowAreReported) {
    Install("no-fill");
    auto interstitial = AdManager::AfterGameInterstitial();
    bool failed = false;
    interstitial->Load({}, [&] { failed = true; });
    Settle();
    EXPECT_TRUE(failed);
    EXPECT_FALSE(interstitial->IsLoading());
    EXPECT_TRUE(Contains(warnings, "Failed to load interstitial ad"));

    // This case needs a second mode, so it makes the same two resets as TearDown before installing
    // again.
    AdManager::StaticReset();
    Zintworks::ZintTools::Ads::StaticReset();
    Install("show-fails");
    auto rewarded = AdManager::DailySpinRewarded();
    rewarded->Load();
    Settle();
    // In this mode the load succeeds, so the failure below can only come from the show.
    ASSERT_TRUE(rewarded->IsLoaded());
    std::vector<std::string> calls;
    rewarded->Show([&] { calls.push_back("reward"); }, [&] { calls.push_back("show"); },
                   [&] { calls.push_back("closed"); });
    Settle();
    EXPECT_EQ(calls, std::vector<std::string>{"closed"}) << "a failed show closes, without show or reward";
}

TEST_F(AdsTest, BannerHiddenBeforeItsLoadEndsStaysHidden) {
    Install("ok");
    AdManager::ShowBanner();
    AdManager::TemporaryHideBanner(); // the match ended before the banner arrived
    Settle();
    auto banner = AdManager::IngameBanner();
    EXPECT_TRUE(banner->IsLoaded());
    EXPECT_FALSE(banner->IsVisible());
    EXPECT_FALSE(bannerVisible);
    // No Settle follows, so the banner must be visible by the time this call returns.
    AdManager::ShowBannerAfterTemoraryHide();
    EXPECT_TRUE(banner->IsVisible()) << "a loaded banner shows again without a new load";
    EXPECT_TRUE(AdManager::BannerWanted());

    int runs = 0;
    // Init has already run in Install, so the action runs inside this call and the count goes from
    // 0 to 1 without a frame.
    AdManager::RunAfterInit([&] { ++runs; });
    EXPECT_EQ(runs, 1);
}
