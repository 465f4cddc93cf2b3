/*
 * Lays out text in the element's rectangle, measures it for the layout pass and draws it as
 * textured quads. Layout and Measure each keep copies of the inputs behind their last result and
 * work again only when one differs. Draw takes its glyphs from Layout and emits them page by page,
 * since each batch is begun with one page's texture.
 */
#include "Engine/Ui/TextView.hpp"

#include "Engine/Text/Font.hpp"
#include "Engine/Text/Fonts.hpp"
#include "Engine/Text/RichText.hpp"
#include "Engine/Ui/Draw.hpp"

namespace Engine::Ui {

void TextView::SetText(std::string_view text) {
    if (text == text_)
        return;
    text_ = std::string(text);
    laid_ = false;
}

std::string TextView::PlainText() const {
    // Engine:: is needed: inside the class the bare name finds this method and not the text
    // module's function.
    return Settings.Rich ? Engine::PlainText(text_) : text_;
}

void TextView::SetFont(std::shared_ptr<Engine::Font> font) {
    font_ = std::move(font);
    laid_ = false;
}

void TextView::SetFont(std::string_view name) {
    SetFont(FindFont(name));
}

TextSettings TextView::Effective(Vec2 box) const {
    TextSettings settings = Settings;
    settings.Box = box;
    settings.Tint = Tint;
    return settings;
}

const TextLayout& TextView::Layout() {
    const TextSettings settings = Effective(GetRect().Size());
    if (!font_) {
        layout_ = {};
        return layout_;
    }
    // Settings and Tint are public and change without a call, so laid_ alone cannot tell. The
    // comparison catches them, and a resize too, as Effective puts the box into settings.
    if (!laid_ || laidFont_ != font_.get() || laidText_ != text_ || laidSettings_ != settings) {
        layout_ = LayoutText(*font_, text_, settings);
        laid_ = true;
        laidFont_ = font_.get();
        laidText_ = text_;
        laidSettings_ = settings;
    }
    return layout_;
}

LayoutSizes TextView::Measure(Axis axis, Rect& self, std::span<Rect* const>) {
    if (!font_)
        return {0, 0, NotSet};
    // The width is read with no box; the height for the element's width.
    const TextSettings settings = Effective({axis == Axis::X ? 0.0f : self.Width(), 0});
    Measured& m = axis == Axis::X ? width_ : height_;
    // The width's key has a box width of 0, so a resize leaves it valid; the height's key holds
    // the real width, so a new width measures it again.
    if (!m.Valid || m.Font != font_.get() || m.Text != text_ || m.Settings != settings) {
        if (axis == Axis::X) {
            // Shrinking depends on a box, and there is none here, so the width is read at the
            // largest size.
            const float size = Settings.AutoSize ? Settings.MaxSize : Settings.Size;
            m.Value = PreferredWidth(*font_, text_, size, Settings.Rich);
        } else {
            m.Value = MeasureText(*font_, text_, settings).y;
        }
        m = {true, text_, font_.get(), settings, m.Value};
    }
    if (axis == Axis::X)
        return {0, m.Value, NotSet};
    return {m.Value, m.Value, NotSet};
}

void TextView::Draw(DrawContext& context, float alpha) {
    if (!font_ || text_.empty())
        return;
    const TextLayout& layout = Layout();
    if (layout.Glyphs.empty())
        return;
    // Glyphs are rendered into the font's pages before any page is drawn, since that may add pages.
    int pages[64] = {};
    for (const PlacedGlyph& g : layout.Glyphs) {
        const GlyphImage& image = font_->Glyph(g.Code);
        if (image.Page >= 0 && image.Page < 64 && g.Tint.A > 0)
            ++pages[image.Page];
    }
    const Box box = GetRect().LocalBox();
    const Vec2 origin(box.Min.x, box.Max.y); // the layout's top left
    constexpr std::uint32_t Field = 255, NormalEdge = 128, BoldEdge = 94;
    const bool shadow = ShadowColor.A > 0;
    for (int page = 0; page < std::min(font_->PageCount(), 64); ++page) {
        if (pages[page] == 0)
            continue;
        context.Begin(font_->Page(page), GetNode().WorldMatrix());
        // Pass 0 puts down this page's shadows and pass 1 its glyphs over them; without a shadow
        // only pass 1 runs.
        for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
            const Vec2 offset = pass == 0 ? ShadowOffset : Vec2(0);
            for (const PlacedGlyph& g : layout.Glyphs) {
                const GlyphImage& image = font_->Glyph(g.Code);
                if (image.Page != page || g.Tint.A <= 0)
                    continue;
                const Vec2 a = origin + offset + g.Origin + image.QuadMin * g.Size;
                const Vec2 b = origin + offset + g.Origin + image.QuadMax * g.Size;
                // A faded glyph fades its shadow too: alpha 0.5 on both gives 0.25.
                const Color tint = pass == 0 ? ShadowColor.WithAlpha(ShadowColor.A * g.Tint.A) : g.Tint;
                const std::uint32_t extra = Field | ((g.Bold ? BoldEdge : NormalEdge) << 8);
                // The vertical texture coordinates are swapped because y grows upward here: the
                // lower corner a takes UvMax.y.
                context.Rectangle({a, b}, {image.UvMin.x, image.UvMax.y}, {image.UvMax.x, image.UvMin.y},
                                  PackColor(tint, alpha), extra);
            }
        }
        context.End();
    }
}

} // namespace Engine::Ui
