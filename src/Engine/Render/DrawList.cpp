/*
 * Collects sprites, lines, meshes, particles and masks as world-space vertices, then turns them
 * into sorted, batched index ranges for each camera. The draw methods append items to shared
 * vertex storage; Build reads these without changing them and rewrites the passes and the index
 * stream. So the order is Clear, the draws, Build, then DropDeadTextures if textures may have gone
 * since. Materials hold plain texture pointers, and the scratch vectors are shared between calls
 * to save allocations.
 */
#include "Engine/Render/DrawList.hpp"

#include "Engine/Render/Texture.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

// The part of a node matrix that 2D needs: p = Origin + X * x + Y * y.
struct Affine {
    Vec3 Origin, X, Y;
    // Reads the translation and the first two columns; the third is not needed, since the local z
    // is 0.
    explicit Affine(const Mat4& m) : Origin(m[3]), X(m[0]), Y(m[1]) {}
    Vec3 operator()(float x, float y) const { return Origin + X * x + Y * y; }
};

// Local rectangle to UV, linear, so clipped and radial pieces keep their texture in place.
struct UvMap {
    float X0, Y0, Width, Height;
    float U0, V0, U1, V1; // U0/V0 at the rectangle's left/bottom
    Vec2 Scale, Offset;
    Vec2 operator()(float x, float y) const {
        // An empty side maps to its start instead of dividing by zero. A negative width works too,
        // as x - X0 then has the same sign.
        const float tx = Width != 0 ? (x - X0) / Width : 0, ty = Height != 0 ? (y - Y0) / Height : 0;
        return Vec2(U0 + (U1 - U0) * tx, V0 + (V1 - V0) * ty) * Scale + Offset;
    }
};

std::uint8_t Byte(float v) {
    // Rounds half up; v is clamped first, so the sum stays within a byte.
    return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

// Makes unsigned integers that sort as the floats do. Positive values get the top bit set, so they
// come after the negative ones; negative values are inverted, since their bits grow as they fall.
// -2, -1 and 1 give 0x3FFFFFFF, 0x407FFFFF and 0xBF800000.
std::uint32_t SortableFloat(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

// Maps each component from -1..1 to a byte, x lowest. Straight up, (0, 1, 0), packs to 0x80FF80.
std::uint32_t PackNormal(const Vec3& n) {
    auto to = [](float v) {
        return static_cast<std::uint32_t>(std::lround((std::clamp(v, -1.0f, 1.0f) * 0.5f + 0.5f) * 255));
    };
    return to(n.x) | (to(n.y) << 8) | (to(n.z) << 16);
}

void SetVertex(Vertex& v, const Vec3& p, const Vec2& uv, std::uint32_t color) {
    v.Position = p;
    v.Uv = uv;
    v.Color = color;
    // The scratch vertices are reused and may still hold normals from an earlier lit mesh, so
    // LitMesh must write its normal after this call.
    v.Extra = 0;
}

// An axis-aligned rectangle in the camera's plane. Edges that touch count as overlapping, so filtering at a shared
// edge keeps its order.
struct Area {
    Vec2 Min{0}, Max{0};
    bool Overlaps(const Area& o) const {
        return Min.x <= o.Max.x && o.Min.x <= Max.x && Min.y <= o.Max.y && o.Min.y <= Max.y;
    }
    bool Contains(const Area& o) const {
        return Min.x <= o.Min.x && Min.y <= o.Min.y && o.Max.x <= Max.x && o.Max.y <= Max.y;
    }
    Area Union(const Area& o) const { return {glm::min(Min, o.Min), glm::max(Max, o.Max)}; }
    float Size() const { return (Max.x - Min.x) * (Max.y - Min.y); }
    // Finite, so the comparisons work, but its Size overflows to infinity.
    static Area Everywhere() { return {Vec2(-3.0e38f), Vec2(3.0e38f)}; }
};

// What a batch covers: at most a few rectangles, each the union of some of its items. It never covers less than its
// items, so a test against it may say "overlaps" where they do not, never the reverse.
class Coverage {
public:
    // With all slots taken, the rectangle that grows least takes the new one in. Beside unit
    // squares at x = 0 and x = 10, a unit square at x = 2 adds 2 to the first and 8 to the second,
    // so it joins the first.
    void Add(const Area& area) {
        for (int i = 0; i < count_; ++i)
            if (areas_[i].Contains(area))
                return;
        if (count_ < Slots) {
            areas_[count_++] = area;
            return;
        }
        int best = 0;
        // Growth towards Everywhere is infinite and never below this, so slot 0 takes it in that
        // case.
        float growth = 3.4e38f;
        for (int i = 0; i < count_; ++i)
            if (const float g = areas_[i].Union(area).Size() - areas_[i].Size(); g < growth) {
                growth = g;
                best = i;
            }
        areas_[best] = areas_[best].Union(area);
    }
    bool Overlaps(const Area& area) const {
        for (int i = 0; i < count_; ++i)
            if (areas_[i].Overlaps(area))
                return true;
        return false;
    }

private:
    // Limits the cost of each overlap test. Fewer slots would make the unions looser and block
    // more merging.
    static constexpr int Slots = 8;
    Area areas_[Slots];
    int count_ = 0;
};

// An orthographic camera looking straight down its -z: what lands where on screen depends on x and y alone, so two
// items whose rectangles in x and y do not overlap cannot cover each other, whatever their order.
bool SeesFlat(const CameraView& camera, const Mat4& view) {
    constexpr float e = 1e-6f;
    // The first two terms say that x and y do not change the depth, the last two that z does not
    // shift the picture. A camera rolled about z still passes.
    return camera.Orthographic && std::abs(view[0][2]) < e && std::abs(view[1][2]) < e && std::abs(view[2][0]) < e &&
           std::abs(view[2][1]) < e;
}

} // namespace

std::uint32_t PackColor(const Color& color, float alpha) {
    const float a = Clamp01(color.A * alpha);
    return static_cast<std::uint32_t>(Byte(color.R * a)) | (static_cast<std::uint32_t>(Byte(color.G * a)) << 8) |
           (static_cast<std::uint32_t>(Byte(color.B * a)) << 16) | (static_cast<std::uint32_t>(Byte(a)) << 24);
}

// Each face has its own four vertices, 24 in all, because corners shared between faces would need
// more than one normal.
Mesh3D Mesh3D::Box(Vec3 size) {
    Mesh3D mesh;
    const Vec3 h = size * 0.5f;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // Two axes across the face, chosen so the corners wind counter-clockwise seen from outside.
        const Vec3 a = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        // With this order a x b equals n, which is what makes the winding the same on all six
        // faces.
        const Vec3 b = glm::cross(n, a);
        const auto base = static_cast<std::uint32_t>(mesh.Positions.size());
        const Vec3 corners[4] = {n - a - b, n + a - b, n + a + b, n - a + b};
        for (const Vec3& c : corners) {
            // The corner's components are 1 or -1, so multiplying by the half size puts it on the
            // box.
            mesh.Positions.push_back(c * h);
            mesh.Normals.push_back(n);
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            mesh.Indices.push_back(base + i);
    }
    return mesh;
}

// Rows of vertices run from the top pole to the bottom one. With 8 segments there are 4 rings, so
// 5 rows of 9 vertices and 192 indices; the triangles that touch a pole twice have no area.
Mesh3D Mesh3D::Sphere(float radius, int segments) {
    Mesh3D mesh;
    segments = std::max(3, segments);
    const int rings = std::max(2, segments / 2);
    for (int r = 0; r <= rings; ++r) {
        const float polar = Pi * static_cast<float>(r) / static_cast<float>(rings);
        // The last column repeats the first one's place, so the faces need no wrap-around in their
        // indices.
        for (int s = 0; s <= segments; ++s) {
            const float around = 2 * Pi * static_cast<float>(s) / static_cast<float>(segments);
            // The minus on z makes the columns run to the right seen from outside, so the
            // triangles below wind counter-clockwise as in Box.
            const Vec3 n(std::sin(polar) * std::cos(around), std::cos(polar), -std::sin(polar) * std::sin(around));
            mesh.Positions.push_back(n * radius);
            mesh.Normals.push_back(n);
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = r * row + s, b = a + row;
            for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1})
                mesh.Indices.push_back(i);
        }
    return mesh;
}

