/*
 * Rates moves with values that depend on the search depth, then adds up the ratings along lines of
 * several own moves. ScoreMove restores the game it is given and reports two extra results through
 * references: the depth at which a moved piece first came under attack, and how the bot's own move
 * ended the game. The worker keeps its best total and the index of the root move in local
 * variables, and hands one result to the shared lookup when it finishes or is stopped. The two
 * square tests work on a ready list of moves.
 */
#include "ChessEngine/AI/Riddle/RiddleChessAI.hpp"

#include "ChessEngine/AI/Riddle/RiddleMoveEvaluation.hpp"

#include <algorithm>

namespace ChessEngine::AI::Riddle {

using Serialization::SerializedChessInstance;
using Utility::MoveType;
using Utility::RiddleMoveEvaluation;

RiddleChessAI::RiddleChessAI(ChessColor pTeam, TimeSystem::TimeManager::Clock pClock)
    : SearchingChessAI(pTeam, std::move(pClock), "Riddle Chess AI", &RiddleChessAI::Thread_ScoreMoves, true) {}

float RiddleChessAI::CalculateMoveScore(Instance& pGame, const MoveData& pMove, int pDepth,
                                        const std::atomic<bool>& pCancelled, int& pThreatDepth,
                                        GameOverReason& pReason) const {
    const SerializedChessInstance restore(pGame);
    return ScoreMove(pGame, restore, pMove, pDepth, Team, this, pCancelled, pThreatDepth, pReason);
}

float RiddleChessAI::ScoreMove(Instance& pGame, const SerializedChessInstance& pRestore, const MoveData& pMove,
                               int pDepth, ChessColor pTeam, const ChessAI* pBot, const std::atomic<bool>& pCancelled,
                               int& pThreatDepth, GameOverReason& pReason) {
    const auto finish = [&](float pScore) {
        pGame.SetState(pRestore);
        return pScore;
    };
    // Set at once so that a cancelled call leaves a defined reason. After that only the bot's own
    // move changes it; an ending reply shows in the score alone.
    pReason = GameOverReason::NotOver;

    float score = 0;
    for (const MoveData& capture : GetValidAttackEntries(GetPieces(pTeam, pGame))) {
        // The victim is looked up on its own square rather than the landing square, so a pawn
        // taken en passant is found too.
        const ChessPiece* taken = pGame.Table().PieceAt(capture.captureTileIndex);
        if (taken != nullptr) {
            float value = RiddleMoveEvaluation::GetPieceValue(pBot, taken->GetChessPieceType(), false, pDepth);
            // Here -1 stands for no threat so far. With a threat first seen at depth 0, captures
            // at depth 1 are scaled by the factor and those at depth 0 are not.
            if (pThreatDepth != -1 && pThreatDepth != pDepth)
                value *= RiddleMoveEvaluation::MOVE_FRIENDLY_CAPTURE_VALUE_POST_THREATENED;
            score += value;
        }
        if (pCancelled.load(std::memory_order_relaxed))
            return finish(score);
    }

    // Read before the move is played, as playing it can pass the turn to the other side.
    const ChessColor mover = pGame.turn;
    const MoveInfoPtr played = PlayValidated(pGame, pMove);
    const SerializedChessInstance afterMove(pGame);
    pReason = EndOfOwnMove(pGame, played, mover);
    switch (pReason) {
    case GameOverReason::Won:
        return finish(RiddleMoveEvaluation::GetMoveValue(pBot, MoveType::GameEnd_Checkmate, true, pDepth));
    case GameOverReason::Draw:
    case GameOverReason::Unknown:
        return finish(RiddleMoveEvaluation::GetMoveValue(pBot, MoveType::GameEnd_Self_NonCheckmate, true, pDepth));
    case GameOverReason::NotOver: break;
    default: return finish(0);
    }

    const ChessColor opponent = Opposite(pTeam);
    const auto opponentPieces = GetPieces(opponent, pGame);
    std::vector<MoveData> replies = GetValidAttackEntries(opponentPieces);
    for (const MoveData& capture : replies) {
        const ChessPiece* taken = pGame.Table().PieceAt(capture.captureTileIndex);
        if (taken != nullptr) {
            const ChessPieceType type = taken->GetChessPieceType();
            if (capture.captureTileIndex == pMove.toTileIndex) {
                // The piece the bot has just moved comes under attack.
                if (pThreatDepth == -1)
                    pThreatDepth = pDepth;
                // Losing the piece just moved is weighted apart from other losses, with one factor
                // at depth 0 and another at later depths.
                score += pDepth != 0 ? RiddleMoveEvaluation::GetPieceValue(pBot, type, true, pDepth) *
                                           RiddleMoveEvaluation::MOVE_UNFRIENDLY_CAPTURE_FUTURE_TURNS
                                     : RiddleMoveEvaluation::GetPieceValue(pBot, type, true, 0) *
                                           RiddleMoveEvaluation::MOVE_UNFRIENDLY_CAPTURE_THIS_TURN;
            } else {
                score += RiddleMoveEvaluation::GetPieceValue(pBot, type, true, pDepth);
            }
        }
        if (pCancelled.load(std::memory_order_relaxed))
            return finish(score);
    }
    const auto plainReplies = GetValidMoveEntries(opponentPieces);
    replies.insert(replies.end(), plainReplies.begin(), plainReplies.end());

    switch (FirstEndingReply(pGame, afterMove, replies, pCancelled)) {
    case GameOverReason::Won:
        return finish(RiddleMoveEvaluation::GetMoveValue(pBot, MoveType::GameEnd_Checkmate, false, pDepth));
    case GameOverReason::Draw:
    case GameOverReason::Unknown:
        return finish(RiddleMoveEvaluation::GetMoveValue(pBot, MoveType::GameEnd_Opponent_NonCheckmate, false, pDepth));
    case GameOverReason::NotOver: return finish(score);
    default: return finish(0);
    }
}

void RiddleChessAI::Thread_ScoreMoves(int pWorker, const std::vector<MoveData>& pMoves, const SearchContext& pContext,
                                      const std::atomic<bool>& pCancelled) {
    const SerializedChessInstance& start = *pContext.start;
    const bool furtherPasses = pContext.depth >= 1;
    int threatDepth = -1;
    float best = -Infinity;
    int bestIndex = -1;
    std::vector<ValidMoveEntry> entries;

    for (std::size_t i = 0; i < pMoves.size() && !pCancelled.load(); ++i) {
        Instance game(start);
        GameOverReason reason = GameOverReason::NotOver;
        float score =
            ScoreMove(game, start, pMoves[i], 0, pContext.team, pContext.bot, pCancelled, threatDepth, reason);
        if (reason == GameOverReason::Won)
            score = Infinity;
        // A score cut short by the stop takes part too.
        if (score > best || bestIndex == -1) {
            best = score;
            bestIndex = static_cast<int>(i);
        }
        if (!pCancelled.load())
            pContext.scored->fetch_add(1);
        if (furtherPasses) {
            ValidMoveEntry entry{start, pMoves[i], {}};
            if (PlayValidated(game, pMoves[i]) != nullptr)
                entry.submoveEntries.push_back({static_cast<int>(i), score, SerializedChessInstance(game)});
            // One entry is added per rated move, in order, so entry j belongs to pMoves[j]; the
            // later passes rely on that when they set bestIndex.
            entries.push_back(std::move(entry));
        }
    }

    if (furtherPasses) {
        Instance game(start);
        // With depth 2 the passes are 0 and 1. Each lengthens the kept lines by one own move, and
        // its number serves as the depth for ScoreMove.
        for (int pass = 0; pass < pContext.depth && !pCancelled.load(); ++pass) {
            std::vector<float> candidateBest(entries.size(), -Infinity);
            float passBest = -Infinity;
            int passBestIndex = -1;
            for (std::size_t j = 0; j < entries.size() && !pCancelled.load(); ++j) {
                // The old list is moved out because the loop below fills the same member with the
                // positions for the next pass; clear() makes the moved-from vector reliably empty.
                std::vector<SubmoveEntry> continuations = std::move(entries[j].submoveEntries);
                entries[j].submoveEntries.clear();
                for (const SubmoveEntry& continuation : continuations) {
                    if (pCancelled.load())
                        break;
                    game.SetState(continuation.postMoveState);
                    for (const MoveData& move : OwnMoves(pContext.team, game)) {
                        if (pCancelled.load())
                            break;
                        GameOverReason reason = GameOverReason::NotOver;
                        const float score = ScoreMove(game, continuation.postMoveState, move, pass, pContext.team,
                                                      pContext.bot, pCancelled, threatDepth, reason);
                        PlayValidated(game, move);
                        const SerializedChessInstance reached(game);
                        // Totals run along the line: moves scored 2, then 3, then -1 give 4 for
                        // the third position.
                        const float total = score + continuation.cumulativeScore;
                        const int index = static_cast<int>(j);
                        candidateBest[j] = std::max(candidateBest[j], total);
                        if (total > passBest) {
                            passBest = total;
                            passBestIndex = index;
                        }
                        if (total > best) {
                            best = total;
                            bestIndex = index;
                        }
                        entries[j].submoveEntries.push_back({index, total, reached});
                        game.SetState(continuation.postMoveState);
                    }
                }
                // A leader whose deeper lines turn out worse loses its old total. If candidate 1
                // led with 5 but reaches only 3 in this pass, where candidate 0 reached 4, best
                // becomes 4 and bestIndex 0; a later candidate then has to beat 4.
                if (passBestIndex != -1 && bestIndex == static_cast<int>(j) && candidateBest[j] < best) {
                    best = passBest;
                    bestIndex = passBestIndex;
                }
            }
        }
    }

    // Reached after a stop as well, since the loops only break off; with nothing rated, the lookup
    // is left untouched.
    if (bestIndex != -1)
        pContext.lookup->Set(pWorker, {best, pMoves[static_cast<std::size_t>(bestIndex)]});
}

// Tests the square of the piece to be taken. A pawn on d5 open to en passant counts as threatened,
// although the capture lands on d6.
bool RiddleChessAI::IsTileThreatened(const std::vector<MoveData>& pMoves, TileIndex pSquare) {
    return std::any_of(pMoves.begin(), pMoves.end(),
                       [pSquare](const MoveData& move) { return move.isCapture && move.captureTileIndex == pSquare; });
}

// Tests the landing square instead: that same capture alone gives true for d6 and false for d5. An
// empty move list gives false in both tests.
bool RiddleChessAI::IsTileAttackable(const std::vector<MoveData>& pMoves, TileIndex pSquare) {
    return std::any_of(pMoves.begin(), pMoves.end(),
                       [pSquare](const MoveData& move) { return move.isCapture && move.toTileIndex == pSquare; });
}

} // namespace ChessEngine::AI::Riddle
