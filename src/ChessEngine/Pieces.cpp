/*
 * Supplies the movement rules of the pieces and the side effects a change of square sets off. Move
 * generation appends target squares to the caller's list, while attack generation appends pairs of
 * landing square and captured square and takes account of squares the spoof marks as vacated. Most
 * pieces only feed a shared offset table to ray or jump helpers of the base class; pawns and kings
 * add rules that read the move count, the board and the game's eligible en passant pawn. After its
 * square has changed, a pawn may promote and a king may bring a rook across.
 */
#include "ChessEngine/Pieces.hpp"

#include "ChessEngine/ChessTable.hpp"
#include "ChessEngine/Instance.hpp"

namespace ChessEngine {

namespace {
// Each pair is a file step and a row step. The queen walks these rays as well as the rook's, so an
// edit here changes both bishop and queen.
constexpr std::int32_t BishopRays[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
constexpr std::int32_t RookRays[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
constexpr std::int32_t KnightJumps[8][2] = {{-2, 1}, {-2, -1}, {2, 1}, {2, -1}, {-1, 2}, {1, 2}, {-1, -2}, {1, -2}};
// These are the eight directions of the two ray tables, but the king takes them through the jump
// helpers, so each is a single step.
constexpr std::int32_t KingSteps[8][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// White gets the capital and Black the small letter, as FEN writes them. The shift needs a capital
// from A to Z: for 'P', 80 - 65 + 97 gives 112, which is 'p'.
std::string Letter(ChessColor pColor, char pWhite) {
    return std::string(1, pColor == ChessColor::White ? pWhite : static_cast<char>(pWhite - 'A' + 'a'));
}
} // namespace

// Pawn

Pawn::Pawn(ChessTable* pTable, ChessColor pColor, TileIndex pIndex)
    : ChessPiece(ChessPieceType::Pawn, pTable, pColor, pIndex) {}

// The partner in enPassanting is left empty, since copying the pointer could tie the new pawn to
// one on another table. Whoever copies a table has to link the partners afterwards.
Pawn::Pawn(ChessTable* pTable, const Pawn& pOther) : ChessPiece(ChessPieceType::Pawn, pTable, pOther) {}

// Tells only where the pawn stands, not whether it has moved. A white pawn placed on row 3 with a
// move count of zero gets false here, yet GenerateMoves still offers it the double step.
bool Pawn::IsOnStartingRow() const {
    return GetTileIndex().y == (Color == ChessColor::White ? SPAWN_ROW_INDEX_WHITE : SPAWN_ROW_INDEX_BLACK);
}

// Lists only forward steps onto empty squares; diagonal captures come from GenerateAttacks. TileAt
// gives null off the board, so each result is tested before use.
void Pawn::GenerateMoves(TileList& pOut) {
    const TileIndex at = GetTileIndex();
    ChessTableTile* ahead = TileAt(at.x, at.y + ForwardY());
    if (MoveCount > 0) {
        if (ahead != nullptr && ahead->Occupant() == nullptr)
            pOut.push_back(ahead);
        return;
    }
    // The double step depends on the move count alone, not on the rank.
    if (ahead != nullptr) {
        // A piece directly ahead also rules out the double step, because a pawn cannot jump.
        if (ahead->Occupant() != nullptr)
            return;
        pOut.push_back(ahead);
    }
    ChessTableTile* beyond = TileAt(at.x, at.y + 2 * ForwardY());
    if (beyond != nullptr && beyond->Occupant() == nullptr)
        pOut.push_back(beyond);
}

// Appends captures only, so a diagonal with nothing to take yields no entry. The spoof allows the
// question to be asked of a position in which certain squares count as vacated.
void Pawn::GenerateAttacks(AttackList& pOut, const AttackSpoof& pSpoof) {
    const TileIndex at = GetTileIndex();
    const std::int32_t forward = at.y + ForwardY();
    if (forward < 0 || forward > 7)
        return;
    // Without a table or game the ordinary captures are still found; only en passant drops out.
    const Instance* game = Table != nullptr ? Table->ChessInstance() : nullptr;
    for (const std::int32_t dx : {-1, 1}) {
        ChessTableTile* diagonal = TileAt(at.x + dx, forward);
        if (diagonal == nullptr)
            continue;
        if (PassesCaptureTest(diagonal, pSpoof)) {
            pOut.push_back({diagonal, diagonal});
            continue;
        }
        // En passant: only the real eligible pawn, of the other side, beside this one, and onto an empty square.
        if (game == nullptr || game->EnPassantEligible == nullptr)
            continue;
        // The passed pawn stands on this pawn's own row, not on the landing square. If the spoof
        // has vacated that square, there is nothing left to take.
        ChessTableTile* beside = TileAt(at.x + dx, at.y);
        if (beside == nullptr || pSpoof.IsVacated(beside))
            continue;
        const ChessPiece* passed = beside->Occupant();
        if (passed == nullptr || passed != game->EnPassantEligible.get() || passed->Color == Color)
            continue;
        if (diagonal->Occupant() != nullptr && !pSpoof.IsVacated(diagonal))
            continue;
        // The first tile is where the pawn lands, the second where the victim stands. A white pawn
        // on (4, 4) taking towards dx = 1 lands on (5, 5) and removes the pawn on (5, 4).
        pOut.push_back({diagonal, beside});
    }
}

// Completes the move record before the move is carried out. A capture already named by the caller
// is left alone, and a move that fails any en passant test passes through unchanged.
void Pawn::OnPreMoved(MoveInfo& pMove) {
    if (pMove.capturedPiece != nullptr || Table == nullptr)
        return;
    Instance* game = Table->ChessInstance();
    if (game == nullptr || game->EnPassantEligible == nullptr)
        return;
    const TileIndex from = pMove.fromTileIndex;
    const TileIndex to = pMove.toTileIndex;
    // Only a single diagonal step forward can be en passant; from (4, 4) White may reach (3, 5) or
    // (5, 5).
    if (!to.IsOnBoard() || (to.x - from.x != 1 && to.x - from.x != -1) || to.y != from.y + ForwardY())
        return;
    if (Table->PieceAt(to) != nullptr)
        return;
    const ChessPiece* passed = Table->PieceAt(TileIndex{to.x, from.y});
    if (passed == nullptr || passed != game->EnPassantEligible.get() || passed->Color == Color)
        return;
    // The record takes its reference to the pawn before the game's own is reset; the other way
    // round, the captured piece would be null.
    pMove.capturedPiece = game->EnPassantEligible;
    pMove.capturedTileIndex = passed->GetTileIndex();
    game->EnPassantEligible.reset();
}

// Runs when the pawn already stands on its new square, so GetTileIndex gives the target and
// pOldIndex the origin. White promotes on row 7, Black on row 0.
void Pawn::OnTileIndexChanged(bool pWasEmpty, TileIndex pOldIndex) {
    const std::int32_t lastRank = Color == ChessColor::White ? 7 : 0;
    if (GetTileIndex().y != lastRank || Table == nullptr || !IsListed())
        return;
    // This reference keeps the pawn alive to the end of the call, even when promotion takes it off
    // the table.
    auto self = std::static_pointer_cast<Pawn>(shared_from_this());
    if (Instance* game = Table->ChessInstance()) {
        game->QueenPawn(self, pOldIndex, pWasEmpty);
        return;
    }
    // A table without a game has nobody to run the promotion, so the pawn is exchanged for a queen
    // directly here.
    Table->CreateQueen(GetTileIndex(), Color);
    Table->DestroyPiece(this);
}

std::string Pawn::GetFENIdentifier() const {
    return Letter(Color, 'P');
}

// Rook

Rook::Rook(ChessTable* pTable, ChessColor pColor, TileIndex pIndex)
    : ChessPiece(ChessPieceType::Rook, pTable, pColor, pIndex) {}

// The side flag is carried over explicitly, because the base constructor knows nothing of it.
Rook::Rook(ChessTable* pTable, const Rook& pOther)
    : ChessPiece(ChessPieceType::Rook, pTable, pOther), IsKingSide(pOther.IsKingSide) {}

void Rook::OnCastled(const std::shared_ptr<ChessPiece>& pKing, TileIndex pPreCastleTile, TileIndex pPostCastleTile) {
    Castled.Invoke(pKing, pPreCastleTile, pPostCastleTile);
}

void Rook::GenerateMoves(TileList& pOut) {
    for (const auto& ray : RookRays)
        GenerateRayMoves(pOut, ray[0], ray[1]);
}

void Rook::GenerateAttacks(AttackList& pOut, const AttackSpoof& pSpoof) {
    for (const auto& ray : RookRays)
        GenerateRayAttacks(pOut, pSpoof, ray[0], ray[1]);
}

std::string Rook::GetFENIdentifier() const {
    return Letter(Color, 'R');
}

// Knight

Knight::Knight(ChessTable* pTable, ChessColor pColor, TileIndex pIndex)
    : ChessPiece(ChessPieceType::Knight, pTable, pColor, pIndex) {}

Knight::Knight(ChessTable* pTable, const Knight& pOther) : ChessPiece(ChessPieceType::Knight, pTable, pOther) {}

void Knight::GenerateMoves(TileList& pOut) {
    for (const auto& jump : KnightJumps)
        GenerateJumpMove(pOut, jump[0], jump[1]);
}

void Knight::GenerateAttacks(AttackList& pOut, const AttackSpoof& pSpoof) {
    for (const auto& jump : KnightJumps)
        GenerateJumpAttack(pOut, pSpoof, jump[0], jump[1]);
}

std::string Knight::GetFENIdentifier() const {
    return Letter(Color, 'N');
}

// Bishop

Bishop::Bishop(ChessTable* pTable, ChessColor pColor, TileIndex pIndex)
    : ChessPiece(ChessPieceType::Bishop, pTable, pColor, pIndex) {}

Bishop::Bishop(ChessTable* pTable, const Bishop& pOther) : ChessPiece(ChessPieceType::Bishop, pTable, pOther) {}

void Bishop::GenerateMoves(TileList& pOut) {
    for (const auto& ray : BishopRays)
        GenerateRayMoves(pOut, ray[0], ray[1]);
}

void Bishop::GenerateAttacks(AttackList& pOut, const AttackSpoof& pSpoof) {
    for (const auto& ray : BishopRays)
        GenerateRayAttacks(pOut, pSpoof, ray[0], ray[1]);
}

std::string Bishop::GetFENIdentifier() const {
    return Letter(Color, 'B');
}

// Queen

Queen::Queen(ChessTable* pTable, ChessColor pColor, TileIndex pIndex)
    : ChessPiece(ChessPieceType::Queen, pTable, pColor, pIndex) {}

Queen::Queen(ChessTable* pTable, const Queen& pOther) : ChessPiece(ChessPieceType::Queen, pTable, pOther) {}

void Queen::GenerateMoves(TileList& pOut) {
    for (const auto& ray : BishopRays)
        GenerateRayMoves(pOut, ray[0], ray[1]);
    for (const auto& ray : RookRays)
        GenerateRayMoves(pOut, ray[0], ray[1]);
}

void Queen::GenerateAttacks(AttackList& pOut, const AttackSpoof& pSpoof) {
    for (const auto& ray : BishopRays)
        GenerateRayAttacks(pOut, pSpoof, ray[0], ray[1]);
    for (const auto& ray : RookRays)
        GenerateRayAttacks(pOut, pSpoof, ray[0], ray[1]);
}

std::string Queen::GetFENIdentifier() const {
    return Letter(Color, 'Q');
}

// King

King::King(ChessTable* pTable, ChessColor pColor, TileIndex pIndex)
    : ChessPiece(ChessPieceType::King, pTable, pColor, pIndex) {}

King::King(ChessTable* pTable, const King& pOther) : ChessPiece(ChessPieceType::King, pTable, pOther) {}

void King::GenerateMoves(TileList& pOut) {
    for (const auto& step : KingSteps)
        GenerateJumpMove(pOut, step[0], step[1]);
    // The castling targets need no null test: CanCastleTowards has found a rook three or four
    // files away, so the square two files away is on the board.
    const TileIndex at = GetTileIndex();
    if (CanCastleTowards(1))
        pOut.push_back(TileAt(at.x + 2, at.y));
    if (CanCastleTowards(-1))
        pOut.push_back(TileAt(at.x - 2, at.y));
}

// Checks everything castling needs without changing the position: an unmoved king and rook of one
// colour, empty squares between them, and no enemy attack on the king's path.
bool King::CanCastleTowards(std::int32_t pDirection) {
    if (MoveCount != 0 || Table == nullptr)
        return false;
    const TileIndex at = GetTileIndex();
    // From file 4 the rook is expected on file 7 or file 0.
    const std::int32_t rookDistance = pDirection > 0 ? 3 : 4;
    ChessTableTile* rookTile = TileAt(at.x + pDirection * rookDistance, at.y);
    if (rookTile == nullptr)
        return false;
    // The cast turns both an empty square and a piece of another kind into null, so one test
    // rejects both.
    const auto* rook = dynamic_cast<const Rook*>(rookTile->Occupant());
    if (rook == nullptr || rook->Color != Color || rook->MoveCount != 0)
        return false;
    // Queen side from file 4 this looks at files 3, 2 and 1; king side at 5 and 6. They lie
    // between two squares on the board, so TileAt cannot return null here.
    for (std::int32_t step = 1; step < rookDistance; ++step) {
        if (TileAt(at.x + pDirection * step, at.y)->Occupant() != nullptr)
            return false;
    }
    // The king may not castle out of check, through an attacked square or into check. The squares beyond, the
    // b-file square on the queen side included, may be attacked.
    for (std::int32_t step = 0; step <= 2; ++step) {
        if (IsSquareAttackedByEnemy(TileAt(at.x + pDirection * step, at.y)))
            return false;
    }
    return true;
}

// Castling is left out because it can capture nothing.
void King::GenerateAttacks(AttackList& pOut, const AttackSpoof& pSpoof) {
    for (const auto& step : KingSteps)
        GenerateJumpAttack(pOut, pSpoof, step[0], step[1]);
}

// Castling is recognised from the finished king move, so the mover passes no special flag. The
// rights were checked in CanCastleTowards and are not checked again.
void King::OnTileIndexChanged(bool pWasEmpty, TileIndex pOldIndex) {
    const TileIndex now = GetTileIndex();
    if (now.y != pOldIndex.y || Table == nullptr || !IsListed())
        return;
    TileIndex rookFrom;
    TileIndex rookTo;
    // King side, a king going from file 4 to 6 fetches the rook from 7 to 5; queen side, going to
    // file 2 fetches it from 0 to 3.
    if (now.x - pOldIndex.x == 2) {
        rookFrom = {now.x + 1, now.y};
        rookTo = {now.x - 1, now.y};
    } else if (now.x - pOldIndex.x == -2) {
        rookFrom = {now.x - 2, now.y};
        rookTo = {now.x + 1, now.y};
    } else {
        return;
    }
    // Without a piece on the rook's square the king has only stepped sideways.
    ChessPiece* rookPiece = Table->PieceAt(rookFrom);
    if (rookPiece == nullptr)
        return;
    const auto rook = rookPiece->shared_from_this();
    rook->SetTileIndex(rookTo);
    OnCastled(rook, rookFrom, rookTo);
}

// Handlers run in a fixed order: the king's, then the rook's, then the table's. By then both
// pieces have reached their new squares, and the tiles passed are the rook's.
void King::OnCastled(const std::shared_ptr<ChessPiece>& pRook, TileIndex pPreCastleTile, TileIndex pPostCastleTile) {
    const auto self = shared_from_this();
    Castled.Invoke(pRook, pPreCastleTile, pPostCastleTile);
    if (auto rook = std::dynamic_pointer_cast<Rook>(pRook))
        rook->OnCastled(self, pPreCastleTile, pPostCastleTile);
    if (Table != nullptr)
        Table->Internal_OnCastle(self, pRook, pPreCastleTile, pPostCastleTile);
}

std::string King::GetFENIdentifier() const {
    return Letter(Color, 'K');
}

} // namespace ChessEngine
