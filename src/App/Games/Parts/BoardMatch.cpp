/*
 * Fills a BoardMatch from plain turns or from the bars, and starts it through the callbacks that
 * the TurnMatch part then holds.
 */
#include "App/Games/Parts/BoardMatch.hpp"

#include "App/Games/Parts/BoardCells.hpp"
#include "App/Match/PlayerBars.hpp"

namespace Zintworks::Duomino {

void BoardMatch::Begin(Engine::Object& owner, std::function<void(PlayerColor)> onTurnStart) {
    if (!Valid())
        return;
    // Added before Randomize, so that the first draw is heard too.
    if (IsBotMode && !listening_) {
        Engine::Ref<Engine::Object> held = owner;
        OnTurnStart->Add([held, onTurnStart](PlayerColor color) {
            if (held && onTurnStart)
                onTurnStart(color);
        });
        listening_ = true;
    }
    // Optional: Valid does not ask for it.
    if (SetPlayerCount)
        SetPlayerCount(2, IsBotMode);
    Randomize();
}

bool BoardMatch::TakesTaps() const {
    // Qualified, since the member's own name hides the free function.
    return Duomino::TakesTaps(*this, IsBotMode);
}

BoardMatch BoardMatch::Of(PlayerTurns& turns, std::function<GameState()> state, bool isBotMode) {
    BoardMatch match;
    // Assigns the base part alone; DisableTurnIndicators stays empty here, so test it before
    // calling.
    static_cast<TurnMatch&>(match) = TurnMatch::OverTurns(turns, std::move(state));
    match.IsBotMode = isBotMode;
    return match;
}

BoardMatch BoardMatch::OverBars(PlayerBars& bars, bool isBotMode) {
    BoardMatch match;
    static_cast<TurnMatch&>(match) = TurnMatch::OverBars(bars, GameState::Over);
    Engine::Ref<PlayerBars> held = bars;
    // Holds a Ref, so a call after the bars are gone does nothing.
    match.DisableTurnIndicators = [held] {
        if (held)
            held->Turns.DisableTurnIndicators();
    };
    match.IsBotMode = isBotMode;
    return match;
}

} // namespace Zintworks::Duomino
