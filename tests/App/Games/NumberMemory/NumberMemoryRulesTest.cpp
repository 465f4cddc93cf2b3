// Number memory's rules on known numbers: the show times, the digits drawn, typing, the check, who plays after a
// wrong answer, and the bot's answers at its fail length.
#include "App/Games/NumberMemory/NumberMemoryRules.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::NumberMemory;

// These tests call the rules directly, with no scene or frames: free functions and statics are
// checked against tables of worked values, and a round object is driven by growing or setting its
// number and then typing into it. Where digits or fail lengths are drawn, a generator with a fixed
// seed is passed in, so each run repeats the same draws and enough are made to meet every allowed
// value. The last test joins the level's fail length to the bot's right-or-wrong rule and plays
// whole matches with them.
TEST(NumberMemoryRules, ShowTimeGrowsWithTheLength) {
    // Lengths 1 and 2 share 1.5 s and each further digit adds 0.2 s, except that going from 4 to 5
    // adds 1.1 s. Eleven digits thus get 3.0 + 6 x 0.2 = 4.2 s.
    const std::pair<int, float> cases[] = {{1, 1.5f}, {2, 1.5f}, {3, 1.7f}, {4, 1.9f},
                                           {5, 3.0f}, {6, 3.2f}, {11, 4.2f}};
    for (const auto& [digits, seconds] : cases)
        EXPECT_FLOAT_EQ(NumberMemoryRules::ShowTime(digits), seconds) << digits;
}

