/*
 * Turns the bytes of picture and sound files, already in memory, into a PageData of premultiplied
 * RGBA8 or a ClipData of 16-bit samples. DecodePage looks at the leading bytes and hands on to the
 * WebP or the PNG decoder; both read the header and check the size before they allocate pixels,
 * then end in Premultiply. DecodeWav walks the file's chunks and either copies PCM or passes the
 * data to DecodeImaAdpcm. A decoder that fails gives nullopt and puts the reason in the caller's
 * string; on success it leaves that string alone. There is no shared mutable state here.
 */
#include "Engine/Assets/Decode.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include <fmt/format.h>
#include <webp/decode.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace Engine::Assets {

namespace {

// Pages are at most 2048 x 2048; a header that claims far more is refused before anything is allocated.
constexpr int MaxPageSide = 8192;

// Straight alpha to premultiplied, rounding to nearest: the renderer blends premultiplied.
void Premultiply(std::vector<std::uint8_t>& pixels) {
    // Works in place on whole four-byte pixels, so the size must be a multiple of 4. It must run
    // just once on a page, as a second pass would darken translucent pixels again.
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        if (a == 255)
            continue;
        // Adding 127 before the division is what rounds: 200 at alpha 128 gives (25600 + 127) /
        // 255 = 100. Alpha 0 turns the colour to 0.
        for (int k = 0; k < 3; ++k)
            pixels[i + k] = std::uint8_t((pixels[i + k] * a + 127) / 255);
    }
}

} // namespace

std::optional<PageData> DecodePng(std::span<const std::uint8_t> bytes, std::string& error) {
    // stb_image takes the length as an int, so a longer buffer has to be refused before the casts
    // below.
    if (bytes.size() > std::size_t(INT32_MAX)) {
        error = "file too large";
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    // Reads only the header, so the size can be judged before stb_image allocates for the pixels.
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels)) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "not a PNG";
        return std::nullopt;
    }
    if (width > MaxPageSide || height > MaxPageSide) {
        error = fmt::format("{} x {} px is larger than a page can be", width, height);
        return std::nullopt;
    }
    // The final 4 asks for RGBA whatever the file holds; a picture without alpha gets 255.
    // `channels` still reports the file's own count and is not used. The pointer frees stb_image's
    // buffer on each way out, also when the copy below throws.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "not a PNG";
        return std::nullopt;
    }
    // Only the size and the pixels are filled in; Id stays 0 and Encoded stays empty.
    PageData page;
    page.Width = width;
    page.Height = height;
    page.Pixels.assign(pixels.get(), pixels.get() + std::size_t(width) * std::size_t(height) * 4);
    Premultiply(page.Pixels);
    return page;
}

std::optional<PageData> DecodeWebp(std::span<const std::uint8_t> bytes, std::string& error) {
    int width = 0, height = 0;
    if (!WebPGetInfo(bytes.data(), bytes.size(), &width, &height)) {
        error = "not a WebP";
        return std::nullopt;
    }
    if (width > MaxPageSide || height > MaxPageSide) {
        error = fmt::format("{} x {} px is larger than a page can be", width, height);
        return std::nullopt;
    }
    PageData page;
    page.Width = width;
    page.Height = height;
    page.Pixels.resize(std::size_t(width) * std::size_t(height) * 4);
    const int stride = width * 4;
    // Decodes straight into the page's vector, which must already have its full size; the stride
    // is the bytes in one row. On failure the partly written page is dropped.
    if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), page.Pixels.data(), page.Pixels.size(), stride)) {
        error = "the WebP data is damaged";
        return std::nullopt;
    }
    Premultiply(page.Pixels);
    return page;
}

// Chooses by content, not by file name. Bytes 4 to 7 hold the RIFF length and are not compared.
// Everything else, empty input included, goes to the PNG decoder, so the error then speaks of a
// PNG.
std::optional<PageData> DecodePage(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WEBP", 4) == 0)
        return DecodeWebp(bytes, error);
    return DecodePng(bytes, error);
}

