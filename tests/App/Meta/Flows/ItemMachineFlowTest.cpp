/*
 * Exercises the item machine, which takes a price, rolls a strip of entries and unlocks the
 * winner, both through the avatar dialog and through requests built by hand. The tests start the
 * app with a set number of coins, tap through the screens with the driver, then compare coins,
 * unlocked items and the ledger. Timing matters throughout: the price is taken when the roll
 * starts, while the item arrives when it ends or is cut short. The avatar dialog and the machine
 * both name their button GetButton, so a tap reaches whichever is in front at that moment.
 */
#include "StoreFlowFixture.hpp"

#include "App/Meta/Avatars/AvatarWidgets.hpp"
#include "App/Meta/Avatars/AvatarsManager.hpp"
#include "App/Meta/ItemMachine/ItemMachineDialog.hpp"
#include "Engine/Core/Random.hpp"

namespace StoreFlow {

using namespace Zintworks::Duomino;
using Avatars::AvatarsManager;
using ItemMachine::ItemMachineDialog;

namespace {

int UnlockedAvatars() {
    return static_cast<int>(Avatars::AvatarsPersistence::UnlockedAvatars().Value().size());
}

// Returns null if the dialog did not appear, so callers check before using it. The scene owns the
// dialog, and the pointer is good only while it stays open.
Avatars::AvatarDialog* OpenAvatars(Platform::Driver& driver) {
    Screens::ShowAvatarDialog();
    driver.Wait(0.5);
    auto* dialog = SceneManager::Current().Root().GetInChildren<Avatars::AvatarDialog>();
    return dialog;
}

// The callback keeps the pointer to the caller's list, so that list must outlive the machine,
// including a roll that is finished by a scene change.
ItemMachineRequest ThreeColours(int price, std::vector<std::string>* unlocked) {
    ItemMachineRequest request;
    request.Price = price;
    for (const char* id : {"RED", "GREEN", "BLUE"})
        request.Entries.push_back({id, "Cat_256", id});
    request.OnItemUnlock = [unlocked](const ItemMachineEntry& entry) { unlocked->push_back(entry.ItemId); };
    request.TitleText = "UNLOCKED";
    request.CoinSinkId = "GET_CUSTOMIZATION_TEST";
    return request;
}

} // namespace

TEST_F(StoreFlowTest, TheAvatarMachineChargesOnceUnlocksOneAndOffersTheNextRoll) {
    // At 1000 a roll, 2500 coins would cover two, so a double charge would show as 500 instead of
    // being hidden by an empty purse. It also leaves enough for the next roll to be offered.
    Start(2500);
    auto* dialog = OpenAvatars(*driver);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Items().size(), 18u);
    EXPECT_EQ(UnlockedAvatars(), 3) << "the three default avatars";
    EXPECT_TRUE(Shows("SaveButton"));
    EXPECT_TRUE(Shows("GetSmallButton"));
    dialog->Select("LION");
    driver->Wait(0.4);
    EXPECT_FALSE(Shows("SaveButton")) << "a locked avatar cannot be saved";
    ASSERT_TRUE(Shows("GetButton"));

    driver->TapNode("GetButton");
    driver->TapNode("GetButton");
    driver->Wait(0.5);
    auto* machine = SceneManager::Current().Root().GetInChildren<ItemMachineDialog>();
    ASSERT_NE(machine, nullptr);
    // 18 avatars less the 3 defaults leaves 15 to win; after one win the next machine holds 14.
    EXPECT_EQ(machine->Request().Entries.size(), 15u);
    EXPECT_EQ(machine->GetButtonLabel->PlainText(), "GET RANDOM");
    driver->TapNode("GetButton");
    driver->TapNode("GetButton");
    // Checked before the roll is waited for, since the price is taken at the tap and not when the
    // item is won.
    EXPECT_EQ(Coins(), 1500) << "one roll paid, whatever the taps";
    ASSERT_TRUE(driver->UntilNode("ClaimButton", 8));
    EXPECT_EQ(UnlockedAvatars(), 4);
    // The winner is random, so its id is read from the machine, and this has to happen before the
    // claim replaces that machine with the next one.
    const std::string won = machine->Unlocked()->ItemId;
    EXPECT_FALSE(AvatarsManager::IsLocked(won));
    EXPECT_EQ(dialog->Selected()->AvatarId(), won) << "the dialog selects the won avatar";
    EXPECT_EQ(Avatars::AvatarsPersistence::AvatarId().Value(), "CAT") << "winning does not save it";

