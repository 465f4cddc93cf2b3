/*
 * Holds the rules and the bot's search over 9-bit sets, so a line test is a mask comparison for
 * small boards and the big board alike. A move goes through Check, then Set, which marks the cell,
 * records a decided board and picks the next active one. The bot copies the state for each
 * candidate move, applies Set and grades the resulting positions by alpha-beta.
 * UltimateTicTacToeSearch wraps that in a task whose answer is tested with Check again before it
 * is published.
 */
#include "App/Games/UltimateTicTacToe/UltimateTicTacToeRules.hpp"

#include "App/Games/Parts/AlphaBeta.hpp"
#include "Engine/Core/Random.hpp"
#include "Systems/Util.hpp"

#include <algorithm>
#include <bit>
#include <climits>
#include <numeric>

namespace Zintworks::Duomino::UltimateTicTacToe {

using C = UltimateTicTacToeConstants;

// Extra cells do not hide a line: 275 (cells 1, 2, 16 and 256) still contains 273, the main
// diagonal. With two full lines the earlier in the table wins, so 79 gives 7 and not 73.
int LineOf(int bits) {
    for (const int line : C::lines)
        if ((bits & line) == line)
            return line;
    return -1;
}

// For 84 = 4 + 16 + 64 the loop meets k = 2, 4 and 6, giving (0, 2), (1, 1) and (2, 0).
std::vector<Cell> CellsOf(int line) {
    std::vector<Cell> cells;
    for (int k = 0; k < 9; ++k)
        if (line & C::all[static_cast<std::size_t>(k)])
            cells.emplace_back(k / 3, k % 3);
    return cells;
}

namespace {

// A line of `first` wins for it, else a line of `second`; else every cell taken (`decided` full) is a draw. The line's
// cells go to `positions` when given.
GameOutcome OutcomeOf(int first, GameOutcome firstWins, int second, GameOutcome secondWins, int decided,
                      std::vector<Cell>* positions) {
    // Lines are tested before fullness, so a last mark that both fills the board and makes a line
    // is a win, not a draw. Without a line `positions` is left untouched.
    for (const auto& [bits, outcome] : {std::pair{first, firstWins}, std::pair{second, secondWins}})
        if (const int line = LineOf(bits); line >= 0) {
            if (positions)
                *positions = CellsOf(line);
            return outcome;
        }
    return decided == C::draw ? GameOutcome::Draw : GameOutcome::NothingYet;
}

bool InBoard(int value) {
    return value >= 0 && value < 3;
}

} // namespace

// Bits are added and never cleared, so the cell must be free: a cell marked by both colours would
// read as Blue in Get.
void UltimateTicTacToeSubState::Set(int i, int j, PlayerColor player) {
    if (player == PlayerColor::Red)
        o |= Bit(i, j);
    else if (player == PlayerColor::Blue)
        x |= Bit(i, j);
}

PlayerColor UltimateTicTacToeSubState::Get(int i, int j) const {
    if (x & Bit(i, j))
        return PlayerColor::Blue;
    if (o & Bit(i, j))
        return PlayerColor::Red;
    return PlayerColor::None;
}

GameOutcome UltimateTicTacToeSubState::Outcome(std::vector<Cell>* positions) const {
    return OutcomeOf(x, GameOutcome::BlueWon, o, GameOutcome::RedWon, x | o, positions);
}

// The board's result has to be recorded before the active board is tested, because a move can
// point at the very board it decides. A winning mark at cell (1, 1) of board (1, 1) names board
// (1, 1), finds it completed and so leaves both indices at -1.
void UltimateTicTacToeSupState::Set(int bi, int bj, int i, int j, PlayerColor player) {
    UltimateTicTacToeSubState& board = SubStates[static_cast<std::size_t>(bi)][static_cast<std::size_t>(bj)];
    board.Set(i, j, player);
    SetOutcome(bi, bj, board.Outcome());
    ActiveRow = i;
    ActiveCol = j;
    if (IsBoardCompleted(i, j))
        ActiveRow = ActiveCol = -1;
}

void UltimateTicTacToeSupState::SetOutcome(int bi, int bj, GameOutcome outcome) {
    const int bit = UltimateTicTacToeSubState::Bit(bi, bj);
    switch (outcome) {
    case GameOutcome::BlueWon: o |= bit; break;
    case GameOutcome::RedWon: x |= bit; break;
    case GameOutcome::Draw: d |= bit; break;
    default: break;
    }
}

GameOutcome UltimateTicTacToeSupState::GetSubOutcome(int bi, int bj) const {
    const int bit = UltimateTicTacToeSubState::Bit(bi, bj);
    if (x & bit)
        return GameOutcome::RedWon;
    if (o & bit)
        return GameOutcome::BlueWon;
    if (d & bit)
        return GameOutcome::Draw;
    return GameOutcome::NothingYet;
}

// Drawn boards count towards a full big board but never towards a line, as d enters only the last
// set.
GameOutcome UltimateTicTacToeSupState::Outcome(std::vector<Cell>* positions) const {
    return OutcomeOf(x, GameOutcome::RedWon, o, GameOutcome::BlueWon, x | d | o, positions);
}

MoveCheck UltimateTicTacToeSupState::Check(int bi, int bj, int i, int j) const {
    // Must come first: the coordinates index SubStates and the bit table in the tests that follow.
    if (!InBoard(bi) || !InBoard(bj) || !InBoard(i) || !InBoard(j))
        return MoveCheck::WrongBoard;
    if ((ActiveRow >= 0 && (bi != ActiveRow || bj != ActiveCol)) || IsBoardCompleted(bi, bj))
        return MoveCheck::WrongBoard;
    if (!SubStates[static_cast<std::size_t>(bi)][static_cast<std::size_t>(bj)].IsFree(i, j))
        return MoveCheck::CellTaken;
    return MoveCheck::Legal;
}

// An empty match gives 81 moves. After a first mark in the centre cell of the centre board, that
// same board is active and 8 remain.
std::vector<UltimateTicTacToeMove> UltimateTicTacToeSupState::LegalMoves() const {
    std::vector<UltimateTicTacToeMove> moves;
    if (Outcome() != GameOutcome::NothingYet)
        return moves;
    for (int bi = 0; bi < 3; ++bi)
        for (int bj = 0; bj < 3; ++bj)
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    if (Check(bi, bj, i, j) == MoveCheck::Legal)
                        moves.push_back({bi, bj, i, j});
    return moves;
}

std::optional<UltimateTicTacToeMove> UltimateTicTacToeSupState::FirstLegalMove() const {
    const auto moves = LegalMoves();
    if (moves.empty())
        return std::nullopt;
    return moves.front();
}

int UltimateTicTacToeBot::DepthFor(BotDifficulty difficulty) {
    switch (difficulty) {
    case BotDifficulty::Easy: return 2;
    case BotDifficulty::Medium: return 4;
    case BotDifficulty::Hard: return 8;
    }
    // Reached only by a value outside the three levels; it makes the search run a single pass of
    // depth 1.
    return 1;
}

PlayerColor UltimateTicTacToeBot::GetOtherPlayer(PlayerColor playerColor) {
    if (playerColor == PlayerColor::Red)
        return PlayerColor::Blue;
    if (playerColor == PlayerColor::Blue)
        return PlayerColor::Red;
    return PlayerColor::None;
}

// Applies the same board and cell tests as Check, without the range tests, since both indices come
// from 0..8. It does not ask whether the match is over; Search does that before calling it.
template <class Visit>
void UltimateTicTacToeBot::ForEachMove(const UltimateTicTacToeSupState& state, Visit&& visit) const {
    // Boards and cells in the search's one shuffled order; `visit` returns true to stop.
    for (const int b : moves_) {
        // The shuffled numbers are row-major places: 5 is row 1, column 2.
        const int bi = b / 3, bj = b % 3;
        if ((state.ActiveRow >= 0 && (bi != state.ActiveRow || bj != state.ActiveCol)) ||
            state.IsBoardCompleted(bi, bj))
            continue;
        const UltimateTicTacToeSubState& board =
            state.SubStates[static_cast<std::size_t>(bi)][static_cast<std::size_t>(bj)];
        for (const int c : moves_) {
            const int i = c / 3, j = c % 3;
            if (board.IsFree(i, j) && visit(bi, bj, i, j))
                return;
        }
    }
}

// The shuffle depends on the seed alone, so an uncancelled search with equal arguments gives an
// equal answer. The node count is reset once here, not per pass, which makes the budget common to
// all passes.
MinimaxReturn UltimateTicTacToeBot::CalculateNextMove(const UltimateTicTacToeSupState& state, PlayerColor aiPlayer,
                                                      BotDifficulty aiDifficulty, std::uint32_t seed,
                                                      const std::atomic<bool>* cancelled) {
    std::iota(moves_.begin(), moves_.end(), 0);
    Engine::Random random(seed);
    ZintTools::ShuffleUtil::ShuffleListFisherYates(random, moves_, 0, -1);
    aiPlayer_ = aiPlayer;
    userPlayer_ = GetOtherPlayer(aiPlayer);
    aiOutcome_ = GameOutcomeMethods::ToGameOutcome(aiPlayer_);
    userOutcome_ = GameOutcomeMethods::ToGameOutcome(userPlayer_);
    exploredNodes_ = 0;
    cancelled_ = cancelled;

    // Deeper and deeper passes under the one node budget: the answer is the deepest pass that ended within it (or
    // the first pass, whole or not), so a budget spent early never leaves later candidates graded one move deep.
    MinimaxReturn answer{INT_MIN, -1, -1, -1, 1};
    const int depth = DepthFor(aiDifficulty);
    // Hard runs passes of 2, 4, 6 and 8, Medium 2 and 4, Easy just 2. Expands reads maxDepth_, so
    // the loop variable is a member.
    for (maxDepth_ = std::min(DepthStep, depth); maxDepth_ <= depth; maxDepth_ += DepthStep) {
        MinimaxReturn best{INT_MIN, -1, -1, -1, 1};
        ForEachMove(state, [&](int bi, int bj, int i, int j) {
            // The first candidate is graded even when the budget is spent or the search is
            // cancelled, so a pass on an open match ends with a move. Depth 1 is within any pass,
            // which turns this call into a plain test of budget and cancellation.
            if (best.BoardRow >= 0 && !Expands(GameOutcome::NothingYet, 1))
                return true;
            UltimateTicTacToeSupState child = state;
            child.Set(bi, bj, i, j, aiPlayer_);
            // Each candidate gets the full window. A narrowed one could return a bound instead of
            // the exact value, and the >= below might then take a worse move for an equal one.
            const int value = Search(child, INT_MIN, INT_MAX, 1, false);
            // Among equal values the last one visited stands.
            if (value >= best.Score)
                best = {value, bi, bj, i, j};
            return false;
        });
        // A pass cut short has compared candidates at uneven depth, so it replaces the answer only
        // when there is none yet.
        const bool whole = Expands(GameOutcome::NothingYet, 1);
        if (whole || answer.BoardRow < 0)
            answer = best;
        if (!whole)
            break;
    }
    cancelled_ = nullptr;
    return answer;
}

bool UltimateTicTacToeBot::Expands(GameOutcome outcome, int depth) const {
    return outcome == GameOutcome::NothingYet && depth <= maxDepth_ && exploredNodes_ <= MaxExploredNodes &&
           !(cancelled_ && cancelled_->load(std::memory_order_relaxed));
}

// Graded leaves count towards the budget too. With maxDepth_ at 2, nodes at depths 1 and 2 are
// expanded and those at depth 3 graded, so positions are judged three moves after the root.
int UltimateTicTacToeBot::Search(const UltimateTicTacToeSupState& state, int alpha, int beta, int depth,
                                 bool botToMove) {
    ++exploredNodes_;
    const GameOutcome outcome = state.Outcome();
    if (!Expands(outcome, depth))
        return GradeState(state, outcome);
    // The extreme start value does not survive: an undecided match has an open board to play in,
    // and an undecided board has a free cell.
    int result = botToMove ? INT_MIN : INT_MAX;
    ForEachMove(state, [&](int bi, int bj, int i, int j) {
        UltimateTicTacToeSupState child = state;
        child.Set(bi, bj, i, j, botToMove ? aiPlayer_ : userPlayer_);
        return TakeChildValue(botToMove, Search(child, alpha, beta, depth + 1, !botToMove), result, alpha, beta);
    });
    return result;
}

// Boards won differ by at most 9, so a decided match at 1000 outweighs any open position. The
// score ignores depth: a near win and a distant one are equal.
int UltimateTicTacToeBot::GradeState(const UltimateTicTacToeSupState& state, GameOutcome outcome) const {
    if (outcome == userOutcome_)
        return -1000;
    if (outcome == aiOutcome_)
        return 1000;
    if (outcome == GameOutcome::Draw)
        return 0;
    // Red's boards are in x, Blue's in o.
    const int red = std::popcount(static_cast<unsigned>(state.x));
    const int blue = std::popcount(static_cast<unsigned>(state.o));
    // With three boards for Red and one for Blue, a Red bot sees 2 and a Blue bot -2.
    return aiPlayer_ == PlayerColor::Red ? red - blue : blue - red;
}

void UltimateTicTacToeSearch::Run() {
    Publish([this]() -> std::optional<UltimateTicTacToeMove> {
        if (Position.Outcome() != GameOutcome::NothingYet)
            return std::nullopt;
        const MinimaxReturn found = bot_.CalculateNextMove(Position, Bot, Difficulty, Seed, &CancelFlag());
        // BoardRow is tested first because -1 means there is no move to check; either failure
        // falls back to the first legal move.
        if (found.BoardRow < 0 ||
            Position.Check(found.BoardRow, found.BoardCol, found.Row, found.Col) != MoveCheck::Legal)
            return Position.FirstLegalMove();
        return found.Move();
    });
}

} // namespace Zintworks::Duomino::UltimateTicTacToe
