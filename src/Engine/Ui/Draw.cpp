/*
 * Turns each canvas's node tree into vertices for the draw list. DrawCanvas resets the ordering
 * and clipping and starts Visit, which recurses with alpha as an argument and the clip box as
 * member state that it puts back on the way out. A graphic's Draw calls back into Begin, the shape
 * methods and End, in that order. Shapes are moved to world space with Begin's matrix, cut against
 * the clip box in Polygon and collected until End hands them over.
 */
#include "Engine/Ui/Draw.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Group.hpp"

#include <typeinfo>

namespace Engine::Ui {

namespace {
// The box starts inside out, so the first corner sets both ends. It is axis-aligned: a 100 by 100
// square turned by 45 degrees gives a box about 141 wide.
Box WorldBoxOf(const Rect& rect) {
    Box box{Vec2(1e30f), Vec2(-1e30f)};
    for (const Vec3& corner : rect.WorldCorners()) {
        box.Min = glm::min(box.Min, Vec2(corner));
        box.Max = glm::max(box.Max, Vec2(corner));
    }
    return box;
}

// Boxes that don't overlap come out inverted, which Empty detects: x 0..10 with 20..30 gives Min
// 20, Max 10.
Box Intersect(const Box& a, const Box& b) {
    return {glm::max(a.Min, b.Min), glm::min(a.Max, b.Max)};
}

bool Empty(const Box& box) {
    return box.Max.x <= box.Min.x || box.Max.y <= box.Min.y;
}

// Colour and the extra word come from `a` unblended, which is enough because Quad and Triangle
// give all their vertices the same ones.
Vertex Mix(const Vertex& a, const Vertex& b, float t) {
    Vertex v = a;
    v.Position = a.Position + (b.Position - a.Position) * t;
    v.Uv = a.Uv + (b.Uv - a.Uv) * t;
    return v;
}

// Cuts a convex polygon by one side of the clip box (Sutherland-Hodgman); returns the new count.
int CutBy(const Vertex* in, int count, Vertex* out, int axis, float limit, bool keepBelow) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Vertex& a = in[i];
        const Vertex& b = in[(i + 1) % count];
        // Signed distance to the limit, zero or more on the kept side, so a point exactly on the
        // line is kept.
        const float da = keepBelow ? limit - a.Position[axis] : a.Position[axis] - limit;
        const float db = keepBelow ? limit - b.Position[axis] : b.Position[axis] - limit;
        if (da >= 0)
            out[n++] = a;
        // The edge crosses the line. The signs differ, so da - db is never zero. Keeping below 10
        // with a at 4 and b at 16 gives 6 and -6, so t is 0.5 and the new point lies at 10.
        if ((da >= 0) != (db >= 0))
            out[n++] = Mix(a, b, da / (da - db));
    }
    return n;
}
} // namespace

void DrawContext::Begin(const Texture* texture, const Mat4& world) {
    texture_ = texture;
    world_ = world;
    anchor_ = Vec3(world[3]);
    // Clearing here as well as in End drops whatever a graphic left behind if its Draw threw
    // before reaching End.
    quads_.clear();
    triangles_.clear();
    indices_.clear();
}

// Expects a convex polygon already in world space. Only x and y are tested against the clip; z
// just follows along in Mix.
void DrawContext::Polygon(Vertex* v, int count) {
    if (clipped_) {
        Box bounds{Vec2(1e30f), Vec2(-1e30f)};
        for (int i = 0; i < count; ++i) {
            bounds.Min = glm::min(bounds.Min, Vec2(v[i].Position));
            bounds.Max = glm::max(bounds.Max, Vec2(v[i].Position));
        }
        if (bounds.Max.x < clip_.Min.x || bounds.Min.x > clip_.Max.x || bounds.Max.y < clip_.Min.y ||
            bounds.Min.y > clip_.Max.y)
            return;
        const bool inside = bounds.Min.x >= clip_.Min.x && bounds.Max.x <= clip_.Max.x && bounds.Min.y >= clip_.Min.y &&
                            bounds.Max.y <= clip_.Max.y;
        if (!inside) {
            // Each of the four cuts adds at most one corner to a convex polygon, so a quad grows
            // to 8 at most.
            Vertex a[12], b[12];
            // CutBy can't work in place, so the cuts alternate between the buffers and the result
            // ends in b. Once a cut leaves nothing, the later ones do nothing.
            int n = CutBy(v, count, a, 0, clip_.Min.x, false);
            n = CutBy(a, n, b, 0, clip_.Max.x, true);
            n = CutBy(b, n, a, 1, clip_.Min.y, false);
            n = CutBy(a, n, b, 1, clip_.Max.y, true);
            if (n < 3)
                return;
            // The corner count after cutting decides the path, so a triangle that lost one tip is
            // stored as a quad.
            if (n == 4) {
                quads_.insert(quads_.end(), b, b + 4);
                return;
            }
            // Indices count from the start of triangles_, which may already hold earlier polygons
            // of this run. Five corners make the fan 0-1-2, 0-2-3, 0-3-4, each offset by base.
            const auto base = static_cast<std::uint32_t>(triangles_.size());
            triangles_.insert(triangles_.end(), b, b + n);
            for (int i = 1; i + 1 < n; ++i)
                indices_.insert(indices_.end(),
                                {base, base + static_cast<std::uint32_t>(i), base + static_cast<std::uint32_t>(i + 1)});
            return;
        }
    }
    if (count == 4) {
        quads_.insert(quads_.end(), v, v + 4);
    } else {
        const auto base = static_cast<std::uint32_t>(triangles_.size());
        triangles_.insert(triangles_.end(), v, v + count);
        for (int i = 1; i + 1 < count; ++i)
            indices_.insert(indices_.end(),
                            {base, base + static_cast<std::uint32_t>(i), base + static_cast<std::uint32_t>(i + 1)});
    }
}

