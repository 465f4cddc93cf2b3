/*
 * Generates a piece's moves and captures, drops those that would leave its own king attacked, and
 * carries out a move on the table. Rays and jumps produce the raw lists, which override callbacks
 * may change before the GetValid methods test each entry against the enemies' attacks. Those tests
 * move nothing: an AttackSpoof tells the generators which tile to take as occupied and which as
 * empty. Move then changes the square, removes the captured piece and notifies the table, in that
 * order.
 */
#include "ChessEngine/ChessPiece.hpp"

#include "ChessEngine/ChessTable.hpp"
#include "ChessEngine/Instance.hpp"

namespace ChessEngine {

ChessPiece::ChessPiece(ChessPieceType pKind, ChessTable* pTable, ChessColor pColor, TileIndex pIndex)
    : Table(pTable), Color(pColor), m_Kind(pKind), m_TileIndex(pIndex) {}

// Gives an existing piece's colour, square, move count and captured flag to a piece of another
// kind; its callbacks and listeners are not carried over.
ChessPiece::ChessPiece(ChessPieceType pKind, ChessTable* pTable, const ChessPiece& pOther)
    : Table(pTable), Color(pOther.Color), IsCaptured(pOther.IsCaptured), MoveCount(pOther.MoveCount), m_Kind(pKind),
      m_TileIndex(pOther.m_TileIndex) {}

void ChessPiece::SetTileIndex(TileIndex pIndex) {
    // Judged before the index changes, so OnTileIndexChanged learns how the square was before this
    // piece arrived. A captured piece still found there counts as empty.
    bool wasEmpty = true;
    if (Table != nullptr) {
        const ChessPiece* there = Table->GetTile(pIndex).Occupant();
        wasEmpty = there == nullptr || there->IsCaptured;
    }
    const TileIndex old = m_TileIndex;
    m_TileIndex = pIndex;
    ++MoveCount;
    if (m_Listed && Table != nullptr)
        Table->Internal_OnPieceRelocated(this, old, pIndex);
    OnTileIndexChanged(wasEmpty, old);
}

ChessTableTile* ChessPiece::Tile() const {
    return Table != nullptr ? &Table->GetTile(m_TileIndex) : nullptr;
}

ChessPiece* ChessPiece::OccupantOf(const ChessTableTile* pTile) {
    return pTile->Occupant();
}

ChessTableTile* ChessPiece::TileAt(std::int32_t pX, std::int32_t pY) const {
    return Table != nullptr ? Table->FindTile(pX, pY) : nullptr;
}

bool ChessPiece::PassesCaptureTest(const ChessTableTile* pTile, const AttackSpoof& pSpoof) const {
    // This comes first, so the spoofed tile can be captured whatever really stands on it, even
    // nothing or a piece of the same colour.
    if (pTile == pSpoof.occupied)
        return true;
    if (pSpoof.IsVacated(pTile))
        return false;
    const ChessPiece* piece = pTile->Occupant();
    return piece != nullptr && piece->Color != Color;
}

void ChessPiece::GenerateRayMoves(TileList& pOut, std::int32_t pDx, std::int32_t pDy) const {
    // The loop ends only where TileAt gives null or a piece stands. From x 0 with a piece at x 3,
    // a ray to the right yields x 1 and x 2.
    for (std::int32_t x = m_TileIndex.x + pDx, y = m_TileIndex.y + pDy;; x += pDx, y += pDy) {
        ChessTableTile* tile = TileAt(x, y);
        if (tile == nullptr || tile->Occupant() != nullptr)
            return;
        pOut.push_back(tile);
    }
}

void ChessPiece::GenerateRayAttacks(AttackList& pOut, const AttackSpoof& pSpoof, std::int32_t pDx,
                                    std::int32_t pDy) const {
    for (std::int32_t x = m_TileIndex.x + pDx, y = m_TileIndex.y + pDy;; x += pDx, y += pDy) {
        ChessTableTile* tile = TileAt(x, y);
        if (tile == nullptr)
            return;
        // Tested before the real occupant, so the tile blocks the ray even when empty. Say a rook
        // at x 0 faces a king at x 7 and a piece goes from x 2 to x 5: the ray passes the vacated
        // x 2, hits x 5 and stops, so the king stays shielded.
        if (tile == pSpoof.occupied) {
            pOut.push_back({tile, tile});
            return;
        }
        const ChessPiece* piece = tile->Occupant();
        if (piece == nullptr || pSpoof.IsVacated(tile))
            continue;
        if (piece->Color != Color)
            pOut.push_back({tile, tile});
        return;
    }
}

void ChessPiece::GenerateJumpMove(TileList& pOut, std::int32_t pDx, std::int32_t pDy) const {
    ChessTableTile* tile = TileAt(m_TileIndex.x + pDx, m_TileIndex.y + pDy);
    if (tile != nullptr && tile->Occupant() == nullptr)
        pOut.push_back(tile);
}

void ChessPiece::GenerateJumpAttack(AttackList& pOut, const AttackSpoof& pSpoof, std::int32_t pDx,
                                    std::int32_t pDy) const {
    ChessTableTile* tile = TileAt(m_TileIndex.x + pDx, m_TileIndex.y + pDy);
    if (tile != nullptr && PassesCaptureTest(tile, pSpoof))
        pOut.push_back({tile, tile});
}

// Gives the raw pattern without MovesOverrideCallback, which GetMoves applies.
TileList ChessPiece::GenerateMovesList() {
    TileList list;
    GenerateMoves(list);
    return list;
}

AttackList ChessPiece::GenerateAttacksList(ChessTableTile* pSpoofOccupiedTile, ChessTableTile* pSpoofUnoccupiedTile) {
    AttackList list;
    GenerateAttacks(list, AttackSpoof{pSpoofOccupiedTile, pSpoofUnoccupiedTile, nullptr});
    return list;
}

TileList ChessPiece::GetMoves() {
    TileList list;
    GenerateMoves(list);
    if (MovesOverrideCallback)
        MovesOverrideCallback(list);
    return list;
}

AttackList ChessPiece::GetAttacks(ChessTableTile* pSpoofOccupiedTile, ChessTableTile* pSpoofUnoccupiedTile) {
    AttackList list;
    GetAttacksInto(list, AttackSpoof{pSpoofOccupiedTile, pSpoofUnoccupiedTile, nullptr});
    return list;
}

// Generation appends to pOut, so callers that reuse one list clear it before each piece.
void ChessPiece::GetAttacksInto(AttackList& pOut, const AttackSpoof& pSpoof) {
    if (AttacksOverrideCallback) {
        // The callback may change the table, even remove this piece; keep it alive until it returns.
        const auto keep = shared_from_this();
        GenerateAttacks(pOut, pSpoof);
        AttacksOverrideCallback(pOut);
        return;
    }
    GenerateAttacks(pOut, pSpoof);
}

// Looks at the real occupants, not the spoofed ones. A king being moved still stands on its old
// tile here, so the callers test its landing square separately.
bool ChessPiece::HitsOwnKing(const AttackList& pAttacks) const {
    for (const AttackInfo& attack : pAttacks) {
        if (attack.attackTile == nullptr)
            continue;
        const ChessPiece* piece = attack.attackTile->Occupant();
        if (piece != nullptr && piece->m_Kind == ChessPieceType::King && piece->Color == Color)
            return true;
    }
    return false;
}

bool ChessPiece::IsSquareAttackedByEnemy(ChessTableTile* pTile) const {
    if (Table == nullptr)
        return false;
    AttackList attacks;
    // The generators list captures, so an empty square would not show up as attacked; spoofing it
    // as occupied makes every enemy that could take there report it.
    const AttackSpoof spoof{pTile, nullptr, nullptr};
    const auto& pieces = Table->Pieces();
    // Walked by index with the size read anew each time, because an attack callback may change the
    // table and so invalidate iterators.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        ChessPiece* enemy = pieces[i].get();
        if (enemy->Color == Color)
            continue;
        attacks.clear();
        enemy->GetAttacksInto(attacks, spoof);
        if (ChessTableTile::IsTileThreatened(attacks, pTile))
            return true;
    }
    return false;
}

