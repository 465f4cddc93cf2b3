// Customization values: persisted state, prices, unlocking, and the option dialog's rules.
#include "App/Core/Startup.hpp"
#include "App/Meta/Customizations/CustomizationsManager.hpp"
#include "Engine/Core/Time.hpp"
#include "MetaFixture.hpp"

using namespace Zintworks::Duomino;
using Engine::DateTime;

namespace {
// The clock stands still at a time the tests choose, which makes unlock times exact and lets a
// test place unlocks on different days. The tests read and change the saved state of single values
// through CustomizationsPersistence, and CustomizationsManager turns that state and the price
// document into prices, dialog order, rolls and purchases. Values count as unlocked until
// something locks them, so most tests first lock the ones they need.
class FixedClock final : public Engine::Clock {
public:
    double MonotonicSeconds() override { return 0; }
    DateTime LocalNow() override { return Now; }
    DateTime Now = DateTime::FromCivil(2026, 3, 10, 9);
};

struct CustomizationsTest : TestSupport::MetaFixture {
    void SetUp() override {
        MetaFixture::SetUp();
        // Only a pointer to the fixture's member is handed over, so it has to be withdrawn before
        // the fixture is destroyed.
        Engine::Time::SetClock(&clock);
    }
    void TearDown() override {
        // A null pointer takes the fixed clock out of use; left in place, Engine::Time would point
        // to a destroyed object in the next test.
        Engine::Time::SetClock(nullptr);
        MetaFixture::TearDown();
    }
    // The result is dereferenced without a check, so these helpers work only for ids that exist in
    // the loaded data.
    const CustomizationData& Cue() { return *CustomizationsManager::FindCustomizationData("POOL_CUE"); }
    const CustomizationData& Sizes() { return *CustomizationsManager::FindCustomizationData("TIC_TAC_TOE_BOARD_SIZE"); }
    FixedClock clock;
};

std::vector<std::string> Ids(const std::vector<const Customization*>& values) {
    std::vector<std::string> ids;
    for (const Customization* value : values)
        ids.push_back(value->Id);
    return ids;
}
} // namespace

TEST_F(CustomizationsTest, ValuesAreUnlockedUntilTheFirstLaunchLocksTheListedOnes) {
    EXPECT_TRUE(CustomizationsManager::IsUnlocked("POOL_CUE", "GOLDEN"));
    EXPECT_FALSE(StoredFile().contains("POOL_CUE_GOLDEN_IS_UNLOCKED")) << "reading writes nothing";
    EXPECT_EQ(CustomizationsPersistence::Get("POOL_CUE", "GOLDEN").IsUnlocked.Key(), "POOL_CUE_GOLDEN_IS_UNLOCKED");
    // The addresses are compared: the joined id and the pair must lead to one shared object, so
    // that a change made through one is seen through the other.
    EXPECT_EQ(&CustomizationsPersistence::Get("POOL_CUE_GOLDEN"),
              &CustomizationsPersistence::Get("POOL_CUE", "GOLDEN"));

    Startup::CountLaunch();
    for (const char* value : {"FLOWERS", "FLAME", "GOLDEN"})
        EXPECT_FALSE(CustomizationsManager::IsUnlocked("POOL_CUE", value)) << value;
    // CLASSIC is not among the values that the first launch locks, so the player has a cue from
    // the start.
    EXPECT_TRUE(CustomizationsManager::IsUnlocked("POOL_CUE", "CLASSIC"));
    EXPECT_FALSE(CustomizationsManager::IsUnlocked("CAR_RACE_CAR", "CAR_2")) << "locked though its game is not built";
    // The key is the customization id followed by the value id, which is why BOARD_SIZE appears
    // twice.
    EXPECT_FALSE(StoredFile()["TIC_TAC_TOE_BOARD_SIZE_BOARD_SIZE_7X7_IS_UNLOCKED"].get<bool>());
}