// Copies three vertices for each triangle, so each face gets its own flat normal. The normal
// points to the side from which a, b, c run counter-clockwise.
Mesh3D Mesh3D::Triangles(std::span<const Vec3> positions, std::span<const std::uint32_t> indices) {
    Mesh3D mesh;
    const std::size_t count = positions.size();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        // A triangle with an index out of range is left out; the others are kept.
        if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count)
            continue;
        const Vec3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
        const Vec3 cross = glm::cross(b - a, c - a);
        const float length = glm::length(cross);
        // A triangle without area has no direction, so it gets straight up instead of a division
        // by zero.
        const Vec3 normal = length > 0 ? cross / length : Vec3(0, 1, 0);
        for (const Vec3& p : {a, b, c}) {
            mesh.Indices.push_back(static_cast<std::uint32_t>(mesh.Positions.size()));
            mesh.Positions.push_back(p);
            mesh.Normals.push_back(normal);
        }
    }
    return mesh;
}

const Texture* DrawList::White() {
    static Texture white(Image::Filled(1, 1, Colors::White), {.KeepPixels = true});
    return &white;
}

void DrawList::Clear() {
    items_.clear();
    masks_.clear();
    vertices_.clear();
    localIndices_.clear();
    indices_.clear();
    passes_.clear();
}

// Must run before the item's vertices are appended, since it takes the current end of the storage
// as their start. The reference holds only until the next item is added.
DrawList::Item& DrawList::NewItem(const DrawOrder& order, const Texture* texture, Shader shader, Vec3 anchor) {
    Item& item = items_.emplace_back();
    item.Order = order;
    item.Material.Texture = texture ? texture : White();
    item.Material.Shader = shader;
    item.Material.Mask = order.Mask;
    item.Anchor = anchor;
    item.FirstVertex = static_cast<std::uint32_t>(vertices_.size());
    return item;
}

// The caller must fill the whole span before anything else is appended, as growth may move the
// storage. Each group of four goes around its quad, because AppendItemIndices joins 0, 1, 2 and 0,
// 2, 3.
std::span<Vertex> DrawList::AddQuads(const DrawOrder& order, const Texture* texture, Vec3 anchor, int quadCount) {
    if (quadCount <= 0)
        return {};
    Item& item = NewItem(order, texture, Shader::Sprite, anchor);
    item.VertexCount = static_cast<std::uint32_t>(quadCount) * 4;
    vertices_.resize(vertices_.size() + item.VertexCount);
    return {vertices_.data() + item.FirstVertex, item.VertexCount};
}

// The vertices are copied, so callers can pass scratch memory. Indices count from the item's own
// first vertex and are shifted only in AppendItemIndices.
void DrawList::AddTriangles(const DrawOrder& order, const Texture* texture, Shader shader, Vec3 anchor,
                            std::span<const Vertex> vertices, std::span<const std::uint32_t> indices) {
    if (vertices.empty() || indices.size() < 3)
        return;
    Item& item = NewItem(order, texture, shader, anchor);
    item.VertexCount = static_cast<std::uint32_t>(vertices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    item.FirstIndex = static_cast<std::uint32_t>(localIndices_.size());
    // Whole triangles only, and none that reach past the item's vertices.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (indices[t] >= vertices.size() || indices[t + 1] >= vertices.size() || indices[t + 2] >= vertices.size())
            continue;
        localIndices_.insert(localIndices_.end(), {indices[t], indices[t + 1], indices[t + 2]});
    }
    item.IndexCount = static_cast<std::uint32_t>(localIndices_.size()) - item.FirstIndex;
    // An item with no indices would be read as quads by AppendItemIndices, so one that lost all
    // its triangles is taken back. Its vertices are the last ones, so cutting the storage at its
    // start removes just them.
    if (item.IndexCount == 0) {
        vertices_.resize(item.FirstVertex);
        items_.pop_back();
    }
}

