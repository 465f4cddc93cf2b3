// The interstitial policy: the pure decision over a run of completed games, and the show point with its skip credit.
#include "App/Core/InterstitialAds.hpp"
#include "App/Core/Persistence.hpp"
#include "Support/AppFixture.hpp"
#include "Support/StandIns.hpp"

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::InterstitialAds;
using Engine::DateTime;

namespace {
// Drives the show decision and the show points around it. The policy cases call ShouldShow with
// made-up times and counts, so the session counter is the only state they share. The fixture cases
// put a fake ad into the manager, set the stored number of completed games, call ShowPoint and
// read back shows, loads and skip credit. A shown ad is counted only once a frame has run after
// it.
struct InterstitialTest : TestSupport::AppFixture {
    void SetUp() override {
        AppFixture::SetUp();
        ad = std::make_shared<TestSupport::FakeInterstitial>();
        InterstitialAdsManager::SetAdForTesting(ad);
    }
    void TearDown() override {
        // The manager outlives the case, so the fake is taken out before the base fixture goes
        // down and cannot reach a later case.
        InterstitialAdsManager::SetAdForTesting(nullptr);
        AppFixture::TearDown();
    }
    std::shared_ptr<TestSupport::FakeInterstitial> ad;
};

// Plays `games` completed games a minute apart with a show point after each; the counts after which an ad showed.
std::vector<int> ShownAfter(const InterstitialAdsConfig& config, int games) {
    std::vector<int> shown;
    int adsShowed = 0;
    // The earliest time lets the first ad pass the gap test; after that the clock moves 60 seconds
    // a game, so only counts and ratio decide.
    DateTime last = DateTime::MinValue();
    DateTime now = DateTime::FromCivil(2026, 3, 10, 12);
    for (int completed = 1; completed <= games; ++completed) {
        now = now.AddSeconds(60);
        if (InterstitialAdsManager::ShouldShow(config, now, last, completed, adsShowed)) {
            shown.push_back(completed);
            ++adsShowed;
            last = now;
        }
    }
    return shown;
}
} // namespace

TEST(InterstitialPolicy, WhichCompletedGamesShowAnAd) {
    const auto defaults = InterstitialAdsConfig::GetDefault();
    // The list fits ads shown divided by games past the first point, 5. At 16 that is 6/11, about
    // 0.545, and an ad shows; at 17 it is 7/12, about 0.583, and none does; at 18 it is 7/13,
    // about 0.538.
    EXPECT_EQ(ShownAfter(defaults, 18), (std::vector<int>{5, 7, 9, 11, 13, 15, 16, 18}));

    auto noPoints = defaults;
    noPoints.CompletedGamesShowPoints.clear();
    noPoints.TargetAdsToGamesRatio = 0.5f;
    // The ratio runs 0/1, 1/2, 1/3, 2/4, 2/5, 3/6, and each 1/2 equals the target and fails.
    EXPECT_EQ(ShownAfter(noPoints, 6), (std::vector<int>{1, 3, 5})) << "every count qualifies; n is the whole count";

    auto zeroTarget = defaults;
    // The comparison is strict, so even a ratio of 0 is not below a target of 0.
    zeroTarget.TargetAdsToGamesRatio = 0;
    EXPECT_TRUE(ShownAfter(zeroTarget, 20).empty());
}

