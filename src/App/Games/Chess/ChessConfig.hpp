#pragma once
// The chess game's settings: the piece pictures, how far a dragged piece floats ahead of the finger, the five match
// sounds and the board themes, with the player's persisted theme choice.

#include "App/Core/CustomizationData.hpp"
#include "ChessEngine/Types.hpp"
#include "Engine/Core/Math.hpp"
#include "Systems/PersistedValue.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace Zintworks::Duomino::Chess {

struct ChessTheme {
    std::string Id; // the theme's customization value id
    std::string LabelText;
    std::string Swatch; // the picture of the theme's option
    Engine::Color BackgroundColor;
    Engine::Color WhiteSquareColor;
    Engine::Color BlackSquareColor;
    Engine::Color MoveTargetHighlightColor;
    Engine::Color LastMoveHighlightColor;     // opaque, on a light square
    Engine::Color LastMoveHighlightDarkColor; // opaque, on a dark square: a deeper shade, so the pattern still shows
    Engine::Color CheckHighlightColor;
    Engine::Color TargetCircleMoveColor;
    Engine::Color TargetCircleAttackColor;
    Engine::Color FrameColor; // the raised rim around the squares
};

struct ChessPersistence {
    static constexpr std::string_view THEME_DEFAULT_VALUE = "GREEN";
    // The Id of the chosen board theme.
    static PersistedValue<std::string>& Theme();
};

struct ChessConfig {
    // Piece pictures by kind and side.
    std::string BlackKing, BlackQueen, BlackRook, BlackBishop, BlackKnight, BlackPawn;
    std::string WhiteKing, WhiteQueen, WhiteRook, WhiteBishop, WhiteKnight, WhitePawn;
    // Along the piece's own up direction, in board units (a square is 125).
    float DragPointerOffset = 80;
    std::string WhitePieceMovedSound, BlackPieceMovedSound, CapturedSound, CastledSound, CheckSound;
    std::vector<ChessTheme> Themes; // the first is the fallback

    // The game's own settings.
    static const ChessConfig& Default();

    // The picture of a piece of that kind and side; empty for None.
    const std::string& PieceSprite(ChessEngine::ChessPieceType kind, ChessEngine::ChessColor color) const;
    // The theme whose Id is the persisted one (exact match), else the first.
    const ChessTheme& GetCurrentTheme() const;
    const ChessTheme* FindTheme(std::string_view id) const;
    // The theme option: one value per theme, its id the theme's Id.
    CustomizationData ThemeCustomizationData() const;
};

} // namespace Zintworks::Duomino::Chess
