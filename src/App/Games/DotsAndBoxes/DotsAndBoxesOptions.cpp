/*
 * Keeps one saved board-size value, built the first time it is asked for and shared from then on,
 * and reads its id as dots per side.
 */
#include "App/Games/DotsAndBoxes/DotsAndBoxesOptions.hpp"

#include "App/Games/DotsAndBoxes/DotsAndBoxesRules.hpp"

namespace Zintworks::Duomino::DotsAndBoxes {

PersistedValue<std::string>& DotsAndBoxesPersistence::BoardSize() {
    static PersistedValue<std::string> value{"DOTS_AND_BOXES_BOARD_SIZE", BOARD_SIZE_DEFAULT_VALUE};
    return value;
}

int DotsAndBoxesPersistence::CurrentTableSize() {
    return DotsAndBoxesBoardSizes.SideOf(BoardSize().Value());
}

} // namespace Zintworks::Duomino::DotsAndBoxes
