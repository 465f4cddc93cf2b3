// The wallet and the unlocking of games.
#include "App/Core/CoreRemoteModels.hpp"
#include "MetaFixture.hpp"

#include <memory>

using namespace Zintworks::Duomino;

namespace {
// The tests drive CoinsManager and GamesManager against the saved values and check the balance,
// the running totals, the events sent and the listeners together. Where a test sets the balance
// directly it sets the source total to the same amount, since the ledger check compares the two.
// Coins move through Add and Spend, and UnlockGame spends on top of them.
struct CoinsTest : TestSupport::MetaFixture {};
} // namespace

TEST_F(CoinsTest, AddAndSpendKeepTheTotalsAndReportEachChange) {
    Persistence::Coins().Set(500);
    Persistence::TotalCoinsSource().Set(500);
    // The value lives for the program: its listener owns what it counts, and goes at the end.
    auto counted = std::make_shared<int>(0);
    // The reference reads the counter that the listener shares; the local pointer keeps it alive
    // for the whole test.
    const int& changes = *counted;
    const int listener = Persistence::Coins().AddListener([counted] { ++*counted; });

    const auto added = CoinsManager::Add(150, CoinIds::DAILY_SPIN);
    EXPECT_EQ(added.OldValue, 500);
    EXPECT_EQ(added.NewValue, 650);
    EXPECT_EQ(changes, 1);
    // The flag silences just the change listeners. The total still grows to 500 + 150 + 50 = 700,
    // and the event is still sent, as the two COINS_ADD entries below show.
    CoinsManager::Add(50, CoinIds::ARCADE_TOURNAMENT_COMPLETED, false);
    EXPECT_EQ(changes, 1) << "no change event when asked for none";
    EXPECT_EQ(Persistence::TotalCoinsSource().Value(), 700);

    // The balance goes from 700 to 700 - 900 = -200, which still equals the source total of 700
    // minus the sink total of 900.
    const auto spent = CoinsManager::Spend(900, CoinIds::AVATAR);
    EXPECT_EQ(spent.NewValue, -200) << "spending has no floor; callers check the balance";
    EXPECT_EQ(Persistence::TotalCoinsSink().Value(), 900);

    const auto add = analytics->Named("COINS_ADD");
    ASSERT_EQ(add.size(), 2u);
    EXPECT_EQ(add[0].ParamNames(), (std::vector<std::string>{"COINS", "COINS_SOURCE", "GAME_START_ID"}));
    EXPECT_EQ(add[0].Param("COINS"), "150");
    EXPECT_EQ(add[0].Param("COINS_SOURCE"), "DAILY_SPIN");
    const auto spend = analytics->Named("COINS_SPEND");
    ASSERT_EQ(spend.size(), 1u);
    EXPECT_EQ(spend[0].Param("COINS_SINK"), "AVATAR");
    ExpectLedgerBalanced("add and spend");
    Persistence::Coins().RemoveListener(listener);
}

TEST_F(CoinsTest, ANegativeAmountIsRefusedEitherWay) {
    Persistence::Coins().Set(100);
    Persistence::TotalCoinsSource().Set(100);
    const auto spend = CoinsManager::Spend(-1, CoinIds::GET_CUSTOMIZATION_PREFIX + "POOL_CUE");
    // A refused call returns the same old and new value, so a caller can tell that nothing moved.
    EXPECT_EQ(spend.OldValue, spend.NewValue);
    EXPECT_EQ(CoinsManager::Add(-50, CoinIds::DAILY_SPIN).NewValue, 100);
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(analytics->Sent.empty());
    EXPECT_TRUE(Contains(errors, "refused"));
    // A price of -1 stands for "not on offer" in the customization code, so a negative price must
    // not count as affordable, whatever the balance.
    EXPECT_FALSE(CoinsManager::CanAfford(-1));
    EXPECT_TRUE(CoinsManager::CanAfford(100));
    EXPECT_FALSE(CoinsManager::CanAfford(101));
    ExpectLedgerBalanced("refusals");
}

TEST_F(CoinsTest, TheFirstUnlockIsFreeAndLaterOnesPayTheListedPrice) {
    // The event lives for the program: its listener owns what it writes to, and goes at the end.
    auto unlocked = std::make_shared<std::vector<std::string>>();
    const auto listener =
        GamesManager::OnGameUnlocked().Add([unlocked](const std::string& id) { unlocked->push_back(id); });
    // These games are locked here so that the unlocks and price queries below start from a known
    // state.
    for (const char* id : {"AIR_HOCKEY", "SPIN_WARS", "ARCHERY", "CHESS", "LUDO"})
        GamesPersistence::Get(id).IsUnlocked.Set(false);

    EXPECT_EQ(GamesManager::GetUnlockGamePrice("SPIN_WARS"), 0);
    EXPECT_TRUE(GamesManager::UnlockGame("SPIN_WARS")) << "free with no coins";
    const auto spend = analytics->Named("COINS_SPEND");
    ASSERT_EQ(spend.size(), 1u);
    // The free unlock still goes through a spend of 0, so the sink is reported without changing
    // the totals.
    EXPECT_EQ(spend[0].Param("COINS"), "0");
    EXPECT_EQ(spend[0].Param("COINS_SINK"), "UNLOCK_GAME_SPIN_WARS");

    auto prices = GamePricesConfigModel::GetDefault();
    // A listed price of 0 is a real price and must be returned as 0, not treated as a missing row.
    prices.GamePrices.push_back({"LUDO", 0});
    OverrideDocument("GAME_PRICES_CONFIG", Engine::Json(prices));
    struct Case {
        const char* Game;
        int Price;
    };
    for (const Case c : {Case{"AIR_HOCKEY", 1000}, Case{"CHESS", 1000}, Case{"LUDO", 0}, Case{"SPIN_WARS", 1500}})
        EXPECT_EQ(GamesManager::GetUnlockGamePrice(c.Game), c.Price) << c.Game;

    // One coin below the price of 1000. The refusal must leave the lock, the counter and the
    // number of spend events as they were.
    Persistence::Coins().Set(999);
    Persistence::TotalCoinsSource().Set(999);
    EXPECT_FALSE(GamesManager::UnlockGame("AIR_HOCKEY")) << "one coin short";
    EXPECT_FALSE(GamesPersistence::Get("AIR_HOCKEY").IsUnlocked.Value());
    EXPECT_EQ(Persistence::UnlockedGames().Value(), 1);
    EXPECT_EQ(analytics->Named("COINS_SPEND").size(), 1u);

    // 999 + 1 covers the price exactly, so the balance ends at 0.
    CoinsManager::Add(1, CoinIds::DAILY_SPIN);
    EXPECT_TRUE(GamesManager::UnlockGame("AIR_HOCKEY"));
    EXPECT_EQ(Coins(), 0);
    // The game is already unlocked, so the call succeeds with an empty wallet and takes nothing.
    EXPECT_TRUE(GamesManager::UnlockGame("AIR_HOCKEY")) << "a second tap";
    EXPECT_EQ(analytics->Named("COINS_SPEND").size(), 2u) << "is not paid again";
    EXPECT_EQ(Persistence::UnlockedGames().Value(), 2);
    // The listener hears each real unlock once; the refused attempt and the second tap are not
    // reported.
    EXPECT_EQ(*unlocked, (std::vector<std::string>{"SPIN_WARS", "AIR_HOCKEY"}));
    ExpectLedgerBalanced("unlocks");
    GamesManager::OnGameUnlocked().Remove(listener);
}
