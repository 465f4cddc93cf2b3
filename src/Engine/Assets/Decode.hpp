#pragma once
// The file formats behind an asset set: WebP or PNG atlas pages and WAV clips (PCM, or IMA ADPCM as the sets ship
// them). Pure functions on bytes, so tests can feed them anything; a refusal says why in `error`.

#include "Engine/Assets/Assets.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Engine::Assets {

// A PNG to premultiplied RGBA8 (Id is left 0).
std::optional<PageData> DecodePng(std::span<const std::uint8_t> bytes, std::string& error);
// A WebP (the sets ship their pages as lossless WebP) to premultiplied RGBA8 (Id is left 0).
std::optional<PageData> DecodeWebp(std::span<const std::uint8_t> bytes, std::string& error);
// An atlas page in either form, told apart by its first bytes.
std::optional<PageData> DecodePage(std::span<const std::uint8_t> bytes, std::string& error);
// A RIFF WAVE of 16-bit PCM, mono or stereo (plain or extensible format), or of mono 4-bit IMA ADPCM; Name is left
// empty.
std::optional<ClipData> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error);

} // namespace Engine::Assets
