/*
 * Places styled characters in lines inside a box and turns the result into textured quads.
 * LayoutText parses the text once and hands the characters to Arrange, which does a complete
 * layout at one given size and reports through Fits whether the box held it. With AutoSize,
 * LayoutText repeats Arrange at different sizes, guided by Fits. The measuring functions read the
 * size of such a layout, and DrawText takes a finished layout with the same font.
 */
#include "Engine/Text/TextLayout.hpp"

#include "Engine/Text/Font.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// These characters are the places where a line may break, and they do not count towards its width
// at the end. A no-break space is not among them, so it holds its neighbours together.
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Lays out styled characters at one size. The box's width and alignment apply; the height is only measured.
TextLayout Arrange(Font& font, const std::vector<StyledChar>& chars, float size, const TextSettings& settings) {
    TextLayout layout;
    layout.FontSize = size;
    const float width = settings.Box.x;
    const bool wrap = settings.Wrap && width > 0;

    struct Pending {
        PlacedGlyph Glyph;
        float Right; // pen x after the glyph's advance or ink, whichever reaches further
        // Needed apart from Right to put the pen back after a wrap, since ink may reach further
        // than the advance.
        float Advance;
    };
    std::vector<Pending> line;
    float top = 0;

    // Moves the first `count` entries of `line` into the layout, lowers `top` by the line's
    // height, and shifts what remains so that it begins at x = 0. The caller must then set its pen
    // again.
    auto finishLine = [&](std::size_t count) {
        // The first `count` pending glyphs become a line; trailing spaces do not count towards its width.
        TextLine out;
        out.FirstGlyph = static_cast<int>(layout.Glyphs.size());
        float ascent = 0, descent = 0, gap = 0, right = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const float s = line[i].Glyph.Size;
            // Origin.y still holds just the tag's shift here, so a lowered glyph adds depth to its
            // line. With a font descent of -0.2 at size 10, a normal glyph reaches 2 down and a
            // <sub> one 0.2 * 6 + 1.5 = 2.7.
            ascent = std::max(ascent, font.Ascent() * s + line[i].Glyph.Origin.y);
            descent = std::max(descent, -font.Descent() * s - line[i].Glyph.Origin.y);
            gap = std::max(gap, font.LineGap() * s);
            if (!IsSpace(line[i].Glyph.Code))
                right = std::max(right, line[i].Right);
        }
        // A blank line has no glyphs to measure and takes its height from the font at the text's
        // own size.
        if (count == 0) {
            ascent = font.Ascent() * size;
            descent = -font.Descent() * size;
            gap = font.LineGap() * size;
        }
        const float height = (ascent + descent + gap) * settings.LineSpacing;
        out.Top = top;
        // LineSpacing scales the height but not the ascent, so a factor above 1 adds its space
        // below the line.
        out.Baseline = top - ascent;
        out.Height = height;
        out.Width = right;
        // Without a box width, alignment is about x = 0: centred lines straddle it and
        // right-aligned ones end there.
        const float room = width > 0 ? width : 0;
        float shift = 0;
        if (settings.Align == TextAlign::Center)
            shift = (room - right) * 0.5f;
        else if (settings.Align == TextAlign::Right)
            shift = room - right;
        for (std::size_t i = 0; i < count; ++i) {
            PlacedGlyph g = line[i].Glyph;
            g.Origin.x += shift;
            g.Origin.y += out.Baseline;
            g.Line = static_cast<int>(layout.Lines.size());
            layout.Glyphs.push_back(g);
        }
        out.GlyphCount = static_cast<int>(count);
        layout.Lines.push_back(out);
        top -= height;
        // What is left starts the next line at x = 0.
        line.erase(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(count));
        while (!line.empty() && IsSpace(line.front().Glyph.Code))
            line.erase(line.begin());
        if (!line.empty()) {
            const float start = line.front().Glyph.Origin.x;
            for (Pending& p : line) {
                p.Glyph.Origin.x -= start;
                p.Right -= start;
            }
        }
    };

    float pen = 0;
    char32_t previous = 0;
    // Runs one step past the end so that the end of the text closes the last line like a '\n'.
    // Empty text therefore gives one blank line, and a trailing '\n' adds one.
    for (std::size_t i = 0; i <= chars.size(); ++i) {
        if (i == chars.size() || chars[i].Code == '\n') {
            finishLine(line.size());
            pen = 0;
            previous = 0;
            continue;
        }
        const StyledChar& c = chars[i];
        // Skipped, so "\r\n" breaks a line once.
        if (c.Code == '\r')
            continue;
        const float s = size * c.SizeFactor;
        const GlyphMetrics& m = font.Metrics(c.Code);
        if (previous)
            pen += font.Kerning(previous, c.Code) * s;
        Pending p;
        p.Glyph.Code = c.Code;
        p.Glyph.Origin = {pen, c.Shift * size};
        p.Glyph.Size = s;
        p.Glyph.Tint = c.Tint;
        p.Glyph.Bold = c.Bold;
        p.Advance = m.Advance * s;
        p.Right = pen + std::max(p.Advance, m.Empty ? 0.0f : m.BoxMax.x * s);
        // A space does not trigger a break; it may hang over the edge. The small tolerance absorbs
        // rounding, and the check for an empty line lets a glyph wider than the box be placed
        // instead of breaking forever.
        if (wrap && !IsSpace(c.Code) && p.Right > width + 1e-3f && !line.empty()) {
            // Break after the last space, or, for a word wider than the box, right here.
            std::size_t cut = line.size();
            // In "ab cd" with d too wide, the space at k = 2 gives cut = 3: "ab " is finished and
            // c moves to the next line, followed by d.
            for (std::size_t k = line.size(); k-- > 0;)
                if (IsSpace(line[k].Glyph.Code)) {
                    cut = k + 1;
                    break;
                }
            bool inWord = cut == line.size();
            // When the space is the last pending glyph, cut also equals line.size(), which looks
            // like no space found. This tells the two cases apart, as just the other one splits a
            // word.
            if (inWord && IsSpace(line.back().Glyph.Code))
                inWord = false;
            if (inWord)
                layout.Fits = false;
            finishLine(cut);
            // The glyph was positioned for the old line, so its pen and right edge are worked out
            // again behind whatever moved down.
            pen = line.empty() ? 0 : line.back().Glyph.Origin.x + line.back().Advance;
            p.Glyph.Origin.x = pen;
            p.Right = pen + std::max(p.Advance, m.Empty ? 0.0f : m.BoxMax.x * s);
        }
        line.push_back(p);
        pen += p.Advance;
        previous = c.Code;
    }

    float widest = 0, height = 0;
    for (const TextLine& l : layout.Lines) {
        widest = std::max(widest, l.Width);
        height += l.Height;
    }
    layout.Size = {widest, height};
    if (width > 0 && widest > width + 1e-3f)
        layout.Fits = false;
    if (settings.Box.y > 0 && height > settings.Box.y + 1e-3f)
        layout.Fits = false;
    // Vertical alignment inside the box.
    if (settings.Box.y > 0 && settings.VerticalAlign != TextVerticalAlign::Top) {
        // Negative when the text is taller than the box: Middle then overflows both edges equally
        // and Bottom overflows the top. With a box of 100 and text of 40, Middle lowers everything
        // by 30.
        const float room = settings.Box.y - height;
        const float drop = settings.VerticalAlign == TextVerticalAlign::Middle ? room * 0.5f : room;
        for (PlacedGlyph& g : layout.Glyphs)
            g.Origin.y -= drop;
        for (TextLine& l : layout.Lines) {
            l.Top -= drop;
            l.Baseline -= drop;
        }
    }
    return layout;
}

} // namespace

