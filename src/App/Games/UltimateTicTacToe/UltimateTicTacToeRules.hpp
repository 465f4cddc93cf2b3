#pragma once
// Ultimate tic-tac-toe as plain code: a big 3 x 3 board whose cells are small 3 x 3 boards. A move marks a free cell
// of a small board; the cell's place names the board where the opponent plays next (any undecided board once that
// one is decided). Three marks in a line win a small board, a full board without one is drawn; three won boards in
// a line win the match, and every board decided without such a line draws it.
//
//   UltimateTicTacToeSubState  one small board: Blue's cells in x, Red's in o (9-bit sets, cell (i, j) is bit 3i + j)
//   UltimateTicTacToeSupState  the big board: the active board, the boards won (Red's in x, Blue's in o: the reverse
//                              of the small boards), the drawn ones in d, and the nine small boards
//   UltimateTicTacToeBot       one search: alpha-beta to a depth by difficulty, deepened in passes under a node
//                              budget, over a move order shuffled once per search, grading open positions by won
//                              boards
//   UltimateTicTacToeSearch    a bot turn as a background task runs it (see Games/Parts/BotSearch.hpp)
//
// Any thread. A bot object serves one search at a time and shares nothing, so a search left over from a quit match
// and the next match's run side by side.

#include "App/Core/GameModes.hpp"
#include "App/Games/Parts/BotSearch.hpp"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Zintworks::Duomino::UltimateTicTacToe {

struct UltimateTicTacToeConstants {
    static constexpr int a00 = 1, a01 = 2, a02 = 4;
    static constexpr int a10 = 8, a11 = 16, a12 = 32;
    static constexpr int a20 = 64, a21 = 128, a22 = 256;
    static constexpr int h1 = 7, h2 = 56, h3 = 448;
    static constexpr int v1 = 73, v2 = 146, v3 = 292;
    static constexpr int md = 273, ad = 84;
    static constexpr int draw = 511;
    static constexpr std::array<int, 9> all = {a00, a01, a02, a10, a11, a12, a20, a21, a22};
    // The lines in the order the line test tries them.
    static constexpr std::array<int, 8> lines = {h1, h2, h3, v1, v2, v3, md, ad};
};

// A cell or a board as (row, column).
using Cell = std::pair<int, int>;

// The first full line of a 9-bit set, in the order of UltimateTicTacToeConstants::lines, or -1.
int LineOf(int bits);
// The (row, column) of every cell of a line's bit set, in cell order.
std::vector<Cell> CellsOf(int line);

class UltimateTicTacToeSubState {
public:
    int x = 0; // Blue's cells
    int o = 0; // Red's cells

    bool IsFree(int i, int j) const { return ((x | o) & Bit(i, j)) == 0; }
    // Red marks o, Blue x; any other colour changes nothing.
    void Set(int i, int j, PlayerColor player);
    PlayerColor Get(int i, int j) const;
    // BlueWon, RedWon, Draw (full without a line) or NothingYet; with `positions`, the winning line's cells go there.
    GameOutcome Outcome(std::vector<Cell>* positions = nullptr) const;

    static int Bit(int i, int j) { return UltimateTicTacToeConstants::all[static_cast<std::size_t>(3 * i + j)]; }
    bool operator==(const UltimateTicTacToeSubState&) const = default;
};

// Whether a move may be made, as the board tells its player.
enum class MoveCheck { Legal, WrongBoard, CellTaken };

struct UltimateTicTacToeMove {
    int BoardRow, BoardCol, Row, Col;
    bool operator==(const UltimateTicTacToeMove&) const = default;
};

class UltimateTicTacToeSupState {
public:
    int ActiveRow = -1; // the board where the next move goes; -1 (both) for any undecided board
    int ActiveCol = -1;
    int x = 0; // boards won by Red
    int o = 0; // boards won by Blue
    int d = 0; // boards drawn
    std::array<std::array<UltimateTicTacToeSubState, 3>, 3> SubStates{};

