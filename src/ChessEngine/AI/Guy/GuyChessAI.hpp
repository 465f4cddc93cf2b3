#pragma once
// The Guy bot. A request splits the bot's legal moves (plain moves, then captures) over up to MaxThreads worker
// threads; each worker scores its moves one after another, by playing the move and then every reply of the opponent,
// and records its best move so far in a lookup shared by the workers. The bot answers when the request is demanded
// with the best move recorded by then, or a random capture or move when nothing has been scored.
// Workers run on private games built from one snapshot (SearchingChessAI) and are stopped without waiting when the
// search ends.

#include "ChessEngine/AI/SearchingChessAI.hpp"

#include <atomic>
#include <vector>

namespace ChessEngine::AI::Guy {

class GuyChessAI : public SearchingChessAI {
public:
    explicit GuyChessAI(ChessColor pTeam, TimeSystem::TimeManager::Clock pClock = {});

    // Tells the workers of the current search to stop, without waiting for them.
    void StopThinking() { StopSearch(false); }

    // The score of one move of the bot's side from the game's position; the game is back in that position after.
    float CalculateMoveScore(Instance& pGame, const MoveData& pMove, const std::atomic<bool>& pCancelled) const;
    static float ScoreMove(Instance& pGame, const Serialization::SerializedChessInstance& pRestore,
                           const MoveData& pMove, ChessColor pTeam, const ChessAI* pBot,
                           const std::atomic<bool>& pCancelled);
    // The body of one worker: it records its best move so far each time it improves.
    static void Thread_ScoreMoves(int pWorker, const std::vector<MoveData>& pMoves, const SearchContext& pContext,
                                  const std::atomic<bool>& pCancelled);
};

} // namespace ChessEngine::AI::Guy
