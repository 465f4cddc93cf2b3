#pragma once
// One chess game: the side to move, the board, the move counters, the last move and the pawn that may be taken en
// passant, with the turn cycle and the end-of-game test. Everything runs on the thread that owns the game; events run
// synchronously on it and are re-entrant (a ChessPieceMoved handler may end the turn, and the next side may move
// from a TurnStarted handler).

#include "ChessEngine/ChessTable.hpp"
#include "ChessEngine/Delegates.hpp"
#include "ChessEngine/Types.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ChessEngine {

namespace Serialization {
class SerializedChessInstance;
}

class Instance {
public:
    using PiecePtr = std::shared_ptr<ChessPiece>;

    // The side whose turn it is.
    ChessColor turn = ChessColor::White;
    // With their FEN meaning; no rule ends a game on them.
    std::int32_t FullMoveCounter = 0;
    std::int32_t HalfMovesClock = 0;
    // The last move performed on the table, or none.
    MoveInfoPtr LastMove;
    // The pawn that may be taken en passant, or none: the pawn that double-stepped in the move whose turn has just
    // ended.
    std::shared_ptr<Pawn> EnPassantEligible;

    Delegates::Event<> PreDestructed;
    // (side that moved, move).
    Delegates::Event<ChessColor, const MoveInfo&> TurnEnded;
    Delegates::Event<ChessColor> TurnStarted;
    // (side that made the last move, reason).
    Delegates::Event<ChessColor, GameOverReason> GameOver;
    Delegates::Event<> PreGameReset;
    Delegates::Event<> PostGameReset;
    Delegates::Event<const MoveInfo&> ChessPieceMoved;
    Delegates::Event<const MoveInfo&> PreChessPieceMoved;
    // (king, rook, rook square before, rook square after).
    Delegates::Event<const PiecePtr&, const PiecePtr&, TileIndex, TileIndex> Castled;
    Delegates::Event<const Serialization::SerializedChessInstance&> LoadedSerializedInstance;

    // Asked when the side to move still can move: setting the flag ends the game as Unknown.
    Delegates::ActionRef<bool> IsGameOverCallback;
    // (pawn, its square before the move, whether the target was empty, handled): setting handled stops the engine
    // from making the queen.
    Delegates::ValueActionRef<std::shared_ptr<Pawn>, TileIndex, bool, bool> QueeningPawnCallback;

    // Hooks run with every game made (but from a snapshot) and destroyed, on the thread that does so. Safe to set
    // from any thread.
    static void SetInitializedHook(std::function<void(Instance&)> pHook);
    static void SetDeinitializedHook(std::function<void(Instance&)> pHook);

    // An empty table, White to move, both counters 0.
    Instance();
    // A game read from FEN text; throws ArgumentError or ParseError as SetStateToFEN does.
    explicit Instance(std::string_view pFEN);
    // An independent copy: the same position, turn, counters and last-move record; no handlers or callbacks.
    Instance(const Instance& pOther);
    // A game rebuilt from a snapshot; no Initialized hook.
    explicit Instance(const Serialization::SerializedChessInstance& pSnapshot);
    virtual ~Instance();
    Instance& operator=(const Instance&) = delete;

    ChessTable& Table() { return *m_Table; }
    const ChessTable& Table() const { return *m_Table; }

    // The start position, White to move, counters 1 and 0, no eligible pawn. LastMove is kept.
    void ResetGame();
    // Raises TurnStarted for the side to move.
    void StartTurn();
    // Ends the turn of the side in `turn` after pMove: either the game is over (GameOver, the turn does not pass)
    // or the turn passes (TurnEnded, then TurnStarted).
    void EndTurn(const MoveInfo& pMove);
    // Judges the side that is not in `turn`: Draw with fewer than three pieces; with no legal move, Won when its
    // king is attacked and Draw when it is not; Unknown when IsGameOverCallback says so; NotOver otherwise.
    virtual GameOverReason IsGameOver(const MoveInfo& pMove);
    virtual void OnGameOver(ChessColor pTeam, GameOverReason pReason);
    virtual void OnTurnStarted(ChessColor pTurn);
    virtual void OnTurnEnded(ChessColor pLastTurn, const MoveInfo& pMove);

    // EnPassantEligible := the move's pawn when it has just double-stepped, else none. EndTurn does this first; a
    // caller that plays a move with ChessPiece::Move and judges the position without ending the turn does it itself.
    void UpdateEnPassantEligibility(const MoveInfo& pMove);
    // Whether the current eligibility has lasted through a turn end (kept in snapshots).
    bool IsEnPassantSet() const { return m_EnPassantSet; }

    // Promotion: a queen of the pawn's colour replaces it, unless QueeningPawnCallback handles it.
    void QueenPawn(const std::shared_ptr<Pawn>& pPawn, TileIndex pOldTileIndex, bool pWasTileEmpty);

    // FEN text. Reading keeps handlers, callbacks, LastMove and the eligible pawn; it refuses invalid text with an
    // ArgumentError (the game unchanged) and a placement it cannot read with a ParseError.
    void SetStateToFEN(std::string_view pFEN);
    std::string GenerateFENString() const;
    std::string GenerateFENCastleString() const;
    std::string GenerateFENCastleStringForRook(const Rook* pRook) const;
    std::string GenerateFENEnPassantString() const;

    // Resets the game to a snapshot; LastMove, handlers and callbacks are kept.
    void SetState(const Serialization::SerializedChessInstance& pSnapshot);

    // Relays from the table.
    void Internal_OnPreChessPieceMoved(const MoveInfo& pMove);
    void Internal_OnChessPieceMoved(const MoveInfoPtr& pMove);
    void Internal_OnCastle(const PiecePtr& pKing, const PiecePtr& pRook, TileIndex pPre, TileIndex pPost);

private:
    void ApplySnapshotFields(const Serialization::SerializedChessInstance& pSnapshot);
    void ResolveEligibleFromSnapshot(const Serialization::SerializedChessInstance& pSnapshot);
    static void RunHook(bool pInitialized, Instance& pGame);

    std::unique_ptr<ChessTable> m_Table;
    bool m_EnPassantSet = false;
};

} // namespace ChessEngine
