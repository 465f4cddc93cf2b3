// The board's lines and boxes on known positions (numbering, the dots' lines, closing one or two boxes, the end), and
// the bot's steps where the answer is known: greedy taking and safe lines, chains held back past the greedy phase,
// pairs, depths by level, and the search object.
#include "App/Games/DotsAndBoxes/DotsAndBoxesRules.hpp"

#include "Support/BotSearchChecks.hpp"

#include <gtest/gtest.h>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::DotsAndBoxes;

namespace {

int Side(const DState& state, int row, int col, int direction) {
    return state.Cells[static_cast<std::size_t>(state.GetCellOrNull(row, col))]
        .Edges[static_cast<std::size_t>(direction)];
}

// Lines drawn as a fixture: sides taken off their boxes, nobody's, the turn unchanged.
void Draw(DState& state, std::initializer_list<int> lines) {
    for (const int line : lines) {
        DEdge& edge = state.Edges[static_cast<std::size_t>(line)];
        ASSERT_FALSE(edge.Connected) << line;
        edge.Connected = true;
        for (const int cell : {edge.ForwardCell, edge.BackwardCell})
            if (cell >= 0)
                --state.Cells[static_cast<std::size_t>(cell)].Degree;
    }
}

// A 6 x 6 dot board whose top row of five boxes is a chain open to capture from (0, 0): their tops and bottoms and
// the left of (0, 0) drawn. With `pastGreedy`, rows 2 to 4 also have every vertical line, 29 lines in all.
DState TopRowChain(bool pastGreedy) {
    DState state(6, PlayerColor::Red);
    Draw(state, {Side(state, 0, 0, DState::LEFT)});
    for (int col = 0; col < 5; ++col)
        Draw(state, {Side(state, 0, col, DState::TOP), Side(state, 0, col, DState::BOTTOM)});
    if (pastGreedy)
        for (int row = 2; row < 5; ++row) {
            Draw(state, {Side(state, row, 0, DState::LEFT)});
            for (int col = 0; col < 5; ++col)
                Draw(state, {Side(state, row, col, DState::RIGHT)});
        }
    return state;
}

} // namespace

TEST(DState, LinesAreNumberedBoxByBoxAndSharedWithTheNeighbour) {
    const DState state(5);
    EXPECT_EQ(state.Sizes.Cells, 4);
    EXPECT_EQ(state.Sizes.TotalCells, 16);
    EXPECT_EQ(state.Sizes.TotalLines, 40);
    EXPECT_EQ(state.Sizes.CellsToWin, 8);
    EXPECT_EQ(state.Edges.size(), 40u);
    EXPECT_EQ(state.Cells[0].Edges, (std::array<int, 4>{0, 1, 2, 3}));
    EXPECT_EQ(state.Cells[1].Edges, (std::array<int, 4>{2, 4, 5, 6}));
    EXPECT_EQ(state.Cells[4].Edges[DState::TOP], 3) << "box (1, 0) shares the bottom of (0, 0)";
    EXPECT_EQ(state.Edges[2].ForwardCell, 0) << "left of the vertical line";
    EXPECT_EQ(state.Edges[2].BackwardCell, 1);
    EXPECT_EQ(state.Edges[0].ForwardCell, -1) << "the border";
    EXPECT_EQ(state.Edges[0].BackwardCell, 0);
    EXPECT_EQ(DSizes::Of(9).TotalLines, 144);
    EXPECT_EQ(DSizes::Of(6).CellsToWin, 12);
}

TEST(DState, EveryDotOwnsItsRightAndBottomLine) {
    const DState state(5);
    struct Case {
        int row, col;
        Axis axis;
        int line;
    };
    const Case cases[] = {
        {0, 0, Axis::Horizontal, Side(state, 0, 0, DState::TOP)},
        {0, 0, Axis::Vertical, Side(state, 0, 0, DState::LEFT)},
        {4, 2, Axis::Horizontal, Side(state, 3, 2, DState::BOTTOM)},
        {2, 4, Axis::Vertical, Side(state, 2, 3, DState::RIGHT)},
        {0, 4, Axis::Horizontal, -1},
        {4, 0, Axis::Vertical, -1},
        {5, 0, Axis::Horizontal, -1},
        {0, -1, Axis::Vertical, -1},
    };
    for (const Case& test : cases)
        EXPECT_EQ(state.EdgeOfDot(test.row, test.col, test.axis), test.line)
            << test.row << "," << test.col << " " << static_cast<int>(test.axis);
}

