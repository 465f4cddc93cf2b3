#pragma once
// The picture of a player's cue, drawn by the aiming cue and the power control at each turn: the seat's saved cue of
// the "POOL_CUE" customization, 960 by 48 units with its tip at the left end (along -x).

#include "App/Core/GameModes.hpp"
#include "Engine/Assets/Assets.hpp"

#include <string>

namespace Zintworks::Duomino::Pool {

// The cue `player` plays with (the cue set must be loaded). A colour that is no seat plays the default cue, and so
// does a saved id that names no cue (logged once per id; the saved text is kept).
Engine::Assets::SpriteRecord PoolCueSprite(PlayerColor player);

// The value id that PoolCueSprite draws for `player`.
std::string PoolCueId(PlayerColor player);

} // namespace Zintworks::Duomino::Pool
