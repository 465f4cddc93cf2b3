#pragma once
// One chess piece of a table, the moves it generates and the legality filter over them.
// Pieces are shared: the table lists the pieces on the board, and move records, the game's last move and eligible
// pawn, and the game's views keep pieces alive after they leave the list. A piece's table is a plain back reference;
// the table clears it when the table goes away, so a piece kept longer reads as having no table.

#include "ChessEngine/Delegates.hpp"
#include "ChessEngine/Types.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ChessEngine {

class ChessPiece;
class ChessTable;
class ChessTableTile;
class Instance;

// One capture: where the capturing piece lands and where the piece it takes stands. The two differ only for en
// passant. Tiles belong to their table.
struct AttackInfo {
    ChessTableTile* moveToTile = nullptr;
    ChessTableTile* attackTile = nullptr;

    bool operator==(const AttackInfo&) const = default;
};

// One performed move. capturedTileIndex is where the captured piece stood ((0, 0) with no capture).
struct MoveInfo {
    std::shared_ptr<ChessPiece> piece;
    TileIndex fromTileIndex;
    TileIndex toTileIndex;
    std::shared_ptr<ChessPiece> capturedPiece;
    TileIndex capturedTileIndex;
};
using MoveInfoPtr = std::shared_ptr<MoveInfo>;

using TileList = std::vector<ChessTableTile*>;
using AttackList = std::vector<AttackInfo>;

// What a capture generator pretends about the board, so that a position one move ahead can be judged without moving
// anything: `occupied` holds a piece of the other colour, `vacated` and `alsoVacated` are empty whatever stands there.
struct AttackSpoof {
    const ChessTableTile* occupied = nullptr;
    const ChessTableTile* vacated = nullptr;
    const ChessTableTile* alsoVacated = nullptr;

    bool IsVacated(const ChessTableTile* pTile) const {
        return pTile != nullptr && (pTile == vacated || pTile == alsoVacated);
    }
};

class ChessPiece : public std::enable_shared_from_this<ChessPiece> {
public:
    static constexpr std::int32_t RightX = 1;

    // Raised by Move once the piece stands on its new square.
    Delegates::Event<const MoveInfo&> Moved;
    // May edit a freshly generated list of plain targets or captures.
    Delegates::ActionRef<TileList> MovesOverrideCallback;
    Delegates::ActionRef<AttackList> AttacksOverrideCallback;
    // Raised when the piece is taken.
    Delegates::Event<const MoveInfo&> Captured;
    // May overturn the legality verdict on one candidate.
    Delegates::ValueActionRef<ChessTableTile*, bool> IsMoveValidCallback;
    Delegates::ValueActionRef<AttackInfo, bool> IsAttackValidCallback;

    ChessTable* Table = nullptr;
    ChessColor Color = ChessColor::White;
    bool IsCaptured = false;
    // Times the square was set since creation, plus marks made when a position is read. 0 means never moved.
    std::int32_t MoveCount = 0;

    virtual ~ChessPiece() = default;
    ChessPiece(const ChessPiece&) = delete;
    ChessPiece& operator=(const ChessPiece&) = delete;

    TileIndex GetTileIndex() const { return m_TileIndex; }
    // Moves the piece to the square and counts the move; a king castles and a pawn promotes here. Throws
    // std::out_of_range for a square off the board of the piece's table.
    void SetTileIndex(TileIndex pIndex);

    // +1 for White, -1 for Black.
    std::int32_t ForwardY() const { return Color == ChessColor::White ? 1 : -1; }
    // The table's tile under the piece; none without a table.
    ChessTableTile* Tile() const;
    // The kind, as GetChessPieceType gives it, without a virtual call.
    ChessPieceType Kind() const { return m_Kind; }
    // Whether the piece is in its table's list of pieces on the board.
    bool IsListed() const { return m_Listed; }

    // Fresh lists from the generators alone.
    TileList GenerateMovesList();
    AttackList GenerateAttacksList(ChessTableTile* pSpoofOccupiedTile, ChessTableTile* pSpoofUnoccupiedTile);

    // The generators append to `pOut`, in generation order.
    virtual void GenerateMoves(TileList& pOut) = 0;
    virtual void GenerateAttacks(AttackList& pOut, const AttackSpoof& pSpoof) = 0;

    virtual void OnPreMoved(MoveInfo& pMove) {}
    virtual void OnPostMoved(const MoveInfo& pMove) {}
    virtual void OnTileIndexChanged(bool pWasEmpty, TileIndex pOldIndex) {}
    virtual std::string GetFENIdentifier() const = 0;
    virtual ChessPieceType GetChessPieceType() const { return m_Kind; }

    // Performs a move without any validation; pAttackingPiece is the piece the move takes, or none. The caller ends
    // the turn (Instance::EndTurn) afterwards.
    MoveInfoPtr Move(TileIndex pToTileIndex, std::shared_ptr<ChessPiece> pAttackingPiece);
    // The piece is taken: marked, removed from its table, then Captured is raised.
    void Capture(const MoveInfo& pMove);

    // Generation followed by the override callback.
    TileList GetMoves();
    AttackList GetAttacks(ChessTableTile* pSpoofOccupiedTile, ChessTableTile* pSpoofUnoccupiedTile);
    void GetAttacksInto(AttackList& pOut, const AttackSpoof& pSpoof);
    // The plain targets and captures that do not leave the piece's own king attacked.
    TileList GetValidMoves();
    AttackList GetValidAttacks();

protected:
    ChessPiece(ChessPieceType pKind, ChessTable* pTable, ChessColor pColor, TileIndex pIndex);
    // Copies the side, square, capture mark and move count; no handlers or callbacks.
    ChessPiece(ChessPieceType pKind, ChessTable* pTable, const ChessPiece& pOther);

    // The occupant of a tile, as the lookup of its table gives it.
    static ChessPiece* OccupantOf(const ChessTableTile* pTile);
    // The tile at (x, y) of this piece's table, or none when that is off the board.
    ChessTableTile* TileAt(std::int32_t pX, std::int32_t pY) const;
    // A capture lands on pTile under the spoofed board.
    bool PassesCaptureTest(const ChessTableTile* pTile, const AttackSpoof& pSpoof) const;
    // Steps (x, y) by (dx, dy) until the edge, appending plain targets or captures.
    void GenerateRayMoves(TileList& pOut, std::int32_t pDx, std::int32_t pDy) const;
    void GenerateRayAttacks(AttackList& pOut, const AttackSpoof& pSpoof, std::int32_t pDx, std::int32_t pDy) const;
    // Single jumps (knight, king).
    void GenerateJumpMove(TileList& pOut, std::int32_t pDx, std::int32_t pDy) const;
    void GenerateJumpAttack(AttackList& pOut, const AttackSpoof& pSpoof, std::int32_t pDx, std::int32_t pDy) const;
    // Whether any piece of the other side attacks pTile, with pTile spoofed as occupied.
    bool IsSquareAttackedByEnemy(ChessTableTile* pTile) const;

private:
    friend class ChessTable;

    // True when some attack in pAttacks, generated by an enemy, reaches a king of this piece's colour.
    bool HitsOwnKing(const AttackList& pAttacks) const;

    ChessPieceType m_Kind;
    TileIndex m_TileIndex;
    bool m_Listed = false;
};

} // namespace ChessEngine
