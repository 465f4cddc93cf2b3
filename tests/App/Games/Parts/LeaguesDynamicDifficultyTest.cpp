// The leagues bot that follows the player's results: the rule over the recorded lists for a score-driven game and
// for pop it's seconds per move, the trimming of the lists and what reaches the save file.
#include "App/Games/Parts/LeaguesDynamicDifficulty.hpp"
#include "App/Core/RemoteDefault.hpp"
#include "App/Games/PopIt/PopItDynamicDifficulty.hpp"
#include "Support/AppFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace Zintworks::Duomino {
namespace {

using Leagues::LeaguesGameOutcome;
constexpr auto W = LeaguesGameOutcome::Win;
constexpr auto L = LeaguesGameOutcome::Loss;
constexpr auto D = LeaguesGameOutcome::Draw;

class LeaguesDynamicDifficultyTest : public TestSupport::AppFixture {
protected:
    // As pop it's description hands its remote default to the table of defaults.
    void InstallRemote() override {
        AppFixture::InstallRemote();
        RemoteDefault::Document<PopIt::PopItConfig>(PopIt::PopItConfig::KEY).AddTo(*remote);
    }

    // A score-driven game's lists and rule, with stacks' values or flappy friends'.
    PersistedValue<std::vector<LeaguesGameOutcome>> outcomes{"TEST_LEAGUE_OUTCOMES", {}, "testdda"};
    PersistedValue<std::vector<int>> scores{"TEST_PLAYER_SCORES", {}, "testdda"};