    driver->TapNode("ClaimButton");
    driver->TapNode("ClaimButton");
    driver->Wait(1.2);
    auto machines = SceneManager::Current().Root().GetAllInChildren<ItemMachineDialog>();
    ASSERT_EQ(machines.size(), 1u) << "one next roll, not two";
    EXPECT_EQ(machines[0]->Request().Entries.size(), 14u);
    driver->TapNode("CloseButton");
    driver->Wait(0.6);
    EXPECT_TRUE(SceneManager::Current().Root().GetAllInChildren<ItemMachineDialog>().empty());
    EXPECT_EQ(Coins(), 1500) << "closing before a roll charges nothing";

    driver->TapNode("SaveButton");
    driver->Wait(0.5);
    EXPECT_EQ(Avatars::AvatarsPersistence::AvatarId().Value(), won);
    ExpectLedgerBalanced("an avatar roll");
}

TEST_F(StoreFlowTest, OneCoinShortShowsNotEnoughCoinsAndRollsNothing) {
    // One coin under the price of 1000. The first GetButton still opens the machine; the refusal
    // comes at the second, which asks for the roll.
    Start(999);
    auto* dialog = OpenAvatars(*driver);
    ASSERT_NE(dialog, nullptr);
    dialog->Select("FOX");
    driver->Wait(0.4);
    driver->TapNode("GetButton");
    driver->Wait(0.6);
    driver->TapNode("GetButton");
    driver->Wait(0.5);
    EXPECT_TRUE(Shows("NotEnoughCoinsDialog"));
    EXPECT_EQ(Coins(), 999);
    EXPECT_EQ(UnlockedAvatars(), 3);
}

TEST_F(StoreFlowTest, AMachineGoneMidRollStillGivesThePaidItem) {
    Start(300);
    std::vector<std::string> unlocked;
    Screens::ShowItemMachine(ThreeColours(100, &unlocked));
    driver->Wait(0.5);
    driver->TapNode("GetButton");
    driver->Wait(0.3);
    ASSERT_TRUE(unlocked.empty()) << "still rolling";
    // Reloading the scene removes the machine after it has been paid but before it has stopped.
    // The item must then be handed over exactly once, against the 100 coins already taken.
    SceneManager::Load(SceneName);
    driver->Wait(0.5);
    EXPECT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(Coins(), 200);
    ExpectLedgerBalanced("a roll cut short");
}

TEST_F(StoreFlowTest, TheMachineRefusesRequestsThatWouldPayThePlayerOrRollNothing) {
    Start(300);
    std::vector<std::string> unlocked;
    // Three requests to refuse: a negative price, which would add coins, an empty list of entries,
    // and a winner that is not among the entries. Each must return null and log one line naming
    // the item machine.
    auto free = ThreeColours(-1, &unlocked);
    EXPECT_EQ(ItemMachineDialog::Open(free), nullptr);
    auto none = ThreeColours(100, &unlocked);
    none.Entries.clear();
    EXPECT_EQ(ItemMachineDialog::Open(none), nullptr);
    auto stranger = ThreeColours(100, &unlocked);
    stranger.WinnerId = "PURPLE";
    EXPECT_EQ(ItemMachineDialog::Open(stranger), nullptr);
    driver->Wait(0.3);
    EXPECT_FALSE(Shows("ItemMachineDialog"));
    int refused = 0;
    for (const Platform::LogLine& line : driver->TakeLog())
        refused += line.Text.find("item machine") != std::string::npos;
    EXPECT_EQ(refused, 3);
    EXPECT_EQ(Coins(), 300);
}

