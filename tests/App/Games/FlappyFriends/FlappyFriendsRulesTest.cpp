// The plain rules: the shared course, the bot's strength per level, who wins, and the leagues bot that learns from
// the user's recent pipes.
#include "App/Core/AppConfig.hpp"
#include "App/Games/FlappyFriends/FlappyFriendsConfig.hpp"
#include "Engine/Storage/SaveStore.hpp"
#include "Support/ScratchName.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <unistd.h>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::FlappyFriends;
using Zintworks::Duomino::Leagues::LeaguesGameOutcome;

// The seed is fixed, so the same course is built on every run and a failure can be repeated.
TEST(FlappyCourse, StartsWideAndNarrowsToTheLastGapWithOffsetsInRange) {
    Engine::Random random(3);
    const FlappyCourse course = FlappyCourse::Build(random);
    EXPECT_FLOAT_EQ(course.MiddleOffsets[0], 0.5f);
    // Each entry is a pipe index and its expected gap. The indices sit on both sides of each
    // narrowing: 2 is still 1.45 and 3 is 1.3, 9 is still 1.2 and 10 is 1.1.
    const std::vector<std::pair<int, float>> gaps{{0, 1.6f}, {1, 1.45f}, {2, 1.45f}, {3, 1.3f},   {5, 1.3f},  {6, 1.2f},
                                                  {9, 1.2f}, {10, 1.1f}, {17, 1.1f}, {18, 1.05f}, {99, 1.05f}};
    for (const auto& [index, gap] : gaps)
        EXPECT_FLOAT_EQ(course.Gaps[static_cast<std::size_t>(index)], gap) << "pair " << index;
    std::set<float> distinct;
    // Starts at 1 because pair 0 has the fixed offset checked above and would add a value that
    // isn't drawn to the set.
    for (int i = 1; i < FlappyCourse::Length; ++i) {
        const float offset = course.MiddleOffsets[static_cast<std::size_t>(i)];
        EXPECT_GE(offset, -0.6f);
        EXPECT_LE(offset, 0.6f);
        distinct.insert(offset);
    }
    EXPECT_GT(distinct.size(), 90u) << "the offsets are drawn, not repeated";
}

TEST(FlappyBotStrength, EachLevelDrawsFromItsOwnRangeWithBothEnds) {
    struct Case {
        BotDifficulty Level;
        int Min, Max;
    };
    // The value 7 is none of the three levels named here; it must give 5 on every draw instead of
    // a range.
    for (const Case& c : {Case{BotDifficulty::Easy, 4, 5}, Case{BotDifficulty::Medium, 5, 9},
                          Case{BotDifficulty::Hard, 10, 15}, Case{static_cast<BotDifficulty>(7), 5, 5}}) {
        // A new generator with the same seed for each level keeps one level's draws independent of
        // the cases before it.
        Engine::Random random(11);
        std::set<int> seen;
        // The widest range has six values, so 400 draws leave practically no chance of missing
        // one.
        for (int i = 0; i < 400; ++i)
            seen.insert(FlappyBotStrength::ForBot(c.Level, random));
        EXPECT_EQ(*seen.begin(), c.Min);
        EXPECT_EQ(*seen.rbegin(), c.Max);
        // Together with both ends, the count proves there is no hole: Medium needs 9 - 5 + 1 = 5
        // distinct values.
        EXPECT_EQ(static_cast<int>(seen.size()), c.Max - c.Min + 1);
    }
}

TEST(FlappyRules, TheLastFriendLeftIsCrownedAndWinsAtOnceOrWhenItIsHitToo) {
    using PC = PlayerColor;
    // Alive is the state before the hit, Stop is the switch that ends play once one friend is
    // left, and Bot is None in a match without a bot. Winner stays None while play goes on.
    struct Case {
        const char* Name;
        std::vector<PC> Alive;
        PC Hit;
        bool Stop;
        PC Bot;
        bool Out, Crowned;
        PC Winner;
    };
    // With Blue and Red alive and no stop, Red's hit crowns Blue but names no winner; Blue's own
    // later hit does that, and reports Out as false. Against the bot, the user's hit ends the
    // match even without the stop, while the bot's hit lets the user fly on.
    const std::vector<Case> cases = {
        {"one of three out", {PC::Blue, PC::Red, PC::Green}, PC::Red, false, PC::None, true, false, PC::None},
        {"the crown, play goes on", {PC::Blue, PC::Red}, PC::Red, false, PC::None, true, true, PC::None},
        {"the crowned one hit too wins", {PC::Blue}, PC::Blue, false, PC::None, false, false, PC::Blue},
        {"the switch stops with one left", {PC::Blue, PC::Red}, PC::Blue, true, PC::None, true, true, PC::Red},
        {"the switch waits for one", {PC::Blue, PC::Red, PC::Green}, PC::Blue, true, PC::None, true, false, PC::None},
        {"the user out against the bot", {PC::Blue, PC::Red}, PC::Blue, false, PC::Red, true, true, PC::Red},
        {"the bot out flies on", {PC::Blue, PC::Red}, PC::Red, false, PC::Red, true, true, PC::None},
        {"a friend not alive changes nothing", {PC::Blue, PC::Red}, PC::Green, true, PC::None, false, false, PC::None},
    };
    for (const Case& c : cases) {
        const FlappyRules::AfterHit after = FlappyRules::Hit(c.Alive, c.Hit, c.Stop, c.Bot);
        EXPECT_EQ(after.Out, c.Out) << c.Name;
        EXPECT_EQ(after.Crowned, c.Crowned) << c.Name;
        EXPECT_EQ(after.Winner, c.Winner) << c.Name;
    }
}

