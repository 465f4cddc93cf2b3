/*
 * Converts live pieces, tables, games and moves into value records, carries those records into and
 * out of property bags, and rebuilds or resets tables and games from them. Saving goes from the
 * game through its table to each piece, and loading follows the same nesting. Squares take the
 * place of pointers: the eligible pawn and a pawn's partner are stored as tile indices and looked
 * up on the new board, so the pieces must exist before such a link is resolved. Each Write must
 * use the keys its reading constructor asks for, because a missing key throws.
 */
#include "ChessEngine/Serialization/Snapshots.hpp"

#include "ChessEngine/ChessTable.hpp"
#include "ChessEngine/Instance.hpp"

#include <stdexcept>

namespace ChessEngine::Serialization {

void WriteTileIndex(PropertyBag& pBag, const TileIndex& pIndex) {
    pBag.SetInt("x", pIndex.x);
    pBag.SetInt("y", pIndex.y);
}

TileIndex ReadTileIndex(const PropertyBag& pBag) {
    return {pBag.GetInt("x"), pBag.GetInt("y")};
}

namespace {
// Each square gets a bag of its own, so a record with several squares, such as a move, does not
// overwrite one "x" and "y" with the next.
void SetTile(PropertyBag& pBag, std::string_view pKey, const TileIndex& pIndex) {
    PropertyBag tile;
    WriteTileIndex(tile, pIndex);
    pBag.SetBag(pKey, std::move(tile));
}

TileIndex GetTile(const PropertyBag& pBag, std::string_view pKey) {
    return ReadTileIndex(pBag.GetBag(pKey));
}
} // namespace

// Pieces

SerializedChessPiece::SerializedChessPiece(const ChessPiece& pPiece)
    : Color(pPiece.Color), IsCaptured(pPiece.IsCaptured), MoveCount(pPiece.MoveCount),
      PieceType(pPiece.GetChessPieceType()), Tile(pPiece.GetTileIndex()) {}

// Derived records hand this constructor their own bag, so base and derived fields lie side by side
// in it and need distinct keys.
SerializedChessPiece::SerializedChessPiece(const PropertyBag& pBag)
    : Color(static_cast<ChessColor>(pBag.GetInt("Color"))), IsCaptured(pBag.GetBool("IsCaptured")),
      MoveCount(pBag.GetInt("MoveCount")), PieceType(static_cast<ChessPieceType>(pBag.GetInt("PieceType"))),
      Tile(GetTile(pBag, "TileIndex")) {}

void SerializedChessPiece::Write(PropertyBag& pBag) const {
    // Enums are stored as their integer values, so renumbering the enumerators would change the
    // meaning of bags already written.
    pBag.SetInt("Color", static_cast<std::int32_t>(Color));
    pBag.SetBool("IsCaptured", IsCaptured);
    pBag.SetInt("MoveCount", MoveCount);
    pBag.SetInt("PieceType", static_cast<std::int32_t>(PieceType));
    SetTile(pBag, "TileIndex", Tile);
}

SerializedPawn::SerializedPawn(const Pawn& pPawn) : SerializedChessPiece(pPawn) {
    // The link is weak: if no partner was set, or it no longer exists, the flag stays false and
    // the tile keeps its default.
    if (const auto partner = pPawn.enPassanting.lock()) {
        IsEnPassanting = true;
        EnPassantingTile = partner->GetTileIndex();
    }
}

SerializedPawn::SerializedPawn(const PropertyBag& pBag)
    : SerializedChessPiece(pBag), IsEnPassanting(pBag.GetBool("IsEnPassanting")),
      EnPassantingTile(GetTile(pBag, "EnPassantingTile")) {}

void SerializedPawn::Write(PropertyBag& pBag) const {
    SerializedChessPiece::Write(pBag);
    pBag.SetBool("IsEnPassanting", IsEnPassanting);
    // The tile is written even when the flag is false, because the reading constructor fetches it
    // unconditionally.
    SetTile(pBag, "EnPassantingTile", EnPassantingTile);
}

SerializedRook::SerializedRook(const Rook& pRook) : SerializedChessPiece(pRook), IsKingSide(pRook.IsKingSide) {}

SerializedRook::SerializedRook(const PropertyBag& pBag)
    : SerializedChessPiece(pBag), IsKingSide(pBag.GetBool("IsKingSide")) {}

void SerializedRook::Write(PropertyBag& pBag) const {
    SerializedChessPiece::Write(pBag);
    pBag.SetBool("IsKingSide", IsKingSide);
}

// Gives a base reference to whichever record the variant holds, without slicing, so virtual calls
// and dynamic_cast still see the real type. The reference is valid only while the variant lives
// and keeps its value. The explicit return type is needed, or the lambda would return copies of
// differing types.
const SerializedChessPiece& AsPieceRecord(const SerializedPieceRecord& pRecord) {
    return std::visit([](const auto& record) -> const SerializedChessPiece& { return record; }, pRecord);
}

// Table

SerializedChessTable::SerializedChessTable(const ChessTable& pTable) {
    SerializedPieces.reserve(pTable.Pieces().size());
    // Records follow the table's piece order. Pawns and rooks are picked out first, since storing
    // them as the plain base record would lose their extra fields.
    for (const auto& piece : pTable.Pieces()) {
        if (const auto* pawn = dynamic_cast<const Pawn*>(piece.get()))
            SerializedPieces.emplace_back(SerializedPawn(*pawn));
        else if (const auto* rook = dynamic_cast<const Rook*>(piece.get()))
            SerializedPieces.emplace_back(SerializedRook(*rook));
        else
            SerializedPieces.emplace_back(SerializedChessPiece(*piece));
    }
    SerializedPieceCount = static_cast<std::int32_t>(SerializedPieces.size());
}

// Reads as many records as the count says, from numbered keys: the first is "SerializedPieces0"
// with its type under "SerializedPieces0_Type". A count above the number of stored records throws
// at the first missing key, and a count of zero leaves the list empty.
SerializedChessTable::SerializedChessTable(const PropertyBag& pBag)
    : SerializedPieceCount(pBag.GetInt("SerializedPieceCount")) {
    for (std::int32_t i = 0; i < SerializedPieceCount; ++i) {
        const std::string key = "SerializedPieces" + std::to_string(i);
        const std::string& type = pBag.GetString(key + "_Type");
        const PropertyBag& record = pBag.GetBag(key);
        // Any type name other than these two is read as a plain piece record.
        if (type == "SerializedPawn")
            SerializedPieces.emplace_back(SerializedPawn(record));
        else if (type == "SerializedRook")
            SerializedPieces.emplace_back(SerializedRook(record));
        else
            SerializedPieces.emplace_back(SerializedChessPiece(record));
    }
}

// The count is written from its own field while the records come from the list, so code that fills
// a snapshot by hand must keep the two equal.
void SerializedChessTable::Write(PropertyBag& pBag) const {
    pBag.SetInt("SerializedPieceCount", SerializedPieceCount);
    for (std::size_t i = 0; i < SerializedPieces.size(); ++i) {
        const SerializedChessPiece& record = AsPieceRecord(SerializedPieces[i]);
        const std::string key = "SerializedPieces" + std::to_string(i);
        // The type name is virtual and tells the reading constructor which record class to build.
        pBag.SetString(key + "_Type", record.TypeName());
        PropertyBag nested;
        record.Write(nested);
        pBag.SetBag(key, std::move(nested));
    }
}

// Game

SerializedChessInstance::SerializedChessInstance(const Instance& pGame)
    : Turn(pGame.turn), SerializedTable(pGame.Table()), FullMoveCounter(pGame.FullMoveCounter),
      HalfMovesClock(pGame.HalfMovesClock), IsEnPassantEligible(pGame.EnPassantEligible != nullptr),
      EnPassantEligibleTile(pGame.EnPassantEligible != nullptr ? pGame.EnPassantEligible->GetTileIndex() : TileIndex{}),
      IsEnPassantSet(pGame.IsEnPassantSet()) {}

SerializedChessInstance::SerializedChessInstance(const PropertyBag& pBag)
    : Turn(static_cast<ChessColor>(pBag.GetInt("Turn"))), SerializedTable(pBag.GetBag("SerializedTable")),
      FullMoveCounter(pBag.GetInt("FullMoveCounter")), HalfMovesClock(pBag.GetInt("HalfMovesClock")),
      IsEnPassantEligible(pBag.GetBool("IsEnPassantEligible")),
      EnPassantEligibleTile(GetTile(pBag, "EnPassantEligibleTile")), IsEnPassantSet(pBag.GetBool("IsEnPassantSet")) {}

void SerializedChessInstance::Write(PropertyBag& pBag) const {
    pBag.SetInt("Turn", static_cast<std::int32_t>(Turn));
    pBag.SetInt("FullMoveCounter", FullMoveCounter);
    pBag.SetInt("HalfMovesClock", HalfMovesClock);
    // The flag decides whether the tile means anything; with no eligible pawn, the tile written is
    // merely the default one.
    pBag.SetBool("IsEnPassantEligible", IsEnPassantEligible);
    SetTile(pBag, "EnPassantEligibleTile", EnPassantEligibleTile);
    pBag.SetBool("IsEnPassantSet", IsEnPassantSet);
    PropertyBag table;
    SerializedTable.Write(table);
    pBag.SetBag("SerializedTable", std::move(table));
}

// Move

SerializedMoveInfo::SerializedMoveInfo(const MoveInfo& pMove)
    : IsCapture(pMove.capturedPiece != nullptr), CapturedTileIndex(pMove.capturedTileIndex),
      ToTileIndex(pMove.toTileIndex), FromTileIndex(pMove.fromTileIndex) {}

SerializedMoveInfo::SerializedMoveInfo(const PropertyBag& pBag)
    : IsCapture(pBag.GetBool("IsCapture")), CapturedTileIndex(GetTile(pBag, "CapturedTileIndex")),
      ToTileIndex(GetTile(pBag, "ToTileIndex")), FromTileIndex(GetTile(pBag, "FromTileIndex")) {}

void SerializedMoveInfo::Write(PropertyBag& pBag) const {
    pBag.SetBool("IsCapture", IsCapture);
    SetTile(pBag, "CapturedTileIndex", CapturedTileIndex);
    SetTile(pBag, "ToTileIndex", ToTileIndex);
    SetTile(pBag, "FromTileIndex", FromTileIndex);
}

// Looks the pieces up by square, so the table must be in the position from before the move;
// afterwards the origin square no longer holds the moving piece.
MoveInfoPtr SerializedMoveInfo::ToMoveInfo(const ChessTable& pTable) const {
    auto move = std::make_shared<MoveInfo>();
    move->fromTileIndex = FromTileIndex;
    move->toTileIndex = ToTileIndex;
    move->capturedTileIndex = CapturedTileIndex;
    if (ChessPiece* piece = pTable.PieceAt(FromTileIndex))
        move->piece = piece->shared_from_this();
    // The captured square is consulted only for captures, so a quiet move keeps a null captured
    // piece whatever stands there. It is stored apart from the target because the two differ in en
    // passant.
    if (IsCapture) {
        if (ChessPiece* captured = pTable.PieceAt(CapturedTileIndex))
            move->capturedPiece = captured->shared_from_this();
    }
    return move;
}

} // namespace ChessEngine::Serialization

