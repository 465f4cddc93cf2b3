/*
 * Plays connect four on two bit sets and picks the bot's move by searching them. C4Search::Run
 * hands its copy of the position to C4Minimax::CalculateMove, which tries the playable columns and
 * lets Search score the replies, with positions already scored kept in the transposition table.
 * PlayMove swaps the sides with each disk, so the disks of the player who moved last are read as
 * Position ^ Mask. The cancel flag is polled at each Search node and turns it into a leaf.
 */
#include "App/Games/ConnectFour/ConnectFourRules.hpp"

#include "App/Games/Parts/AlphaBeta.hpp"

#include <algorithm>
#include <climits>

namespace Zintworks::Duomino::ConnectFour {

using Bits = C4State::Bits;

int C4State::ValidMoveCount() const {
    return static_cast<int>(std::count_if(C4Minimax::Order.begin(), C4Minimax::Order.end(),
                                          [this](int column) { return CanPlay(column); }));
}

bool C4State::CanPlay(int columnIndex) const {
    // The range is tested first, so the shift in TopMask stays within the word. Column 3 is full
    // when bit 7 * 3 + 5 = 26 is set.
    return columnIndex >= 0 && columnIndex < WIDTH && (Mask & TopMask(columnIndex)) == 0;
}

void C4State::PlayMove(int columnIndex) {
    ++NumberOfMoves;
    // Position becomes the other player's disks. The addition below then carries through the
    // filled cells to the first free one: with two disks in column 0 the bits 011 plus 1 give 100,
    // and the OR makes 111. The new disk is in Mask but not in Position, which marks it as the
    // mover's.
    Position ^= Mask;
    Mask |= Mask + BottomMask(columnIndex);
}

int C4State::Height(int columnIndex) const {
    int row = 0;
    while (row < HEIGHT && (Mask & (BottomMask(columnIndex) << row)) != 0)
        ++row;
    return row;
}

int C4State::FirstLegalMove() const {
    for (const int column : C4Minimax::Order)
        if (CanPlay(column))
            return column;
    return -1;
}

bool C4State::ConnectedFour(Bits position) {
    // Along a row, up a column, the rising and the falling diagonal.
    for (const int shift : {7, 1, 8, 6}) {
        // Each bit left in pairs is a disk with a neighbour one step on; two such pairs two steps
        // apart make four. For bits 0, 7, 14 and 21 and shift 7, pairs holds 0, 7 and 14, and
        // shifting by 14 brings 14 onto 0.
        const Bits pairs = position & (position >> shift);
        if ((pairs & (pairs >> (2 * shift))) != 0)
            return true;
    }
    return false;
}

std::vector<std::pair<int, int>> C4State::FindConnectedFour(int columnIndex, int row) const {
    const Bits mover = Position ^ Mask;
    const auto holds = [mover](int c, int r) { return (mover & (BottomMask(c) << r)) != 0; };
    std::vector<std::pair<int, int>> run;
    // One scan from (c, r) by (dc, dr) while on the board: a run of the mover's disks, emptied by any other cell.
    const auto scan = [&](int c, int r, int dc, int dr) {
        run.clear();
        for (; c >= 0 && c < WIDTH && r >= 0 && r < HEIGHT; c += dc, r += dr) {
            if (!holds(c, r)) {
                run.clear();
                continue;
            }
            run.emplace_back(c, r);
            if (run.size() == 4)
                return true;
        }
        return false;
    };
    // Steps down to the lower end of each diagonal: from (3, 1) both are 1, so the scans start at
    // (2, 0) and (4, 0).
    const int rising = std::min(columnIndex, row), falling = std::min(WIDTH - 1 - columnIndex, row);
    if (scan(0, row, 1, 0) || scan(columnIndex, 0, 0, 1) || scan(columnIndex - rising, row - rising, 1, 1) ||
        scan(columnIndex + falling, row - falling, -1, 1))
        return run;
    return {};
}

// At least one entry, since GetIndex divides by the size.
C4TranspositionTable::C4TranspositionTable(std::size_t size) : size_(std::max<std::size_t>(size, 1)) {}

void C4TranspositionTable::Set(std::uint64_t key, int value) {
    if (entries_.empty())
        entries_.assign(size_, 0);
    // The value passes through an unsigned byte so that a negative sign does not spread over the
    // word: -69 is stored as 187, and Get casts it back.
    entries_[GetIndex(key)] =
        (key & KEY_MASK) | (static_cast<std::uint64_t>(static_cast<std::uint8_t>(value)) << KEY_LENGTH);
}

int C4TranspositionTable::Get(std::uint64_t key) const {
    if (entries_.empty())
        return 0;
    const std::uint64_t entry = entries_[GetIndex(key)];
    if ((entry & KEY_MASK) != key)
        return 0;
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(entry >> KEY_LENGTH));
}

void C4TranspositionTable::ClearAll() {
    entries_.assign(size_, 0);
}

