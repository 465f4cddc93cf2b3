#pragma once
// Validation and splitting of FEN text: six fields separated by single spaces (placement, side to move, castling,
// en passant, half-move clock, full-move number). The placement alone is what the engine calls EPD text.
// Any text may be given: it is either valid or refused, never read past its end.

#include "ChessEngine/Types.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace ChessEngine::Utility {

class FENUtility {
public:
    // All six fields well formed, and no rank of the placement longer than the board.
    static bool IsFENStringValid(std::string_view pFEN);
    // Eight ranks joined by "/", each of one to eight digits 1-8 and piece letters, adding up to at most 8 squares.
    static bool IsPlacementValid(std::string_view pEPD);

    // Splits valid text; throws ArgumentError ("Invalid FEN string: '...'", parameter "pFEN") otherwise.
    static void ParseFEN(std::string_view pFEN, std::string& pEPD, char& pTurn, std::string& pCastle,
                         std::string& pEnPassant, std::int32_t& pHalfMoves, std::int32_t& pFullMoves);
    // The same without throwing: false, with empty texts, turn 'w' and zeros, for invalid text.
    static bool TryParseFEN(std::string_view pFEN, std::string& pEPD, char& pTurn, std::string& pCastle,
                            std::string& pEnPassant, std::int32_t& pHalfMoves, std::int32_t& pFullMoves);

    // The kind a placement letter names (either case), None for any other character.
    static ChessPieceType GetEPDPieceType(char pCharacter);
    // White for an upper-case letter, Black for anything else.
    static ChessColor GetEPDPieceColor(char pCharacter);

    // A decimal 32-bit integer with an optional sign and nothing else.
    static bool TryParseInt32(std::string_view pText, std::int32_t& pValue);
};

class InputValidation {
public:
    static bool IsCharacterValidColumn(char pCharacter) { return pCharacter >= 'a' && pCharacter <= 'h'; }
    static bool IsCharacterValidRank(char pCharacter) { return pCharacter >= '1' && pCharacter <= '8'; }
};

} // namespace ChessEngine::Utility
