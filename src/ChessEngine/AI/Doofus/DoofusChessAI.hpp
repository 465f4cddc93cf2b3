#pragma once
// The random mover: answers a request at once with a random legal capture, or a random legal move when it has no
// capture. Thinks on no thread.

#include "ChessEngine/AI/ChessAI.hpp"

namespace ChessEngine::AI::Doofus {

class DoofusChessAI : public ChessAI {
public:
    explicit DoofusChessAI(ChessColor pTeam, TimeSystem::TimeManager::Clock pClock = {});

protected:
    void OnUpdate() override {}
    void OnBestMoveRequestUpdate() override { PickAndSubmit(); }
    void OnBestMoveRequested(int pMaxDepth, float pMaxTime) override {}
    void OnBestMoveDemanded() override { PickAndSubmit(); }
    void OnBestMoveSubmitted(TileIndex pFrom, TileIndex pTo) override {}

private:
    // Throws NullReferenceError without a bound game; submits nothing when the side has no legal move.
    void PickAndSubmit();
};

} // namespace ChessEngine::AI::Doofus
