// The bit board on known positions (drops, lines, the column separators, full columns), the table's packing and
// clearing, and the bot's answers where they are known.
#include "App/Games/ConnectFour/ConnectFourRules.hpp"

#include "Support/BotSearchChecks.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::ConnectFour;
using Bits = C4State::Bits;

namespace {

// The position after these columns were played in turn, the first player first.
C4State Played(const std::string& columns) {
    C4State state;
    for (const char column : columns) {
        // Each character is a column digit, and a drop into a full or missing column is reported
        // with the whole string, so a mistyped position does not pass unnoticed.
        EXPECT_TRUE(state.CanPlay(column - '0')) << columns;
        state.PlayMove(column - '0');
    }
    return state;
}

// A column's cells are consecutive bits from its bottom one upwards, so shifting by the row
// reaches the cell; row 0 is the lowest.
Bits Cell(int column, int row) {
    return C4State::BottomMask(column) << row;
}

} // namespace

// In "3332" the first player drops into column 3, the second on top, the first again, and the
// second into column 2. Mask holds all four disks, while Position holds those of the player to
// move, here the first with rows 0 and 2 of column 3.
TEST(C4State, DisksFallToTheLowestFreeCellAndFullColumnsTakeNone) {
    C4State state = Played("3332");
    EXPECT_EQ(state.Height(3), 3);
    EXPECT_EQ(state.Height(2), 1);
    EXPECT_EQ(state.NumberOfMoves, 4);
    EXPECT_EQ(state.Mask, Cell(3, 0) | Cell(3, 1) | Cell(3, 2) | Cell(2, 0));
    EXPECT_EQ(state.Position, Cell(3, 0) | Cell(3, 2)) << "the first player is to move again";

    state = Played("000000");
    EXPECT_FALSE(state.CanPlay(0));
    EXPECT_FALSE(state.CanPlay(7));
    EXPECT_FALSE(state.CanPlay(-1));
    EXPECT_EQ(state.ValidMoveCount(), 6);
    // With column 0 full, the lowest free column would be 1, but the preferred order starts in the
    // middle, so the answer is 3.
    EXPECT_EQ(state.FirstLegalMove(), 3);
}

