#pragma once
// Pool's saved choices: the cue of each colour, by its value id of the "POOL_CUE" customization. A saved id that
// names no cue plays the default cue (the stored text is kept). Main thread.

#include "App/Core/GameModes.hpp"
#include "Systems/PersistedValue.hpp"

#include <string>

namespace Zintworks::Duomino::Pool {

inline constexpr const char* CUE_CUSTOMIZATION_ID = "POOL_CUE";
inline constexpr const char* CUE_DEFAULT_VALUE = "DEFAULT";

struct PoolPersistence {
    static PersistedValue<std::string>& BlueCue();   // "POOL_BLUE_CUE", default "DEFAULT"
    static PersistedValue<std::string>& RedCue();    // "POOL_RED_CUE"
    static PersistedValue<std::string>& GreenCue();  // "POOL_GREEN_CUE"
    static PersistedValue<std::string>& YellowCue(); // "POOL_YELLOW_CUE"
    // The saved cue of a seat; a colour that is no seat reads Blue's value (it is never written).
    static PersistedValue<std::string>& Cue(PlayerColor color);
};

} // namespace Zintworks::Duomino::Pool
