// The grid's scoring on known positions (double lines, crossing lines, the opponent's letters, no line counted
// twice, refused moves), the search's depth, the bot's choice by level, the search object and the size ids.
#include "App/Games/Sos/SosRules.hpp"
#include "Engine/Core/Random.hpp"

#include "Support/BotSearchChecks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Sos;

namespace {

// A grid from rows of text ('S', 'O', anything else empty), letters written without scoring.
SosState Grid(const std::vector<std::string>& rows) {
    // The side comes from the number of rows, and the inner loop reads that many characters of
    // each row, so every string must be at least as long as the list. The first coordinate is the
    // row, the second the column.
    SosState state(static_cast<int>(rows.size()));
    for (int x = 0; x < state.Size; ++x)
        for (int y = 0; y < state.Size; ++y)
            state.SetValue({x, y}, rows[x][y] == 'S' ? SosValue::S : rows[x][y] == 'O' ? SosValue::O : SosValue::None);
    return state;
}

} // namespace

TEST(SosState, ALetterScoresEveryNewLineItCompletes) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        Coord at;
        SosValue value;
        int lines;
    };
    // An S completes a line as one of its ends, an O only as its middle. In "SO.OS" an S at column
    // 2 ends columns 0 to 2 and starts columns 2 to 4, so 2 lines; an O ringed by S's sits between
    // four opposite pairs (row, column, two diagonals), so 4.
    const Case cases[] = {
        {"S between two O's with an S beyond each",
         {"SO.OS", ".....", ".....", ".....", "....."},
         {0, 2},
         SosValue::S,
         2},
        {"O at the crossing of a row and a diagonal", {"S..", "S.S", "..S"}, {1, 1}, SosValue::O, 2},
        {"O amid S's on every line", {"SSS", "S.S", "SSS"}, {1, 1}, SosValue::O, 4},
        {"a column", {".S.", ".O.", "..."}, {2, 1}, SosValue::S, 1},
        {"a rising diagonal", {"..S", ".O.", "..."}, {2, 0}, SosValue::S, 1},
        {"an O with one S beside it", {"S..", "...", "..."}, {0, 1}, SosValue::O, 0},
        {"an O in the corner has no line across it", {"O..", "...", "..."}, {0, 1}, SosValue::S, 0},
        {"no line of S's", {"SS.", "...", "..."}, {0, 2}, SosValue::S, 0},
    };
    for (const Case& test : cases) {
        SosState state = Grid(test.rows);
        // The result of Put tells whether the letter scored, not whether it was accepted: the
        // cases with 0 lines return false, yet LastMove below shows that the letter was placed.
        const bool scored = state.Put(test.at, test.value, PlayerColor::Red);
        EXPECT_EQ(scored, test.lines > 0) << test.what;
        EXPECT_EQ(state.GetScore(PlayerColor::Red), test.lines) << test.what;
        EXPECT_EQ(state.GetScore(PlayerColor::Blue), 0) << test.what;
        EXPECT_EQ(state.LastMove, test.at) << test.what;
    }
}

TEST(SosState, LinesBelongToWhoeverCompletesThemAndCountOnce) {
    SosState state(5);
    EXPECT_FALSE(state.Put({0, 0}, SosValue::S, PlayerColor::Blue));
    EXPECT_FALSE(state.Put({0, 1}, SosValue::O, PlayerColor::Blue));
    EXPECT_TRUE(state.Put({0, 2}, SosValue::S, PlayerColor::Red)) << "Blue's letters, Red's line";
    EXPECT_EQ(state.GetScore(PlayerColor::Red), 1);
    // The ends run from {0, 0} to {0, 2} although the letter at {0, 2} came last. The expected
    // colour is None while the point is Red's, so the check is about the ends and their order, not
    // the owner.
    EXPECT_EQ(state.Connections.front(), (Connection{{0, 0}, {0, 2}, PlayerColor::None})) << "from the first offset";
    // An S below the same O: a new column line; the row through the O is met again and not counted twice.
    EXPECT_FALSE(state.Put({1, 1}, SosValue::S, PlayerColor::Blue))
        << "the row through the O is met again, not counted twice";
    // This O has an S above it at {0, 0} but an empty square below, so nothing scores until the
    // next move fills {2, 0}.
    EXPECT_FALSE(state.Put({1, 0}, SosValue::O, PlayerColor::Blue));
    EXPECT_TRUE(state.Put({2, 0}, SosValue::S, PlayerColor::Blue)) << "the column S O S in column 0";
    EXPECT_EQ(state.GetScore(PlayerColor::Blue), 1);
    EXPECT_EQ(state.Connections.size(), 2u);
    // All six letters stand, including the four whose Put returned false.
    EXPECT_EQ(state.FreeSquaresCount(), 25 - 6);
}