void C4TranspositionTable::ClearNonWin() {
    for (std::uint64_t& entry : entries_) {
        const int value = static_cast<std::int8_t>(static_cast<std::uint8_t>(entry >> KEY_LENGTH));
        if (value > -C4Minimax::NON_WIN_SCORE_BOUND && value < C4Minimax::NON_WIN_SCORE_BOUND)
            entry = 0;
    }
}

int C4Minimax::MaxDepthFor(BotDifficulty botDifficulty) {
    switch (botDifficulty) {
    case BotDifficulty::Easy: return 1;
    case BotDifficulty::Medium: return 2;
    default: return 4;
    }
}

C4Minimax::C4Minimax(BotDifficulty botDifficulty)
    : maxDepthLimit_(MaxDepthFor(botDifficulty)),
      table_(botDifficulty == BotDifficulty::Easy     ? TRANSPOSITION_TABLE_MAX_SIZE_EASY
             : botDifficulty == BotDifficulty::Medium ? TRANSPOSITION_TABLE_MAX_SIZE_MEDIUM
                                                      : TRANSPOSITION_TABLE_MAX_SIZE_HARD) {}

int C4Minimax::CalculateMove(const C4State& state, const std::atomic<bool>* cancelled) {
    cancelled_ = cancelled;
    maxDepth_ = maxDepthLimit_;
    table_.ClearAll();
    // Hard starts at 4 - 1 = 3 and goes on to 4. For Easy and Medium the integer division gives 0,
    // so they make one pass at full depth.
    depth_ = maxDepth_ - maxDepth_ / 3;
    // Set once: the deeper iteration starts from the bounds the shallower one left.
    int alpha = INT_MIN, best = INT_MIN, result = -1;
    while (true) {
        // Scores that are a mere disk count depend on the depth searched, so a deeper pass has to
        // work them out anew.
        table_.ClearNonWin();
        for (const int column : Order) {
            if (!state.CanPlay(column))
                continue;
            C4State child = state;
            child.PlayMove(column);
            if (child.ConnectedFourLastMove()) {
                cancelled_ = nullptr;
                return column;
            }
            const int value = Search(child, alpha, INT_MAX, 1, false);
            alpha = std::max(alpha, value);
            // Strictly greater, so of equal columns the one earlier in Order stays.
            if (value > best) {
                best = value;
                result = column;
            }
        }
        if (depth_ == maxDepth_ || Stopped())
            break;
        depth_ = std::min(depth_ + maxDepth_ / 3, maxDepth_);
    }
    cancelled_ = nullptr;
    return result;
}

// Values are the bot's: 80 - n for its win, n - 80 for the opponent's, n (the disks on the board) for anything else.
// `botToMove` tells a Max node (the bot to move) from a Min node.
int C4Minimax::Search(const C4State& state, int alpha, int beta, int depth, bool botToMove) {
    // A win with the 11th disk is worth 80 - 11 = 69 and one with the 13th 67, so the bot prefers
    // the quicker win and, by the same count, the later loss.
    const int n = state.NumberOfMoves;
    // The player who moved last: the bot below a Min node, the opponent below a Max node.
    const auto lastMoverWins = [botToMove](int moves) { return botToMove ? moves - WIN_SCORE : WIN_SCORE - moves; };
    if (depth == depth_ || state.IsFull() || Stopped())
        return state.ConnectedFourLastMove() ? lastMoverWins(n) : n;
    // 0 can stand for a miss because no score is 0: n is at least 1 here, and a win or loss is at
    // least 38 in magnitude.
    if (const int stored = table_.Get(state.Key()); stored != 0)
        return stored;
    int result = botToMove ? INT_MIN : INT_MAX;
    for (const int column : Order) {
        if (!state.CanPlay(column))
            continue;
        C4State child = state;
        child.PlayMove(column);
        const int m = child.NumberOfMoves;
        // The mover's four, or a four the other player can make at once, decides the child.
        const int value = child.ConnectedFourLastMove() ? -lastMoverWins(m)
                          : IsThereAWinningMove(child)  ? lastMoverWins(m)
                                                        : Search(child, alpha, beta, depth + 1, !botToMove);
        if (TakeChildValue(botToMove, value, result, alpha, beta))
            break;
    }
    table_.Set(state.Key(), result);
    return result;
}

bool C4Minimax::IsThereAWinningMove(const C4State& state) {
    for (const int column : Order) {
        if (!state.CanPlay(column))
            continue;
        C4State child = state;
        child.PlayMove(column);
        if (child.ConnectedFourLastMove())
            return true;
    }
    return false;
}

void C4Search::Run() {
    Publish([this]() -> std::optional<int> {
        // A position that is full or already won gets no answer.
        if (Position.ValidMoveCount() == 0 || Position.ConnectedFour(Position.Position ^ Position.Mask))
            return std::nullopt;
        const int column = bot_.CalculateMove(Position, &CancelFlag());
        return Position.CanPlay(column) ? column : Position.FirstLegalMove();
    });
}

} // namespace Zintworks::Duomino::ConnectFour
