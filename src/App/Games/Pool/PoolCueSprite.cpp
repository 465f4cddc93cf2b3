#include "App/Games/Pool/PoolCueSprite.hpp"

namespace Zintworks::Duomino::Pool {

Engine::Assets::SpriteRecord PoolCueSprite(PlayerColor) {
    // Every player plays the table's own cue.
    return Engine::Assets::Sprite("PoolCue");
}

} // namespace Zintworks::Duomino::Pool
