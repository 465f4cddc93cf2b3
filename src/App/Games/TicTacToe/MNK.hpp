#pragma once
// The m,n,k game under tic-tac-toe: two players mark free cells of a board of m rows and n columns in turn, and the
// first to hold k marks in a straight line wins; a full board without a line is a draw. Plain classes, no view:
//
//   MNKState     the board as the game keeps it, with the line and draw tests (ultimate tic-tac-toe uses it too);
//   MNKBitState  the same position as two bit sets, for the search;
//   MNKMinimax   the bot: a search with three modes that returns the moves it rates best.
//
// Any thread. A search reads the MNKState it is given and keeps everything else it needs in its own data, so
// searches may run side by side (one left over from a quit match and the next one's).

#include "App/Core/GameModes.hpp"

#include <cstdint>
#include <utility>
#include <vector>

namespace Zintworks::Duomino::TicTacToe {

// A cell as (row, column).
using Cell = std::pair<int, int>;

class MNKState {
public:
    MNKState(int rows, int cols, int k);

    int Rows;
    int Cols;
    int K;

    // The state trusts the coordinates it is given: callers pass cells of the board.
    void Set(int row, int col, PlayerColor playerColor) { board_[row * Cols + col] = playerColor; }
    PlayerColor Get(int row, int col) const { return board_[row * Cols + col]; }
    bool IsFree(int row, int col) const { return Get(row, col) == PlayerColor::None; }

    // The first line of exactly K cells of one colour, scanning the cells in row-major order and, from each, the
    // directions along the row, down the column, down-right and down-left; the line runs from its top end (left end
    // for a row). Empty when there is none.
    std::vector<Cell> CheckWin() const;
    // The run of K cells from (row, col) in one direction, into `result`: empty when the start is free or a cell of
    // another colour interrupts it; cells off the board add nothing, so a run that leaves the board is too short.
    void CheckWinningSequence(int row, int col, int rowStep, int colStep, std::vector<Cell>& result) const;
    // No line and no free cell.
    bool IsDraw() const;

private:
    std::vector<PlayerColor> board_;
};

// The position as bit sets: the cell (row, col) is bit row * (Columns + 1) + col, so every row ends with a clear
// separator bit and the shifts of the line test never join the end of one row to the start of the next. The boards
// take at most 56 bits (7 x 8), so a set is one 64-bit word: the search plays hundreds of thousands of moves in place
// and a word costs no allocation. A board of more than 64 bits is refused (std::invalid_argument).
class MNKBitState {
public:
    using Bits = std::uint64_t;

    MNKBitState(int rows, int columns, int k);

    int Rows;
    int Columns;
    int K;
    Bits Position = 0; // the cells of the player to move
    Bits Mask = 0;     // every occupied cell
    int NumberOfMoves = 0;

    Bits CurrentMove() const { return Position; }
    Bits LastMove() const { return Position ^ Mask; }
    int BitsPerRow() const { return Columns + 1; }
    int BitsPerColumn() const { return Rows; }

    int GetBitIndex(int row, int col) const { return row * (Columns + 1) + col; }
    void SwitchPlayer();
    // The player to move marks the cell; the other player is then to move.
    void PlayMove(int row, int col);
    // Undoes PlayMove exactly.
    void ReverseMove(int row, int col);
    int BitCount() const { return Rows * (Columns + 1); }
    Bits Bit(int row, int col) const { return Bits{1} << GetBitIndex(row, col); }
    void SetBit(int row, int col) { Mask |= Bit(row, col); }
    void UnsetBit(int row, int col) { Mask &= ~Bit(row, col); }
    bool IsFree(int row, int col) const { return (Mask & Bit(row, col)) == 0; }
    bool IsFull() const { return NumberOfMoves == Rows * Columns; }

    // K in a line among the given cells; std::logic_error "K not suppoted." for a K other than 3 or 4.
    bool ConnectedK(Bits position) const;
    bool ConnectedThree(Bits position) const;
    bool ConnectedFour(Bits position) const;
    // Adjacent pairs of the given cells over the four directions.
    int ConnectedTwoCount(Bits position) const;

private:
    // The line shifts in the order tested: down a column, along a row, down-right, down-left.
    int Shift(int direction) const;
};

class MNKMinimax {
public:
    enum class Difficulty { TryWin = 0, TryDraw = 1, TryLose = 2 };

    struct Result {
        int Row;
        int Col;
        int Score;
        bool operator==(const Result&) const = default;
    };

    // What a line or a full board is worth to one search, from the bot's side.
    struct Scores {
        int WinScore = 100;   // the bot completes a line
        int LoseScore = -100; // the opponent completes a line
        int DrawScore = 0;    // the board is full
        static Scores For(Difficulty difficulty);
    };

    // The best moves for `currentPlayer` (the bot) on `state`, which is only read: under TryWin and TryLose every
    // move of the highest value, in row-major order; under TryDraw one move. Empty only when no cell is free.
    static std::vector<Result> CalculateNextMove(const MNKState& state, PlayerColor currentPlayer,
                                                 Difficulty difficulty);

    // How many pairs of moves the search looks ahead, by the number of free cells.
    static int DepthLimit(int freeCells);

    // The nodes of the search, with the scores of the search they belong to.
    // Under TryWin and TryLose: the position's value after the last move, with the bot to move or its opponent.
    static int AlphaBeta(const Scores& scores, MNKBitState& bitState, int alpha, int beta, int depth, int depthLimit,
                         bool botToMove);
    static int MinDraw(const Scores& scores, MNKBitState& bitState, int depth, int depthLimit);
    static int Draw(const Scores& scores, MNKBitState& bitState, int depth, int depthLimit);
};

} // namespace Zintworks::Duomino::TicTacToe
