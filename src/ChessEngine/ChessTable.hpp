#pragma once
// The board of one game: its 64 squares and the ordered list of the pieces on it.
// The list's order is creation order and every scan of the pieces runs in it. A square's piece is looked up in
// constant time: the table keeps, for each square, the first listed piece standing there.
// A game owns its table; the table owns its tiles and holds its listed pieces. Tables cannot be copied by value:
// tiles and pieces point back at their table; ChessTable(game, other) makes an independent copy.

#include "ChessEngine/ChessPiece.hpp"
#include "ChessEngine/Pieces.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ChessEngine {

namespace Serialization {
class SerializedChessPiece;
class SerializedChessTable;
} // namespace Serialization

class ChessTableTile {
public:
    ChessTableTile(ChessTable* pTable, TileIndex pIndex, ChessColor pColor);
    ChessTableTile(ChessTable* pTable, const ChessTableTile& pOther);

    TileIndex GetTileIndex() const { return m_TileIndex; }
    ChessTable* Table() const { return m_Table; }
    // Dark (Black) when x + y is even, so a1 is dark.
    ChessColor Color() const { return m_Color; }

    // The first listed piece standing here, or none.
    std::shared_ptr<ChessPiece> GetPiece() const;
    // The same without taking a reference; valid while the piece is listed.
    ChessPiece* Occupant() const;

    // The validated move that also ends the turn: nothing happens unless the tile is a legal target or a legal
    // capture's landing square of the piece, and never onto a king.
    void MovePieceToTile(const std::shared_ptr<ChessPiece>& pPiece);

    // Some attack takes a piece on the tile / lands on the tile. Tiles compare by identity.
    static bool IsTileThreatened(const AttackList& pAttacks, const ChessTableTile* pTile);
    static bool IsTileAttackable(const AttackList& pAttacks, const ChessTableTile* pTile);

private:
    ChessTable* m_Table;
    TileIndex m_TileIndex;
    ChessColor m_Color;
};

struct RookReferences {
    std::shared_ptr<Rook> whiteKingSideRook;
    std::shared_ptr<Rook> whiteQueenSideRook;
    std::shared_ptr<Rook> blackKingSideRook;
    std::shared_ptr<Rook> blackQueenSideRook;
};

class ChessTable {
public:
    using PiecePtr = std::shared_ptr<ChessPiece>;

    Delegates::Event<> ChessPiecesReset;
    Delegates::Event<const PiecePtr&, TileIndex> ChessPieceCreated;
    Delegates::Event<const PiecePtr&> ChessPieceDestroyed;
    Delegates::Event<const MoveInfo&> ChessPieceMoved;
    Delegates::Event<const MoveInfo&> PreChessPieceMoved;
    // (king, rook, rook square before, rook square after).
    Delegates::Event<const PiecePtr&, const PiecePtr&, TileIndex, TileIndex> Castled;
    Delegates::Event<const PiecePtr&, const Serialization::SerializedChessPiece&> CreatedSerializedChessPiece;
    Delegates::Event<ChessTable&, const Serialization::SerializedChessTable&> LoadedSerializedTable;

    // The 64 tiles and no pieces. pGame may be none for a table outside any game.
    explicit ChessTable(Instance* pGame);
    // A copy of another table's pieces, in its order, raising no creation events.
    ChessTable(Instance* pGame, const ChessTable& pOther);
    // A table rebuilt from a snapshot.
    ChessTable(Instance* pGame, const Serialization::SerializedChessTable& pRecord);
    ~ChessTable();
    ChessTable(const ChessTable&) = delete;
    ChessTable& operator=(const ChessTable&) = delete;

    Instance* ChessInstance() const { return m_Game; }

    // Throws std::out_of_range off the board.
    ChessTableTile& GetTile(TileIndex pIndex);
    ChessTableTile& GetTile(std::int32_t pX, std::int32_t pY);
    const ChessTableTile& GetTile(TileIndex pIndex) const;
    // The tile named like "e4", or none.
    ChessTableTile* GetTileByID(std::string_view pID);
    // The tile at (x, y), or none off the board.
    ChessTableTile* FindTile(std::int32_t pX, std::int32_t pY) {
        return (pX >= 0 && pX < 8 && pY >= 0 && pY < 8) ? &m_Tiles[static_cast<std::size_t>(pX * 8 + pY)] : nullptr;
    }

