/*
 * Keeps the ordered piece list and a per-square lookup in step, so that the piece on a square is
 * found without a scan. Pieces enter through Append and leave through RemoveAt, and a piece that
 * changes square is reported to Internal_OnPieceRelocated; all of these go through Place and Lift,
 * which maintain m_Board and m_Count. Tiles store no piece and ask their table each time. A
 * validated move starts at MovePieceToTile, which checks the target, has the piece perform the
 * move and then ends the turn on the game. Creation and removal events are raised after list and
 * lookup are updated, so handlers see the new state.
 */
#include "ChessEngine/ChessTable.hpp"

#include "ChessEngine/Errors.hpp"
#include "ChessEngine/Instance.hpp"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

namespace ChessEngine {

// ChessTableTile

ChessTableTile::ChessTableTile(ChessTable* pTable, TileIndex pIndex, ChessColor pColor)
    : m_Table(pTable), m_TileIndex(pIndex), m_Color(pColor) {}

// Takes the square and colour but not the other tile's table, so the new tile looks up pieces in
// pTable.
ChessTableTile::ChessTableTile(ChessTable* pTable, const ChessTableTile& pOther)
    : m_Table(pTable), m_TileIndex(pOther.m_TileIndex), m_Color(pOther.m_Color) {}

ChessPiece* ChessTableTile::Occupant() const {
    return m_Table != nullptr ? m_Table->PieceAt(m_TileIndex) : nullptr;
}

std::shared_ptr<ChessPiece> ChessTableTile::GetPiece() const {
    ChessPiece* piece = Occupant();
    return piece != nullptr ? piece->shared_from_this() : nullptr;
}

// Tiles are matched by address, so a piece whose generated targets belong to another table, such
// as a copy of this one, finds no match here and nothing happens.
void ChessTableTile::MovePieceToTile(const std::shared_ptr<ChessPiece>& pPiece) {
    if (pPiece == nullptr)
        return;
    const TileList moves = pPiece->GetValidMoves();
    const AttackList attacks = pPiece->GetValidAttacks();
    if (std::find(moves.begin(), moves.end(), this) == moves.end() && !IsTileAttackable(attacks, this))
        return;
    // A king is never taken. For en passant the landing square is empty and the pawn finds its capture itself.
    std::shared_ptr<ChessPiece> taken = GetPiece();
    if (taken != nullptr && taken->Kind() == ChessPieceType::King)
        return;
    // The occupant had to be read before this call, because afterwards the moving piece stands on
    // this square. EndTurn needs the finished move record, so it comes last.
    const MoveInfoPtr move = pPiece->Move(m_TileIndex, std::move(taken));
    if (m_Table != nullptr && m_Table->ChessInstance() != nullptr)
        m_Table->ChessInstance()->EndTurn(*move);
}

// Differs from IsTileAttackable only for en passant: when a white pawn on e5 takes a black pawn on
// d5, d5 is threatened while d6 is the tile that counts as attackable.
bool ChessTableTile::IsTileThreatened(const AttackList& pAttacks, const ChessTableTile* pTile) {
    return std::any_of(pAttacks.begin(), pAttacks.end(),
                       [pTile](const AttackInfo& attack) { return attack.attackTile == pTile; });
}

bool ChessTableTile::IsTileAttackable(const AttackList& pAttacks, const ChessTableTile* pTile) {
    return std::any_of(pAttacks.begin(), pAttacks.end(),
                       [pTile](const AttackInfo& attack) { return attack.moveToTile == pTile; });
}

// ChessTable

ChessTable::ChessTable(Instance* pGame) : m_Game(pGame) {
    CreateTiles();
}

ChessTable::ChessTable(Instance* pGame, const ChessTable& pOther) : m_Game(pGame) {
    CreateTiles();
    CopyPiecesFrom(pOther);
}

ChessTable::~ChessTable() {
    for (auto& piece : m_ChessPieces) {
        piece->m_Listed = false;
        // Table is a public field, so it is cleared only while it still names this table.
        if (piece->Table == this)
            piece->Table = nullptr;
    }
    // Removed pieces may be kept alive by move records or handlers; the weak references reach
    // those without having prolonged their lives.
    for (auto& departed : m_Departed) {
        if (auto piece = departed.lock(); piece != nullptr && piece->Table == this)
            piece->Table = nullptr;
    }
}

void ChessTable::CreateTiles() {
    // Pieces, move lists and callers hold raw tile pointers, so the vector must not reallocate or
    // grow after this. The nesting, x outside and y inside, gives index x * 8 + y, which FindTile
    // relies on: e4 is (4, 3), index 35.
    m_Tiles.reserve(64);
    for (std::int32_t x = 0; x < 8; ++x) {
        for (std::int32_t y = 0; y < 8; ++y)
            m_Tiles.emplace_back(this, TileIndex{x, y}, (x + y) % 2 == 0 ? ChessColor::Black : ChessColor::White);
    }
}

// Works in two passes, since a pawn's en passant partner may come later in the list and have no
// copy yet during the first. It expects an empty list, so that index i means the same piece in
// both tables.
void ChessTable::CopyPiecesFrom(const ChessTable& pOther) {
    for (const auto& source : pOther.m_ChessPieces) {
        const ChessPiece& piece = *source;
        // typeid matches the exact class, so a type derived from Pawn, for example, is rejected
        // with an exception rather than copied as a plain Pawn.
        const std::type_info& type = typeid(piece);
        PiecePtr copy;
        if (type == typeid(Pawn))
            copy = std::make_shared<Pawn>(this, static_cast<const Pawn&>(piece));
        else if (type == typeid(Rook))
            copy = std::make_shared<Rook>(this, static_cast<const Rook&>(piece));
        else if (type == typeid(Knight))
            copy = std::make_shared<Knight>(this, static_cast<const Knight&>(piece));
        else if (type == typeid(Bishop))
            copy = std::make_shared<Bishop>(this, static_cast<const Bishop&>(piece));
        else if (type == typeid(Queen))
            copy = std::make_shared<Queen>(this, static_cast<const Queen&>(piece));
        else if (type == typeid(King))
            copy = std::make_shared<King>(this, static_cast<const King&>(piece));
        else
            throw ArgumentError(std::string("Unknown ChessPiece type: ") + type.name(), "pOther");
        Append(std::move(copy));
    }
    for (std::size_t i = 0; i < m_ChessPieces.size(); ++i) {
        const auto* sourcePawn = dynamic_cast<const Pawn*>(pOther.m_ChessPieces[i].get());
        if (sourcePawn == nullptr)
            continue;
        // The source's partner belongs to the other table, so the copy is linked to the pawn on
        // the same square of this one. An expired partner, or a square with no pawn here, leaves
        // the link unset by this pass.
        if (const auto partner = sourcePawn->enPassanting.lock()) {
            auto* copyPawn = static_cast<Pawn*>(m_ChessPieces[i].get());
            if (auto* there = dynamic_cast<Pawn*>(PieceAt(partner->GetTileIndex())))
                copyPawn->enPassanting = std::static_pointer_cast<Pawn>(there->shared_from_this());
        }
    }
}

ChessTableTile& ChessTable::GetTile(TileIndex pIndex) {
    if (!pIndex.IsOnBoard())
        throw std::out_of_range("Tile " + pIndex.ToString() + " is off the board");
    return m_Tiles[static_cast<std::size_t>(pIndex.Square())];
}

const ChessTableTile& ChessTable::GetTile(TileIndex pIndex) const {
    if (!pIndex.IsOnBoard())
        throw std::out_of_range("Tile " + pIndex.ToString() + " is off the board");
    return m_Tiles[static_cast<std::size_t>(pIndex.Square())];
}

ChessTableTile& ChessTable::GetTile(std::int32_t pX, std::int32_t pY) {
    return GetTile(TileIndex{pX, pY});
}

ChessTableTile* ChessTable::GetTileByID(std::string_view pID) {
    // Only lower-case files and exactly two characters pass: "e4" becomes (4, 3), while "E4" and
    // "e44" give none.
    if (pID.size() != 2 || pID[0] < 'a' || pID[0] > 'h' || pID[1] < '1' || pID[1] > '8')
        return nullptr;
    return FindTile(pID[0] - 'a', pID[1] - '1');
}

template <typename T>
std::shared_ptr<T> ChessTable::Register(std::shared_ptr<T> pPiece) {
    // The pointer is copied into the list, so pPiece stays usable for the event and the return
    // value.
    Append(pPiece);
    ChessPieceCreated.Invoke(pPiece, pPiece->GetTileIndex());
    return pPiece;
}

std::shared_ptr<Pawn> ChessTable::CreatePawn(TileIndex pIndex, ChessColor pColor) {
    return Register(std::make_shared<Pawn>(this, pColor, pIndex));
}

std::shared_ptr<Rook> ChessTable::CreateRook(TileIndex pIndex, ChessColor pColor, bool pIsKingSide) {
    auto rook = std::make_shared<Rook>(this, pColor, pIndex);
    // Set before Register, so that handlers of ChessPieceCreated already see the rook's side.
    rook->IsKingSide = pIsKingSide;
    return Register(std::move(rook));
}

std::shared_ptr<Knight> ChessTable::CreateKnight(TileIndex pIndex, ChessColor pColor) {
    return Register(std::make_shared<Knight>(this, pColor, pIndex));
}

std::shared_ptr<Bishop> ChessTable::CreateBishop(TileIndex pIndex, ChessColor pColor) {
    return Register(std::make_shared<Bishop>(this, pColor, pIndex));
}

std::shared_ptr<Queen> ChessTable::CreateQueen(TileIndex pIndex, ChessColor pColor) {
    return Register(std::make_shared<Queen>(this, pColor, pIndex));
}

std::shared_ptr<King> ChessTable::CreateKing(TileIndex pIndex, ChessColor pColor) {
    return Register(std::make_shared<King>(this, pColor, pIndex));
}

ChessTable::PiecePtr ChessTable::CreatePieceByType(ChessPieceType pType, TileIndex pIndex, ChessColor pColor) {
    switch (pType) {
    case ChessPieceType::Pawn: return CreatePawn(pIndex, pColor);
    case ChessPieceType::Rook: return CreateRook(pIndex, pColor, false);
    case ChessPieceType::Knight: return CreateKnight(pIndex, pColor);
    case ChessPieceType::Bishop: return CreateBishop(pIndex, pColor);
    case ChessPieceType::Queen: return CreateQueen(pIndex, pColor);
    case ChessPieceType::King: return CreateKing(pIndex, pColor);
    default: return nullptr;
    }
}

// The piece must be in the list before Place runs, because Place scans the list when the square is
// already occupied. The raw pointer is taken first, as the move empties pPiece.
void ChessTable::Append(PiecePtr pPiece) {
    pPiece->m_Listed = true;
    ChessPiece* raw = pPiece.get();
    m_ChessPieces.push_back(std::move(pPiece));
    Place(raw, raw->GetTileIndex());
}

ChessTable::PiecePtr ChessTable::RemoveAt(std::size_t pIndex) {
    // This reference keeps the piece alive once the list lets go of it.
    PiecePtr piece = m_ChessPieces[pIndex];
    m_ChessPieces.erase(m_ChessPieces.begin() + static_cast<std::ptrdiff_t>(pIndex));
    piece->m_Listed = false;
    // Must follow the erase: if another piece shares the square, Lift scans the list for it and
    // would otherwise find the departing piece again.
    Lift(piece.get(), piece->GetTileIndex());
    // Keep a weak reference, so that the piece forgets this table if it outlives it; drop the ones already gone.
    if (m_Departed.size() >= 64) {
        // Pruning starts at 64 entries, so most removals skip the scan; entries whose pieces are
        // still alive stay, even beyond that number.
        std::erase_if(m_Departed, [](const std::weak_ptr<ChessPiece>& departed) { return departed.expired(); });
    }
    m_Departed.push_back(piece);
    return piece;
}

void ChessTable::DestroyPiece(const ChessPiece* pPiece) {
    for (std::size_t i = 0; i < m_ChessPieces.size(); ++i) {
        if (m_ChessPieces[i].get() == pPiece) {
            // The erase shifts later indexes, so the search stops right after it.
            DestroyPieceByIndex(static_cast<int>(i));
            return;
        }
    }
}

void ChessTable::DestroyPieceByIndex(int pIndex) {
    if (pIndex < 0 || static_cast<std::size_t>(pIndex) >= m_ChessPieces.size())
        throw std::out_of_range("No piece at index " + std::to_string(pIndex));
    const PiecePtr piece = RemoveAt(static_cast<std::size_t>(pIndex));
    ChessPieceDestroyed.Invoke(piece);
}

void ChessTable::DestroyChessPieces() {
    // Taking the last piece avoids shifting the rest. The list is checked again after each
    // removal, so a piece created by a ChessPieceDestroyed handler is removed as well.
    while (!m_ChessPieces.empty())
        DestroyPieceByIndex(static_cast<int>(m_ChessPieces.size()) - 1);
}

void ChessTable::ResetChessPieces() {
    // Each old piece raises ChessPieceDestroyed and each new one ChessPieceCreated;
    // ChessPiecesReset follows only when the whole position stands.
    DestroyChessPieces();
    for (std::int32_t x = 0; x < 8; ++x)
        CreatePawn({x, 1}, ChessColor::White);
    for (std::int32_t x = 0; x < 8; ++x)
        CreatePawn({x, 6}, ChessColor::Black);
    CreateRook({0, 0}, ChessColor::White, false);
    CreateRook({7, 0}, ChessColor::White, true);
    CreateRook({0, 7}, ChessColor::Black, false);
    CreateRook({7, 7}, ChessColor::Black, true);
    CreateKnight({1, 0}, ChessColor::White);
    CreateKnight({6, 0}, ChessColor::White);
    CreateKnight({1, 7}, ChessColor::Black);
    CreateKnight({6, 7}, ChessColor::Black);
    CreateBishop({2, 0}, ChessColor::White);
    CreateBishop({5, 0}, ChessColor::White);
    CreateBishop({2, 7}, ChessColor::Black);
    CreateBishop({5, 7}, ChessColor::Black);
    CreateQueen({3, 0}, ChessColor::White);
    CreateQueen({3, 7}, ChessColor::Black);
    CreateKing({4, 0}, ChessColor::White);
    CreateKing({4, 7}, ChessColor::Black);
    ChessPiecesReset.Invoke();
}

ChessTable::PiecePtr ChessTable::GetPieceByIndex(int pIndex) const {
    if (pIndex < 0 || static_cast<std::size_t>(pIndex) >= m_ChessPieces.size())
        throw std::out_of_range("No piece at index " + std::to_string(pIndex));
    return m_ChessPieces[static_cast<std::size_t>(pIndex)];
}

// With several kings of one colour the earliest in the list is returned, and with no king the
// result is null, which callers have to handle.
std::shared_ptr<King> ChessTable::GetKing(ChessColor pColor) const {
    for (const auto& piece : m_ChessPieces) {
        if (piece->Color != pColor)
            continue;
        if (auto king = std::dynamic_pointer_cast<King>(piece))
            return king;
    }
    return nullptr;
}

RookReferences ChessTable::GetRookReferences() const {
    RookReferences rooks;
    for (const auto& piece : m_ChessPieces) {
        auto rook = std::dynamic_pointer_cast<Rook>(piece);
        if (rook == nullptr)
            continue;
        const bool white = rook->Color == ChessColor::White;
        // The slot follows the rook's IsKingSide flag, not its present square, so a rook that has
        // wandered keeps its slot. Slots without a rook stay null.
        auto& slot = white ? (rook->IsKingSide ? rooks.whiteKingSideRook : rooks.whiteQueenSideRook)
                           : (rook->IsKingSide ? rooks.blackKingSideRook : rooks.blackQueenSideRook);
        slot = std::move(rook);
        if (rooks.whiteKingSideRook && rooks.whiteQueenSideRook && rooks.blackKingSideRook && rooks.blackQueenSideRook)
            break;
    }
    return rooks;
}

bool ChessTable::IsInCheck(ChessColor pTeamColor) {
    AttackList attacks;
    const AttackSpoof none;
    for (std::size_t i = 0; i < m_ChessPieces.size(); ++i) {
        ChessPiece* enemy = m_ChessPieces[i].get();
        if (enemy->Color == pTeamColor)
            continue;
        // The generators append, so the shared buffer is emptied for each enemy piece; reusing it
        // saves an allocation per piece.
        attacks.clear();
        enemy->GetAttacksInto(attacks, none);
        for (const AttackInfo& attack : attacks) {
            // Looks at the tile of the piece being taken, not the landing tile, as the two differ
            // for en passant.
            const ChessPiece* target = attack.attackTile != nullptr ? attack.attackTile->Occupant() : nullptr;
            if (target != nullptr && target->Kind() == ChessPieceType::King && target->Color == pTeamColor)
                return true;
        }
    }
    return false;
}

// Compares the squares stored in the pieces, so a piece's own index must be up to date before
// Place or Lift falls back on this scan.
ChessPiece* ChessTable::FirstListedOn(TileIndex pIndex) const {
    for (const auto& piece : m_ChessPieces) {
        if (piece->GetTileIndex() == pIndex)
            return piece.get();
    }
    return nullptr;
}

// The lookup holds the first listed piece of each square. Two pieces share a square only for a moment (a promoted
// pawn and its queen) or when a caller moves without capturing; then the list decides which one is found.
void ChessTable::Place(ChessPiece* pPiece, TileIndex pIndex) {
    if (!pIndex.IsOnBoard())
        return;
    const auto square = static_cast<std::size_t>(pIndex.Square());
    // A lone piece is stored directly; a shared square goes to the earlier listed piece. If a pawn
    // on e8 is joined by its new queen, the count becomes 2 and the pawn is still found; once the
    // pawn is lifted the count is 1 and the scan yields the queen.
    if (++m_Count[square] == 1)
        m_Board[square] = pPiece;
    else
        m_Board[square] = FirstListedOn(pIndex);
}

void ChessTable::Lift(ChessPiece* pPiece, TileIndex pIndex) {
    if (!pIndex.IsOnBoard())
        return;
    const auto square = static_cast<std::size_t>(pIndex.Square());
    // Each Lift must match an earlier Place on the same square, or the count drifts and the lookup
    // goes wrong. Off-board squares are skipped by both, which keeps them paired.
    --m_Count[square];
    if (m_Board[square] == pPiece)
        m_Board[square] = m_Count[square] == 0 ? nullptr : FirstListedOn(pIndex);
}

// The piece must already store pNew when this is called; otherwise, on a shared square, the scan
// in Lift could pick it again for pOld.
void ChessTable::Internal_OnPieceRelocated(ChessPiece* pPiece, TileIndex pOld, TileIndex pNew) {
    Lift(pPiece, pOld);
    Place(pPiece, pNew);
}

void ChessTable::Internal_OnPreChessPieceMoved(const MoveInfo& pMove) {
    PreChessPieceMoved.Invoke(pMove);
    if (m_Game != nullptr)
        m_Game->Internal_OnPreChessPieceMoved(pMove);
}

void ChessTable::Internal_OnChessPieceMoved(const MoveInfoPtr& pMove) {
    // Table listeners get a plain reference for the duration of the call, while the game receives
    // the shared record.
    ChessPieceMoved.Invoke(*pMove);
    if (m_Game != nullptr)
        m_Game->Internal_OnChessPieceMoved(pMove);
}

void ChessTable::Internal_OnCastle(const PiecePtr& pKing, const PiecePtr& pRook, TileIndex pPre, TileIndex pPost) {
    Castled.Invoke(pKing, pRook, pPre, pPost);
    // A table without a game still raises its own event and skips this step.
    if (m_Game != nullptr)
        m_Game->Internal_OnCastle(pKing, pRook, pPre, pPost);
}

} // namespace ChessEngine
