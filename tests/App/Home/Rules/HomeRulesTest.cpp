/*
 * Checks how the home screen picks the games it offers and how it reads the remote documents
 * behind those picks. The fixture registers ten games with chosen mode support, and the tests then
 * set completion counts, hand in or record a history, and compare the ids that come back, order
 * included. Where a test overrides a remote document, it calls ResetConfigs before asking again.
 * The appearance and draw counters are stored and move with the calls, so the order of calls
 * inside a test is part of what it checks. The last test drives a thumbnail's press motion on real
 * frames.
 */
#include "App/Core/AppConfig.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/Home/DynamicCategories.hpp"
#include "App/Home/HomeConfig.hpp"
#include "App/Home/HomeList.hpp"
#include "App/Home/HomeScreen.hpp"
#include "App/Match/GameHistory.hpp"
#include "Engine/Core/Random.hpp"
#include "Support/AppFixture.hpp"
#include "Support/StandIns.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::DynamicCategories;

// Order and duplicates are kept, so a comparison checks the ranking as well as the membership.
// Each pointer is dereferenced, so the list must hold no null.
std::vector<std::string> Ids(const std::vector<const GameData*>& games) {
    std::vector<std::string> ids;
    for (const GameData* game : games)
        ids.push_back(game->Id);
    return ids;
}

// Games of the collection with their modes: every one plays two players; some add three players or the bot.
class HomeRulesTest : public TestSupport::AppFixture {
protected:
    void InstallRemote() override {
        Home::Install();
        // The tests lean on this mix: golf is the one game here with three players, and golf and
        // the car race are the two without a bot.
        for (const char* id : {"TIC_TAC_TOE", "GOLF", "FLAPPY_FRIENDS", "CHESS", "POOL", "MEMORY", "KNIFE_THROW",
                               "DIE_LAST", "CAR_RACE", "SOS"})
            TestSupport::RegisterTestGame(id, false, [id](GameData& game) {
                // The id is a C string, so it is made a std::string first; comparing it with a
                // literal directly would compare addresses.
                game.StandardBotSupported = std::string(id) != "GOLF" && std::string(id) != "CAR_RACE";
                game.Standard3PlayerSupported = std::string(id) == "GOLF";
            });
        AppFixture::InstallRemote();
        ResetConfigs();
    }
    // Sets the count outright instead of adding to it, so a second call for the same game does not
    // pile up.
    static void Completed(const std::string& id, int count = 1) { GamesPersistence::Get(id).GameCompletes.Set(count); }
};

TEST_F(HomeRulesTest, PlayAgainTakesDistinctRecentGamesNewestFirst) {
    for (const char* id : {"TIC_TAC_TOE", "GOLF", "POOL", "CHESS"})
        Completed(id);
    // Oldest entry first. Read from the end: MEMORY is skipped, TIC_TAC_TOE and POOL are taken,
    // NOT_BUILT is no registered game, GOLF is taken, and the older TIC_TAC_TOE is a repeat. CHESS
    // is completed but not in the history, so it does not appear.
    std::vector<HistoryEntry> history = {
        {"TIC_TAC_TOE", GameMode::Standard2Player}, {"GOLF", GameMode::Standard3Player},
        {"NOT_BUILT", GameMode::Standard2Player},   {"POOL", GameMode::StandardBot},
        {"TIC_TAC_TOE", GameMode::Standard2Player}, {"MEMORY", GameMode::Standard2Player}}; // never completed: skipped
    // The mode an entry was played in does not matter here: golf was played by three and pool
    // against the bot, yet both are offered for two players because they support that mode.
    EXPECT_EQ(Ids(PlayAgainCategory::GetGameList(GameMode::Standard2Player, history)),
              (std::vector<std::string>{"TIC_TAC_TOE", "POOL", "GOLF"}));
    EXPECT_EQ(Ids(PlayAgainCategory::GetGameList(GameMode::StandardBot, history)),
              (std::vector<std::string>{"TIC_TAC_TOE", "POOL"}))
        << "golf has no bot";
    EXPECT_TRUE(PlayAgainCategory::GetGameList(GameMode::Standard2Player, {}).empty());
}

