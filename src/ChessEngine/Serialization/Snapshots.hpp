#pragma once
// Snapshots: plain records that hold a game's position by value, with no reference into the live game, from which a
// game can be rebuilt or reset any number of times. Once built, a snapshot may be read from any thread; taking one
// reads the live game and belongs on the game's thread. Each record also writes itself into a PropertyBag and reads
// itself back from one.

#include "ChessEngine/ChessPiece.hpp"
#include "ChessEngine/Serialization/PropertyBag.hpp"
#include "ChessEngine/Types.hpp"

#include <variant>
#include <vector>

namespace ChessEngine {
class ChessTable;
class Instance;
class Pawn;
class Rook;
} // namespace ChessEngine

namespace ChessEngine::Serialization {

void WriteTileIndex(PropertyBag& pBag, const TileIndex& pIndex);
TileIndex ReadTileIndex(const PropertyBag& pBag);

class SerializedChessPiece {
public:
    ChessColor Color = ChessColor::White;
    bool IsCaptured = false;
    std::int32_t MoveCount = 0;
    ChessPieceType PieceType = ChessPieceType::None;
    // The piece's square (key "TileIndex").
    TileIndex Tile;

    SerializedChessPiece() = default;
    explicit SerializedChessPiece(const ChessPiece& pPiece);
    explicit SerializedChessPiece(const PropertyBag& pBag);
    virtual ~SerializedChessPiece() = default;
    SerializedChessPiece(const SerializedChessPiece&) = default;
    SerializedChessPiece& operator=(const SerializedChessPiece&) = default;

    virtual void Write(PropertyBag& pBag) const;
    // The record's type as written under "..._Type".
    virtual const char* TypeName() const { return "SerializedChessPiece"; }

    bool operator==(const SerializedChessPiece&) const = default;
};

class SerializedPawn : public SerializedChessPiece {
public:
    bool IsEnPassanting = false;
    TileIndex EnPassantingTile;

    SerializedPawn() = default;
    explicit SerializedPawn(const Pawn& pPawn);
    explicit SerializedPawn(const PropertyBag& pBag);

    void Write(PropertyBag& pBag) const override;
    const char* TypeName() const override { return "SerializedPawn"; }

    bool operator==(const SerializedPawn&) const = default;
};

class SerializedRook : public SerializedChessPiece {
public:
    bool IsKingSide = false;

    SerializedRook() = default;
    explicit SerializedRook(const Rook& pRook);
    explicit SerializedRook(const PropertyBag& pBag);

    void Write(PropertyBag& pBag) const override;
    const char* TypeName() const override { return "SerializedRook"; }

    bool operator==(const SerializedRook&) const = default;
};

// One piece record of any of the three types, held by value.
using SerializedPieceRecord = std::variant<SerializedChessPiece, SerializedPawn, SerializedRook>;
const SerializedChessPiece& AsPieceRecord(const SerializedPieceRecord& pRecord);

class SerializedChessTable {
public:
    std::int32_t SerializedPieceCount = 0;
    std::vector<SerializedPieceRecord> SerializedPieces;

    SerializedChessTable() = default;
    explicit SerializedChessTable(const ChessTable& pTable);
    explicit SerializedChessTable(const PropertyBag& pBag);

    void Write(PropertyBag& pBag) const;

    bool operator==(const SerializedChessTable&) const = default;
};

class SerializedChessInstance {
public:
    ChessColor Turn = ChessColor::White;
    SerializedChessTable SerializedTable;
    std::int32_t FullMoveCounter = 0;
    std::int32_t HalfMovesClock = 0;
    bool IsEnPassantEligible = false;
    TileIndex EnPassantEligibleTile;
    bool IsEnPassantSet = false;

    SerializedChessInstance() = default;
    explicit SerializedChessInstance(const Instance& pGame);
    explicit SerializedChessInstance(const PropertyBag& pBag);

    void Write(PropertyBag& pBag) const;

    bool operator==(const SerializedChessInstance&) const = default;
};

class SerializedMoveInfo {
public:
    bool IsCapture = false;
    TileIndex CapturedTileIndex;
    TileIndex ToTileIndex;
    TileIndex FromTileIndex;

    SerializedMoveInfo() = default;
    explicit SerializedMoveInfo(const MoveInfo& pMove);
    explicit SerializedMoveInfo(const PropertyBag& pBag);

    void Write(PropertyBag& pBag) const;
    // A new move record over the table's pieces on those squares (none where nothing stands).
    MoveInfoPtr ToMoveInfo(const ChessTable& pTable) const;

    bool operator==(const SerializedMoveInfo&) const = default;
};

} // namespace ChessEngine::Serialization
