// The big board's rules on known positions: where the next move goes, decided and drawn boards, the match's end and
// the move check; and the bot's answer where it is known: a match win, equal moves, the node budget, a cancel.
#include "App/Games/UltimateTicTacToe/UltimateTicTacToeRules.hpp"

#include "Support/BotSearchChecks.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::UltimateTicTacToe;

namespace {

// The whole board as nine rows of nine cells ('B' Blue, 'R' Red, anything else free): board (r / 3, c / 3), cell
// (r % 3, c % 3). Decided boards are recorded; the active board is given.
UltimateTicTacToeSupState Board(const std::vector<std::string>& rows, int activeRow = -1, int activeCol = -1) {
    // The rows are indexed without a check, so a caller must pass nine strings of at least nine
    // characters each.
    UltimateTicTacToeSupState state;
    // For example, row 3 and column 4 of the text land in board (1, 1), cell (0, 1).
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (rows[r][c] == 'B' || rows[r][c] == 'R')
                state.SubStates[r / 3][c / 3].Set(r % 3, c % 3,
                                                  rows[r][c] == 'B' ? PlayerColor::Blue : PlayerColor::Red);
    // The cells went straight into the small boards, past the big board's own Set, so the big
    // board's record is filled here. It has to follow the loop above, because each outcome is read
    // from the finished small board.
    for (int bi = 0; bi < 3; ++bi)
        for (int bj = 0; bj < 3; ++bj)
            state.SetOutcome(bi, bj, state.SubStates[bi][bj].Outcome());
    // Left at -1 and -1, the next move may go to any board that is still open. The pair is stored
    // as given, even if it names a decided board.
    state.ActiveRow = activeRow;
    state.ActiveCol = activeCol;
    return state;
}

const std::vector<std::string> Empty(9, ".........");

} // namespace

// Blue makes one move in each position, and the active board left behind is compared with the
// expected one. A pair of -1 and -1 stands for a free choice of board.
TEST(UltimateTicTacToeRules, TheCellPlayedNamesTheNextBoardUnlessThatOneIsDecided) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        UltimateTicTacToeMove move;
        int activeRow, activeCol;
    };
    // A move lists its board first and its cell second: {0, 2, 1, 1} is the centre cell of the top
    // right board, and the cell part (1, 1) becomes the next active board.
    const Case cases[] = {
        {"the centre cell sends to the centre board", Empty, {0, 2, 1, 1}, 1, 1},
        {"a corner cell sends to that corner", Empty, {1, 1, 2, 0}, 2, 0},
        // The centre board is Red's: a move into any board's centre cell leaves every board open.
        {"a decided board sends nowhere",
         {".........", ".........", ".........", "...RRR...", ".........", ".........", ".........", ".........",
          "........."},
         {0, 0, 1, 1},
         -1,
         -1},
        // Blue's cell (0, 0) of board (0, 0) completes its top row and wins the board it points to.
        {"a move that decides the board it points to sends nowhere",
         {".BB......", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
          "........."},
         {0, 0, 0, 0},
         -1,
         -1},
    };
    for (const Case& test : cases) {
        UltimateTicTacToeSupState state = Board(test.rows);
        // In the last case the expected -1 and -1 come out only if the board won by this very move
        // already counts as decided when the next board is chosen.
        state.Set(test.move.BoardRow, test.move.BoardCol, test.move.Row, test.move.Col, PlayerColor::Blue);
        EXPECT_EQ(std::pair(state.ActiveRow, state.ActiveCol), std::pair(test.activeRow, test.activeCol)) << test.what;
    }
}

