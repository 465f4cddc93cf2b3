/*
 * Converts a premultiplied image to straight alpha in a copy, then hands it to stb to be written
 * as a PNG.
 */
#include "Platform/Headless/GlContext.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Platform {

bool WritePng(const Engine::Image& image, const std::string& path, std::string& error) {
    if (image.Channels != 4 || image.Width <= 0 || image.Height <= 0 ||
        image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height * 4) {
        error = "png: not an RGBA image";
        return false;
    }
    // PNG stores straight alpha.
    std::vector<std::uint8_t> straight(image.Pixels);
    for (std::size_t i = 0; i < straight.size(); i += 4) {
        const unsigned a = straight[i + 3];
        // Zero alpha would divide by zero, and full alpha leaves the colours as they are.
        if (a == 0 || a == 255)
            continue;
        // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. A
        // channel above its alpha is capped at 255.
        for (int c = 0; c < 3; ++c)
            straight[i + c] = static_cast<std::uint8_t>(std::min(255u, (straight[i + c] * 255u + a / 2) / a));
    }
    // Cleared so that an older failure is not reported as this one's reason.
    errno = 0;
    if (!stbi_write_png(path.c_str(), image.Width, image.Height, 4, straight.data(), image.Width * 4)) {
        error = "png: cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

} // namespace Platform
