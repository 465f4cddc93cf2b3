#pragma once
// Lays text out in a box: lines broken at '\n' and, with wrapping, at spaces (a word longer than the box is broken
// between characters), aligned in both directions, optionally shrunk to fit between a smallest and largest size.
// Positions are units from the box's top left, x right and y up, so lines go to negative y. The measuring calls
// are what the UI's size-to-content uses.

#include "Engine/Core/Math.hpp"
#include "Engine/Render/DrawList.hpp"
#include "Engine/Text/RichText.hpp"

#include <string_view>
#include <vector>

namespace Engine {

class Font;

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVerticalAlign : std::uint8_t { Top, Middle, Bottom };

struct TextSettings {
    // The em size in units.
    float Size = 36;
    // Shrink to fit: the largest size between these for which the text fits the box (Size is then ignored).
    bool AutoSize = false;
    float MinSize = 18, MaxSize = 72;
    // The box: wrapping width (0: lines only break at '\n') and height (0: any), in units.
    Vec2 Box{0, 0};
    bool Wrap = true;
    TextAlign Align = TextAlign::Left;
    TextVerticalAlign VerticalAlign = TextVerticalAlign::Top;
    // A factor of the font's line height.
    float LineSpacing = 1;
    Color Tint = Colors::White;
    bool Rich = true;

    // Two settings lay a text out alike only when every field is the same.
    bool operator==(const TextSettings&) const = default;
};

struct PlacedGlyph {
    char32_t Code = 0;
    // The pen on the baseline, in units from the box's top left.
    Vec2 Origin{0};
    float Size = 0;
    Color Tint;
    bool Bold = false;
    int Line = 0;
};

struct TextLine {
    // Width of the line's ink and advances (trailing spaces left out), its top, baseline and height.
    float Width = 0;
    float Top = 0;
    float Baseline = 0;
    float Height = 0;
    int FirstGlyph = 0, GlyphCount = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> Glyphs;
    std::vector<TextLine> Lines;
    // The widest line and the lines' total height.
    Vec2 Size{0};
    // The size used (the fitted one when shrinking).
    float FontSize = 0;
    // Within the box: no line wider (unless nothing could fit), no word broken, and not taller than the box.
    bool Fits = true;
};

TextLayout LayoutText(Font& font, std::string_view text, const TextSettings& settings);
// The size the text takes under these settings (after shrinking, when set).
Vec2 MeasureText(Font& font, std::string_view text, const TextSettings& settings);
// The width of the text on one line at `size`, ignoring the box (the longest line, if it has several).
float PreferredWidth(Font& font, std::string_view text, float size, bool rich = true);

// Adds the laid-out glyphs to a draw list, one item per atlas page. `world` places the box's top left.
// Bold glyphs use a wider distance threshold.
void DrawText(DrawList& list, Font& font, const TextLayout& layout, const Mat4& world, float alpha = 1,
              const DrawOrder& order = {});

} // namespace Engine
