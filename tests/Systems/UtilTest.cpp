/*
 * Checks the bit mask, arithmetic, text and shuffle helpers against literal expected values. The
 * tests use no fixture and build their own inputs, so they can run in any order. Most cases sit on
 * an edge, such as a word boundary, an integer limit, malformed text or a reversed range.
 */
#include "Systems/Util.hpp"
#include "Systems/Bitmask.hpp"

#include <gtest/gtest.h>

#include <climits>

using namespace Zintworks::ZintTools;

// Seventy bits take two 64-bit words, and bit 69 lands in the second at 69 - 64 = 5. The 58 spare
// bits there must stay unseen: index 70 throws, the complement counts 70 rather than 128, and
// shifting bit 69 up by one drops it.
TEST(Bitmask, BitsWordsAndErrors) {
    Bitmask mask(70);
    EXPECT_EQ(mask.Words().size(), 2u);
    mask.SetBit(69);
    EXPECT_EQ(mask.Words()[1], 1ull << 5);
    EXPECT_THROW(mask.SetBit(70), std::out_of_range);
    EXPECT_THROW(mask.GetBit(-1), std::out_of_range);
    EXPECT_THROW(Bitmask(0), std::out_of_range);
    EXPECT_EQ((~Bitmask(70)).CountSetBits(), 70);
    EXPECT_TRUE((mask << 1).IsZero());
    EXPECT_THROW(Bitmask(64) | Bitmask(65), std::invalid_argument);
    Bitmask four(4);
    four.SetBit(0);
    four.SetBit(2);
    // The text starts with bit 0, so bits 0 and 2 of four read 1010.
    EXPECT_EQ(four.ToString(), "1010");
    four.ToggleBit(2);
    four.UnsetBit(0);
    EXPECT_TRUE(four.IsZero());
}

TEST(Bitmask, ShiftsAcrossWordsIncludingWholeWords) {
    struct Case {
        int Bits, Set, Shift, Expected; // expected set bit after ShiftLeft, or -1 for none
    };
    // Shifting a 64-bit word by 64 is undefined in C++, so shifts of 64 and 128 are covered
    // explicitly. Bit 3 moved by 128 would be 131, past the last index 129, and vanishes; a
    // negative shift also gives an empty mask.
    for (const Case& c : {Case{130, 0, 129, 129}, Case{130, 0, 200, -1}, Case{130, 1, 64, 65}, Case{130, 3, 128, -1},
                          Case{256, 5, 128, 133}, Case{256, 63, 1, 64}, Case{64, 0, 63, 63}, Case{64, 0, -3, -1}}) {
        Bitmask mask(c.Bits);
        mask.SetBit(c.Set);
        const Bitmask shifted = mask << c.Shift;
        if (c.Expected < 0) {
            EXPECT_TRUE(shifted.IsZero()) << c.Bits << " " << c.Shift;
        } else {
            EXPECT_EQ(shifted.CountSetBits(), 1);
            EXPECT_TRUE(shifted.GetBit(c.Expected)) << c.Bits << " " << c.Shift;
            EXPECT_TRUE((shifted >> c.Shift).GetBit(c.Set)) << "right shift brings it back";
        }
    }
    Bitmask a(100), b(100);
    a.SetBit(3);
    b.SetBit(3);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // Bit 99 is in the second word, so the operators must combine both words: XOR leaves 99, AND
    // leaves 3, OR keeps both.
    b.SetBit(99);
    EXPECT_EQ((a ^ b).CountSetBits(), 1);
    EXPECT_EQ((a & b).CountSetBits(), 1);
    EXPECT_EQ((a | b).CountSetBits(), 2);
}