    std::shared_ptr<Pawn> CreatePawn(TileIndex pIndex, ChessColor pColor);
    std::shared_ptr<Rook> CreateRook(TileIndex pIndex, ChessColor pColor, bool pIsKingSide);
    std::shared_ptr<Knight> CreateKnight(TileIndex pIndex, ChessColor pColor);
    std::shared_ptr<Bishop> CreateBishop(TileIndex pIndex, ChessColor pColor);
    std::shared_ptr<Queen> CreateQueen(TileIndex pIndex, ChessColor pColor);
    std::shared_ptr<King> CreateKing(TileIndex pIndex, ChessColor pColor);
    // None for ChessPieceType::None or any other value; a rook is made queen-side.
    PiecePtr CreatePieceByType(ChessPieceType pType, TileIndex pIndex, ChessColor pColor);

    // Removes a listed piece (nothing when it is not listed) and raises ChessPieceDestroyed.
    void DestroyPiece(const ChessPiece* pPiece);
    void DestroyPiece(const PiecePtr& pPiece) { DestroyPiece(pPiece.get()); }
    void DestroyPieceByIndex(int pIndex);
    // Removes every piece, last first.
    void DestroyChessPieces();
    // The start position, in the fixed order: pawns, rooks, knights, bishops, queens, kings.
    void ResetChessPieces();

    int PieceCount() const { return static_cast<int>(m_ChessPieces.size()); }
    // Throws std::out_of_range outside the list.
    PiecePtr GetPieceByIndex(int pIndex) const;
    // The list itself, for scans; it changes when pieces are created or destroyed.
    const std::vector<PiecePtr>& Pieces() const { return m_ChessPieces; }
    // The first listed piece on the square, or none; constant time.
    ChessPiece* PieceAt(TileIndex pIndex) const {
        return pIndex.IsOnBoard() ? m_Board[static_cast<std::size_t>(pIndex.Square())] : nullptr;
    }

    std::shared_ptr<King> GetKing(ChessColor pColor) const;
    RookReferences GetRookReferences() const;
    // Whether some piece of the other side attacks the king of pTeamColor (pins do not matter: a pinned piece gives
    // check too).
    bool IsInCheck(ChessColor pTeamColor);

    // Text formats.
    std::string GenerateEPDString() const;
    bool SetStateToEPD(std::string_view pEPD, bool pCanWhiteCastleKingside, bool pCanWhiteCastleQueenside,
                       bool pCanBlackCastleKingside, bool pCanBlackCastleQueenside);
    void DetermineRookSides(bool pCanWhiteCastleKingside, bool pCanWhiteCastleQueenside, bool pCanBlackCastleKingside,
                            bool pCanBlackCastleQueenside);

    // Snapshots.
    void SetState(const Serialization::SerializedChessTable& pRecord);
    PiecePtr CreateSerializedPiece(const Serialization::SerializedChessPiece& pRecord);

    // Relays used by the pieces: the table's event, then the game's.
    void Internal_OnPreChessPieceMoved(const MoveInfo& pMove);
    void Internal_OnChessPieceMoved(const MoveInfoPtr& pMove);
    void Internal_OnCastle(const PiecePtr& pKing, const PiecePtr& pRook, TileIndex pPre, TileIndex pPost);
    // A listed piece changed square (from ChessPiece::SetTileIndex).
    void Internal_OnPieceRelocated(ChessPiece* pPiece, TileIndex pOld, TileIndex pNew);

private:
    void CreateTiles();
    template <typename T>
    std::shared_ptr<T> Register(std::shared_ptr<T> pPiece);
    void Append(PiecePtr pPiece);
    PiecePtr RemoveAt(std::size_t pIndex);
    void Place(ChessPiece* pPiece, TileIndex pIndex);
    void Lift(ChessPiece* pPiece, TileIndex pIndex);
    ChessPiece* FirstListedOn(TileIndex pIndex) const;
    void CopyPiecesFrom(const ChessTable& pOther);
    void LoadPieces(const Serialization::SerializedChessTable& pRecord);

    Instance* m_Game;
    std::vector<ChessTableTile> m_Tiles; // x * 8 + y
    std::vector<PiecePtr> m_ChessPieces;
    std::array<ChessPiece*, 64> m_Board{};
    std::array<std::int32_t, 64> m_Count{};
    // Pieces that left the list but may still point here; cleared when the table goes away.
    std::vector<std::weak_ptr<ChessPiece>> m_Departed;
};

} // namespace ChessEngine