void DrawList::Sprite(const SpriteDraw& sprite, const DrawOrder& order) {
    SpriteQuads(sprite, order, sprite.Frame.Texture);
}

void DrawList::SpriteQuads(const SpriteDraw& s, const DrawOrder& order, const Texture* texture) {
    const SpriteFrame& f = s.Frame;
    // The frame's size is used only when both sides are zero. A size of (2, 0) is taken as given
    // and draws nothing.
    const Vec2 size = (s.Size.x != 0 || s.Size.y != 0) ? s.Size : f.Size;
    if (size.x == 0 || size.y == 0 || s.Alpha * s.Tint.A <= 0)
        return;
    const Affine at(s.World);
    const std::uint32_t color = PackColor(s.Tint, s.Alpha);
    // The pivot is a fraction of the size and lands on the node's origin: with pivot 0.5 and width
    // 2, x runs from -1 to 1.
    const float x0 = -f.Pivot.x * size.x, y0 = -f.Pivot.y * size.y;
    const float x1 = x0 + size.x, y1 = y0 + size.y;
    // UVs at the rectangle's left, bottom, right and top edges; v grows downwards in the image.
    float uL = f.UvMin.x, uR = f.UvMax.x, vB = f.UvMax.y, vT = f.UvMin.y;
    // Flipping swaps only the UVs, so the rectangle stays where the pivot puts it.
    if (s.FlipX)
        std::swap(uL, uR);
    if (s.FlipY)
        std::swap(vB, vT);
    const UvMap map{x0, y0, size.x, size.y, uL, vB, uR, vT, s.UvScale, s.UvOffset};
    const Vec3 anchor = s.World[3];

    // Corners run bottom left, bottom right, top right, top left. The UVs come from the whole
    // sprite's map, so a smaller rectangle cuts the picture and does not squeeze it.
    auto rect = [&](Vertex* v, float ax, float ay, float bx, float by) {
        SetVertex(v[0], at(ax, ay), map(ax, ay), color);
        SetVertex(v[1], at(bx, ay), map(bx, ay), color);
        SetVertex(v[2], at(bx, by), map(bx, by), color);
        SetVertex(v[3], at(ax, by), map(ax, by), color);
    };

    // Fills are handled before the modes, so a filled sprite is drawn without slices or tiles.
    if (s.Fill == FillMethod::Radial) {
        const float amount = Clamp01(s.FillAmount);
        if (amount <= 0)
            return;
        const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
        // The perimeter clockwise from the top centre; each piece is the triangle (centre, a, b).
        const Vec2 path[6] = {{cx, y1}, {x1, y1}, {x1, y0}, {x0, y0}, {x0, y1}, {cx, y1}};
        auto angleOf = [&](Vec2 p, bool last) {
            // Swapping the usual arguments of atan2 measures from straight up, clockwise. The left
            // half comes out negative and gets a full turn added; the closing top centre must read
            // as 2 pi, not 0.
            float a = std::atan2(p.x - cx, p.y - cy);
            if (a < 0 || (last && a <= 0))
                a += 2 * Pi;
            return a;
        };
        // For a square at amount 0.25 the limit is 90 degrees: the piece from 0 to 45 is whole,
        // the one from 45 to 135 is cut, and the next starts past the limit, so two pieces remain.
        const float limit = amount * 2 * Pi;
        Vec2 tris[5][3];
        int count = 0;
        for (int i = 0; i < 5; ++i) {
            const Vec2 a = path[i], b = path[i + 1];
            const float angleA = i == 0 ? 0 : angleOf(a, false), angleB = angleOf(b, i == 4);
            if (angleA >= limit)
                break;
            Vec2 end = b;
            if (angleB > limit) {
                // Where the ray from the centre at `limit` meets the edge a-b.
                const Vec2 dir(std::sin(limit), std::cos(limit)), edge = b - a, c(cx, cy);
                // Solves cross(dir, a + t * edge - c) = 0 for t. For the right edge from (1, 1) to
                // (1, -1) around the origin at 90 degrees, t is -1 / -2 = 0.5, the point (1, 0).
                const float denom = dir.x * edge.y - dir.y * edge.x;
                const float t = denom != 0 ? ((a.x - c.x) * dir.y - (a.y - c.y) * dir.x) / denom : 1.0f;
                end = a + edge * std::clamp(t, 0.0f, 1.0f);
            }
            tris[count][0] = {cx, cy};
            tris[count][1] = a;
            tris[count][2] = end;
            ++count;
        }
        auto quads = AddQuads(order, texture, anchor, count);
        for (int i = 0; i < count; ++i) {
            for (int k = 0; k < 4; ++k) {
                // The third corner is used twice, which gives the quad a second triangle without
                // area.
                Vec2 p = tris[i][std::min(k, 2)];
                // Mirrored before the UVs are looked up, so the wedge opens the other way while
                // the picture stays as it was.
                if (s.FillFromEnd)
                    p.x = 2 * cx - p.x;
                SetVertex(quads[i * 4 + k], at(p.x, p.y), map(p.x, p.y), color);
            }
        }
        return;
    }

    if (s.Fill == FillMethod::Horizontal || s.Fill == FillMethod::Vertical) {
        const float amount = Clamp01(s.FillAmount);
        if (amount <= 0)
            return;
        float ax = x0, ay = y0, bx = x1, by = y1;
        // With x from -2 to 2 and amount 0.25, the right edge moves to -1, or from the end the
        // left edge moves to 1.
        if (s.Fill == FillMethod::Horizontal)
            (s.FillFromEnd ? ax : bx) = s.FillFromEnd ? x1 - size.x * amount : x0 + size.x * amount;
        else
            (s.FillFromEnd ? ay : by) = s.FillFromEnd ? y1 - size.y * amount : y0 + size.y * amount;
        rect(AddQuads(order, texture, anchor, 1).data(), ax, ay, bx, by);
        return;
    }

    if (s.Mode == SpriteMode::Sliced && (f.Border.x + f.Border.y + f.Border.z + f.Border.w) > 0) {
        // Corners keep their size; when the drawn size is smaller than two borders, the borders shrink together.
        float left = f.Border.x, bottom = f.Border.y, right = f.Border.z, top = f.Border.w;
        const float sx = std::abs(size.x), sy = std::abs(size.y);
        if (left + right > sx && left + right > 0) {
            // Borders of 0.75 and 0.75 in a width of 1 are scaled by 2/3, to 0.5 each, so the
            // middle column vanishes.
            const float k = sx / (left + right);
            left *= k;
            right *= k;
        }
        if (bottom + top > sy && bottom + top > 0) {
            const float k = sy / (bottom + top);
            bottom *= k;
            top *= k;
        }
        // The borders are positive lengths; the sign turns them inwards when a negative size
        // mirrors the sprite.
        const float dx = size.x < 0 ? -1.0f : 1.0f, dy = size.y < 0 ? -1.0f : 1.0f;
        const float xs[4] = {x0, x0 + left * dx, x1 - right * dx, x1};
        const float ys[4] = {y0, y0 + bottom * dy, y1 - top * dy, y1};
        const float fu = f.Size.x != 0 ? (uR - uL) / f.Size.x : 0, fv = f.Size.y != 0 ? (vT - vB) / f.Size.y : 0;
        // UV cuts use the borders before shrinking, so a shrunken corner still shows its whole
        // part of the texture.
        const float us[4] = {uL, uL + f.Border.x * fu, uR - f.Border.z * fu, uR};
        const float vs[4] = {vB, vB + f.Border.y * fv, vT - f.Border.w * fv, vT};
        // AddQuads needs the exact number in advance. The drawing loop has to skip cells by the
        // same test, or the writes and the span would no longer match.
        int count = 0;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                count += (xs[i] != xs[i + 1] && ys[j] != ys[j + 1]) ? 1 : 0;
        Vertex* v = AddQuads(order, texture, anchor, count).data();
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1])
                    continue;
                // A map for each cell lets the middle stretch without disturbing the corners.
                const UvMap cell{xs[i], ys[j],     xs[i + 1] - xs[i], ys[j + 1] - ys[j], us[i],
                                 vs[j], us[i + 1], vs[j + 1],         s.UvScale,         s.UvOffset};
                SetVertex(v[0], at(xs[i], ys[j]), cell(xs[i], ys[j]), color);
                SetVertex(v[1], at(xs[i + 1], ys[j]), cell(xs[i + 1], ys[j]), color);
                SetVertex(v[2], at(xs[i + 1], ys[j + 1]), cell(xs[i + 1], ys[j + 1]), color);
                SetVertex(v[3], at(xs[i], ys[j + 1]), cell(xs[i], ys[j + 1]), color);
                v += 4;
            }
        return;
    }

    if (s.Mode == SpriteMode::Tiled && f.Size.x > 0 && f.Size.y > 0) {
        // Whole tiles of the native size from the bottom left; the last row and column are cut, texture and all.
        constexpr int MaxTiles = 4096;
        const float w = std::abs(size.x), h = std::abs(size.y);
        // The small tolerance stops a rounding error from adding a sliver: 3.00001 tiles stay 3.
        const int nx = std::max(1, static_cast<int>(std::ceil(w / f.Size.x - 1e-4f)));
        const int ny = std::max(1, static_cast<int>(std::ceil(h / f.Size.y - 1e-4f)));
        // Above the limit no tiles are made and the sprite falls through to the single stretched
        // quad at the end.
        if (static_cast<long>(nx) * ny <= MaxTiles) {
            const float dx = size.x < 0 ? -1.0f : 1.0f, dy = size.y < 0 ? -1.0f : 1.0f;
            Vertex* v = AddQuads(order, texture, anchor, nx * ny).data();
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    const float tw = std::min(f.Size.x, w - i * f.Size.x), th = std::min(f.Size.y, h - j * f.Size.y);
                    const float ax = x0 + i * f.Size.x * dx, ay = y0 + j * f.Size.y * dy;
                    const float bx = ax + tw * dx, by = ay + th * dy;
                    // The map spans a whole tile even where the quad is cut. A width of 2.5 with
                    // tiles of 1 gives widths 1, 1 and 0.5, and the last shows half the texture.
                    const UvMap cell{ax, ay, f.Size.x * dx, f.Size.y * dy, uL, vB, uR, vT, s.UvScale, s.UvOffset};
                    SetVertex(v[0], at(ax, ay), cell(ax, ay), color);
                    SetVertex(v[1], at(bx, ay), cell(bx, ay), color);
                    SetVertex(v[2], at(bx, by), cell(bx, by), color);
                    SetVertex(v[3], at(ax, by), cell(ax, by), color);
                    v += 4;
                }
            return;
        }
    }

    rect(AddQuads(order, texture, anchor, 1).data(), x0, y0, x1, y1);
}

