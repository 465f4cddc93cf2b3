/*
 * Follows text from markup to vertices: rich text is parsed into styled characters, these are laid
 * out as lines of glyphs, and the glyphs are rendered into font pages and drawn through a draw
 * list. Expected widths are reckoned as characters times advance times size, which works because
 * the shared fixture font is monospaced. Layout has y pointing up from the top of the box, so
 * lower lines have smaller Top values. The test that needs a font without pages loads its own.
 */
#include "Engine/Render/Texture.hpp"
#include "Engine/Scene/Node.hpp"
#include "Engine/Text/Font.hpp"
#include "Engine/Text/RichText.hpp"
#include "Engine/Text/TextLayout.hpp"
#include "Engine/Text/TextRenderer.hpp"
#include "FontFiles.hpp"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The text of each laid-out line.
std::vector<std::string> LineTexts(const TextLayout& layout) {
    // FirstGlyph and GlyphCount cut each line's slice out of the one glyph array that all lines
    // share. Spaces at a wrap keep their glyphs, so a line can read "hello ", and a line without
    // glyphs gives an empty string.
    std::vector<std::string> lines;
    for (const TextLine& line : layout.Lines) {
        std::string text;
        for (int i = 0; i < line.GlyphCount; ++i)
            AppendUtf8(text, layout.Glyphs[static_cast<std::size_t>(line.FirstGlyph + i)].Code);
        lines.push_back(text);
    }
    return lines;
}

// Loads the font once for the suite and shares it between tests. mono_ is null before
// SetUpTestSuite and after TearDownTestSuite, so Mono() and Advance() may be called only in
// between, not from static initialisers. The font object lives on from test to test, so no test
// should expect it to be fresh.
class Text : public ::testing::Test {
protected:
    static void SetUpTestSuite() { mono_ = LoadTestFont(); }
    static void TearDownTestSuite() { mono_.reset(); }
    static Font& Mono() { return *mono_; }
    // The monospaced advance in ems.
    static float Advance() { return mono_->Metrics('a').Advance; }
    static inline std::shared_ptr<Font> mono_;
};

} // namespace