TEST(UltimateTicTacToeRules, BoardsWonAreKeptSwappedAndADrawnBoardBelongsToNobody) {
    // Board (0, 0) won by Red, (0, 1) by Blue, (0, 2) full without a line.
    UltimateTicTacToeSupState state = Board({"RRRBBBBRB", "......BRR", "......RBB", ".........", ".........",
                                             ".........", ".........", ".........", "........."});
    // The whole value is compared, not one bit, so this also shows that no second board is
    // recorded for Red.
    EXPECT_EQ(state.x, UltimateTicTacToeConstants::a00) << "the big board keeps Red's boards in x";
    EXPECT_EQ(state.o, UltimateTicTacToeConstants::a01) << "and Blue's in o, the reverse of a small board";
    EXPECT_EQ(state.d, UltimateTicTacToeConstants::a02);
    EXPECT_EQ(state.GetSubOutcome(0, 0), GameOutcome::RedWon);
    EXPECT_EQ(state.GetSubOutcome(0, 1), GameOutcome::BlueWon);
    EXPECT_EQ(state.GetSubOutcome(0, 2), GameOutcome::Draw);
    EXPECT_EQ(state.GetSubOutcome(1, 1), GameOutcome::NothingYet);
    // A drawn board counts as completed just like a won one, so it takes no more moves.
    EXPECT_TRUE(state.IsBoardCompleted(0, 2));
    EXPECT_EQ(state.SubStates[0][0].Get(0, 0), PlayerColor::Red);
    // Board (0, 0) holds three Red cells and no Blue one, which is why nothing may be set here.
    EXPECT_EQ(state.SubStates[0][0].x, 0) << "a small board keeps Blue's cells in x";
    EXPECT_EQ(state.Outcome(), GameOutcome::NothingYet);

    std::vector<Cell> line;
    EXPECT_EQ(state.SubStates[0][1].Outcome(&line), GameOutcome::BlueWon);
    // The cells are counted within the small board: Blue's line stands in columns 3 to 5 of the
    // text and is reported as columns 0 to 2.
    EXPECT_EQ(line, (std::vector<Cell>{{0, 0}, {0, 1}, {0, 2}}));
}

TEST(UltimateTicTacToeRules, TheMatchEndsOnALineOfBoardsOrWhenEveryBoardIsDecided) {
    std::vector<Cell> line;
    // Blue holds the down-left diagonal of boards.
    const UltimateTicTacToeSupState blue = Board({"......BBB", ".........", ".........", "...BBB...", ".........",
                                                  ".........", "BBB......", ".........", "........."});
    EXPECT_EQ(blue.Outcome(&line), GameOutcome::BlueWon);
    // For the big board the same kind of list names boards instead of cells, here from the top
    // right one down to the bottom left.
    EXPECT_EQ(line, (std::vector<Cell>{{0, 2}, {1, 1}, {2, 0}}));
    // Six boards are still open and none is active, so only the match's end can empty this list.
    EXPECT_TRUE(blue.LegalMoves().empty()) << "a decided match has no move";

    // Every board decided: Red holds two boards of the top row, the third is drawn, no line of boards anywhere.
    UltimateTicTacToeSupState full;
    // Only the big board's record is filled from this table and the small boards stay empty, so
    // the result below rests on the recorded outcomes alone.
    const GameOutcome outcomes[3][3] = {{GameOutcome::RedWon, GameOutcome::RedWon, GameOutcome::Draw},
                                        {GameOutcome::BlueWon, GameOutcome::BlueWon, GameOutcome::RedWon},
                                        {GameOutcome::RedWon, GameOutcome::Draw, GameOutcome::BlueWon}};
    for (int bi = 0; bi < 3; ++bi)
        for (int bj = 0; bj < 3; ++bj)
            full.SetOutcome(bi, bj, outcomes[bi][bj]);
    // Red has four boards and Blue three, yet the match is drawn: without a line, the number of
    // boards won decides nothing.
    EXPECT_EQ(full.Outcome(), GameOutcome::Draw);
    full.d &= ~UltimateTicTacToeConstants::a22;
    // Board (2, 2) was entered as Blue's, so clearing its bit here is what opens it again.
    full.o &= ~UltimateTicTacToeConstants::a22;
    EXPECT_EQ(full.Outcome(), GameOutcome::NothingYet) << "one board still open";
}

