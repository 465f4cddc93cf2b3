#pragma once
// What the searching bots' scoring shares: the kinds of move it values and the material worth of each kind of piece.
// Each bot weighs them by its own rules.

#include "ChessEngine/Types.hpp"

#include <cstdint>

namespace ChessEngine::AI {

enum class MoveType : std::int32_t {
    Normal = 0,
    GameEnd_Opponent_NonCheckmate = 1,
    GameEnd_Self_NonCheckmate = 2,
    GameEnd_Checkmate = 3,
};

// Pawn 100, Knight 300, Bishop 320, Rook 500, Queen 900; the king and None are worth 0.
float MaterialValue(ChessPieceType pType);

} // namespace ChessEngine::AI
