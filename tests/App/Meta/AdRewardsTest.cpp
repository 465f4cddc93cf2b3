// The features that pay for rewarded ads or once a day: items earned with ads, the daily spin and free coins.
#include "App/Meta/Customizations/CustomizationsManager.hpp"
#include "App/Meta/DailySpin/DailySpinManager.hpp"
#include "App/Meta/FreeCoinsOffer/FreeCoinsStoreOfferManager.hpp"
#include "App/Meta/GetItemWithAds/GetItemWithAdsManager.hpp"
#include "MetaFixture.hpp"

#include <numeric>

using namespace Zintworks::Duomino;
using Engine::DateTime;

namespace {
// Runs the ad, daily spin and free coin rewards through their managers without showing an ad or
// waiting for a clock. The tests pass dates in as arguments and set game counts directly in
// persistence, so days and hours go by at once. Watched ads are reported by calling AdWatched, and
// an extra spin is asked for with a flag. Results are then compared with the stored state, the
// analytics events and, where coins are paid, the coin balance and its ledger.
struct AdRewardsTest : TestSupport::MetaFixture {};
} // namespace

TEST_F(AdRewardsTest, AValueNeedsItsStepsOfAdsAndALateRewardCountsNothing) {
    using GetItemWithAds::GetItemWithAdsManager;
    EXPECT_EQ(GetItemWithAdsManager::GetSteps("POOL_CUE", "GOLDEN"), 1);
    EXPECT_EQ(GetItemWithAdsManager::GetSteps("CAR_RACE_CAR", "CAR_10"), 3);
    // Locked by hand, because ads are offered only for a value that is still locked, as the
    // POOL_CUE check below shows.
    CustomizationsPersistence::Get("CAR_RACE_CAR", "CAR_10").IsUnlocked.Set(false);
    EXPECT_TRUE(GetItemWithAdsManager::ShouldOfferAds("CAR_RACE_CAR", "CAR_10"));
    EXPECT_FALSE(GetItemWithAdsManager::ShouldOfferAds("POOL_CUE", "GOLDEN")) << "unlocked already";

    std::vector<bool> unlocked;
    for (int ad = 0; ad < 3; ++ad)
        unlocked.push_back(GetItemWithAdsManager::AdWatched("CAR_RACE_CAR", "CAR_10").Unlocked);
    EXPECT_EQ(unlocked, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(CustomizationsManager::IsUnlocked("CAR_RACE_CAR", "CAR_10"));
    // The stored key joins the item, the value and STEP with underscores, and its count reaches
    // the three steps needed.
    EXPECT_EQ(StoredFile("giwapers")["CAR_RACE_CAR_CAR_10_STEP"], 3);
    const auto completed = analytics->Named("GET_ITEM_WITH_ADS_DIALOG_AD_COMPLETED");
    ASSERT_EQ(completed.size(), 3u);
    // The event carries the step before the ad was counted, so the third ad reports 2 while the
    // stored step is 3.
    EXPECT_EQ(completed[2].Param("CURRENT_AD_STEP"), "2");
    EXPECT_EQ(analytics->Sent.back().Name, "GET_ITEM_WITH_ADS_DIALOG_UNLOCKED");

    // A fourth ad after the unlock leaves the step at 3 and sends no second unlock event.
    const auto late = GetItemWithAdsManager::AdWatched("CAR_RACE_CAR", "CAR_10");
    EXPECT_FALSE(late.Unlocked);
    EXPECT_EQ(late.CurrentStep, 3);
    EXPECT_EQ(analytics->Named("GET_ITEM_WITH_ADS_DIALOG_UNLOCKED").size(), 1u);
}

TEST_F(AdRewardsTest, TheDailySpinFollowsItsCyclesAndPaysWhenItStarts) {
    using namespace DailySpin;
    Persistence::TotalGamesCompleted().Set(2);
    DateTime now = DateTime::FromCivil(2026, 3, 10, 23, 59);
    EXPECT_FALSE(DailySpinManager::ShouldOffer(now)) << "fewer than three completed games";
    Persistence::TotalGamesCompleted().Set(3);
    std::vector<int> days, extras;
    for (int day = 1; day <= 13; ++day) {
        ASSERT_TRUE(DailySpinManager::ShouldOffer(now)) << day;
        DailySpinManager::BeginOffer();
        days.push_back(DailySpinManager::StartSpin(false, now).Reward);
        extras.push_back(DailySpinManager::StartSpin(true, now).Reward);
        // On the first day this is 23:59:30, still the same date. The next offer follows the date
        // and not a 24-hour wait, so it opens two minutes after the first spin, at 00:01.
        EXPECT_FALSE(DailySpinManager::ShouldOffer(now.AddSeconds(30))) << "once a calendar day";
        now = day == 1 ? now.AddSeconds(120) : now.AddDays(1); // the first spin at 23:59, the next at 00:01
    }
    EXPECT_EQ(days, (std::vector<int>{2000, 2000, 500, 1000, 2000, 500, 5000, 500, 500, 1000, 1000, 1000, 2000}));
    EXPECT_EQ(extras.front(), 500);
    // Coins are paid when StartSpin is called, for daily and extra spins alike. The daily amounts
    // come to 19000, and the extras are added on top.
    EXPECT_EQ(Coins(), std::accumulate(days.begin(), days.end(), 0) + std::accumulate(extras.begin(), extras.end(), 0));
    ExpectLedgerBalanced("daily spins");

    // Closing unspun gives the day back, so the same amount is offered again the same day.
    now = now.AddDays(1);
    DailySpinManager::BeginOffer();
    // Read after BeginOffer, so this is the number of the day on offer. CloseUnspun must lower it
    // by exactly one.
    const int offeredDay = DailySpinPersistence::DayId().Value();
    DailySpinManager::CloseUnspun();
    EXPECT_EQ(DailySpinPersistence::DayId().Value(), offeredDay - 1);
    // No spin was started on this date, so its offer is still open.
    EXPECT_TRUE(DailySpinManager::ShouldOffer(now));
    // A clock set back offers nothing until the date passes the stored spin.
    EXPECT_FALSE(DailySpinManager::ShouldOffer(DateTime::FromCivil(2026, 3, 1)));
}

TEST_F(AdRewardsTest, TheWheelStopsOnTheFirstSlotOfAnAmountAndOddDocumentsFallBack) {
    using namespace DailySpin;
    const DailySpinConfig config = DailySpinConfig::GetDefault();
    EXPECT_EQ(DailySpinManager::SlotFor(config, 500), 0);
    EXPECT_EQ(DailySpinManager::SlotFor(config, 2000), 3);
    EXPECT_EQ(DailySpinManager::SlotFor(config, 750), 0) << "an amount on no slot: the first slot, which it pays";

    DailySpinConfig odd = config;
    odd.RewardsPerDay = {750};
    odd.ExtraSpinRewardsPerDay.clear();
    odd.RewardAmounts = {100, 200};
    OverrideDocument("DAILY_SPIN_CONFIG", Engine::Json(odd));
    DailySpinManager::BeginOffer();
    // The day's 750 is on no slot of the built-in wheel, so slot 0 is chosen and its 500 is paid.
    // The payout follows the slot where the wheel stops, not the configured reward.
    EXPECT_EQ(DailySpinManager::StartSpin(false, DateTime::FromCivil(2026, 3, 10)).Reward, 500)
        << "too few wheel amounts: the built-in wheel, whose first slot pays";
    EXPECT_EQ(DailySpinManager::StartSpin(true, DateTime::FromCivil(2026, 3, 10)).Reward, 500)
        << "an empty cycle: the built-in one";
    // Seven amounts for a wheel of six: 750 is the sixth and stays, 900 is dropped. The day's 750
    // now has a slot and is paid in full.
    odd.RewardAmounts = {100, 200, 300, 400, 500, 750, 900};
    OverrideDocument("DAILY_SPIN_CONFIG", Engine::Json(odd));
    EXPECT_EQ(DailySpinManager::Config().RewardAmounts.size(), 6u) << "extra amounts are ignored";
    EXPECT_EQ(DailySpinManager::StartSpin(false, DateTime::FromCivil(2026, 3, 11)).Reward, 750);

    struct Case {
        int Number;
        const char* Text;
    };
    // Rounds to the nearest unit with halves going up, so 1500 gives 2K and 2499 also gives 2K.
    // The unit is chosen before rounding, which is why 999999 becomes 1000K and not 1M.
    for (const Case c : {Case{500, "500"}, Case{999, "999"}, Case{1000, "1K"}, Case{1500, "2K"}, Case{2499, "2K"},
                         Case{999999, "1000K"}, Case{1000000, "1M"}, Case{2500000, "3M"}})
        EXPECT_EQ(DailySpinManager::FormatNumber(c.Number), c.Text) << c.Number;
}

TEST_F(AdRewardsTest, FreeCoinsComeTwicePerWindowAndTheWindowReopensAnHourAfterTheLastClaim) {
    using FreeCoinsOffer::FreeCoinsStoreOfferManager;
    EXPECT_FALSE(FreeCoinsStoreOfferManager::IsEnabled()) << "fewer than three games started";
    // This offer counts games started, while the daily spin counts games completed.
    Persistence::TotalGamesStarted().Set(3);
    EXPECT_TRUE(FreeCoinsStoreOfferManager::IsEnabled());
    int claims = 0;
    // The handle is kept because the event is reached through a static function and the callback
    // refers to a local counter. It has to be removed before the test returns.
    const auto listener = FreeCoinsStoreOfferManager::OnOfferClaimed().Add([&] { ++claims; });

    const DateTime ten = DateTime::FromCivil(2026, 3, 10, 10);
    EXPECT_EQ(FreeCoinsStoreOfferManager::GrantOffer(ten).NewValue, 300);
    EXPECT_EQ(FreeCoinsStoreOfferManager::GrantOffer(ten.AddSeconds(1800)).NewValue, 600);
    // One second after the second claim at 10:30, so 3599 of the 3600 seconds are left.
    const DateTime afterSecond = ten.AddSeconds(1801);
    EXPECT_FALSE(FreeCoinsStoreOfferManager::OffersAvailable(afterSecond));
    EXPECT_NEAR(FreeCoinsStoreOfferManager::GetSecondsUntilReset(afterSecond), 3599, 1e-6);
    // A refused claim returns the unchanged balance of 600 and raises neither the event nor the
    // analytics entry, which both stay at two.
    EXPECT_EQ(FreeCoinsStoreOfferManager::GrantOffer(afterSecond).NewValue, 600) << "no third claim";
    EXPECT_EQ(claims, 2);
    // At 11:29:59 both claims still count, and one second later both are released together. The
    // hour runs from the second claim at 10:30, so the first one does not come free at 11:00.
    EXPECT_EQ(FreeCoinsStoreOfferManager::GetOffersUsed(ten.AddSeconds(5399)), 2);
    EXPECT_EQ(FreeCoinsStoreOfferManager::GetOffersUsed(ten.AddSeconds(5400)), 0) << "11:30";
    EXPECT_EQ(analytics->Named("FREE_COINS_STORE_OFFER_REWARD_GRANTED").size(), 2u);
    ExpectLedgerBalanced("free coins");
    FreeCoinsStoreOfferManager::OnOfferClaimed().Remove(listener);
}
