#include "App/Games/Sos/SosOptions.hpp"

namespace Zintworks::Duomino::Sos {

PersistedValue<std::string>& SosPersistence::BoardSize() {
    static PersistedValue<std::string> value{"SOS_BOARD_SIZE", BOARD_SIZE_DEFAULT_VALUE};
    return value;
}

int SosOptions::CurrentSide() {
    return SosBoardSizes.SideOf(SosPersistence::BoardSize().Value());
}

std::string SosOptions::CurrentId() {
    return SosBoardSizes.Resolve(SosPersistence::BoardSize().Value());
}

} // namespace Zintworks::Duomino::Sos