TEST_F(HomeRulesTest, PlayAgainCapsBeforeTheModeFilterAndCanGroupByMode) {
    for (const char* id : {"TIC_TAC_TOE", "GOLF", "POOL", "CHESS", "SOS", "MEMORY", "KNIFE_THROW", "DIE_LAST"})
        Completed(id);
    std::vector<HistoryEntry> history;
    // TIC_TAC_TOE is the oldest of eight entries, so the cap of seven cuts it. Were golf filtered
    // out before the cap, seven entries would be left and TIC_TAC_TOE would show.
    for (const char* id : {"TIC_TAC_TOE", "CHESS", "SOS", "MEMORY", "KNIFE_THROW", "DIE_LAST", "POOL", "GOLF"})
        history.push_back({id, GameMode::Standard2Player});
    // Seven are taken, newest first (golf among them), then golf falls to the bot filter: six remain.
    EXPECT_EQ(Ids(PlayAgainCategory::GetGameList(GameMode::StandardBot, history)),
              (std::vector<std::string>{"POOL", "DIE_LAST", "KNIFE_THROW", "MEMORY", "SOS", "CHESS"}));

    OverrideDocument(RemoteConfigManager::PLAY_AGAIN_CATEGORY_CONFIG,
                     {{"Enabled", true}, {"MaxGames", 7}, {"GroupHistoryByGameMode", true}, {"MinGamesCompleted", 0}});
    ResetConfigs();
    // All three games support the bot, but with grouping on an entry counts for the mode it was
    // played in, which leaves POOL.
    history = {{"TIC_TAC_TOE", GameMode::Standard2Player},
               {"POOL", GameMode::StandardBot},
               {"MEMORY", GameMode::Standard2Player}};
    EXPECT_EQ(Ids(PlayAgainCategory::GetGameList(GameMode::StandardBot, history)), (std::vector<std::string>{"POOL"}));
}

TEST_F(HomeRulesTest, PlayAgainReadsTheMatchHistory) {
    Completed("GOLF");
    Completed("POOL");
    GameHistory::GameHistoryManager::Record(*AppConfig::Instance().FindGameData("GOLF"), GameMode::Standard3Player);
    GameHistory::GameHistoryManager::Record(*AppConfig::Instance().FindGameData("POOL"), GameMode::StandardBot);
    // With no history argument the list comes from the recorded matches, and the later record,
    // POOL, leads.
    EXPECT_EQ(Ids(PlayAgainCategory::GetGameList(GameMode::Standard2Player)),
              (std::vector<std::string>{"POOL", "GOLF"}));
    OverrideDocument(RemoteConfigManager::PLAY_AGAIN_CATEGORY_CONFIG, {{"Enabled", false}});
    ResetConfigs();
    EXPECT_TRUE(PlayAgainCategory::GetGameList(GameMode::Standard2Player).empty());
}

TEST_F(HomeRulesTest, ForYouRotatesEachSourcesRecommendationsInBlocks) {
    OverrideDocument(RemoteConfigManager::FOR_YOU_CATEGORY_CONFIG,
                     Engine::Json::parse(R"({"Enabled": true, "MaxSourceGames": 5, "AppearanceRotateInterval": 2,
        "SourceGameMinCompletedGames": 1,
        "Recommendations": {"TIC_TAC_TOE": ["GOLF", "POOL", "TIC_TAC_TOE"], "CHESS": ["GOLF", "SOS", "POOL"],
                            "MEMORY": ["NOT_BUILT"]}})"));
    ResetConfigs();
    Completed("TIC_TAC_TOE");
    Completed("CHESS");
    Completed("MEMORY");
    // First call: TIC_TAC_TOE takes GOLF, CHESS finds GOLF taken and gets SOS, and MEMORY's single
    // pick is not registered, so it adds nothing.
    const std::vector<std::string> sources{"TIC_TAC_TOE", "CHESS", "MEMORY"};
    // The later source's pick goes in front; a game picked for one source is not picked again.
    EXPECT_EQ(Ids(ForYouCategory::GetGameList(GameMode::Standard2Player, sources)),
              (std::vector<std::string>{"SOS", "GOLF"}));
    // Building the list is itself what counts an appearance, so each call here shapes the next
    // one.
    EXPECT_EQ(GamesPersistence::Get("GOLF").ForYouCategoryAppearances.Value(), 1);
    // One appearance with an interval of 2 is still step 0, so the picks repeat and both counts
    // reach 2.
    EXPECT_EQ(Ids(ForYouCategory::GetGameList(GameMode::Standard2Player, sources)),
              (std::vector<std::string>{"SOS", "GOLF"}));
    // Golf has shown twice: its step is 1, so pool (step 0) takes its turn for tic-tac-toe.
    EXPECT_EQ(Ids(ForYouCategory::GetGameList(GameMode::Standard2Player, sources)),
              (std::vector<std::string>{"GOLF", "POOL"}));
    // GOLF stands at 3 appearances, still step 1, and POOL at 1, step 0. TIC_TAC_TOE gets POOL and
    // CHESS gets GOLF, which is then dropped without SOS moving up in its place.
    EXPECT_EQ(Ids(ForYouCategory::GetGameList(GameMode::StandardBot, sources)), (std::vector<std::string>{"POOL"}))
        << "a pick without the mode is dropped";
    // Whole division by the interval: 5 / 2 gives 2.
    EXPECT_EQ(ForYouCategory::GetNormalizedAppearanceCount(5), 2);
}