// Runs the rule against a real save store in a temporary folder whose name carries the process
// tag, so that test processes running side by side don't share saved lists.
class FlappyLeaguesRule : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("duomino-flappy-rules-" + TestSupport::ProcessTag());
        // Clears anything left under the same name, which would otherwise be loaded as earlier
        // outcomes and scores.
        std::filesystem::remove_all(folder_);
        std::string error;
        // A fatal failure here makes the test framework skip the test body, so no case runs
        // without an open store.
        ASSERT_TRUE(Engine::SaveStore::Open(folder_.string(), error)) << error;
    }
    void TearDown() override {
        // The store is closed first, so its folder isn't deleted while still in use.
        Engine::SaveStore::Close();
        std::filesystem::remove_all(folder_);
    }
    // Replaces both lists whole, so the cases of a table don't build on one another.
    static void Seed(std::vector<LeaguesGameOutcome> outcomes, std::vector<int> scores) {
        FlappyFriendsPersistence::LeagueOutcomes().Set(std::move(outcomes));
        FlappyFriendsPersistence::PlayerScores().Set(std::move(scores));
    }
    static int Compute() { return FlappyFriendsDynamicDifficulty::Rule(FlappyFriendsConfig::GetDefault()).Compute(); }

    std::filesystem::path folder_;
};

TEST_F(FlappyLeaguesRule, FollowsTheLastTwoOutcomesAroundTheWeightedRecentPipes) {
    constexpr auto W = LeaguesGameOutcome::Win, L = LeaguesGameOutcome::Loss, D = LeaguesGameOutcome::Draw;
    struct Case {
        std::vector<LeaguesGameOutcome> Outcomes;
        std::vector<int> Scores; // oldest first
        int Pipes;
    };
    // Two equal outcomes move the base by the same 2 as a single one. In the last row the scores
    // 9, 9, 9 give 9 and the two losses make it 7; counting the oldest score, 1, would pull the
    // base down.
    const std::vector<Case> cases{
        {{}, {}, 8},                     // the first match
        {{L, D}, {3, 4}, 5},             // 0.75 x 4 + 0.25 x 3 = 3, less 2, raised to the floor of 5
        {{W}, {12}, 14},                 // one win: harder
        {{L}, {12}, 10},                 // one loss: easier
        {{W, W}, {10, 20, 30}, 24},      // 0.5 x 30 + 0.25 x 20 + 0.25 x 10 = 22, plus 2
        {{W, L}, {10, 20, 30}, 22},      // one of each: the base
        {{L, W, L, L}, {1, 9, 9, 9}, 7}, // only the last two outcomes and three scores count
    };
    for (const Case& c : cases) {
        Seed(c.Outcomes, c.Scores);
        EXPECT_EQ(Compute(), c.Pipes) << c.Outcomes.size() << " outcomes, " << c.Scores.size() << " scores";
    }
}

TEST_F(FlappyLeaguesRule, RecordsTheUsersPipesAndKeepsTheTenNewest) {
    auto rule = FlappyFriendsDynamicDifficulty::Rule(FlappyFriendsConfig::GetDefault());
    // Odd matches go to the user and even ones to the bot, with the match number as the score.
    // Eleven records are one more than is kept, so match 1 drops out and the scores run from 2 to
    // 11.
    for (int match = 1; match <= 11; ++match)
        rule.Record(match % 2 ? AppConfig::Instance().UserPlayerColor : AppConfig::Instance().BotPlayerColor, match);
    const std::vector<int>& scores = FlappyFriendsPersistence::PlayerScores().Value();
    // Must stop the test on failure, since front and back are undefined on an empty vector.
    ASSERT_EQ(scores.size(), 10u);
    EXPECT_EQ(scores.front(), 2);
    EXPECT_EQ(scores.back(), 11);
    const auto& outcomes = FlappyFriendsPersistence::LeagueOutcomes().Value();
    ASSERT_EQ(outcomes.size(), 10u);
    // Match 11 is odd, so a win comes last, with the loss of match 10 just before it: the newest
    // outcome is at the back, as in the scores.
    EXPECT_EQ(outcomes.back(), LeaguesGameOutcome::Win);
    EXPECT_EQ(outcomes[outcomes.size() - 2], LeaguesGameOutcome::Loss);
}
