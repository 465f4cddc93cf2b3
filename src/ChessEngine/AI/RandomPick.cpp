/*
 * Gathers a side's captures, falls back to its plain moves and draws one with equal chance.
 */
#include "ChessEngine/AI/RandomPick.hpp"

#include "ChessEngine/AI/ChessAI.hpp"

#include <chrono>
#include <random>

namespace ChessEngine::AI {

std::optional<MoveData> PickRandomMove(const Instance& pGame, ChessColor pTeam) {
    const auto pieces = ChessAI::GetPieces(pTeam, pGame);
    if (pieces.empty())
        return std::nullopt;
    std::vector<MoveData> candidates = ChessAI::GetValidAttackEntries(pieces);
    if (candidates.empty())
        candidates = ChessAI::GetValidMoveEntries(pieces);
    if (candidates.empty())
        return std::nullopt;
    std::mt19937 random(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Both bounds are inclusive, hence size() - 1; the empty test above keeps that from wrapping
    // round to a huge index.
    std::uniform_int_distribution<std::size_t> pick(0, candidates.size() - 1);
    return candidates[pick(random)];
}

} // namespace ChessEngine::AI