TextLayout LayoutText(Font& font, std::string_view text, const TextSettings& settings) {
    // Absolute <size=N> tags become factors of this size, so they shrink with the text: <size=36>
    // under a MaxSize of 72 is 0.5, and gives 20 when the fitted size is 40.
    const float designSize = settings.AutoSize ? settings.MaxSize : settings.Size;
    const auto chars = ParseRichText(text, designSize, settings.Tint, settings.Rich);
    if (!settings.AutoSize)
        return Arrange(font, chars, settings.Size, settings);
    // The largest size that fits, to within a hundredth of the range or 0.05 units.
    float low = std::max(0.01f, std::min(settings.MinSize, settings.MaxSize)), high = settings.MaxSize;
    TextLayout best = Arrange(font, chars, high, settings);
    if (best.Fits)
        return best;
    // If even the smallest size does not fit, it is returned with Fits false and the text
    // overflows.
    TextLayout smallest = Arrange(font, chars, low, settings);
    if (!smallest.Fits)
        return smallest;
    best = std::move(smallest);
    const float tolerance = std::max(0.05f, (high - low) * 0.01f);
    // Throughout the search `low` fits, `high` does not, and `best` is the layout made at `low`.
    // From 18 to 72 the tolerance is 0.54, reached after seven halvings.
    while (high - low > tolerance) {
        const float middle = (low + high) * 0.5f;
        TextLayout attempt = Arrange(font, chars, middle, settings);
        if (attempt.Fits) {
            low = middle;
            best = std::move(attempt);
        } else {
            high = middle;
        }
    }
    return best;
}