TEST_F(CustomizationsTest, PricesOfDirectBuyAndRollsWithTheirFallbacks) {
    struct Case {
        const char* Customization;
        const char* Value;
        int Expected;
    };
    // A direct-buy value without a row of its own falls back to 500. A price of -1 means that the
    // value cannot be bought.
    const std::vector<Case> direct = {
        {"TIC_TAC_TOE_BOARD_SIZE", "BOARD_SIZE_7X7", 500}, // its row
        {"TIC_TAC_TOE_BOARD_SIZE", "BOARD_SIZE_5X5", 500}, // no row
        {"POOL_CUE", "GOLDEN", -1},                        // not direct-buy: won, not bought
        {"NO_SUCH_CUSTOMIZATION", "X", -1},                // unknown
    };
    for (const Case& c : direct)
        EXPECT_EQ(CustomizationsManager::GetCustomizationPrice(c.Customization, c.Value), c.Expected) << c.Value;
    // The new document replaces the prices used above. It holds one negative price and one of
    // zero, and leaves out roll prices altogether.
    OverrideDocument(
        "CUSTOMIZATION_PRICES_CONFIG",
        Engine::Json{{"CustomizationPrices",
                      {{{"CustomizationId", "TIC_TAC_TOE_BOARD_SIZE"}, {"ValueId", "BOARD_SIZE_7X7"}, {"Price", -20}},
                       {{"CustomizationId", "TIC_TAC_TOE_BOARD_SIZE"}, {"ValueId", "BOARD_SIZE_5X5"}, {"Price", 0}}}}});
    EXPECT_EQ(CustomizationsManager::GetCustomizationPrice(Sizes(), "BOARD_SIZE_7X7"), 500) << "a negative row";
    // Zero is kept as a price, while the negative row above is ignored and gives the fallback of
    // 500.
    EXPECT_EQ(CustomizationsManager::GetCustomizationPrice(Sizes(), "BOARD_SIZE_5X5"), 0);
    EXPECT_EQ(CustomizationsManager::GetRollRandomPrice("POOL_CUE"), -1) << "this document has no roll row";
}

TEST_F(CustomizationsTest, UnlockingMarksTheValueNewUntilItsDialogHides) {
    // Values start unlocked, so this one is locked first to give the unlock something to change.
    CustomizationsPersistence::Get("POOL_CUE", "FLAME").IsUnlocked.Set(false);
    EXPECT_TRUE(CustomizationsManager::UnlockCustomization("POOL_CUE", "FLAME"));
    auto& flame = CustomizationsPersistence::Get("POOL_CUE", "FLAME");
    EXPECT_TRUE(flame.IsUnlocked.Value());
    EXPECT_TRUE(flame.IsNew.Value());
    EXPECT_EQ(flame.UnlockTime.Value(), clock.Now);
    // The new mark and the unlock time are kept in a separate file from the unlocked flag, with
    // the time stored as ticks.
    const Engine::Json extras = StoredFile("customizationsextras");
    EXPECT_EQ(extras["POOL_CUE_FLAME_IS_NEW"], true);
    EXPECT_EQ(extras["POOL_CUE_FLAME_UNLOCK_TIME"], clock.Now.Ticks);

    CustomizationsManager::ClearIsNew("NO_SUCH_CUSTOMIZATION");
    EXPECT_TRUE(flame.IsNew.Value()) << "an unknown customization changes nothing";
    // Clearing works for the whole customization, so the value does not have to be named.
    CustomizationsManager::ClearIsNew("POOL_CUE");
    EXPECT_FALSE(flame.IsNew.Value());
}

