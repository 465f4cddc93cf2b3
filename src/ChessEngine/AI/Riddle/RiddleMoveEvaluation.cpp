/*
 * Scores a piece or a game end from the bot's side: a base value is looked up, signed and weighted
 * by owner, then passed by reference to the event's listeners, so the caller gets whatever they
 * leave in it.
 */
#include "ChessEngine/AI/Riddle/RiddleMoveEvaluation.hpp"

namespace ChessEngine::AI::Riddle::Utility {

float RiddleMoveEvaluation::PIECE_VALUES(ChessPieceType pType) {
    return MaterialValue(pType);
}

float RiddleMoveEvaluation::MOVE_VALUES(MoveType pType) {
    switch (pType) {
    case MoveType::GameEnd_Self_NonCheckmate: return 1;
    case MoveType::GameEnd_Checkmate: return 699;
    default: return 0;
    }
}

float RiddleMoveEvaluation::GetPieceValue(const ChessAI* pBot, ChessPieceType pType, bool pIsAIPiece, int pDepth) {
    const float base = PIECE_VALUES(pType);
    // A rook of 500 counts -500 as the bot's own and 650 as the opponent's.
    float value = pIsAIPiece ? -(base * PIECE_VALUE_SCALAR_FRIENDLY) : base * PIECE_VALUE_SCALAR_UNFRIENDLY;
    PieceEvaluated.Invoke(pBot, pType, pIsAIPiece, pDepth, value);
    return value;
}

float RiddleMoveEvaluation::GetMoveValue(const ChessAI* pBot, MoveType pType, bool pIsAIMove, int pDepth) {
    const float base = MOVE_VALUES(pType);
    // Adding 1 keeps depth 0 from dividing by zero; a mate at depth 2 gives 699 / 3 = 233.
    float value = (pIsAIMove ? base : -base) / static_cast<float>(pDepth + 1);
    MoveEvaluated.Invoke(pBot, pType, pIsAIMove, pDepth, value);
    return value;
}

} // namespace ChessEngine::AI::Riddle::Utility
