#pragma once
// A TrueType font and its signed-distance-field atlas. Glyph outlines are rendered once, at a fixed pixel size, into
// one-channel atlas pages as distances to the edge; the renderer turns distance into coverage per screen pixel, so
// text stays sharp at any scale. Glyphs are added on first use. Metrics are in ems: a font drawn at size S units has
// an em of S units. Main thread only; the font owns its bytes and its pages.

#include "Engine/Core/Math.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Texture;

struct GlyphMetrics {
    // Pen advance and the outline's box, in ems, relative to the pen on the baseline (y up).
    float Advance = 0;
    Vec2 BoxMin{0}, BoxMax{0};
    bool Empty = true;
};

// Where a glyph's distance field is: its page, UVs (from the page's top left), and the quad it covers in ems.
struct GlyphImage {
    int Page = -1;
    Vec2 UvMin{0}, UvMax{0};
    Vec2 QuadMin{0}, QuadMax{0};
};

class Font {
public:
    // Pixels per em of the distance fields, and how far (in field pixels) the distance reaches beyond the outline.
    static constexpr float FieldPixelsPerEm = 48;
    static constexpr int FieldSpread = 6;
    static constexpr int PageSize = 1024;

    // Throws std::invalid_argument when the bytes are not a TrueType font.
    explicit Font(std::vector<std::uint8_t> ttf, std::string name = {});
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static std::shared_ptr<Font> Create(std::vector<std::uint8_t> ttf, std::string name = {}) {
        return std::make_shared<Font>(std::move(ttf), std::move(name));
    }

    const std::string& Name() const { return name_; }
    // Above the baseline (positive), below it (negative), and the extra gap between lines, in ems.
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    float LineGap() const { return lineGap_; }
    float LineHeight() const { return ascent_ - descent_ + lineGap_; }

    const GlyphMetrics& Metrics(char32_t code);
    // Extra advance between two characters, in ems.
    float Kerning(char32_t left, char32_t right);
    // The glyph's field, rendered into a page on first use.
    const GlyphImage& Glyph(char32_t code);
    // Renders the fields of `codes` that are not rendered yet, at most `atMost` of them, so that a screen that shows
    // them later pays nothing; whether all of them are there now. Meant to be called over several frames.
    bool Prepare(std::u32string_view codes, int atMost);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    const Texture* Page(int index) const;

private:
    struct Entry {
        GlyphMetrics Metrics;
        bool HasImage = false;
        GlyphImage Image;
    };
    Entry& Find(char32_t code);
    bool Place(int width, int height, int& x, int& y);

    struct Info;
    std::vector<std::uint8_t> ttf_;
    std::string name_;
    std::unique_ptr<Info> info_;
    float scale_ = 0; // font units to ems
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::unordered_map<char32_t, Entry> glyphs_;
    std::vector<std::shared_ptr<Texture>> pages_;
    // Shelf packing of the newest page.
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

} // namespace Engine
