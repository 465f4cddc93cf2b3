#pragma once
// The frame both searching bots share. A request lists the bot's legal moves (plain moves, then captures), splits
// them over up to MaxThreads worker threads and starts them on one read-only snapshot of the position; each worker
// scores its slice by the bot's own rules and records its best move in a lookup shared by the workers. When the
// request is demanded, the bot submits the best move recorded, or a random capture or move when nothing was scored.
// A bot names its worker body and whether a submission waits for its workers to end (a bot whose workers record
// only as they end must wait); destroying the bot stops every worker and waits for them.

#include "ChessEngine/AI/ChessAI.hpp"
#include "ChessEngine/AI/SearchWorkers.hpp"
#include "ChessEngine/Serialization/Snapshots.hpp"

#include <atomic>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace ChessEngine::AI {

class SearchingChessAI : public ChessAI {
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
    // What one worker knows of its search, all of it its own copy or read only. `bot` is the bot's identity for the
    // scoring events, never dereferenced by a worker.
    struct SearchContext {
        ChessColor team = ChessColor::White;
        int depth = 0;
        const ChessAI* bot = nullptr;
        std::shared_ptr<const Serialization::SerializedChessInstance> start;
        std::shared_ptr<ScoredMoveLookup> lookup;
        std::shared_ptr<std::atomic<int>> scored;
    };
    // The body of one worker: its index, its slice of the candidates, the search, and the search's stop flag.
    using WorkerBody = void (*)(int pWorker, const std::vector<MoveData>& pMoves, const SearchContext& pContext,
                                const std::atomic<bool>& pCancelled);

    // The score of a candidate that wins, above every other; its negation is below every score.
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Upper bound of worker threads per search.
    int MaxThreads = 4;

    ~SearchingChessAI() override;

    bool IsThinking() const { return m_IsThinking; }
    // Picks the best recorded move (or the fallback) and submits it.
    void SubmitBestMove();
    void SubmitBestMove(const MoveData& pMove);

    // The side's legal plain moves, then its legal captures, in list and generation order: a bot's candidates.
    static std::vector<MoveData> OwnMoves(ChessColor pTeam, const Instance& pGame);

    // The current search: its candidates, its results, how many candidates its workers have scored, and whether all
    // its workers have ended.
    const std::vector<MoveData>& ValidMoves() const { return m_ValidMoves; }
    std::shared_ptr<const ScoredMoveLookup> Lookup() const { return m_ScoredMoveLookup; }
    int ScoredCandidateCount() const { return m_Scored != nullptr ? m_Scored->load() : 0; }
    bool AreWorkersDone() const { return m_Pool.CurrentFinished(); }
    // The count of the current search's running workers, for a host that waits on it from another thread.
    std::shared_ptr<const std::atomic<int>> WorkersRunning() const { return m_Pool.CurrentRunning(); }

protected:
    // pName names the bot in its errors; with pWaitOnSubmit a submission stops the workers and waits for them first.
    SearchingChessAI(ChessColor pTeam, TimeSystem::TimeManager::Clock pClock, std::string pName, WorkerBody pBody,
                     bool pWaitOnSubmit);

    // Tells the current search's workers to stop; with pWait, waits for them, in worker order.
    void StopSearch(bool pWait);

    void OnUpdate() override {}
    void OnBestMoveRequestUpdate() override;
    void OnBestMoveRequested(int pMaxDepth, float pMaxTime) override;
    void OnBestMoveDemanded() override { SubmitBestMove(); }
    void OnBestMoveSubmitted(TileIndex pFrom, TileIndex pTo) override {}

private:
    Instance& BoundGame() const;

    std::string m_Name;
    WorkerBody m_Body;
    bool m_WaitOnSubmit;
    bool m_IsThinking = false;
    std::vector<MoveData> m_ValidMoves;
    std::shared_ptr<ScoredMoveLookup> m_ScoredMoveLookup = std::make_shared<ScoredMoveLookup>();
    std::shared_ptr<std::atomic<int>> m_Scored;
    ThinkingPool m_Pool;
};

} // namespace ChessEngine::AI
