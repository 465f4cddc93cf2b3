#pragma once
// The six kinds of chess piece. Each has a constructor that places a new, unmoved piece and one that copies another
// piece of its kind onto a table (without handlers). Pieces are made by the table's factory and held by shared_ptr.

#include "ChessEngine/ChessPiece.hpp"

namespace ChessEngine {

class Pawn : public ChessPiece {
public:
    static constexpr std::int32_t SPAWN_ROW_INDEX_WHITE = 1;
    static constexpr std::int32_t SPAWN_ROW_INDEX_BLACK = 6;

    // Another pawn; copied with tables and snapshots, set by no rule.
    std::weak_ptr<Pawn> enPassanting;

    Pawn(ChessTable* pTable, ChessColor pColor, TileIndex pIndex);
    Pawn(ChessTable* pTable, const Pawn& pOther);

    bool IsOnStartingRow() const;

    void GenerateMoves(TileList& pOut) override;
    void GenerateAttacks(AttackList& pOut, const AttackSpoof& pSpoof) override;
    // Finds the pawn taken en passant when the caller did not pass it.
    void OnPreMoved(MoveInfo& pMove) override;
    // Promotes on the last rank.
    void OnTileIndexChanged(bool pWasEmpty, TileIndex pOldIndex) override;
    std::string GetFENIdentifier() const override;
};

class Rook : public ChessPiece {
public:
    static constexpr TileIndex ROOK_SPAWN_KINGSIDE_TILEINDEX_WHITE{7, 0};
    static constexpr TileIndex ROOK_SPAWN_QUEENSIDE_TILEINDEX_WHITE{0, 0};
    static constexpr TileIndex ROOK_SPAWN_KINGSIDE_TILEINDEX_BLACK{7, 7};
    static constexpr TileIndex ROOK_SPAWN_QUEENSIDE_TILEINDEX_BLACK{0, 7};

    // (king, rook square before, rook square after).
    Delegates::Event<const std::shared_ptr<ChessPiece>&, TileIndex, TileIndex> Castled;
    bool IsKingSide = false;

    Rook(ChessTable* pTable, ChessColor pColor, TileIndex pIndex);
    Rook(ChessTable* pTable, const Rook& pOther);

    void OnCastled(const std::shared_ptr<ChessPiece>& pKing, TileIndex pPreCastleTile, TileIndex pPostCastleTile);

    void GenerateMoves(TileList& pOut) override;
    void GenerateAttacks(AttackList& pOut, const AttackSpoof& pSpoof) override;
    std::string GetFENIdentifier() const override;
};

class Knight : public ChessPiece {
public:
    Knight(ChessTable* pTable, ChessColor pColor, TileIndex pIndex);
    Knight(ChessTable* pTable, const Knight& pOther);

    void GenerateMoves(TileList& pOut) override;
    void GenerateAttacks(AttackList& pOut, const AttackSpoof& pSpoof) override;
    std::string GetFENIdentifier() const override;
};

class Bishop : public ChessPiece {
public:
    Bishop(ChessTable* pTable, ChessColor pColor, TileIndex pIndex);
    Bishop(ChessTable* pTable, const Bishop& pOther);

    void GenerateMoves(TileList& pOut) override;
    void GenerateAttacks(AttackList& pOut, const AttackSpoof& pSpoof) override;
    std::string GetFENIdentifier() const override;
};

class Queen : public ChessPiece {
public:
    Queen(ChessTable* pTable, ChessColor pColor, TileIndex pIndex);
    Queen(ChessTable* pTable, const Queen& pOther);

    void GenerateMoves(TileList& pOut) override;
    void GenerateAttacks(AttackList& pOut, const AttackSpoof& pSpoof) override;
    std::string GetFENIdentifier() const override;
};

class King : public ChessPiece {
public:
    // (rook, rook square before, rook square after).
    Delegates::Event<const std::shared_ptr<ChessPiece>&, TileIndex, TileIndex> Castled;

    King(ChessTable* pTable, ChessColor pColor, TileIndex pIndex);
    King(ChessTable* pTable, const King& pOther);

    // Plain moves end with the castling targets, king side first.
    void GenerateMoves(TileList& pOut) override;
    void GenerateAttacks(AttackList& pOut, const AttackSpoof& pSpoof) override;
    // A sideways step of two files along the row castles: the rook beside moves over the king.
    void OnTileIndexChanged(bool pWasEmpty, TileIndex pOldIndex) override;
    std::string GetFENIdentifier() const override;

    virtual void OnCastled(const std::shared_ptr<ChessPiece>& pRook, TileIndex pPreCastleTile,
                           TileIndex pPostCastleTile);

private:
    bool CanCastleTowards(std::int32_t pDirection);
};

} // namespace ChessEngine