TEST(InterstitialPolicy, EachTestOfTheDecision) {
    auto config = InterstitialAdsConfig::GetDefault();
    const DateTime now = DateTime::FromCivil(2026, 3, 10, 12);
    struct Case {
        const char* What;
        double SecondsSinceLast;
        int Completed, AdsShowed;
        bool Expected;
    };
    // The gap is inclusive: 15 seconds pass, 14.9 do not. In the last two rows 25 games are 20
    // past the first point, so 11 ads give 0.55 and 10 give 0.5.
    const std::vector<Case> cases = {
        {"too soon", 14.9, 5, 0, false},
        {"just in time", 15, 5, 0, true},
        {"between the show points", 60, 6, 0, false},
        {"at the first point n is 0 and the ratio 0", 60, 5, 3, true},
        {"ratio exactly the target does not show", 60, 25, 11, false},
        {"ratio below the target", 60, 25, 10, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InterstitialAdsManager::ShouldShow(config, now, now.AddSeconds(-c.SecondsSinceLast), c.Completed,
                                                     c.AdsShowed),
                  c.Expected)
            << c.What;

    // With 30 games, no ads and no earlier show, the other tests pass, so the session counter
    // alone decides: 2 of 2 refuses, 1 of 2 passes.
    config.MaxAdsPerSession = 2;
    InterstitialAdsManager::SessionAdCounter = 2;
    EXPECT_FALSE(InterstitialAdsManager::ShouldShow(config, now, DateTime::MinValue(), 30, 0));
    InterstitialAdsManager::SessionAdCounter = 1;
    EXPECT_TRUE(InterstitialAdsManager::ShouldShow(config, now, DateTime::MinValue(), 30, 0));
    // This case has no fixture and the counter is shared by the whole program, so it is put back
    // by hand.
    InterstitialAdsManager::SessionAdCounter = 0;
}

TEST_F(InterstitialTest, AShowPointShowsALoadedAdAndCountsItOnTheMainThread) {
    Persistence::TotalGamesCompleted().Set(5);
    ad->Load();
    InterstitialAdsManager::ShowPoint();
    EXPECT_EQ(ad->Shows, 1);
    EXPECT_EQ(InterstitialAdsManager::AdsShowed().Value(), 0) << "counted at the next frame";
    Frames(1);
    EXPECT_EQ(InterstitialAdsManager::AdsShowed().Value(), 1);
    EXPECT_EQ(InterstitialAdsManager::SessionAdCounter, 1);
    EXPECT_EQ(ad->Loads, 2) << "closing loads the next one";
    EXPECT_GT(InterstitialAdsManager::LastShowTime, DateTime::MinValue());

    // Not loaded at a show point: it is loaded instead, and that show point is lost.
    InterstitialAdsManager::LastShowTime = DateTime::MinValue();
    Persistence::TotalGamesCompleted().Set(7);
    ad->LoadAtOnce = false;
    // Showing the fake directly uses up the loaded ad, so the next show point finds none ready. It
    // is also the second of the two shows checked below.
    ad->Show();
    InterstitialAdsManager::ShowPoint();
    EXPECT_EQ(ad->Loads, 3);
    InterstitialAdsManager::ShowPoint();
    EXPECT_EQ(ad->Loads, 3) << "a load under way is left alone";
    EXPECT_EQ(ad->Shows, 2);
}

TEST_F(InterstitialTest, SkipCreditIsEarnedClampedAndSpentOnlyAtPassingShowPoints) {
    auto config = InterstitialAdsConfig::GetDefault();
    config.SkipCountAfterRewarded = 1;
    config.MaxSkipCounter = 2;
    OverrideDocument("INTERSTITIAL_ADS_CONFIG", Engine::Json(config));
    for (int i = 0; i < 3; ++i)
        InterstitialAdsManager::RewardedWatched();
    EXPECT_EQ(InterstitialAdsManager::SkipCounter().Value(), 2);

    ad->Load();
    Persistence::TotalGamesCompleted().Set(6); // between the show points: fails, keeps the credit
    InterstitialAdsManager::ShowPoint();
    EXPECT_EQ(InterstitialAdsManager::SkipCounter().Value(), 2);
    // 7 and 9 would both show an ad, so each spends one credit instead, and the loaded ad stays
    // unused for the show point after them.
    Persistence::TotalGamesCompleted().Set(7);
    InterstitialAdsManager::ShowPoint();
    Persistence::TotalGamesCompleted().Set(9);
    InterstitialAdsManager::ShowPoint();
    EXPECT_EQ(InterstitialAdsManager::SkipCounter().Value(), 0);
    EXPECT_EQ(ad->Shows, 0);
    InterstitialAdsManager::ShowPoint();
    EXPECT_EQ(ad->Shows, 1);

    // Extremes of the declared ranges neither overflow nor leave the range; beyond them the reading refuses.
    InterstitialAdsManager::SkipCounter().Set(1);
    // 1 held plus 1000 earned is cut to the maximum of 3.
    config.SkipCountAfterRewarded = 1000;
    config.MaxSkipCounter = 3;
    OverrideDocument("INTERSTITIAL_ADS_CONFIG", Engine::Json(config));
    InterstitialAdsManager::RewardedWatched();
    EXPECT_EQ(InterstitialAdsManager::SkipCounter().Value(), 3);
    // A maximum lowered to 0 also takes away credit already held, at the next reward.
    config.MaxSkipCounter = 0;
    OverrideDocument("INTERSTITIAL_ADS_CONFIG", Engine::Json(config));
    InterstitialAdsManager::RewardedWatched();
    EXPECT_EQ(InterstitialAdsManager::SkipCounter().Value(), 0);
    config.SkipCountAfterRewarded = 2147483647;
    config.MaxSkipCounter = -5;
    OverrideDocument("INTERSTITIAL_ADS_CONFIG", Engine::Json(config));
    // Both fields read as their defaults again, not as values cut to the nearest limit.
    EXPECT_EQ(InterstitialAdsManager::Config().MaxSkipCounter, InterstitialAdsConfig::GetDefault().MaxSkipCounter);
    EXPECT_EQ(InterstitialAdsManager::Config().SkipCountAfterRewarded,
              InterstitialAdsConfig::GetDefault().SkipCountAfterRewarded);
    EXPECT_TRUE(Contains(warnings, "INTERSTITIAL_ADS_CONFIG"));
}

TEST_F(InterstitialTest, WithoutThePlacementNothingLoadsOrShows) {
    // 5 games is a show point, so only the missing ad can stop the show. The fixture still holds
    // the fake, which lets its load count be read.
    InterstitialAdsManager::SetAdForTesting(nullptr);
    Persistence::TotalGamesCompleted().Set(5);
    InterstitialAdsManager::LoadPoint();
    InterstitialAdsManager::ShowPoint();
    EXPECT_EQ(InterstitialAdsManager::AdsShowed().Value(), 0);
    EXPECT_EQ(ad->Loads, 0);
}
