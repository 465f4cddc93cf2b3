/*
 * Keeps reported names in a static set; insert succeeds only on a name's first miss, which alone
 * is logged.
 */
#include "App/UI/Screens.hpp"

#include "Engine/Core/Log.hpp"

#include <set>
#include <string>

namespace Zintworks::Duomino {

void Screens::LogMissing(const char* name) {
    static std::set<std::string> logged;
    if (logged.insert(name).second)
        Engine::Log::Warning("The screen '{}' is not part of this build.", name);
}

} // namespace Zintworks::Duomino
