/*
 * Drives a game from one turn to the next and keeps its counters, last move and en passant pawn in
 * step with the table. Moves arrive through the Internal_ relays, which record them and raise
 * events; EndTurn then judges the position and either reports the end or passes the turn. State is
 * updated before the matching event is raised, because handlers may play on from inside it. Two
 * hooks shared by all games announce construction and destruction.
 */
#include "ChessEngine/Instance.hpp"

#include <mutex>

namespace ChessEngine {

namespace {
struct Hooks {
    std::mutex mutex;
    std::function<void(Instance&)> initialized;
    std::function<void(Instance&)> deinitialized;
};

// A local static is built on first use, and the language makes that first call safe across
// threads.
Hooks& GetHooks() {
    static Hooks hooks;
    return hooks;
}
} // namespace

void Instance::SetInitializedHook(std::function<void(Instance&)> pHook) {
    std::lock_guard lock(GetHooks().mutex);
    GetHooks().initialized = std::move(pHook);
}

void Instance::SetDeinitializedHook(std::function<void(Instance&)> pHook) {
    std::lock_guard lock(GetHooks().mutex);
    GetHooks().deinitialized = std::move(pHook);
}

void Instance::RunHook(bool pInitialized, Instance& pGame) {
    std::function<void(Instance&)> hook;
    {
        // The hook is copied under the lock and called outside it. Otherwise a hook that creates a
        // game or sets a hook would lock the same mutex again and hang.
        std::lock_guard lock(GetHooks().mutex);
        hook = pInitialized ? GetHooks().initialized : GetHooks().deinitialized;
    }
    if (hook)
        hook(pGame);
}

Instance::Instance() : m_Table(std::make_unique<ChessTable>(this)) {
    RunHook(true, *this);
}

// If the text is refused, the constructor throws before the hook runs, and no destructor follows,
// so neither hook hears of the game.
Instance::Instance(std::string_view pFEN) : m_Table(std::make_unique<ChessTable>(this)) {
    SetStateToFEN(pFEN);
    RunHook(true, *this);
}

Instance::Instance(const Instance& pOther)
    : turn(pOther.turn), FullMoveCounter(pOther.FullMoveCounter), HalfMovesClock(pOther.HalfMovesClock),
      LastMove(pOther.LastMove), m_Table(std::make_unique<ChessTable>(this, *pOther.m_Table)),
      m_EnPassantSet(pOther.m_EnPassantSet) {
    // The eligible pawn has to be this table's own piece, so it is looked up by square instead of
    // copying the pointer, which would name the source's pawn.
    if (pOther.EnPassantEligible != nullptr) {
        if (auto* pawn = dynamic_cast<Pawn*>(m_Table->PieceAt(pOther.EnPassantEligible->GetTileIndex())))
            EnPassantEligible = std::static_pointer_cast<Pawn>(pawn->shared_from_this());
    }
    RunHook(true, *this);
}

// Handlers and the hook run while the table and the other members still exist; PreDestructed comes
// first.
Instance::~Instance() {
    PreDestructed.Invoke();
    RunHook(false, *this);
}

// PreGameReset handlers still see the old game, PostGameReset handlers the complete new state.
// TurnStarted is not raised here; StartTurn does that.
void Instance::ResetGame() {
    PreGameReset.Invoke();
    m_Table->ResetChessPieces();
    EnPassantEligible.reset();
    turn = ChessColor::White;
    m_EnPassantSet = false;
    FullMoveCounter = 1;
    HalfMovesClock = 0;
    PostGameReset.Invoke();
}

void Instance::StartTurn() {
    OnTurnStarted(turn);
}

void Instance::UpdateEnPassantEligibility(const MoveInfo& pMove) {
    EnPassantEligible.reset();
    // The pawn must still be listed and on its target square, since handlers run after the move
    // may have removed or moved it. With ForwardY -1, going from y 6 to y 4 gives -2 and
    // qualifies.
    if (pMove.piece != nullptr && pMove.piece->Kind() == ChessPieceType::Pawn && pMove.piece->IsListed() &&
        pMove.piece->Table == m_Table.get() && pMove.fromTileIndex.x == pMove.toTileIndex.x &&
        pMove.toTileIndex.y - pMove.fromTileIndex.y == 2 * pMove.piece->ForwardY() &&
        pMove.piece->GetTileIndex() == pMove.toTileIndex)
        EnPassantEligible = std::dynamic_pointer_cast<Pawn>(pMove.piece);
    m_EnPassantSet = EnPassantEligible != nullptr;
}

void Instance::EndTurn(const MoveInfo& pMove) {
    // The eligibility belongs to the position the next side moves in, so the end test below already sees it.
    UpdateEnPassantEligibility(pMove);
    // Judged before the turn flips, because IsGameOver looks at the side opposite to turn.
    const GameOverReason reason = IsGameOver(pMove);
    if (reason != GameOverReason::NotOver) {
        // OnTurnEnded is skipped here, so the final move does not advance the counters.
        OnGameOver(turn, reason);
        return;
    }
    const ChessColor lastTurn = turn;
    // Flipped before the events, so a TurnEnded handler already reads the next side in turn and
    // gets the previous one as an argument.
    turn = Opposite(turn);
    OnTurnEnded(lastTurn, pMove);
    OnTurnStarted(turn);
}

GameOverReason Instance::IsGameOver(const MoveInfo& pMove) {
    if (m_Table->PieceCount() < 3)
        return GameOverReason::Draw;
    const ChessColor side = Opposite(turn);
    // A copy: the legality callbacks may change the list.
    const std::vector<PiecePtr> pieces = m_Table->Pieces();
    for (const auto& piece : pieces) {
        if (piece->Color != side || !piece->IsListed())
            continue;
        // The first piece that can move settles the question, so the full list is searched only
        // when there is no legal move.
        if (piece->GetValidMoves().empty() && piece->GetValidAttacks().empty())
            continue;
        // Reached only when a move exists, so the callback can end a game early but cannot
        // overrule mate or stalemate.
        if (IsGameOverCallback) {
            bool isOver = false;
            IsGameOverCallback(isOver);
            return isOver ? GameOverReason::Unknown : GameOverReason::NotOver;
        }
        return GameOverReason::NotOver;
    }
    // No legal move: mate when the king is attacked, stalemate (a draw) when it is not.
    return m_Table->IsInCheck(side) ? GameOverReason::Won : GameOverReason::Draw;
}

void Instance::OnGameOver(ChessColor pTeam, GameOverReason pReason) {
    GameOver.Invoke(pTeam, pReason);
}

void Instance::OnTurnStarted(ChessColor pTurn) {
    TurnStarted.Invoke(pTurn);
}

// Both counters are brought up to date before TurnEnded is raised. An override that does not call
// this version loses the counting and the event.
void Instance::OnTurnEnded(ChessColor pLastTurn, const MoveInfo& pMove) {
    if (pLastTurn == ChessColor::Black)
        ++FullMoveCounter;
    // From a clock of 4, a quiet knight move gives 5, while a pawn move or any capture gives 0.
    if (pMove.capturedPiece != nullptr || (pMove.piece != nullptr && pMove.piece->Kind() == ChessPieceType::Pawn))
        HalfMovesClock = 0;
    else
        ++HalfMovesClock;
    TurnEnded.Invoke(pLastTurn, pMove);
}

void Instance::QueenPawn(const std::shared_ptr<Pawn>& pPawn, TileIndex pOldTileIndex, bool pWasTileEmpty) {
    if (QueeningPawnCallback) {
        bool handled = false;
        QueeningPawnCallback(pPawn, pOldTileIndex, pWasTileEmpty, handled);
        if (handled)
            return;
    }
    // The queen is made first because her square and colour are read from the pawn.
    m_Table->CreateQueen(pPawn->GetTileIndex(), pPawn->Color);
    m_Table->DestroyPiece(pPawn.get());
}

void Instance::Internal_OnPreChessPieceMoved(const MoveInfo& pMove) {
    PreChessPieceMoved.Invoke(pMove);
}

void Instance::Internal_OnChessPieceMoved(const MoveInfoPtr& pMove) {
    // Set before the handlers run: a handler that ends the turn, or plays the next move, sees this move as the last.
    LastMove = pMove;
    // Handlers get the caller's record, not LastMove, which a nested move replaces while later
    // handlers are still to run.
    ChessPieceMoved.Invoke(*pMove);
}

void Instance::Internal_OnCastle(const PiecePtr& pKing, const PiecePtr& pRook, TileIndex pPre, TileIndex pPost) {
    Castled.Invoke(pKing, pRook, pPre, pPost);
}

} // namespace ChessEngine
