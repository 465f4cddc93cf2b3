#pragma once
// The outcome of a leagues match for the user.

#include <string>

namespace Zintworks::Duomino::Leagues {

enum class LeaguesGameOutcome { NothingYet = 0, Win = 1, Loss = 2, Draw = 3 };

// "Win", "Loss", "Draw" or "NothingYet", as analytics carry it.
std::string ToString(LeaguesGameOutcome outcome);

} // namespace Zintworks::Duomino::Leagues
