#pragma once
// The Guy bot. A request splits the bot's legal moves (plain moves, then captures) over up to MaxThreads worker
// threads; each worker scores its moves one after another, by playing the move and then every reply of the opponent,
// and records its best move so far in a lookup shared by the workers. The bot answers when the request is demanded
// with the best move recorded by then, or a random capture or move when nothing has been scored.
// Workers run on private games built from one snapshot and are stopped without waiting when the search ends;
// destroying the bot stops them all and waits for them.

#include "ChessEngine/AI/ChessAI.hpp"
#include "ChessEngine/AI/SearchWorkers.hpp"
#include "ChessEngine/Serialization/Snapshots.hpp"

#include <atomic>
#include <memory>
#include <vector>

namespace ChessEngine::AI::Guy {

class GuyChessAI : public ChessAI {
public:
    struct SubmoveEntry {
        int validMoveIndex = 0;
        float cumulativeScore = 0;
        Serialization::SerializedChessInstance postMoveState;
    };
    struct ValidMoveEntry {
        Serialization::SerializedChessInstance preMoveState;
        MoveData moveData;
        std::vector<SubmoveEntry> submoveEntries;
    };
    // What one worker knows of its search, all of it its own or read only.
    struct SearchContext {
        ChessColor team = ChessColor::White;
        int depth = 0;
        const ChessAI* bot = nullptr;
        std::shared_ptr<const Serialization::SerializedChessInstance> start;
        std::shared_ptr<ScoredMoveLookup> lookup;
        std::shared_ptr<std::atomic<int>> scored;
    };

    // Upper bound of worker threads per search.
    int MaxThreads = 4;

    explicit GuyChessAI(ChessColor pTeam, TimeSystem::TimeManager::Clock pClock = {});
    ~GuyChessAI() override;

    bool IsThinking() const { return m_IsThinking; }
    // Tells the workers of the current search to stop, without waiting for them.
    void StopThinking();
    // Picks the best recorded move (or the fallback) and submits it.
    void SubmitBestMove();
    void SubmitBestMove(const MoveData& pMove);

    // The score of one move of the bot's side from the game's position; the game is back in that position after.
    float CalculateMoveScore(Instance& pGame, const MoveData& pMove, const std::atomic<bool>& pCancelled) const;
    static float ScoreMove(Instance& pGame, const Serialization::SerializedChessInstance& pRestore,
                           const MoveData& pMove, ChessColor pTeam, const ChessAI* pBot,
                           const std::atomic<bool>& pCancelled);
    // The body of one worker.
    static void Thread_ScoreMoves(int pWorker, const std::vector<MoveData>& pMoves, const SearchContext& pContext,
                                  const std::atomic<bool>& pCancelled);

    // The current search: its candidates, its results, how many candidates its workers have scored, and whether all
    // its workers have ended.
    const std::vector<MoveData>& ValidMoves() const { return m_ValidMoves; }
    std::shared_ptr<const ScoredMoveLookup> Lookup() const { return m_ScoredMoveLookup; }
    int ScoredCandidateCount() const { return m_Scored != nullptr ? m_Scored->load() : 0; }
    bool AreWorkersDone() const { return m_Pool.CurrentFinished(); }

protected:
    void OnUpdate() override {}
    void OnBestMoveRequestUpdate() override;
    void OnBestMoveRequested(int pMaxDepth, float pMaxTime) override;
    void OnBestMoveDemanded() override { SubmitBestMove(); }
    void OnBestMoveSubmitted(TileIndex pFrom, TileIndex pTo) override {}

private:
    bool m_IsThinking = false;
    std::vector<MoveData> m_ValidMoves;
    std::shared_ptr<ScoredMoveLookup> m_ScoredMoveLookup = std::make_shared<ScoredMoveLookup>();
    std::shared_ptr<std::atomic<int>> m_Scored;
    ThinkingPool m_Pool;
};

} // namespace ChessEngine::AI::Guy