TEST_F(CustomizationsTest, TheDialogOrdersChoiceThenUnlockedLatestFirstThenLocked) {
    // No value has an unlock time yet. The persisted choice moves to the front and the other three
    // stay in the asset's order.
    EXPECT_EQ(Ids(CustomizationsManager::SortForDialog(Cue(), "GOLDEN")),
              (std::vector<std::string>{"GOLDEN", "CLASSIC", "FLOWERS", "FLAME"}))
        << "values never unlocked by anything tie, and keep the asset's order";
    // After this GOLDEN is unlocked on 1 March and FLAME on 5 March. FLOWERS stays locked, and
    // CLASSIC stays unlocked but without an unlock time.
    for (const char* value : {"FLOWERS", "FLAME", "GOLDEN"})
        CustomizationsPersistence::Get("POOL_CUE", value).IsUnlocked.Set(false);
    clock.Now = DateTime::FromCivil(2026, 3, 1);
    CustomizationsManager::UnlockCustomization("POOL_CUE", "GOLDEN");
    clock.Now = DateTime::FromCivil(2026, 3, 5);
    CustomizationsManager::UnlockCustomization("POOL_CUE", "FLAME");
    struct Case {
        const char* Persisted;
        std::vector<std::string> Expected;
    };
    // For GOLDEN the choice comes first, then FLAME as the latest unlock, then CLASSIC, which has
    // no unlock time, then the locked FLOWERS. The last row shows that a persisted value goes
    // first even while it is locked.
    const std::vector<Case> cases = {
        {"CLASSIC", {"CLASSIC", "FLAME", "GOLDEN", "FLOWERS"}},
        {"GOLDEN", {"GOLDEN", "FLAME", "CLASSIC", "FLOWERS"}},
        // A persisted id that names no value: no first place; the dialog selects the first tile.
        {"LIGHTSABER", {"FLAME", "GOLDEN", "CLASSIC", "FLOWERS"}},
        {"FLOWERS", {"FLOWERS", "FLAME", "GOLDEN", "CLASSIC"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ids(CustomizationsManager::SortForDialog(Cue(), c.Persisted)), c.Expected) << c.Persisted;
}

TEST_F(CustomizationsTest, TheRollIsOfferedOnlyWithSomethingToWinAndAPrice) {
    EXPECT_FALSE(CustomizationsManager::CanGetRandom(Cue())) << "nothing locked";
    CustomizationsPersistence::Get("POOL_CUE", "FLAME").IsUnlocked.Set(false);
    // CLASSIC is locked as well but may not be a reward, so FLAME remains the one candidate.
    CustomizationsPersistence::Get("POOL_CUE", "CLASSIC").IsUnlocked.Set(false);
    EXPECT_EQ(CustomizationsManager::GetRandomCandidates(Cue()), (std::vector<std::string>{"FLAME"}))
        << "only values that may be rewards";
    EXPECT_TRUE(CustomizationsManager::CanGetRandom(Cue()));
    // This gives the board size a locked value, so the refusal below comes from the missing roll
    // price and not from having nothing to win.
    CustomizationsPersistence::Get("TIC_TAC_TOE_BOARD_SIZE", "BOARD_SIZE_7X7").IsUnlocked.Set(false);
    EXPECT_FALSE(CustomizationsManager::CanGetRandom(Sizes())) << "no roll row: a roll would pay the player";
}

TEST_F(CustomizationsTest, BuyingPaysTheDirectPriceOrChangesNothing) {
    CustomizationsPersistence::Get("TIC_TAC_TOE_BOARD_SIZE", "BOARD_SIZE_7X7").IsUnlocked.Set(false);
    // One coin below the price of 500.
    CoinsManager::Add(499, CoinIds::DAILY_SPIN);
    EXPECT_EQ(CustomizationsManager::Buy(Sizes(), "BOARD_SIZE_7X7"), CustomizationsManager::BuyResult::NotEnoughCoins);
    EXPECT_FALSE(CustomizationsManager::IsUnlocked("TIC_TAC_TOE_BOARD_SIZE", "BOARD_SIZE_7X7"));
    EXPECT_TRUE(analytics->Named("COINS_SPEND").empty());

    // 499 + 101 = 600, and the purchase leaves 100.
    CoinsManager::Add(101, CoinIds::DAILY_SPIN);
    EXPECT_EQ(CustomizationsManager::Buy(Sizes(), "BOARD_SIZE_7X7"), CustomizationsManager::BuyResult::Bought);
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(CustomizationsPersistence::Get("TIC_TAC_TOE_BOARD_SIZE", "BOARD_SIZE_7X7").IsNew.Value());
    const auto spend = analytics->Named("COINS_SPEND");
    ASSERT_EQ(spend.size(), 1u);
    // The sink names only the customization; which value was bought can be read from the unlock
    // event.
    EXPECT_EQ(spend[0].Param("COINS_SINK"), "GET_CUSTOMIZATION_TIC_TAC_TOE_BOARD_SIZE");
    const auto unlocked = analytics->Named("CUSTOMIZATION_UNLOCKED");
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0].ParamNames(), (std::vector<std::string>{"CUSTOMIZATION_ID", "CUSTOMIZATION_VALUE_ID",
                                                                  "TOTAL_GAMES_COMPLETED", "COINS_BEFORE"}));
    // This is the balance before the payment, 600, although the event belongs to a purchase that
    // leaves 100.
    EXPECT_EQ(unlocked[0].Param("COINS_BEFORE"), "600");

    EXPECT_EQ(CustomizationsManager::Buy(Sizes(), "BOARD_SIZE_7X7"), CustomizationsManager::BuyResult::AlreadyUnlocked);
    // GOLDEN was never locked in this test, yet the answer is NotForSale: whether a value can be
    // bought at all is decided before whether it is already owned.
    EXPECT_EQ(CustomizationsManager::Buy(Cue(), "GOLDEN"), CustomizationsManager::BuyResult::NotForSale);
    // A missing price row gives the fallback of 500 for a direct-buy customization, so Buy must
    // reject an unknown value by more than its price.
    EXPECT_EQ(CustomizationsManager::Buy(Sizes(), "BOARD_SIZE_9X9"), CustomizationsManager::BuyResult::NotForSale);
    // None of the three refused purchases took a coin.
    EXPECT_EQ(Coins(), 100);
    ExpectLedgerBalanced("buying");
}