TEST(UltimateTicTacToeRules, AMoveIsCheckedAgainstTheActiveBoardDecidedBoardsAndTakenCells) {
    UltimateTicTacToeSupState state = Board({"RRR......", ".........", ".........", "....B....", ".........",
                                             ".........", ".........", ".........", "........."},
                                            1, 1);
    EXPECT_EQ(state.Check(1, 1, 0, 0), MoveCheck::Legal);
    EXPECT_EQ(state.Check(1, 1, 0, 1), MoveCheck::CellTaken);
    EXPECT_EQ(state.Check(2, 2, 0, 0), MoveCheck::WrongBoard) << "not the active board";
    EXPECT_EQ(state.Check(1, 3, 0, 0), MoveCheck::WrongBoard) << "off the board";
    // Cell coordinates outside the board give the same answer as board coordinates outside it;
    // there is no separate result for them.
    EXPECT_EQ(state.Check(1, 1, -1, 0), MoveCheck::WrongBoard) << "off the board";
    // The active board has nine cells and Blue holds one of them.
    EXPECT_EQ(state.LegalMoves().size(), 8u);

    // Both go back to -1 together, which lifts the limit to the centre board for the checks that
    // follow.
    state.ActiveRow = state.ActiveCol = -1;
    EXPECT_EQ(state.Check(0, 0, 1, 1), MoveCheck::WrongBoard) << "a decided board takes no move, free cell or not";
    EXPECT_EQ(state.Check(2, 2, 0, 0), MoveCheck::Legal);
    EXPECT_EQ(state.LegalMoves().size(), 9u * 7 + 8) << "seven open boards and the centre's eight free cells";
    // Boards are tried row by row and their cells likewise. Board (0, 0) is decided and skipped,
    // so the first move is the top left cell of board (0, 1).
    EXPECT_EQ(state.FirstLegalMove(), (UltimateTicTacToeMove{0, 1, 0, 0}));
}

// The winning cell completes the top row of board (2, 2) and with it Red's diagonal of boards.
// Blue threatens the middle row of that same board, so the bot has a block to weigh against the
// win.
TEST(UltimateTicTacToeBot, EveryLevelTakesAMatchWin) {
    // Red holds boards (0, 0) and (1, 1) and may play anywhere; cell (0, 2) of board (2, 2) wins the match.
    const UltimateTicTacToeSupState state = Board({"RRR......", ".........", ".........", "...RRR...", ".........",
                                                   ".........", "......RR.", "......BB.", "........B"});
    // Several seeds are tried because the seed changes the order of the moves, and the win must
    // not depend on coming early in it.
    for (BotDifficulty level : {BotDifficulty::Easy, BotDifficulty::Medium, BotDifficulty::Hard})
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            UltimateTicTacToeBot bot;
            const MinimaxReturn move = bot.CalculateNextMove(state, PlayerColor::Red, level, seed);
            // The score is the same at every level, so the search depth does not change what a
            // match win is worth.
            EXPECT_EQ(move.Score, 1000) << static_cast<int>(level) << " seed " << seed;
            ASSERT_EQ(state.Check(move.BoardRow, move.BoardCol, move.Row, move.Col), MoveCheck::Legal);
        }
}

TEST(UltimateTicTacToeBot, EqualMovesAreChosenByTheShuffledOrder) {
    // The first move of a match at Easy: all 81 look alike at that depth, and the seeds spread the choice.
    std::set<std::pair<int, int>> boards;
    // The seeds are fixed, so the spread counted at the end is the same on each run.
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        UltimateTicTacToeBot bot;
        const MinimaxReturn move = bot.CalculateNextMove({}, PlayerColor::Red, BotDifficulty::Easy, seed);
        boards.emplace(move.BoardRow, move.BoardCol);
        // A second bot gets the same call, so the match cannot come from anything the first one
        // remembered.
        UltimateTicTacToeBot again;
        EXPECT_EQ(again.CalculateNextMove({}, PlayerColor::Red, BotDifficulty::Easy, seed).Move(), move.Move())
            << "the same seed, the same move";
    }
    // Forty seeds have to reach at least seven of the nine boards.
    EXPECT_GE(boards.size(), 7u);
}