// Tests each target as if this piece had left its tile and stood there, and keeps it when no enemy
// then reaches the king. Without a table, only the callback can refuse a move.
TileList ChessPiece::GetValidMoves() {
    const auto keep = shared_from_this();
    TileList list = GetMoves();
    ChessTableTile* own = Table != nullptr ? Tile() : nullptr;
    const bool isKing = m_Kind == ChessPieceType::King;
    AttackList attacks;
    // Going backwards, an erase shifts only entries that have already been tested.
    for (std::size_t i = list.size(); i-- > 0;) {
        ChessTableTile* target = list[i];
        bool valid = true;
        if (Table != nullptr) {
            const AttackSpoof spoof{target, own, nullptr};
            const auto& pieces = Table->Pieces();
            for (std::size_t e = 0; valid && e < pieces.size(); ++e) {
                ChessPiece* enemy = pieces[e].get();
                if (enemy->Color == Color)
                    continue;
                attacks.clear();
                enemy->GetAttacksInto(attacks, spoof);
                if (isKing && ChessTableTile::IsTileThreatened(attacks, target))
                    valid = false;
                else if (HitsOwnKing(attacks))
                    valid = false;
            }
        }
        // Runs for refused targets as well and before the erase, so a change it makes to the
        // verdict counts both ways.
        if (IsMoveValidCallback)
            IsMoveValidCallback(target, valid);
        if (!valid)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return list;
}

AttackList ChessPiece::GetValidAttacks() {
    const auto keep = shared_from_this();
    AttackList list = GetAttacks(nullptr, nullptr);
    ChessTableTile* own = Table != nullptr ? Tile() : nullptr;
    const bool isKing = m_Kind == ChessPieceType::King;
    AttackList attacks;
    for (std::size_t i = list.size(); i-- > 0;) {
        const AttackInfo capture = list[i];
        bool valid = true;
        // An entry without both tiles skips the king test and stays valid unless the callback
        // refuses it.
        if (Table != nullptr && capture.moveToTile != nullptr && capture.attackTile != nullptr) {
            // The piece taken no longer blocks anything, also when it stands beside the landing square (en passant).
            const ChessTableTile* taken = capture.attackTile != capture.moveToTile ? capture.attackTile : nullptr;
            // Example of en passant: a pawn on (4,4) takes one on (3,4) and lands on (3,5). Both
            // (4,4) and (3,4) count as empty, so a rook along that row is seen to reach the king
            // behind them.
            const AttackSpoof spoof{capture.moveToTile, own, taken};
            const TileIndex takenIndex = capture.attackTile->GetTileIndex();
            const auto& pieces = Table->Pieces();
            for (std::size_t e = 0; valid && e < pieces.size(); ++e) {
                ChessPiece* enemy = pieces[e].get();
                // The piece to be taken is still listed during the test. Unless skipped, its own
                // attack on the king would rule out the very capture that removes it.
                if (enemy->Color == Color || enemy->m_TileIndex == takenIndex)
                    continue;
                attacks.clear();
                enemy->GetAttacksInto(attacks, spoof);
                if (isKing && ChessTableTile::IsTileThreatened(attacks, capture.moveToTile))
                    valid = false;
                else if (HitsOwnKing(attacks))
                    valid = false;
            }
        }
        if (IsAttackValidCallback)
            IsAttackValidCallback(capture, valid);
        if (!valid)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return list;
}

MoveInfoPtr ChessPiece::Move(TileIndex pToTileIndex, std::shared_ptr<ChessPiece> pAttackingPiece) {
    // The record holds this piece, so a pawn that promotes and leaves the list stays alive through its own move.
    auto move = std::make_shared<MoveInfo>();
    move->piece = shared_from_this();
    move->fromTileIndex = m_TileIndex;
    move->toTileIndex = pToTileIndex;
    // Taken from the captured piece, as its square may differ from the target, and read before the
    // pointer is moved from on the next assignment.
    if (pAttackingPiece != nullptr)
        move->capturedTileIndex = pAttackingPiece->GetTileIndex();
    move->capturedPiece = std::move(pAttackingPiece);

    if (Table != nullptr)
        Table->Internal_OnPreChessPieceMoved(*move);
    OnPreMoved(*move);
    // The captured piece is removed only after this, so in an ordinary capture SetTileIndex still
    // finds it on the target and reports the square as not empty.
    SetTileIndex(pToTileIndex);
    if (move->capturedPiece != nullptr)
        move->capturedPiece->Capture(*move);
    Moved.Invoke(*move);
    // By now the captured piece has left the table and the listeners of Moved have run; the table
    // receives the shared record itself, not just a reference.
    if (Table != nullptr)
        Table->Internal_OnChessPieceMoved(move);
    OnPostMoved(*move);
    return move;
}

// The flag is set before the table drops the piece, so code run by that removal already sees it as
// captured. `keep` holds the piece until its listeners have been told, which requires that a
// shared_ptr owns it.
void ChessPiece::Capture(const MoveInfo& pMove) {
    const auto keep = shared_from_this();
    IsCaptured = true;
    if (Table != nullptr)
        Table->DestroyPiece(this);
    Captured.Invoke(pMove);
}

} // namespace ChessEngine
