// The m,n,k rules and the bot's three modes, on positions whose answers are known.
#include "App/Games/TicTacToe/MNK.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::TicTacToe;
using Difficulty = MNKMinimax::Difficulty;
using Result = MNKMinimax::Result;
using Bits = MNKBitState::Bits;

namespace {

// A board from rows of text: 'B' Blue, 'R' Red, anything else free.
MNKState Board(std::vector<std::string> rows, int k) {
    // The width comes from the first row, so there must be at least one row and the others must be
    // no shorter than it.
    MNKState state(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()), k);
    for (int r = 0; r < state.Rows; ++r)
        for (int c = 0; c < state.Cols; ++c)
            if (rows[r][c] == 'B' || rows[r][c] == 'R')
                state.Set(r, c, rows[r][c] == 'B' ? PlayerColor::Blue : PlayerColor::Red);
    return state;
}

// Builds an expected answer in which all cells share one score. Vectors compare element by
// element, so the cells must be listed in the order the search returns them.
std::vector<Result> Cells(std::initializer_list<std::pair<int, int>> cells, int score) {
    std::vector<Result> results;
    for (auto [r, c] : cells)
        results.push_back({r, c, score});
    return results;
}

} // namespace

TEST(MNKState, FindsTheFirstLineOfExactlyK) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int k;
        std::vector<Cell> line;
    };
    // An empty `line` means no win. The expected cells also fix the order: a line starts at its
    // top end, or at its left end when it lies in a row. Five in a row with K 4 gives columns 0 to
    // 3, not 1 to 4.
    const Case cases[] = {
        {"empty", {"...", "...", "..."}, 3, {}},
        {"row", {"...", "RRR", "B.B"}, 3, {{1, 0}, {1, 1}, {1, 2}}},
        {"column", {"B..", "B..", "B.."}, 3, {{0, 0}, {1, 0}, {2, 0}}},
        {"down-right", {"R..", ".R.", "..R"}, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {"down-left from its top-right end", {"..B", ".B.", "B.."}, 3, {{0, 2}, {1, 1}, {2, 0}}},
        {"four from column 1", {".....", ".BBBB", ".....", ".....", "....."}, 4, {{1, 1}, {1, 2}, {1, 3}, {1, 4}}},
        {"a full row gives its first four",
         {"RRRRR", ".....", ".....", ".....", "....."},
         4,
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {"three at the edge is no line of four", {"..BBB", "...R.", ".....", "R....", "....."}, 4, {}},
        {"three down to the bottom edge is none", {".....", ".....", "..R..", "..R..", "..R.."}, 4, {}},
        {"a gap breaks the run", {"BB.BB", ".....", ".....", ".....", "....."}, 4, {}},
        {"diagonal of four on 7x7",
         {".......", "...R...", "....R..", ".....R.", "......R", ".......", "......."},
         4,
         {{1, 3}, {2, 4}, {3, 5}, {4, 6}}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Board(test.rows, test.k).CheckWin(), test.line) << test.what;
}

TEST(MNKState, DrawNeedsAFullBoardWithoutALine) {
    // Full, with no three alike in a row, column or diagonal. The next two boards each break one
    // of the two conditions.
    EXPECT_TRUE(Board({"BRB", "BRR", "RBB"}, 3).IsDraw());
    EXPECT_FALSE(Board({"BBB", "RRB", "RBR"}, 3).IsDraw()) << "full, but Blue holds the top row";
    EXPECT_FALSE(Board({"BR.", "BRR", "RBB"}, 3).IsDraw()) << "a free cell";
}

TEST(MNKBitState, RowsKeepASeparatorBitAndMovesUndoExactly) {
    MNKBitState bits(3, 3, 3);
    // Each row takes one bit more than its columns: 3 x 4 = 12, 5 x 6 = 30, 7 x 8 = 56. An 8 x 8
    // board would need 72, more than a 64-bit integer holds, and is refused.
    EXPECT_EQ(bits.BitCount(), 12);
    EXPECT_EQ(MNKBitState(5, 5, 4).BitCount(), 30);
    EXPECT_EQ(MNKBitState(7, 7, 4).BitCount(), 56);
    EXPECT_THROW(MNKBitState(8, 8, 4), std::invalid_argument);
    // Row 1 begins after the three columns of row 0 and its separator, so at bit 4 and not 3.
    EXPECT_EQ(bits.GetBitIndex(1, 0), 4);

    // (0,1), (0,2) and (1,0) are consecutive bits only without the separator.
    Bits wrap = 0;
    // With the separator these are bits 1, 2 and 4. The hole at bit 3 is what stops a run from
    // carrying on into the next row.
    for (auto [r, c] : {std::pair{0, 1}, {0, 2}, {1, 0}})
        wrap |= bits.Bit(r, c);
    EXPECT_FALSE(bits.ConnectedThree(wrap));
    // The last column is a line of its own.
    Bits column = 0;
    // Bits 2, 6 and 10: neighbours in a column lie one row's width, 4 bits, apart.
    for (int r = 0; r < 3; ++r)
        column |= bits.Bit(r, 2);
    EXPECT_TRUE(bits.ConnectedThree(column));

    bits.PlayMove(1, 1); // the first player
    bits.PlayMove(0, 0); // the second
    // A copy taken after two moves, to compare with the state once the third has been played and
    // taken back.
    const MNKBitState before(bits);
    bits.PlayMove(2, 2);
    // PlayMove switches sides by itself. After the third move LastMove holds the first player's
    // stones, (1,1) and (2,2), while CurrentMove is the side about to play, which owns only (0,0).
    EXPECT_TRUE(bits.LastMove() & bits.Bit(2, 2));
    EXPECT_TRUE(bits.LastMove() & bits.Bit(1, 1));
    EXPECT_FALSE(bits.CurrentMove() & bits.Bit(1, 1));
    bits.ReverseMove(2, 2);
    EXPECT_EQ(bits.Position, before.Position);
    EXPECT_EQ(bits.Mask, before.Mask);
    EXPECT_EQ(bits.NumberOfMoves, 2);
}

TEST(MNKBitState, LineTestsInEveryDirection) {
    struct Case {
        int k;
        std::vector<std::pair<int, int>> cells;
        bool line;
    };
    // On a 5 x 5 board a row takes 6 bits. The cells across the row's end, (0,2), (0,3), (0,4) and
    // (1,0), are bits 2, 3, 4 and 6, so the missing bit 5 keeps them from being a line of four.
    const Case cases[] = {
        {4, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}, true},  {4, {{0, 4}, {1, 4}, {2, 4}, {3, 4}}, true},
        {4, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, true},  {4, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}, true},
        {4, {{0, 2}, {0, 3}, {0, 4}, {1, 0}}, false}, // across the row's end
        {4, {{0, 0}, {1, 1}, {2, 2}}, false},         {3, {{0, 0}, {1, 1}, {2, 2}}, true},
        {3, {{4, 2}, {3, 3}, {2, 4}}, true},          {3, {{0, 3}, {0, 4}, {1, 0}}, false},
        {3, {{0, 4}, {1, 0}, {2, 1}}, false}, // down-right, wrapping past the edge
    };
    for (const Case& test : cases) {
        MNKBitState bits(5, 5, test.k);
        Bits position = 0;
        for (auto [r, c] : test.cells)
            position |= bits.Bit(r, c);
        EXPECT_EQ(bits.ConnectedK(position), test.line)
            << "k " << test.k << ", first " << test.cells[0].first << "," << test.cells[0].second;
    }
    EXPECT_EQ(MNKBitState(3, 3, 3).ConnectedTwoCount(0), 0);
    // Three stones side by side make two neighbouring pairs, bits 0-1 and 1-2, so pairs may share
    // a stone.
    EXPECT_EQ(MNKBitState(3, 3, 3).ConnectedTwoCount(0b0111), 2);

    // The constructor accepts K 5; it is the line test that throws, even for an empty board.
    MNKBitState five(5, 5, 5);
    try {
        five.ConnectedK(five.Mask);
        FAIL() << "K 5 must be refused";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "K not suppoted.");
    }
}

