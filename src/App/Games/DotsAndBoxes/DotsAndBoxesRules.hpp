#pragma once
// Dots and boxes as plain code: on n x n dots ((n - 1) x (n - 1) boxes) the players draw one line between two
// neighbouring dots in turn; a line that draws a box's fourth side gives the box (one point) to its player, who then
// draws again. When every box is owned, more boxes win and equal counts draw.
//
//   DSizes      one board's sizes, which every state and search carries
//   DState      boxes, lines, scores, whose turn, and the chains of boxes the bot reasons about
//   DMinimax    the bot: greedy while few lines are drawn, then alpha-beta over a chain-aware set of moves, to a
//               depth by level (Hard deepening from 7 to 8 over a match)
//   DSearch     a bot turn as a background task runs it (see Games/Parts/BotSearch.hpp)
//   DotsAndBoxesBoardSizes  the board-size ids and their n
//
// Any thread. Everything a search reads is its own: its state copy, its sizes, its greedy limit and its depth.

#include "App/Core/GameModes.hpp"
#include "App/Games/Parts/BoardSizeIds.hpp"
#include "App/Games/Parts/BotSearch.hpp"

#include <array>
#include <atomic>
#include <vector>

namespace Zintworks::Duomino::DotsAndBoxes {

struct DSizes {
    int TableSize;  // dots per side
    int Cells;      // boxes per side
    int TotalCells; // boxes
    int TotalLines;
    int CellsToWin; // half the boxes, rounded down
    // The sizes of n x n dots; n below 2 is taken as 2.
    static DSizes Of(int tableSize);
};

enum class Axis { Horizontal = 0, Vertical = 1 };

enum class DChainNodeState { None = 0, HeadOpen = 1, HeadBroken = 2, Tail = 3 };

struct DCell {
    std::array<int, 4> Edges{}; // line indices by direction
    int Degree = 4;             // sides not drawn yet
    PlayerColor Color = PlayerColor::None;
    bool Visited = false;
};

struct DEdge {
    int ForwardCell = -1;  // the box left of a vertical line or above a horizontal one; -1 on the border
    int BackwardCell = -1; // the box right of it or below it
    bool Connected = false;
    bool Visited = false;
    int Index = 0;
};

struct DChainNode {
    DChainNodeState State = DChainNodeState::None;
    int Cell = -1;
    int Length = 0;      // on a head: the chain's boxes
    bool IsLoop = false; // on a broken head: open to capture at both ends
};

class DState {
public:
    static constexpr int LEFT = 0, TOP = 1, RIGHT = 2, BOTTOM = 3;

    explicit DState(int tableSize, PlayerColor turn = PlayerColor::Blue);

    DSizes Sizes;
    PlayerColor Turn;
    std::vector<DCell> Cells; // row by row
    std::vector<DEdge> Edges; // by index
    int BlueScore = 0, RedScore = 0;
    std::vector<DChainNode> ChainNodes;
    std::vector<int> Moves;

    // Draws the line for the player to move: a box it closes is theirs and they move again, else the turn passes.
    // A drawn line, or an index outside the board, changes nothing.
    void ConnectEdge(int edgeIndex);
    // Copies the turn, the scores, every box's degree and owner and every line; clears the marks.
    void SetFrom(const DState& other);
    void FindChains();
    // Draws the box's first undrawn side; its index, or -1 when all four are drawn.
    int EatSquare(int cell);
    int GetConnectedLinesCount() const;
    int GetCellOrNull(int row, int col) const { return InRange(row, col) ? row * Sizes.Cells + col : -1; }
    bool InRange(int row, int col) const { return row >= 0 && row < Sizes.Cells && col >= 0 && col < Sizes.Cells; }

    // The line of dot (row, col) along an axis (Horizontal: to the dot on its right; Vertical: to the dot below), or
    // -1 where there is none (the last column's right, the last row's bottom, a dot off the board).
    int EdgeOfDot(int row, int col, Axis axis) const;
    bool IsOver() const { return BlueScore + RedScore == Sizes.TotalCells; }
    // Once over: more boxes win, None for equal counts (and while boxes are open).
    PlayerColor Winner() const;
    // The first undrawn line by index, or -1: the move played when the bot has no answer.
    int FirstLegalMove() const;

private:
    bool CheckCell(int cell);
    void FollowChain(int cell);
    int chainNodeIndex_ = 0;
    friend class DMinimax;
};

class DMinimax {
public:
    static constexpr int MAX_DEPTH_LIMIT_EASY = 2;
    static constexpr int MAX_DEPTH_LIMIT_MEDIUM = 4;
    static constexpr int MAX_DEPTH_LIMIT_HARD = 8;
    static constexpr int INITIAL_DEPTH_LIMIT = 6;

    // The depth of a searched move: Easy 2, Medium 4; Hard (any other value) one more than the previous, at most 8.
    static int NextDepthLimit(BotDifficulty difficulty, int previous);
    // Drawn lines up to which the bot plays greedily: 40 % of the board's lines (16 of 40 on 5 x 5 dots, 57 of 144
    // on 9 x 9).
    static int GreedyLimit(const DSizes& sizes);

    // The bot for its colour and level; `depthLimit` is the limit its previous searched move used (the match's
    // first: INITIAL_DEPTH_LIMIT), so that a Hard bot goes from 7 to 8 over a match.
    DMinimax(PlayerColor aiColor, BotDifficulty difficulty, int depthLimit = INITIAL_DEPTH_LIMIT);

    // The line for the player to move in `state` (only read), or -1 when no line is left. With `cancelled` set,
    // every further node is evaluated where it stands.
    int CalculateMove(const DState& state, const std::atomic<bool>* cancelled = nullptr);
    // The limit of the last searched move (or the one given, when no move needed the search).
    int DepthLimit() const { return depthLimit_; }

    // Steps of the search (public for the tests): they change the state they are given.
    static int AdvanceState(DState& state);
    static int GreedyMove(DState& state);
    static void GetMoves(DState& state);
    int EvaluateState(const DState& state) const;

private:
    int MinimaxMove(DState& state);
    int Minimax(DState& state, int depth, int alpha, int beta);

    PlayerColor aiColor_;
    BotDifficulty difficulty_;
    int depthLimit_;
    std::vector<DState> children_; // one child state per depth, reused
    const std::atomic<bool>* cancelled_ = nullptr;
};

struct DMove {
    int Line;       // an undrawn line
    int DepthLimit; // what the bot's next search starts from
};

// One bot turn: a copy of the match's state made by the caller, the bot's colour and level, and the depth limit the
// previous searched move left (the controller keeps the answer's). Its answer is an undrawn line, or none when no
// line is left.
class DSearch : public BotSearch<DMove> {
public:
    DSearch(const DState& position, PlayerColor bot, BotDifficulty difficulty,
            int depthLimit = DMinimax::INITIAL_DEPTH_LIMIT)
        : Position(position), bot_(bot, difficulty, depthLimit) {}
    void Run();

    const DState Position;

private:
    DMinimax bot_;
};

// DOTS_AND_BOXES_BOARD_SIZE's values (dots per side); any other reads as 5 x 5.
inline constexpr BoardSizeIds<5> DotsAndBoxesBoardSizes{
    {"BOARD_SIZE_5X5", "BOARD_SIZE_6X6", "BOARD_SIZE_7X7", "BOARD_SIZE_8X8", "BOARD_SIZE_9X9"},
    {5, 6, 7, 8, 9},
    "BOARD_SIZE_5X5"};

} // namespace Zintworks::Duomino::DotsAndBoxes
