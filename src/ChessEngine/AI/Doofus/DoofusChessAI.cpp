/*
 * Answers the poll and a demand through one path, which draws a move for the bot's side and
 * submits it at once.
 */
#include "ChessEngine/AI/Doofus/DoofusChessAI.hpp"

#include "ChessEngine/AI/RandomPick.hpp"
#include "ChessEngine/Errors.hpp"

namespace ChessEngine::AI::Doofus {

DoofusChessAI::DoofusChessAI(ChessColor pTeam, TimeSystem::TimeManager::Clock pClock)
    : ChessAI(pTeam, std::move(pClock)) {}

void DoofusChessAI::PickAndSubmit() {
    if (ChessInstance() == nullptr)
        throw NullReferenceError("No valid state for Doofus Chess AI");
    // Without a move, a polled request stays open until something else, such as the time limit,
    // closes it.
    if (const auto move = PickRandomMove(*ChessInstance(), Team))
        SubmitBestMove(move->fromTileIndex, move->toTileIndex);
}

} // namespace ChessEngine::AI::Doofus