TEST(UltimateTicTacToeBot, TheNodeBudgetAndACancelEndTheSearchWithALegalMove) {
    UltimateTicTacToeBot bot;
    MinimaxReturn move = bot.CalculateNextMove({}, PlayerColor::Blue, BotDifficulty::Hard, 5);
    // The count ends a little above the budget, because nodes are still counted after it is used
    // up. The next check keeps that excess below 100,000.
    EXPECT_GT(bot.ExploredNodes(), UltimateTicTacToeBot::MaxExploredNodes);
    EXPECT_LT(bot.ExploredNodes(), UltimateTicTacToeBot::MaxExploredNodes + 100'000) << "only shallow nodes after";
    EXPECT_EQ(UltimateTicTacToeSupState{}.Check(move.BoardRow, move.BoardCol, move.Row, move.Col), MoveCheck::Legal);

    // The flag is set before the search starts, the earliest a cancel can come.
    const std::atomic<bool> cancelled{true};
    move = bot.CalculateNextMove({}, PlayerColor::Blue, BotDifficulty::Hard, 5, &cancelled);
    // The same bot has just counted past its whole budget, so a count of one also shows that each
    // call starts again from zero.
    EXPECT_EQ(bot.ExploredNodes(), 1) << "a cancelled search grades one candidate and stops";
    EXPECT_EQ(UltimateTicTacToeSupState{}.Check(move.BoardRow, move.BoardCol, move.Row, move.Col), MoveCheck::Legal);
}

TEST(UltimateTicTacToeSearch, AnswersALegalMoveAndNoneOnAFinishedMatch) {
    UltimateTicTacToeSupState state = Board(Empty);
    // Cell (0, 2) of the centre board sends Red to board (0, 2), which is where the answer is
    // looked for below.
    state.Set(1, 1, 0, 2, PlayerColor::Blue);
    UltimateTicTacToeSearch search(state, PlayerColor::Red, BotDifficulty::Medium, 9);
    EXPECT_FALSE(search.Answer()) << "nothing before the search ran";
    search.Run();
    // This must stop the test on failure, since the next lines read through the answer.
    ASSERT_TRUE(search.Answer());
    EXPECT_EQ(search.Answer()->BoardRow, 0) << "sent to board (0, 2)";
    EXPECT_EQ(search.Answer()->BoardCol, 2);

    UltimateTicTacToeSearch over(Board({"BBB......", ".........", ".........", "...BBB...", ".........", ".........",
                                        "......BBB", ".........", "........."}),
                                 PlayerColor::Red, BotDifficulty::Hard, 9);
    over.Run();
    // A search can be finished and still have no answer, so a caller has to test for both.
    EXPECT_TRUE(over.Finished());
    EXPECT_FALSE(over.Answer());
}

TEST(UltimateTicTacToeBot, LevelsAndPlayers) {
    EXPECT_EQ(UltimateTicTacToeBot::DepthFor(BotDifficulty::Easy), 2);
    EXPECT_EQ(UltimateTicTacToeBot::DepthFor(BotDifficulty::Medium), 4);
    EXPECT_EQ(UltimateTicTacToeBot::DepthFor(BotDifficulty::Hard), 8);
    EXPECT_EQ(UltimateTicTacToeBot::GetOtherPlayer(PlayerColor::Red), PlayerColor::Blue);
    EXPECT_EQ(UltimateTicTacToeBot::GetOtherPlayer(PlayerColor::Blue), PlayerColor::Red);
    // Without a colour there is no opponent, and None comes back unchanged.
    EXPECT_EQ(UltimateTicTacToeBot::GetOtherPlayer(PlayerColor::None), PlayerColor::None);
    // Ids other than 0 and 1 fall back to Hard, negative and unknown ones included, instead of
    // failing.
    for (int id : {2, 3, -1, 99})
        EXPECT_EQ(BotDifficultyMethods::FromLeaguesId(id), BotDifficulty::Hard) << id;
    EXPECT_EQ(BotDifficultyMethods::FromLeaguesId(0), BotDifficulty::Easy);
    EXPECT_EQ(BotDifficultyMethods::FromLeaguesId(1), BotDifficulty::Medium);
}

TEST(UltimateTicTacToeSearch, SearchesRunSideBySideAndAnAbandonedOneIsHarmless) {
    TestSupport::ExpectSearchesSideBySide(
        [](int i) {
            UltimateTicTacToeSupState state;
            // The index varies the position: search 0 has to answer in board (1, 0), search 1 in
            // the centre board and search 2 in board (1, 2).
            state.Set(i % 3, 1, 1, i % 3, PlayerColor::Blue);
            return std::make_shared<UltimateTicTacToeSearch>(state, PlayerColor::Red,
                                                             i == 0 ? BotDifficulty::Hard : BotDifficulty::Medium, i);
        },
        [](const UltimateTicTacToeSearch& search, const UltimateTicTacToeMove& move) {
            // Each answer is checked against the position of its own search, so a move mixed up
            // between neighbouring searches would land in the wrong board and fail.
            return search.Position.Check(move.BoardRow, move.BoardCol, move.Row, move.Col) == MoveCheck::Legal;
        });
}
