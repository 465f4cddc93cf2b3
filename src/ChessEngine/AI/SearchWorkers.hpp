#pragma once
// What the searching bots share with their worker threads, and the threads themselves.
// A search has its own start snapshot (read only), its own result lookup and its own cancel flag, held by shared_ptr
// so that a worker of a stopped search can never reach a later search's. Workers get copies of everything else they
// read (the side, the depth, their candidates) and never touch the bot or the bound game.

#include "ChessEngine/Instance.hpp"
#include "ChessEngine/Serialization/Snapshots.hpp"
#include "ChessEngine/Types.hpp"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ChessEngine::AI {

struct ScoredValidMove {
    float score = 0;
    MoveData moveData;
};

// The results of one search, one entry per worker under its worker index. Any thread may use it.
class ScoredMoveLookup {
public:
    void Set(int pWorker, const ScoredValidMove& pMove);
    // The entries in ascending worker order.
    std::vector<std::pair<int, ScoredValidMove>> Entries() const;
    bool Empty() const;

private:
    mutable std::mutex m_Mutex;
    std::map<int, ScoredValidMove> m_Entries;
};

// Consecutive slices of the candidates, one per worker: floor(count / workers) each, the last taking the rest.
std::vector<std::vector<MoveData>> SplitCandidates(const std::vector<MoveData>& pCandidates, int pWorkers);

// Plays a move with the validated move that ends the turn; none when the rules refused it.
MoveInfoPtr PlayValidated(Instance& pGame, const MoveData& pMove);
// Plays a reply with the plain move, which does not pass the turn, taking whatever stands on the target, and grants
// the en passant eligibility a double step earns, so that the position can be judged at once.
MoveInfoPtr PlayReply(Instance& pGame, const MoveData& pMove);

// The end test's verdict on the bot's move just played (NotOver when the rules refused it). It counts only when the
// move kept the turn with pMover, that is when it ended the game; after any other move it would judge the bot itself.
GameOverReason EndOfOwnMove(Instance& pGame, const MoveInfoPtr& pPlayed, ChessColor pMover);
// Plays the replies one after another, each from pAfterMove (where the game stands on entry), and gives the end
// test's verdict on the first one that ends the game: NotOver when none does, or when the search is cancelled first.
GameOverReason FirstEndingReply(Instance& pGame, const Serialization::SerializedChessInstance& pAfterMove,
                                const std::vector<MoveData>& pReplies, const std::atomic<bool>& pCancelled);

// Reads the lookup in ascending worker order and keeps an entry only when its score is strictly above the best so
// far, so of equal scores the earlier worker's wins. False when no entry beats minus infinity.
bool PickBestEntry(const ScoredMoveLookup& pLookup, MoveData& pMove);

// The worker threads of the searches of one bot. Stopping a search sets its flag; its threads are joined when they
// have ended (at the next start, at a waiting stop, or when the pool goes away, which stops and joins all of them).
class ThinkingPool {
public:
    using Body = std::function<void(int pWorker, const std::atomic<bool>& pCancelled)>;

    ThinkingPool() = default;
    ~ThinkingPool();
    ThinkingPool(const ThinkingPool&) = delete;
    ThinkingPool& operator=(const ThinkingPool&) = delete;

    // min(processors, pMaxThreads), at least 1.
    static int WorkerCount(int pMaxThreads);
    // Starts pCount workers of a new search, each running pBody with its index and the search's flag. An exception
    // out of a body ends that worker only.
    void Start(int pCount, const Body& pBody);
    // Sets the current search's flag; with pWait, also waits for its workers to end, in worker order.
    void Stop(bool pWait);
    bool HasWorkers() const { return m_Current != nullptr; }
    // Whether every worker of the current search has ended (true with none).
    bool CurrentFinished() const;
    // How many workers of the current search still run, readable from any thread; none without a search.
    std::shared_ptr<const std::atomic<int>> CurrentRunning() const;
    // Stops every search and waits for all their workers.
    void Shutdown();

private:
    struct Search {
        std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
        std::shared_ptr<std::atomic<int>> running = std::make_shared<std::atomic<int>>(0);
        std::vector<std::thread> threads;
        void Join();
    };
    void JoinEnded();

    std::unique_ptr<Search> m_Current;
    std::vector<std::unique_ptr<Search>> m_Stopped;
};

} // namespace ChessEngine::AI
