#pragma once
// The Guy bot's scoring constants: piece values and the values of game-ending moves. Two events let a listener
// adjust any value before it is used; they are raised on the bots' worker threads.

#include "ChessEngine/AI/Scoring.hpp"
#include "ChessEngine/Delegates.hpp"
#include "ChessEngine/Types.hpp"

namespace ChessEngine::AI {
class ChessAI;
}

namespace ChessEngine::AI::Guy::Utility {

using AI::MoveType;

class GuyMoveEvaluation {
public:
    // The piece's material value (MaterialValue).
    static float PIECE_VALUES(ChessPieceType pType);
    // Normal 0, opponent's non-mate end 0, own non-mate end 1, mate 999999.
    static float MOVE_VALUES(MoveType pType);

    // (bot, piece type, whether it is the bot's piece, value to adjust).
    static inline Delegates::SharedEvent<const ChessAI*, ChessPieceType, bool, float&> PieceEvaluated;
    // (bot, move type, whether it is the bot's move, value to adjust).
    static inline Delegates::SharedEvent<const ChessAI*, MoveType, bool, float&> MoveEvaluated;

    // The piece's value, negated for the bot's own pieces.
    static float GetPieceValue(const ChessAI* pBot, ChessPieceType pType, bool pIsAIPiece);
    // The move's value, negated for the opponent's moves.
    static float GetMoveValue(const ChessAI* pBot, MoveType pType, bool pIsAIMove);
};

} // namespace ChessEngine::AI::Guy::Utility
