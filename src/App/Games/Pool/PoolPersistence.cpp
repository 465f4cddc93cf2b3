/*
 * Keeps the saved cue of each colour in a function-local static, built on the first call and
 * shared by every later caller, so a change through one returned reference shows through all.
 * Cue() holds no value itself and only picks among the four.
 */
#include "App/Games/Pool/PoolPersistence.hpp"

namespace Zintworks::Duomino::Pool {

PersistedValue<std::string>& PoolPersistence::BlueCue() {
    static PersistedValue<std::string> value{"POOL_BLUE_CUE", CUE_DEFAULT_VALUE};
    return value;
}
PersistedValue<std::string>& PoolPersistence::RedCue() {
    static PersistedValue<std::string> value{"POOL_RED_CUE", CUE_DEFAULT_VALUE};
    return value;
}
PersistedValue<std::string>& PoolPersistence::GreenCue() {
    static PersistedValue<std::string> value{"POOL_GREEN_CUE", CUE_DEFAULT_VALUE};
    return value;
}
PersistedValue<std::string>& PoolPersistence::YellowCue() {
    static PersistedValue<std::string> value{"POOL_YELLOW_CUE", CUE_DEFAULT_VALUE};
    return value;
}

PersistedValue<std::string>& PoolPersistence::Cue(PlayerColor color) {
    switch (color) {
    case PlayerColor::Red: return RedCue();
    case PlayerColor::Green: return GreenCue();
    case PlayerColor::Yellow: return YellowCue();
    // Blue has no case of its own and shares this branch with None.
    default: return BlueCue();
    }
}

} // namespace Zintworks::Duomino::Pool