void DrawContext::Quad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], std::uint32_t color, std::uint32_t extra) {
    Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {Vec3(world_ * Vec4(corners[i], 0, 1)), uvs[i], color, extra};
    Polygon(v, 4);
}

void DrawContext::Rectangle(Box local, Vec2 uv0, Vec2 uv1, std::uint32_t color, std::uint32_t extra) {
    // Corners run around the rectangle from Min, and the UVs below must keep the same order.
    const Vec2 corners[4] = {local.Min, {local.Max.x, local.Min.y}, local.Max, {local.Min.x, local.Max.y}};
    const Vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    Quad(corners, uvs, color, extra);
}

void DrawContext::Triangle(const Vec2 (&corners)[3], const Vec2 (&uvs)[3], std::uint32_t color) {
    Vertex v[3];
    for (int i = 0; i < 3; ++i)
        v[i] = {Vec3(world_ * Vec4(corners[i], 0, 1)), uvs[i], color, 0};
    Polygon(v, 3);
}

void DrawContext::End() {
    if (!quads_.empty()) {
        // Every insert into quads_ adds exactly four vertices, so the division leaves no
        // remainder.
        auto out = list_.AddQuads(order_, texture_, anchor_, static_cast<int>(quads_.size() / 4));
        std::copy(quads_.begin(), quads_.end(), out.begin());
    }
    if (!indices_.empty())
        list_.AddTriangles(order_, texture_, Shader::Sprite, anchor_, triangles_, indices_);
    quads_.clear();
    triangles_.clear();
    indices_.clear();
}

void DrawContext::Visit(Node& node, float alpha) {
    if (node.IsDestroying() || !node.ActiveInHierarchy())
        return;
    const Rect* rect = FindRect(node);
    // Saved on the stack so that siblings visited later get the parent's clip, not this node's.
    const bool wasClipped = clipped_;
    const Box wasClip = clip_;
    if (rect) {
        const ElementParts& parts = rect->Parts();
        // A 0.5 group under another 0.5 group gives 0.25, or 0.5 if it ignores its parents.
        if (const Group* group = parts.Group; group && group->Enabled())
            alpha = (group->IgnoreParentGroups ? 1.0f : alpha) * group->Alpha;
        // Ends the whole subtree, including any group further down that ignores its parents. The
        // clip is still untouched here, so nothing needs restoring.
        if (alpha <= 0)
            return;
        if (const ClipArea* clip = parts.Clip; clip && clip->Enabled()) {
            const Box box = WorldBoxOf(*rect);
            clip_ = clipped_ ? Intersect(clip_, box) : box;
            clipped_ = true;
            if (Empty(clip_)) {
                clipped_ = wasClipped;
                clip_ = wasClip;
                return; // nothing below can show
            }
        }
        for (Graphic* graphic : parts.Graphics) {
            if (!graphic->IsActiveAndEnabled() || graphic->IsDestroying())
                continue;
            // Numbers rise through the whole canvas, a node's graphics before its children's,
            // which puts children on top.
            order_.Order = nextOrder_++;
            // A graphic that throws is logged and the walk goes on with the next one.
            try {
                graphic->Draw(*this, alpha);
            } catch (const std::exception& e) {
                Log::Error("Drawing {} on '{}' failed: {}", typeid(*graphic).name(), node.Name(), e.what());
            }
        }
    }
    for (int i = 0; i < node.ChildCount(); ++i)
        Visit(node.Child(i), alpha);
    clipped_ = wasClipped;
    clip_ = wasClip;
}

void DrawContext::DrawCanvas(Canvas& canvas) {
    order_ = {};
    order_.Group = Canvas::DrawGroup + canvas.SortOrder;
    order_.Layer = static_cast<std::uint8_t>(canvas.GetNode().Layer() & 31);
    nextOrder_ = 0;
    // clip_ can keep its old value, as it is only read while clipped_ is set.
    clipped_ = false;
    Visit(canvas.GetNode(), 1);
}

void DrawCanvases(DrawList& list) {
    DrawContext context(list);
    for (Canvas* canvas : Canvas::All())
        context.DrawCanvas(*canvas);
}

} // namespace Engine::Ui
