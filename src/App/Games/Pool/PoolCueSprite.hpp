#pragma once
// The picture of a player's cue, drawn by the aiming cue and the power control at each turn.

#include "App/Core/GameModes.hpp"
#include "Engine/Assets/Assets.hpp"

namespace Zintworks::Duomino::Pool {

// The cue `player` plays with (the pool set must be loaded).
Engine::Assets::SpriteRecord PoolCueSprite(PlayerColor player);

} // namespace Zintworks::Duomino::Pool