TEST(BitUtil, FirstNBitsAtTheEdges) {
    EXPECT_EQ(BitUtil::SetFirstNBits(0), 0u);
    EXPECT_EQ(BitUtil::SetFirstNBits(-5), 0u);
    EXPECT_EQ(BitUtil::SetFirstNBits(8), 255u);
    // A plain 1 << 64 would be undefined, so the full width is an edge of its own, and larger
    // counts stop there.
    EXPECT_EQ(BitUtil::SetFirstNBits(64), ~0ull);
    EXPECT_EQ(BitUtil::SetFirstNBits(99), ~0ull);
    EXPECT_EQ(BitUtil::NumberOfSetBits(BitUtil::SetFirstNBits(56)), 56);
}

TEST(Util, ModAnglesAndTexts) {
    struct ModCase {
        int X, M, Expected;
    };
    // The result is never negative here: INT_MIN % 7 is -2 in C++, and adding 7 gives 5. INT_MIN %
    // -1 overflows in C++, so a divisor of -1 must avoid the built-in operator.
    for (const ModCase& c :
         {ModCase{-1, 5, 4}, ModCase{7, 5, 2}, ModCase{INT_MIN, -1, 0}, ModCase{INT_MIN, 7, 5}, ModCase{5, -1, 0}})
        EXPECT_EQ(Util::Mod(c.X, c.M), c.Expected) << c.X << " mod " << c.M;
    EXPECT_EQ(Util::VectorXYToAngleRad({0, 0, 3}), 0);
    EXPECT_NEAR(Util::VectorXYToAngleRad({0, 1, 0}), Engine::Pi / 2, 1e-6);

    struct TimeCase {
        double Seconds;
        const char* Two;
        const char* Three;
    };
    // Smaller units are cut off, not rounded: 93780 seconds is 1 day, 2 hours and 3 minutes, and
    // the two-part form drops the minutes. Negative time counts as zero.
    for (const TimeCase& c : {TimeCase{59, "0m 59s", "0h 0m 59s"}, TimeCase{93780, "1d 2h", "1d 2h 3m"},
                              TimeCase{-5, "0m 0s", "0h 0m 0s"}, TimeCase{3725, "1h 2m", "1h 2m 5s"}}) {
        EXPECT_EQ(TimeUtil::TimeSpanToString2Part(c.Seconds), c.Two);
        EXPECT_EQ(TimeUtil::TimeSpanToString3Part(c.Seconds), c.Three);
    }
    EXPECT_EQ(ColorUtil::StringToColor("#FFA500"), Engine::Color::Hex("#FFA500"));
    EXPECT_EQ(ColorUtil::StringToColor("#FFA50080").A, 128.0f / 255);
    EXPECT_EQ(ColorUtil::StringToColor("nonsense"), Engine::Color::Rgba(0, 0, 0, 0));
    EXPECT_EQ(ColorUtil::StringToColor("#GG0000"), Engine::Color::Rgba(0, 0, 0, 0));
}

TEST(ShuffleUtil, DrawsOncePerItemAndKeepsTheOutside) {
    // Wraps a seeded generator to count draws; the shuffle needs only a matching Range from it.
    struct Counting {
        int Draws = 0;
        Engine::Random Inner{9};
        int Range(int min, int max) {
            ++Draws;
            return Inner.Range(min, max);
        }
    };
    Counting random;
    std::vector<int> one{42};
    ShuffleUtil::ShuffleListFisherYates(random, one);
    EXPECT_EQ(random.Draws, 1);
    EXPECT_EQ(one, std::vector<int>{42});
    std::vector<int> items{0, 1, 2, 3, 4, 5, 6};
    // Both bounds are inclusive, so only indices 2 to 4 may move. Repeating makes it unlikely that
    // a stray swap goes unnoticed.
    for (int round = 0; round < 20; ++round) {
        ShuffleUtil::ShuffleListFisherYates(random, items, 2, 4);
        EXPECT_EQ(items[0], 0);
        EXPECT_EQ(items[1], 1);
        EXPECT_EQ(items[5], 5);
        EXPECT_EQ(items[6], 6);
    }
    random.Draws = 0;
    ShuffleUtil::ShuffleListFisherYates(random, items, 4, 2);
    EXPECT_EQ(random.Draws, 0);
}
