#pragma once
// SOS as plain code: on an N x N grid the players write S or O into empty squares in turn; every new S-O-S line a
// letter completes (along a row, a column or a diagonal) scores a point, and a player who scores moves again. A full
// grid ends the match: more points win, equal points draw.
//
//   SosState        the grid, the completed lines with their owners, the last square played
//   SosAi           the bot: negamax with alpha-beta to a depth that keeps the tree near 5 million leaves, a scoring
//                   move continuing with the same player, and a weakening by level that gives up the lead at random
//   SosSearch       a bot turn as a background task runs it (see Games/Parts/BotSearch.hpp)
//   SosBoardSizes   the board-size ids and their N
//
// Any thread. The bot keeps every value of a search in the search.

#include "App/Core/GameModes.hpp"
#include "App/Games/Parts/BoardSizeIds.hpp"
#include "App/Games/Parts/BotSearch.hpp"

#include <array>
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

namespace Zintworks::Duomino::Sos {

enum class SosValue { None = 0, S = 1, O = 2 };

// (x, y) = (row, column).
struct Coord {
    int x = 0, y = 0;
    Coord operator+(Coord other) const { return {x + other.x, y + other.y}; }
    bool operator==(const Coord&) const = default;
};

// A completed line: FromCoord is the end at the first offset of its direction, ToCoord at the second, so a line has
// one form. Two connections are equal by their ends, whoever made them.
struct Connection {
    Coord FromCoord, ToCoord;
    PlayerColor Player = PlayerColor::None;
    bool operator==(const Connection& other) const { return FromCoord == other.FromCoord && ToCoord == other.ToCoord; }
};

class SosState {
public:
    // The two ends of a line through an O, per direction.
    static constexpr std::array<std::pair<Coord, Coord>, 4> O_CHECK_OFFSETS = {{
        {{-1, 0}, {1, 0}},
        {{0, -1}, {0, 1}},
        {{-1, -1}, {1, 1}},
        {{1, -1}, {-1, 1}},
    }};

    // An empty grid; a size below 1 makes a 1 x 1 grid.
    explicit SosState(int size);

    int Size;
    std::vector<Connection> Connections;
    Coord LastMove{-1, -1};

    SosValue Get(Coord coord) const { return squares_[Index(coord)]; }
    // Writes a letter without scoring (a grid rebuilt from its view); out of range, nothing.
    void SetValue(Coord coord, SosValue value);

    // The player's letter: true when it completed at least one new line (and the player moves again). Out of range,
    // a taken square or a value of None write nothing more and give false; the first two are logged as errors.
    bool Put(Coord coord, SosValue value, PlayerColor player);
    // Records every new line through the O at coord for the player; true when there was one.
    bool TryConnectO(Coord coord, PlayerColor player);
    int GetScore(PlayerColor player) const;
    int FreeSquaresCount() const;
    bool InRange(Coord coord) const { return coord.x >= 0 && coord.x < Size && coord.y >= 0 && coord.y < Size; }
    bool IsFull() const { return FreeSquaresCount() == 0; }
    // Once full: the player with more points, None for equal points (and while the grid is not full).
    PlayerColor Winner() const;

    // Undoes a Put that wrote: clears the square and drops the lines recorded after `connections` of them.
    void Unput(Coord coord, std::size_t connections, Coord lastMove);

private:
    std::size_t Index(Coord coord) const { return static_cast<std::size_t>(coord.x * Size + coord.y); }
    std::vector<SosValue> squares_;
    int free_;
};

class SosAi {
public:
    static constexpr std::array<SosValue, 2> VALUES = {SosValue::S, SosValue::O};
    // The window's bounds: beyond every score, and safe to negate.
    static constexpr int Infinity = 2147483647;
    static constexpr double LeafBudget = 5'000'000;

    struct Move {
        Sos::Coord Coord;
        SosValue Value = SosValue::None;
        int Score = 0;
    };

    // The chance of a weakened move: Easy 0.7, Medium 0.5, Hard 0.25 (any other value as Easy).
    static float WeakeningChance(BotDifficulty difficulty);
    // The largest d with (2 x free squares) to the power d at most 5,000,000.
    static int GetDepthLimit(const SosState& state);
    static PlayerColor GetOther(PlayerColor playerColor);
    static int EvaluateState(const SosState& state, PlayerColor player);

    // The bot's move for aiPlayer. `seed` draws the weakening and the shuffles. The state must have an empty square
    // (else the move's Value is None); it is only read. With `cancelled` set, every further node is a leaf.
    Move CalculateMove(const SosState& state, PlayerColor aiPlayer, BotDifficulty difficulty, std::uint32_t seed,
                       const std::atomic<bool>* cancelled = nullptr);

    // Every root move with its value, as the last search rated them, in search order.
    const std::vector<Move>& RatedMoves() const { return moves_; }
    int DepthLimit() const { return depthLimit_; }

private:
    int Minimax(SosState& state, PlayerColor currentTurn, int depth, int alpha, int beta);

    int depthLimit_ = 0;
    std::vector<Move> moves_;
    const std::atomic<bool>* cancelled_ = nullptr;
};

// One bot turn: a copy of the grid made by the caller, the bot's colour, level and seed, and the search's own bot.
// Its answer has a letter, or is none on a full grid.
class SosSearch : public BotSearch<SosAi::Move> {
public:
    SosSearch(const SosState& position, PlayerColor bot, BotDifficulty difficulty, std::uint32_t seed)
        : Position(position), Bot(bot), Difficulty(difficulty), Seed(seed) {}
    void Run();

    const SosState Position;
    const PlayerColor Bot;
    const BotDifficulty Difficulty;
    const std::uint32_t Seed;

private:
    SosAi bot_;
};

// The first empty square, with an S: the move played when the bot has no answer. Value None on a full grid.
SosAi::Move FirstLegalMove(const SosState& state);

// SOS_BOARD_SIZE's values; any other reads as 5 x 5.
inline constexpr BoardSizeIds<4> SosBoardSizes{
    {"BOARD_SIZE_5X5", "BOARD_SIZE_6X6", "BOARD_SIZE_7X7", "BOARD_SIZE_9X9"}, {5, 6, 7, 9}, "BOARD_SIZE_5X5"};

} // namespace Zintworks::Duomino::Sos
