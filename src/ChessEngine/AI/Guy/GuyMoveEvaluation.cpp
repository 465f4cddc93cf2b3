/*
 * Looks up a fixed value, gives it the sign of the side it concerns and lets listeners change it
 * before it is returned.
 */
#include "ChessEngine/AI/Guy/GuyMoveEvaluation.hpp"

namespace ChessEngine::AI::Guy::Utility {

float GuyMoveEvaluation::PIECE_VALUES(ChessPieceType pType) {
    return MaterialValue(pType);
}

float GuyMoveEvaluation::MOVE_VALUES(MoveType pType) {
    switch (pType) {
    case MoveType::GameEnd_Self_NonCheckmate: return 1;
    case MoveType::GameEnd_Checkmate: return 999999;
    default: return 0;
    }
}

float GuyMoveEvaluation::GetPieceValue(const ChessAI* pBot, ChessPieceType pType, bool pIsAIPiece) {
    float value = PIECE_VALUES(pType);
    if (pIsAIPiece)
        value = -value;
    // Raised after the sign is set, with value passed by reference: a listener sees a negated
    // number for the bot's own piece, and what it leaves there is returned.
    PieceEvaluated.Invoke(pBot, pType, pIsAIPiece, value);
    return value;
}

float GuyMoveEvaluation::GetMoveValue(const ChessAI* pBot, MoveType pType, bool pIsAIMove) {
    float value = MOVE_VALUES(pType);
    if (!pIsAIMove)
        value = -value;
    MoveEvaluated.Invoke(pBot, pType, pIsAIMove, value);
    return value;
}

} // namespace ChessEngine::AI::Guy::Utility