TEST_F(StoreFlowTest, ForcedWinnersAndOneEntryMachines) {
    const std::vector<ItemMachineEntry> entries{{"A", "Cat_256"}, {"B", "Cat_256"}, {"C", "Cat_256"}};
    for (int seed = 0; seed < 20; ++seed) {
        Engine::Random::Shared().Seed(static_cast<std::uint64_t>(seed));
        // The strip holds indexes into the entries and its last slot is where the roll stops,
        // hence the check on back().
        const auto strip = ItemMachineDialog::BuildStrip(entries, "B");
        ASSERT_EQ(strip.size(), 20u);
        EXPECT_EQ(entries[static_cast<std::size_t>(strip.back())].ItemId, "B");
        for (int entry = 0; entry < 3; ++entry) {
            // 20 slots shared by 3 entries give 7, 7 and 6. Writing the winner over the last slot,
            // instead of swapping it there, could give counts such as 8 or 5.
            const auto times = std::count(strip.begin(), strip.end(), entry);
            EXPECT_TRUE(times == 6 || times == 7) << "the winner is swapped in, not added: " << times;
        }
    }
    const auto two = ItemMachineDialog::BuildStrip({{"A", "Cat_256"}, {"B", "Cat_256"}}, "");
    // Starts at 2 because each slot is compared with the one two places before it.
    for (std::size_t k = 2; k < two.size(); ++k)
        EXPECT_EQ(two[k], two[k - 2]) << "two entries alternate";

    Start(50);
    std::vector<std::string> unlocked;
    auto one = ThreeColours(50, &unlocked);
    // Keeps RED alone. The price of 50 equals the whole balance, so this also shows that having
    // exactly enough is accepted.
    one.Entries.resize(1);
    Screens::ShowItemMachine(one);
    driver->Wait(0.5);
    EXPECT_TRUE(Shows("LastItemText"));
    EXPECT_TRUE(driver->UntilText("GET", 1));
    driver->TapNode("GetButton");
    driver->Wait(0.2);
    EXPECT_EQ(unlocked, std::vector<std::string>{"RED"}) << "one entry wins at once";
    EXPECT_EQ(Coins(), 0);
    ASSERT_TRUE(driver->UntilNode("ClaimButton", 3));
    driver->TapNode("ClaimButton");
    driver->Wait(1.5);
    // The first machine has to be gone before the reveal opens, or the wait for ClaimButton below
    // could find the old one. It also shows that no next roll follows when the last item is won.
    ASSERT_FALSE(Shows("ItemMachineDialog"));

    // The price is 500 and the balance is 0, so the reveal can succeed only if AutoRoll skips the
    // charge. It also starts without a tap.
    auto reveal = ThreeColours(500, &unlocked);
    reveal.WinnerId = "BLUE";
    reveal.AutoRoll = true;
    Screens::ShowItemMachine(reveal);
    ASSERT_TRUE(driver->UntilNode("ClaimButton", 8));
    EXPECT_EQ(unlocked.back(), "BLUE");
    EXPECT_EQ(Coins(), 0) << "a reveal charges nothing";
    ExpectLedgerBalanced("a reveal");
}

TEST_F(StoreFlowTest, RandomFingersOverTheAvatarsNeitherLoseNorMintCoins) {
    Start(5000);
    OpenAvatars(*driver);
    Platform::MonkeyOptions monkey;
    monkey.Seconds = 40;
    monkey.Fingers = 3;
    driver->Monkey(monkey);
    // Lets a roll that the fingers left running finish. A roll paid for but not yet unlocked would
    // make the balance look 1000 short.
    driver->Wait(8);
    // The three default avatars were not paid for. With two won, for example, the count is 5 and
    // the balance must be 3000.
    const int won = UnlockedAvatars() - 3;
    EXPECT_EQ(Coins(), 5000 - 1000 * won) << won << " avatars won";
    ExpectLedgerBalanced("random fingers");
}

} // namespace StoreFlow
