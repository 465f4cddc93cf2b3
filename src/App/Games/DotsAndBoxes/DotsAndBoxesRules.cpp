/*
 * Keeps a position of boxes and lines, and picks the bot's line on it. Lines are drawn through
 * ConnectEdge, which keeps the degrees, owners, scores and turn in step. The bot thinks in chains:
 * FindChains groups the boxes with one or two open sides, AdvanceState takes the plain captures
 * and GetMoves lists what is left to weigh. A drawn line can make that list stale, so FindChains
 * runs again before the next step. DSearch::Run goes through CalculateMove to a greedy or a
 * searched move.
 */
#include "App/Games/DotsAndBoxes/DotsAndBoxesRules.hpp"

#include "App/Games/Parts/AlphaBeta.hpp"

#include <algorithm>
#include <climits>

namespace Zintworks::Duomino::DotsAndBoxes {

DSizes DSizes::Of(int tableSize) {
    const int n = std::max(tableSize, 2);
    return {n, n - 1, (n - 1) * (n - 1), 2 * n * (n - 1), (n - 1) * (n - 1) / 2};
}

DState::DState(int tableSize, PlayerColor turn)
    : Sizes(DSizes::Of(tableSize)), Turn(turn), Cells(static_cast<std::size_t>(Sizes.TotalCells)),
      ChainNodes(static_cast<std::size_t>(Sizes.TotalCells)) {
    Edges.reserve(static_cast<std::size_t>(Sizes.TotalLines));
    // A line's index is its place in Edges, so the order of creation is the numbering: box 0 gets
    // LEFT 0, TOP 1, RIGHT 2 and BOTTOM 3; box 1 reuses 2 as its LEFT.
    const auto make = [this](int forward, int backward) {
        const int index = static_cast<int>(Edges.size());
        Edges.push_back({forward, backward, false, false, index});
        return index;
    };
    // Row by row; in each box the sides not made yet, in direction order. A LEFT or TOP side has the neighbour (none
    // on the border) forward and the box backward; a RIGHT or BOTTOM side the box forward and the neighbour backward.
    for (int row = 0; row < Sizes.Cells; ++row)
        for (int col = 0; col < Sizes.Cells; ++col) {
            const int cell = GetCellOrNull(row, col);
            auto& edges = Cells[static_cast<std::size_t>(cell)].Edges;
            // The boxes to the left and above are already built, so a shared side is one line in
            // both; with two separate lines, drawing it would count for only one of the boxes.
            edges[LEFT] = col > 0 ? Cells[static_cast<std::size_t>(cell - 1)].Edges[RIGHT] : make(-1, cell);
            edges[TOP] = row > 0 ? Cells[static_cast<std::size_t>(cell - Sizes.Cells)].Edges[BOTTOM] : make(-1, cell);
            edges[RIGHT] = make(cell, GetCellOrNull(row, col + 1));
            edges[BOTTOM] = make(cell, GetCellOrNull(row + 1, col));
        }
    Moves.reserve(8);
}

// Takes one open side off the box and, at the last, gives it to the player to move. It does not
// check whether the side was counted before, so ConnectEdge must call it once per line.
bool DState::CheckCell(int cell) {
    if (cell < 0)
        return false;
    DCell& box = Cells[static_cast<std::size_t>(cell)];
    if (--box.Degree != 0)
        return false;
    box.Color = Turn;
    if (Turn == PlayerColor::Red)
        ++RedScore;
    else if (Turn == PlayerColor::Blue)
        ++BlueScore;
    return true;
}

void DState::ConnectEdge(int edgeIndex) {
    if (edgeIndex < 0 || edgeIndex >= static_cast<int>(Edges.size()))
        return;
    DEdge& edge = Edges[static_cast<std::size_t>(edgeIndex)];
    if (edge.Connected)
        return;
    edge.Connected = true;
    // Both boxes are counted before the test, as a short-circuit would skip the second one's
    // degree. Closing two at once gives two points but one further move. The turn passes last
    // because CheckCell credits Turn.
    const bool forward = CheckCell(edge.ForwardCell);
    const bool backward = CheckCell(edge.BackwardCell);
    if (!forward && !backward)
        Turn = Turn == PlayerColor::Blue ? PlayerColor::Red : PlayerColor::Blue;
}

void DState::SetFrom(const DState& other) {
    if (other.Sizes.TableSize != Sizes.TableSize) {
        *this = other;
    } else {
        // Boards of one size have the same links between boxes and lines, so only the changing
        // fields are copied, without new memory. ChainNodes and Moves keep their old content here
        // and must be rebuilt before they are read.
        for (std::size_t i = 0; i < Cells.size(); ++i) {
            Cells[i].Degree = other.Cells[i].Degree;
            Cells[i].Color = other.Cells[i].Color;
        }
        for (std::size_t i = 0; i < Edges.size(); ++i)
            Edges[i].Connected = other.Edges[i].Connected;
    }
    Turn = other.Turn;
    BlueScore = other.BlueScore;
    RedScore = other.RedScore;
    for (DCell& cell : Cells)
        cell.Visited = false;
    for (DEdge& edge : Edges)
        edge.Visited = false;
}

// Lists each chain as a head followed directly by its tails. Visited lets a box in once, so
// TotalCells nodes are enough.
void DState::FindChains() {
    std::fill(ChainNodes.begin(), ChainNodes.end(), DChainNode{});
    for (DCell& cell : Cells)
        cell.Visited = false;
    chainNodeIndex_ = 0;
    const auto chainsOf = [this](int degree, DChainNodeState state) {
        for (int cell = 0; cell < Sizes.TotalCells; ++cell) {
            DCell& box = Cells[static_cast<std::size_t>(cell)];
            if (box.Visited || box.Degree != degree)
                continue;
            box.Visited = true;
            const int head = chainNodeIndex_;
            ChainNodes[static_cast<std::size_t>(chainNodeIndex_++)] = {state, cell, 0, false};
            FollowChain(cell);
            DChainNode& node = ChainNodes[static_cast<std::size_t>(head)];
            node.Length = chainNodeIndex_ - head;
            if (state == DChainNodeState::HeadBroken) {
                const int last = ChainNodes[static_cast<std::size_t>(chainNodeIndex_ - 1)].Cell;
                // Four boxes with 1, 2, 2 and 1 open sides count as a loop; 1, 2, 1 is too short
                // and stays a chain.
                node.IsLoop = Cells[static_cast<std::size_t>(last)].Degree == 1 && node.Length > 3;
            }
        }
    };
    // Boxes with one open side go first, so that a takable chain is listed from its takable end
    // and not from its middle.
    chainsOf(1, DChainNodeState::HeadBroken);
    chainsOf(2, DChainNodeState::HeadOpen);
}

// Walks depth first over undrawn lines. From a broken head each box has at most one way on, so the
// nodes come in walking order, which AdvanceState relies on. An open head can have two arms,
// listed one after the other.
void DState::FollowChain(int cell) {
    for (const int edgeIndex : Cells[static_cast<std::size_t>(cell)].Edges) {
        const DEdge& edge = Edges[static_cast<std::size_t>(edgeIndex)];
        if (edge.Connected)
            continue;
        for (const int next : {edge.ForwardCell, edge.BackwardCell}) {
            if (next < 0)
                continue;
            DCell& box = Cells[static_cast<std::size_t>(next)];
            if (box.Visited || (box.Degree != 1 && box.Degree != 2))
                continue;
            box.Visited = true;
            ChainNodes[static_cast<std::size_t>(chainNodeIndex_++)] = {DChainNodeState::Tail, next, 0, false};
            FollowChain(next);
        }
    }
}

int DState::EatSquare(int cell) {
    for (const int edgeIndex : Cells[static_cast<std::size_t>(cell)].Edges)
        if (!Edges[static_cast<std::size_t>(edgeIndex)].Connected) {
            ConnectEdge(edgeIndex);
            return edgeIndex;
        }
    return -1;
}

int DState::GetConnectedLinesCount() const {
    return static_cast<int>(
        std::count_if(Edges.begin(), Edges.end(), [](const DEdge& edge) { return edge.Connected; }));
}

int DState::EdgeOfDot(int row, int col, Axis axis) const {
    const int n = Sizes.TableSize, last = Sizes.Cells;
    if (row < 0 || row >= n || col < 0 || col >= n)
        return -1;
    const auto side = [this](int r, int c, int direction) {
        return Cells[static_cast<std::size_t>(GetCellOrNull(r, c))].Edges[static_cast<std::size_t>(direction)];
    };
    if (axis == Axis::Horizontal) {
        if (col == last)
            return -1;
        // The last row has no box below it: on 5 x 5 dots, dot (4, 0) takes the BOTTOM of box (3,
        // 0).
        return row < last ? side(row, col, TOP) : side(row - 1, col, BOTTOM);
    }
    if (row == last)
        return -1;
    return col < last ? side(row, col, LEFT) : side(row, col - 1, RIGHT);
}

PlayerColor DState::Winner() const {
    if (!IsOver() || BlueScore == RedScore)
        return PlayerColor::None;
    return BlueScore > RedScore ? PlayerColor::Blue : PlayerColor::Red;
}

int DState::FirstLegalMove() const {
    for (const DEdge& edge : Edges)
        if (!edge.Connected)
            return edge.Index;
    return -1;
}

int DMinimax::NextDepthLimit(BotDifficulty difficulty, int previous) {
    switch (difficulty) {
    case BotDifficulty::Easy: return MAX_DEPTH_LIMIT_EASY;
    case BotDifficulty::Medium: return MAX_DEPTH_LIMIT_MEDIUM;
    default: return std::min(previous + 1, MAX_DEPTH_LIMIT_HARD);
    }
}

int DMinimax::GreedyLimit(const DSizes& sizes) {
    return static_cast<int>(static_cast<float>(sizes.TotalLines) * 0.4f);
}

DMinimax::DMinimax(PlayerColor aiColor, BotDifficulty difficulty, int depthLimit)
    : aiColor_(aiColor), difficulty_(difficulty), depthLimit_(depthLimit) {}

int DMinimax::CalculateMove(const DState& state, const std::atomic<bool>* cancelled) {
    cancelled_ = cancelled;
    DState s = state;
    s.SetFrom(state);
    // The chains must be built before either path, because AdvanceState reads them without
    // refreshing them.
    s.FindChains();
    int result = -1;
    if (s.GetConnectedLinesCount() <= GreedyLimit(s.Sizes))
        result = GreedyMove(s);
    if (result == -1)
        result = MinimaxMove(s);
    cancelled_ = nullptr;
    return result;
}

// Draws the captures that need no weighing and returns the first line, or -1 with the state
// unchanged. Each line closes a box, so the turn stays with the same player. The chain list is not
// refreshed afterwards.
int DMinimax::AdvanceState(DState& state) {
    int first = -1;
    bool heldBack = false;
    // Takes the chain's boxes from its head in chain order, leaving the last `keep` of them.
    const auto take = [&](int head, int keep) {
        const int length = state.ChainNodes[static_cast<std::size_t>(head)].Length;
        // Closing a box draws the line it shares with the next, which is then down to one open
        // side itself. When one line closes the last two boxes, EatSquare returns -1 for the
        // second, and `first` is already set by then.
        for (int i = head; i < head + length - keep; ++i) {
            const int line = state.EatSquare(state.ChainNodes[static_cast<std::size_t>(i)].Cell);
            if (first == -1)
                first = line;
        }
    };
    for (int i = 0; i < state.chainNodeIndex_; ++i) {
        const DChainNode node = state.ChainNodes[static_cast<std::size_t>(i)];
        if (node.State != DChainNodeState::HeadBroken)
            continue;
        const int length = node.Length;
        if (node.IsLoop && length >= 5) {
            // Only the first long loop or chain is held back, so that its rest can still be taken
            // or given away. With a loop of 6 and then a chain of 5, two boxes of the loop are
            // taken and all five of the chain.
            take(i, heldBack ? 0 : 4);
            heldBack = true;
        } else if (!node.IsLoop && length == 2) {
            // A pair with one undrawn line between them: that line takes both.
            const int second = state.ChainNodes[static_cast<std::size_t>(i + 1)].Cell;
            if (state.Cells[static_cast<std::size_t>(node.Cell)].Degree == 1 &&
                state.Cells[static_cast<std::size_t>(second)].Degree == 1) {
                const int line = state.EatSquare(node.Cell);
                if (first == -1)
                    first = line;
            }
        } else if (node.IsLoop) {
            // A short loop is left to the search.
        } else if (!heldBack && length > 2) {
            take(i, 2);
            heldBack = true;
        } else {
            take(i, 0);
        }
    }
    return first;
}

int DMinimax::GreedyMove(DState& state) {
    const int advanced = AdvanceState(state);
    state.FindChains();
    if (advanced != -1)
        return advanced;
    // Takes the head box of what AdvanceState passed over, such as a loop of 4 or a chain of 2
    // with its far end open.
    for (int i = 0; i < state.chainNodeIndex_; ++i)
        if (state.ChainNodes[static_cast<std::size_t>(i)].State == DChainNodeState::HeadBroken)
            return state.EatSquare(state.ChainNodes[static_cast<std::size_t>(i)].Cell);
    // Passes a line whose boxes each have at least three open sides: two remain after it, so it
    // gives the other player nothing to take.
    const auto safe = [&state](const DEdge& edge) {
        for (const int cell : {edge.ForwardCell, edge.BackwardCell})
            if (cell >= 0 && state.Cells[static_cast<std::size_t>(cell)].Degree < 3)
                return false;
        return true;
    };
    for (const DEdge& edge : state.Edges)
        if (!edge.Connected && safe(edge))
            return edge.Index;
    return state.FirstLegalMove();
}

// Lists the lines worth searching, as trying all of them would widen the tree at each depth.
// Visited marks lines already listed or left out on purpose, so the last loop sees only the rest.
// The list is empty only when every line is drawn.
void DMinimax::GetMoves(DState& state) {
    state.FindChains();
    state.Moves.clear();
    for (DEdge& edge : state.Edges)
        edge.Visited = false;
    const auto cellOf = [&state](int node) -> DCell& {
        return state.Cells[static_cast<std::size_t>(state.ChainNodes[static_cast<std::size_t>(node)].Cell)];
    };
    const auto add = [&state](int edge) {
        state.Moves.push_back(edge);
        state.Edges[static_cast<std::size_t>(edge)].Visited = true;
    };
    const auto firstUndrawn = [&state](const DCell& cell) {
        for (const int edge : cell.Edges)
            if (!state.Edges[static_cast<std::size_t>(edge)].Connected)
                return edge;
        return -1;
    };
    const auto markChain = [&](int head) {
        const int length = state.ChainNodes[static_cast<std::size_t>(head)].Length;
        for (int i = head; i < head + length; ++i)
            for (const int edge : cellOf(i).Edges)
                state.Edges[static_cast<std::size_t>(edge)].Visited = true;
    };
    int shortest = -1;
    for (int i = 0; i < state.chainNodeIndex_; ++i) {
        const DChainNode& node = state.ChainNodes[static_cast<std::size_t>(i)];
        if (node.State == DChainNodeState::HeadBroken && node.IsLoop) {
            // A broken loop: take its first box, or draw the line that leaves the rest as a pair.
            if (const int edge = firstUndrawn(cellOf(i)); edge >= 0)
                add(edge);
            if (i + 1 < state.chainNodeIndex_ &&
                state.ChainNodes[static_cast<std::size_t>(i + 1)].State == DChainNodeState::Tail)
                for (const int edgeIndex : cellOf(i + 1).Edges) {
                    const DEdge& edge = state.Edges[static_cast<std::size_t>(edgeIndex)];
                    const auto degreeTwo = [&state](int cell) {
                        return cell >= 0 && state.Cells[static_cast<std::size_t>(cell)].Degree == 2;
                    };
                    // With 1, 2, 2 and 1 open sides this is the line between the middle boxes. It
                    // passes the turn and leaves two pairs, each taken by one line.
                    if (!edge.Connected && degreeTwo(edge.ForwardCell) && degreeTwo(edge.BackwardCell)) {
                        add(edgeIndex);
                        break;
                    }
                }
            markChain(i);
        } else if (node.State == DChainNodeState::HeadOpen) {
            markChain(i);
            if (shortest < 0 || node.Length < state.ChainNodes[static_cast<std::size_t>(shortest)].Length)
                shortest = i;
        }
    }
    // One move stands for giving away an open chain: the shortest.
    if (shortest >= 0)
        if (const int edge = firstUndrawn(cellOf(shortest)); edge >= 0)
            add(edge);
    int safeLines = 0;
    for (const DEdge& edge : state.Edges) {
        if (edge.Connected || edge.Visited)
            continue;
        // Open chains and broken loops are marked by now, so a box with two or fewer open sides is
        // in a broken chain. A held-back pair thus offers both the line that takes a box and the
        // one that gives the two away. Of the other lines, the first four by index stand for all.
        bool nearTakable = false;
        for (const int cell : {edge.ForwardCell, edge.BackwardCell})
            nearTakable = nearTakable || (cell >= 0 && state.Cells[static_cast<std::size_t>(cell)].Degree <= 2);
        if (nearTakable) {
            add(edge.Index);
        } else if (safeLines < 4) {
            add(edge.Index);
            ++safeLines;
        }
    }
}

int DMinimax::MinimaxMove(DState& state) {
    // A capture is played without a search and leaves the depth limit as it was.
    if (const int advanced = AdvanceState(state); advanced != -1)
        return advanced;
    depthLimit_ = NextDepthLimit(difficulty_, depthLimit_);
    // One state per depth, made up front for Minimax to copy into; the new limit must be known
    // first, as it sets their number.
    children_.assign(static_cast<std::size_t>(std::max(depthLimit_, 1)), state);
    GetMoves(state);
    int result = -1, best = INT_MIN, alpha = INT_MIN;
    DState child = state;
    for (const int move : state.Moves) {
        child.SetFrom(state);
        child.ConnectEdge(move);
        const int value = Minimax(child, 1, alpha, INT_MAX);
        if (value > best) {
            best = value;
            result = move;
        }
        alpha = std::max(alpha, value);
    }
    return result;
}

int DMinimax::Minimax(DState& state, int depth, int alpha, int beta) {
    // After a cancel each node returns its present value, so the search unwinds quickly and still
    // ends with a line.
    if (depth == depthLimit_ || (cancelled_ && cancelled_->load(std::memory_order_relaxed)))
        return EvaluateState(state);
    state.FindChains();
    AdvanceState(state);
    GetMoves(state);
    if (state.Moves.empty())
        return EvaluateState(state);
    // Read from Turn, not from the depth, since a player who closes a box moves again.
    const bool maximising = state.Turn == aiColor_;
    int result = maximising ? INT_MIN : INT_MAX;
    // Depth 1 writes to children_[0], depth 2 to children_[1], so no level overwrites the position
    // or the move list it is still going through.
    DState& child = children_[static_cast<std::size_t>(depth - 1)];
    for (const int move : state.Moves) {
        child.SetFrom(state);
        child.ConnectEdge(move);
        const int value = Minimax(child, depth + 1, alpha, beta);
        if (TakeChildValue(maximising, value, result, alpha, beta))
            break;
    }
    return result;
}

int DMinimax::EvaluateState(const DState& state) const {
    const int mine = aiColor_ == PlayerColor::Blue ? state.BlueScore : state.RedScore;
    const int theirs = aiColor_ == PlayerColor::Blue ? state.RedScore : state.BlueScore;
    // With 16 boxes the mark is 8: 9 to 6 counts 300, while 7 to 0 counts only 7.
    return mine >= state.Sizes.CellsToWin ? (mine - theirs) * 100 : mine - theirs;
}

void DSearch::Run() {
    Publish([this]() -> std::optional<DMove> {
        // DepthLimit is read after this call, which may have raised it, so the answer carries the
        // limit on to the next turn. A line that cannot be drawn in Position gives way to the
        // first undrawn one.
        const int line = bot_.CalculateMove(Position, &CancelFlag());
        const int played =
            line >= 0 && !Position.Edges[static_cast<std::size_t>(line)].Connected ? line : Position.FirstLegalMove();
        if (played < 0)
            return std::nullopt;
        return DMove{played, bot_.DepthLimit()};
    });
}

} // namespace Zintworks::Duomino::DotsAndBoxes
