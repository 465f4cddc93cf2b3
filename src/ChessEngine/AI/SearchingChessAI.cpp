/*
 * Carries a move request from its start to the submission. A request stops the earlier search,
 * lists the candidates, takes a snapshot and starts the workers; a submission picks from the
 * lookup they filled, or at random when that yields nothing. Each search gets a new lookup and
 * counter, so a late worker of a stopped search writes only to its own. m_IsThinking is set and
 * cleared by the bot's methods here, not by the worker threads.
 */
#include "ChessEngine/AI/SearchingChessAI.hpp"

#include "ChessEngine/AI/RandomPick.hpp"
#include "ChessEngine/Errors.hpp"

namespace ChessEngine::AI {

using Serialization::SerializedChessInstance;

SearchingChessAI::SearchingChessAI(ChessColor pTeam, TimeSystem::TimeManager::Clock pClock, std::string pName,
                                   WorkerBody pBody, bool pWaitOnSubmit)
    : ChessAI(pTeam, std::move(pClock)), m_Name(std::move(pName)), m_Body(pBody), m_WaitOnSubmit(pWaitOnSubmit) {}

SearchingChessAI::~SearchingChessAI() {
    // Workers hold copies of all they read, so the pool may outlive the derived part; it must not outlive this.
    m_Pool.Shutdown();
}

std::vector<MoveData> SearchingChessAI::OwnMoves(ChessColor pTeam, const Instance& pGame) {
    const auto pieces = GetPieces(pTeam, pGame);
    std::vector<MoveData> moves = GetValidMoveEntries(pieces);
    const auto captures = GetValidAttackEntries(pieces);
    // This order decides which worker gets which move, and so which of two equal scores wins.
    moves.insert(moves.end(), captures.begin(), captures.end());
    return moves;
}

Instance& SearchingChessAI::BoundGame() const {
    if (ChessInstance() == nullptr)
        throw NullReferenceError("No valid state for " + m_Name);
    return *ChessInstance();
}

void SearchingChessAI::StopSearch(bool pWait) {
    m_IsThinking = false;
    m_Pool.Stop(pWait);
}

void SearchingChessAI::OnBestMoveRequestUpdate() {
    // The workers never end the thinking themselves, so the move is picked when the request is demanded.
    if (!m_IsThinking)
        SubmitBestMove();
}

void SearchingChessAI::OnBestMoveRequested(int pMaxDepth, float pMaxTime) {
    StopSearch(false);
    m_IsThinking = true;
    Instance& game = BoundGame();
    m_ValidMoves = OwnMoves(Team, game);

    m_ScoredMoveLookup = std::make_shared<ScoredMoveLookup>();
    m_Scored = std::make_shared<std::atomic<int>>(0);
    SearchContext context;
    context.team = Team;
    context.depth = BestMoveSearchDepth;
    context.bot = this;
    context.start = std::make_shared<const SerializedChessInstance>(game);
    context.lookup = m_ScoredMoveLookup;
    context.scored = m_Scored;

    const int workers = ThinkingPool::WorkerCount(MaxThreads);
    // The body shares ownership of the slices, so they last as long as a worker reads them, even
    // after a later request has replaced m_ValidMoves.
    auto slices = std::make_shared<const std::vector<std::vector<MoveData>>>(SplitCandidates(m_ValidMoves, workers));
    m_Pool.Start(workers, [body = m_Body, context, slices](int pWorker, const std::atomic<bool>& pCancelled) {
        body(pWorker, (*slices)[static_cast<std::size_t>(pWorker)], context, pCancelled);
    });
}

void SearchingChessAI::SubmitBestMove() {
    // Workers that record only as they end have nothing in the lookup before that, so the wait
    // must come before the pick.
    if (m_WaitOnSubmit && m_IsThinking)
        StopSearch(true);
    MoveData best;
    if (PickBestEntry(*m_ScoredMoveLookup, best)) {
        SubmitBestMove(best);
        return;
    }
    // Reached with an empty lookup and also when every recorded score is minus infinity. If there
    // is no move to pick either, nothing is submitted.
    if (const auto move = PickRandomMove(BoundGame(), Team))
        SubmitBestMove(*move);
}

void SearchingChessAI::SubmitBestMove(const MoveData& pMove) {
    // Callers may come here directly with a move, so the search is stopped here too; after a
    // waiting stop there is no current search left and this only clears the flag again.
    StopSearch(m_WaitOnSubmit);
    ChessAI::SubmitBestMove(pMove.fromTileIndex, pMove.toTileIndex);
}

} // namespace ChessEngine::AI
