/*
 * Plays the rewarded-ad offers through a headless driver: an item unlocked by watching ads, and
 * free coins granted from the store. StartWith has to come first in a test, because it registers
 * the game, starts the app with a chosen ad behaviour and locks the golden car. The tests then tap
 * WatchAdButton and, where the ad does pay, let WatchTheAd carry it through to its close. Results
 * are read from what is on screen, from the persisted step and offer counters, from the coin
 * balance and from the events sent.
 */
#include "StoreFlowFixture.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Meta/Customizations/CustomizationsManager.hpp"
#include "App/Meta/FreeCoinsOffer/FreeCoinsStoreOfferManager.hpp"
#include "App/Meta/FreeCoinsOffer/FreeCoinsWidgets.hpp"
#include "App/Meta/GetItemWithAds/GetItemWithAdsDialog.hpp"
#include "App/Meta/GetItemWithAds/GetItemWithAdsManager.hpp"

namespace StoreFlow {

using namespace Zintworks::Duomino;
using GetItemWithAds::GetItemWithAdsDialog;
using GetItemWithAds::GetItemWithAdsManager;

namespace {

// A car race with two cars, the second of which is locked; by default it takes three ads.
void RegisterSkins() {
    GameData game;
    game.Id = "TEST_GAME";
    CustomizationData skins;
    skins.Id = "CAR_RACE_CAR";
    skins.Customizations = {{"PLAIN", "Plain", "EmojiGem"}, {"CAR_10", "Golden", "EmojiGlowingStar"}};
    game.Customizations.push_back(skins);
    AppConfig::RegisterGame(game);
}

// The string picks how the ad service behaves for the whole run: "ok" gives ads that pay, while
// the failing suite passes its own parameter through here.
Platform::DriverOptions WithAds(const std::string& ads) {
    Platform::DriverOptions options;
    options.Services["ads"] = ads;
    return options;
}

bool GoldenUnlocked() {
    return CustomizationsManager::IsUnlocked("CAR_RACE_CAR", "CAR_10");
}

} // namespace

class AdOffersTest : public StoreFlowTest {
protected:
    void StartWith(Platform::DriverOptions options, int coins = 100, int gamesStarted = 5) {
        RegisterSkins();
        Start(coins, gamesStarted, std::move(options));
        // Cleared after Start, so the test begins with the golden car locked whatever start-up
        // left in the flag.
        CustomizationsPersistence::Get("CAR_RACE_CAR", "CAR_10").IsUnlocked.Set(false);
    }
    // Sits through the house ad until it pays, then closes it.
    void WatchTheAd() {
        // A failed ASSERT inside a helper returns from the helper alone; the calling test carries
        // on with its next line.
        ASSERT_TRUE(driver->UntilNode("RewardedAd", 8));
        // The ad pays while this time passes, so closing it sooner could end it without a reward.
        driver->Wait(5.5);
        driver->TapNode("Close");
        driver->Wait(0.8);
    }
    int Steps() { return GetItemWithAdsManager::GetCurrentStep("CAR_RACE_CAR", "CAR_10"); }
    GetItemWithAdsDialog* Dialog() { return SceneManager::Current().Root().GetInChildren<GetItemWithAdsDialog>(); }
};

TEST_F(AdOffersTest, ThreeWatchedAdsUnlockTheValueStepByStep) {
    StartWith(WithAds("ok"));
    int progress = 0;
    Screens::ShowGetItemWithAds("CAR_RACE_CAR", "CAR_10", [&progress] { ++progress; });
    driver->Wait(0.5);
    EXPECT_EQ(TextOf("Subtitle"), "Watch 3 ads to get this item for FREE!");
    ASSERT_NE(Dialog(), nullptr);
    // Five markers exist for three steps, so indexes 0 to 2 are in use and index 3 is the first
    // that must be hidden.
    EXPECT_EQ(Dialog()->Steps().size(), 5u);
    EXPECT_FALSE(Dialog()->Steps()[3]->GetNode().ActiveSelf()) << "markers past the steps are hidden";
    // Taken and dropped, so that the list compared at the end starts with the first tap on the ad
    // button.
    driver->TakeEvents();

    for (int ad = 1; ad <= 3; ++ad) {
        driver->TapNode("WatchAdButton");
        // The second tap lands while the first is being served; it must not bring a second ad or a
        // second step, which the step count and the event list below would both show.
        driver->TapNode("WatchAdButton");
        WatchTheAd();
        EXPECT_EQ(Steps(), ad) << "one step per watched ad, whatever the taps";
        EXPECT_EQ(progress, ad);
        // The third ad closes the dialog, so Dialog() would be null by then and its markers can be
        // read after the first two ads alone.
        if (ad < 3) {
            const auto& steps = Dialog()->Steps();
            // After ad 1, marker 0 is ticked, marker 1 is at full alpha as the next step and
            // marker 2 is dimmed to 0.4. After ad 2, marker 2 is itself the next one, which is why
            // the dimmed check is limited to ad 1.
            EXPECT_TRUE(steps[static_cast<std::size_t>(ad - 1)]->CheckmarkIcon->GetNode().ActiveSelf());
            EXPECT_FLOAT_EQ(steps[static_cast<std::size_t>(ad)]->CanvasGroup->Alpha, 1.0f) << "the next one";
            if (ad == 1) {
                EXPECT_FLOAT_EQ(steps[2]->CanvasGroup->Alpha, 0.4f) << "pending";
            }
            EXPECT_FALSE(GoldenUnlocked());
        }
    }
    EXPECT_TRUE(GoldenUnlocked());
    EXPECT_TRUE(Shows("ItemUnlockedDialog"));
    EXPECT_FALSE(Shows("GetItemWithAdsDialog"));
    std::vector<std::string> names;
    // The -9 stands in when an event carries no CURRENT_AD_STEP, as the final UNLOCKED event does
    // not. The others carry the step as it was before the ad paid, so the third ad is logged with
    // 2.
    for (const Platform::EventSent& event : driver->TakeEvents())
        if (event.Name.rfind("GET_ITEM_WITH_ADS_", 0) == 0)
            names.push_back(event.Name + ":" + event.Params.value("CURRENT_AD_STEP", Json(-9)).dump());
    const std::vector<std::string> expected{
        "GET_ITEM_WITH_ADS_DIALOG_AD_WATCH:0", "GET_ITEM_WITH_ADS_DIALOG_AD_COMPLETED:0",
        "GET_ITEM_WITH_ADS_DIALOG_AD_WATCH:1", "GET_ITEM_WITH_ADS_DIALOG_AD_COMPLETED:1",
        "GET_ITEM_WITH_ADS_DIALOG_AD_WATCH:2", "GET_ITEM_WITH_ADS_DIALOG_AD_COMPLETED:2",
        "GET_ITEM_WITH_ADS_DIALOG_UNLOCKED:-9"};
    // Comparing whole lists checks order and duplicates together: a doubled tap that sent a second
    // WATCH event would fail here.
    EXPECT_EQ(names, expected);
    driver->TapNode("ClaimButton");
    driver->Wait(0.5);
    EXPECT_FALSE(Shows("ItemUnlockedDialog"));
}

TEST_F(AdOffersTest, AnAdThatPaysAfterItsDialogWentStillCounts) {
    StartWith(WithAds("ok"));
    // Two of the three steps are already done, so the single ad below is the one that completes
    // the item.
    GetItemWithAdsManager::Step("CAR_RACE_CAR", "CAR_10").Set(2);
    bool called = false;
    Screens::ShowGetItemWithAds("CAR_RACE_CAR", "CAR_10", [&called] { called = true; });
    driver->Wait(0.5);
    driver->TapNode("WatchAdButton");
    ASSERT_TRUE(driver->UntilNode("RewardedAd", 8));
    // The dialog is destroyed while its ad is on screen, so the reward has to be stored without
    // it. From here on the test must not use Dialog().
    Dialog()->GetNode().Destroy();
    WatchTheAd();
    EXPECT_EQ(Steps(), 3);
    EXPECT_TRUE(GoldenUnlocked());
    EXPECT_FALSE(called) << "the screen that asked is gone; only the reward stands";
    EXPECT_FALSE(Shows("ItemUnlockedDialog"));
    EXPECT_FALSE(Shows("LoadingDialog"));
}

TEST_F(AdOffersTest, TwoFreeCoinClaimsPayTwiceThenTheTileCountsDownAndTheIconGoes) {
    StartWith(WithAds("ok"), 100);
    Node& top = *SceneManager::Current().Root().FindDeep("Top");
    // The icon is created before the store opens so that the end of the test can check that it
    // reacts to claims made elsewhere. A null result would mean that no offer is available.
    ASSERT_NE(Screens::CreateFreeCoinsIcon(top), nullptr);
    Screens::ShowStore();
    driver->Wait(0.6);
    EXPECT_EQ(TextOf("FreeCoinsRemaining"), "0/2 claimed");
    for (int claim = 1; claim <= 2; ++claim) {
        driver->TapNode("WatchAdButton");
        driver->TapNode("WatchAdButton");
        WatchTheAd();
        ASSERT_TRUE(driver->UntilNode("PurchaseCompletedDialog", 2));
        // Every claim adds 300 to the starting 100: 400 after the first, 700 after the second. A
        // reward paid twice for the double tap would break this at once.
        EXPECT_EQ(Coins(), 100 + 300 * claim);
        driver->TapNode("ClaimButton");
        driver->Wait(2.5);
        EXPECT_FALSE(Shows("PurchaseCompletedDialog"));
    }
    driver->Wait(1.1);
    // The first seven characters hold the hours and minutes. The seconds are cut off because they
    // depend on how long the dialogs took.
    EXPECT_EQ(TextOf("FreeCoinsRemaining").substr(0, 7), "0h 59m ");
    const auto* tile = SceneManager::Current().Root().GetInChildren<FreeCoinsOffer::FreeCoinsStoreOffer>();
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(tile->WatchAdButton->Interactable());
    // The button is already disabled; the tap checks that touching it anyway starts no ad and
    // leaves the balance at 700.
    driver->TapNode("WatchAdButton");
    driver->Wait(1);
    EXPECT_FALSE(Shows("LoadingDialog")) << "no offer left: no ad";
    EXPECT_EQ(Coins(), 700);
    EXPECT_EQ(SceneManager::Current().Root().GetInChildren<FreeCoinsOffer::FreeCoinsTopBarIcon>(), nullptr)
        << "the used-up offer's icon hid itself";
    EXPECT_EQ(Events("FREE_COINS_STORE_OFFER_REWARD_GRANTED").size(), 2u);
    ExpectLedgerBalanced("two free-coin claims");
}

TEST_F(AdOffersTest, TheIconStopsListeningAtOnceWhenItGoes) {
    StartWith(WithAds("ok"));
    Node& top = *SceneManager::Current().Root().FindDeep("Top");
    Node* icon = Screens::CreateFreeCoinsIcon(top);
    ASSERT_NE(icon, nullptr);
    const int before = FreeCoinsOffer::FreeCoinsStoreOfferManager::OnOfferClaimed().Count();
    icon->SetActive(false);
    // No frame is run between hiding the icon and this count, so the handler has to be removed
    // within SetActive itself, not on a later update or on destruction.
    EXPECT_EQ(FreeCoinsOffer::FreeCoinsStoreOfferManager::OnOfferClaimed().Count(), before - 1);
    // A claim is raised while the icon is hidden but still exists, then the icon is destroyed and
    // some frames run. Nothing is asserted afterwards: the test passes by getting through this
    // sequence.
    FreeCoinsOffer::FreeCoinsStoreOfferManager::ClaimOneOffer(Engine::Time::WallNow());
    icon->Destroy();
    driver->Wait(0.2);
}

TEST_F(AdOffersTest, FewerThanThreeGamesStartedShowNoOffer) {
    // Two games started instead of the default five: the icon is refused and the store opens
    // without its free-coins tile.
    StartWith(WithAds("ok"), 100, 2);
    Node& top = *SceneManager::Current().Root().FindDeep("Top");
    EXPECT_EQ(Screens::CreateFreeCoinsIcon(top), nullptr);
    Screens::ShowStore();
    driver->Wait(0.6);
    EXPECT_TRUE(Shows("StoreScreen"));
    EXPECT_FALSE(Shows("FreeCoinsStoreOffer"));
}

// Ads that never fill, never answer, or fail to show: the loading dialog goes, nothing is granted, and the
// offers can be tried again.
class FailingAdsTest : public AdOffersTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FailingAdsTest, TheLoadingDialogGoesAndNothingIsGranted) {
    StartWith(WithAds(GetParam()), 100);
    Screens::ShowGetItemWithAds("CAR_RACE_CAR", "CAR_10", {});
    driver->Wait(0.5);
    driver->TapNode("WatchAdButton");
    // One wait covers all three failure modes, including the ad that gives no answer, where the
    // loading dialog has to give up by itself.
    driver->Wait(7.5);
    EXPECT_FALSE(Shows("LoadingDialog"));
    EXPECT_FALSE(Shows("RewardedAd"));
    EXPECT_EQ(Steps(), 0);
    EXPECT_TRUE(Shows("GetItemWithAdsDialog"));
    EXPECT_TRUE(Dialog()->WatchAdButton->Interactable()) << "the player may try again";
    // The dialog must be gone before the store is tested, because both name their button
    // WatchAdButton and the next tap finds it by name.
    Dialog()->Hide();
    driver->Wait(0.5);