// A tag whose value cannot be read stays as characters, yet a known closing tag is dropped even
// with nothing to close: "<size=abc>x</size>" leaves "<size=abc>x". An unknown tag such as <i>
// stays at both ends. Bytes that are not valid UTF-8 become U+FFFD one by one, so the two bytes of
// a cut-off sequence give two of them.
TEST(RichText, TagsStyleTheTextAndMalformedOnesShowAsWritten) {
    struct Case {
        const char* Source;
        const char* Plain;
    };
    const Case cases[] = {
        {"a<b>b</b>c", "abc"},
        {"<color=#FF0000>red</color> <color=#00FF0080>half</color>", "red half"},
        {"<alpha=#80>faded", "faded"},
        {"H<sub>2</sub>O", "H2O"},
        {"<size=50%>small</size><size=72>big</size>", "smallbig"},
        {"<color=red>named</color>", "named"},
        {"a < b and c > d", "a < b and c > d"},
        {"<size=abc>x</size>", "<size=abc>x"},
        {"<color=#12>x", "<color=#12>x"},
        {"<i>not ours</i>", "<i>not ours</i>"},
        {"<alpha=#8>x", "<alpha=#8>x"},
        {"</b>stray closing", "stray closing"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
        {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlainText(c.Source), c.Plain) << c.Source;

    // One letter per style, so indices 0 to 6 are the letters a to g. The base size of 36 makes
    // <size=18> a factor of 18 / 36 = 0.5.
    const auto chars =
        ParseRichText("a<b>b<color=#0000FF>c</b>d</color><sub>e</sub><size=18>f</size><alpha=#00>g", 36, Colors::White);
    ASSERT_EQ(chars.size(), 7u);
    EXPECT_FALSE(chars[0].Bold);
    EXPECT_TRUE(chars[1].Bold);
    EXPECT_TRUE(chars[2].Bold);
    EXPECT_EQ(chars[2].Tint, Color::Rgba(0, 0, 1));
    // </b> closes bold only: the colour it interleaves with lasts until its own closing tag.
    EXPECT_FALSE(chars[3].Bold);
    EXPECT_EQ(chars[3].Tint, Color::Rgba(0, 0, 1));
    EXPECT_EQ(chars[4].Tint, Colors::White);
    // A subscript changes both values: a factor below 1 and a negative shift, which is downwards.
    // The size tag on f changes the factor alone, so its shift stays 0.
    EXPECT_LT(chars[4].SizeFactor, 1.0f);
    EXPECT_LT(chars[4].Shift, 0.0f);
    EXPECT_FLOAT_EQ(chars[5].SizeFactor, 0.5f);
    EXPECT_EQ(chars[5].Shift, 0.0f);
    EXPECT_EQ(chars[6].Tint.A, 0.0f);
    // Without rich text, tags are characters.
    EXPECT_EQ(ParseRichText("<b>x</b>", 36, Colors::White, false).size(), 8u);
}

TEST_F(Text, WrapsAtSpacesAndBreaksWordsWiderThanTheBox) {
    const float a = Advance() * 10; // one character at size 10
    struct Case {
        const char* Source;
        float Width;
        std::vector<std::string> Lines;
        bool Fits;
    };
    const Case cases[] = {
        {"hello world foo", 7 * a, {"hello ", "world ", "foo"}, true},
        {"hello world foo", 11.2f * a, {"hello world ", "foo"}, true},
        {"hello world", 0, {"hello world"}, true},
        {"one\n\ntwo", 0, {"one", "", "two"}, true},
        {"abcdefghij", 4.5f * a, {"abcd", "efgh", "ij"}, false},
        {"a   b", 2.5f * a, {"a   ", "b"}, true},
        {"<b>bold</b> <color=#FF0000>words</color> here", 6 * a, {"bold ", "words ", "here"}, true},
    };
    for (const Case& c : cases) {
        TextSettings settings;
        settings.Size = 10;
        settings.Box = {c.Width, 0};
        const TextLayout layout = LayoutText(Mono(), c.Source, settings);
        EXPECT_EQ(LineTexts(layout), c.Lines) << c.Source;
        EXPECT_EQ(layout.Fits, c.Fits) << c.Source;
        // No line's ink is wider than the box, when there is one.
        for (const TextLine& line : layout.Lines) {
            // With a width of 0 there is no box to compare against, and the check would fail for
            // any visible text.
            if (c.Width > 0) {
                EXPECT_LE(line.Width, c.Width + 1e-3f) << c.Source;
            }
        }
    }
}

// The line "ab" leaves 10 - 2 = 8 characters of room, so it starts at 0, 4 or 8 advances for left,
// centre and right. Vertically the room is 100 less two line heights, and the top moves down,
// hence negative, by none, half or all of it.
TEST_F(Text, AlignsLinesInTheBox) {
    const float a = Advance() * 10;
    struct Case {
        TextAlign Align;
        TextVerticalAlign Vertical;
        float FirstX; // of the line "ab" in a box 10 characters wide
        float Top;    // of the first line in a box 100 units high
    };
    const float lineHeight = Mono().LineHeight() * 10;
    const Case cases[] = {
        {TextAlign::Left, TextVerticalAlign::Top, 0, 0},
        {TextAlign::Center, TextVerticalAlign::Middle, 4 * a, -(100 - 2 * lineHeight) / 2},
        {TextAlign::Right, TextVerticalAlign::Bottom, 8 * a, -(100 - 2 * lineHeight)},
    };
    for (const Case& c : cases) {
        TextSettings settings;
        settings.Size = 10;
        settings.Box = {10 * a, 100};
        settings.Align = c.Align;
        settings.VerticalAlign = c.Vertical;
        const TextLayout layout = LayoutText(Mono(), "ab\nabcdefghij", settings);
        ASSERT_EQ(layout.Lines.size(), 2u);
        EXPECT_NEAR(layout.Glyphs[0].Origin.x, c.FirstX, 1e-3f);
        EXPECT_NEAR(layout.Lines[0].Top, c.Top, 1e-3f);
        // The line break makes no glyph, so index 2 is the first letter of the second line.
        EXPECT_NEAR(layout.Glyphs[2].Origin.x, 0, 1e-3f); // the full line fills the box
        EXPECT_NEAR(layout.Lines[1].Top, layout.Lines[0].Top - lineHeight, 1e-3f);
        // A glyph's origin lies on the baseline, one ascent below the top of its line.
        EXPECT_NEAR(layout.Glyphs[0].Origin.y, layout.Lines[0].Top - Mono().Ascent() * 10, 1e-3f);
    }
}

// Checks the result from both sides: the chosen size fits, and one slightly larger does not. That
// pins the search down without stating exact sizes, which would depend on the font's metrics.
TEST_F(Text, ShrinksToTheLargestSizeThatFits) {
    struct Case {
        const char* Source;
        Vec2 Box;
        float Min, Max;
        bool Fits;
    };
    const Case cases[] = {
        {"hello world", {300, 40}, 4, 40, true},  // one line, bound by the width
        {"hello world", {150, 100}, 4, 40, true}, // two lines, bound by the height
        {"tiny", {1000, 1000}, 4, 40, true},      // the largest size fits
        {"nowhere near", {10, 2}, 8, 40, false},  // not even the smallest: laid out at the smallest
        {"<size=200%>big</size> small", {200, 60}, 4, 40, true},
    };
    for (const Case& c : cases) {
        TextSettings settings;
        settings.AutoSize = true;
        settings.MinSize = c.Min;
        settings.MaxSize = c.Max;
        settings.Box = c.Box;
        const TextLayout layout = LayoutText(Mono(), c.Source, settings);
        EXPECT_EQ(layout.Fits, c.Fits) << c.Source;
        EXPECT_GE(layout.FontSize, c.Min) << c.Source;
        EXPECT_LE(layout.FontSize, c.Max) << c.Source;
        // When nothing fits, the size must be exactly the minimum. The overflowing layout is still
        // returned, so the box checks below do not apply.
        if (!c.Fits) {
            EXPECT_EQ(layout.FontSize, c.Min);
            continue;
        }
        EXPECT_LE(layout.Size.x, c.Box.x + 1e-3f) << c.Source;
        EXPECT_LE(layout.Size.y, c.Box.y + 1e-3f) << c.Source;
        // At the maximum there is no larger size to try. Otherwise 8 percent more must overflow,
        // which is the slack the search is allowed.
        if (layout.FontSize < c.Max) {
            // A little larger no longer fits.
            TextSettings larger = settings;
            larger.AutoSize = false;
            larger.Size = std::min(c.Max, layout.FontSize * 1.08f);
            EXPECT_FALSE(LayoutText(Mono(), c.Source, larger).Fits) << c.Source;
        }
    }
}

TEST_F(Text, MeasuresForTheInterface) {
    const float a = Advance();
    EXPECT_NEAR(PreferredWidth(Mono(), "abc", 10), 30 * a, 1e-3f);
    EXPECT_NEAR(PreferredWidth(Mono(), "abc\nabcdef", 10), 60 * a, 1e-3f);
    // Tags take no room; sized parts take their size's.
    EXPECT_NEAR(PreferredWidth(Mono(), "<b>abc</b>", 10), 30 * a, 1e-3f);
    // Two characters at 10 and one at 20 give 2 * 10 + 20 = 40 advances.
    EXPECT_NEAR(PreferredWidth(Mono(), "ab<size=20>c</size>", 10), 40 * a, 1e-3f);
    TextSettings settings;
    settings.Size = 10;
    // A width of 35 holds one "abc" (30) but not "abc abc" (70), so there are three lines. The
    // space after each word is left out of the measured width, or it would be 40.
    settings.Box = {35 * a, 0};
    const Vec2 size = MeasureText(Mono(), "abc abc abc", settings);
    EXPECT_NEAR(size.x, 30 * a, 1e-3f);
    EXPECT_NEAR(size.y, 3 * Mono().LineHeight() * 10, 1e-3f);
    // The spacing scales the height of each line, the last one included: 3 * 1.5 = 4.5 line
    // heights.
    settings.LineSpacing = 1.5f;
    EXPECT_NEAR(MeasureText(Mono(), "abc abc abc", settings).y, 4.5f * Mono().LineHeight() * 10, 1e-3f);
}

TEST_F(Text, SubscriptsAreSmallerAndLower) {
    TextSettings settings;
    settings.Size = 20;
    const TextLayout layout = LayoutText(Mono(), "H<sub>2</sub>O", settings);
    ASSERT_EQ(layout.Glyphs.size(), 3u);
    EXPECT_LT(layout.Glyphs[1].Size, 20.0f);
    EXPECT_LT(layout.Glyphs[1].Origin.y, layout.Glyphs[0].Origin.y);
    EXPECT_EQ(layout.Glyphs[2].Origin.y, layout.Glyphs[0].Origin.y);
    // The pen moves on by the subscript's own smaller size, not by the size of the text around it.
    EXPECT_NEAR(layout.Glyphs[2].Origin.x - layout.Glyphs[1].Origin.x, Advance() * layout.Glyphs[1].Size, 1e-3f);
}

TEST_F(Text, GlyphsGoIntoDistanceFieldPagesOnce) {
    auto font = LoadTestFont("DejaVuSans.ttf");
    EXPECT_EQ(font->PageCount(), 0);
    // This reference is used again after further Glyph() calls, so adding glyphs must not move the
    // ones already stored.
    const GlyphImage& a = font->Glyph('A');
    ASSERT_EQ(a.Page, 0);
    EXPECT_EQ(&font->Glyph('A'), &a);
    EXPECT_EQ(font->Glyph(' ').Page, -1);
    // The field is 128 on the outline: inside the A's left leg near its foot it is above that, far outside zero.
    Texture& page = const_cast<Texture&>(*font->Page(0));
    const Image& pixels = page.Pixels();
    // UVs are fractions of the page, so multiplying by PageSize gives the glyph's pixel rectangle.
    // Its first corner must be 0, clear of the outline.
    const int x0 = static_cast<int>(a.UvMin.x * Font::PageSize), y0 = static_cast<int>(a.UvMin.y * Font::PageSize);
    EXPECT_EQ(pixels.At(x0, y0)[0], 0);
    int inside = 0;
    const int x1 = static_cast<int>(a.UvMax.x * Font::PageSize), y1 = static_cast<int>(a.UvMax.y * Font::PageSize);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            inside += pixels.At(x, y)[0] > 128 ? 1 : 0;
    EXPECT_GT(inside, 50);

    // Drawing: one item per page, distance-field vertices, bold with the wider threshold.
    TextSettings settings;
    settings.Size = 40;
    const TextLayout layout = LayoutText(*font, "A <b>A</b>", settings);
    DrawList list;
    DrawText(list, *font, layout, Mat4(1));
    // Two visible letters at four vertices each; the space has no page and adds none. Vertex 0
    // therefore belongs to the regular A and vertex 4 to the bold one.
    ASSERT_EQ(list.Vertices().size(), 8u);
    EXPECT_EQ(list.Vertices()[0].Extra & 0xFF, 255u);
    // The second byte of Extra holds the threshold. The field falls off outwards, so a lower
    // threshold takes in more pixels and makes the bold glyph wider.
    EXPECT_GT((list.Vertices()[0].Extra >> 8) & 0xFF, (list.Vertices()[4].Extra >> 8) & 0xFF);
    EXPECT_THROW(Font(std::vector<std::uint8_t>(100, 7)), std::invalid_argument);
}

// Settings is a plain member changed without a setter, so the renderer has to notice a new size by
// itself when next asked. "Score 123" has 9 characters, so doubling the size from 10 to 20 takes
// the width from 9 to 18 advances at size 10.
TEST_F(Text, TextRenderersLayOutAgainOnlyOnChange) {
    Node node("Label");
    auto& label = node.Add<TextRenderer>();
    label.Font = mono_;
    label.Settings.Size = 10;
    label.SetText("<b>Score</b> 12");
    EXPECT_EQ(label.PlainText(), "Score 12");
    const TextLayout* first = &label.Layout();
    const float width = first->Size.x;
    EXPECT_NEAR(width, 8 * Advance() * 10, 1e-3f);
    // The same glyph storage means the second call returned the kept layout instead of building a
    // new one.
    EXPECT_EQ(label.Layout().Glyphs.data(), first->Glyphs.data());
    label.SetText("<b>Score</b> 123");
    EXPECT_NEAR(label.Measure().x, 9 * Advance() * 10, 1e-3f);
    label.Settings.Size = 20;
    EXPECT_NEAR(label.Measure().x, 18 * Advance() * 10, 1e-3f);

    // Drawn about its pivot: centred on the node.
    DrawList list;
    label.Draw(list);
    float left = 1e9f, right = -1e9f;
    for (const Vertex& v : list.Vertices()) {
        left = std::min(left, v.Position.x);
        right = std::max(right, v.Position.x);
    }
    // Edges at equal distances either side of the node add up to 0. The tolerance of 2 units is
    // there because quads need not be centred exactly on the advances.
    EXPECT_NEAR(left + right, 0, 2.0f);
}
