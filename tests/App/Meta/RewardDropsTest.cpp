// Reward drops: the lists and their positions, each kind of entry, the fallback coins, the reward document's
// entries of unknown kinds, and granting.
#include "App/Meta/Avatars/AvatarsManager.hpp"
#include "App/Meta/Customizations/CustomizationsManager.hpp"
#include "App/Meta/RewardDrops/RewardDropManager.hpp"
#include "MetaFixture.hpp"

using namespace Zintworks::Duomino;
using Outcome = Leagues::LeaguesGameOutcome;

namespace {
// The tests draw with GetReward, which picks an item and moves a saved list position, and grant
// with ApplyReward, which changes the balance or the locks. Keeping the two apart lets a test look
// at what was drawn before anything is paid.
struct RewardDropsTest : TestSupport::MetaFixture {
    // Installs a reward document before the manager first reads it (it keeps what it read for the process).
    void UseDocument(const Engine::Json& document) { OverrideDocument("REWARD_DROP_CONFIG", document); }
    // Adds the kind tag that the reader uses to choose a reward type. Entry("CoinsReward",
    // {{"Type", 1}, {"Amount", 70}}) gives an object whose $type is
    // "Zintworks.Duomino.RewardDropConfig+CoinsReward, Duomino" beside its Type and Amount.
    static Engine::Json Entry(const std::string& kind, Engine::Json members) {
        members["$type"] = "Zintworks.Duomino.RewardDropConfig+" + kind + ", Duomino";
        return members;
    }
    // An item that is not coins gives -1, so an unexpected kind fails the comparison with a plain
    // number, where std::get would throw.
    static int CoinsOf(const Item& item) {
        const auto* coins = std::get_if<ItemCoins>(&item);
        return coins ? coins->Amount : -1;
    }
};
} // namespace

TEST_F(RewardDropsTest, TheBuiltInConfigurationGivesTheStandardCoinsFromTheFirstMatch) {
    Item first = RewardDropManager::GetReward(*pool, GameMode::Standard2Player);
    EXPECT_EQ(CoinsOf(first), 100);
    EXPECT_EQ(Persistence::GlobalRewardIndex().Value(), 1) << "the global list's single Any entry is used up";
    // The fallback is not a list entry, so this second draw leaves the global position at 1.
    EXPECT_EQ(CoinsOf(RewardDropManager::GetReward(*pool, GameMode::StandardBot)), 100) << "then the fallback";
    EXPECT_EQ(Persistence::GlobalRewardIndex().Value(), 1);
    // Granting writes the transaction into the item itself, so first cannot be const and its
    // Transaction is read after this call. An OldValue of 0 also shows that the two draws above
    // paid nothing.
    RewardDropManager::ApplyReward(first, CoinIds::GAME_COMPLETED);
    const auto& transaction = std::get<ItemCoins>(first).Transaction;
    EXPECT_EQ(transaction.OldValue, 0);
    EXPECT_EQ(transaction.NewValue, 100);
    EXPECT_EQ(analytics->Named("COINS_ADD").at(0).Param("COINS_SOURCE"), "GAME_COMPLETED");
    ExpectLedgerBalanced("a coin reward");
}