TEST(DState, ALineThatClosesBoxesScoresThemAndKeepsTheTurn) {
    DState state(5, PlayerColor::Blue);
    state.ConnectEdge(0);
    EXPECT_EQ(state.Turn, PlayerColor::Red) << "nothing closed: the turn passes";
    for (int line : {1, 3, 4, 5, 6})
        state.ConnectEdge(line);
    const PlayerColor mover = state.Turn;
    state.ConnectEdge(2); // the last side of (0, 0) and of (0, 1)
    EXPECT_EQ(state.Turn, mover);
    EXPECT_EQ(mover == PlayerColor::Blue ? state.BlueScore : state.RedScore, 2);
    EXPECT_EQ(state.Cells[0].Color, mover);
    EXPECT_EQ(state.Cells[1].Color, mover);
    state.ConnectEdge(2);
    state.ConnectEdge(40);
    state.ConnectEdge(-1);
    EXPECT_EQ(state.Turn, mover) << "a drawn line and lines off the board change nothing";
    EXPECT_EQ(state.GetConnectedLinesCount(), 7);
}

TEST(DState, TheEndGoesToMoreBoxesAndAnEvenBoardMayDraw) {
    DState even(5);
    even.BlueScore = 7;
    even.RedScore = 8;
    EXPECT_FALSE(even.IsOver());
    EXPECT_EQ(even.Winner(), PlayerColor::None);
    even.BlueScore = 8;
    EXPECT_TRUE(even.IsOver());
    EXPECT_EQ(even.Winner(), PlayerColor::None) << "8 boxes each";
    DState odd(6);
    odd.BlueScore = 12;
    odd.RedScore = 13;
    EXPECT_EQ(odd.Winner(), PlayerColor::Red);
}

TEST(DMinimax, InTheGreedyPhaseItTakesEveryBoxThenASafeLine) {
    DState state = TopRowChain(false);
    ASSERT_LE(state.GetConnectedLinesCount(), DMinimax::GreedyLimit(state.Sizes));
    for (int box = 0; box < 5; ++box) {
        const int line = DMinimax(PlayerColor::Red, BotDifficulty::Hard).CalculateMove(state);
        state.ConnectEdge(line);
        EXPECT_EQ(state.RedScore, box + 1) << "the whole chain, one box a move";
        ASSERT_EQ(state.Turn, PlayerColor::Red);
    }
    // Nothing to take: a line that gives no box its third side.
    const int safe = DMinimax(PlayerColor::Red, BotDifficulty::Hard).CalculateMove(state);
    const DEdge& edge = state.Edges[static_cast<std::size_t>(safe)];
    for (const int cell : {edge.ForwardCell, edge.BackwardCell}) {
        if (cell >= 0) {
            EXPECT_GE(state.Cells[static_cast<std::size_t>(cell)].Degree, 3);
        }
    }

    // No safe line and nothing to take: the first free line, whatever it gives away. The inner cross of each 2 x 2
    // block of a 5 x 5 dot board gives every box two sides, in 16 lines, the greedy limit.
    DState tight(5, PlayerColor::Red);
    for (int row : {0, 2})
        for (int col : {0, 2})
            Draw(tight, {Side(tight, row, col, DState::RIGHT), Side(tight, row + 1, col, DState::RIGHT),
                         Side(tight, row, col, DState::BOTTOM), Side(tight, row, col + 1, DState::BOTTOM)});
    ASSERT_EQ(tight.GetConnectedLinesCount(), DMinimax::GreedyLimit(tight.Sizes));
    EXPECT_EQ(DMinimax(PlayerColor::Red, BotDifficulty::Easy).CalculateMove(tight), 0);
}

TEST(DMinimax, PastTheGreedyPhaseItTakesAChainUntilTwoAreLeftAndSearchesThose) {
    DState state = TopRowChain(true);
    ASSERT_GT(state.GetConnectedLinesCount(), DMinimax::GreedyLimit(state.Sizes));
    int depth = DMinimax::INITIAL_DEPTH_LIMIT;
    for (int box = 0; box < 3; ++box) {
        DMinimax bot(PlayerColor::Red, BotDifficulty::Hard, depth);
        state.ConnectEdge(bot.CalculateMove(state));
        EXPECT_EQ(state.RedScore, box + 1);
        EXPECT_EQ(bot.DepthLimit(), depth) << "a box taken needs no search";
    }
    DMinimax bot(PlayerColor::Red, BotDifficulty::Hard, depth);
    const int line = bot.CalculateMove(state);
    EXPECT_EQ(bot.DepthLimit(), 7) << "the first searched move";
    // Take (0, 3), or draw the border line that leaves (0, 3) and (0, 4) as a pair for the opponent.
    EXPECT_TRUE(line == Side(state, 0, 3, DState::RIGHT) || line == Side(state, 0, 4, DState::RIGHT)) << line;
    DMinimax later(PlayerColor::Red, BotDifficulty::Hard, bot.DepthLimit());
    later.CalculateMove(state);
    EXPECT_EQ(later.DepthLimit(), 8);
    EXPECT_EQ(DMinimax(PlayerColor::Red, BotDifficulty::Hard, depth).CalculateMove(state), line)
        << "the same state and history, the same line";
}

