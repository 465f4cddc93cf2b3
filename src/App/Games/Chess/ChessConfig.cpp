/*
 * Supplies chess with its picture and sound names, its board themes and the player's stored choice
 * among them. The settings are built once, on the first call of Default(), and then shared as a
 * constant. The choice is kept apart from them in a persisted value, which is looked up afresh
 * whenever the current theme is asked for. The theme option on the home screens is generated from
 * the same list, so the ids it offers are the ids the lookup knows.
 */
#include "App/Games/Chess/ChessConfig.hpp"

namespace Zintworks::Duomino::Chess {

using ChessEngine::ChessColor;
using ChessEngine::ChessPieceType;
using Engine::Color;

// The local static is created on the first call, so it does not depend on the order in which
// source files are initialised, and readers and writers share one object.
PersistedValue<std::string>& ChessPersistence::Theme() {
    static PersistedValue<std::string> value{"CHESS_THEME", std::string(THEME_DEFAULT_VALUE)};
    return value;
}

namespace {

// Only these colours differ between themes; the highlight colours below are the same for all. The
// parameters are all plain strings, so two swapped colours would still compile: the order is
// background, light square, dark square, frame.
ChessTheme MakeTheme(const char* id, const char* label, const char* swatch, const char* background, const char* light,
                     const char* dark, const char* frame) {
    ChessTheme theme;
    theme.Id = id;
    theme.LabelText = label;
    theme.Swatch = swatch;
    theme.BackgroundColor = Color::Hex(background);
    theme.WhiteSquareColor = Color::Hex(light);
    theme.BlackSquareColor = Color::Hex(dark);
    theme.FrameColor = Color::Hex(frame);
    // The target and check highlights lie over the square's own colour. The last move's squares take a colour of
    // their own: a see-through yellow over a blue or green square turns olive.
    theme.MoveTargetHighlightColor = Color::Hex("#FFF2A0D0");
    theme.LastMoveHighlightColor = Color::Hex("#FFE27A");
    theme.LastMoveHighlightDarkColor = Color::Hex("#F5C53F");
    theme.CheckHighlightColor = Color::Hex("#FF4D5ED0");
    // The last two hex digits are the opacity. 0x50 is 80 of 255, about 31%, which keeps the mark
    // for a plain move faint, while 0xE0 below is 224 of 255, about 88%, for a piece that can be
    // taken.
    theme.TargetCircleMoveColor = Color::Hex("#25224A50");
    theme.TargetCircleAttackColor = Color::Hex("#FF4D5EE0");
    return theme;
}

ChessConfig Build() {
    ChessConfig config;
    config.BlackKing = "ChessBlackKing";
    config.BlackQueen = "ChessBlackQueen";
    config.BlackRook = "ChessBlackRook";
    config.BlackBishop = "ChessBlackBishop";
    config.BlackKnight = "ChessBlackKnight";
    config.BlackPawn = "ChessBlackPawn";
    config.WhiteKing = "ChessWhiteKing";
    config.WhiteQueen = "ChessWhiteQueen";
    config.WhiteRook = "ChessWhiteRook";
    config.WhiteBishop = "ChessWhiteBishop";
    config.WhiteKnight = "ChessWhiteKnight";
    config.WhitePawn = "ChessWhitePawn";
    config.WhitePieceMovedSound = "ChessMoveWhite";
    config.BlackPieceMovedSound = "ChessMoveBlack";
    config.CapturedSound = "ChessCapture";
    config.CastledSound = "ChessCastle";
    config.CheckSound = "ChessCheck";
    // The list must not be empty and GREEN belongs first: GetCurrentTheme() falls back to the
    // first entry, and GREEN is also the stored default. The ids are what gets persisted, so
    // renaming one sends players who had chosen it back to GREEN.
    config.Themes = {
        MakeTheme("GREEN", "GREEN", "ChessThemeGreen", "#2B8A57", "#F1F5D8", "#6DB874", "#1D6B41"),
        MakeTheme("WOOD", "WOOD", "ChessThemeWood", "#8A5A3B", "#F6DDB4", "#C08552", "#6B4026"),
        MakeTheme("OCEAN", "OCEAN", "ChessThemeOcean", "#2C6FB8", "#E4F1FF", "#6FA8E8", "#1B4F8F"),
        MakeTheme("CANDY", "CANDY", "ChessThemeCandy", "#B9508A", "#FFE8F1", "#F29AC0", "#8E3467"),
    };
    return config;
}

} // namespace

const ChessConfig& ChessConfig::Default() {
    static const ChessConfig config = Build();
    return config;
}

const std::string& ChessConfig::PieceSprite(ChessPieceType kind, ChessColor color) const {
    // The result is a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    const bool white = color == ChessColor::White;
    switch (kind) {
    case ChessPieceType::King: return white ? WhiteKing : BlackKing;
    case ChessPieceType::Queen: return white ? WhiteQueen : BlackQueen;
    case ChessPieceType::Rook: return white ? WhiteRook : BlackRook;
    case ChessPieceType::Bishop: return white ? WhiteBishop : BlackBishop;
    case ChessPieceType::Knight: return white ? WhiteKnight : BlackKnight;
    case ChessPieceType::Pawn: return white ? WhitePawn : BlackPawn;
    default: return none;
    }
}

// The pointer leads into Themes and stays valid only while that vector is unchanged. The
// comparison is case-sensitive, so "green" does not find GREEN.
const ChessTheme* ChessConfig::FindTheme(std::string_view id) const {
    for (const ChessTheme& theme : Themes)
        if (theme.Id == id)
            return &theme;
    return nullptr;
}

// A stored id that no theme carries is not an error: FindTheme returns null and the first theme is
// used. The stored value itself is left as it was.
const ChessTheme& ChessConfig::GetCurrentTheme() const {
    if (const ChessTheme* theme = FindTheme(ChessPersistence::Theme().Value()))
        return *theme;
    return Themes.front();
}

CustomizationData ChessConfig::ThemeCustomizationData() const {
    CustomizationData data;
    data.Id = "CHESS_THEME";
    data.Color = Color::Hex("#2B8A57");
    data.ItemMachineUnlockedTitleText = "NEW BOARD UNLOCKED";
    for (const ChessTheme& theme : Themes) {
        Customization value;
        value.Id = theme.Id;
        value.LabelText = theme.LabelText;
        value.Background = theme.Swatch;
        // False for GREEN, which a player has from the start, and true for WOOD, OCEAN and CANDY.
        value.CanBeReward = theme.Id != ChessPersistence::THEME_DEFAULT_VALUE;
        data.Customizations.push_back(std::move(value));
    }
    return data;
}

} // namespace Zintworks::Duomino::Chess
