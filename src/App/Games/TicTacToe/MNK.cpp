/*
 * Tests a board for lines and picks the bot's move by playing the free cells on a bit copy of it
 * and searching the replies. CalculateNextMove packs the board, tries each free cell and passes
 * the position to AlphaBeta, or under TryDraw to MinDraw and Draw, which call each other. Settled
 * decides where these stop. One search shares a single MNKBitState by reference, so each PlayMove
 * must be undone by ReverseMove on the same cell before the next cell is tried.
 */
#include "App/Games/TicTacToe/MNK.hpp"

#include <algorithm>
#include <bit>
#include <climits>
#include <optional>
#include <stdexcept>

namespace Zintworks::Duomino::TicTacToe {

using Bits = MNKBitState::Bits;

MNKState::MNKState(int rows, int cols, int k)
    : Rows(rows), Cols(cols), K(k), board_(static_cast<size_t>(rows * cols), PlayerColor::None) {}

void MNKState::CheckWinningSequence(int row, int col, int rowStep, int colStep, std::vector<Cell>& result) const {
    result.clear();
    const PlayerColor start = Get(row, col);
    if (start == PlayerColor::None)
        return;
    for (int i = 0; i < K; ++i) {
        const int r = row + i * rowStep, c = col + i * colStep;
        // Skipping leaves the run shorter than K, which CheckWin rejects by size: on a 3 x 3 board
        // with K 3, down-left from (0, 1) gathers at most two cells.
        if (r < 0 || r >= Rows || c < 0 || c >= Cols)
            continue;
        if (Get(r, c) != start) {
            result.clear();
            return;
        }
        result.emplace_back(r, c);
    }
}

std::vector<Cell> MNKState::CheckWin() const {
    // Four directions are enough, because a line read the opposite way is found from its other
    // end.
    static constexpr int Directions[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
    std::vector<Cell> line;
    for (int row = 0; row < Rows; ++row)
        for (int col = 0; col < Cols; ++col)
            for (const auto& direction : Directions) {
                CheckWinningSequence(row, col, direction[0], direction[1], line);
                if (static_cast<int>(line.size()) == K)
                    return line;
            }
    // The last run tested may have left a few cells in the buffer, and callers take a non-empty
    // result as a win.
    line.clear();
    return line;
}

bool MNKState::IsDraw() const {
    // A full board can still hold a line, so the win test comes first.
    if (!CheckWin().empty())
        return false;
    return std::none_of(board_.begin(), board_.end(), [](PlayerColor cell) { return cell == PlayerColor::None; });
}

MNKBitState::MNKBitState(int rows, int columns, int k) : Rows(rows), Columns(columns), K(k) {
    // The separator bit counts too: 7 rows of 8 columns take 63 bits, while 8 x 8 would take 72
    // and throws.
    if (rows <= 0 || columns <= 0 || BitCount() > 64)
        throw std::invalid_argument("A bit board holds 1 to 64 bits.");
}

void MNKBitState::SwitchPlayer() {
    // Position is a subset of Mask, so the exclusive or leaves exactly the other player's cells.
    Position = Position ^ Mask;
}

void MNKBitState::PlayMove(int row, int col) {
    // The switch comes before the new bit enters Mask. Position then holds the opponent's cells
    // without it, and LastMove gives the mover's cells with it.
    SwitchPlayer();
    SetBit(row, col);
    ++NumberOfMoves;
}

void MNKBitState::ReverseMove(int row, int col) {
    // The bit must leave Mask before the switch, or the undone cell would stay in Position.
    UnsetBit(row, col);
    SwitchPlayer();
    --NumberOfMoves;
}

int MNKBitState::Shift(int direction) const {
    switch (direction) {
    case 0: return Columns + 1;
    case 1: return 1;
    case 2: return Columns + 2;
    default: return Columns;
    }
}

bool MNKBitState::ConnectedK(Bits position) const {
    if (K == 4)
        return ConnectedFour(position);
    if (K == 3)
        return ConnectedThree(position);
    throw std::logic_error("K not suppoted.");
}

bool MNKBitState::ConnectedThree(Bits position) const {
    for (int direction = 0; direction < 4; ++direction) {
        const int s = Shift(direction);
        // A bit stays set here when its neighbour one shift on is set too. A row 111 gives 011,
        // and combining that with itself shifted once more gives 001: three in line.
        const Bits pairs = position & (position >> s);
        if ((pairs & (pairs >> s)) != 0)
            return true;
    }
    return false;
}

bool MNKBitState::ConnectedFour(Bits position) const {
    for (int direction = 0; direction < 4; ++direction) {
        const int s = Shift(direction);
        const Bits pairs = position & (position >> s);
        // Two pairs two steps apart make four in line: 1111 gives pairs 0111, shifted by two 0001,
        // and the overlap is not zero.
        if ((pairs & (pairs >> (2 * s))) != 0)
            return true;
    }
    return false;
}

// Pairs overlap, so three in a row count 2 and a filled 2 x 2 block counts 6.
int MNKBitState::ConnectedTwoCount(Bits position) const {
    int count = 0;
    for (int direction = 0; direction < 4; ++direction)
        count += std::popcount(position & (position >> Shift(direction)));
    return count;
}

MNKMinimax::Scores MNKMinimax::Scores::For(Difficulty difficulty) {
    // Under TryLose a line of either player is as bad as a loss, so the bot steers for positions without one.
    if (difficulty == Difficulty::TryLose)
        return {-100, -100, 0};
    return {100, -100, 0};
}

int MNKMinimax::DepthLimit(int freeCells) {
    if (freeCells >= 25)
        return 2;
    if (freeCells >= 15)
        return 3;
    if (freeCells >= 10)
        return 4;
    return 8;
}

std::vector<MNKMinimax::Result> MNKMinimax::CalculateNextMove(const MNKState& state, PlayerColor currentPlayer,
                                                              Difficulty difficulty) {
    const Scores scores = Scores::For(difficulty);

    // The opponent's cells first, then the bot's, each entered as a move of the side whose bits Position ends with:
    // afterwards Position holds the bot's cells and the bot is to move.
    MNKBitState bits(state.Rows, state.Cols, state.K);
    // The two switches around SetBit add the cell to Position itself, unlike PlayMove, which
    // changes sides. The move count must keep pace with Mask, because IsFull compares only the
    // count.
    const auto enter = [&](int row, int col) {
        bits.SwitchPlayer();
        bits.SetBit(row, col);
        bits.SwitchPlayer();
        ++bits.NumberOfMoves;
    };
    for (int row = 0; row < state.Rows; ++row)
        for (int col = 0; col < state.Cols; ++col)
            if (const PlayerColor cell = state.Get(row, col); cell != PlayerColor::None && cell != currentPlayer)
                enter(row, col);
    // Mask holds just the opponent's cells here, so the switch empties Position, ready for the
    // bot's.
    bits.SwitchPlayer();
    for (int row = 0; row < state.Rows; ++row)
        for (int col = 0; col < state.Cols; ++col)
            if (state.Get(row, col) == currentPlayer)
                enter(row, col);

    const int limit = DepthLimit(state.Rows * state.Cols - bits.NumberOfMoves);
    std::vector<Result> results;
    int best = INT_MIN;
    for (int row = 0; row < state.Rows; ++row)
        for (int col = 0; col < state.Cols; ++col) {
            if (!bits.IsFree(row, col))
                continue;
            bits.PlayMove(row, col);
            if (difficulty == Difficulty::TryDraw) {
                const int g = MinDraw(scores, bits, 1, limit);
                // The first free cell is kept whatever its value, and each later 0 replaces it.
                // Values 100, 0, 0 return the third move alone.
                if (results.empty())
                    results.push_back({row, col, g});
                else if (g == 0)
                    results = {{row, col, g}};
            } else {
                // Each first move gets the full window. A window narrowed to the best so far could
                // return a mere bound equal to it, and a weaker move would pass as a tie.
                const int g = AlphaBeta(scores, bits, INT_MIN, INT_MAX, 1, limit, false);
                if (g > best) {
                    results.clear();
                    best = g;
                }
                if (g == best)
                    results.push_back({row, col, g});
            }
            bits.ReverseMove(row, col);
        }
    return results;
}

namespace {

// The value of a position the search goes no further into: the line of the side that just moved (worth
// `lineScore`), a full board, or the depth limit passed (an undecided 0).
std::optional<int> Settled(const MNKMinimax::Scores& scores, const MNKBitState& bitState, int lineScore, int depth,
                           int depthLimit) {
    // The line test precedes the full-board test because the last free cell can complete a line.
    // Only the side that just moved can have made a new one, so the other side's cells are not
    // tested.
    if (bitState.ConnectedK(bitState.LastMove()))
        return lineScore;
    if (bitState.IsFull())
        return scores.DrawScore;
    // With a limit of 2, AlphaBeta plays bot, opponent, bot, opponent and stops at depth 3; a line
    // made by that fourth move still counts.
    if (depthLimit < depth)
        return 0;
    return std::nullopt;
}

} // namespace

int MNKMinimax::AlphaBeta(const Scores& scores, MNKBitState& bitState, int alpha, int beta, int depth, int depthLimit,
                          bool botToMove) {
    // The opponent's line just made is a loss; the bot's, a win.
    if (const auto settled =
            Settled(scores, bitState, botToMove ? scores.LoseScore : scores.WinScore, depth, depthLimit))
        return *settled;
    // The extreme start value never gets out: Settled has returned for a full board, so at least
    // one cell is tried.
    int best = botToMove ? INT_MIN : INT_MAX;
    for (int row = 0; row < bitState.Rows; ++row)
        for (int col = 0; col < bitState.Columns; ++col) {
            if (!bitState.IsFree(row, col))
                continue;
            bitState.PlayMove(row, col);
            // A pair of moves, the opponent's reply and the bot's next, is one step of depth.
            const int value = botToMove ? AlphaBeta(scores, bitState, alpha, beta, depth, depthLimit, false)
                                        : AlphaBeta(scores, bitState, alpha, beta, depth + 1, depthLimit, true);
            bitState.ReverseMove(row, col);
            if (botToMove) {
                best = std::max(best, value);
                alpha = std::max(alpha, best);
            } else {
                best = std::min(best, value);
                beta = std::min(beta, best);
            }
            // The side to move above already has a choice at least as good, so the remaining cells
            // cannot change the result. The move is taken back before this return, which leaves
            // the shared board as it was.
            if (alpha >= beta)
                return best;
        }
    return best;
}

// The opponent is to move and takes the lowest value. Depth grows with every single move here, not
// with each pair as in AlphaBeta, so a limit of 2 stops after three moves.
int MNKMinimax::MinDraw(const Scores& scores, MNKBitState& bitState, int depth, int depthLimit) {
    if (const auto settled = Settled(scores, bitState, scores.WinScore, depth, depthLimit))
        return *settled;
    int best = INT_MAX;
    for (int row = 0; row < bitState.Rows; ++row)
        for (int col = 0; col < bitState.Columns; ++col) {
            if (!bitState.IsFree(row, col))
                continue;
            bitState.PlayMove(row, col);
            best = std::min(best, Draw(scores, bitState, depth + 1, depthLimit));
            bitState.ReverseMove(row, col);
        }
    return best;
}

// The bot is to move, so a line found on entry is the opponent's and scores LoseScore.
int MNKMinimax::Draw(const Scores& scores, MNKBitState& bitState, int depth, int depthLimit) {
    if (const auto settled = Settled(scores, bitState, scores.LoseScore, depth, depthLimit))
        return *settled;
    // The first move's value, unless any move keeps the game undecided or drawn.
    bool first = true;
    int result = 0;
    for (int row = 0; row < bitState.Rows; ++row)
        for (int col = 0; col < bitState.Columns; ++col) {
            if (!bitState.IsFree(row, col))
                continue;
            bitState.PlayMove(row, col);
            const int value = MinDraw(scores, bitState, depth + 1, depthLimit);
            bitState.ReverseMove(row, col);
            // Values -100, 100 give -100, and -100, 0, 100 give 0: once a 0 is found, later values
            // do not replace it.
            if (first)
                result = value;
            else if (value == 0)
                result = 0;
            first = false;
        }
    return result;
}

} // namespace Zintworks::Duomino::TicTacToe
