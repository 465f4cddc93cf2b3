#pragma once
// The match of a board game played in turns, as its controller sees it: the turn match (TurnMatch), whether the bot
// plays, and the bars' turn indicators to hide once the match has its result. The scene fills it from the match's
// bars, a test from plain turns:
//
//     controller.Match = BoardMatch::OverBars(*scene.Bars, scene.Setup.AgainstBot);
//     controller.Match = BoardMatch::Of(turns, [&] { return state; }, true);
//     ...
//     Match.Begin(*this, [this](PlayerColor color) { OnTurnStart(color); });   // in the controller's StartGame
//
// Main thread.

#include "App/Games/Contract/TurnMatch.hpp"
#include "Engine/Core/Object.hpp"

#include <functional>

namespace Zintworks::Duomino {

struct BoardMatch : TurnMatch {
    // Hides whose turn it is once the match has its result (optional).
    std::function<void()> DisableTurnIndicators;
    bool IsBotMode = false;

    bool Valid() const { return Current && NextTurn && Randomize && OnTurnStart; }
    // Seats two players (one of them the bot in a bot mode) and draws the first. In a bot mode `onTurnStart` hears
    // the start of every turn, the first one's included, while `owner` lives; a second Begin (a rematch) adds no
    // second listener. Nothing happens when the match is not Valid.
    void Begin(Engine::Object& owner, std::function<void(PlayerColor)> onTurnStart);

    // Over plain turns, which it seats itself.
    static BoardMatch Of(PlayerTurns& turns, std::function<GameState()> state, bool isBotMode);
    // Over the match's bars while they live, and the running Game's state.
    static BoardMatch OverBars(PlayerBars& bars, bool isBotMode);

private:
    bool listening_ = false;
};

} // namespace Zintworks::Duomino