namespace {

// Puts a little-endian number together byte by byte, so neither the alignment of p nor the host's
// byte order matters: 44 AC 00 00 (hex) gives 44100. The caller makes sure that four bytes are
// there.
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

constexpr unsigned PcmFormat = 1;
constexpr unsigned ImaAdpcmFormat = 0x11;

// IMA ADPCM: each 4-bit code moves the sample by a step from this table, and moves the place in the table.
constexpr std::int16_t ImaSteps[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the low three bits of a code, without its sign bit: small moves shrink the next step,
// large ones grow it.
constexpr int ImaIndexMoves[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

// Mono IMA ADPCM in blocks of `blockAlign` bytes: each block starts with its first sample (16-bit) and the step
// index, then two codes a byte, low half first. The last block may be short; `frames` (from the fact chunk, or 0 for
// every code there is) cuts the padding of the last one.
std::optional<std::vector<std::int16_t>> DecodeImaAdpcm(std::span<const std::uint8_t> data, std::size_t blockAlign,
                                                        std::size_t frames, std::string& error) {
    std::vector<std::int16_t> out;
    // An upper bound, so the vector does not grow while decoding: a block of n bytes gives 1 + 2 *
    // (n - 4) samples. blockAlign must not be 0; DecodeWav checks that.
    out.reserve(data.size() * 2 + data.size() / blockAlign + 1);
    for (std::size_t at = 0; at < data.size(); at += blockAlign) {
        const std::size_t size = std::min(blockAlign, data.size() - at);
        const std::uint8_t* block = data.data() + at;
        // 88 is the last place in ImaSteps, so a larger start index would read past the table. A
        // last block too short for its header fails the whole clip.
        if (size < 4 || block[2] > 88) {
            error = "an ADPCM block has no valid header";
            return std::nullopt;
        }
        int sample = std::int16_t(U16(block));
        int index = block[2];
        out.push_back(std::int16_t(sample));
        for (std::size_t i = 4; i < size; ++i) {
            for (const int code : {block[i] & 0xf, block[i] >> 4}) {
                // Sample 0, index 0 and code 7: the step is 7, the move 0 + 7 + 3 + 1 = 11, so the
                // sample becomes 11 and the index 8, where the next step is 16.
                const int step = ImaSteps[index];
                int move = step >> 3;
                if (code & 4)
                    move += step;
                if (code & 2)
                    move += step >> 1;
                if (code & 1)
                    move += step >> 2;
                // Bit 3 of the code is the sign. Without the clamp, a loud passage would wrap
                // round in the 16-bit cast below.
                sample = std::clamp(code & 8 ? sample - move : sample + move, -32768, 32767);
                index = std::clamp(index + ImaIndexMoves[code & 7], 0, 88);
                out.push_back(std::int16_t(sample));
            }
        }
    }
    if (frames > 0) {
        // The count may only shorten the clip; resizing to a larger one would add silence in place
        // of lost data.
        if (frames > out.size()) {
            error = "the ADPCM data is shorter than its sample count";
            return std::nullopt;
        }
        out.resize(frames);
    }
    return out;
}

} // namespace

std::optional<ClipData> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    bool haveFormat = false;
    unsigned format = 0;
    int channels = 0, rate = 0, bits = 0, blockAlign = 0;
    std::size_t frames = 0;
    std::size_t at = 12;
    // Stops at the first data chunk, so format and fact count only when they come before it. Other
    // chunks are skipped, and fewer than eight bytes left at the end are ignored.
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = U32(chunk + 4);
        const std::size_t body = at + 8;
        // Compared by subtraction, which cannot wrap as body is at most the file's size here.
        if (size > bytes.size() - body) {
            error = "a chunk runs past the end of the file";
            return std::nullopt;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end at byte 16 of the chunk.
            if (size < 16) {
                error = "format chunk too short";
                return std::nullopt;
            }
            const std::uint8_t* f = bytes.data() + body;
            format = U16(f);
            channels = U16(f + 2);
            // A rate above the int range turns negative here and is refused by the rate checks
            // below.
            rate = int(U32(f + 4));
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            // The extensible form names its real format in the first two bytes of its sub-format GUID.
            if (format == 0xFFFE && size >= 40)
                format = U16(f + 24);
            if (format != PcmFormat && format != ImaAdpcmFormat) {
                error = "neither PCM nor IMA ADPCM";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "fact", 4) == 0 && size >= 4) {
            frames = U32(bytes.data() + body);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data before format";
                return std::nullopt;
            }
            if (format == ImaAdpcmFormat) {
                // A block needs its four header bytes and at least one byte of codes; this also
                // keeps the block size from being 0 in the decoder.
                if (bits != 4 || channels != 1 || rate <= 0 || blockAlign < 5) {
                    error = "only mono 4-bit IMA ADPCM is supported";
                    return std::nullopt;
                }
                auto samples = DecodeImaAdpcm(bytes.subspan(body, size), std::size_t(blockAlign), frames, error);
                if (!samples)
                    return std::nullopt;
                ClipData clip;
                clip.SampleRate = rate;
                clip.Channels = 1;
                clip.Samples = std::move(*samples);
                return clip;
            }
            if (bits != 16 || (channels != 1 && channels != 2) || rate <= 0 || blockAlign != channels * 2) {
                error = "only 16-bit mono or stereo PCM is supported";
                return std::nullopt;
            }
            // Stereo has 4 bytes a frame, so 6 bytes of data would leave half a frame and are
            // refused.
            if (size % std::size_t(blockAlign) != 0) {
                error = "data is not whole frames";
                return std::nullopt;
            }
            ClipData clip;
            clip.SampleRate = rate;
            clip.Channels = channels;
            // Counts the samples of both channels, which stay interleaved as in the file: 8 bytes
            // of stereo give 4 samples, or 2 frames.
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
