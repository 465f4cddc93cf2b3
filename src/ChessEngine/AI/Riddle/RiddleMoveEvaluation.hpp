#pragma once
// The Riddle bot's scoring constants: piece values weighted by side, and game-ending move values that shrink with
// the depth they are found at. Two events let a listener adjust any value; they are raised on worker threads.

#include "ChessEngine/AI/Scoring.hpp"
#include "ChessEngine/Delegates.hpp"
#include "ChessEngine/Types.hpp"

namespace ChessEngine::AI {
class ChessAI;
}

namespace ChessEngine::AI::Riddle::Utility {

using AI::MoveType;

class RiddleMoveEvaluation {
public:
    static constexpr float PIECE_VALUE_SCALAR_FRIENDLY = 1.0f;
    static constexpr float PIECE_VALUE_SCALAR_UNFRIENDLY = 1.3f;
    static constexpr float MOVE_FRIENDLY_CAPTURE_VALUE_POST_THREATENED = 0.0f;
    static constexpr float MOVE_UNFRIENDLY_CAPTURE_FUTURE_TURNS = 0.0f;
    static constexpr float MOVE_UNFRIENDLY_CAPTURE_THIS_TURN = 1.0f;

    // The piece's material value (MaterialValue).
    static float PIECE_VALUES(ChessPieceType pType);
    // Normal 0, opponent's non-mate end 0, own non-mate end 1, mate 699.
    static float MOVE_VALUES(MoveType pType);

    // (bot, piece type, whether it is the bot's piece, depth, value to adjust).
    static inline Delegates::SharedEvent<const ChessAI*, ChessPieceType, bool, int, float&> PieceEvaluated;
    // (bot, move type, whether it is the bot's move, depth, value to adjust).
    static inline Delegates::SharedEvent<const ChessAI*, MoveType, bool, int, float&> MoveEvaluated;

    // The bot's own pieces count -1.0 times their value, the opponent's 1.3 times.
    static float GetPieceValue(const ChessAI* pBot, ChessPieceType pType, bool pIsAIPiece, int pDepth);
    // The move's value (negated for the opponent's moves) divided by depth + 1.
    static float GetMoveValue(const ChessAI* pBot, MoveType pType, bool pIsAIMove, int pDepth);
};

} // namespace ChessEngine::AI::Riddle::Utility
