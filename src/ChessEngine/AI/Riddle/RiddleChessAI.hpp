#pragma once
// The Riddle bot: the Guy bot's frame (candidates split over up to MaxThreads workers, one ply and every reply per
// candidate, a shared lookup, a random fallback) with its own scoring: the opponent's material weighs 1.3, a mate is
// worth 699, game-end values shrink with depth, and each worker tracks the depth at which the piece the bot has just
// moved first comes under attack. Each worker records its best move once, when it ends; the submission stops the
// workers and waits for them before it picks. Destroying the bot stops all workers and waits for them.

#include "ChessEngine/AI/ChessAI.hpp"
#include "ChessEngine/AI/SearchWorkers.hpp"
#include "ChessEngine/Serialization/Snapshots.hpp"

#include <atomic>
#include <memory>
#include <vector>

namespace ChessEngine::AI::Riddle {

class RiddleChessAI : public ChessAI {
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
    struct SearchContext {
        ChessColor team = ChessColor::White;
        int depth = 0;
        const ChessAI* bot = nullptr;
        std::shared_ptr<const Serialization::SerializedChessInstance> start;
        std::shared_ptr<ScoredMoveLookup> lookup;
        std::shared_ptr<std::atomic<int>> scored;
    };

    int MaxThreads = 4;

    explicit RiddleChessAI(ChessColor pTeam, TimeSystem::TimeManager::Clock pClock = {});
    ~RiddleChessAI() override;

    bool IsThinking() const { return m_IsThinking; }
    // Tells the current search's workers to stop; with pWaitForThreads, waits for them, in worker order.
    void StopThinking(bool pWaitForThreads);
    void SubmitBestMove();
    void SubmitBestMove(const MoveData& pMove);

    // The score of one move of the bot's side at search depth pDepth; the game is back in its position after.
    // pThreatDepth is the worker's threat depth; pReason receives the end test's verdict on the move itself.
    float CalculateMoveScore(Instance& pGame, const MoveData& pMove, int pDepth, const std::atomic<bool>& pCancelled,
                             int& pThreatDepth, GameOverReason& pReason) const;
    static float ScoreMove(Instance& pGame, const Serialization::SerializedChessInstance& pRestore,
                           const MoveData& pMove, int pDepth, ChessColor pTeam, const ChessAI* pBot,
                           const std::atomic<bool>& pCancelled, int& pThreatDepth, GameOverReason& pReason);
    static void Thread_ScoreMoves(int pWorker, const std::vector<MoveData>& pMoves, const SearchContext& pContext,
                                  const std::atomic<bool>& pCancelled);

    // Whether some capture in the list takes a piece on the square / lands on it.
    static bool IsTileThreatened(const std::vector<MoveData>& pMoves, TileIndex pSquare);
    static bool IsTileAttackable(const std::vector<MoveData>& pMoves, TileIndex pSquare);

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

} // namespace ChessEngine::AI::Riddle
