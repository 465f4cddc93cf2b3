/*
 * Splits candidates, plays and judges moves on a given game, and runs the threads that do so, with
 * a mutex-guarded map for their results. ThinkingPool holds one current search and a list of
 * stopped ones whose threads may still run. A stop without waiting moves the current search to
 * that list, where it is joined once its running count is 0, or at shutdown. The pool's own
 * members have no lock, so one thread must do the starting and stopping.
 */
#include "ChessEngine/AI/SearchWorkers.hpp"

#include "ChessEngine/Instance.hpp"

#include <algorithm>
#include <limits>

namespace ChessEngine::AI {

void ScoredMoveLookup::Set(int pWorker, const ScoredValidMove& pMove) {
    std::lock_guard lock(m_Mutex);
    m_Entries[pWorker] = pMove;
}

// Copies under the lock, so a reader can walk the result while workers go on calling Set.
std::vector<std::pair<int, ScoredValidMove>> ScoredMoveLookup::Entries() const {
    std::lock_guard lock(m_Mutex);
    return {m_Entries.begin(), m_Entries.end()};
}

bool ScoredMoveLookup::Empty() const {
    std::lock_guard lock(m_Mutex);
    return m_Entries.empty();
}

bool PickBestEntry(const ScoredMoveLookup& pLookup, MoveData& pMove) {
    // pMove is left untouched when no entry is picked, so callers must look at the result first.
    float best = -std::numeric_limits<float>::infinity();
    bool found = false;
    for (const auto& [worker, entry] : pLookup.Entries()) {
        if (entry.score > best) {
            best = entry.score;
            pMove = entry.moveData;
            found = true;
        }
    }
    return found;
}

std::vector<std::vector<MoveData>> SplitCandidates(const std::vector<MoveData>& pCandidates, int pWorkers) {
    std::vector<std::vector<MoveData>> slices(static_cast<std::size_t>(pWorkers));
    // Ten candidates for 4 workers give chunks of 2 and slices of 2, 2, 2 and 4; with 3 candidates
    // the chunk is 0 and the last worker gets all three. pWorkers must be at least 1.
    const std::size_t chunk = pCandidates.size() / static_cast<std::size_t>(pWorkers);
    for (std::size_t w = 0; w < slices.size(); ++w) {
        const std::size_t begin = w * chunk;
        const std::size_t end = w + 1 == slices.size() ? pCandidates.size() : begin + chunk;
        slices[w].assign(pCandidates.begin() + static_cast<std::ptrdiff_t>(begin),
                         pCandidates.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return slices;
}

MoveInfoPtr PlayValidated(Instance& pGame, const MoveData& pMove) {
    const auto piece = pGame.Table().GetTile(pMove.fromTileIndex).GetPiece();
    if (piece == nullptr)
        return nullptr;
    // A changed LastMove is the sign that the move was played. Holding the earlier record keeps
    // its address from being reused, which would make a new record look like the old one.
    const MoveInfoPtr before = pGame.LastMove;
    pGame.Table().GetTile(pMove.toTileIndex).MovePieceToTile(piece);
    return pGame.LastMove != before ? pGame.LastMove : nullptr;
}

MoveInfoPtr PlayReply(Instance& pGame, const MoveData& pMove) {
    const auto piece = pGame.Table().GetTile(pMove.fromTileIndex).GetPiece();
    if (piece == nullptr)
        return nullptr;
    MoveInfoPtr move = piece->Move(pMove.toTileIndex, pGame.Table().GetTile(pMove.toTileIndex).GetPiece());
    pGame.UpdateEnPassantEligibility(*move);
    return move;
}

GameOverReason EndOfOwnMove(Instance& pGame, const MoveInfoPtr& pPlayed, ChessColor pMover) {
    return pPlayed != nullptr && pGame.turn == pMover ? pGame.IsGameOver(*pPlayed) : GameOverReason::NotOver;
}

GameOverReason FirstEndingReply(Instance& pGame, const Serialization::SerializedChessInstance& pAfterMove,
                                const std::vector<MoveData>& pReplies, const std::atomic<bool>& pCancelled) {
    // The first reply needs no restore; each later one first undoes its predecessor. The game is
    // left wherever the last reply put it, so a caller that needs the position again must restore
    // it.
    bool atAfterMove = true;
    for (const MoveData& reply : pReplies) {
        if (!atAfterMove)
            pGame.SetState(pAfterMove);
        atAfterMove = false;
        const MoveInfoPtr answer = PlayReply(pGame, reply);
        if (answer == nullptr)
            continue;
        const GameOverReason reason = pGame.IsGameOver(*answer);
        if (reason != GameOverReason::NotOver)
            return reason;
        if (pCancelled.load(std::memory_order_relaxed))
            break;
    }
    return GameOverReason::NotOver;
}

ThinkingPool::~ThinkingPool() {
    Shutdown();
}

void ThinkingPool::Shutdown() {
    Stop(true);
    // Searches stopped without waiting may still be running; they must be joined here, because
    // destroying a joinable std::thread ends the program.
    for (auto& search : m_Stopped) {
        search->cancelled->store(true);
        search->Join();
    }
    m_Stopped.clear();
}

int ThinkingPool::WorkerCount(int pMaxThreads) {
    // hardware_concurrency may return 0 when the number is unknown, which counts as 1 here. A
    // limit of 0 or less also gives 1, so SplitCandidates never divides by zero with this count.
    const int processors = static_cast<int>(std::thread::hardware_concurrency());
    const int count = std::min(processors > 0 ? processors : 1, pMaxThreads);
    return count > 0 ? count : 1;
}

void ThinkingPool::Search::Join() {
    for (auto& thread : threads) {
        if (thread.joinable())
            thread.join();
    }
    threads.clear();
}

void ThinkingPool::JoinEnded() {
    std::erase_if(m_Stopped, [](const std::unique_ptr<Search>& search) {
        // At 0 every body has returned, so the join below hardly waits.
        if (search->running->load() != 0)
            return false;
        search->Join();
        return true;
    });
}

void ThinkingPool::Start(int pCount, const Body& pBody) {
    Stop(false);
    JoinEnded();
    auto search = std::make_unique<Search>();
    // The full count is stored before any thread starts; stored later, it would overwrite the
    // decrement of a worker that had already ended.
    search->running->store(pCount);
    for (int worker = 0; worker < pCount; ++worker) {
        search->threads.emplace_back([body = pBody, worker, cancelled = search->cancelled, running = search->running] {
            try {
                body(worker, *cancelled);
            } catch (...) {
                // A worker that fails records nothing; the others and the fallback still answer.
            }
            running->fetch_sub(1);
        });
    }
    m_Current = std::move(search);
}

void ThinkingPool::Stop(bool pWait) {
    if (m_Current == nullptr)
        return;
    m_Current->cancelled->store(true);
    if (pWait)
        m_Current->Join();
    else
        m_Stopped.push_back(std::move(m_Current));
    m_Current.reset();
}

std::shared_ptr<const std::atomic<int>> ThinkingPool::CurrentRunning() const {
    return m_Current != nullptr ? m_Current->running : nullptr;
}

bool ThinkingPool::CurrentFinished() const {
    return m_Current == nullptr || m_Current->running->load() == 0;
}

} // namespace ChessEngine::AI