// Draws one quad for each segment, widened in x and y only; z is carried along from the points.
// The points are used as world positions, with no node matrix.
void DrawList::Line(const LineDraw& line, const DrawOrder& order) {
    // Drop repeated points: they have no direction.
    std::vector<Vec3>& points = lineScratch_;
    points.clear();
    for (const Vec3& p : line.Points)
        if (points.empty() || glm::length(Vec2(p - points.back())) > 1e-6f)
            points.push_back(p);
    // A loop whose last point repeats its first would close with a segment of no length.
    if (line.Loop && points.size() > 2 && glm::length(Vec2(points.front() - points.back())) <= 1e-6f)
        points.pop_back();
    if (points.size() < 2 || line.Alpha <= 0)
        return;
    // Two points cannot enclose anything, so such a loop is drawn as an open line.
    const bool loop = line.Loop && points.size() > 2;
    const std::size_t n = points.size(), segments = loop ? n : n - 1;

    std::vector<float>& along = lengthScratch_;
    // One entry more than there are points: in a loop, the last is the full length at the return
    // to point 0, so t reaches 1 there and not 0.
    along.assign(n + 1, 0);
    for (std::size_t i = 0; i < segments; ++i)
        along[i + 1] = along[i] + glm::length(Vec2(points[(i + 1) % n] - points[i]));
    const float total = along[segments] > 0 ? along[segments] : 1;

    auto normalOf = [&](std::size_t segment) {
        const Vec2 d = glm::normalize(Vec2(points[(segment + 1) % n] - points[segment]));
        // The direction turned left by 90 degrees: (1, 0) gives (0, 1).
        return Vec2(-d.y, d.x);
    };
    // The sideways offset at each point, mitred between its two segments and capped at twice the half width.
    auto offsetAt = [&](std::size_t i, float halfWidth) {
        const bool hasBefore = loop || i > 0, hasAfter = loop || i < n - 1;
        const Vec2 after = hasAfter ? normalOf(i % n) : normalOf(i - 1);
        const Vec2 before = hasBefore ? normalOf((i + n - 1) % n) : after;
        Vec2 miter = before + after;
        // When the line turns straight back, the two normals cancel out and cannot be normalised.
        if (glm::length(miter) < 1e-4f)
            miter = after;
        miter = glm::normalize(miter);
        // Dividing by the cosine keeps the width even through a bend: a right angle gives 1.41
        // half widths. The floor of 0.5 stops sharp bends from growing long spikes.
        const float cosine = std::max(glm::dot(miter, after), 0.5f);
        return miter * (halfWidth / cosine);
    };

    const SpriteFrame& f = line.Frame;
    const float uL = f.UvMin.x, uR = f.UvMax.x, vTop = f.UvMin.y, vBottom = f.UvMax.y;
    const float averageWidth = std::max((line.StartWidth + line.EndWidth) * 0.5f, 1e-4f);
    Vec3 low = points[0], high = points[0];
    for (const Vec3& p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // The middle of the line's bounds is the anchor, so the whole line is sorted at that one
    // depth.
    auto quads = AddQuads(order, f.Texture, (low + high) * 0.5f, static_cast<int>(segments));
    for (std::size_t s = 0; s < segments; ++s) {
        const std::size_t ends[2] = {s, s + 1};
        Vertex* v = &quads[s * 4];
        for (int e = 0; e < 2; ++e) {
            const std::size_t i = ends[e];
            const float t = along[i] / total;
            const float width = Lerp(line.StartWidth, line.EndWidth, t);
            const Vec3 p = points[i % n];
            // At an inner point, both neighbouring segments get the same offset, so their quads
            // meet without a gap.
            const Vec2 off = offsetAt(i % n, width * 0.5f);
            const std::uint32_t color = PackColor(line.StartColor.Lerp(line.EndColor, t), line.Alpha);
            const float u = line.TextureMode == LineTexture::Tile ? along[i] / averageWidth : Lerp(uL, uR, t);
            // e = 0: vertices 0 (right side) and 3 (left side); e = 1: vertices 1 and 2.
            SetVertex(v[e == 0 ? 0 : 1], p - Vec3(off, 0), {u, vBottom}, color);
            SetVertex(v[e == 0 ? 3 : 2], p + Vec3(off, 0), {u, vTop}, color);
        }
    }
}

void DrawList::Mesh(const MeshDraw& mesh, const DrawOrder& order) {
    if (mesh.Positions.empty() || mesh.Alpha <= 0)
        return;
    const Affine at(mesh.World);
    scratch_.resize(mesh.Positions.size());
    const std::uint32_t tint = PackColor(mesh.Tint, mesh.Alpha);
    for (std::size_t i = 0; i < mesh.Positions.size(); ++i) {
        const Vec2 p = mesh.Positions[i];
        // UVs and colours may be shorter than the positions: missing UVs are zero and missing
        // colours are the plain tint.
        const Vec2 uv = i < mesh.Uvs.size() ? mesh.Uvs[i] : Vec2(0);
        const std::uint32_t color = i < mesh.Colors.size()
                                        ? PackColor({mesh.Colors[i].R * mesh.Tint.R, mesh.Colors[i].G * mesh.Tint.G,
                                                     mesh.Colors[i].B * mesh.Tint.B, mesh.Colors[i].A * mesh.Tint.A},
                                                    mesh.Alpha)
                                        : tint;
        SetVertex(scratch_[i], at(p.x, p.y), uv, color);
    }
    AddTriangles(order, mesh.Texture, Shader::Sprite, mesh.World[3], scratch_, mesh.Indices);
}

void DrawList::Particles(const ParticlesDraw& particles, const DrawOrder& order) {
    const SpriteFrame& f = particles.Frame;
    // Counted first, as the quads are reserved in one go. The loop below must leave out the same
    // particles, or it would write a different number of vertices.
    int visible = 0;
    for (const Particle& p : particles.Particles)
        visible += (p.Tint.A * particles.Alpha > 0 && p.Size != 0) ? 1 : 0;
    if (visible == 0)
        return;
    // All the particles form one item at the node's position, so they sort together and not by
    // their own depths.
    const Vec3 anchor = particles.World[3];
    Vertex* v = AddQuads(order, f.Texture, anchor, visible).data();
    const Vec2 half = f.Size * 0.5f;
    for (const Particle& p : particles.Particles) {
        if (p.Tint.A * particles.Alpha <= 0 || p.Size == 0)
            continue;
        const float radians = p.RotationDegrees * DegToRad;
        // Rotation and size are applied before the world matrix, so the node's own rotation and
        // scale act on top of them.
        const Vec2 ax = Vec2(std::cos(radians), std::sin(radians)) * half.x * p.Size;
        const Vec2 ay = Vec2(-std::sin(radians), std::cos(radians)) * half.y * p.Size;
        const std::uint32_t color = PackColor(p.Tint, particles.Alpha);
        const Vec2 corners[4] = {-ax - ay, ax - ay, ax + ay, -ax + ay};
        const Vec2 uvs[4] = {{f.UvMin.x, f.UvMax.y}, f.UvMax, {f.UvMax.x, f.UvMin.y}, f.UvMin};
        for (int k = 0; k < 4; ++k) {
            const Vec4 world = particles.World * Vec4(Vec3(p.Position) + Vec3(corners[k], 0), 1);
            SetVertex(v[k], Vec3(world), uvs[k], color);
        }
        v += 4;
    }
}

void DrawList::LitMesh(const Mesh3DDraw& draw, const DrawOrder& order) {
    // Written as a negated comparison, so an alpha that is not a number is refused as well.
    if (!draw.Mesh || draw.Mesh->Positions.empty() || !(draw.Tint.A * draw.Alpha > 0))
        return;
    const Engine::Mesh3D& mesh = *draw.Mesh;
    // The inverse transpose keeps normals square to the surface under uneven scale. Doubling x
    // turns the normal direction (1, 1, 0) into (0.5, 1, 0), which is then normalised.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.World)));
    const std::uint32_t color = PackColor(draw.Tint, draw.Alpha);
    scratch_.resize(mesh.Positions.size());
    for (std::size_t i = 0; i < mesh.Positions.size(); ++i) {
        const Vec3 n = i < mesh.Normals.size() ? mesh.Normals[i] : Vec3(0, 0, 1);
        const Vec3 worldNormal = normalMatrix * n;
        const float length = glm::length(worldNormal);
        SetVertex(scratch_[i], Vec3(draw.World * Vec4(mesh.Positions[i], 1)), Vec2(0), color);
        scratch_[i].Extra = PackNormal(length > 0 ? worldNormal / length : Vec3(0, 0, 1));
    }
    const bool seeThrough = (color >> 24) < 255; // by the alpha as drawn, so 0.99999 is opaque
    std::span<const std::uint32_t> indices = mesh.Indices;
    if (seeThrough && glm::determinant(glm::mat3(draw.World)) < 0) {
        // A mirrored node turns the winding over: the faces towards the camera are wound back.
        indexScratch_.assign(indices.begin(), indices.end());
        for (std::size_t i = 0; i + 2 < indexScratch_.size(); i += 3)
            std::swap(indexScratch_[i + 1], indexScratch_[i + 2]);
        indices = indexScratch_;
    }
    AddTriangles(order, nullptr, seeThrough ? Shader::LitSeeThrough : Shader::Lit, draw.World[3], scratch_, indices);
}

void DrawList::Mask(const MaskDraw& mask) {
    const Vec2 size = (mask.Size.x != 0 || mask.Size.y != 0) ? mask.Size : mask.Frame.Size;
    if (size.x == 0 || size.y == 0)
        return;
    // Masks are kept apart from the items but share the vertex storage. The order in which they
    // are added matters, since Build hands out its stencil bits in that order.
    MaskItem& item = masks_.emplace_back();
    item.Desc = mask;
    item.FirstVertex = static_cast<std::uint32_t>(vertices_.size());
    const SpriteFrame& f = mask.Frame;
    const Affine at(mask.World);
    const float x0 = -f.Pivot.x * size.x, y0 = -f.Pivot.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
    vertices_.resize(vertices_.size() + 4);
    Vertex* v = &vertices_[item.FirstVertex];
    // White at full alpha, so the vertex colour takes nothing from the mask's texture.
    SetVertex(v[0], at(x0, y0), {f.UvMin.x, f.UvMax.y}, 0xFFFFFFFFu);
    SetVertex(v[1], at(x1, y0), f.UvMax, 0xFFFFFFFFu);
    SetVertex(v[2], at(x1, y1), {f.UvMax.x, f.UvMin.y}, 0xFFFFFFFFu);
    SetVertex(v[3], at(x0, y1), f.UvMin, 0xFFFFFFFFu);
}

// Writes an item's indices as absolute vertex numbers. A quad that starts at vertex 8 becomes 8,
// 9, 10, 8, 10, 11.
void DrawList::AppendItemIndices(const Item& item) {
    if (item.IndexCount == 0) {
        const std::size_t start = indices_.size();
        const std::uint32_t quads = item.VertexCount / 4;
        indices_.resize(start + static_cast<std::size_t>(quads) * 6);
        std::uint32_t* out = indices_.data() + start;
        for (std::uint32_t q = 0, base = item.FirstVertex; q < quads; ++q, base += 4, out += 6) {
            out[0] = base;
            out[1] = base + 1;
            out[2] = base + 2;
            out[3] = base;
            out[4] = base + 2;
            out[5] = base + 3;
        }
        return;
    }
    for (std::uint32_t i = 0; i < item.IndexCount; ++i)
        indices_.push_back(item.FirstVertex + localIndices_[item.FirstIndex + i]);
}

// An entry's low bits are its item's index, and the entries come in item order. A frame mostly holds few distinct
// orders and depths: then each (order, depth) is a bucket, the buckets go in their order and each keeps its entries
// in item order, which is what sorting the whole gives, in one pass. Many distinct keys take the full sort.
void DrawList::SortEntries() {
    auto& entries = sortScratch_;
    // Draws that were already added in order need no moving.
    if (std::is_sorted(entries.begin(), entries.end()))
        return;
    struct Key {
        std::uint64_t High;
        std::uint32_t Far, Count;
    };
    // Keys are searched one by one, so the table is kept short; its indices also have to fit in a
    // byte.
    constexpr std::size_t MaxKeys = 16;
    Key keys[MaxKeys];
    std::size_t keyCount = 0, last = 0;
    bucketScratch_.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::uint64_t high = entries[i].High;
        const auto far = static_cast<std::uint32_t>(entries[i].Low >> 32);
        // Neighbours often share a key, so the previous entry's bucket is tried first.
        std::size_t k = last;
        if (keyCount == 0 || keys[k].High != high || keys[k].Far != far) {
            for (k = 0; k < keyCount && (keys[k].High != high || keys[k].Far != far); ++k) {
            }
            if (k == keyCount) {
                // One distinct key too many: the entries have not been moved yet, so the full sort
                // can start from them as they are.
                if (keyCount == MaxKeys) {
                    std::sort(entries.begin(), entries.end());
                    return;
                }
                keys[keyCount++] = {high, far, 0};
            }
            last = k;
        }
        ++keys[k].Count;
        bucketScratch_[i] = static_cast<std::uint8_t>(k);
    }
    std::uint8_t order[MaxKeys];
    for (std::size_t k = 0; k < keyCount; ++k)
        order[k] = static_cast<std::uint8_t>(k);
    std::sort(order, order + keyCount, [&](std::uint8_t a, std::uint8_t b) {
        return keys[a].High != keys[b].High ? keys[a].High < keys[b].High : keys[a].Far < keys[b].Far;
    });
    // Each bucket starts where the smaller keys end. With counts 3 and 2, and the second key
    // smaller, the starts are 2 and 0.
    std::uint32_t starts[MaxKeys];
    std::uint32_t at = 0;
    for (std::size_t k = 0; k < keyCount; ++k) {
        starts[order[k]] = at;
        at += keys[order[k]].Count;
    }
    sortedScratch_.resize(entries.size());
    // Going through the entries from front to back keeps item order within a bucket.
    for (std::size_t i = 0; i < entries.size(); ++i)
        sortedScratch_[starts[bucketScratch_[i]]++] = entries[i];
    // Swapping leaves the old storage in the scratch vector for the next sort.
    entries.swap(sortedScratch_);
}