TEST(SosState, RefusedMovesChangeNothing) {
    SosState state = Grid({"S..", "...", "..."});
    const SosState before = state;
    EXPECT_FALSE(state.Put({0, 0}, SosValue::O, PlayerColor::Blue)) << "taken";
    EXPECT_FALSE(state.Put({3, 0}, SosValue::S, PlayerColor::Blue)) << "out of range";
    EXPECT_FALSE(state.Put({-1, 2}, SosValue::S, PlayerColor::Blue)) << "out of range";
    EXPECT_EQ(state.Get({0, 0}), SosValue::S);
    EXPECT_EQ(state.FreeSquaresCount(), before.FreeSquaresCount());
    EXPECT_TRUE(state.Connections.empty());
}

TEST(SosState, AFullGridGoesToMorePointsOrIsADraw) {
    SosState state = Grid({"SOS", "OOO", "SO."});
    EXPECT_EQ(state.Winner(), PlayerColor::None) << "not full yet";
    // The top row is entered by hand as Blue's, because Grid records no lines. Blue then has one
    // line against the four Red gains below.
    state.Connections.push_back({{0, 0}, {0, 2}, PlayerColor::Blue});
    EXPECT_TRUE(state.Put({2, 2}, SosValue::S, PlayerColor::Red));
    EXPECT_TRUE(state.IsFull());
    // The rising diagonal does not pass through {2, 2}. It counts because Put also looks at the
    // lines through a neighbouring O, here the centre, and this one had not been recorded yet.
    EXPECT_EQ(state.GetScore(PlayerColor::Red), 4) << "both diagonals, column 2 and row 2";
    EXPECT_EQ(state.Winner(), PlayerColor::Red);
}

TEST(SosAi, TheDepthKeepsTheTreeNearFiveMillionLeaves) {
    // Each free square takes two letters, and the depths match the largest d for which (2 *
    // free)^d stays below five million. With 24 free, 48^4 is about 5.3 million, so 3; with 23,
    // 46^4 is about 4.5 million, so 4. The pairs sit on both sides of most steps.
    const std::pair<int, int> cases[] = {{81, 3}, {24, 3}, {23, 4}, {11, 4}, {10, 5}, {7, 5},
                                         {6, 6},  {5, 6},  {4, 7},  {3, 8},  {2, 11}, {1, 22}};
    for (auto [free, depth] : cases) {
        SosState state(9);
        // Squares fill row by row, k = 10 being {1, 1}. With O's alone no line can exist, so just
        // the number of free squares varies.
        for (int k = 0; k < 81 - free; ++k)
            state.SetValue({k / 9, k % 9}, SosValue::O);
        EXPECT_EQ(SosAi::GetDepthLimit(state), depth) << free << " free";
    }
}

TEST(SosAi, ItPlaysABestMoveUnlessItsDrawWeakensIt) {
    // Red may complete the top row with an S; nothing else scores at once.
    const SosState state = Grid({"SO...", ".....", ".....", ".....", "....."});
    int best = 0, weakened = 0;
    for (std::uint32_t seed = 0; seed < 24; ++seed) {
        SosAi bot;
        const SosAi::Move move = bot.CalculateMove(state, PlayerColor::Red, BotDifficulty::Hard, seed);
        const auto& rated = bot.RatedMoves();
        // 25 squares less the two taken leave 23, each rated once with S and once with O.
        ASSERT_EQ(rated.size(), 23u * 2);
        const int top =
            std::max_element(rated.begin(), rated.end(), [](auto& a, auto& b) { return a.Score < b.Score; })->Score;
        EXPECT_GT(top, 0);
        // A second generator with the same seed repeats the bot's first draw, which tells the test
        // which branch to expect. This holds only while the bot's weakening decision is the first
        // value it takes from its generator.
        Engine::Random draw(seed);
        if (draw.Value() >= SosAi::WeakeningChance(BotDifficulty::Hard)) {
            EXPECT_EQ(move.Score, top) << "seed " << seed;
            EXPECT_EQ(move.Coord, (Coord{0, 2}));
            EXPECT_EQ(move.Value, SosValue::S);
            ++best;
        } else {
            EXPECT_LE(move.Score, 0) << "a weakened move gives up the lead";
            ++weakened;
        }
    }
    // Both counters must move, or the 24 seeds would have exercised just one of the two branches.
    EXPECT_GT(best, 0);
    EXPECT_GT(weakened, 0);
    EXPECT_EQ(state.Connections.size(), 0u) << "the state is only read";
}

