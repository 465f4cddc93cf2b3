/*
 * Resolves a seat's saved cue to an id that is sure to be in the cue table, then that id to its
 * picture. PoolCueSprite goes through PoolCueId, so both agree on the fallback.
 */
#include "App/Games/Pool/PoolCueSprite.hpp"

#include "App/Games/Pool/PoolCueCustomization.hpp"
#include "App/Games/Pool/PoolPersistence.hpp"
#include "Engine/Core/Log.hpp"

#include <set>

namespace Zintworks::Duomino::Pool {

std::string PoolCueId(PlayerColor player) {
    const bool seat = player == PlayerColor::Blue || player == PlayerColor::Red || player == PlayerColor::Green ||
                      player == PlayerColor::Yellow;
    if (!seat)
        return CUE_DEFAULT_VALUE;
    const std::string& saved = PoolPersistence::Cue(player).Value();
    for (const CueSpec& cue : Cues())
        if (saved == cue.Id)
            return saved;
    // Kept for the whole run: the picture is asked for again at each turn, and the warning would
    // otherwise repeat each time.
    static std::set<std::string> logged;
    if (logged.insert(saved).second)
        Engine::Log::Warning("Pool: the saved cue \"{}\" names no cue; the default cue plays.", saved);
    return CUE_DEFAULT_VALUE;
}

Engine::Assets::SpriteRecord PoolCueSprite(PlayerColor player) {
    const std::string id = PoolCueId(player);
    for (const CueSpec& cue : Cues())
        if (id == cue.Id)
            return Engine::Assets::Sprite(cue.Sprite);
    return Engine::Assets::Sprite(Cues().front().Sprite);
}

} // namespace Zintworks::Duomino::Pool
