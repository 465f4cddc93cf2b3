#pragma once
// The frame's draw list: everything visible is submitted here each frame, in world units, then Build() sorts and
// batches it per camera into one vertex stream and one index stream. Building is plain CPU work and counts the draw
// calls; the GlRenderer rasterises a built list only when a picture is wanted (the driver builds every frame and
// rasterises only for screenshots). The list points at textures and meshes for the frame only; their owners keep
// them alive until the frame is drawn.
//
// Sorting: sorting group, then order in layer, then distance from the camera (far first), then submission order.
// That is the painter's order. For a flat orthographic camera the batches then gather items of one material past
// items they cannot overlap (their rectangles in x and y are apart), so the count of draw calls follows the count of
// textures that overlap one another, not the interleaving of the tree; items that overlap keep their order.

#include "Engine/Core/Math.hpp"
#include "Engine/Render/CameraView.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class Texture;

// One vertex of the shared stream. 28 bytes.
struct Vertex {
    Vec3 Position;
    Vec2 Uv;
    // Premultiplied RGBA8, red in the lowest byte.
    std::uint32_t Color = 0xFFFFFFFFu;
    // 2D: byte 0 is 255 for a distance-field glyph, byte 1 its edge (128 normal, lower is bolder).
    // 3D: bytes 0..2 are the normal, each component mapped from -1..1 to 0..255.
    std::uint32_t Extra = 0;
};

// A straight colour (times an extra alpha) as a premultiplied vertex colour.
std::uint32_t PackColor(const Color& color, float alpha = 1);

// LitSeeThrough is the lit shader for meshes below full alpha: drawn one-sided (the faces whose corners wind
// counter-clockwise towards the camera), so a closed mesh shows one layer of itself over what is behind it.
enum class Shader : std::uint8_t { Sprite, Lit, LitSeeThrough };
enum class MaskInteraction : std::uint8_t { None, VisibleInside, VisibleOutside };

// Where an item sorts, which cameras see it, and how masks treat it.
struct DrawOrder {
    int Group = 0;
    int Order = 0;
    // Camera layer, 0..31.
    std::uint8_t Layer = 0;
    MaskInteraction Mask = MaskInteraction::None;
};

// What the GPU state of a batch is. Items with equal materials next to each other in the sorted list share a batch.
struct Material {
    const Engine::Texture* Texture = nullptr;
    Engine::Shader Shader = Shader::Sprite;
    MaskInteraction Mask = MaskInteraction::None;
    // Stencil bits of the masks an item interacts with (0 when it interacts with none).
    std::uint8_t MaskBits = 0;
    bool operator==(const Material&) const = default;
};

// A region of a texture as a sprite shows it. UVs run from the image's top left (v grows downwards).
struct SpriteFrame {
    const Engine::Texture* Texture = nullptr;
    Vec2 UvMin{0, 0};
    Vec2 UvMax{1, 1};
    // Native size in units, and the pivot as fractions from the bottom left.
    Vec2 Size{1, 1};
    Vec2 Pivot{0.5f, 0.5f};
    // Nine-slice borders in units of the native size: left, bottom, right, top.
    Vec4 Border{0, 0, 0, 0};
};

enum class SpriteMode : std::uint8_t { Simple, Sliced, Tiled };
enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial };

struct SpriteDraw {
    SpriteFrame Frame;
    Mat4 World{1};
    // Drawn size in local units; zero means the frame's native size.
    Vec2 Size{0, 0};
    Color Tint = Colors::White;
    float Alpha = 1;
    bool FlipX = false, FlipY = false;
    SpriteMode Mode = SpriteMode::Simple;
    // Filled images: horizontal and vertical grow from the left or bottom (or the other side when `FillFromEnd`);
    // radial grows clockwise from the top (counter-clockwise when `FillFromEnd`).
    FillMethod Fill = FillMethod::None;
    float FillAmount = 1;
    bool FillFromEnd = false;
    // UV tiling and scrolling, applied after the frame's UVs: uv * UvScale + UvOffset. Meant for textures with
    // repeat wrap (a whole texture, not an atlas region).
    Vec2 UvScale{1, 1};
    Vec2 UvOffset{0, 0};
};