namespace ChessEngine {

using namespace Serialization;

// Rebuilding tables and games from snapshots.

ChessTable::ChessTable(Instance* pGame, const SerializedChessTable& pRecord) : m_Game(pGame) {
    // The tiles must exist before any piece can be placed on them.
    CreateTiles();
    LoadPieces(pRecord);
}

// Replaces the pieces but not the tiles. The old pieces go first so that the new ones find an
// empty board.
void ChessTable::SetState(const SerializedChessTable& pRecord) {
    DestroyChessPieces();
    LoadPieces(pRecord);
}

// Uses a checked access, so a count larger than the list throws std::out_of_range. The event fires
// once, after the last piece has been placed.
void ChessTable::LoadPieces(const SerializedChessTable& pRecord) {
    for (std::int32_t i = 0; i < pRecord.SerializedPieceCount; ++i)
        CreateSerializedPiece(AsPieceRecord(pRecord.SerializedPieces.at(static_cast<std::size_t>(i))));
    LoadedSerializedTable.Invoke(*this, pRecord);
}

// Returns null for a record of type None or when the factory makes no piece; LoadPieces ignores
// the result, so such records are passed over.
ChessTable::PiecePtr ChessTable::CreateSerializedPiece(const SerializedChessPiece& pRecord) {
    if (pRecord.PieceType == ChessPieceType::None)
        return nullptr;
    // A record read from outside may name any square; the board has only its own.
    if (!pRecord.Tile.IsOnBoard())
        throw std::out_of_range("Piece record on " + pRecord.Tile.ToString() + " is off the board");
    PiecePtr piece = CreatePieceByType(pRecord.PieceType, pRecord.Tile, pRecord.Color);
    if (piece == nullptr)
        return nullptr;
    // The factory makes an unmoved piece, so its history is restored here. Without the move count,
    // a rook that had moved could castle again and an advanced pawn could take a double step.
    piece->IsCaptured = pRecord.IsCaptured;
    piece->MoveCount = pRecord.MoveCount;
    // The cast finds the pawn and rook records because AsPieceRecord refers to the stored object
    // itself.
    if (const auto* pawnRecord = dynamic_cast<const SerializedPawn*>(&pRecord)) {
        auto* pawn = dynamic_cast<Pawn*>(piece.get());
        if (pawn != nullptr && pawnRecord->IsEnPassanting) {
            if (auto* partner = dynamic_cast<Pawn*>(PieceAt(pawnRecord->EnPassantingTile)))
                pawn->enPassanting = std::static_pointer_cast<Pawn>(partner->shared_from_this());
        }
    } else if (const auto* rookRecord = dynamic_cast<const SerializedRook*>(&pRecord)) {
        if (auto* rook = dynamic_cast<Rook*>(piece.get()))
            rook->IsKingSide = rookRecord->IsKingSide;
    }
    // Announced last, so handlers receive a piece whose recorded fields are already restored.
    CreatedSerializedChessPiece.Invoke(piece, pRecord);
    return piece;
}

Instance::Instance(const SerializedChessInstance& pSnapshot)
    : turn(pSnapshot.Turn), FullMoveCounter(pSnapshot.FullMoveCounter), HalfMovesClock(pSnapshot.HalfMovesClock),
      m_Table(std::make_unique<ChessTable>(this, pSnapshot.SerializedTable)), m_EnPassantSet(pSnapshot.IsEnPassantSet) {
    // Must follow the building of the table, since the pawn is looked up among its new pieces.
    ResolveEligibleFromSnapshot(pSnapshot);
    LoadedSerializedInstance.Invoke(pSnapshot);
}

// Resets the game in place: the table object is reused, so references to it stay valid, while its
// pieces are replaced by new ones.
void Instance::SetState(const SerializedChessInstance& pSnapshot) {
    // Comes before the table is loaded, so handlers of the table's events already read the new
    // turn and counters.
    ApplySnapshotFields(pSnapshot);
    m_Table->SetState(pSnapshot.SerializedTable);
    ResolveEligibleFromSnapshot(pSnapshot);
    LoadedSerializedInstance.Invoke(pSnapshot);
}

void Instance::ApplySnapshotFields(const SerializedChessInstance& pSnapshot) {
    FullMoveCounter = pSnapshot.FullMoveCounter;
    HalfMovesClock = pSnapshot.HalfMovesClock;
    turn = pSnapshot.Turn;
    m_EnPassantSet = pSnapshot.IsEnPassantSet;
}

void Instance::ResolveEligibleFromSnapshot(const SerializedChessInstance& pSnapshot) {
    // Clearing first drops any pawn from the previous position, so the result is null when the
    // snapshot names none.
    EnPassantEligible.reset();
    if (!pSnapshot.IsEnPassantEligible)
        return;
    // An empty square or a piece of another kind makes the cast null, and then no pawn is
    // eligible.
    if (auto* pawn = dynamic_cast<Pawn*>(m_Table->PieceAt(pSnapshot.EnPassantEligibleTile)))
        EnPassantEligible = std::static_pointer_cast<Pawn>(pawn->shared_from_this());
}

} // namespace ChessEngine
