/*
 * Reads a TrueType font from memory and renders its glyphs on demand as distance fields, packed
 * into shared texture pages. Find caches the metrics of a code, and Glyph adds the image on first
 * request, with Place choosing the spot. Prepare does the same for a whole text in limited
 * portions. Metrics are in ems, whatever units the font uses.
 */
#include "Engine/Text/Font.hpp"

#include "Engine/Render/Texture.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <stdexcept>

namespace Engine {

// stb_truetype keeps a pointer to the font's bytes and no copy, so ttf_ must stay unchanged for as
// long as this is used.
struct Font::Info {
    stbtt_fontinfo Font{};
};

Font::Font(std::vector<std::uint8_t> ttf, std::string name)
    : ttf_(std::move(ttf)), name_(std::move(name)), info_(std::make_unique<Info>()) {
    // Data under 12 bytes is refused without being parsed.
    const int offset = ttf_.size() >= 12 ? stbtt_GetFontOffsetForIndex(ttf_.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&info_->Font, ttf_.data(), offset))
        throw std::invalid_argument("font: not a TrueType font" + (name_.empty() ? "" : ": " + name_));
    // One em becomes 1: in a font of 2048 units per em, an ascent of 1536 becomes 0.75.
    scale_ = stbtt_ScaleForMappingEmToPixels(&info_->Font, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->Font, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale_;
    descent_ = static_cast<float>(descent) * scale_;
    lineGap_ = static_cast<float>(gap) * scale_;
}

// Defined here, where Info is complete, as deleting it requires.
Font::~Font() = default;

Font::Entry& Font::Find(char32_t code) {
    auto it = glyphs_.find(code);
    if (it != glyphs_.end())
        return it->second;
    Entry entry;
    // A code the font lacks gives glyph 0, the font's missing-glyph shape, cached under that code
    // like any other.
    const int glyph = stbtt_FindGlyphIndex(&info_->Font, static_cast<int>(code));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->Font, glyph, &advance, &bearing);
    entry.Metrics.Advance = static_cast<float>(advance) * scale_;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // A glyph without an outline, such as a space, skips this and keeps just its advance.
    if (stbtt_GetGlyphBox(&info_->Font, glyph, &x0, &y0, &x1, &y1) && x1 > x0 && y1 > y0 &&
        !stbtt_IsGlyphEmpty(&info_->Font, glyph)) {
        entry.Metrics.BoxMin = Vec2(static_cast<float>(x0), static_cast<float>(y0)) * scale_;
        entry.Metrics.BoxMax = Vec2(static_cast<float>(x1), static_cast<float>(y1)) * scale_;
        entry.Metrics.Empty = false;
    }
    return glyphs_.emplace(code, entry).first->second;
}

const GlyphMetrics& Font::Metrics(char32_t code) {
    return Find(code).Metrics;
}

float Font::Kerning(char32_t left, char32_t right) {
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&info_->Font, static_cast<int>(left), static_cast<int>(right))) *
           scale_;
}

// Fills shelves from left to right with a blank pixel around each field, so neighbours do not
// blend when sampled. On a new page a 40 by 50 field lands at (1, 1), the next one at x = 42, and
// the next shelf starts at y = 52 if none is taller.
bool Font::Place(int width, int height, int& x, int& y) {
    if (width + 2 > PageSize || height + 2 > PageSize)
        return false;
    if (pages_.empty() || shelfX_ + width + 1 > PageSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 1;
        shelfHeight_ = 0;
    }
    if (pages_.empty() || shelfY_ + height + 1 > PageSize) {
        pages_.push_back(Texture::Create(Image{PageSize, PageSize, 1, std::vector<std::uint8_t>(PageSize * PageSize)},
                                         {.KeepPixels = true}));
        shelfX_ = shelfY_ = 1;
        shelfHeight_ = 0;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + 1;
    shelfHeight_ = std::max(shelfHeight_, height + 1);
    return true;
}

const GlyphImage& Font::Glyph(char32_t code) {
    Entry& entry = Find(code);
    if (entry.HasImage || entry.Metrics.Empty)
        return entry.Image;
    // Set before the attempt, so a glyph that cannot be rendered or placed is not tried again on
    // every call.
    entry.HasImage = true;
    const float pixelScale = stbtt_ScaleForMappingEmToPixels(&info_->Font, FieldPixelsPerEm);
    int width = 0, height = 0, xoff = 0, yoff = 0;
    // 128 on the outline, falling by 128 over FieldSpread pixels outside it.
    unsigned char* field = stbtt_GetCodepointSDF(&info_->Font, pixelScale, static_cast<int>(code), FieldSpread, 128,
                                                 128.0f / FieldSpread, &width, &height, &xoff, &yoff);
    if (!field)
        return entry.Image;
    int x = 0, y = 0;
    if (Place(width, height, x, y)) {
        // Place puts the field on the newest page, so that is the one to fill.
        Texture& page = *pages_.back();
        Image& pixels = page.Pixels();
        for (int row = 0; row < height; ++row)
            std::copy_n(field + row * width, width, pixels.At(x, y + row));
        page.MarkDirty();
        GlyphImage& image = entry.Image;
        image.Page = static_cast<int>(pages_.size()) - 1;
        image.UvMin = Vec2(static_cast<float>(x), static_cast<float>(y)) / static_cast<float>(PageSize);
        image.UvMax =
            Vec2(static_cast<float>(x + width), static_cast<float>(y + height)) / static_cast<float>(PageSize);
        // The field's rows run down from the top while the quad's y runs up: yoff -30 and height
        // 40 give -10 to 30 pixels, then divided into ems. UvMin.y therefore belongs to the quad's
        // top edge, QuadMax.y.
        image.QuadMin = Vec2(static_cast<float>(xoff), -static_cast<float>(yoff + height)) / FieldPixelsPerEm;
        image.QuadMax = Vec2(static_cast<float>(xoff + width), -static_cast<float>(yoff)) / FieldPixelsPerEm;
    }
    stbtt_FreeSDF(field, nullptr);
    return entry.Image;
}

bool Font::Prepare(std::u32string_view codes, int atMost) {
    int rendered = 0;
    for (const char32_t code : codes) {
        Entry& entry = Find(code);
        if (entry.HasImage || entry.Metrics.Empty)
            continue;
        // With atMost 2 and three new glyphs, two are rendered and the third returns false.
        // Calling again goes on from there, since finished glyphs are skipped.
        if (rendered++ == atMost)
            return false;
        Glyph(code);
    }
    return true;
}

const Texture* Font::Page(int index) const {
    return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)].get() : nullptr;
}

} // namespace Engine
