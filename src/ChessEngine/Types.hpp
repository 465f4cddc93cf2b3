#pragma once
// The chess engine's small value types: sides, piece kinds, end reasons, board squares and flat moves.
// Squares are (x, y) with x the file (0 = a .. 7 = h) and y the rank (0 = rank 1 .. 7 = rank 8).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace ChessEngine {

enum class ChessColor : std::int32_t { White = 0, Black = 1 };

enum class ChessPieceType : std::int32_t { None = 0, Pawn = 1, Rook = 2, Knight = 3, Bishop = 4, Queen = 5, King = 6 };

// The engine itself reports only NotOver, Won, Draw and Unknown; the others are for its users.
enum class GameOverReason : std::int32_t { NotOver = 0, Won = 1, Draw = 2, TimeExpired = 3, Forfeit = 4, Unknown = 5 };

constexpr ChessColor Opposite(ChessColor color) {
    return color == ChessColor::White ? ChessColor::Black : ChessColor::White;
}

// One square of the board, by value. Off-board values are allowed; the board refuses them when asked.
struct TileIndex {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr TileIndex() = default;
    constexpr TileIndex(std::int32_t pX, std::int32_t pY) : x(pX), y(pY) {}

    constexpr bool operator==(const TileIndex&) const = default;
    bool Equals(const TileIndex& pOther) const { return *this == pOther; }

    constexpr bool IsOnBoard() const { return x >= 0 && x < 8 && y >= 0 && y < 8; }
    // 0..63 for on-board squares: x * 8 + y, the order the board view numbers its squares in.
    constexpr int Square() const { return x * 8 + y; }

    // "e4" for (4, 3): the file letter and the rank number. Off-board values give their raw numbers.
    std::string GetTileID() const;
    // "(4, 3)".
    std::string ToString() const;
};

// A flat move as the bots list it: where from, where to, and for a capture the square of the piece taken
// (which differs from the landing square only for en passant).
struct MoveData {
    bool isCapture = false;
    TileIndex captureTileIndex;
    TileIndex fromTileIndex;
    TileIndex toTileIndex;

    MoveData() = default;
    explicit MoveData(TileIndex pCaptureTileIndex) : isCapture(true), captureTileIndex(pCaptureTileIndex) {}

    bool operator==(const MoveData&) const = default;
};

} // namespace ChessEngine

template <>
struct std::hash<ChessEngine::TileIndex> {
    std::size_t operator()(const ChessEngine::TileIndex& index) const noexcept {
        const auto x = static_cast<std::uint32_t>(index.x);
        const auto y = static_cast<std::uint32_t>(index.y);
        return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(x) << 32) | y);
    }
};
