#pragma once
// What a game played in turns needs of the match around it: the seats' turns, the match's state and the seating. A
// game's scene fills it from the match's player bars and Game (OverBars), a test from plain turns (OverTurns); a
// game's own match type adds what only it needs.

#include "App/Core/GameModes.hpp"
#include "App/Core/PlayerTurns.hpp"
#include "Systems/SafeEvent.hpp"

#include <functional>

namespace Zintworks::Duomino {

class PlayerBars;

struct TurnMatch {
    // The turns: whose it is, the next one, a random first one, and the start of each.
    std::function<PlayerColor()> Current;
    std::function<void()> NextTurn;
    std::function<void()> Randomize;
    ZintTools::SafeEvent<PlayerColor>* OnTurnStart = nullptr;
    // The match's state: input is taken, and a bot polled, only while it is Started.
    std::function<GameState()> State;
    // Seats the players of the match (two, one of them the bot in a bot mode).
    std::function<void(int playerCount, bool isBotMode)> SetPlayerCount;

    // Over plain turns, which it seats itself, with `state` as the match's state.
    static TurnMatch OverTurns(PlayerTurns& turns, std::function<GameState()> state);
    // Over the match's bars while they live, and the running Game's state (`withoutGame` when none runs).
    static TurnMatch OverBars(PlayerBars& bars, GameState withoutGame);
};

} // namespace Zintworks::Duomino
