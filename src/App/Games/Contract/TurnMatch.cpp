/*
 * Builds the callbacks a turn-based game plays through, over plain turns or over the match's bars.
 * OverTurns captures its turns by reference, so they must outlive the returned match, while the
 * OverBars callbacks check their reference on each call.
 */
#include "App/Games/Contract/TurnMatch.hpp"

#include "App/Match/Game.hpp"
#include "App/Match/PlayerBars.hpp"

namespace Zintworks::Duomino {

TurnMatch TurnMatch::OverTurns(PlayerTurns& turns, std::function<GameState()> state) {
    TurnMatch match;
    match.Current = [&turns] { return turns.Current(); };
    match.NextTurn = [&turns] { turns.NextTurn(); };
    match.Randomize = [&turns] { turns.Randomize(); };
    match.OnTurnStart = &turns.OnTurnStart;
    match.State = std::move(state);
    match.SetPlayerCount = [&turns](int playerCount, bool isBotMode) {
        turns.SetSeats(SeatsInPlay(playerCount, isBotMode));
    };
    return match;
}

TurnMatch TurnMatch::OverBars(PlayerBars& bars, GameState withoutGame) {
    Engine::Ref<PlayerBars> held = bars;
    TurnMatch match;
    match.Current = [held] { return held ? held->Turns.Current() : PlayerColor::None; };
    match.NextTurn = [held] {
        if (held)
            held->Turns.NextTurn();
    };
    match.Randomize = [held] {
        if (held)
            held->Turns.Randomize();
    };
    // A plain pointer, without the check the callbacks make, so it may be used only while the bars
    // live.
    match.OnTurnStart = &bars.Turns.OnTurnStart();
    match.State = [withoutGame] {
        // Looked up at each call, so the match can be put together before the Game exists.
        Game* game = Game::Instance();
        return game != nullptr ? game->State() : withoutGame;
    };
    match.SetPlayerCount = [held](int playerCount, bool isBotMode) {
        if (held)
            held->SetPlayerCount(playerCount, isBotMode);
    };
    return match;
}

} // namespace Zintworks::Duomino
