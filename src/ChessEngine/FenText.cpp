// Reading and writing positions as FEN text: the table's placement (EPD) and the game's six fields.

#include "ChessEngine/ChessTable.hpp"
#include "ChessEngine/Errors.hpp"
#include "ChessEngine/Instance.hpp"
#include "ChessEngine/Utility/FENUtility.hpp"

#include <vector>

namespace ChessEngine {

using Utility::FENUtility;

// Ranks are written from y 7 down to y 0 and files from x 0 up, as FEN orders them. A run of empty
// squares is held in a counter until a piece or the edge ends it: a rank with one white pawn at x
// 4 gives 4P3.
std::string ChessTable::GenerateEPDString() const {
    std::string text;
    for (std::int32_t y = 7; y >= 0; --y) {
        int empty = 0;
        for (std::int32_t x = 0; x < 8; ++x) {
            const ChessPiece* piece = PieceAt({x, y});
            if (piece == nullptr) {
                ++empty;
                continue;
            }
            if (empty > 0)
                text += std::to_string(empty);
            empty = 0;
            text += piece->GetFENIdentifier();
        }
        // A run that reaches the edge has no piece after it to trigger the write, so it is flushed
        // here; an empty rank becomes 8.
        if (empty > 0)
            text += std::to_string(empty);
        if (y > 0)
            text += '/';
    }
    return text;
}

// False can mean two states. A wrong number of ranks or an overfull rank leaves the old pieces in
// place. An unknown character is acted on only after they are gone, so the rest of the placement
// is still read and stays on the table.
bool ChessTable::SetStateToEPD(std::string_view pEPD, bool pCanWhiteCastleKingside, bool pCanWhiteCastleQueenside,
                               bool pCanBlackCastleKingside, bool pCanBlackCastleQueenside) {
    std::vector<std::string_view> ranks;
    for (std::size_t start = 0;;) {
        const std::size_t end = pEPD.find('/', start);
        // Empty parts are kept, so a slash after the eighth rank makes a ninth part and the text
        // is refused.
        ranks.push_back(pEPD.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    if (ranks.size() != 8)
        return false;
    // A rank that adds up to more than the board's eight files is refused before anything is touched.
    for (const std::string_view rank : ranks) {
        int squares = 0;
        for (const char c : rank) {
            if (c >= '0' && c <= '9')
                squares += c - '0';
            else if (FENUtility::GetEPDPieceType(c) != ChessPieceType::None)
                squares += 1;
            // Testing after each character keeps the sum small however long the rank is, and it
            // keeps x on the board in the second pass: 4P3 adds up to 8 and passes, 4P4 reaches 9
            // and does not.
            if (squares > 8)
                return false;
        }
    }

    DestroyChessPieces();
    bool ok = true;
    for (std::size_t i = 0; i < 8; ++i) {
        // The text starts with the top rank, so part 0 goes to y 7 and part 7 to y 0.
        const auto y = static_cast<std::int32_t>(7 - i);
        // A rank that adds up to less than eight is accepted; its remaining files stay empty.
        std::int32_t x = 0;
        for (const char c : ranks[i]) {
            if (c >= '0' && c <= '9') {
                x += c - '0';
                continue;
            }
            const ChessPieceType type = FENUtility::GetEPDPieceType(c);
            // An unknown character takes no square, just as it added nothing to the sum above, so
            // the pieces after it close up by one file.
            if (type == ChessPieceType::None) {
                ok = false;
                continue;
            }
            CreatePieceByType(type, {x, y}, FENUtility::GetEPDPieceColor(c));
            ++x;
        }
    }

    // Has to run before the loop below, which chooses the right that applies to a rook by its
    // IsKingSide.
    DetermineRookSides(pCanWhiteCastleKingside, pCanWhiteCastleQueenside, pCanBlackCastleKingside,
                       pCanBlackCastleQueenside);
    // The text carries no move history, so MoveCount stands in for it. A count above zero marks a
    // pawn off its starting row, a rook without its castling right, or a king with no right left.
    for (const auto& piece : m_ChessPieces) {
        const bool white = piece->Color == ChessColor::White;
        if (auto* pawn = dynamic_cast<Pawn*>(piece.get())) {
            if (!pawn->IsOnStartingRow())
                ++pawn->MoveCount;
        } else if (auto* rook = dynamic_cast<Rook*>(piece.get())) {
            const bool allowed = white ? (rook->IsKingSide ? pCanWhiteCastleKingside : pCanWhiteCastleQueenside)
                                       : (rook->IsKingSide ? pCanBlackCastleKingside : pCanBlackCastleQueenside);
            // DetermineRookSides may have counted the same rook already. The castling text only
            // tests for zero, so 2 means the same there as 1.
            if (!allowed)
                ++rook->MoveCount;
        } else if (dynamic_cast<King*>(piece.get()) != nullptr) {
            // One right is enough to leave the king unmoved; the loss of the other is recorded on
            // the rook.
            const bool any = white ? (pCanWhiteCastleKingside || pCanWhiteCastleQueenside)
                                   : (pCanBlackCastleKingside || pCanBlackCastleQueenside);
            if (!any)
                ++piece->MoveCount;
        }
    }
    return ok;
}

void ChessTable::DetermineRookSides(bool pCanWhiteCastleKingside, bool pCanWhiteCastleQueenside,
                                    bool pCanBlackCastleKingside, bool pCanBlackCastleQueenside) {
    // Here pKing and pQueen are the castling rights of pColor, not pieces. The two squares are
    // that colour's rook corners.
    const auto sides = [this](ChessColor pColor, TileIndex pKingSide, TileIndex pQueenSide, bool pKing, bool pQueen) {
        const auto rookOn = [&](TileIndex pIndex) -> Rook* {
            auto* rook = dynamic_cast<Rook*>(PieceAt(pIndex));
            return rook != nullptr && rook->Color == pColor ? rook : nullptr;
        };
        // Searches in list order, so with several candidates the piece created first in the list
        // wins. A null pExcluded rules out no rook.
        const auto firstRookOtherThan = [&](const ChessPiece* pExcluded) -> Rook* {
            for (const auto& piece : m_ChessPieces) {
                auto* rook = dynamic_cast<Rook*>(piece.get());
                if (rook != nullptr && rook->Color == pColor && rook != pExcluded)
                    return rook;
            }
            return nullptr;
        };
        // With both rights, only the rook on the king-side corner needs its flag, and no move is
        // counted.
        if (pKing && pQueen) {
            if (Rook* rook = rookOn(pKingSide))
                rook->IsKingSide = true;
        } else if (pKing) {
            if (Rook* rook = rookOn(pKingSide))
                rook->IsKingSide = true;
            // The rook that lost its right is marked as moved, wherever it stands.
            if (Rook* other = firstRookOtherThan(PieceAt(pKingSide)))
                ++other->MoveCount;
        } else if (pQueen) {
            // With only the queen-side right, the other rook is taken as the king-side one and
            // marked as moved, so the loop in SetStateToEPD tests it against the king-side right.
            if (Rook* other = firstRookOtherThan(PieceAt(pQueenSide))) {
                other->IsKingSide = true;
                ++other->MoveCount;
            }
        } else {
            // With neither right, SetStateToEPD counts every rook of this colour as moved whatever
            // its flag says, so leaving early costs no castling information.
            if (PieceAt(pKingSide) == nullptr)
                return;
            if (Rook* rook = rookOn(pKingSide))
                rook->IsKingSide = true;
            if (Rook* other = firstRookOtherThan(PieceAt(pQueenSide))) {
                other->IsKingSide = true;
                ++other->MoveCount;
            }
        }
    };
    sides(ChessColor::White, Rook::ROOK_SPAWN_KINGSIDE_TILEINDEX_WHITE, Rook::ROOK_SPAWN_QUEENSIDE_TILEINDEX_WHITE,
          pCanWhiteCastleKingside, pCanWhiteCastleQueenside);
    sides(ChessColor::Black, Rook::ROOK_SPAWN_KINGSIDE_TILEINDEX_BLACK, Rook::ROOK_SPAWN_QUEENSIDE_TILEINDEX_BLACK,
          pCanBlackCastleKingside, pCanBlackCastleQueenside);
}

// The text is split first, then the table is rebuilt, and the turn and counters are set last. A
// ParseError therefore leaves those three at their old values.
void Instance::SetStateToFEN(std::string_view pFEN) {
    std::string placement;
    char side = 'w';
    std::string castle;
    std::string enPassant;
    std::int32_t halfMoves = 0;
    std::int32_t fullMoves = 0;
    FENUtility::ParseFEN(pFEN, placement, side, castle, enPassant, halfMoves, fullMoves);

    bool whiteKingSide = false;
    bool whiteQueenSide = false;
    bool blackKingSide = false;
    bool blackQueenSide = false;
    // Letters count in whatever order they come and other characters set nothing: Kq gives White
    // the king side and Black the queen side.
    for (const char c : castle) {
        whiteKingSide |= c == 'K';
        whiteQueenSide |= c == 'Q';
        blackKingSide |= c == 'k';
        blackQueenSide |= c == 'q';
    }
    // The en passant field is not read: eligibility comes from moves played, not from text.
    if (!m_Table->SetStateToEPD(placement, whiteKingSide, whiteQueenSide, blackKingSide, blackQueenSide))
        throw ParseError("Failed to parse EPD string into table state!");
    turn = side == 'w' ? ChessColor::White : ChessColor::Black;
    FullMoveCounter = fullMoves;
    HalfMovesClock = halfMoves;
}

// Joins the six fields with single spaces. A new game on an empty table gives 8/8/8/8/8/8/8/8 w -
// - 0 0.
std::string Instance::GenerateFENString() const {
    return m_Table->GenerateEPDString() + (turn == ChessColor::White ? " w" : " b") + " " + GenerateFENCastleString() +
           " " + GenerateFENEnPassantString() + " " + std::to_string(HalfMovesClock) + " " +
           std::to_string(FullMoveCounter);
}

// Looks at the rook alone; the caller has to check that its king has not moved. A missing rook
// gives an empty string, so results can be joined without tests.
std::string Instance::GenerateFENCastleStringForRook(const Rook* pRook) const {
    if (pRook == nullptr || pRook->MoveCount != 0)
        return "";
    if (pRook->Color == ChessColor::White)
        return pRook->IsKingSide ? "K" : "Q";
    return pRook->IsKingSide ? "k" : "q";
}

std::string Instance::GenerateFENCastleString() const {
    const auto qualifies = [this](ChessColor pColor) {
        const auto king = m_Table->GetKing(pColor);
        return king != nullptr && king->MoveCount == 0;
    };
    const bool white = qualifies(ChessColor::White);
    const bool black = qualifies(ChessColor::Black);
    if (!white && !black)
        return "-";
    // The order of the appends below yields the usual KQkq sequence with lost rights left out.
    const RookReferences rooks = m_Table->GetRookReferences();
    std::string text;
    if (white)
        text += GenerateFENCastleStringForRook(rooks.whiteKingSideRook.get()) +
                GenerateFENCastleStringForRook(rooks.whiteQueenSideRook.get());
    if (black)
        text += GenerateFENCastleStringForRook(rooks.blackKingSideRook.get()) +
                GenerateFENCastleStringForRook(rooks.blackQueenSideRook.get());
    // An unmoved king whose rooks have all moved or gone still needs the dash, since the field may
    // not be empty.
    return text.empty() ? "-" : text;
}

// Works from LastMove, not from EnPassantEligible, and names the square whether or not an enemy
// pawn could capture there.
std::string Instance::GenerateFENEnPassantString() const {
    if (LastMove == nullptr || LastMove->piece == nullptr)
        return "-";
    const ChessPiece& pawn = *LastMove->piece;
    const TileIndex from = LastMove->fromTileIndex;
    const TileIndex to = LastMove->toTileIndex;
    // Only while the pawn that made the last move is still on this table: a reset, a copy or a position read since
    // leaves no square to name.
    if (pawn.Kind() != ChessPieceType::Pawn || !pawn.IsListed() || pawn.Table != m_Table.get() || from.x != to.x ||
        (to.y - from.y != 2 && to.y - from.y != -2))
        return "-";
    // One step back from the target is the square passed over: a pawn going from y 1 to y 3 with
    // ForwardY 1 gives y 2.
    return TileIndex{to.x, to.y - pawn.ForwardY()}.GetTileID();
}

} // namespace ChessEngine
