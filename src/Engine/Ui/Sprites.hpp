#pragma once
// Pictures and fonts by name, as the UI draws them: an asset sprite becomes a sprite frame on a texture of its atlas
// page (made on first use, dropped when the page's set is freed), and a font's bytes become one shared font per name.
// A name that is not there gives the assets' visible stand-in (and their logged error), never a crash.

#include "Engine/Render/DrawList.hpp"

#include <memory>
#include <string_view>

namespace Engine {
class Font;
}

namespace Engine::Ui {

SpriteFrame SpriteOf(std::string_view name);
std::shared_ptr<Font> FontOf(std::string_view name);

} // namespace Engine::Ui