    Screens::ShowStore();
    driver->Wait(0.6);
    driver->TapNode("WatchAdButton");
    driver->Wait(7.5);
    EXPECT_FALSE(Shows("LoadingDialog"));
    EXPECT_FALSE(Shows("PurchaseCompletedDialog"));
    EXPECT_EQ(Coins(), 100);
    // A failed ad must not use up an offer, or the player would lose a claim without being paid.
    EXPECT_EQ(FreeCoinsOffer::FreeCoinsStoreOfferManager::OffersUsed().Value(), 0);
    ExpectLedgerBalanced(std::string("ads that are ") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Ads, FailingAdsTest, ::testing::Values("no-fill", "silent", "show-fails"));

} // namespace StoreFlow

namespace StoreFlow {

TEST_F(AdOffersTest, RandomFingersOverTheStoreAndItsAdsNeitherLoseNorMintCoins) {
    StartWith(WithAds("ok"), 100);
    Screens::ShowStore();
    driver->Wait(0.5);
    Platform::MonkeyOptions monkey;
    monkey.Seconds = 60;
    monkey.Fingers = 4;
    monkey.Spare = {"CloseButton"}; // the store stays, so the fingers reach its offer and its ads
    driver->Monkey(monkey);
    // An ad the fingers left open is sat through and closed.
    driver->Wait(6);
    if (Shows("RewardedAd"))
        driver->TapNode("Close");
    driver->Wait(4);
    // The number of claims is random, so the expected balance is derived from the offers used:
    // none leaves 100, one gives 400, two give 700. A reward without its claim, or a claim without
    // its reward, breaks the equality.
    const int claims = FreeCoinsOffer::FreeCoinsStoreOfferManager::OffersUsed().Value();
    EXPECT_LE(claims, 2);
    EXPECT_EQ(Coins(), 100 + 300 * claims) << claims << " claims";
    EXPECT_EQ(Events("FREE_COINS_STORE_OFFER_REWARD_GRANTED").size(), static_cast<std::size_t>(claims));
    EXPECT_FALSE(Shows("LoadingDialog")) << "no loading dialog outlives its ad";
    ExpectLedgerBalanced("random fingers over the store");
}

} // namespace StoreFlow
