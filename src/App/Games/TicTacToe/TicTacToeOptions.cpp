/*
 * Keeps the theme table and the persisted choices, and turns a saved id into a board size or a
 * theme. The Current functions read the stored text and hand it to the Find functions, which scan
 * their table and fall back to its first entry, so callers get a reference into a static table and
 * need no null check. The lookup does not write back, so an unknown id stays stored as it was.
 */
#include "App/Games/TicTacToe/TicTacToeOptions.hpp"
#include "App/Core/RemoteConfigManager.hpp"

#include "Engine/Ui/Theme.hpp"
#include "Systems/Registries.hpp"

namespace Zintworks::Duomino::TicTacToe {

using Engine::Ui::Theme::Rgb;
using LineAnimation = Theme::LineAnimation;

// The fields are filled by position, and seven of them are plain strings in a row, so two swapped
// names would still compile. LIGHT has to stay first: FindTheme returns the first row for an
// unknown id, and THEME_DEFAULT_VALUE names the same one.
const std::array<Theme, 4> Themes{{
    {"LIGHT", "Light", "LightBoard", "LightCell", "LightX", "LightO", "LightLine", Rgb(0xFFE7B0), Rgb(0xFFD98A),
     Rgb(0x25224A), LineAnimation::SizeDelta, 60},
    {"GLOW", "Glow", "GlowBoard", "GlowCell", "GlowX", "GlowO", "GlowLine", Rgb(0x100D2E), Rgb(0x221D55), Rgb(0xFFFFFF),
     LineAnimation::HorizontalFill, 90},
    {"CHALK", "Chalk", "ChalkBoard", "ChalkCell", "ChalkX", "ChalkO", "ChalkLine", Rgb(0x5B3A22), Rgb(0x6B4730),
     Rgb(0xFFF6E8), LineAnimation::HorizontalFill, 70},
    {"WOOD", "Wood", "WoodBoard", "WoodCell", "WoodX", "WoodO", "WoodLine", Rgb(0x2F6B4F), Rgb(0x3A7D5E), Rgb(0xFFF6E8),
     LineAnimation::SizeDelta, 60},
}};

PersistedValue<std::string>& TicTacToePersistence::BoardSize() {
    static PersistedValue<std::string> value{"TIC_TAC_TOE_BOARD_SIZE", BOARD_SIZE_DEFAULT_VALUE};
    return value;
}
PersistedValue<std::string>& TicTacToePersistence::Theme() {
    static PersistedValue<std::string> value{"TIC_TAC_TOE_THEME", THEME_DEFAULT_VALUE};
    return value;
}
PersistedValue<bool>& TicTacToePersistence::BoardSizeDialogDontShow() {
    static PersistedValue<bool> value{"TIC_TAC_TOE_BOARD_SIZE_DIALOG_DONT_SHOW", false};
    return value;
}
PersistedValue<bool>& TicTacToePersistence::ThemeDialogDontShow() {
    static PersistedValue<bool> value{"TIC_TAC_TOE_THEME_DIALOG_DONT_SHOW", false};
    return value;
}

TicTacToeRemoteConfig TicTacToeRemoteConfig::GetDefault() {
    TicTacToeRemoteConfig config;
    // The members start at 0, which would make the dialogs due from the first match, so both
    // counts are raised here.
    config.AutoShowSelectBoardSizeGameId = 9999999;
    config.AutoShowSelectThemeGameId = 9999999;
    return config;
}

TicTacToeRemoteConfig TicTacToeRemoteConfig::Read() {
    return RemoteConfigManager::GetJson<TicTacToeRemoteConfig>(KEY);
}

const BoardSize& TicTacToeOptions::FindBoardSize(std::string_view id) {
    for (const BoardSize& size : BoardSizes)
        if (id == size.Id)
            return size;
    return BoardSizes[0];
}

const Theme& TicTacToeOptions::FindTheme(std::string_view id) {
    for (const Theme& theme : Themes)
        if (id == theme.Id)
            return theme;
    return Themes[0];
}

const BoardSize& TicTacToeOptions::CurrentBoardSize() {
    return FindBoardSize(TicTacToePersistence::BoardSize().Value());
}

const Theme& TicTacToeOptions::CurrentTheme() {
    return FindTheme(TicTacToePersistence::Theme().Value());
}

} // namespace Zintworks::Duomino::TicTacToe
