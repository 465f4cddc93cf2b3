/*
 * Plays the coin side of the store: the bar's count and its flying coins, price tags, the store
 * screen, and the dialogs for coins received and coins missing. Balance and picture are separate
 * things here. CoinsManager changes the saved coins at once and returns the old and new values,
 * and a Screens call then animates from one to the other, so the tests look at both. The waits are
 * tied to the stages of those animations, and a change to their timing has to be followed here.
 */
#include "StoreFlowFixture.hpp"

#include "App/Meta/Coins/CoinsManager.hpp"
#include "App/Meta/Coins/CoinsWidgets.hpp"

namespace StoreFlow {

using Zintworks::Duomino::CoinsManager;

namespace {
// Taking the sounds also clears them, so a test that asks about several names keeps the returned
// list.
std::vector<std::string> SoundNames(Platform::Driver& driver) {
    std::vector<std::string> names;
    for (const Platform::SoundPlayed& sound : driver.TakeSounds())
        names.push_back(sound.Name);
    return names;
}
bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
} // namespace

TEST_F(StoreFlowTest, CoinsBarFollowsTheBalanceAndCountsUpWhileCoinsFly) {
    Start(500);
    EXPECT_EQ(TextOf("CoinsBarLabel"), "500");
    EXPECT_EQ(TextOf("CoinsText"), "1000");

    const auto gain = CoinsManager::Add(300, "GAME_COMPLETED", false);
    // Drops what was heard so far, so the sounds checked below belong to the count-up.
    driver->TakeSounds();
    Screens::AnimateCoinsBars(gain.OldValue, gain.NewValue, {0, 0, 0});
    driver->Wait(0.1);
    EXPECT_EQ(TextOf("CoinsBarLabel"), "500") << "the count waits for the coins to fly";
    EXPECT_TRUE(Shows("CoinsParticles"));
    // The checks fall at about 0.1, 0.9 and 1.9 seconds after the start: still 500, strictly
    // between 500 and 800, then 800.
    driver->Wait(0.8);
    const int midway = std::stoi(TextOf("CoinsBarLabel"));
    EXPECT_GT(midway, 500);
    EXPECT_LT(midway, 800);
    driver->Wait(1);
    EXPECT_EQ(TextOf("CoinsBarLabel"), "800");
    EXPECT_FALSE(Shows("CoinsParticles")) << "the coins went back under the bar";
    const auto sounds = SoundNames(*driver);
    EXPECT_TRUE(Has(sounds, "CollectCoins1"));
    EXPECT_TRUE(Has(sounds, "CollectCoins2"));

    // A later change outside any animation shows at once.
    CoinsManager::Spend(100, "AVATAR", true);
    driver->Wait(0.1);
    EXPECT_EQ(TextOf("CoinsBarLabel"), "700");
    ExpectLedgerBalanced("a count-up and a spend");
}

TEST_F(StoreFlowTest, ABarDestroyedMidCountTakesItsFlyingCoinsWithIt) {
    Start(100);
    Screens::AnimateCoinsBars(100, 400, {0, 0, 0});
    // Long enough for the coins to be in the air, which the next check makes sure of before the
    // bar goes.
    driver->Wait(0.6);
    ASSERT_TRUE(Shows("CoinsParticles"));
    SceneManager::Current().Root().FindDeep("CoinsBar")->Destroy();
    driver->Wait(2);
    EXPECT_FALSE(Shows("CoinsParticles"));
    // Shows looks only at what is on screen. Searching the scene tree also finds an emitter that
    // is left behind unseen.
    EXPECT_EQ(SceneManager::Current().Root().FindDeep("CoinsParticles"), nullptr) << "no orphaned emitter";
}

TEST_F(StoreFlowTest, PriceTagsReadFreeWithoutACoin) {
    Start(0);
    Node& column = *SceneManager::Current().Root().FindDeep("PriceTag")->Parent();
    auto* tag = Screens::CreatePriceTag(column, 0).Get<Zintworks::Duomino::Coins>();
    ASSERT_NE(tag, nullptr);
    driver->Wait(0.1);
    EXPECT_EQ(tag->Text->PlainText(), "FREE");
    EXPECT_FALSE(tag->Icon->GetNode().ActiveSelf());
    // The same tag is changed in place, so both the number and the hidden coin have to come back.
    tag->SetPrice(250);
    EXPECT_EQ(tag->Text->PlainText(), "250");
    EXPECT_TRUE(tag->Icon->GetNode().ActiveSelf());
}

TEST_F(StoreFlowTest, TheBarOpensTheStoreWhichClosesOnceForTwoFingers) {
    Start(1250);
    driver->TapNode("CoinsBarLabel");
    ASSERT_TRUE(driver->UntilNode("StoreScreen", 1));
    driver->Wait(0.4);
    EXPECT_TRUE(Shows("FreeCoinsStoreOffer")) << "five games started: the offer shows";
    // Two fingers on the close button in the same frame.
    driver->Request(R"({"do":"nodes"})");
    const Json nodes = driver->Request(R"({"do":"nodes"})")["nodes"];
    Json close;
    for (const Json& node : nodes)
        if (node["name"] == "CloseButton")
            close = node["rect"];
    // If no close button was found the value is still null, and the test stops before reading its
    // numbers.
    ASSERT_TRUE(close.is_array());
    // The rectangle is x, y, width, height, so [100, 40, 80, 60] gives the centre (140, 70).
    const Vec2 at{close[0].get<float>() + close[2].get<float>() / 2, close[1].get<float>() + close[3].get<float>() / 2};
    driver->Touch(0, FingerEvent::Down, at);
    // Eight units to the side: a separate finger, still meant for the same button.
    driver->Touch(1, FingerEvent::Down, at + Vec2(8, 0));
    driver->RunFrames(1);
    driver->Touch(0, FingerEvent::Up);
    driver->Touch(1, FingerEvent::Up);
    driver->Wait(0.5);
    EXPECT_FALSE(Shows("StoreScreen"));
    EXPECT_EQ(Coins(), 1250);
}

TEST_F(StoreFlowTest, CoinsReceivedCountsIntoItsBarOnceAndGoes) {
    Start(500);
    const auto gain = CoinsManager::Add(300, "FREE_COINS_STORE_OFFER", true);
    Screens::ShowPurchaseCompleted(gain.OldValue, gain.NewValue);
    driver->Wait(0.5);
    EXPECT_TRUE(driver->UntilText("300", 1));
    driver->TapNode("ClaimButton");
    // The second tap must change nothing. The coins were added before the dialog opened, so
    // claiming moves only the picture and the balance stays at 800.
    driver->TapNode("ClaimButton");
    driver->Wait(1.6);
    EXPECT_TRUE(Shows("PurchaseCompletedDialog"));
    driver->Wait(0.8);
    EXPECT_FALSE(Shows("PurchaseCompletedDialog"));
    EXPECT_EQ(Coins(), 800);
    EXPECT_EQ(TextOf("CoinsBarLabel"), "800");
    ExpectLedgerBalanced("coins received");
}

TEST_F(StoreFlowTest, NotEnoughCoinsShakesOffersFreeCoinsAndLeadsToTheStore) {
    Start(10);
    driver->TakeSounds();
    Screens::ShowNotEnoughCoins("UNLOCK_GAME-POOL");
    driver->Wait(0.3);
    EXPECT_TRUE(Shows("NotEnoughCoinsDialog"));
    // The offer is looked for at 0.3 seconds, when it must be absent, and again at 0.9, when it
    // must be there.
    EXPECT_FALSE(Shows("FreeCoinsStoreOffer")) << "the offer rises in after a moment";
    driver->Wait(0.6);
    EXPECT_TRUE(Shows("FreeCoinsStoreOffer"));
    EXPECT_TRUE(Has(SoundNames(*driver), "NegativeFeedback"));
    driver->TapNode("GetMoreButton");
    driver->Wait(0.5);
    EXPECT_FALSE(Shows("NotEnoughCoinsDialog"));
    EXPECT_TRUE(Shows("StoreScreen"));
}

} // namespace StoreFlow
