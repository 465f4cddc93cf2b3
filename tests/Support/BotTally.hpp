#pragma once
// What the bot-quality tests of the board games keep over their seeded matches: the bot plays Red, the scripted
// player Blue, a draw is None. Plain values.

#include "App/Core/GameModes.hpp"
#include "Engine/Core/Random.hpp"

#include <ostream>

namespace TestSupport {

struct BotTally {
    int BotWins = 0, PlayerWins = 0, Draws = 0;

    void Record(Zintworks::Duomino::PlayerColor winner) {
        using Zintworks::Duomino::PlayerColor;
        ++(winner == PlayerColor::Red ? BotWins : winner == PlayerColor::Blue ? PlayerWins : Draws);
    }
};

inline std::ostream& operator<<(std::ostream& out, const BotTally& tally) {
    return out << tally.BotWins << " won, " << tally.PlayerWins << " lost, " << tally.Draws << " drawn";
}

// One entry of a non-empty list, uniformly.
template <class List>
const auto& PickRandom(const List& list, Engine::Random& random) {
    return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}

} // namespace TestSupport
