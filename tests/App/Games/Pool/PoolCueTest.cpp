// Pool's cues as plain data and lookups: the cue list against the remote price and lock documents the first launch
// reads, every cue's picture in the built cue set at the size the table draws, and the picture a seat's turn draws
// from its saved cue, hostile saved ids included.
#include "App/Core/CoreRemoteModels.hpp"
#include "App/Games/Pool/PoolCueCustomization.hpp"
#include "App/Games/Pool/PoolCueSprite.hpp"
#include "App/Games/Pool/PoolPersistence.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Support/AppFixture.hpp"
#include "Support/BuiltAssets.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Pool;

namespace {

// Gathers the cue rows of one default document as a set of value ids: the locks when locked is
// true, else the prices without the ROLL_RANDOM row, which is no cue. A set forgets order and
// repeats, so a comparison with it shows missing or extra ids but not a row listed twice.
std::set<std::string> RemoteRows(bool locked) {
    std::set<std::string> ids;
    if (locked) {
        for (const auto& pair : LockedCustomizationsConfigModel::GetDefault().LockedCustomizations)
            if (pair.CustomizationId == CUE_CUSTOMIZATION_ID)
                ids.insert(pair.ValueId);
    } else {
        for (const auto& row : CustomizationPricesConfigModel::GetDefault().CustomizationPrices)
            if (row.CustomizationId == CUE_CUSTOMIZATION_ID && row.ValueId != "ROLL_RANDOM")
                ids.insert(row.ValueId);
    }
    return ids;
}

TEST(PoolCues, TheListIsTheDefaultThenTheSeventeenThatThePricesAndTheFirstLaunchLockName) {
    const CustomizationData data = CueCustomization();
    EXPECT_EQ(data.Id, "POOL_CUE");
    ASSERT_EQ(data.Customizations.size(), 18u);
    EXPECT_EQ(data.Customizations.front().Id, "DEFAULT");
    EXPECT_FALSE(data.Customizations.front().CanBeReward) << "the default is every player's from the start";
    // Filling others starts at index 1 to leave the default out. Both remote sets must then equal
    // it exactly, so a cue added to the list, the prices or the locks alone fails here.
    std::set<std::string> others, sprites;
    for (std::size_t i = 1; i < data.Customizations.size(); ++i) {
        const Customization& cue = data.Customizations[i];
        EXPECT_TRUE(cue.CanBeReward) << cue.Id;
        EXPECT_FALSE(cue.LabelText.empty()) << cue.Id;
        others.insert(cue.Id);
    }
    for (const Customization& cue : data.Customizations)
        sprites.insert(cue.Background);
    EXPECT_EQ(sprites.size(), 18u) << "each cue its own picture";
    EXPECT_EQ(others, RemoteRows(false)) << "every cue has its price row, and every row its cue";
    EXPECT_EQ(others, RemoteRows(true)) << "the first launch locks all but the default";
    // A price of zero passes; a negative one fails.
    EXPECT_GE(CustomizationPricesConfigModel::GetDefault().GetRollRandomPrice(CUE_CUSTOMIZATION_ID), 0);
    EXPECT_TRUE(data.ButtonTemplate && data.DialogTemplate);
}

// Keeps the cue set loaded for the length of each test, on top of AppFixture, whose warnings and
// errors the tests read back.
class PoolCueArt : public TestSupport::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The root comes before the load, so that the set is read from the built assets.
        Engine::Assets::SetRoot(TestSupport::BuiltAssets());
        set_ = std::make_unique<Engine::Assets::SetHandle>(Engine::Assets::Load(CUE_SET));
    }
    void TearDown() override {
        // The handle is let go while the app fixture still stands. Left to the member's
        // destructor, it would go only after AppFixture::TearDown had run.
        set_.reset();
        AppFixture::TearDown();
    }
    // Two records match when they share a page and the same U0 and V0. Both must be found, so two
    // missing sprites never pass as equal.
    static bool Same(const Engine::Assets::SpriteRecord& a, const Engine::Assets::SpriteRecord& b) {
        return a.Found && b.Found && a.Page == b.Page && a.Uv.U0 == b.Uv.U0 && a.Uv.V0 == b.Uv.V0;
    }

private:
    std::unique_ptr<Engine::Assets::SetHandle> set_;
};

TEST_F(PoolCueArt, EveryCueHasItsPictureAtTheSizeTheTableDraws) {
    const CustomizationData data = CueCustomization();
    for (const Customization& cue : data.Customizations) {
        const Engine::Assets::SpriteRecord sprite = Engine::Assets::Sprite(cue.Background);
        // Stops at a missing sprite, since its size would say nothing more.
        ASSERT_TRUE(sprite.Found) << cue.Background;
        EXPECT_EQ(sprite.Size, Engine::Vec2(960, 48)) << cue.Background;
        const ItemMachineDisplayOptions& machine = cue.ItemMachineDisplayOptions;
        EXPECT_EQ(machine.Icon, cue.Background);
        EXPECT_TRUE(Engine::Assets::Sprite(machine.Background).Found);
    }
    EXPECT_TRUE(Engine::Assets::Sprite("PoolCueBall").Found);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PoolCueArt, ATurnDrawsTheSeatsSavedCueAndTheDefaultForAnythingElse) {
    PoolPersistence::RedCue().Set("ROCKET");
    PoolPersistence::GreenCue().Set("KATANA");
    PoolPersistence::YellowCue().Set("not a cue");
    // Three ways lead to the default: Blue has nothing saved, Yellow has saved text that names no
    // cue, and None is no seat at all. Red and Green show that a valid id is followed to its own
    // sprite.
    struct Case {
        PlayerColor Seat;
        const char* Id;
        const char* Sprite;
    } cases[] = {
        {PlayerColor::Blue, "DEFAULT", "PoolCueDefault"}, {PlayerColor::Red, "ROCKET", "PoolCueRocket"},
        {PlayerColor::Green, "KATANA", "PoolCueKatana"},  {PlayerColor::Yellow, "DEFAULT", "PoolCueDefault"},
        {PlayerColor::None, "DEFAULT", "PoolCueDefault"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Id);
        EXPECT_EQ(PoolCueId(c.Seat), c.Id);
        EXPECT_TRUE(Same(PoolCueSprite(c.Seat), Engine::Assets::Sprite(c.Sprite)));
    }
    EXPECT_EQ(PoolPersistence::YellowCue().Value(), "not a cue") << "the saved text is kept";
    // The loop has already looked Yellow up twice, through PoolCueId and PoolCueSprite. This
    // further lookup must leave the count of warnings holding the bad id at one.
    PoolCueSprite(PlayerColor::Yellow);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& line) { return line.find("not a cue") != std::string::npos; }),
              1)
        << "logged once, not at every turn";
    EXPECT_TRUE(errors.empty());
}

TEST_F(PoolCueArt, TheFourSeatsAreSavedUnderTheirOwnKeys) {
    PoolPersistence::BlueCue().Set("FLAME");
    PoolPersistence::YellowCue().Set("BONE");
    const Engine::Json stored = StoredFile();
    // The empty fallback turns a missing key into a failed comparison.
    EXPECT_EQ(stored.value("POOL_BLUE_CUE", ""), "FLAME");
    EXPECT_EQ(stored.value("POOL_YELLOW_CUE", ""), "BONE");
    EXPECT_FALSE(stored.contains("POOL_RED_CUE")) << "an unchosen seat stays at its default, unwritten";
    EXPECT_EQ(PoolPersistence::RedCue().Value(), "DEFAULT");
}

} // namespace