enum class LineTexture : std::uint8_t { Stretch, Tile };

// A polyline in the z = const plane of its points, extruded sideways with mitred joins. Also trails and strips.
struct LineDraw {
    std::span<const Vec3> Points;
    float StartWidth = 0.1f, EndWidth = 0.1f;
    Color StartColor = Colors::White, EndColor = Colors::White;
    float Alpha = 1;
    bool Loop = false;
    // Optional texture: stretched once along the line, or repeated every width along it.
    SpriteFrame Frame;
    LineTexture TextureMode = LineTexture::Stretch;
};

// Arbitrary 2D triangles in local units.
struct MeshDraw {
    std::span<const Vec2> Positions;
    std::span<const Vec2> Uvs;     // empty: all zero
    std::span<const Color> Colors; // empty: the tint
    std::span<const std::uint32_t> Indices;
    Mat4 World{1};
    Color Tint = Colors::White;
    float Alpha = 1;
    const Engine::Texture* Texture = nullptr;
};

struct Particle {
    Vec3 Position;
    float Size = 1;
    float RotationDegrees = 0;
    Color Tint = Colors::White;
};

struct ParticlesDraw {
    SpriteFrame Frame;
    std::span<const Particle> Particles;
    // Particles simulated in local space pass their node's matrix; world-space ones keep the identity.
    Mat4 World{1};
    float Alpha = 1;
};

// A lit, depth-tested mesh: positions and normals in local units, triangles by index.
struct Mesh3D {
    std::vector<Vec3> Positions;
    std::vector<Vec3> Normals;
    std::vector<std::uint32_t> Indices;
    // A box centred on the origin with flat faces.
    static Mesh3D Box(Vec3 size);
    // A smooth sphere centred on the origin: `segments` around its equator (at least 3), half as many from pole to
    // pole.
    static Mesh3D Sphere(float radius, int segments = 24);
    // Triangles by three indices, each with its own flat normal (facing where its corners wind counter-clockwise).
    // Triangles with an index out of range are left out.
    static Mesh3D Triangles(std::span<const Vec3> positions, std::span<const std::uint32_t> indices);
};

struct Mesh3DDraw {
    const Mesh3D* Mesh = nullptr;
    Mat4 World{1};
    Color Tint = Colors::White;
    // Below 1 the mesh blends over what is behind it, its back faces left out; draw it after what it shows through
    // (a later sorting order).
    float Alpha = 1;
};

// A mask: the sprite's shape, where its alpha reaches `AlphaCutoff`, limits what items in its range show.
// The range is a sorting group and, within it, an order interval.
struct MaskDraw {
    SpriteFrame Frame;
    Mat4 World{1};
    Vec2 Size{0, 0};
    float AlphaCutoff = 0.2f;
    std::uint8_t Layer = 0;
    int Group = 0;
    int OrderFrom = -2147483647 - 1;
    int OrderTo = 2147483647;
};

// One directional light and an ambient term for every lit mesh of the frame.
struct Lighting {
    // Direction the light travels, in world space.
    Vec3 Direction = glm::normalize(Vec3(-0.4f, -0.7f, -0.6f));
    Color Light = Color::Rgba(0.8f, 0.8f, 0.8f);
    Color Ambient = Color::Rgba(0.35f, 0.35f, 0.4f);
};

// A run of the index stream drawn with one draw call.
struct Batch {
    Engine::Material Material;
    std::uint32_t FirstIndex = 0;
    std::uint32_t IndexCount = 0;
    // Mask pre-pass batches only: the alpha below which the mask's shape has a hole.
    float AlphaCutoff = 0;
};

