#pragma once
// What the chess game gives the leagues: the bot's level for a leagues difficulty id, and the difficulty document
// that answers when remote configuration has none.

#include "App/Core/GameModes.hpp"

#include <string>

namespace Zintworks::Duomino::Chess {

// 0 Easy, 1 Medium, any other id Hard.
BotDifficulty LeaguesBotDifficulty(int difficultyId);
// Seven leagues from Easy to Hard, the first matches of each a step easier.
std::string LeaguesDifficultyDefault();

} // namespace Zintworks::Duomino::Chess