    LeaguesDynamicDifficulty<int> ScoreRule(int initial, int increase, int decrease, int min, float w1, float w3) {
        LeaguesDynamicDifficulty<int> rule{outcomes, scores};
        rule.Initial = initial;
        rule.Increase = increase;
        rule.Decrease = decrease;
        rule.Min = min;
        rule.Max = 10000;
        rule.Base = [w1, w3](const std::vector<int>& recorded) { return WeightedAverageScore(recorded, w1, w3); };
        return rule;
    }
    LeaguesDynamicDifficulty<int> StacksLike() { return ScoreRule(11, 3, 5, 10, 0.6f, 0.15f); }
    LeaguesDynamicDifficulty<int> FlappyLike() { return ScoreRule(8, 2, 2, 5, 0.5f, 0.25f); }
};

// The score-driven rule: stacks' values (11, +3, -5, 10 to 10000, weights 0.6, 0.25, 0.15) and flappy friends'
// (8, +2, -2, 5 to 10000, weights 0.5, 0.25, 0.25).
TEST_F(LeaguesDynamicDifficultyTest, ScoreDrivenBotFollowsTheLastTwoOutcomesAroundTheWeightedScores) {
    struct Case {
        bool Flappy;
        std::vector<LeaguesGameOutcome> Outcomes;
        std::vector<int> Scores; // oldest first
        int Expected;
    };
    const std::vector<Case> cases = {
        {false, {}, {}, 11},                         // first match: the initial value
        {false, {}, {40, 50}, 11},                   // scores without outcomes do not count
        {false, {W}, {12}, 15},                      //
        {false, {L}, {12}, 10},                      // 7, raised to the bound
        {false, {D}, {30}, 25},                      // a draw is not a win
        {false, {W}, {10, 20}, 20},                  // 0.75 x 20 + 0.25 x 10 = 17.5 -> 17
        {false, {W, W}, {10, 20, 30}, 27},           // 0.6 x 30 + 0.25 x 20 + 0.15 x 10 = 24.5 -> 24
        {false, {W, L}, {10, 20, 30}, 24},           // one of each: the base
        {false, {L, W}, {10, 20, 30}, 24},           //
        {false, {D, L}, {10, 20, 30}, 19},           // no win
        {false, {L, L, W, W}, {99, 10, 20, 30}, 27}, // older outcomes and scores do not count
        {false, {W}, {20000}, 10000},                // the upper bound
        {true, {}, {}, 8},                           //
        {true, {L, D}, {3, 4}, 5},                   // 0.75 x 4 + 0.25 x 3 = 3.75 -> 3, 1, raised to 5
        {true, {W, W}, {10, 20, 30}, 24},            // 0.5 x 30 + 0.25 x 20 + 0.25 x 10 = 22.5 -> 22
        {true, {W, D}, {9}, 9},                      //
    };
    for (const Case& c : cases) {
        outcomes.Set(c.Outcomes);
        scores.Set(c.Scores);
        LeaguesDynamicDifficulty<int> rule = c.Flappy ? FlappyLike() : StacksLike();
        EXPECT_EQ(rule.Compute(), c.Expected) << (c.Flappy ? "flappy" : "stacks") << " case with " << c.Outcomes.size()
                                              << " outcomes and " << c.Scores.size() << " scores";
    }
}

TEST_F(LeaguesDynamicDifficultyTest, LastOutcomesAreTheNewestTwoOlderFirst) {
    LeaguesDynamicDifficulty<int> rule = StacksLike();
    EXPECT_TRUE(rule.GetLastOutcomes().empty());
    outcomes.Set({D});
    EXPECT_EQ(rule.GetLastOutcomes(), (std::vector<LeaguesGameOutcome>{D}));
    outcomes.Set({W, L, D, W});
    EXPECT_EQ(rule.GetLastOutcomes(), (std::vector<LeaguesGameOutcome>{D, W}));
}

TEST_F(LeaguesDynamicDifficultyTest, WeightedAverageTruncatesTowardZero) {
    EXPECT_EQ(WeightedAverageScore({}, 0.6f, 0.15f), 0);
    EXPECT_EQ(WeightedAverageScore({7}, 0.6f, 0.15f), 7);
    EXPECT_EQ(WeightedAverageScore({1, 2}, 0.6f, 0.15f), 1);       // 1.75
    EXPECT_EQ(WeightedAverageScore({-10, -10}, 0.6f, 0.15f), -10); // exact
    EXPECT_EQ(WeightedAverageScore({0, 0, -3}, 0.6f, 0.15f), -1);  // -1.8 toward zero
}

// After every leagues match both lists gain an entry, even when the leagues driver had nothing to score (here: no
// leagues scene), keep the ten newest and are in the game's own save file.
TEST_F(LeaguesDynamicDifficultyTest, EveryMatchIsRecordedAndTheListsKeepTheTenNewest) {
    LeaguesDynamicDifficulty<int> rule = StacksLike();
    const PlayerColor winners[] = {PlayerColor::Blue, PlayerColor::Red, PlayerColor::None};
    for (int match = 1; match <= 11; ++match)
        rule.GameOver(winners[match % 3], match);

    std::vector<int> expectedScores;
    std::vector<LeaguesGameOutcome> expectedOutcomes;
    for (int match = 2; match <= 11; ++match) {
        expectedScores.push_back(match);
        expectedOutcomes.push_back(match % 3 == 0 ? W : match % 3 == 1 ? L : D);
    }
    EXPECT_EQ(scores.Value(), expectedScores);
    EXPECT_EQ(outcomes.Value(), expectedOutcomes);

    const Engine::Json stored = StoredFile("testdda");
    ASSERT_TRUE(stored.contains("TEST_PLAYER_SCORES")) << stored.dump();
    EXPECT_EQ(stored["TEST_PLAYER_SCORES"].get<std::vector<int>>(), expectedScores);
    EXPECT_EQ(stored["TEST_LEAGUE_OUTCOMES"].get<std::vector<LeaguesGameOutcome>>(), expectedOutcomes);

    // A later session reads them back from the store.
    PersistedValue<std::vector<int>> reread{"TEST_PLAYER_SCORES", {}, "testdda"};
    EXPECT_EQ(reread.Value(), expectedScores);
}

TEST_F(LeaguesDynamicDifficultyTest, PopItMovesFasterAfterWinsAndSlowerAfterLosses) {
    using PopIt::PopItPersistence;
    struct Case {
        std::vector<LeaguesGameOutcome> Outcomes;
        std::vector<float> Played; // oldest first
        float Expected;
    };
    const std::vector<Case> cases = {
        {{}, {}, 0.5f},                 // first match
        {{W, W}, {0.5f, 0.47f}, 0.44f}, //
        {{W}, {0.5f}, 0.47f},           //
        {{L, L}, {0.5f, 0.47f}, 0.515f},
        {{W, L}, {0.5f, 0.47f}, 0.47f}, // one of each: the last time played
        {{L, W}, {0.5f, 0.47f}, 0.47f},
        {{D}, {}, 0.445f}, // no time recorded: from 0.4
    };
    for (const Case& c : cases) {
        PopItPersistence::LeagueOutcomes().Set(c.Outcomes);
        PopItPersistence::BotDifficultiesPlayed().Set(c.Played);
        EXPECT_NEAR(PopIt::PopItDynamicDifficulty::Compute(), c.Expected, 1e-6f) << c.Outcomes.size();
    }

    // The remote model replaces the built-in steps.
    OverrideDocument(
        PopIt::PopItConfig::KEY,
        {{"DDA_InitialDifficulty", 0.6}, {"DDA_IncreaseDifficultyAmount", 0.1}, {"DDA_DecreaseDifficultyAmount", 0.2}});
    PopItPersistence::LeagueOutcomes().Set({});
    EXPECT_NEAR(PopIt::PopItDynamicDifficulty::Compute(), 0.6f, 1e-6f);
    PopItPersistence::LeagueOutcomes().Set({L});
    PopItPersistence::BotDifficultiesPlayed().Set({0.6f});
    EXPECT_NEAR(PopIt::PopItDynamicDifficulty::Compute(), 0.8f, 1e-6f);

    PopIt::PopItDynamicDifficulty::GameOver(PlayerColor::Blue, 0.8f);
    const Engine::Json stored = StoredFile(PopItPersistence::FILE_PATH);
    EXPECT_EQ(stored["POP_IT_BOT_DIFF_PLAYED"].get<std::vector<float>>(), (std::vector<float>{0.6f, 0.8f}));
    EXPECT_EQ(stored["POP_IT_LEAGUE_OUTCOMES"].get<std::vector<LeaguesGameOutcome>>(),
              (std::vector<LeaguesGameOutcome>{L, W}));
}

TEST_F(LeaguesDynamicDifficultyTest, TheValueIsLoggedWithTheGamesLine) {
    std::vector<std::string> infos;
    const int sink = Engine::Log::AddSink([&infos](Engine::LogLevel level, std::string_view text) {
        if (level == Engine::LogLevel::Info)
            infos.emplace_back(text);
    });
    outcomes.Set({W});
    scores.Set({12});
    StacksLike().Compute();
    PopIt::PopItPersistence::LeagueOutcomes().Set({W});
    PopIt::PopItPersistence::BotDifficultiesPlayed().Set({0.5f});
    PopIt::PopItDynamicDifficulty::Compute();
    Engine::Log::RemoveSink(sink);
    EXPECT_NE(std::find(infos.begin(), infos.end(), "DDA VALUE: 15"), infos.end());
    EXPECT_NE(std::find(infos.begin(), infos.end(), "DDA: 0.47"), infos.end());
}

} // namespace
} // namespace Zintworks::Duomino