TEST_F(RewardDropsTest, FallbackCoinsByModeAndOutcome) {
    struct Case {
        GameMode Mode;
        Outcome Result;
        int Coins;
    };
    // No other row expects 5, so the two rows that do show that a leagues match with no outcome
    // yet is paid like a loss.
    remote->AddInt("LEAGUES_LOSS_COINS_REWARD", 5);
    const std::vector<Case> cases = {
        {GameMode::Standard4Player, Outcome::NothingYet, 100},
        {GameMode::StandardBot, Outcome::Win, 100},
        {GameMode::Leagues, Outcome::Win, 250},
        {GameMode::Leagues, Outcome::Draw, 100},
        {GameMode::Leagues, Outcome::Loss, 5},
        {GameMode::Leagues, Outcome::NothingYet, 5},
        {GameMode::ArcadeTournament2Player, Outcome::Win, 50},
        {GameMode::None, Outcome::NothingYet, 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoinsOf(RewardDropManager::FallbackItem(c.Mode, c.Result)), c.Coins) << ToString(c.Mode);
}

TEST_F(RewardDropsTest, AGameListGoesFirstThenTheGlobalListThenTheFallback) {
    using namespace Engine;
    // The amounts all differ, so a drawn amount tells which list and which entry it came from.
    UseDocument(
        {{"GlobalList", {{"Rewards", {Entry("CoinsReward", {{"Type", 1}, {"Amount", 70}})}}}},
         {"GameLists",
          {{"POOL",
            {{"Rewards",
              {Entry("CoinsReward", {{"Type", 1}, {"Amount", 10}}), Entry("CoinsReward", {{"Type", 1}, {"Amount", 20}}),
               Entry("CoinsReward", {{"Type", 1}, {"Amount", 30}})}}}}}}});
    std::vector<int> poolCoins, ticTacToeCoins;
    // Draws one to three take 10, 20 and 30 from pool's own list, the fourth takes the global 70,
    // and the fifth finds both lists used up and gets the fallback of 100.
    for (int i = 0; i < 5; ++i)
        poolCoins.push_back(CoinsOf(RewardDropManager::GetReward(*pool, GameMode::Standard2Player)));
    // This draw has to follow pool's five: the global position is shared between games, so drawing
    // here first would have given tic-tac-toe the 70.
    ticTacToeCoins.push_back(CoinsOf(RewardDropManager::GetReward(*ticTacToe, GameMode::Standard2Player)));
    EXPECT_EQ(poolCoins, (std::vector<int>{10, 20, 30, 70, 100}));
    EXPECT_EQ(ticTacToeCoins, (std::vector<int>{100})) << "the global entry went to pool's fourth match";
    // Pool's own position stops at the length of its list; the fourth and fifth draws do not move
    // it.
    EXPECT_EQ(GamesPersistence::Get("POOL").RewardIndex.Value(), 3);
}

TEST_F(RewardDropsTest, EntriesOfUnknownOrMismatchedKindsUseTheirPositionAndGiveTheFallback) {
    // The unreadable coin entries ask for 99999 or for no number, so an entry that was wrongly
    // accepted would stand out among the 100s. The valid entry comes last to show that the ones
    // before it do not block the list.
    UseDocument({{"GlobalList",
                  {{"Rewards",
                    {Entry("JackpotReward", {{"Type", 1}, {"Amount", 99999}}), // a kind we do not build
                     Entry("CoinsReward", {{"Type", 2}, {"Amount", 99999}}),   // its Type disagrees
                     Entry("CoinsReward", {{"Type", 1}, {"Amount", "lots"}}),  // its members do not read
                     Engine::Json{{"Type", 1}, {"Amount", 99999}},             // no kind at all
                     {{"$type", "System.Diagnostics.Process, System"}, {"StartInfo", "calc"}},
                     Entry("CoinsReward", {{"Type", 1}, {"Amount", 40}})}}}},
                 {"GameLists", Engine::Json::object()}});
    std::vector<int> coins;
    for (int i = 0; i < 6; ++i)
        coins.push_back(CoinsOf(RewardDropManager::GetReward(*pool, GameMode::StandardBot)));
    EXPECT_EQ(coins, (std::vector<int>{100, 100, 100, 100, 100, 40}));
    // An entry that cannot be built still moves the position. If it did not, the draws would stay
    // on the first entry and the 40 would not be reached.
    EXPECT_EQ(Persistence::GlobalRewardIndex().Value(), 6);
}

TEST_F(RewardDropsTest, MissingListsCountAsEmpty) {
    // The document has neither list, yet its one setting must still be read.
    UseDocument({{"RewardRollerRolls", 3}});
    EXPECT_EQ(RewardDropManager::Config().RewardRollerRolls, 3);
    EXPECT_TRUE(RewardDropManager::Config().GlobalList.Rewards.empty());
    EXPECT_EQ(CoinsOf(RewardDropManager::GetReward(*pool, GameMode::Standard2Player)), 100);
    // An empty list has nothing to use up, so the position stays at 0 although a reward was given.
    EXPECT_EQ(Persistence::GlobalRewardIndex().Value(), 0);
}

TEST_F(RewardDropsTest, ADocumentReadsBackAsItWasWritten) {
    RewardDropConfig config = RewardDropConfig::GetDefault();
    // Two different kinds in one list show that each entry is written and read by its own tag and
    // not by its place.
    config.GameLists["CAR_RACE"].Rewards = {
        RewardDropConfig::AvatarReward{.CoinsFallback = 80},
        RewardDropConfig::CustomizationSpecificReward{
            .CustomizationId = "CAR_RACE_CAR", .ValueId = "CAR_3", .CoinsFallback = 60}};
    const Engine::Json written(config);
    EXPECT_EQ(written["GameLists"]["CAR_RACE"]["Rewards"][1]["$type"],
              "Zintworks.Duomino.RewardDropConfig+CustomizationSpecificReward, Duomino");
    const auto read = written.get<RewardDropConfig>();
    // Comparing the two JSON forms covers the whole configuration without a comparison for every
    // reward type.
    EXPECT_EQ(Engine::Json(read), written);
    // std::get throws if the entry came back as another kind, so this line checks the kind before
    // the value is compared.
    const auto& specific =
        std::get<RewardDropConfig::CustomizationSpecificReward>(read.GameLists.at("CAR_RACE").Rewards[1]);
    EXPECT_EQ(specific.ValueId, "CAR_3");
}

TEST_F(RewardDropsTest, AvatarAndCustomizationEntriesFallBackWhenNothingIsLeftToWin) {
    // The six fallback amounts differ, so the coins name the entry that fell back. In order the
    // draws give OWL, 12, 13, GOLDEN, FLAME and 16; 11, 14 and 15 do not appear because those
    // entries find something to win.
    UseDocument(
        {{"GlobalList",
          {{"Rewards",
            {Entry("AvatarReward", {{"Type", 2}, {"CoinsFallback", 11}}),
             Entry("AvatarReward", {{"Type", 2}, {"CoinsFallback", 12}}),
             Entry("CustomizationGameAnyReward", {{"Type", 3}, {"CoinsFallback", 13}}),
             Entry("CustomizationSpecificReward",
                   {{"Type", 5}, {"CustomizationId", "POOL_CUE"}, {"ValueId", "GOLDEN"}, {"CoinsFallback", 14}}),
             Entry("CustomizationSpecificReward",
                   {{"Type", 5}, {"CustomizationId", "POOL_CUE"}, {"ValueId", "GOLDEN"}, {"CoinsFallback", 15}}),
             Entry("CustomizationAnyReward", {{"Type", 4}, {"CoinsFallback", 16}})}}}}});
    // One locked avatar, then none.
    for (const auto& definition : Avatars::AvatarsManager::Config().Definitions)
        if (definition.Id != "OWL")
            Avatars::AvatarsManager::SetIsLocked(definition.Id, false);
    Item avatar = RewardDropManager::GetReward(*pool, GameMode::Standard2Player);
    ASSERT_EQ(TypeOf(avatar), ItemType::Avatar);
    EXPECT_EQ(std::get<ItemAvatar>(avatar).AvatarId, "OWL");
    // Granting unlocks OWL, the last locked avatar, which is what makes the next avatar entry fall
    // back to its 12 coins.
    RewardDropManager::ApplyReward(avatar, CoinIds::GAME_COMPLETED);
    EXPECT_EQ(CoinsOf(RewardDropManager::GetReward(*pool, GameMode::Standard2Player)), 12);

    // Pool's cue: every value unlocked, so the game's entry falls back.
    EXPECT_EQ(CoinsOf(RewardDropManager::GetReward(*pool, GameMode::Standard2Player)), 13);
    // A specific value while locked, and once unlocked another locked reward value of the game.
    CustomizationsPersistence::Get("POOL_CUE", "GOLDEN").IsUnlocked.Set(false);
    // FLAME is locked as well so that the fifth entry, which names GOLDEN again, has another value
    // to turn to.
    CustomizationsPersistence::Get("POOL_CUE", "FLAME").IsUnlocked.Set(false);
    Item specific = RewardDropManager::GetReward(*pool, GameMode::Standard2Player);
    ASSERT_EQ(TypeOf(specific), ItemType::Customization);
    EXPECT_EQ(std::get<ItemCustomization>(specific).ValueId, "GOLDEN");
    RewardDropManager::ApplyReward(specific, CoinIds::GAME_COMPLETED);
    EXPECT_TRUE(CustomizationsPersistence::Get("POOL_CUE", "GOLDEN").IsNew.Value());
    // GOLDEN was unlocked by the grant above, so the entry gives FLAME before it would resort to
    // its 15 coins.
    Item other = RewardDropManager::GetReward(*pool, GameMode::Standard2Player);
    ASSERT_EQ(TypeOf(other), ItemType::Customization);
    EXPECT_EQ(std::get<ItemCustomization>(other).ValueId, "FLAME");
    // FLAME was drawn but not granted, yet the entry pays tic-tac-toe 16 coins instead of handing
    // it a value of pool's.
    EXPECT_EQ(CoinsOf(RewardDropManager::GetReward(*ticTacToe, GameMode::Standard2Player)), 16)
        << "tic-tac-toe's values are not rewards";
    // The coin items above were drawn and never passed to ApplyReward, so the balance has not
    // moved.
    EXPECT_EQ(Coins(), 0) << "nothing here paid coins";
}

TEST_F(RewardDropsTest, TheRevealsMachinesHoldTheRewardAndWhatIsStillLocked) {
    Avatars::AvatarsManager::SetIsLocked("CAT", false);
    const auto avatars = RewardDropManager::AvatarMachineItemIds("CAT");
    // CAT was unlocked first, as it is by the time a granted avatar is revealed, so it has to be
    // added to the locked ones: 17 + 1 = 18.
    EXPECT_EQ(avatars.size(), 18u) << "the reward and the 17 still locked";
    // CAT is not at the front, so the order does not give the winner away by putting it first.
    EXPECT_EQ(avatars.front(), "BEAR");

    // Many locked reward values: at most 20 of them and the reward.
    TestSupport::RegisterTestGame("KNIFE_THROW", false, [](GameData& game) {
        CustomizationData knives;
        knives.Id = "KNIFE_THROW_KNIFE";
        // Thirty values are more than the limit of 20, so the list has to be cut.
        for (int i = 0; i < 30; ++i)
            knives.Customizations.push_back({"KNIFE_" + std::to_string(i), "", "", Engine::Colors::White, true});
        game.Customizations.push_back(knives);
    });
    for (int i = 0; i < 30; ++i)
        CustomizationsPersistence::Get("KNIFE_THROW_KNIFE", "KNIFE_" + std::to_string(i)).IsUnlocked.Set(false);
    // The reward belongs to another set than the thirty locked values, so it cannot be among the
    // 20 taken from them, and the size is exactly 20 + 1, with the reward last.
    const auto entries = RewardDropManager::CustomizationMachineItemIds({"POOL_CUE", "GOLDEN"});
    EXPECT_EQ(entries.size(), 21u);
    EXPECT_EQ(entries.back(), "POOL_CUE|GOLDEN");
    // Here the reward is itself one of the locked values and may be among those taken, so the size
    // has an upper bound only.
    const auto mine = RewardDropManager::CustomizationMachineItemIds({"KNIFE_THROW_KNIFE", "KNIFE_3"});
    EXPECT_LE(mine.size(), 21u);
    // The reward must be present, and must not be listed a second time when it was also taken as a
    // locked value.
    EXPECT_EQ(std::count(mine.begin(), mine.end(), "KNIFE_THROW_KNIFE|KNIFE_3"), 1);
}
