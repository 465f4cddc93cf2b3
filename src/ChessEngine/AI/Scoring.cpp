/*
 * Gives the bots one fixed material scale through a plain switch, where a kind without its own
 * case scores 0.
 */
#include "ChessEngine/AI/Scoring.hpp"

namespace ChessEngine::AI {

float MaterialValue(ChessPieceType pType) {
    switch (pType) {
    case ChessPieceType::Pawn: return 100;
    case ChessPieceType::Knight: return 300;
    case ChessPieceType::Bishop: return 320;
    case ChessPieceType::Rook: return 500;
    case ChessPieceType::Queen: return 900;
    default: return 0;
    }
}

} // namespace ChessEngine::AI
