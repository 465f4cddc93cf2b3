#pragma once
// The fonts the text tests use: Debian's DejaVu (fonts-dejavu-core), a monospaced face keeps widths easy to reckon.

#include "Engine/Text/Font.hpp"

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

inline std::shared_ptr<Engine::Font> LoadTestFont(const std::string& file = "DejaVuSansMono.ttf") {
    const std::string path = "/usr/share/fonts/truetype/dejavu/" + file;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("missing test font " + path + " (Debian package fonts-dejavu-core)");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Engine::Font::Create(std::move(bytes), file);
}