TEST(SosAi, WeakeningByLevel) {
    EXPECT_FLOAT_EQ(SosAi::WeakeningChance(BotDifficulty::Easy), 0.7f);
    EXPECT_FLOAT_EQ(SosAi::WeakeningChance(BotDifficulty::Medium), 0.5f);
    EXPECT_FLOAT_EQ(SosAi::WeakeningChance(BotDifficulty::Hard), 0.25f);
    // A level outside the enum gets Easy's chance.
    EXPECT_FLOAT_EQ(SosAi::WeakeningChance(static_cast<BotDifficulty>(9)), 0.7f);
    EXPECT_EQ(SosAi::GetOther(PlayerColor::Blue), PlayerColor::Red);
    EXPECT_EQ(SosAi::GetOther(PlayerColor::Red), PlayerColor::Blue);
    // None is answered as Red is, with Blue.
    EXPECT_EQ(SosAi::GetOther(PlayerColor::None), PlayerColor::Blue);
}

TEST(SosSearch, AnswersAnEmptySquareAndNoneOnAFullGrid) {
    // One free square: the search goes to the end of the grid.
    SosSearch last(Grid({"SOS", "OSO", "SO."}), PlayerColor::Red, BotDifficulty::Hard, 3);
    last.Run();
    ASSERT_TRUE(last.Answer());
    // Only one square is free, so the coordinate is forced and the letter is the real choice.
    EXPECT_EQ(last.Answer()->Coord, (Coord{2, 2}));
    EXPECT_EQ(last.Answer()->Value, SosValue::S) << "the S scores column 2 and row 2, the O nothing";

    SosSearch full(Grid({"SS", "SS"}), PlayerColor::Red, BotDifficulty::Easy, 3);
    full.Run();
    // A search can finish without an answer, so callers must test Answer before reading it.
    EXPECT_TRUE(full.Finished());
    EXPECT_FALSE(full.Answer());

    SosSearch cancelled(SosState(9), PlayerColor::Blue, BotDifficulty::Hard, 3);
    // Cancelling before Run still has to yield a playable move, so the check asks only for a free
    // square, not for a good one.
    cancelled.Cancel();
    cancelled.Run();
    ASSERT_TRUE(cancelled.Answer());
    EXPECT_EQ(cancelled.Position.Get(cancelled.Answer()->Coord), SosValue::None);
}

TEST(SosBoardSizes, KnownIdsAndTheDefaultForAnyOther) {
    EXPECT_EQ(SosBoardSizes.SideOf("BOARD_SIZE_5X5"), 5);
    EXPECT_EQ(SosBoardSizes.SideOf("BOARD_SIZE_6X6"), 6);
    EXPECT_EQ(SosBoardSizes.SideOf("BOARD_SIZE_7X7"), 7);
    EXPECT_EQ(SosBoardSizes.SideOf("BOARD_SIZE_9X9"), 9);
    // Ids match exactly: an unlisted size, an empty id, lower case and a trailing space all fall
    // back to 5X5, in both SideOf and Resolve.
    for (const char* other : {"BOARD_SIZE_8X8", "", "board_size_9x9", "BOARD_SIZE_9X9 "}) {
        EXPECT_EQ(SosBoardSizes.SideOf(other), 5) << other;
        EXPECT_EQ(SosBoardSizes.Resolve(other), "BOARD_SIZE_5X5") << other;
    }
    EXPECT_EQ(SosBoardSizes.Resolve("BOARD_SIZE_7X7"), "BOARD_SIZE_7X7");
}

TEST(SosSearch, SearchesRunSideBySideAndAnAbandonedOneIsHarmless) {
    TestSupport::ExpectSearchesSideBySide(
        [](int i) {
            // The index serves as the seed, so the searches differ in their draws but share one
            // position.
            return std::make_shared<SosSearch>(Grid({"SO...", ".....", "..O..", ".....", "....S"}), PlayerColor::Red,
                                               BotDifficulty::Hard, static_cast<std::uint32_t>(i));
        },
        [](const SosSearch& search, const SosAi::Move& move) {
            // The move is tested against the search's own Position, which must therefore still
            // hold the starting grid after the run.
            return move.Value != SosValue::None && search.Position.Get(move.Coord) == SosValue::None;
        });
}
