#pragma once
// An undo history over one game: every move played on it is recorded with the positions before and after, and can
// be undone and redone. It listens to the game's events; the history and the game belong to one thread. The history
// does not own the game: it forgets a game that is destroyed, and detaches itself when it is destroyed first.

#include "ChessEngine/Delegates.hpp"
#include "ChessEngine/Instance.hpp"
#include "ChessEngine/Serialization/Snapshots.hpp"

#include <vector>

namespace ChessEngine::Undo {

struct HistoryEntry {
    Serialization::SerializedChessInstance preMoveState;
    Serialization::SerializedChessInstance postMoveState;
    TileIndex fromTileIndex;
    TileIndex toTileIndex;
};

class InstanceHistory {
public:
    Delegates::Event<Instance*> InstanceSet;
    Delegates::Event<Instance*> InstanceUnset;
    Delegates::Event<Instance*, const HistoryEntry&> MoveUndone;
    Delegates::Event<Instance*, const HistoryEntry&> MoveRedone;
    Delegates::Event<Instance*> MoveHistoryEmptied;
    Delegates::Event<Instance*> MoveHistoryValid;
    Delegates::Event<Instance*> UndoHistoryEmptied;
    Delegates::Event<Instance*> UndoHistoryValid;

    // Stored and reported; recording does not consult it.
    bool TrackHistory = true;
    // Undone moves go onto the redo stack only while this is set.
    bool TrackUndoneMoves = true;

    InstanceHistory();
    explicit InstanceHistory(Instance* pGame);
    ~InstanceHistory();
    InstanceHistory(const InstanceHistory&) = delete;
    InstanceHistory& operator=(const InstanceHistory&) = delete;

    Instance* GetInstance() const { return m_Instance; }
    // Detaches from the previous game, attaches to this one (none detaches only) and clears the move history.
    void SetInstance(Instance* pGame);

    std::size_t MoveHistoryCount() const { return m_MoveHistory.size(); }
    std::size_t UndoneMovesCount() const { return m_UndoneMoves.size(); }

    void ClearHistory();
    void ClearUndoneMoves();
    // The top entries; throw std::out_of_range on an empty stack.
    const HistoryEntry& PeekMove() const;
    const HistoryEntry& PeekUndoneMove() const;
    // Throw std::out_of_range on an empty stack, and NullReferenceError without a game.
    HistoryEntry UndoMove();
    HistoryEntry RedoMove();
    void PushMoveHistory(const MoveInfo& pMove);

private:
    void OnPreChessPieceMoved(const MoveInfo& pMove);
    void OnTurnEnded(ChessColor pLastTurn, const MoveInfo& pMove);
    void OnGameOver(ChessColor pTeam, GameOverReason pReason);
    Instance& RequireInstance() const;

    bool m_SkipNextMove = false;
    Serialization::SerializedChessInstance m_PreMoveState;
    std::vector<HistoryEntry> m_MoveHistory;
    std::vector<HistoryEntry> m_UndoneMoves;
    Instance* m_Instance = nullptr;
    Delegates::ListenerId m_PreMovedId = 0;
    Delegates::ListenerId m_GameOverId = 0;
    Delegates::ListenerId m_TurnEndedId = 0;
    Delegates::ListenerId m_DestructedId = 0;
};

} // namespace ChessEngine::Undo