TEST(MNKMinimax, DepthFallsAsTheBoardFills) {
    // The values stand on both sides of each step: 25 to 24, 15 to 14 and 10 to 9 free cells. A 3
    // x 3 board therefore has limit 8 from its first move, while empty 5 x 5 and 7 x 7 boards get
    // 2.
    const std::pair<int, int> limits[] = {{49, 2}, {25, 2}, {24, 3}, {15, 3}, {14, 4}, {10, 4}, {9, 8}, {1, 8}};
    for (auto [free, limit] : limits)
        EXPECT_EQ(MNKMinimax::DepthLimit(free), limit) << free << " free cells";
}

TEST(MNKMinimax, ModesOnKnownPositions) {
    // Expects all free cells tied at one score, in reading order.
    const auto all = [](const MNKState& state, int score) {
        std::vector<Result> results;
        for (int r = 0; r < state.Rows; ++r)
            for (int c = 0; c < state.Cols; ++c)
                if (state.IsFree(r, c))
                    results.push_back({r, c, score});
        return results;
    };
    const MNKState empty = Board({"...", "...", "..."}, 3);
    // All nine openings tie at 0 when playing to win, because none of them forces a win. TryDraw
    // narrows the same position to the centre alone.
    EXPECT_EQ(MNKMinimax::CalculateNextMove(empty, PlayerColor::Red, Difficulty::TryWin), all(empty, 0));
    EXPECT_EQ(MNKMinimax::CalculateNextMove(empty, PlayerColor::Red, Difficulty::TryLose), all(empty, -100));
    EXPECT_EQ(MNKMinimax::CalculateNextMove(empty, PlayerColor::Red, Difficulty::TryDraw), Cells({{1, 1}}, 0));

    // The bot (Red) can win at (0,2) or must block at (1,2).
    const MNKState race = Board({"RR.", "BB.", "..."}, 3);
    // The three modes part here. TryWin takes the line, TryDraw passes it over for the block, and
    // TryLose rates all five free cells -100, even (0,2), which would complete Red's own line.
    EXPECT_EQ(MNKMinimax::CalculateNextMove(race, PlayerColor::Red, Difficulty::TryWin), Cells({{0, 2}}, 100));
    EXPECT_EQ(MNKMinimax::CalculateNextMove(race, PlayerColor::Red, Difficulty::TryDraw), Cells({{1, 2}}, 0));
    EXPECT_EQ(MNKMinimax::CalculateNextMove(race, PlayerColor::Red, Difficulty::TryLose), all(race, -100));

    const MNKState threat = Board({"BB.", ".R.", "..."}, 3);
    // Blue threatens (0,2). Blocking it only holds the game, so the score is 0, and the other
    // cells lose and are left out.
    EXPECT_EQ(MNKMinimax::CalculateNextMove(threat, PlayerColor::Red, Difficulty::TryWin), Cells({{0, 2}}, 0));

    // The bot may play either colour: the same race seen from Blue.
    const MNKState mirrored = Board({"BB.", "RR.", "..."}, 3);
    // The score is from the side of the colour asked about, so a win for Blue is also 100.
    EXPECT_EQ(MNKMinimax::CalculateNextMove(mirrored, PlayerColor::Blue, Difficulty::TryWin), Cells({{0, 2}}, 100));

    // A full board gives an empty list, so a caller must rule that out before it reads the first
    // result.
    EXPECT_TRUE(
        MNKMinimax::CalculateNextMove(Board({"BRB", "BRR", "RBB"}, 3), PlayerColor::Red, Difficulty::TryWin).empty());
}