// What one camera draws: its stencil masks first, then its batches.
struct CameraPass {
    CameraView Camera;
    Mat4 ViewProjection{1};
    glm::ivec4 PixelViewport{0};
    std::vector<Batch> Masks;
    std::vector<Batch> Batches;
    bool UsesDepth = false;
};

class DrawList {
public:
    // Starts a new frame: drops every item, keeps the memory.
    void Clear();

    void Sprite(const SpriteDraw& sprite, const DrawOrder& order = {});
    void Line(const LineDraw& line, const DrawOrder& order = {});
    void Mesh(const MeshDraw& mesh, const DrawOrder& order = {});
    void Particles(const ParticlesDraw& particles, const DrawOrder& order = {});
    void LitMesh(const Mesh3DDraw& mesh, const DrawOrder& order = {});
    void Mask(const MaskDraw& mask);

    // The low level that the calls above (and text) use. `anchor` is where the item is for camera distance.
    // Quads are four vertices each: bottom left, bottom right, top right, top left.
    std::span<Vertex> AddQuads(const DrawOrder& order, const Texture* texture, Vec3 anchor, int quadCount);
    void AddTriangles(const DrawOrder& order, const Texture* texture, Shader shader, Vec3 anchor,
                      std::span<const Vertex> vertices, std::span<const std::uint32_t> indices);

    Lighting Light;

    // Sorts and batches for these cameras; `framePixels` is the size of the frame the cameras without a target
    // draw into. Render-texture cameras come first, then by depth.
    void Build(std::span<const CameraView> cameras, Vec2 framePixels);

    // After Build: what the renderer uploads and draws.
    std::span<const Vertex> Vertices() const { return vertices_; }
    std::span<const std::uint32_t> Indices() const { return indices_; }
    std::span<const CameraPass> Passes() const { return passes_; }
    // Leaves out of the built frame the batches whose texture (or camera target) no longer exists.
    void DropDeadTextures();
    // Draw calls the built frame takes: batches and mask shapes of every pass.
    int DrawCalls() const;
    std::size_t ItemCount() const { return items_.size(); }

    // A 1x1 white texture for untextured shapes.
    static const Texture* White();

private:
    struct Item {
        DrawOrder Order;
        Engine::Material Material;
        Vec3 Anchor{0};
        std::uint32_t FirstVertex = 0, VertexCount = 0;
        // Quads when IndexCount is 0, else indices into localIndices_, relative to FirstVertex.
        std::uint32_t FirstIndex = 0, IndexCount = 0;
    };
    struct MaskItem {
        MaskDraw Desc;
        std::uint32_t FirstVertex = 0;
    };
    struct SortEntry {
        std::uint64_t High, Low;
        bool operator<(const SortEntry& o) const { return High != o.High ? High < o.High : Low < o.Low; }
    };
    struct Placed {
        std::uint32_t Item, Batch;
    };
    // How many batches back an item may be gathered: bounds the work per item.
    static constexpr int MaxBatchesPassed = 32;

    Item& NewItem(const DrawOrder& order, const Texture* texture, Shader shader, Vec3 anchor);
    // Sorts sortScratch_, whose entries come in item order.
    void SortEntries();
    void SpriteQuads(const SpriteDraw& sprite, const DrawOrder& order, const Texture* texture);
    void AppendItemIndices(const Item& item);

    std::vector<Item> items_;
    std::vector<MaskItem> masks_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> localIndices_;
    std::vector<std::uint32_t> indices_;
    std::vector<CameraPass> passes_;
    std::vector<SortEntry> sortScratch_, sortedScratch_;
    std::vector<std::uint8_t> bucketScratch_;
    std::vector<Placed> placedScratch_;
    std::vector<std::uint32_t> batchStarts_, byBatch_;
    std::vector<Vertex> scratch_;
    std::vector<std::uint32_t> indexScratch_;
    std::vector<Vec3> lineScratch_;
    std::vector<float> lengthScratch_;
};

} // namespace Engine