// Fills one pass for each camera. Items and masks stay as they are, so it can run again with other
// cameras on the same draws.
void DrawList::Build(std::span<const CameraView> cameras, Vec2 framePixels) {
    passes_.clear();
    indices_.clear();

    std::vector<std::size_t> cameraOrder(cameras.size());
    for (std::size_t i = 0; i < cameras.size(); ++i)
        cameraOrder[i] = i;
    std::stable_sort(cameraOrder.begin(), cameraOrder.end(), [&](std::size_t a, std::size_t b) {
        const bool ta = cameras[a].Target != nullptr, tb = cameras[b].Target != nullptr;
        // Cameras with a texture come first, so their pictures are there for the later cameras to
        // show. The stable sort keeps the given order on equal depth.
        if (ta != tb)
            return ta;
        return cameras[a].Depth < cameras[b].Depth;
    });

    struct ActiveMask {
        const MaskItem* Item;
        std::uint8_t Bit;
    };
    std::vector<ActiveMask> activeMasks;

    for (std::size_t c : cameraOrder) {
        const CameraView& camera = cameras[c];
        CameraPass& pass = passes_.emplace_back();
        pass.Camera = camera;
        const Vec2 pixels = camera.Target ? camera.Target->Size() : framePixels;
        pass.ViewProjection = camera.ViewProjection(pixels);
        pass.PixelViewport = camera.PixelViewport(pixels);
        const Mat4 view = camera.View();

        // Up to eight masks per camera, one stencil bit each.
        activeMasks.clear();
        for (const MaskItem& mask : masks_) {
            // The layer is held to 0..31 to keep the shift in range. Once eight masks are active,
            // later ones are passed over for this camera.
            if (!(camera.LayerMask & (1u << (mask.Desc.Layer & 31))) || activeMasks.size() == 8)
                continue;
            const auto bit = static_cast<std::uint8_t>(1u << activeMasks.size());
            activeMasks.push_back({&mask, bit});
            Batch& batch = pass.Masks.emplace_back();
            batch.Material = {mask.Desc.Frame.Texture ? mask.Desc.Frame.Texture : White(), Shader::Sprite,
                              MaskInteraction::None, bit};
            batch.FirstIndex = static_cast<std::uint32_t>(indices_.size());
            batch.IndexCount = 6;
            batch.AlphaCutoff = mask.Desc.AlphaCutoff;
            const std::uint32_t b = mask.FirstVertex;
            indices_.insert(indices_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }

        sortScratch_.clear();
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const Item& item = items_[i];
            if (!(camera.LayerMask & (1u << (item.Order.Layer & 31))))
                continue;
            const Vec3& p = item.Anchor;
            // The anchor's view-space z with its sign turned, so larger means farther in front of
            // the camera.
            const float depth = -(view[0][2] * p.x + view[1][2] * p.y + view[2][2] * p.z + view[3][2]);
            // Flipping the top bit makes signed numbers sort as unsigned ones: -1 becomes
            // 0x7FFFFFFF, just below 0 at 0x80000000.
            const std::uint64_t group = static_cast<std::uint32_t>(item.Order.Group) ^ 0x80000000u;
            const std::uint64_t order = static_cast<std::uint32_t>(item.Order.Order) ^ 0x80000000u;
            // Inverted, so that farther items come first and nearer ones are drawn over them.
            const std::uint64_t far = ~SortableFloat(depth);
            // The sort goes by group, then order, then depth. The item's index comes last and
            // settles ties in the order of adding.
            sortScratch_.push_back({(group << 32) | order, (far << 32) | i});
        }
        SortEntries();

        // Each item goes into the latest batch of its material that no batch after it overlaps: items that cannot
        // cover each other may swap their order, so an interleaving of textures (a card, its picture, its title,
        // the next card) takes as many draw calls as it has textures, not as many as it has items. Items that do
        // overlap keep their order, so the picture is the same. A lit mesh, or any item seen by a camera that is
        // not flat, is taken as covering everything: nothing moves past it.
        const bool flat = SeesFlat(camera, view);
        // Runs parallel to the pass's batches: entry k covers batch k, so both must grow together.
        // Being kept for the thread, it reuses its memory.
        thread_local std::vector<Coverage> coverage;
        coverage.clear();
        placedScratch_.clear();
        for (const SortEntry& entry : sortScratch_) {
            const std::uint32_t index = static_cast<std::uint32_t>(entry.Low & 0xFFFFFFFFu);
            const Item& item = items_[index];
            Material material = item.Material;
            if (material.Mask != MaskInteraction::None) {
                std::uint8_t bits = 0;
                for (const ActiveMask& mask : activeMasks) {
                    const MaskDraw& d = mask.Item->Desc;
                    // A mask acts only on items of its own group whose order lies in its range,
                    // both ends included.
                    if (d.Group == item.Order.Group && item.Order.Order >= d.OrderFrom && item.Order.Order <= d.OrderTo)
                        bits |= mask.Bit;
                }
                if (bits == 0) {
                    // No mask reaches it: inside nothing shows, outside everything does.
                    if (material.Mask == MaskInteraction::VisibleInside)
                        continue;
                    // With no mask to test against, it can share a batch with unmasked items.
                    material.Mask = MaskInteraction::None;
                }
                material.MaskBits = bits;
            }
            Area area = Area::Everywhere();
            if (flat && material.Shader == Shader::Sprite && item.VertexCount > 0) {
                const Vertex* v = &vertices_[item.FirstVertex];
                area = {Vec2(v[0].Position), Vec2(v[0].Position)};
                for (std::uint32_t i = 1; i < item.VertexCount; ++i) {
                    area.Min = glm::min(area.Min, Vec2(v[i].Position));
                    area.Max = glm::max(area.Max, Vec2(v[i].Position));
                }
            }
            int target = -1;
            // Only the latest batches are looked at, which bounds the work for each item when a
            // pass has many.
            const int first = std::max(0, static_cast<int>(pass.Batches.size()) - MaxBatchesPassed);
            for (int k = static_cast<int>(pass.Batches.size()) - 1; k >= first; --k) {
                // The material is compared before the overlap: joining a batch puts the item after
                // what is already in it, so overlapping that batch is no obstacle.
                if (pass.Batches[static_cast<std::size_t>(k)].Material == material) {
                    target = k;
                    break;
                }
                // Going further back would draw this item before one that it may cover. A card on
                // the left, its title, then a card on the right with the first card's texture: the
                // title is not touched, so the right card joins the first batch.
                if (coverage[static_cast<std::size_t>(k)].Overlaps(area))
                    break;
            }
            if (target < 0) {
                target = static_cast<int>(pass.Batches.size());
                pass.Batches.emplace_back().Material = material;
                coverage.emplace_back();
            }
            coverage[static_cast<std::size_t>(target)].Add(area);
            placedScratch_.push_back({index, static_cast<std::uint32_t>(target)});
            // One item that is not a plain sprite is enough to mark the whole pass.
            pass.UsesDepth = pass.UsesDepth || material.Shader != Shader::Sprite;
        }
        // Each batch's items, in their sorted order, one run of the index stream per batch (a counting sort).
        batchStarts_.assign(pass.Batches.size() + 1, 0);
        // Counted one place further on, so that the sums below turn counts into starts. Batches of
        // 2 and 3 items give 0, 2, 3, then 0, 2, 5, and after placing 2, 5, 5.
        for (const Placed& placed : placedScratch_)
            ++batchStarts_[placed.Batch + 1];
        for (std::size_t b = 1; b < batchStarts_.size(); ++b)
            batchStarts_[b] += batchStarts_[b - 1];
        byBatch_.resize(placedScratch_.size());
        for (const Placed& placed : placedScratch_)
            byBatch_[batchStarts_[placed.Batch]++] = placed.Item;
        // Each start has moved on to its batch's end.
        std::size_t at = 0;
        for (std::size_t b = 0; b < pass.Batches.size(); ++b) {
            Batch& batch = pass.Batches[b];
            batch.FirstIndex = static_cast<std::uint32_t>(indices_.size());
            // The position carries on from batch to batch, because the items lie in batch order
            // without gaps.
            for (; at < batchStarts_[b]; ++at)
                AppendItemIndices(items_[byBatch_[at]]);
            batch.IndexCount = static_cast<std::uint32_t>(indices_.size()) - batch.FirstIndex;
        }
    }
}

// Textures may be destroyed after Build while the passes still point to them, so this has to run
// before such passes are drawn. The index stream is left alone: the remaining batches keep their
// own ranges in it.
void DrawList::DropDeadTextures() {
    auto dead = [](const Batch& batch) { return !Texture::IsAlive(batch.Material.Texture); };
    // A pass whose target is gone has nowhere to draw, so it goes as a whole before the others are
    // searched.
    std::erase_if(passes_,
                  [](const CameraPass& pass) { return pass.Camera.Target && !Texture::IsAlive(pass.Camera.Target); });
    for (CameraPass& pass : passes_) {
        std::erase_if(pass.Masks, dead);
        std::erase_if(pass.Batches, dead);
    }
}

// Each mask and each batch counts as one call, over all passes, so the number falls when
// DropDeadTextures removes some.
int DrawList::DrawCalls() const {
    std::size_t calls = 0;
    for (const CameraPass& pass : passes_)
        calls += pass.Masks.size() + pass.Batches.size();
    return static_cast<int>(calls);
}

} // namespace Engine