TEST(MNKMinimax, FindsTheWinAndTheBlockOnLargerBoards) {
    const MNKState win = Board({".....", ".RRR.", "BB...", "B....", "....."}, 4);
    const auto found = MNKMinimax::CalculateNextMove(win, PlayerColor::Red, Difficulty::TryWin);
    ASSERT_FALSE(found.empty());
    for (const Result& result : found)
        EXPECT_EQ(result.Score, 100);
    // Red's three has both ends free, so both finishing cells must be among the answers. Other
    // cells may be there too, as long as they also score 100.
    EXPECT_TRUE(std::find(found.begin(), found.end(), Result{1, 0, 100}) != found.end());
    EXPECT_TRUE(std::find(found.begin(), found.end(), Result{1, 4, 100}) != found.end());

    // Blue's three along the bottom of a 7x7 is closed on the right: the bot must stop it on the left.
    const MNKState block = Board({".......", ".......", ".......", "...R...", ".......", "R......", "..BBBR."}, 4);
    const auto blocks = MNKMinimax::CalculateNextMove(block, PlayerColor::Red, Difficulty::TryWin);
    ASSERT_FALSE(blocks.empty());
    // Blue holds columns 2 to 4 and Red column 5, so column 1 is the only cell that makes four. A
    // single other answer fails the test, since the game picks among the results at random.
    for (const Result& result : blocks)
        EXPECT_TRUE(result.Row == 6 && result.Col == 1) << result.Row << "," << result.Col;
}

TEST(MNKMinimax, SearchesOfDifferentModesRunSideBySide) {
    // Each search keeps its own scores: a TryLose search running beside TryWin ones must not change their answers.
    const MNKState race = Board({"RR.", "BB.", "..."}, 3);
    // Each thread writes only to its own element and `race` is only read, so no lock is needed
    // here.
    std::vector<Result> wins[4], loses[4];
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        // `i` is captured by value because the loop changes it while the threads are already
        // running.
        threads.emplace_back([&, i] {
            for (int n = 0; n < 50; ++n)
                wins[i] = MNKMinimax::CalculateNextMove(race, PlayerColor::Red, Difficulty::TryWin);
        });
        threads.emplace_back([&, i] {
            for (int n = 0; n < 50; ++n)
                loses[i] = MNKMinimax::CalculateNextMove(race, PlayerColor::Red, Difficulty::TryLose);
        });
    }
    // The results may be read only after the joins, and a std::thread destroyed while still
    // joinable ends the program.
    for (auto& thread : threads)
        thread.join();
    for (int i = 0; i < 4; ++i) {
        // Each slot keeps the answer of the last of its 50 searches, and that is the one compared.
        EXPECT_EQ(wins[i], Cells({{0, 2}}, 100));
        EXPECT_EQ(loses[i].size(), 5u);
    }
}
