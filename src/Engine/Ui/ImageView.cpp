/*
 * Draws a sprite into the node's rectangle through DrawContext. Draw settles the colour, UV
 * corners and box once, then passes them to one shape, all between a single Begin and End. The
 * order of the tests matters: a fill wins over slicing and slicing over tiling, so a filled image
 * is neither sliced nor tiled. Patches are laid only over the plain rectangle.
 */
#include "Engine/Ui/ImageView.hpp"

#include "Engine/Ui/Draw.hpp"

#include <cmath>

namespace Engine::Ui {

namespace {
// UVs of a point of `box`, mapped linearly onto the sprite's UV rectangle.
struct UvMap {
    Box Local;
    Vec2 Uv0, Uv1; // at the box's bottom-left and top-right
    Vec2 operator()(Vec2 p) const {
        const Vec2 size = Local.Size();
        // A box with no width or height maps to Uv0 on that axis instead of dividing by zero.
        const Vec2 t((size.x != 0 ? (p.x - Local.Min.x) / size.x : 0),
                     (size.y != 0 ? (p.y - Local.Min.y) / size.y : 0));
        return Uv0 + (Uv1 - Uv0) * t;
    }
};
} // namespace

LayoutSizes ImageView::Measure(Axis axis, Rect&, std::span<Rect* const>) {
    if (!Sprite.Texture)
        return {NotSet, NotSet, NotSet};
    const float native = Sprite.Size[static_cast<int>(axis)];
    return {0, native, NotSet};
}

void ImageView::Draw(DrawContext& context, float alpha) {
    Rect& rect = GetRect();
    Box box = rect.LocalBox();
    const std::uint32_t color = PackColor(Tint, alpha);
    // The top byte holds the alpha; a fully transparent image adds nothing to the list.
    if ((color >> 24) == 0)
        return;
    // V grows downwards in the texture while y grows upwards in the box, so the bottom-left corner
    // takes UvMax.y. Flips only swap the ends, and every shape below inherits them.
    Vec2 uv0(Sprite.UvMin.x, Sprite.UvMax.y), uv1(Sprite.UvMax.x, Sprite.UvMin.y);
    if (FlipX)
        std::swap(uv0.x, uv1.x);
    if (FlipY)
        std::swap(uv0.y, uv1.y);
    if (PreserveAspect && Sprite.Size.x > 0 && Sprite.Size.y > 0) {
        const Vec2 size = box.Size();
        // The smaller ratio fits both axes: a 100 by 50 sprite in a 300 by 100 box gets scale 2
        // and is shown 200 by 100, centred.
        const float scale = std::min(size.x / Sprite.Size.x, size.y / Sprite.Size.y);
        const Vec2 shown = Sprite.Size * scale;
        const Vec2 center = box.Center();
        box = {center - shown * 0.5f, center + shown * 0.5f};
    }
    context.Begin(Sprite.Texture, GetNode().WorldMatrix());
    const bool sliced = Sprite.Texture && (Mode == ImageMode::Sliced || Mode == ImageMode::Auto) &&
                        (Sprite.Border.x + Sprite.Border.y + Sprite.Border.z + Sprite.Border.w) > 0;
    if (Fill == FillMethod::Radial) {
        DrawRadial(context, box, color, uv0, uv1);
    } else if (Fill == FillMethod::Horizontal || Fill == FillMethod::Vertical) {
        const float amount = Clamp01(FillAmount);
        // Maps over the whole box, not the filled part, so a fill uncovers the picture instead of
        // squeezing it. At 0.25 a box from 0 to 200 shows 0..50, or 150..200 from the end.
        const UvMap map{box, uv0, uv1};
        Box part = box;
        const int a = Fill == FillMethod::Horizontal ? 0 : 1;
        if (FillFromEnd)
            part.Min[a] = box.Max[a] - box.Size()[a] * amount;
        else
            part.Max[a] = box.Min[a] + box.Size()[a] * amount;
        if (amount > 0)
            context.Rectangle(part, map(part.Min), map(part.Max), color);
    } else if (sliced) {
        DrawSliced(context, box, color, uv0, uv1);
    } else if (Mode == ImageMode::Tiled && Sprite.Texture && Sprite.Size.x > 0 && Sprite.Size.y > 0) {
        DrawTiled(context, box, color, uv0, uv1);
    } else {
        context.Rectangle(box, uv0, uv1, color);
        DrawPatches(context, box, color);
    }
    context.End();
}

// Runs inside the run Draw opened on Sprite.Texture, so the patches' UVs must refer to that same
// texture.
void ImageView::DrawPatches(DrawContext& context, Box box, std::uint32_t color) {
    const Vec2 size = box.Size();
    for (const Assets::SpritePatch& patch : Patches) {
        // The patch's place in the frame, from its top-left, to the box (y up), mirrored as the sprite is.
        float left = patch.At.U0, right = patch.At.U1, top = patch.At.V0, bottom = patch.At.V1;
        Vec2 uv0(patch.Uv.U0, patch.Uv.V1), uv1(patch.Uv.U1, patch.Uv.V0);
        if (FlipX) {
            // Mirroring also exchanges the two ends, which keeps left below right: 0.1..0.3
            // becomes 0.7..0.9.
            left = 1 - patch.At.U1;
            right = 1 - patch.At.U0;
            std::swap(uv0.x, uv1.x);
        }
        if (FlipY) {
            top = 1 - patch.At.V1;
            bottom = 1 - patch.At.V0;
            std::swap(uv0.y, uv1.y);
        }
        // Patch fractions count down from the top: 0.25..0.5 in a box 100 high lies at y 50..75.
        const Box part{{box.Min.x + left * size.x, box.Max.y - bottom * size.y},
                       {box.Min.x + right * size.x, box.Max.y - top * size.y}};
        context.Rectangle(part, uv0, uv1, color);
    }
}

void ImageView::DrawSliced(DrawContext& context, Box box, std::uint32_t color, Vec2 uv0, Vec2 uv1) {
    // Corners keep their size; on a rectangle smaller than two borders, both borders shrink together.
    float left = Sprite.Border.x, bottom = Sprite.Border.y, right = Sprite.Border.z, top = Sprite.Border.w;
    const Vec2 size = box.Size();
    if (left + right > std::fabs(size.x) && left + right > 0) {
        // Borders of 30 and 30 on a width of 40 become 20 and 20, leaving a middle column of no
        // width, which the loop below skips.
        const float k = std::fabs(size.x) / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > std::fabs(size.y) && bottom + top > 0) {
        const float k = std::fabs(size.y) / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {box.Min.x, box.Min.x + left, box.Max.x - right, box.Max.x};
    const float ys[4] = {box.Min.y, box.Min.y + bottom, box.Max.y - top, box.Max.y};
    // UV distance per sprite unit, negative when flipped. The UV cuts use the full borders, so a
    // shrunken corner still shows its whole border, scaled down.
    const float fu = Sprite.Size.x != 0 ? (uv1.x - uv0.x) / Sprite.Size.x : 0;
    const float fv = Sprite.Size.y != 0 ? (uv1.y - uv0.y) / Sprite.Size.y : 0;
    const float us[4] = {uv0.x, uv0.x + Sprite.Border.x * fu, uv1.x - Sprite.Border.z * fu, uv1.x};
    const float vs[4] = {uv0.y, uv0.y + Sprite.Border.y * fv, uv1.y - Sprite.Border.w * fv, uv1.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i] != xs[i + 1] && ys[j] != ys[j + 1])
                context.Rectangle({{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
                                  color);
}

void ImageView::DrawTiled(DrawContext& context, Box box, std::uint32_t color, Vec2 uv0, Vec2 uv1) {
    const Vec2 tile = Sprite.Size;
    const Vec2 size = box.Size();
    // At most a screenful of tiles: a tiny sprite on a huge rectangle must not flood the frame.
    if (size.x / tile.x * (size.y / tile.y) > 4096)
        return context.Rectangle(box, uv0, uv1, color);
    // The pattern starts part of a tile before the box when it has scrolled; the first tile is cut at the box.
    const Vec2 shift = ScrollOffset - glm::floor(ScrollOffset);
    // The shift is a fraction of a tile from 0 up to 1, also for negative offsets: -0.25 becomes
    // 0.75, so a tile 64 wide starts 48 before the box.
    const Vec2 start = box.Min - shift * tile;
    // The small tolerance keeps rounding from adding a sliver of a tile at the far edge.
    for (float y = start.y; y < box.Max.y - 1e-3f; y += tile.y) {
        const float y0 = std::max(y, box.Min.y), y1 = std::min(y + tile.y, box.Max.y);
        if (y1 - y0 < 1e-3f)
            continue;
        for (float x = start.x; x < box.Max.x - 1e-3f; x += tile.x) {
            const float x0 = std::max(x, box.Min.x), x1 = std::min(x + tile.x, box.Max.x);
            if (x1 - x0 < 1e-3f)
                continue;
            // The visible part of this tile as fractions: a tile from -16 to 48 cut at 0 starts at
            // 0.25. UVs stay within the sprite's own rectangle, so tiling doesn't depend on the
            // texture wrapping.
            const Vec2 from((x0 - x) / tile.x, (y0 - y) / tile.y), to((x1 - x) / tile.x, (y1 - y) / tile.y);
            context.Rectangle({{x0, y0}, {x1, y1}}, uv0 + (uv1 - uv0) * from, uv0 + (uv1 - uv0) * to, color);
        }
    }
}

// Builds the fill as a fan of triangles around the centre, at most five of them.
void ImageView::DrawRadial(DrawContext& context, Box box, std::uint32_t color, Vec2 uv0, Vec2 uv1) {
    const float amount = Clamp01(FillAmount);
    if (amount <= 0)
        return;
    const UvMap map{box, uv0, uv1};
    const Vec2 center = box.Center();
    const Vec2 half = box.Size() * 0.5f;
    // The point on the box's edge at an angle clockwise from the top.
    auto edge = [&](float degrees) {
        const float r = degrees * DegToRad;
        Vec2 d(std::sin(r), std::cos(r));
        // Mirrors the sweep to run anticlockwise. The corner angles below still hold because the
        // box is symmetric about its centre.
        if (FillFromEnd)
            d.x = -d.x;
        // How far the ray goes before it meets a vertical or horizontal side; the nearer one wins.
        // The huge value stands for a side it never meets.
        const float sx = d.x != 0 ? half.x / std::fabs(d.x) : 1e30f;
        const float sy = d.y != 0 ? half.y / std::fabs(d.y) : 1e30f;
        return center + d * std::min(sx, sy);
    };
    // Break the arc at the box's corners so every piece is a straight edge.
    const float cornerAngle = std::atan2(half.x, half.y) * RadToDeg;
    const float corners[4] = {cornerAngle, 180 - cornerAngle, 180 + cornerAngle, 360 - cornerAngle};
    const float end = amount * 360;
    float from = 0;
    Vec2 a = edge(0);
    for (int i = 0; i <= 4; ++i) {
        // Half a square ends at 180 and takes three pieces: 0..45, 45..135 and 135..180. The fifth
        // round closes the stretch from the last corner back to the top.
        const float to = i < 4 ? std::min(corners[i], end) : end;
        if (to <= from)
            continue;
        const Vec2 b = edge(to);
        const Vec2 points[3] = {center, a, b};
        const Vec2 uvs[3] = {map(center), map(a), map(b)};
        context.Triangle(points, uvs, color);
        a = b;
        from = to;
        if (from >= end)
            break;
    }
}

} // namespace Engine::Ui
