/*
 * Checks FEN text field by field and hands out its parts only once the whole text has passed.
 * ParseFEN and TryParseFEN both rest on IsFENStringValid, which splits at spaces and gives each
 * field its own test; the placement is split again at slashes and its squares are counted rank by
 * rank. The tests cover the form of the text, not whether the position could arise in play.
 */
#include "ChessEngine/Utility/FENUtility.hpp"

#include "ChessEngine/Errors.hpp"

#include <limits>
#include <vector>

namespace ChessEngine::Utility {

namespace {
// Every separator ends a part, so neighbouring ones give an empty part and empty text gives one
// empty part. A doubled space in a FEN therefore makes seven fields and is refused. The parts are
// views into pText and are valid only as long as its characters are.
std::vector<std::string_view> Split(std::string_view pText, char pSeparator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = pText.find(pSeparator, start);
        if (end == std::string_view::npos) {
            parts.push_back(pText.substr(start));
            return parts;
        }
        parts.push_back(pText.substr(start, end - start));
        start = end + 1;
    }
}

bool IsPieceLetter(char pCharacter) {
    return FENUtility::GetEPDPieceType(pCharacter) != ChessPieceType::None;
}

bool IsCastleField(std::string_view pField) {
    if (pField == "-")
        return true;
    // Empty text has to be refused here, since the loop below would find no wrong letter in it and
    // accept it.
    if (pField.empty() || pField.size() > 4)
        return false;
    for (const char c : pField) {
        if (c != 'K' && c != 'Q' && c != 'k' && c != 'q')
            return false;
    }
    return true;
}

bool IsEnPassantField(std::string_view pField) {
    return pField == "-" ||
           (pField.size() == 2 && pField[0] >= 'a' && pField[0] <= 'h' && (pField[1] == '3' || pField[1] == '6'));
}
} // namespace

bool FENUtility::TryParseInt32(std::string_view pText, std::int32_t& pValue) {
    std::size_t i = 0;
    bool negative = false;
    if (i < pText.size() && (pText[i] == '+' || pText[i] == '-')) {
        negative = pText[i] == '-';
        ++i;
    }
    if (i == pText.size())
        return false;
    std::int64_t value = 0;
    for (; i < pText.size(); ++i) {
        const char c = pText[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        // The limit is one above the largest int32 so that the digits of -2147483648 get through;
        // without a minus sign the same digits fail the range check below. Stopping here also
        // keeps a long run of digits from overflowing the 64-bit value.
        if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1)
            return false;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return false;
    pValue = static_cast<std::int32_t>(value);
    return true;
}

bool FENUtility::IsPlacementValid(std::string_view pEPD) {
    const auto ranks = Split(pEPD, '/');
    if (ranks.size() != 8)
        return false;
    for (const std::string_view rank : ranks) {
        if (rank.empty() || rank.size() > 8)
            return false;
        // Digits count empty squares and letters one each: "ppp5" gives 3 + 5 = 8 and passes, "p8"
        // gives 9 and is refused. A sum below 8 passes too.
        int squares = 0;
        for (const char c : rank) {
            if (c >= '1' && c <= '8')
                squares += c - '0';
            else if (IsPieceLetter(c))
                squares += 1;
            else
                return false;
        }
        // A rank that reaches past file h would put pieces off the board.
        if (squares > 8)
            return false;
    }
    return true;
}

bool FENUtility::IsFENStringValid(std::string_view pFEN) {
    const auto fields = Split(pFEN, ' ');
    if (fields.size() != 6)
        return false;
    if (!IsPlacementValid(fields[0]))
        return false;
    if (fields[1] != "w" && fields[1] != "b")
        return false;
    if (!IsCastleField(fields[2]) || !IsEnPassantField(fields[3]))
        return false;
    std::int32_t halfMoves = 0;
    std::int32_t fullMoves = 0;
    if (!TryParseInt32(fields[4], halfMoves) || halfMoves < 0)
        return false;
    return TryParseInt32(fields[5], fullMoves) && fullMoves > 0;
}

void FENUtility::ParseFEN(std::string_view pFEN, std::string& pEPD, char& pTurn, std::string& pCastle,
                          std::string& pEnPassant, std::int32_t& pHalfMoves, std::int32_t& pFullMoves) {
    // Checked before any output is written, so a throw leaves the caller's variables as they were.
    // It also guarantees the six fields, the non-empty turn field and the numbers that the lines
    // below take without checking.
    if (!IsFENStringValid(pFEN))
        throw ArgumentError("Invalid FEN string: '" + std::string(pFEN) + "'", "pFEN");
    const auto fields = Split(pFEN, ' ');
    // The fields still point into the caller's text, so pFEN must not view any of the output
    // strings: this assignment would change the text the later fields are read from.
    pEPD = std::string(fields[0]);
    pTurn = fields[1][0];
    pCastle = std::string(fields[2]);
    pEnPassant = std::string(fields[3]);
    TryParseInt32(fields[4], pHalfMoves);
    TryParseInt32(fields[5], pFullMoves);
}

bool FENUtility::TryParseFEN(std::string_view pFEN, std::string& pEPD, char& pTurn, std::string& pCastle,
                             std::string& pEnPassant, std::int32_t& pHalfMoves, std::int32_t& pFullMoves) {
    try {
        ParseFEN(pFEN, pEPD, pTurn, pCastle, pEnPassant, pHalfMoves, pFullMoves);
        return true;
    } catch (const std::exception&) {
        // The outputs are reset here because ParseFEN leaves them untouched when it refuses the
        // text, and old values would otherwise remain.
        pEPD.clear();
        pTurn = 'w';
        pCastle.clear();
        pEnPassant.clear();
        pHalfMoves = 0;
        pFullMoves = 0;
        return false;
    }
}

ChessPieceType FENUtility::GetEPDPieceType(char pCharacter) {
    switch (pCharacter) {
    case 'p':
    case 'P': return ChessPieceType::Pawn;
    case 'r':
    case 'R': return ChessPieceType::Rook;
    case 'n':
    case 'N': return ChessPieceType::Knight;
    case 'b':
    case 'B': return ChessPieceType::Bishop;
    case 'q':
    case 'Q': return ChessPieceType::Queen;
    case 'k':
    case 'K': return ChessPieceType::King;
    default: return ChessPieceType::None;
    }
}

ChessColor FENUtility::GetEPDPieceColor(char pCharacter) {
    // Looks at the case alone, so a digit or slash also gives Black; GetEPDPieceType tells whether
    // the character is a piece at all.
    return (pCharacter >= 'A' && pCharacter <= 'Z') ? ChessColor::White : ChessColor::Black;
}

} // namespace ChessEngine::Utility