Vec2 MeasureText(Font& font, std::string_view text, const TextSettings& settings) {
    return LayoutText(font, text, settings).Size;
}

// The default settings have no box and no AutoSize, so nothing but '\n' breaks a line.
float PreferredWidth(Font& font, std::string_view text, float size, bool rich) {
    TextSettings settings;
    settings.Size = size;
    settings.Rich = rich;
    settings.Wrap = false;
    return LayoutText(font, text, settings).Size.x;
}

void DrawText(DrawList& list, Font& font, const TextLayout& layout, const Mat4& world, float alpha,
              const DrawOrder& order) {
    if (alpha <= 0 || layout.Glyphs.empty())
        return;
    // Rendering glyphs may add pages, so all are rendered before any page is drawn.
    int counts[64] = {};
    // The counts set how many quads are requested per page, so the filter here and the one in the
    // drawing loop must accept the same glyphs. Page -1 means there is no image.
    for (const PlacedGlyph& g : layout.Glyphs) {
        const GlyphImage& image = font.Glyph(g.Code);
        if (image.Page >= 0 && image.Page < 64 && g.Tint.A > 0)
            ++counts[image.Page];
    }
    // The first two columns of the matrix carry its rotation and scale, the fourth its
    // translation, so corners need no full matrix product.
    const Vec3 origin(world[3]), ax(world[0]), ay(world[1]);
    constexpr std::uint32_t Field = 255, NormalEdge = 128, BoldEdge = 94;
    for (int page = 0; page < std::min(font.PageCount(), 64); ++page) {
        if (counts[page] == 0)
            continue;
        auto quads = list.AddQuads(order, font.Page(page), origin, counts[page]);
        std::size_t q = 0;
        for (const PlacedGlyph& g : layout.Glyphs) {
            const GlyphImage& image = font.Glyph(g.Code);
            if (image.Page != page || g.Tint.A <= 0)
                continue;
            const Vec2 a = g.Origin + image.QuadMin * g.Size, b = g.Origin + image.QuadMax * g.Size;
            const std::uint32_t color = PackColor(g.Tint, alpha);
            // The low byte is Field and the next one the edge value: 0x80FF for normal glyphs,
            // 0x5EFF for bold.
            const std::uint32_t extra = Field | ((g.Bold ? BoldEdge : NormalEdge) << 8);
            // Corners run from the bottom left counter-clockwise with y up. UVs count from the
            // page's top, so the bottom corners take UvMax.y.
            const Vec2 corners[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
            const Vec2 uvs[4] = {
                {image.UvMin.x, image.UvMax.y}, image.UvMax, {image.UvMax.x, image.UvMin.y}, image.UvMin};
            for (int k = 0; k < 4; ++k) {
                Vertex& v = quads[q * 4 + static_cast<std::size_t>(k)];
                v.Position = origin + ax * corners[k].x + ay * corners[k].y;
                v.Uv = uvs[k];
                v.Color = color;
                v.Extra = extra;
            }
            ++q;
        }
    }
}

} // namespace Engine
