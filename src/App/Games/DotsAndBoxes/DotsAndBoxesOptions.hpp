#pragma once
// Dots and boxes' one option, the board size, and where the choice is saved.
//
//     const int n = DotsAndBoxesPersistence::CurrentTableSize(); // dots per side, 5 to 9
//
// A stored id that this version does not know reads as 5 x 5 dots; the stored text itself is kept. Main thread.

#include "Systems/PersistedValue.hpp"

#include <string>

namespace Zintworks::Duomino::DotsAndBoxes {

inline constexpr const char* GAME_ID = "DOTS_AND_BOXES";

struct DotsAndBoxesPersistence {
    static inline const std::string BOARD_SIZE_DEFAULT_VALUE = "BOARD_SIZE_5X5";
    // "DOTS_AND_BOXES_BOARD_SIZE", in the default save file.
    static PersistedValue<std::string>& BoardSize();
    // The saved size's dots per side (the default's for an unknown id).
    static int CurrentTableSize();
};

} // namespace Zintworks::Duomino::DotsAndBoxes
