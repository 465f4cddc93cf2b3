/*
 * Looks a font up by name in a process-wide map, and on a miss builds it from the asset bytes and
 * stores it.
 */
#include "Engine/Text/Fonts.hpp"

#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Text/Font.hpp"

#include <map>
#include <stdexcept>
#include <string>

namespace Engine {

std::shared_ptr<Font> FindFont(std::string_view name) {
    static std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts;
    if (auto it = fonts.find(name); it != fonts.end())
        return it->second;
    const auto bytes = Assets::Font(name);
    if (bytes.empty())
        return nullptr;
    // Failures are not stored, so a later call with the same name asks the assets and parses
    // again.
    try {
        auto font = Font::Create(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), std::string(name));
        fonts.emplace(std::string(name), font);
        return font;
    } catch (const std::invalid_argument& e) {
        Log::Error("{}", e.what());
        return nullptr;
    }
}

} // namespace Engine
