/*
 * Rates a move by material and by how the game can end, and runs that rating over a worker's share
 * of the moves. ScoreMove changes the game it is given and puts it back before returning, so
 * callers can rate move after move on one object. The first pass rates the moves available now;
 * with a search depth of 1 or more, later passes extend them by further own moves. Results leave a
 * worker through the shared lookup and a counter of scored moves, and a cancel flag ends the work
 * early.
 */
#include "ChessEngine/AI/Guy/GuyChessAI.hpp"

#include "ChessEngine/AI/Guy/GuyMoveEvaluation.hpp"

namespace ChessEngine::AI::Guy {

using Serialization::SerializedChessInstance;
using Utility::GuyMoveEvaluation;
using Utility::MoveType;

namespace {
// The value of the piece standing on a square, or 0 when none does.
float ValueOn(Instance& pGame, TileIndex pSquare, bool pIsAIPiece, const ChessAI* pBot) {
    const ChessPiece* piece = pGame.Table().PieceAt(pSquare);
    return piece != nullptr ? GuyMoveEvaluation::GetPieceValue(pBot, piece->GetChessPieceType(), pIsAIPiece) : 0;
}
} // namespace

GuyChessAI::GuyChessAI(ChessColor pTeam, TimeSystem::TimeManager::Clock pClock)
    : SearchingChessAI(pTeam, std::move(pClock), "Guy Chess AI", &GuyChessAI::Thread_ScoreMoves, false) {}

float GuyChessAI::CalculateMoveScore(Instance& pGame, const MoveData& pMove,
                                     const std::atomic<bool>& pCancelled) const {
    const SerializedChessInstance restore(pGame);
    return ScoreMove(pGame, restore, pMove, Team, this, pCancelled);
}

float GuyChessAI::ScoreMove(Instance& pGame, const SerializedChessInstance& pRestore, const MoveData& pMove,
                            ChessColor pTeam, const ChessAI* pBot, const std::atomic<bool>& pCancelled) {
    // Every exit goes through here, so the game is back at pRestore even after a cancelled or
    // game-ending move. Callers must pass a snapshot of the position the game is in.
    const auto finish = [&](float pScore) {
        pGame.SetState(pRestore);
        return pScore;
    };

    // What the bot could take now: the same for every candidate, it sets the scores of moves that do not end the
    // game against the fixed values of those that do.
    float score = 0;
    for (const MoveData& capture : GetValidAttackEntries(GetPieces(pTeam, pGame))) {
        score += ValueOn(pGame, capture.toTileIndex, false, pBot);
        // A stop returns the partial sum, so the worker tests the flag again before it records a
        // score.
        if (pCancelled.load(std::memory_order_relaxed))
            return finish(score);
    }

    const ChessColor mover = pGame.turn;
    const MoveInfoPtr played = PlayValidated(pGame, pMove);
    const SerializedChessInstance afterMove(pGame);
    // An ending replaces the material sum instead of adding to it: unless a listener changes the
    // values, an own mate gives 999999 and a draw 1, whatever could be captured.
    switch (EndOfOwnMove(pGame, played, mover)) {
    case GameOverReason::Won: return finish(GuyMoveEvaluation::GetMoveValue(pBot, MoveType::GameEnd_Checkmate, true));
    case GameOverReason::Draw:
    case GameOverReason::Unknown:
        return finish(GuyMoveEvaluation::GetMoveValue(pBot, MoveType::GameEnd_Self_NonCheckmate, true));
    case GameOverReason::NotOver: break;
    default: return finish(0);
    }

    const ChessColor opponent = Opposite(pTeam);
    const auto opponentPieces = GetPieces(opponent, pGame);
    std::vector<MoveData> replies = GetValidAttackEntries(opponentPieces);
    for (const MoveData& capture : replies) {
        // The bot's pieces count negative here. With captures worth 3 and 5 open to the bot before
        // its move and one worth 9 open to the opponent after it, the score is 3 + 5 - 9 = -1.
        score += ValueOn(pGame, capture.toTileIndex, true, pBot);
        if (pCancelled.load(std::memory_order_relaxed))
            return finish(score);
    }
    const auto plainReplies = GetValidMoveEntries(opponentPieces);
    replies.insert(replies.end(), plainReplies.begin(), plainReplies.end());

    switch (FirstEndingReply(pGame, afterMove, replies, pCancelled)) {
    case GameOverReason::Won: return finish(GuyMoveEvaluation::GetMoveValue(pBot, MoveType::GameEnd_Checkmate, false));
    case GameOverReason::Draw:
    case GameOverReason::Unknown:
        return finish(GuyMoveEvaluation::GetMoveValue(pBot, MoveType::GameEnd_Opponent_NonCheckmate, false));
    case GameOverReason::NotOver: return finish(score);
    default: return finish(0);
    }
}

void GuyChessAI::Thread_ScoreMoves(int pWorker, const std::vector<MoveData>& pMoves, const SearchContext& pContext,
                                   const std::atomic<bool>& pCancelled) {
    const SerializedChessInstance& start = *pContext.start;
    const float mate = GuyMoveEvaluation::GetMoveValue(pContext.bot, MoveType::GameEnd_Checkmate, true);
    const bool furtherPasses = pContext.depth >= 1;
    std::vector<ValidMoveEntry> entries;
    float best = -Infinity;

    for (std::size_t k = 0; k < pMoves.size() && !pCancelled.load(); ++k) {
        Instance game(start);
        float score = ScoreMove(game, start, pMoves[k], pContext.team, pContext.bot, pCancelled);
        if (score > best) {
            // No score exceeds Infinity in the strict comparison above, so the first mating move a
            // worker finds stays its best for this pass.
            if (score >= mate)
                score = Infinity;
            if (!pCancelled.load()) {
                pContext.lookup->Set(pWorker, {score, pMoves[k]});
                best = score;
            }
        }
        if (!pCancelled.load())
            pContext.scored->fetch_add(1);
        // Continuations are only looked at by further passes.
        if (furtherPasses) {
            ValidMoveEntry entry{start, pMoves[k], {}};
            // ScoreMove has put the game back to the start, so the move is played again to reach
            // the position that later passes continue from. A move that cannot be played keeps its
            // entry but gets no continuations.
            if (PlayValidated(game, pMoves[k]) != nullptr)
                entry.submoveEntries.push_back({static_cast<int>(k), score, SerializedChessInstance(game)});
            entries.push_back(std::move(entry));
        }
    }
    if (!furtherPasses)
        return;

    Instance game(start);
    for (int pass = 1; pass <= pContext.depth && !pCancelled.load(); ++pass) {
        for (std::size_t j = 0; j < entries.size(); ++j) {
            std::vector<SubmoveEntry> continuations = std::move(entries[j].submoveEntries);
            entries[j].submoveEntries.clear();
            for (const SubmoveEntry& continuation : continuations) {
                game.SetState(continuation.postMoveState);
                float bestHere = -Infinity;
                // The bot's own moves there, although the opponent is to move.
                for (const MoveData& move : OwnMoves(pContext.team, game)) {
                    const float score =
                        ScoreMove(game, continuation.postMoveState, move, pContext.team, pContext.bot, pCancelled);
                    PlayValidated(game, move);
                    const SerializedChessInstance reached(game);
                    if (score > bestHere && !pCancelled.load()) {
                        // The move recorded is the one at the root of the line, since only that
                        // one can be played now.
                        pContext.lookup->Set(pWorker, {score, entries[j].moveData});
                        bestHere = score;
                        if (score >= mate)
                            return;
                    }
                    // Each reached position becomes a continuation for the next pass, so the list
                    // multiplies: one position with 30 own moves gives 30 snapshots after pass 1
                    // and, at the same rate, 900 after pass 2.
                    entries[j].submoveEntries.push_back(
                        {static_cast<int>(j), continuation.cumulativeScore + score, reached});
                    game.SetState(continuation.postMoveState);
                }
            }
        }
    }
}

} // namespace ChessEngine::AI::Guy