// ConnectedFour takes a bare set of cells, so the shapes need not be reachable in play. If column
// 1 began at the bit right after row 5 of column 0, rows 3 to 5 and the bottom of column 1 would
// be four bits in sequence and pass for a vertical line.
TEST(C4State, FourInALineInEveryDirectionAndNeverAcrossTwoColumns) {
    struct Case {
        const char* what;
        Bits cells;
        bool four;
    };
    const Case cases[] = {
        {"row to column 6", Cell(3, 0) | Cell(4, 0) | Cell(5, 0) | Cell(6, 0), true},
        {"column to row 5", Cell(2, 2) | Cell(2, 3) | Cell(2, 4) | Cell(2, 5), true},
        {"rising diagonal", Cell(0, 0) | Cell(1, 1) | Cell(2, 2) | Cell(3, 3), true},
        {"falling diagonal", Cell(6, 2) | Cell(5, 3) | Cell(4, 4) | Cell(3, 5), true},
        {"three", Cell(0, 0) | Cell(1, 0) | Cell(2, 0), false},
        {"the top of one column and the bottom of the next", Cell(0, 3) | Cell(0, 4) | Cell(0, 5) | Cell(1, 0), false},
        {"a gap", Cell(0, 0) | Cell(1, 0) | Cell(3, 0) | Cell(4, 0), false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(C4State::ConnectedFour(test.cells), test.four) << test.what;

    // The first player's fourth disk in column 0 completes the line; one move earlier there are
    // three on each side, and the check looks at the player who just moved.
    EXPECT_TRUE(Played("0101010").ConnectedFourLastMove());
    EXPECT_FALSE(Played("010101").ConnectedFourLastMove());
}

TEST(C4State, TheWinningLineIsTheFirstFourOfTheScans) {
    // The first player's fifth disk of row 0, dropped in column 3: the row is scanned from column 0.
    const C4State five = Played("112244553");
    ASSERT_TRUE(five.ConnectedFourLastMove());
    // The last disk joins columns 1 and 2 with 4 and 5, giving five in a row. Four cells are
    // returned, counted from the left, so column 5 is left out.
    EXPECT_EQ(five.FindConnectedFour(3, 0), (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    // A rising diagonal that ends in the last disk, at (3, 3).
    const C4State diagonal = Played("01123223633");
    ASSERT_TRUE(diagonal.ConnectedFourLastMove());
    EXPECT_EQ(diagonal.FindConnectedFour(3, 3), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    // These are the same moves without the final drop into column 3, asked about a disk that is on
    // the board but in no line.
    EXPECT_TRUE(Played("0112322363").FindConnectedFour(6, 0).empty()) << "no line yet";
}

// With a size of 7, keys 3 and 10 share index 3, so the stored key must tell them apart, and a
// later Set replaces the earlier entry. A miss reads as 0, which therefore cannot be told from a
// stored 0.
TEST(C4TranspositionTable, PacksSignedValuesMissesOtherKeysAndKeepsOnlyDecidedOnes) {
    C4TranspositionTable table(7);
    table.Set(3, -75);
    table.Set(4, 20);
    table.Set(5, 60);
    EXPECT_EQ(table.Get(3), -75);
    EXPECT_EQ(table.Get(4), 20);
    EXPECT_EQ(table.Get(10), 0) << "the same index, another key";
    table.Set(10, 42);
    EXPECT_EQ(table.Get(3), 0) << "replaced";
    EXPECT_EQ(table.Get(10), 42);
    table.Set(6, -43);
    // The cut lies by magnitude between the two closest cases: 42 is dropped and -43 stays, so
    // losses are kept as well as wins.
    table.ClearNonWin();
    EXPECT_EQ(table.Get(10), 0);
    EXPECT_EQ(table.Get(4), 0);
    EXPECT_EQ(table.Get(5), 60);
    EXPECT_EQ(table.Get(6), -43);
    table.ClearAll();
    EXPECT_EQ(table.Get(5), 0);
    // This key needs 49 bits, and -1 has all its bits set, so a sign that spilled over into the
    // key's part of the entry would make the lookup miss.
    const std::uint64_t bigKey = (std::uint64_t{1} << 48) + 12345;
    table.Set(bigKey, -1);
    EXPECT_EQ(table.Get(bigKey), -1);
}

// The expected columns show the search order starting 3, 4: with column 3 full the answer is 4,
// and after "112233", where both 0 and 4 win, it is 4 again. In "10263" the second player is to
// move, and Easy takes the middle where the other levels block.
TEST(C4Minimax, AnswersByLevel) {
    struct Case {
        const char* what;
        std::string moves;
        int easy, medium, hard;
    };
    const Case cases[] = {
        {"the empty board", "", 3, 3, 3},
        {"a win at once", "001122", 3, 3, 3},
        {"the first of two winning columns in the order", "112233", 4, 4, 4},
        // The opponent holds row 0 from column 1 to 3 and the bot column 0: only column 4 stops the line.
        {"a threat: Easy does not block", "10263", 3, 4, 4},
        {"a full column is skipped", "333333", 4, 4, 4},
    };
    for (const Case& test : cases) {
        const C4State state = Played(test.moves);
        const int easy = C4Minimax(BotDifficulty::Easy).CalculateMove(state);
        const int medium = C4Minimax(BotDifficulty::Medium).CalculateMove(state);
        const int hard = C4Minimax(BotDifficulty::Hard).CalculateMove(state);
        EXPECT_EQ(easy, test.easy) << test.what;
        EXPECT_EQ(medium, test.medium) << test.what;
        EXPECT_EQ(hard, test.hard) << test.what;
        // A new C4Minimax is built for each call, so the repeated answer cannot come from anything
        // remembered by the first.
        EXPECT_EQ(C4Minimax(BotDifficulty::Hard).CalculateMove(state), hard) << test.what << ": deterministic";
        EXPECT_EQ(state, Played(test.moves)) << "the state is only read";
    }
}

TEST(C4Search, AnswersAPlayableColumnAndNoneWhenNoneIsLeft) {
    C4Search search(Played("33333"), BotDifficulty::Hard);
    EXPECT_FALSE(search.Answer());
    search.Run();
    ASSERT_TRUE(search.Answer());
    EXPECT_TRUE(search.Position.CanPlay(*search.Answer()));

    // Every column full: 42 disks.
    std::string all;
    // Filling column by column gives the first player the whole of row 0, but PlayMove does not
    // stop at a line, so all 42 disks go in.
    for (int column : {0, 1, 2, 3, 4, 5, 6})
        all += std::string(6, static_cast<char>('0' + column));
    C4State full;
    for (char column : all)
        full.PlayMove(column - '0');
    ASSERT_TRUE(full.IsFull());
    C4Search none(full, BotDifficulty::Easy);
    none.Run();
    // Finished is set even without an answer, so a caller waiting for the search can tell "no move
    // left" from "still running".
    EXPECT_TRUE(none.Finished());
    EXPECT_FALSE(none.Answer());
    // The two interfaces report a full board differently: -1 here, an empty optional from
    // C4Search.
    EXPECT_EQ(C4Minimax(BotDifficulty::Medium).CalculateMove(full), -1);

    C4Search cancelled(Played(""), BotDifficulty::Hard);
    cancelled.Cancel();
    cancelled.Run();
    ASSERT_TRUE(cancelled.Answer()) << "a cancelled search still ends with a column";
    EXPECT_TRUE(cancelled.Position.CanPlay(*cancelled.Answer()));
}

TEST(C4Search, SearchesRunSideBySideAndAnAbandonedOneIsHarmless) {
    TestSupport::ExpectSearchesSideBySide(
        [](int i) {
            // Each search starts from its own number of disks in column 3, at most six since
            // Played checks every drop. Shared ownership lets a search outlive the one who started
            // and then dropped it.
            return std::make_shared<C4Search>(Played(std::string(static_cast<std::size_t>(i), '3')),
                                              BotDifficulty::Hard);
        },
        [](const C4Search& search, int column) { return search.Position.CanPlay(column); });
}