    bool IsBoardCompleted(int i, int j) const { return ((x | o | d) & UltimateTicTacToeSubState::Bit(i, j)) != 0; }
    // Marks the cell, records a board it decides, and names the next active board (any, when that one is decided).
    // It trusts the move: callers test it with Check first.
    void Set(int bi, int bj, int i, int j, PlayerColor player);
    // BlueWon in o, RedWon in x, Draw in d; anything else changes nothing.
    void SetOutcome(int bi, int bj, GameOutcome outcome);
    GameOutcome GetSubOutcome(int bi, int bj) const;
    // The match: RedWon (a line in x), BlueWon (in o), Draw (every board decided) or NothingYet; with `positions`, the
    // line of boards goes there.
    GameOutcome Outcome(std::vector<Cell>* positions = nullptr) const;

    // Coordinates outside 0..2 are a wrong board.
    MoveCheck Check(int bi, int bj, int i, int j) const;
    // Every legal move: the active board's free cells, or with any board allowed every free cell of every undecided
    // board; boards and cells in row-major order. Empty once the match is decided.
    std::vector<UltimateTicTacToeMove> LegalMoves() const;
    // The first of LegalMoves, the move played when the bot has no answer.
    std::optional<UltimateTicTacToeMove> FirstLegalMove() const;

    bool operator==(const UltimateTicTacToeSupState&) const = default;
};

struct MinimaxReturn {
    int Score;
    int BoardRow, BoardCol, Row, Col; // BoardRow -1: no move was found
    UltimateTicTacToeMove Move() const { return {BoardRow, BoardCol, Row, Col}; }
};

class UltimateTicTacToeBot {
public:
    static constexpr int MaxExploredNodes = 1'000'000;
    // The passes of a search go this much deeper each, up to the level's depth.
    static constexpr int DepthStep = 2;

    // Easy 2, Medium 4, Hard 8.
    static int DepthFor(BotDifficulty difficulty);
    static PlayerColor GetOtherPlayer(PlayerColor playerColor);

    // The bot's move for aiPlayer. `seed` shuffles the one move order of the search; with `cancelled` set, every
    // further node is graded without being expanded, so the search ends soon with a legal move. The state is only
    // read. On a finished match no move exists and BoardRow is -1.
    MinimaxReturn CalculateNextMove(const UltimateTicTacToeSupState& state, PlayerColor aiPlayer,
                                    BotDifficulty aiDifficulty, std::uint32_t seed,
                                    const std::atomic<bool>* cancelled = nullptr);

    // Nodes entered by the last search.
    int ExploredNodes() const { return exploredNodes_; }

private:
    // A node below the root: Max with the bot to move, Min with the other player.
    int Search(const UltimateTicTacToeSupState& state, int alpha, int beta, int depth, bool botToMove);
    int GradeState(const UltimateTicTacToeSupState& state, GameOutcome outcome) const;
    bool Expands(GameOutcome outcome, int depth) const;
    template <class Visit>
    void ForEachMove(const UltimateTicTacToeSupState& state, Visit&& visit) const;

    std::array<int, 9> moves_{};
    PlayerColor aiPlayer_ = PlayerColor::Red;
    PlayerColor userPlayer_ = PlayerColor::Blue;
    int maxDepth_ = 1;
    int exploredNodes_ = 0;
    GameOutcome aiOutcome_ = GameOutcome::RedWon;
    GameOutcome userOutcome_ = GameOutcome::BlueWon;
    const std::atomic<bool>* cancelled_ = nullptr;
};

// One bot turn: a copy of the match made by the caller, the bot's colour, level and seed, and the search's own bot.
// Its answer is a legal move, or none on a finished match.
class UltimateTicTacToeSearch : public BotSearch<UltimateTicTacToeMove> {
public:
    UltimateTicTacToeSearch(const UltimateTicTacToeSupState& position, PlayerColor bot, BotDifficulty difficulty,
                            std::uint32_t seed)
        : Position(position), Bot(bot), Difficulty(difficulty), Seed(seed) {}
    void Run();

    const UltimateTicTacToeSupState Position;
    const PlayerColor Bot;
    const BotDifficulty Difficulty;
    const std::uint32_t Seed;

private:
    UltimateTicTacToeBot bot_;
};

} // namespace Zintworks::Duomino::UltimateTicTacToe
