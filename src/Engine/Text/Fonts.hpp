#pragma once
// Fonts of the asset sets by name ("LilitaOne-Regular"), made once and kept for the process, as their bytes are.

#include <memory>
#include <string_view>

namespace Engine {

class Font;

// The font, or null (with the error the assets log) when no loaded set has it or its bytes are not a font.
std::shared_ptr<Font> FindFont(std::string_view name);

} // namespace Engine
