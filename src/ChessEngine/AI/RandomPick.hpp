#pragma once
// The bots' fallback: one of a side's legal captures drawn at random, or, when it has none, one of its legal plain
// moves; none when it has neither.

#include "ChessEngine/Instance.hpp"

#include <optional>

namespace ChessEngine::AI {

std::optional<MoveData> PickRandomMove(const Instance& pGame, ChessColor pTeam);

} // namespace ChessEngine::AI
