#pragma once
// The Riddle bot: the Guy bot's frame (candidates split over up to MaxThreads workers, one ply and every reply per
// candidate, a shared lookup, a random fallback) with its own scoring: the opponent's material weighs 1.3, a mate is
// worth 699, game-end values shrink with depth, and each worker tracks the depth at which the piece the bot has just
// moved first comes under attack. Each worker records its best move once, when it ends, so a submission stops the
// workers and waits for them before it picks (SearchingChessAI).

#include "ChessEngine/AI/SearchingChessAI.hpp"

#include <atomic>
#include <vector>

namespace ChessEngine::AI::Riddle {

class RiddleChessAI : public SearchingChessAI {
public:
    explicit RiddleChessAI(ChessColor pTeam, TimeSystem::TimeManager::Clock pClock = {});

    // Tells the current search's workers to stop; with pWaitForThreads, waits for them, in worker order.
    void StopThinking(bool pWaitForThreads) { StopSearch(pWaitForThreads); }

    // The score of one move of the bot's side at search depth pDepth; the game is back in its position after.
    // pThreatDepth is the worker's threat depth; pReason receives the end test's verdict on the move itself.
    float CalculateMoveScore(Instance& pGame, const MoveData& pMove, int pDepth, const std::atomic<bool>& pCancelled,
                             int& pThreatDepth, GameOverReason& pReason) const;
    static float ScoreMove(Instance& pGame, const Serialization::SerializedChessInstance& pRestore,
                           const MoveData& pMove, int pDepth, ChessColor pTeam, const ChessAI* pBot,
                           const std::atomic<bool>& pCancelled, int& pThreatDepth, GameOverReason& pReason);
    // The body of one worker: it records its best move once, when it ends.
    static void Thread_ScoreMoves(int pWorker, const std::vector<MoveData>& pMoves, const SearchContext& pContext,
                                  const std::atomic<bool>& pCancelled);

    // Whether some capture in the list takes a piece on the square / lands on it.
    static bool IsTileThreatened(const std::vector<MoveData>& pMoves, TileIndex pSquare);
    static bool IsTileAttackable(const std::vector<MoveData>& pMoves, TileIndex pSquare);
};

} // namespace ChessEngine::AI::Riddle
