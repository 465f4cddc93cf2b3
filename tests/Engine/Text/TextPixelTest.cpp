// Text drawn through the real rasteriser: distance-field glyphs keep a hard edge when drawn far above the size their
// fields were rendered at, and bold ink is wider.
#include "Engine/Render/DrawList.hpp"
#include "Engine/Render/GlRenderer.hpp"
#include "Engine/Text/TextLayout.hpp"
#include "FontFiles.hpp"
#include "Platform/Headless/GlContext.hpp"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct Row {
    int Ink = 0;  // pixels nearly white
    int Soft = 0; // pixels between
    int FirstInk = -1;
};

// Draws `text` white on black at `size` units (one unit per pixel) and reads the row through the glyphs' middle.
Row DrawRow(Platform::GlContext& gl, GlRenderer& renderer, Font& font, const char* text, float size) {
    TextSettings settings;
    settings.Size = size;
    const TextLayout layout = LayoutText(font, text, settings);
    DrawList list;
    // The box's top left at (10, 246) in a 256 x 256 frame.
    DrawText(list, font, layout, glm::translate(Mat4(1), Vec3(10, 246, 0)));
    CameraView camera = CameraView::Ortho({128, 128}, 128);
    list.Build({&camera, 1}, {256, 256});
    renderer.Render(list, gl.Framebuffer());
    const Image image = gl.ReadPixels();
    // Half the cap height above the baseline, in image rows from the top.
    const float baseline = 246 + layout.Lines[0].Baseline;
    const int y = 255 - static_cast<int>(baseline + size * 0.35f);
    Row row;
    for (int x = 0; x < 256; ++x) {
        const int value = image.At(x, y)[0];
        if (value > 230) {
            ++row.Ink;
            if (row.FirstInk < 0)
                row.FirstInk = x;
        } else if (value > 25) {
            ++row.Soft;
        }
    }
    return row;
}

} // namespace

TEST(TextPixels, EdgesStaySharpWhenScaledUpAndBoldIsWider) {
    std::string error;
    auto gl = Platform::GlContext::Create({256, 256}, error);
    ASSERT_TRUE(gl) << error;
    GlRenderer renderer;
    auto font = LoadTestFont("DejaVuSans.ttf");

    // An "I" at 200 units: its field has 48 pixels per em, so this is four times larger than the field.
    const Row regular = DrawRow(*gl, renderer, *font, "I", 200);
    EXPECT_GT(regular.Ink, 15);
    // Each of its two edges goes from black to white within about two pixels.
    EXPECT_LE(regular.Soft, 4);
    const Row bold = DrawRow(*gl, renderer, *font, "<b>I</b>", 200);
    EXPECT_GT(bold.Ink, regular.Ink + 2);
    EXPECT_LE(bold.Soft, 4);
    // Small text is drawn too.
    EXPECT_GT(DrawRow(*gl, renderer, *font, "III", 16).Ink, 0);
}
