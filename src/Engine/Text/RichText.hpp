#pragma once
// Rich text: UTF-8 with the tags <b>, <sub>, <size=N> (units, or N% of the surrounding size), <alpha=#AA> and
// <color=#RRGGBB[AA]> (or a plain colour name), each closed by its </tag>; <alpha> lasts until </alpha> or the end.
// Anything that is not a well-formed known tag is shown as written.

#include "Engine/Core/Math.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One character with the style the tags give it. Sizes are factors of the text's own size, so shrinking the text
// shrinks tagged parts with it.
struct StyledChar {
    char32_t Code = 0;
    float SizeFactor = 1;
    // Baseline shift in ems of the text's own size (negative: down).
    float Shift = 0;
    Color Tint = Colors::White;
    bool Bold = false;
};

// The characters of `text` with their styles; `baseSize` is the text's size in units (for absolute <size=N>).
// With `rich` false, tags are plain characters.
std::vector<StyledChar> ParseRichText(std::string_view text, float baseSize, Color color, bool rich = true);

// The text as shown, without tags (what the driver reports and tests search for).
std::string PlainText(std::string_view text);

// Decodes one UTF-8 character at `at`, advancing it; invalid bytes give U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& at);
void AppendUtf8(std::string& out, char32_t code);

} // namespace Engine
