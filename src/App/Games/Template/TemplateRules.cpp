/*
 * Keeps the tap counts and the winner of one race, and turns a bot level into seconds between taps
 * through one table clamped at both ends.
 */
#include "App/Games/Template/TemplateRules.hpp"

#include <algorithm>
#include <array>

namespace Zintworks::Duomino::Template {

PlayerColor TapRace::Tap(PlayerColor seat) {
    if (winner_ != PlayerColor::None || (seat != PlayerColor::Blue && seat != PlayerColor::Red))
        return winner_;
    int& taps = seat == PlayerColor::Blue ? blue_ : red_;
    // With a Target of 3 the third tap makes the count 3 and sets the winner, which the guard
    // above then returns unchanged.
    if (++taps >= Target)
        winner_ = seat;
    return winner_;
}

int TapRace::Taps(PlayerColor seat) const {
    return seat == PlayerColor::Blue ? blue_ : seat == PlayerColor::Red ? red_ : 0;
}

namespace {
constexpr std::array<float, 3> Levels{0.5f, 0.3f, 0.2f};
}

// The level's numeric value is the table index, so the table's order must follow the enum's.
float BotTapSeconds(BotDifficulty level) {
    return Levels[static_cast<std::size_t>(std::clamp(static_cast<int>(level), 0, 2))];
}

float LeaguesBotTapSeconds(int difficultyId) {
    return Levels[static_cast<std::size_t>(std::clamp(difficultyId, 0, 2))];
}

} // namespace Zintworks::Duomino::Template
