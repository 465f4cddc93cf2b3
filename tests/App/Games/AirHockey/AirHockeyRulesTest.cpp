// The tuning document, the score, the bot's blend by difficulty and the leagues' adaptive difficulty as plain values.
#include "App/Games/AirHockey/AirHockeyConfig.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::AirHockey;
using Leagues::LeaguesGameOutcome;

namespace {

constexpr auto Win = LeaguesGameOutcome::Win;
constexpr auto Loss = LeaguesGameOutcome::Loss;
constexpr auto Draw = LeaguesGameOutcome::Draw;

TEST(AirHockeyConfig, TheDocumentKeepsItsDefaultsForMissingMembersAndRoundTrips) {
    const AirHockeyConfig fallback = AirHockeyConfig::GetDefault();
    EXPECT_EQ(fallback.ScoreToWin, 3);
    EXPECT_FLOAT_EQ(fallback.PuckMaxSpeed, 15);
    EXPECT_FLOAT_EQ(fallback.DDA_DecreaseDifficultyAmount, 0.11f);

    // Only two members are given, so the other checks show that reading starts from the defaults:
    // the ratio stays 2.5 and the attack speed stays 30 instead of falling to 0.
    const AirHockeyConfig partial = nlohmann::json{{"ScoreToWin", 5}, {"PuckSize", 0.5}}.get<AirHockeyConfig>();
    EXPECT_EQ(partial.ScoreToWin, 5);
    EXPECT_FLOAT_EQ(partial.PuckSize, 0.5f);
    EXPECT_FLOAT_EQ(partial.PaddleToPuckRatio, 2.5f);
    EXPECT_FLOAT_EQ(partial.BotMaxAttackSpeed, 30);

    const nlohmann::json written = fallback;
    // A new config field has to be written to the document too, and this count raised with it.
    EXPECT_EQ(written.size(), 15u) << "every field is a member of the document";
    EXPECT_FLOAT_EQ(written["BotMinFollowPuckXFactor"].get<float>(), 0.1f);
}

TEST(AirHockeyConfig, ValuesTheTableCannotPlayWithAreBroughtIntoRange) {
    const AirHockeyConfig fallback = AirHockeyConfig::GetDefault();
    // Comparing the two as JSON covers each written member at once, so a default outside its own
    // playable range fails here.
    EXPECT_EQ(nlohmann::json(fallback.Playable()), nlohmann::json(fallback)) << "the defaults are playable";

    AirHockeyConfig hostile;
    hostile.ScoreToWin = -1000000;
    hostile.PuckSize = 0;
    hostile.PaddleToPuckRatio = 1000000000;
    hostile.PuckMaxSpeed = -1000000;
    hostile.BotMaxAttackSpeed = 1000000000;
    // NaN compares false with every bound, so a plain clamp could let it through. The check below
    // expects the default in its place, not the nearest limit.
    hostile.BotMinFollowPuckXFactor = std::nanf("");
    hostile.DDA_InitialDifficulty = -0.5f;
    hostile.DDA_DecreaseDifficultyAmount = -3;
    const AirHockeyConfig playable = hostile.Playable();
    EXPECT_EQ(playable.ScoreToWin, 1);
    EXPECT_FLOAT_EQ(playable.PuckSize, 0.2f);
    // The limit is on the product, not on the ratio alone: with the puck raised to 0.2, the ratio
    // can be at most 9. The small margin allows for float rounding.
    EXPECT_LE(playable.PuckSize * playable.PaddleToPuckRatio, 1.8f + 1e-5f) << "a paddle fits the table";
    EXPECT_FLOAT_EQ(playable.PuckMaxSpeed, 3);
    EXPECT_FLOAT_EQ(playable.BotMaxAttackSpeed, 60);
    EXPECT_FLOAT_EQ(playable.BotMinFollowPuckXFactor, fallback.BotMinFollowPuckXFactor);
    EXPECT_FLOAT_EQ(playable.DDA_InitialDifficulty, -0.5f) << "the leagues' difficulty stays unclamped";
    // A negative amount would turn the step down after a loss into a step up, so it stops at 0.
    EXPECT_FLOAT_EQ(playable.DDA_DecreaseDifficultyAmount, 0);
}

TEST(AirHockeyBotTuning, EveryValueBlendsFromWeakestToStrongestAndTheDifficultyIsClamped) {
    const AirHockeyConfig config = AirHockeyConfig::GetDefault();
    // Difficulty is the input and Played the clamped value that the blend uses. Halfway, defense
    // is 9 + (16 - 9) * 0.5 = 12.5. Noise runs the other way, from 1.5 down to 0.2, because a
    // stronger bot strays less.
    const struct {
        float Difficulty, Played, Defense, Attack, Follow, Noise;
    } cases[] = {
        {0.0f, 0.0f, 9.0f, 25.0f, 0.1f, 1.5f},  {0.5f, 0.5f, 12.5f, 27.5f, 0.3f, 0.85f},
        {1.0f, 1.0f, 16.0f, 30.0f, 0.5f, 0.2f}, {-0.3f, 0.0f, 9.0f, 25.0f, 0.1f, 1.5f},
        {1.7f, 1.0f, 16.0f, 30.0f, 0.5f, 0.2f},
    };
    for (const auto& c : cases) {
        const AirHockeyBotTuning tuning = AirHockeyBotTuning::Blend(config, c.Difficulty);
        EXPECT_FLOAT_EQ(tuning.Difficulty, c.Played) << c.Difficulty;
        EXPECT_FLOAT_EQ(tuning.DefenseSpeed, c.Defense) << c.Difficulty;
        EXPECT_FLOAT_EQ(tuning.AttackSpeed, c.Attack) << c.Difficulty;
        EXPECT_FLOAT_EQ(tuning.FollowPuckXFactor, c.Follow) << c.Difficulty;
        EXPECT_FLOAT_EQ(tuning.DefensePosNoise, c.Noise) << c.Difficulty;
    }
    EXPECT_FLOAT_EQ(StandardBotDifficulty(BotDifficulty::Easy), 0.0f);
    EXPECT_FLOAT_EQ(StandardBotDifficulty(BotDifficulty::Medium), 0.5f);
    EXPECT_FLOAT_EQ(StandardBotDifficulty(BotDifficulty::Hard), 1.0f);
    // A level outside the enum, as a stored number could give, plays as Easy.
    EXPECT_FLOAT_EQ(StandardBotDifficulty(static_cast<BotDifficulty>(7)), 0.0f);
}

TEST(AirHockeyDda, TheLastTwoResultsStepTheDifficultyFromTheLastOnePlayed) {
    const AirHockeyConfig config = AirHockeyConfig::GetDefault();
    // Each row starts from 0.5. Only wins step up by 0.1, to 0.6; without a win it steps down by
    // 0.11, to 0.39, a draw counting like a loss. One win in two leaves 0.5. With no results the
    // previous value is ignored and the initial 0 is used.
    const struct {
        std::vector<LeaguesGameOutcome> Last;
        float Expected;
    } cases[] = {
        {{}, 0.0f},          {{Win}, 0.6f},         {{Loss}, 0.39f},       {{Draw}, 0.39f},
        {{Win, Win}, 0.6f},  {{Loss, Draw}, 0.39f}, {{Draw, Loss}, 0.39f}, {{Win, Loss}, 0.5f},
        {{Draw, Win}, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(AirHockeyDda::Next(config, 0.5f, c.Last), c.Expected, 1e-6f) << c.Last.size();

    // A fresh run of five matches: won, won, lost, lost, then the fifth.
    std::vector<LeaguesGameOutcome> outcomes;
    std::vector<float> played;
    const LeaguesGameOutcome results[] = {Win, Win, Loss, Loss};
    // Traced: no results give 0; {Win} gives 0.1; {Win, Win} gives 0.2; {Win, Loss} holds 0.2;
    // {Loss, Loss} gives 0.2 - 0.11 = 0.09.
    const float expected[] = {0.0f, 0.1f, 0.2f, 0.2f, 0.09f};
    for (int match = 0; match < 5; ++match) {
        // With fewer than two outcomes, end() - 2 would point before the start, so short lists are
        // taken whole.
        const std::vector<LeaguesGameOutcome> last(outcomes.size() > 2 ? outcomes.end() - 2 : outcomes.begin(),
                                                   outcomes.end());
        const float difficulty = AirHockeyDda::Next(config, played.empty() ? 0.0f : played.back(), last);
        EXPECT_NEAR(difficulty, expected[match], 1e-6f) << "match " << match + 1;
        // The fifth match is only predicted: results has four entries, and index 4 would read past
        // its end.
        if (match < 4) {
            AirHockeyDda::Append(outcomes, results[match]);
            AirHockeyDda::Append(played, difficulty);
        }
    }
    // Losses keep stepping down below 0: the recorded value is not clamped.
    EXPECT_NEAR(AirHockeyDda::Next(config, -0.19f, {Loss, Loss}), -0.3f, 1e-6f);
}

TEST(AirHockeyDda, TheListsKeepTheLastTenMatchesOldestFirst) {
    std::vector<int> list;
    for (int match = 1; match <= 11; ++match)
        AirHockeyDda::Append(list, match);
    // This must stop the test on failure, since front() and back() are undefined on an empty list.
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list.front(), 2);
    EXPECT_EQ(list.back(), 11);
}

} // namespace

// The score is plain values: a goal scores for the other seat, the first to the target wins, and nothing counts
// after the win or for a goal that is no seat's.
TEST(AirHockeyScore, AGoalScoresForTheOtherSeatUntilOneReachesTheTarget) {
    AirHockeyScore score;
    score.ScoreToWin = 2;
    // The argument is the seat whose goal was hit; the return value is the seat that gets the
    // point, or None when nothing counts.
    EXPECT_EQ(score.Goal(PlayerColor::Red), PlayerColor::Blue);
    EXPECT_EQ(score.Goal(PlayerColor::Green), PlayerColor::None);
    EXPECT_EQ(score.Goal(PlayerColor::Blue), PlayerColor::Red);
    EXPECT_EQ(score.Winner(), PlayerColor::None);
    EXPECT_EQ(score.Goal(PlayerColor::Red), PlayerColor::Blue);
    EXPECT_EQ(score.Winner(), PlayerColor::Blue);
    EXPECT_EQ(score.Goal(PlayerColor::Blue), PlayerColor::None) << "a goal after the win counts for nothing";
    EXPECT_EQ(score.Of(PlayerColor::Blue), 2);
    // Red still has 1, so the late goal was left out of the score as well as answered with None.
    EXPECT_EQ(score.Of(PlayerColor::Red), 1);
    EXPECT_EQ(score.Of(PlayerColor::Green), 0);
}
