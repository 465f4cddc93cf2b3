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
    // The match runs (Started, or has no state, as in a bare test): moves are made, the bot's too.
    bool Playing() const { return !State || State() == GameState::Started; }
    // Whose turn it is, None without turns.
    PlayerColor Turn() const { return Current ? Current() : PlayerColor::None; }
    // Taps are taken: the match runs and, against the bot, it is not the bot's turn (BoardCells.hpp).
    bool TakesTaps() const;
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