TEST(DMinimax, APairWithOneSharedLineIsTakenWithIt) {
    DState state(5, PlayerColor::Red);
    Draw(state, {0, 1, 3, 4, 5, 6});
    DState copy = state;
    const int line = DMinimax(PlayerColor::Red, BotDifficulty::Medium).CalculateMove(state);
    EXPECT_EQ(line, 2);
    copy.ConnectEdge(line);
    EXPECT_EQ(copy.RedScore, 2);
    EXPECT_EQ(state.RedScore, 0) << "the state is only read";
}

TEST(DMinimax, DepthsAndLimitsByLevelAndBoard) {
    EXPECT_EQ(DMinimax::NextDepthLimit(BotDifficulty::Easy, 6), 2);
    EXPECT_EQ(DMinimax::NextDepthLimit(BotDifficulty::Medium, 6), 4);
    EXPECT_EQ(DMinimax::NextDepthLimit(BotDifficulty::Hard, DMinimax::INITIAL_DEPTH_LIMIT), 7);
    EXPECT_EQ(DMinimax::NextDepthLimit(BotDifficulty::Hard, 8), 8);
    EXPECT_EQ(DMinimax::GreedyLimit(DSizes::Of(5)), 16);
    EXPECT_EQ(DMinimax::GreedyLimit(DSizes::Of(9)), 57);
    EXPECT_EQ(DMinimax::GreedyLimit(DSizes::Of(7)), 33);
}

TEST(DSearch, AnswersAFreeLineAndNoneOnAFullBoard) {
    DSearch search(TopRowChain(true), PlayerColor::Red, BotDifficulty::Hard);
    search.Run();
    ASSERT_TRUE(search.Answer());
    EXPECT_FALSE(search.Position.Edges[static_cast<std::size_t>(search.Answer()->Line)].Connected);

    DState full(5);
    for (int line = 0; line < 40; ++line)
        full.ConnectEdge(line);
    ASSERT_TRUE(full.IsOver());
    EXPECT_EQ(DMinimax(PlayerColor::Red, BotDifficulty::Easy).CalculateMove(full), -1);
    DSearch none(full, PlayerColor::Red, BotDifficulty::Easy);
    none.Run();
    EXPECT_TRUE(none.Finished());
    EXPECT_FALSE(none.Answer());

    DState open = TopRowChain(true);
    open.ConnectEdge(Side(open, 0, 0, DState::RIGHT));
    DSearch cancelled(open, PlayerColor::Red, BotDifficulty::Hard);
    cancelled.Cancel();
    cancelled.Run();
    ASSERT_TRUE(cancelled.Answer());
    EXPECT_FALSE(cancelled.Position.Edges[static_cast<std::size_t>(cancelled.Answer()->Line)].Connected);
}

TEST(DotsAndBoxesBoardSizes, KnownIdsAndTheDefaultForAnyOther) {
    const std::pair<const char*, int> cases[] = {{"BOARD_SIZE_5X5", 5},
                                                 {"BOARD_SIZE_6X6", 6},
                                                 {"BOARD_SIZE_7X7", 7},
                                                 {"BOARD_SIZE_8X8", 8},
                                                 {"BOARD_SIZE_9X9", 9},
                                                 {"BOARD_SIZE_4X4", 5},
                                                 {"", 5}};
    for (auto [id, side] : cases)
        EXPECT_EQ(DotsAndBoxesBoardSizes.SideOf(id), side) << id;
    EXPECT_EQ(DotsAndBoxesBoardSizes.Resolve("BOARD_SIZE_10X10"), "BOARD_SIZE_5X5");
}

TEST(DSearch, SearchesRunSideBySideAndAnAbandonedOneIsHarmless) {
    TestSupport::ExpectSearchesSideBySide(
        [](int i) { return std::make_shared<DSearch>(TopRowChain(i != 1), PlayerColor::Red, BotDifficulty::Hard); },
        [](const DSearch& search, const DMove& move) {
            return !search.Position.Edges[static_cast<std::size_t>(move.Line)].Connected;
        });
}
