#pragma once
// SOS's option and its look: the board sizes the players choose, where the choice is saved, and the colours of the
// grid. A stored size that names none reads as 5 x 5 (the stored text is kept). Main thread.
//
//     const int n = SosOptions::CurrentSide(); // 5, 6, 7 or 9

#include "App/Games/Sos/SosRules.hpp"
#include "Engine/Core/Math.hpp"
#include "Engine/Ui/Theme.hpp"
#include "Systems/PersistedValue.hpp"

#include <string>

namespace Zintworks::Duomino::Sos {

inline constexpr const char* GAME_ID = "SOS";
inline constexpr const char* BOARD_SIZE_CUSTOMIZATION_ID = "SOS_BOARD_SIZE";

struct SosPersistence {
    static inline const std::string BOARD_SIZE_DEFAULT_VALUE = "BOARD_SIZE_5X5";
    // "SOS_BOARD_SIZE", default "BOARD_SIZE_5X5".
    static PersistedValue<std::string>& BoardSize();
};

struct SosOptions {
    // The saved size's side, 5 for an id that names no size.
    static int CurrentSide();
    // The saved id as the option shows and plays it: the default's for an id that names no size.
    static std::string CurrentId();
};

// The grid's look.
struct SosLook {
    static constexpr Engine::Color Ground = Engine::Ui::Theme::Rgb(0xBFE6DC);
    static constexpr Engine::Color GroundDots = Engine::Ui::Theme::Rgb(0xAADBCF);
    // The two square colours: an empty or played square, and the square played last.
    static constexpr Engine::Color DefaultColor = Engine::Ui::Theme::Rgb(0xF1E2C8);
    static constexpr Engine::Color HighlightedColor = Engine::Ui::Theme::Rgb(0xFFD866);
    // The square whose letter is being chosen.
    static constexpr Engine::Color SelectedColor = Engine::Ui::Theme::Rgb(0xFFFFFF);
};

} // namespace Zintworks::Duomino::Sos
