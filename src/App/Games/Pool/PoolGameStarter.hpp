#pragma once
// Pool's step before a match: the cue dialog, one selector per seat in play. Main thread.
//
//     data.GameStarter = PoolGameStarter::StartGame;

#include "App/Core/GameModes.hpp"

#include <functional>

namespace Zintworks::Duomino::Pool {

struct PoolGameStarter {
    // Opens the cue dialog; `startGameCallback` runs once, when it hides, whichever way it is closed (every seat
    // confirmed, or the close button with the saved cues). Without the cue customization the match starts at once.
    static void StartGame(std::function<void()> startGameCallback, GameMode gameMode);
};

} // namespace Zintworks::Duomino::Pool
