#pragma once
// Connect four as plain code: 7 columns of 6 cells; a disk dropped into a column that is not full falls to its lowest
// free cell, four of one player's disks in a line win, and 42 disks without one draw.
//
//   C4State               the position as bit sets: the cell of column c and row r (from the bottom) is bit 7c + r,
//                         each column's seventh bit stays clear so that shifts never join two columns
//   C4TranspositionTable  a fixed array of key and value packed in one word, always replaced
//   C4Minimax             the bot: alpha-beta by depth (Easy 1, Medium 2, Hard 3 then 4), centre columns first,
//                         over the table; deterministic
//   C4Search              a bot turn as a background task runs it (see Games/Parts/BotSearch.hpp)
//
// The model knows no colours, only the player to move. Any thread; a bot serves one search at a time.

#include "App/Core/GameModes.hpp"
#include "App/Games/Parts/BotSearch.hpp"

#include <array>
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

namespace Zintworks::Duomino::ConnectFour {

inline constexpr int WIDTH = 7;
inline constexpr int HEIGHT = 6;

class C4State {
public:
    using Bits = std::uint64_t;

    Bits Position = 0; // the cells of the player to move
    Bits Mask = 0;     // every occupied cell
    int NumberOfMoves = 0;

    // Position + Mask: one key per reachable position, within 49 bits.
    Bits Key() const { return Position + Mask; }
    int ValidMoveCount() const;
    // Also false for a column outside 0..6.
    bool CanPlay(int columnIndex) const;
    // Drops the mover's disk; the other player is then to move. The caller tests CanPlay first.
    void PlayMove(int columnIndex);
    bool ConnectedFourLastMove() const { return ConnectedFour(Position ^ Mask); }
    bool IsFull() const { return NumberOfMoves == WIDTH * HEIGHT; }
    // The row the next disk of a column lands in (HEIGHT when full).
    int Height(int columnIndex) const;
    // The first column in the bot's order that is not full, or -1: the move played when the bot has no answer.
    int FirstLegalMove() const;
    // Four disks of the player who moved last in a line through the disk at (column, row), as (column, row) pairs:
    // the disk's row from column 0, its column from row 0, then the rising and the falling diagonal from their lower
    // ends; of a longer line the first four met. Empty when there is none.
    std::vector<std::pair<int, int>> FindConnectedFour(int columnIndex, int row) const;

    static Bits TopMask(int columnIndex) { return Bits{1} << (7 * columnIndex + HEIGHT - 1); }
    static Bits BottomMask(int columnIndex) { return Bits{1} << (7 * columnIndex); }
    static bool ConnectedFour(Bits position);

    bool operator==(const C4State&) const = default;
};

class C4TranspositionTable {
public:
    static constexpr int KEY_LENGTH = 56;
    static constexpr int VALUE_LENGTH = 8;
    static constexpr std::uint64_t KEY_MASK = (std::uint64_t{1} << KEY_LENGTH) - 1;
    static constexpr std::uint64_t VALUE_MASK = ~KEY_MASK;

    // The entries (8 bytes each) are made on first use, so a bot made on the main thread makes its table on the
    // task that searches.
    explicit C4TranspositionTable(std::size_t size);

    // Always replaces the entry at the key's index. Values fit in a signed byte.
    void Set(std::uint64_t key, int value);
    // The value stored for this key, or 0 when its entry holds another key (or nothing).
    int Get(std::uint64_t key) const;
    void ClearAll();
    // Keeps the decided values (magnitude 43 or more) only.
    void ClearNonWin();
    std::size_t GetIndex(std::uint64_t key) const { return key % size_; }

private:
    std::size_t size_;
    std::vector<std::uint64_t> entries_; // empty until first used
};

class C4Minimax {
public:
    static constexpr int WIN_SCORE = 80;
    static constexpr int NON_WIN_SCORE_BOUND = 43;
    static constexpr std::size_t TRANSPOSITION_TABLE_MAX_SIZE_HARD = 1'048'573;
    static constexpr std::size_t TRANSPOSITION_TABLE_MAX_SIZE_MEDIUM = 524'287;
    static constexpr std::size_t TRANSPOSITION_TABLE_MAX_SIZE_EASY = 524'287;
    // Centre first, then outward, the higher column before the lower.
    static constexpr std::array<int, WIDTH> Order = {3, 4, 2, 5, 1, 6, 0};

    // Any value but Easy and Medium plays as Hard.
    explicit C4Minimax(BotDifficulty botDifficulty);

    // The column for the player to move: a winning column at once when there is one, else the search's choice. The
    // state is only read. -1 only when every column is full. With `cancelled` set, every further node is a leaf, so
    // the search ends soon.
    int CalculateMove(const C4State& state, const std::atomic<bool>* cancelled = nullptr);

    // Easy 1, Medium 2, Hard 4.
    static int MaxDepthFor(BotDifficulty botDifficulty);

private:
    // A node below the root: Max with the bot to move, Min with the opponent.
    int Search(const C4State& state, int alpha, int beta, int depth, bool botToMove);
    static bool IsThereAWinningMove(const C4State& state);
    bool Stopped() const { return cancelled_ && cancelled_->load(std::memory_order_relaxed); }

    int depth_ = 0;
    int maxDepth_ = 0;
    int maxDepthLimit_;
    C4TranspositionTable table_;
    const std::atomic<bool>* cancelled_ = nullptr;
};

// One bot turn: a copy of the position made by the caller, and the search's own bot (and table). Its answer is a
// playable column, or none when every column is full.
class C4Search : public BotSearch<int> {
public:
    C4Search(const C4State& position, BotDifficulty difficulty) : Position(position), bot_(difficulty) {}
    void Run();

    const C4State Position;

private:
    C4Minimax bot_;
};

} // namespace Zintworks::Duomino::ConnectFour
