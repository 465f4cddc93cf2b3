#pragma once
// A game's board-size option ids ("BOARD_SIZE_5X5" ...) and the side each one gives. A stored id that names no size
// reads as the default (ResolveStoredId), so the size button and the board both show the default's. Any thread.
//
//     inline constexpr BoardSizeIds<4> SosBoardSizes{{"BOARD_SIZE_5X5", ...}, {5, ...}, "BOARD_SIZE_5X5"};
//     const int n = SosBoardSizes.SideOf(stored);

#include "App/Core/StoredOption.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace Zintworks::Duomino {

template <std::size_t N>
struct BoardSizeIds {
    std::array<std::string_view, N> Ids;
    std::array<int, N> Sides;
    std::string_view Default;

    // The id itself when it names a size, else the default.
    std::string Resolve(std::string_view id) const { return ResolveStoredId(id, Ids, Default); }
    // The side of the id's size, or of the default's.
    int SideOf(std::string_view id) const {
        const std::string known = Resolve(id);
        for (std::size_t i = 0; i < N; ++i)
            if (Ids[i] == known)
                return Sides[i];
        return Sides[0];
    }
};

} // namespace Zintworks::Duomino
