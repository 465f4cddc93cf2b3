#include "Engine/Assets/Decode.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include <fmt/format.h>

#include <cstring>
#include <memory>

namespace Engine::Assets {

std::optional<PageData> DecodePng(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() > std::size_t(INT32_MAX)) {
        error = "file too large";
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    // Pages are at most 2048 x 2048; a header that claims far more is refused before anything is allocated.
    constexpr int MaxSide = 8192;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels)) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "not a PNG";
        return std::nullopt;
    }
    if (width > MaxSide || height > MaxSide) {
        error = fmt::format("{} x {} px is larger than a page can be", width, height);
        return std::nullopt;
    }
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "not a PNG";
        return std::nullopt;
    }
    PageData page;
    page.Width = width;
    page.Height = height;
    page.Pixels.assign(pixels.get(), pixels.get() + std::size_t(width) * std::size_t(height) * 4);
    // Premultiply, rounding to nearest: the renderer blends premultiplied.
    for (std::size_t i = 0; i < page.Pixels.size(); i += 4) {
        const unsigned a = page.Pixels[i + 3];
        if (a == 255)
            continue;
        for (int k = 0; k < 3; ++k)
            page.Pixels[i + k] = std::uint8_t((page.Pixels[i + k] * a + 127) / 255);
    }
    return page;
}

namespace {

std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

} // namespace

std::optional<ClipData> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    bool haveFormat = false;
    int channels = 0, rate = 0, bits = 0, blockAlign = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = U32(chunk + 4);
        const std::size_t body = at + 8;
        if (size > bytes.size() - body) {
            error = "a chunk runs past the end of the file";
            return std::nullopt;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) {
                error = "format chunk too short";
                return std::nullopt;
            }
            const std::uint8_t* f = bytes.data() + body;
            unsigned format = U16(f);
            channels = U16(f + 2);
            rate = int(U32(f + 4));
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            // The extensible form names its real format in the first two bytes of its sub-format GUID.
            if (format == 0xFFFE && size >= 40)
                format = U16(f + 24);
            if (format != 1) {
                error = "not PCM";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data before format";
                return std::nullopt;
            }
            if (bits != 16 || (channels != 1 && channels != 2) || rate <= 0 || blockAlign != channels * 2) {
                error = "only 16-bit mono or stereo PCM is supported";
                return std::nullopt;
            }
            if (size % std::size_t(blockAlign) != 0) {
                error = "data is not whole frames";
                return std::nullopt;
            }
            ClipData clip;
            clip.SampleRate = rate;
            clip.Channels = channels;
            clip.Samples.resize(size / 2);
            const std::uint8_t* d = bytes.data() + body;
            for (std::size_t i = 0; i < clip.Samples.size(); ++i)
                clip.Samples[i] = std::int16_t(U16(d + 2 * i));
            return clip;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1);
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

} // namespace Engine::Assets
