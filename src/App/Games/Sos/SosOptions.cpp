/*
 * Reads the saved board size through one shared setting and resolves an id that names no grid at
 * each read, never writing the replacement back.
 */
#include "App/Games/Sos/SosOptions.hpp"

#include "Engine/Core/Log.hpp"

namespace Zintworks::Duomino::Sos {

PersistedValue<std::string>& SosPersistence::BoardSize() {
    static PersistedValue<std::string> value{"SOS_BOARD_SIZE", BOARD_SIZE_DEFAULT_VALUE};
    return value;
}

int SosOptions::CurrentSide() {
    const std::string& stored = SosPersistence::BoardSize().Value();
    // Resolve returns a known id unchanged, so any difference means the default stepped in.
    if (SosBoardSizes.Resolve(stored) != stored)
        Engine::Log::Warning("SOS: the stored board size \"{}\" names no grid; the default's is played",
                             stored.substr(0, 40));
    return SosBoardSizes.SideOf(stored);
}

std::string SosOptions::CurrentId() {
    return SosBoardSizes.Resolve(SosPersistence::BoardSize().Value());
}

} // namespace Zintworks::Duomino::Sos
