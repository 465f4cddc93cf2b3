// Avatars: the defaults of a new player, locking and unlocking, pictures for saved ids and for bots' names.
#include "App/Core/RandomManager.hpp"
#include "App/Core/Startup.hpp"
#include "App/Meta/Avatars/AvatarsManager.hpp"
#include "Engine/Core/Random.hpp"
#include "MetaFixture.hpp"

#include <set>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Avatars;

namespace {
// The tests follow the saved choice and the saved list of unlocked ids against the definitions in
// the configuration, then the pictures made from them. The list starts empty and is filled with
// the default avatars by Startup::CountLaunch, so a test that skips that call sees just what it
// unlocks itself. Pictures for names come from a seeded draw on the shared random generator, which
// must not stay tied to that seed.
struct AvatarsTest : TestSupport::MetaFixture {};
} // namespace

TEST_F(AvatarsTest, ANewPlayerHasTheDefaultAvatarsAndCatChosen) {
    // The chosen avatar is the default of the saved value, so it is there before the first launch
    // has been counted.
    EXPECT_EQ(AvatarsPersistence::AvatarId().Value(), "CAT");
    Startup::CountLaunch();
    EXPECT_EQ(AvatarsPersistence::UnlockedAvatars().Value(), (std::vector<std::string>{"CAT", "BEAR", "TIGER"}));
    EXPECT_EQ(AvatarsManager::Config().Definitions.size(), 18u);
    // 18 definitions less the 3 defaults leave 15 locked.
    EXPECT_EQ(AvatarsManager::GetLockedAvatarIds().size(), 15u);
    EXPECT_FALSE(AvatarsManager::AreAllAvatarsUnlocked());
    AvatarsManager::Init();
    EXPECT_EQ(AvatarsPersistence::UnlockedAvatars().Value().size(), 3u) << "nothing added twice";
}

TEST_F(AvatarsTest, LockingChangesTheListOnlyWhenItDisagrees) {
    AvatarsManager::SetIsLocked("OWL", false);
    // The second call finds the avatar unlocked already and must not add OWL twice.
    AvatarsManager::SetIsLocked("OWL", false);
    EXPECT_EQ(AvatarsPersistence::UnlockedAvatars().Value(), (std::vector<std::string>{"OWL"}));
    EXPECT_EQ(StoredFile()["UNLOCKED_AVATARS"], Engine::Json::array({"OWL"}));
    AvatarsManager::SetIsLocked("OWL", true);
    // FOX was never unlocked, so locking it has nothing to remove.
    AvatarsManager::SetIsLocked("FOX", true);
    EXPECT_TRUE(AvatarsPersistence::UnlockedAvatars().Value().empty());
    EXPECT_TRUE(AvatarsManager::IsLocked("OWL"));
}

TEST_F(AvatarsTest, AllUnlockedMeansEveryDefinitionNotAsManyIds) {
    // As many ids as definitions, but three of them no longer defined.
    std::vector<std::string> unlocked = {"DODO", "YETI", "GRIFFIN"};
    // The loop stops at 18 ids: the three undefined ones and the first 15 definitions. The last
    // three definitions are still locked, which a comparison of sizes alone would miss.
    for (const auto& definition : AvatarsManager::Config().Definitions)
        if (unlocked.size() < AvatarsManager::Config().Definitions.size())
            unlocked.push_back(definition.Id);
    AvatarsPersistence::UnlockedAvatars().Set(unlocked);
    EXPECT_FALSE(AvatarsManager::AreAllAvatarsUnlocked());
    for (const auto& definition : AvatarsManager::Config().Definitions)
        AvatarsManager::SetIsLocked(definition.Id, false);
    EXPECT_TRUE(AvatarsManager::AreAllAvatarsUnlocked());
    EXPECT_TRUE(AvatarsManager::GetLockedAvatarIds().empty());
    EXPECT_FALSE(AvatarsManager::CanGetRandom()) << "nothing left to roll for";
}

TEST_F(AvatarsTest, ANegativeRollPriceOffersNoRoll) {
    auto config = AvatarsConfig::GetDefault();
    config.GetRandomPrice = -1;
    OverrideDocument("AVATARS_CONFIG", Engine::Json(config)); // before the configuration's first read
    // Avatars are still locked here, so the negative price is the sole reason for refusing the
    // roll.
    EXPECT_FALSE(AvatarsManager::GetLockedAvatarIds().empty());
    EXPECT_FALSE(AvatarsManager::CanGetRandom());
}

TEST_F(AvatarsTest, ASavedIdWithoutADefinitionShowsTheFirstPicture) {
    EXPECT_EQ(AvatarsManager::GetSpritePath("PANDA"), "Panda_256");
    AvatarsPersistence::AvatarId().Set("DODO");
    // The first definition is the bear, not the default choice CAT, so this is a fallback to the
    // list's start and not to the default.
    EXPECT_EQ(AvatarsManager::GetSpritePath(AvatarsPersistence::AvatarId().Value()), "Bear_256");
    EXPECT_EQ(AvatarsPersistence::AvatarId().Value(), "DODO") << "the saved id is left alone";
}

TEST_F(AvatarsTest, ABotsPictureFollowsItsNameAndLeavesLaterDrawsFree) {
    const std::string first = AvatarsManager::GetSpritePathForUsername("SunnyOtter");
    EXPECT_EQ(AvatarsManager::GetSpritePathForUsername("SunnyOtter"), first);
    // What the next draw would be if the generator stayed on the name's seed.
    RandomManager::SetSeed(static_cast<int>(Engine::StableHash("SunnyOtter")));
    // This repeats the draw of one picture among 18 and moves the seeded generator to the value
    // that would come next.
    Engine::Random::Shared().Range(0, 18);
    // The wide range makes an equal value by chance very unlikely, so a match below would mean the
    // generator was left on the name's seed.
    const int tied = Engine::Random::Shared().Range(0, 1 << 30);
    AvatarsManager::GetSpritePathForUsername("SunnyOtter");
    EXPECT_NE(Engine::Random::Shared().Range(0, 1 << 30), tied);

    std::set<std::string> pictures;
    // Two names may share a picture; the check fails only if all six get the same one.
    for (const char* name : {"MightyLynx", "Stardust", "BouncyEcho", "Sprinkles50", "NimbleKiwi", "CosyGecko"})
        pictures.insert(AvatarsManager::GetSpritePathForUsername(name));
    EXPECT_GT(pictures.size(), 1u) << "different names show different animals";
}
