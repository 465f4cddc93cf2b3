#pragma once
// Memory's options: the board sizes and icon themes the players choose, where the choices are saved, and the look of
// the table. A stored size or theme that names none reads as the default (4 x 5, FOODS; the stored text is kept), for
// the board and for the option buttons alike. Main thread.
//
//     const MemoryBoardShape shape = MemoryOptions::CurrentShape();   // {4, 5}
//     const MemoryTheme& theme = MemoryOptions::CurrentTheme();       // its icon sprites

#include "Engine/Core/Math.hpp"
#include "Engine/Ui/Theme.hpp"
#include "Systems/PersistedValue.hpp"

#include <array>
#include <string>
#include <string_view>

namespace Zintworks::Duomino::Memory {

inline constexpr const char* GAME_ID = "MEMORY";
inline constexpr const char* BOARD_SIZE_CUSTOMIZATION_ID = "MEMORY_BOARD_SIZE";
inline constexpr const char* THEME_CUSTOMIZATION_ID = "MEMORY_THEME";
// Remote values: the look at a missed pair, whether the icons turn to the player in turn, the first launch's theme.
inline constexpr const char* CARDS_OPENED_DURATION_KEY = "MEMORY_CARDS_OPENED_DURATION";
inline constexpr const char* SWITCH_CARDS_DIR_KEY = "MEMORY_SWITCH_CARDS_DIR";
inline constexpr const char* DEFAULT_THEME_KEY = "MEMORY_DEFAULT_THEME";

struct MemoryPersistence {
    static inline const std::string BOARD_SIZE_DEFAULT_VALUE = "BOARD_SIZE_4X5";
    static inline const std::string THEME_DEFAULT_VALUE = "FOODS";
    // "MEMORY_BOARD_SIZE", default "BOARD_SIZE_4X5".
    static PersistedValue<std::string>& BoardSize();
    // "MEMORY_THEME", default "FOODS".
    static PersistedValue<std::string>& Theme();
};

struct MemoryBoardShape {
    std::string_view Id;
    int Rows = 4;
    int Cols = 5;
    int Cards() const { return Rows * Cols; }
};

inline constexpr std::array<MemoryBoardShape, 3> MemoryBoardShapes{{
    {"BOARD_SIZE_4X5", 4, 5},
    {"BOARD_SIZE_4X6", 4, 6},
    {"BOARD_SIZE_5X6", 5, 6},
}};

// The icons of the largest board's pairs.
inline constexpr int IconsPerTheme = 15;

struct MemoryTheme {
    std::string_view Id;
    std::string_view Label;
    // The sprites "<Prefix>01" to "<Prefix>15".
    std::string_view SpritePrefix;
    std::string Icon(int index) const;
};

inline constexpr std::array<MemoryTheme, 5> MemoryThemes{{
    {"FOODS", "Foods", "MemoryFoods"},
    {"EMOJIS", "Emojis", "MemoryEmojis"},
    {"ANIMALS", "Animals", "MemoryAnimals"},
    {"ALPHABET", "Alphabet", "MemoryAlphabet"},
    {"TRANSPORTATION", "Transport", "MemoryTransportation"},
}};

struct MemoryOptions {
    // The shape of a stored size id, the default's for an id that names none (logged).
    static const MemoryBoardShape& ShapeOf(std::string_view stored);
    static const MemoryBoardShape& CurrentShape();
    static std::string CurrentSizeId();
    // The theme of a stored id, FOODS for one that names none (logged).
    static const MemoryTheme& ThemeOf(std::string_view stored);
    static const MemoryTheme& CurrentTheme();
    static std::string CurrentThemeId();
};

// The table's look.
struct MemoryLook {
    static constexpr Engine::Color Ground = Engine::Ui::Theme::Rgb(0xD4CCF6);
    static constexpr Engine::Color GroundDots = Engine::Ui::Theme::Rgb(0xC4BAF0);
};

} // namespace Zintworks::Duomino::Memory