TEST_F(HomeRulesTest, ForYouIsOffByDefaultAndCountsNothing) {
    Completed("TIC_TAC_TOE");
    EXPECT_TRUE(ForYouCategory::GetGameList(GameMode::Standard2Player, {"TIC_TAC_TOE"}).empty());
    EXPECT_EQ(GamesPersistence::Get("KNIFE_THROW").ForYouCategoryAppearances.Value(), 0);
    // The table is filled even while the category is off, so the empty list above comes from the
    // switch and not from missing data. Adding or removing a source game changes the count below.
    EXPECT_FALSE(ForYouCategory::Config().Recommendations.empty()) << "the built-in table is there";
    EXPECT_EQ(ForYouCategory::Config().Recommendations.size(), 28u);
}

TEST_F(HomeRulesTest, QuickStartDrawsTheFixedOrderThenAtRandom) {
    std::vector<std::string> draws;
    for (int i = 0; i < 4; ++i)
        draws.push_back(RandomGameManager::GetRandomGame(GameMode::Standard2Player)->Id);
    EXPECT_EQ(draws, (std::vector<std::string>{"FLAPPY_FRIENDS", "GOLF", "TIC_TAC_TOE", "GOLF"}));
    std::map<std::string, int> seen;
    // Enough draws that a handful of different games is all but certain, while the bound of six
    // leaves room for chance.
    for (int i = 0; i < 200; ++i)
        ++seen[RandomGameManager::GetRandomGame(GameMode::Standard2Player)->Id];
    EXPECT_EQ(seen.count("CHESS"), 0u) << "blacklisted";
    EXPECT_GE(seen.size(), 6u);
    // Fixed and random draws count alike: 4 + 200.
    EXPECT_EQ(RandomGameManager::RandomGameCount().Value(), 204);
}

TEST_F(HomeRulesTest, AnUnusableFixedGameIsPassedOverForGood) {
    // Golf has no bot: the second draw falls back to a random candidate and the count moves on.
    EXPECT_EQ(RandomGameManager::GetRandomGame(GameMode::StandardBot)->Id, "FLAPPY_FRIENDS");
    const GameData* second = RandomGameManager::GetRandomGame(GameMode::StandardBot);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->Id, "GOLF");
    // The count stands at 2 after the fallback, so the third fixed entry is next and golf is not
    // tried again.
    EXPECT_EQ(RandomGameManager::GetRandomGame(GameMode::StandardBot)->Id, "TIC_TAC_TOE");
}