TEST(NumberMemoryRules, NoNumberStartsWithZeroButLaterDigitsMay) {
    Engine::Random rng(3);
    std::set<int> firsts, laters;
    for (int match = 0; match < 400; ++match) {
        NumberMemoryRound round;
        // Each call appends one digit to a round that starts empty, so six calls give length 6.
        for (int i = 0; i < 6; ++i)
            round.Grow(rng);
        ASSERT_EQ(round.Length(), 6);
        firsts.insert(round.Hidden()[0]);
        for (int i = 1; i < 6; ++i)
            laters.insert(round.Hidden()[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(firsts.count(0), 0u);
    // Nine different first digits with 0 absent means that 1 to 9 all came up.
    EXPECT_EQ(firsts.size(), 9u);
    EXPECT_EQ(laters.size(), 10u) << "0 to 9 after the first";
}

TEST(NumberMemoryRules, TypingStopsAtTheNumbersLengthAndOneWrongDigitFailsIt) {
    NumberMemoryRound round;
    round.SetHidden({4, 8, 2, 1});
    EXPECT_FALSE(round.Backspace()) << "nothing typed yet";
    for (int digit : {4, 8, 2})
        EXPECT_TRUE(round.Type(digit));
    EXPECT_FALSE(round.Complete());
    EXPECT_FALSE(round.IsCorrect()) << "an incomplete answer is never right";
    EXPECT_TRUE(round.Type(1));
    EXPECT_FALSE(round.Type(5)) << "digits beyond the length are ignored";
    EXPECT_FALSE(round.Type(10));
    // The refused digits must leave the typed 4 8 2 1 as it was.
    EXPECT_TRUE(round.IsCorrect());
    // A wrong digit at any place fails the whole number.
    for (std::size_t place = 0; place < 4; ++place) {
        NumberMemoryRound wrong;
        wrong.SetHidden({4, 8, 2, 1});
        // Adding 1 modulo 10 gives a digit that always differs yet stays within 0 to 9; for place
        // 0 the typed answer is 5 8 2 1.
        for (std::size_t i = 0; i < 4; ++i)
            wrong.Type(i == place ? (wrong.Hidden()[i] + 1) % 10 : wrong.Hidden()[i]);
        EXPECT_TRUE(wrong.Complete());
        EXPECT_FALSE(wrong.IsCorrect()) << place;
    }
    round.Backspace();
    EXPECT_EQ(round.Typed(), (std::vector<int>{4, 8, 2}));
}

TEST(NumberMemoryRules, AWrongAnswerPutsThePlayerOutAndTheOneWhoFollowedPlays) {
    using P = PlayerColor;
    struct Case {
        std::vector<P> seats;
        int current;
        bool over;
        P winner;
        // An index into the seats left once the loser is removed. With Red out of Blue, Red,
        // Green, Green slides down to 1; with Green out, 2 would be past the end, so it wraps to
        // 0.
        int next;
    };
    const Case cases[] = {
        {{P::Blue, P::Red}, 0, true, P::Red, 0},
        {{P::Blue, P::Red}, 1, true, P::Blue, 0},
        {{P::Blue, P::Red, P::Green}, 0, false, P::None, 0}, // Red, now first, follows Blue
        {{P::Blue, P::Red, P::Green}, 1, false, P::None, 1}, // Green, now second
        {{P::Blue, P::Red, P::Green}, 2, false, P::None, 0}, // after the last seat, the first
        {{P::Blue, P::Yellow, P::Red, P::Green}, 3, false, P::None, 0},
        {{P::Blue, P::Yellow, P::Red, P::Green}, 1, false, P::None, 1}, // Red
    };
    for (const Case& c : cases) {
        const NumberMemoryOutcome outcome = AfterWrongAnswer(c.seats, c.current);
        EXPECT_EQ(outcome.MatchOver, c.over) << c.seats.size() << " " << c.current;
        // A finished match has only a winner to compare and a running one only a next seat; the
        // other field in the row is a filler.
        if (c.over)
            EXPECT_EQ(outcome.Winner, c.winner) << c.current;
        else
            EXPECT_EQ(outcome.NextIndex, c.next) << c.seats.size() << " " << c.current;
    }
}

TEST(NumberMemoryRules, TheBotAnswersRightBelowItsFailLengthAndFailsAtIt) {
    Engine::Random rng(11);
    const std::vector<int> four{4, 8, 2, 1}, six{9, 0, 3, 3, 7, 5};
    EXPECT_EQ(NumberMemoryRules::BotAnswer(four, 5, rng), four);
    for (int trial = 0; trial < 50; ++trial) {
        const std::vector<int> answer = NumberMemoryRules::BotAnswer(six, 5, rng);
        for (std::size_t i = 0; i < six.size(); ++i)
            if (i == 4) {
                // Adding 10 keeps the difference from going negative before the modulo: 7 answered
                // as 1 gives (1 - 7 + 10) % 10 = 4. Only index 4, the fifth digit for fail length
                // 5, may change.
                const int off = (answer[i] - six[i] + 10) % 10;
                EXPECT_GE(off, 1);
                EXPECT_LE(off, 4);
            } else {
                EXPECT_EQ(answer[i], six[i]) << i;
            }
    }
    // From 1 up to the first number's length the first answer fails; below 1 never.
    for (int fail = 1; fail <= 4; ++fail)
        EXPECT_NE(NumberMemoryRules::BotAnswer(four, fail, rng), four) << fail;
    for (int fail : {0, -3})
        EXPECT_EQ(NumberMemoryRules::BotAnswer(six, fail, rng), six) << fail;
    EXPECT_TRUE(NumberMemoryRules::BotAnswersRight(4, 5));
    EXPECT_FALSE(NumberMemoryRules::BotAnswersRight(5, 5));
    EXPECT_TRUE(NumberMemoryRules::BotAnswersRight(30, 0));
}

TEST(NumberMemoryRules, EachLevelFailsWithinItsLengths) {
    Engine::Random rng(5);
    const std::tuple<BotDifficulty, int, int> levels[] = {
        {BotDifficulty::Easy, 5, 6}, {BotDifficulty::Medium, 7, 8}, {BotDifficulty::Hard, 9, 11}};
    for (const auto& [level, low, high] : levels) {
        std::set<int> seen;
        for (int i = 0; i < 200; ++i)
            seen.insert(NumberMemoryRules::FailLengthFor(level, rng));
        EXPECT_EQ(*seen.begin(), low);
        EXPECT_EQ(*seen.rbegin(), high);
        // The set is sorted, so its ends are the extremes; the size shows that no length between
        // them is missing, such as 10 for Hard.
        EXPECT_EQ(static_cast<int>(seen.size()), high - low + 1);
    }
}

// A modest player, who keeps up to seven digits, against each level over seeded matches: the number grows by one
// with each right answer, and the first to fail loses. It beats the Easy bot more often than the Hard one.
TEST(NumberMemoryRules, AModestPlayerDoesBetterAgainstEasyThanAgainstHard) {
    const auto wins = [](BotDifficulty level) {
        Engine::Random rng(21);
        int won = 0;
        for (int match = 0; match < 200; ++match) {
            const int failLength = NumberMemoryRules::FailLengthFor(level, rng);
            bool playerTurn = rng.Range(0, 2) == 0;
            // No end condition is needed: the modest player fails on their first turn past seven
            // digits, at 8 or 9 depending on who starts.
            for (int length = 4;; ++length, playerTurn = !playerTurn) {
                const bool right = playerTurn ? length <= 7 : NumberMemoryRules::BotAnswersRight(length, failLength);
                if (!right) {
                    // Whoever's turn it is has just failed, so the player wins only on the bot's
                    // turn.
                    won += playerTurn ? 0 : 1;
                    break;
                }
            }
        }
        return won;
    };
    const int easy = wins(BotDifficulty::Easy), medium = wins(BotDifficulty::Medium), hard = wins(BotDifficulty::Hard);
    EXPECT_GT(easy, medium);
    EXPECT_GT(medium, hard);
    // Starting first, the player gets 4, 6 and 8 and fails at 8; starting second, 5, 7 and 9 and
    // fails at 9, after the bot's right answer at 8.
    EXPECT_EQ(hard, 0) << "the Hard bot keeps nine digits or more";
}
