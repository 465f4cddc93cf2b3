/*
 * Records a game's moves by listening to its events, and restores stored positions to undo and
 * redo them. The snapshot taken before a piece moves waits in m_PreMoveState until the turn ends
 * or the game is over; it is then paired with the position after the move and pushed. Undo takes
 * the top entry off the move stack and, while TrackUndoneMoves is set, puts it on the redo stack;
 * redo plays it on the board again and puts it back. During that replay m_SkipNextMove keeps the
 * listeners from recording the move a second time.
 */
#include "ChessEngine/Undo/InstanceHistory.hpp"

#include "ChessEngine/Errors.hpp"

#include <stdexcept>

namespace ChessEngine::Undo {

using Serialization::SerializedChessInstance;

InstanceHistory::InstanceHistory() {
    SetInstance(nullptr);
}

InstanceHistory::InstanceHistory(Instance* pGame) {
    SetInstance(pGame);
}

InstanceHistory::~InstanceHistory() {
    // Only detaches: unlike SetInstance(nullptr), destruction raises neither InstanceUnset nor the
    // emptied event. The listeners capture this, so they must not outlive the history.
    if (m_Instance != nullptr) {
        m_Instance->PreChessPieceMoved.Remove(m_PreMovedId);
        m_Instance->GameOver.Remove(m_GameOverId);
        m_Instance->TurnEnded.Remove(m_TurnEndedId);
        m_Instance->PreDestructed.Remove(m_DestructedId);
    }
}

void InstanceHistory::SetInstance(Instance* pGame) {
    if (Instance* old = m_Instance) {
        old->PreChessPieceMoved.Remove(m_PreMovedId);
        old->GameOver.Remove(m_GameOverId);
        old->TurnEnded.Remove(m_TurnEndedId);
        old->PreDestructed.Remove(m_DestructedId);
        // Cleared before the event, so a listener that calls GetInstance already sees no game; the
        // old one is passed as the argument.
        m_Instance = nullptr;
        InstanceUnset.Invoke(old);
    }
    m_Instance = pGame;
    if (pGame != nullptr) {
        m_PreMovedId = pGame->PreChessPieceMoved.Add([this](const MoveInfo& pMove) { OnPreChessPieceMoved(pMove); });
        m_GameOverId =
            pGame->GameOver.Add([this](ChessColor pTeam, GameOverReason pReason) { OnGameOver(pTeam, pReason); });
        m_TurnEndedId =
            pGame->TurnEnded.Add([this](ChessColor pLast, const MoveInfo& pMove) { OnTurnEnded(pLast, pMove); });
        // A game that goes away first is forgotten, so the history never reaches a destroyed game.
        m_DestructedId = pGame->PreDestructed.Add([this] { SetInstance(nullptr); });
    }
    ClearHistory();
    InstanceSet.Invoke(pGame);
}

void InstanceHistory::ClearHistory() {
    m_MoveHistory.clear();
    MoveHistoryEmptied.Invoke(m_Instance);
}

void InstanceHistory::ClearUndoneMoves() {
    m_UndoneMoves.clear();
    UndoHistoryEmptied.Invoke(m_Instance);
}

const HistoryEntry& InstanceHistory::PeekMove() const {
    if (m_MoveHistory.empty())
        throw std::out_of_range("The move history is empty");
    return m_MoveHistory.back();
}

const HistoryEntry& InstanceHistory::PeekUndoneMove() const {
    if (m_UndoneMoves.empty())
        throw std::out_of_range("The redo history is empty");
    return m_UndoneMoves.back();
}

Instance& InstanceHistory::RequireInstance() const {
    if (m_Instance == nullptr)
        throw NullReferenceError("The history has no game");
    return *m_Instance;
}

HistoryEntry InstanceHistory::UndoMove() {
    if (m_MoveHistory.empty())
        throw std::out_of_range("The move history is empty");
    Instance& game = RequireInstance();
    // A copy, because pop_back destroys the stored entry while the events and the caller still
    // need it.
    HistoryEntry entry = m_MoveHistory.back();
    m_MoveHistory.pop_back();
    game.Table().DestroyChessPieces();
    game.SetState(entry.preMoveState);
    game.OnTurnStarted(game.turn);
    MoveUndone.Invoke(&game, entry);
    if (m_MoveHistory.empty())
        MoveHistoryEmptied.Invoke(&game);
    if (TrackUndoneMoves) {
        // Read before the push, so UndoHistoryValid is raised only when the stack goes from empty
        // to one entry, not for each further undo.
        const bool wasEmpty = m_UndoneMoves.empty();
        m_UndoneMoves.push_back(entry);
        if (wasEmpty)
            UndoHistoryValid.Invoke(&game);
    }
    return entry;
}

HistoryEntry InstanceHistory::RedoMove() {
    if (m_UndoneMoves.empty())
        throw std::out_of_range("The redo history is empty");
    Instance& game = RequireInstance();
    HistoryEntry entry = m_UndoneMoves.back();
    m_UndoneMoves.pop_back();
    game.SetState(entry.preMoveState);
    // Set before the piece moves, because the move raises TurnEnded or GameOver, whose handlers
    // would otherwise push this entry and touch the redo stack. The entry is pushed below instead,
    // with its original snapshots.
    m_SkipNextMove = true;
    if (const auto piece = game.Table().GetTile(entry.fromTileIndex).GetPiece())
        game.Table().GetTile(entry.toTileIndex).MovePieceToTile(piece);
    // A replay the rules refused ends no turn; the mark must not swallow the next real move.
    m_SkipNextMove = false;
    MoveRedone.Invoke(&game, entry);
    if (m_UndoneMoves.empty())
        UndoHistoryEmptied.Invoke(&game);
    const bool wasEmpty = m_MoveHistory.empty();
    m_MoveHistory.push_back(entry);
    if (wasEmpty)
        MoveHistoryValid.Invoke(&game);
    return entry;
}

void InstanceHistory::PushMoveHistory(const MoveInfo& pMove) {
    Instance& game = RequireInstance();
    const bool wasEmpty = m_MoveHistory.empty();
    m_MoveHistory.push_back({m_PreMoveState, SerializedChessInstance(game), pMove.fromTileIndex, pMove.toTileIndex});
    if (wasEmpty)
        MoveHistoryValid.Invoke(&game);
    if (m_UndoneMoves.empty())
        return;
    if (m_UndoneMoves.size() > 1) {
        // With undone moves e2-e4 on top and g1-f3 below, playing e2-e4 by hand removes only the
        // top and leaves g1-f3 to redo; any other move clears both. The squares are compared, not
        // the positions. A lone undone move needs no comparison, as the stack ends up empty either
        // way.
        const HistoryEntry top = m_UndoneMoves.back();
        m_UndoneMoves.pop_back();
        // The move replays the next undone one: the rest can still be redone.
        if (top.fromTileIndex == pMove.fromTileIndex && top.toTileIndex == pMove.toTileIndex)
            return;
    }
    ClearUndoneMoves();
}

void InstanceHistory::OnPreChessPieceMoved(const MoveInfo& pMove) {
    // Taken now because the board has already changed by the time the turn end reports the move.
    m_PreMoveState = SerializedChessInstance(*m_Instance);
}

void InstanceHistory::OnTurnEnded(ChessColor pLastTurn, const MoveInfo& pMove) {
    if (m_SkipNextMove) {
        m_SkipNextMove = false;
        return;
    }
    PushMoveHistory(pMove);
}

void InstanceHistory::OnGameOver(ChessColor pTeam, GameOverReason pReason) {
    // A turn end that ends the game raises no TurnEnded, so the last move is recorded here.
    if (m_SkipNextMove) {
        m_SkipNextMove = false;
        return;
    }
    // A game can be over with no move played, and then there is nothing to record.
    if (m_Instance->LastMove != nullptr)
        PushMoveHistory(*m_Instance->LastMove);
}

} // namespace ChessEngine::Undo