TEST_F(HomeRulesTest, WithNothingToDrawQuickStartDoesNothingAndCountsNothing) {
    // Golf is the one fixture game for three players and it is blacklisted, and the empty fixed
    // order offers nothing instead.
    OverrideDocument(RemoteConfigManager::RANDOM_GAME_CONFIG,
                     {{"Enabled", true},
                      {"FixedGameOrder", Engine::Json::array()},
                      {"AllowUnlockedGames", false},
                      {"GameBlacklist", {"TIC_TAC_TOE", "GOLF", "FLAPPY_FRIENDS"}}});
    ResetConfigs();
    EXPECT_EQ(Ids(RandomGameManager::GetCandidates(GameMode::Standard3Player)), std::vector<std::string>{});
    // A caller must be ready for null; the count stays put, so an empty draw uses up no place in
    // the fixed order.
    EXPECT_EQ(RandomGameManager::GetRandomGame(GameMode::Standard3Player), nullptr);
    EXPECT_EQ(RandomGameManager::RandomGameCount().Value(), 0);
    // POOL is not on the blacklist above, so here the lock has to keep it out.
    GamesPersistence::Get("POOL").IsUnlocked.Set(false);
    const std::vector<std::string> candidates = Ids(RandomGameManager::GetCandidates(GameMode::Standard2Player));
    EXPECT_EQ(std::count(candidates.begin(), candidates.end(), "POOL"), 0) << "locked games stay out";
}

TEST_F(HomeRulesTest, TheHomeDocumentsDefaultsAndOverrides) {
    const HomeListConfig config = RemoteConfigManager::GetJson<HomeListConfig>(RemoteConfigManager::HOME_LIST_CONFIG);
    ASSERT_EQ(config.DefaultCategories.size(), 9u);
    const auto& leagues = config.CategoriesFor("Leagues");
    ASSERT_EQ(leagues.size(), 8u);
    for (const auto& category : leagues) {
        EXPECT_NE(category.Name, "Top Games");
        if (category.Name == "Sport") {
            EXPECT_EQ(std::count(category.GameIds.begin(), category.GameIds.end(), "GOLF"), 0);
        }
    }
    // Addresses are compared: a mode without an override gets the default list itself, not a copy,
    // so the config must outlive the reference.
    EXPECT_EQ(&config.CategoriesFor("StandardBot"), &config.DefaultCategories);
    // Fields left out of a document must parse as absent or empty, and a mode then falls back to
    // the default categories.
    const HomeListConfig bare =
        Engine::Json::parse(R"({"DefaultCategories": [{"Name": "A", "GameIds": ["GOLF"]}]})").get<HomeListConfig>();
    EXPECT_FALSE(bare.GameModeOverrides.has_value());
    EXPECT_EQ(bare.CategoriesFor("Leagues").front().Name, "A");
    EXPECT_TRUE(bare.CategoriesFor("Leagues").front().SpecialGameModeIds.empty());
    // A field of the wrong type must not throw; the document still parses, with empty categories.
    EXPECT_TRUE(Engine::Json::parse(R"({"GameModeOverrides": 3})").get<HomeListConfig>().DefaultCategories.empty());

    const GameThumbsConfig thumbs = GameThumbsConfig::GetDefault();
    EXPECT_EQ(thumbs.TitleFontSize, 60);
    ASSERT_EQ(thumbs.ThumbnailOverrides.size(), 1u);
    EXPECT_EQ(thumbs.ThumbnailOverrides[0].NewThumbnail, "DieLast_thumbnail_10");
    EXPECT_EQ(thumbs.ThumbnailOverrides[0].NewAccentColor, "#400728");
}

TEST_F(HomeRulesTest, AThumbnailsPressReturnsToTheRestItTookFirst) {
    Engine::Node& face = Root().AddChild("Face");
    face.SetLocalPosition(Engine::Vec3(10, 50, 0));
    ThumbPress press;
    press.Target = face;
    press.Up();
    EXPECT_FLOAT_EQ(face.LocalPosition().y, 50) << "a release before any press moves nothing";
    press.Down();
    Frames(3);
    // If this press took the rest position anew, the face would later settle at the pushed height
    // instead of 50.
    press.Down(); // a second finger, from a pushed position
    Frames(12);
    EXPECT_LT(face.LocalPosition().y, 40);
    press.Up();
    Frames(2);
    press.Down(); // pressed again while coming back
    Frames(1);
    press.Up();
    // Ten frames are enough for the way back, which must end exactly at the first rest, with x
    // untouched throughout.
    Frames(10);
    EXPECT_FLOAT_EQ(face.LocalPosition().y, 50);
    EXPECT_FLOAT_EQ(face.LocalPosition().x, 10);
}

} // namespace
