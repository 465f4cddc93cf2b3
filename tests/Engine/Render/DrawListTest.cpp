/*
 * Checks how submitted sprites, masks, lines, meshes and particles turn into vertices, sorted
 * batches and one pass per camera, without drawing anything. Vertices can be read as soon as an
 * item is submitted, so the shape tests skip Build; the tests of order, batching, masks and
 * indices call Build first and then read the passes. Quads have their corners in the order bottom
 * left, bottom right, top right, top left, and six indices each, which the vertex numbers used
 * throughout rely on. Items point at textures, meshes and render targets they do not own, so each
 * test keeps those alive in locals for as long as it uses its list.
 */
#include "Engine/Render/DrawList.hpp"
#include "Engine/Render/Texture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace Engine;

namespace {

// Each call gives a separate texture, so two results never share a batch even though their pixels
// are equal.
std::shared_ptr<Texture> MakeTexture() {
    return Texture::Create(Image::Filled(4, 4, Colors::White));
}

// The quad is centred on the position, so at the default size its first vertex lies 0.5 to the
// left of it; DrawnXs depends on that.
SpriteDraw At(const Texture* texture, Vec3 position, Vec2 size = {1, 1}) {
    SpriteDraw sprite;
    sprite.Frame.Texture = texture;
    sprite.World = glm::translate(Mat4(1), position);
    sprite.Size = size;
    return sprite;
}

// The items of a built pass in drawing order, told apart by the x of their first vertex.
std::vector<float> DrawnXs(const DrawList& list, const CameraPass& pass) {
    // Steps over six indices, one quad, at a time and adds 0.5 to get from the left edge back to
    // the centre. It gives the submitted x only for unrotated quads one unit wide with a centred
    // pivot.
    std::vector<float> xs;
    for (const Batch& batch : pass.Batches)
        for (std::uint32_t i = 0; i < batch.IndexCount; i += 6)
            xs.push_back(list.Vertices()[list.Indices()[batch.FirstIndex + i]].Position.x + 0.5f);
    return xs;
}

// Shared by most tests here; {&Camera2D, 1} passes it to Build as a list of one camera.
const CameraView Camera2D = CameraView::Ortho({0, 0}, 10);

} // namespace

TEST(DrawList, TwoThousandSpritesFromOneAtlasTakeOneDrawCall) {
    auto atlas = MakeTexture();
    DrawList list;
    // Integer division lays the sprites out as 50 rows of 40, and the five orders mix the
    // submission up, so the single batch has to survive sorting.
    for (int i = 0; i < 2000; ++i)
        list.Sprite(At(atlas.get(), {i % 40, i / 40, 0}), {.Order = i % 5});
    list.Build({&Camera2D, 1}, {1080, 1920});
    EXPECT_EQ(list.DrawCalls(), 1);
    EXPECT_EQ(list.Indices().size(), 2000u * 6);
}

TEST(DrawList, BatchesBreakOnlyWhereTheSortedTextureChanges) {
    auto a = MakeTexture(), b = MakeTexture();
    struct Entry {
        // The type is qualified because the member's own name hides it inside the struct.
        const Engine::Texture* Texture;
        int Group, Order;
    };
    struct Case {
        const char* Name;
        std::vector<Entry> Items;
        int DrawCalls;
    };
    // Item i stands at x = i and is one unit wide, so neighbours touch and count as overlapping.
    // In "ties keep submission order" the third item therefore cannot move past the second to join
    // the first, which leaves a, b, a and three draws.
    const Case cases[] = {
        {"one texture", {{a.get(), 0, 0}, {a.get(), 0, 3}, {a.get(), 0, 1}}, 1},
        {"ties keep submission order", {{a.get(), 0, 0}, {b.get(), 0, 0}, {a.get(), 0, 0}}, 3},
        {"order brings like together", {{a.get(), 0, 0}, {b.get(), 0, 1}, {a.get(), 0, 0}}, 2},
        {"order splits them", {{a.get(), 0, 0}, {a.get(), 0, 2}, {b.get(), 0, 1}}, 3},
        {"group before order", {{a.get(), 1, 0}, {b.get(), 0, 9}, {a.get(), 1, 5}}, 2},
        {"untextured shapes share the white texture", {{nullptr, 0, 0}, {nullptr, 0, 1}}, 1},
    };
    for (const Case& c : cases) {
        // A new list for each case, so no items carry over from the one before.
        DrawList list;
        for (std::size_t i = 0; i < c.Items.size(); ++i)
            list.Sprite(At(c.Items[i].Texture, {static_cast<float>(i), 0, 0}),
                        {.Group = c.Items[i].Group, .Order = c.Items[i].Order});
        list.Build({&Camera2D, 1}, {100, 100});
        EXPECT_EQ(list.DrawCalls(), c.DrawCalls) << c.Name;
    }
}

// Cards in a row, each a frame, a picture of its own texture and a title as wide as the card: cards that do not
// overlap one another draw each texture once, whatever the interleaving; what overlaps keeps its order.
TEST(DrawList, ItemsThatCannotOverlapGatherIntoTheBatchesOfTheirTexture) {
    // Four cards of three parts make 12 items: three draws if each texture gathers completely, 12
    // if nothing can move.
    auto frame = MakeTexture(), picture = MakeTexture(), title = MakeTexture();
    struct Case {
        const char* Name;
        float Spacing; // between card centres; cards are 1 wide
        CameraView Camera;
        int DrawCalls;
    };
    // At a spacing of 1.5 the first card ends at x 0.5 and the next starts at 1.0, so they are
    // free to pass each other. At 1.0 both edges are at 0.5: the next frame touches the title
    // before it, which is as wide as its card, and must stay behind it.
    const Case cases[] = {
        {"apart", 1.5f, Camera2D, 3},
        {"touching edges count as overlapping", 1.0f, Camera2D, 3 * 4},
        {"overlapping", 0.5f, Camera2D, 3 * 4},
        {"a perspective camera keeps the tree's order", 1.5f, CameraView::Perspective({0, 0, 20}, {0, 0, 0}, 60),
         3 * 4},
    };
    for (const Case& c : cases) {
        DrawList list;
        // Counts on across the cards, so the sorted order is frame, picture, title, frame and so
        // on, with a different texture at every step.
        int order = 0;
        for (int card = 0; card < 4; ++card) {
            const Vec3 at{c.Spacing * card, 0, 0};
            // The tint names the card and the part: red is the card, green the part, in steps of 40.
            const auto part = [&](const Texture* texture, Vec3 position, Vec2 size, int index) {
                SpriteDraw sprite = At(texture, position, size);
                // DrawnXs cannot tell these items apart, since the parts of a card share their x.
                // Card 2's picture, for example, gets red 80 and green 40.
                sprite.Tint = Color::Rgba(card * 40 / 255.0f, index * 40 / 255.0f, 0);
                list.Sprite(sprite, {.Order = order++});
            };
            part(frame.get(), at, {1, 1}, 0);
            part(picture.get(), at, {0.6f, 0.6f}, 1);
            // The title spans y -0.4 to -0.2 and the picture reaches down to -0.3, so the two
            // overlap and the title has to stay on top.
            part(title.get(), at + Vec3(0, -0.3f, 0), {1.0f, 0.2f}, 2);
        }
        list.Build({&c.Camera, 1}, {100, 100});
        EXPECT_EQ(list.DrawCalls(), c.DrawCalls) << c.Name;
        // Whatever was gathered, every card's frame still comes before its picture, and that before its title.
        const CameraPass& pass = list.Passes()[0];
        // Holds each item's place in the drawing order, at index card * 3 + part.
        std::vector<int> drawnAt(3 * 4, -1);
        int position = 0;
        for (const Batch& batch : pass.Batches)
            for (std::uint32_t i = 0; i < batch.IndexCount; i += 6) {
                // Red is in the lowest byte and green in the next. Dividing by 40 and rounding
                // gives the numbers back even if packing moved a channel by one: 79, 80 and 81 all
                // give 2.
                const std::uint32_t color = list.Vertices()[list.Indices()[batch.FirstIndex + i]].Color;
                const int card = static_cast<int>(std::lround((color & 0xFF) / 40.0)),
                          part = static_cast<int>(std::lround(((color >> 8) & 0xFF) / 40.0));
                drawnAt[static_cast<std::size_t>(card * 3 + part)] = position++;
            }
        // Only parts of the same card are compared, because gathering may draw one card's frame
        // after another card's frame but never after its own picture.
        for (int card = 0; card < 4; ++card) {
            EXPECT_LT(drawnAt[card * 3], drawnAt[card * 3 + 1]) << c.Name << ", card " << card;
            EXPECT_LT(drawnAt[card * 3 + 1], drawnAt[card * 3 + 2]) << c.Name << ", card " << card;
        }
    }
}

TEST(DrawList, SortsByGroupThenOrderThenDistanceThenSubmission) {
    auto t = MakeTexture();
    DrawList list;
    // x names the item; expected drawing order is by x.
    list.Sprite(At(t.get(), {5, 0, 0}), {.Group = 1, .Order = -3});
    list.Sprite(At(t.get(), {3, 0, 0}), {.Group = 0, .Order = 7});
    list.Sprite(At(t.get(), {0, 0, -2}), {.Group = 0, .Order = -1}); // farther from a camera looking down -z
    list.Sprite(At(t.get(), {1, 0, 0}), {.Group = 0, .Order = -1});
    list.Sprite(At(t.get(), {2, 0, 0}), {.Group = 0, .Order = -1}); // a tie with the one before: submission order
    list.Sprite(At(t.get(), {4, 0, 1}), {.Group = 0, .Order = 7});  // nearer, so after 3
    list.Build({&Camera2D, 1}, {100, 100});
    // An ASSERT, so that a missing pass ends the test before Passes()[0] is read.
    ASSERT_EQ(list.Passes().size(), 1u);
    EXPECT_EQ(DrawnXs(list, list.Passes()[0]), (std::vector<float>{0, 1, 2, 3, 4, 5}));
}

// Whether a frame holds a few distinct orders and depths or more, the order is the same.
TEST(DrawList, ManyItemsSortByOrderThenDistanceThenSubmission) {
    auto t = MakeTexture();
    // The counts go from a single order, where distance and submission decide everything, to 40
    // orders spread over 300 items.
    for (const int orders : {1, 3, 8, 9, 40}) {
        DrawList list;
        struct Expected {
            int Order;
            float Z, X;
        };
        std::vector<Expected> expected;
        for (int i = 0; i < 300; ++i) {
            // Scatters the orders and makes some negative: with 3 orders, item 1 gives 7919 % 3 =
            // 2, less 1, so order 1, while item 0 gets -1. 7919 shares no factor with these
            // counts, so every order is used.
            const int order = (i * 7919) % orders - orders / 2;
            // Even items are at depth 0 and odd ones at -1, farther away, so within one order the
            // odd ones come first.
            const float z = -float(i % 2);
            list.Sprite(At(t.get(), {float(i), 0, z}), {.Order = order});
            expected.push_back({order, z, float(i)});
        }
        // The sort must be stable: items equal in order and z have to stay as submitted, which is
        // the last rule being checked.
        std::stable_sort(expected.begin(), expected.end(), [](const Expected& a, const Expected& b) {
            return a.Order != b.Order ? a.Order < b.Order : a.Z < b.Z;
        });
        std::vector<float> xs;
        for (const Expected& e : expected)
            xs.push_back(e.X);
        list.Build({&Camera2D, 1}, {100, 100});
        ASSERT_EQ(list.Passes().size(), 1u);
        EXPECT_EQ(DrawnXs(list, list.Passes()[0]), xs) << orders << " orders";
    }
}

TEST(DrawList, PerspectiveCamerasSortByTheirOwnDistance) {
    auto t = MakeTexture();
    DrawList list;
    list.Sprite(At(t.get(), {0, 0, 0}));
    list.Sprite(At(t.get(), {1, 0, 5}));
    // From z = 10 the item at z = 5 is the nearer and is drawn last; from z = -10 it is the
    // farther, about 15 away against 10, and is drawn first. One sort shared by both cameras could
    // not satisfy both passes.
    const CameraView front = CameraView::Perspective({0, 0, 10}, {0, 0, 0}, 60);
    const CameraView back = CameraView::Perspective({0, 0, -10}, {0, 0, 0}, 60);
    const CameraView both[] = {front, back};
    list.Build(both, {100, 100});
    ASSERT_EQ(list.Passes().size(), 2u);
    EXPECT_EQ(DrawnXs(list, list.Passes()[0]), (std::vector<float>{0, 1}));
    EXPECT_EQ(DrawnXs(list, list.Passes()[1]), (std::vector<float>{1, 0}));
}

TEST(DrawList, CamerasSeeTheirLayersAndRenderTexturesDrawFirst) {
    auto t = MakeTexture();
    auto target = RenderTexture::Create(64, 64);
    DrawList list;
    list.Sprite(At(t.get(), {0, 0, 0}), {.Layer = 0});
    list.Sprite(At(t.get(), {1, 0, 0}), {.Layer = 3});
    CameraView main = Camera2D;
    // Bit n of the mask lets the camera see layer n, so this one sees only the first sprite and
    // the offscreen one only the second.
    main.LayerMask = 1u << 0;
    CameraView offscreen = Camera2D;
    offscreen.LayerMask = 1u << 3;
    offscreen.Target = target.get();
    // Neither this depth nor its second place in the array keeps the offscreen camera from coming
    // first: having a target decides.
    offscreen.Depth = 5;
    const CameraView cameras[] = {main, offscreen};
    list.Build(cameras, {100, 100});
    ASSERT_EQ(list.Passes().size(), 2u);
    EXPECT_EQ(list.Passes()[0].Camera.Target, target.get());
    // The viewport is the target's 64 x 64, not the 100 x 100 screen given to Build.
    EXPECT_EQ(list.Passes()[0].PixelViewport, glm::ivec4(0, 0, 64, 64));
    EXPECT_EQ(DrawnXs(list, list.Passes()[0]), (std::vector<float>{1}));
    EXPECT_EQ(DrawnXs(list, list.Passes()[1]), (std::vector<float>{0}));
    EXPECT_EQ(list.DrawCalls(), 2);
}

TEST(DrawList, MasksReachOnlyTheirGroupAndOrderRange) {
    auto t = MakeTexture();
    DrawList list;
    MaskDraw mask;
    mask.Group = 0;
    // The range includes its lower end: the sprite at order 10 below is masked.
    mask.OrderFrom = 10;
    mask.OrderTo = 20;
    list.Mask(mask);
    list.Sprite(At(t.get(), {0, 0, 0}), {.Order = 10, .Mask = MaskInteraction::VisibleInside});
    list.Sprite(At(t.get(), {1, 0, 0}), {.Order = 15, .Mask = MaskInteraction::VisibleOutside});
    list.Sprite(At(t.get(), {2, 0, 0}), {.Order = 30, .Mask = MaskInteraction::VisibleOutside}); // out of range
    list.Sprite(At(t.get(), {3, 0, 0}), {.Order = 31, .Mask = MaskInteraction::VisibleInside});  // no mask: hidden
    list.Sprite(At(t.get(), {4, 0, 0}), {.Group = 1, .Order = 15, .Mask = MaskInteraction::VisibleInside});
    list.Build({&Camera2D, 1}, {100, 100});
    const CameraPass& pass = list.Passes()[0];
    ASSERT_EQ(pass.Masks.size(), 1u);
    // The first mask takes the lowest bit, and sprites it reaches carry the same bit.
    EXPECT_EQ(pass.Masks[0].Material.MaskBits, 1);
    // The texture is the same throughout; the differing mask state is what splits the batches. The
    // items at x 3 and 4 ask to be inside a mask but none reaches them, so they are not drawn at
    // all.
    ASSERT_EQ(pass.Batches.size(), 3u);
    EXPECT_EQ(pass.Batches[0].Material.Mask, MaskInteraction::VisibleInside);
    EXPECT_EQ(pass.Batches[0].Material.MaskBits, 1);
    EXPECT_EQ(pass.Batches[1].Material.Mask, MaskInteraction::VisibleOutside);
    // Outside a mask that does not reach it means visible everywhere, so the sprite at order 30 is
    // drawn with no mask test.
    EXPECT_EQ(pass.Batches[2].Material.Mask, MaskInteraction::None);
    EXPECT_EQ(DrawnXs(list, pass), (std::vector<float>{0, 1, 2}));
    // The mask itself costs a draw: one mask and three batches.
    EXPECT_EQ(list.DrawCalls(), 4);
}

TEST(DrawList, SlicedSpritesKeepTheirCorners) {
    auto t = MakeTexture();
    DrawList list;
    SpriteDraw s = At(t.get(), {0, 0, 0}, {10, 4});
    s.Frame.Size = {4, 4};
    // With the pivot at the bottom left the sprite starts at the origin, so the positions below
    // can be read directly as sizes.
    s.Frame.Pivot = {0, 0};
    s.Frame.Border = {1, 1, 1, 1};
    s.Mode = SpriteMode::Sliced;
    list.Sprite(s);
    // Three columns by three rows of cells, the middle one stretched to 8 x 2.
    ASSERT_EQ(list.Vertices().size(), 9u * 4);
    // The bottom left corner cell: 1 x 1 units showing a quarter of the texture's width and height.
    const auto v = list.Vertices();
    // Vertex 2 is the cell's top right. Its u is border over frame width, 1/4; v runs downwards,
    // so a quarter up from the bottom is 0.75.
    EXPECT_EQ(v[2].Position, Vec3(1, 1, 0));
    EXPECT_FLOAT_EQ(v[2].Uv.x, 0.25f);
    EXPECT_FLOAT_EQ(v[2].Uv.y, 0.75f);
    // The top right corner cell ends at the far corner with the texture's corner.
    EXPECT_EQ(v[8 * 4 + 2].Position, Vec3(10, 4, 0));
    EXPECT_EQ(v[8 * 4 + 2].Uv, Vec2(1, 0));
    EXPECT_EQ(v[8 * 4].Position, Vec3(9, 3, 0));

    // Smaller than its borders: the borders shrink together and the middle disappears.
    DrawList small;
    // Two borders of 1 do not fit in a width of 1, so each becomes 0.5. The middle column and row
    // have no size left, and only the four corner cells remain.
    s.Size = {1, 1};
    small.Sprite(s);
    EXPECT_EQ(small.Vertices().size(), 4u * 4);
}

TEST(DrawList, TiledSpritesCutTheLastTile) {
    auto t = MakeTexture();
    DrawList list;
    SpriteDraw s = At(t.get(), {0, 0, 0}, {2.5f, 1});
    s.Frame.Pivot = {0, 0};
    s.Mode = SpriteMode::Tiled;
    list.Sprite(s);
    // A width of 2.5 takes two whole tiles and one half tile.
    ASSERT_EQ(list.Vertices().size(), 3u * 4);
    // The bottom right corner of the third quad: the tile is cut rather than squeezed, so it ends
    // halfway across the texture.
    const Vertex& lastRight = list.Vertices()[2 * 4 + 1];
    EXPECT_FLOAT_EQ(lastRight.Position.x, 2.5f);
    EXPECT_FLOAT_EQ(lastRight.Uv.x, 0.5f);
}

TEST(DrawList, FilledSpritesCoverTheirAmount) {
    auto t = MakeTexture();
    // Area covered by the quads (drawn as two triangles each), for a 2 x 2 sprite.
    auto area = [&](FillMethod fill, float amount, bool fromEnd) {
        DrawList list;
        SpriteDraw s = At(t.get(), {0, 0, 0}, {2, 2});
        s.Fill = fill;
        s.FillAmount = amount;
        s.FillFromEnd = fromEnd;
        list.Sprite(s);
        float total = 0;
        const auto v = list.Vertices();
        auto tri = [&](Vec3 a, Vec3 b, Vec3 c) { return std::abs(glm::cross(b - a, c - a).z) * 0.5f; };
        // Written as q + 3 < size so that an empty list, as for a radial amount of 0, is simply an
        // area of 0.
        for (std::size_t q = 0; q + 3 < v.size(); q += 4)
            total += tri(v[q].Position, v[q + 1].Position, v[q + 2].Position) +
                     tri(v[q].Position, v[q + 2].Position, v[q + 3].Position);
        return total;
    };
    struct Case {
        FillMethod Fill;
        float Amount;
        bool FromEnd;
        float Area;
    };
    // The whole sprite has area 4. An amount of 2 gives no more than that, so amounts above 1 are
    // held at 1.
    const Case cases[] = {
        {FillMethod::Horizontal, 0.25f, false, 1}, {FillMethod::Vertical, 0.5f, true, 2},
        {FillMethod::Radial, 0.125f, false, 0.5f}, {FillMethod::Radial, 0.3f, true, 1.2f},
        {FillMethod::Radial, 1.0f, false, 4},      {FillMethod::Radial, 0.0f, false, 0},
        {FillMethod::Horizontal, 2.0f, false, 4},
    };
    // Radial fills follow the angle, not the area, hence the tolerance: 0.3 is 108 degrees, a full
    // quadrant of 1 plus a triangle of tan(18°) / 2, about 1.16 instead of 1.2.
    for (const Case& c : cases)
        EXPECT_NEAR(area(c.Fill, c.Amount, c.FromEnd), c.Area, 0.05f) << static_cast<int>(c.Fill) << " " << c.Amount;
    // A quarter radial fill clockwise from the top covers the top right quadrant.
    DrawList list;
    SpriteDraw s = At(t.get(), {0, 0, 0}, {2, 2});
    s.Fill = FillMethod::Radial;
    s.FillAmount = 0.25f;
    list.Sprite(s);
    // The sprite is centred on the origin, so that quadrant is x and y at or above 0, give or take
    // rounding.
    for (const Vertex& v : list.Vertices()) {
        EXPECT_GE(v.Position.x, -1e-5f);
        EXPECT_GE(v.Position.y, -1e-5f);
    }
}

TEST(DrawList, LinesHaveTheirWidthAndMitredJoins) {
    DrawList list;
    const Vec3 points[] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {4, 4, 0}};
    LineDraw line;
    line.Points = points;
    // A width of 2 puts the edges 1 to either side of the path.
    line.StartWidth = line.EndWidth = 2;
    list.Line(line);
    // The repeated last point is dropped: two segments.
    ASSERT_EQ(list.Vertices().size(), 2u * 4);
    const auto v = list.Vertices();
    EXPECT_EQ(v[0].Position, Vec3(0, -1, 0));
    EXPECT_EQ(v[3].Position, Vec3(0, 1, 0));
    // The corner's outer and inner mitre points.
    EXPECT_NEAR(v[1].Position.x, 5, 1e-4f);
    // The path turns left at (4, 0), so the outer side is the lower right: the edges y = -1 and x
    // = 5 meet at (5, -1), and the inner ones at (3, 1).
    EXPECT_NEAR(v[1].Position.y, -1, 1e-4f);
    EXPECT_NEAR(v[2].Position.x, 3, 1e-4f);
    EXPECT_NEAR(v[2].Position.y, 1, 1e-4f);

    DrawList closed;
    line.Loop = true;
    const Vec3 square[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    line.Points = square;
    closed.Line(line);
    // Looping adds the segment from the last point back to the first: four points, four quads.
    EXPECT_EQ(closed.Vertices().size(), 4u * 4);
}

TEST(DrawList, MeshesDropTrianglesThatReachPastTheirVertices) {
    DrawList list;
    const Vec2 positions[] = {{0, 0}, {1, 0}, {0, 1}};
    // The first triple is valid, the second names vertex 7 of three, and the last index has no
    // triple to belong to. Only the first triangle is kept.
    const std::uint32_t indices[] = {0, 1, 2, 0, 2, 7, 1};
    MeshDraw mesh;
    mesh.Positions = positions;
    mesh.Indices = indices;
    list.Mesh(mesh);
    list.Build({&Camera2D, 1}, {100, 100});
    EXPECT_EQ(list.Indices().size(), 3u);
}

TEST(DrawList, LitMeshesUseTheirOwnShaderAndDepth) {
    auto t = MakeTexture();
    const Mesh3D box = Mesh3D::Box({1, 1, 1});
    // Six faces of two triangles, three indices each.
    EXPECT_EQ(box.Indices.size(), 36u);
    DrawList list;
    list.Sprite(At(t.get(), {0, 0, 0}), {.Order = 0});
    list.LitMesh({.Mesh = &box, .Tint = Colors::White}, {.Order = 1});
    list.LitMesh({.Mesh = &box, .World = glm::translate(Mat4(1), Vec3(3, 0, 0))}, {.Order = 1});
    list.Sprite(At(t.get(), {0, 0, 0}), {.Order = 2});
    list.Build({&Camera2D, 1}, {100, 100});
    const CameraPass& pass = list.Passes()[0];
    ASSERT_EQ(pass.Batches.size(), 3u);
    EXPECT_EQ(pass.Batches[1].Material.Shader, Shader::Lit);
    // Both boxes, 36 indices each, share one batch although their transforms differ. The sprites
    // around them stay apart because the box at the origin lies between them in order.
    EXPECT_EQ(pass.Batches[1].IndexCount, 72u);
    EXPECT_TRUE(pass.UsesDepth);
}

TEST(DrawList, ColoursArePremultiplied) {
    // Alpha is the top byte and red the lowest. Red 1 times alpha 0.5 is 127.5, which rounds to
    // 0x80 in both.
    EXPECT_EQ(PackColor(Color::Rgba(1, 0, 0, 0.5f)), 0x80000080u);
    EXPECT_EQ(PackColor(Colors::White, 0.0f), 0u);
    // The second argument scales alpha as well as the colour, so an opaque green at half strength
    // gets 0x80 in both bytes.
    EXPECT_EQ(PackColor(Color::Rgba(0, 1, 0, 1), 0.5f), 0x80008000u);
}

TEST(Texture, CountsResidentBytes) {
    // Textures alive elsewhere count too, so only the difference is compared.
    const std::size_t before = Texture::ResidentBytes();
    {
        auto a = Texture::Create(Image::Filled(16, 8, Colors::White));
        auto b = Texture::Create(Image{4, 4, 1, std::vector<std::uint8_t>(16)});
        // Four channels for the first, 512 bytes, and one for the second, 16 bytes.
        EXPECT_EQ(Texture::ResidentBytes() - before, 16u * 8 * 4 + 16);
    }
    EXPECT_EQ(Texture::ResidentBytes(), before);
    // A 4 x 4 image of four channels needs 64 bytes; with only 3 the texture is refused.
    EXPECT_THROW(Texture::Create(Image{4, 4, 4, std::vector<std::uint8_t>(3)}), std::invalid_argument);
}

TEST(DrawList, UvsScrollAndTileAndFlip) {
    auto t = Texture::Create(Image::Filled(4, 4, Colors::White), {.Wrap = TextureWrap::Repeat});
    DrawList list;
    SpriteDraw s = At(t.get(), {0, 0, 0});
    s.UvScale = {3, 2};
    s.UvOffset = {0.25f, 0};
    list.Sprite(s);
    // Reusing s is fine: vertices are made when the sprite is submitted, so these changes do not
    // reach the first one.
    s.UvScale = {1, 1};
    s.UvOffset = {0, 0};
    s.FlipX = true;
    list.Sprite(s);
    const auto v = list.Vertices();
    // Bottom left and top right of the tiled one: three repeats across, two down, shifted a quarter.
    EXPECT_EQ(v[0].Uv, Vec2(0.25f, 2));
    EXPECT_EQ(v[2].Uv, Vec2(3.25f, 0));
    // The flipped one shows the texture's right edge on its left.
    EXPECT_EQ(v[4].Uv, Vec2(1, 1));
    EXPECT_EQ(v[5].Uv, Vec2(0, 1));
}

TEST(DrawList, ParticlesAreRotatedQuadsInOneItem) {
    auto t = MakeTexture();
    const Particle particles[] = {{{0, 0, 0}, 2, 90, Colors::White},
                                  {{5, 0, 0}, 1, 0, Colors::White.WithAlpha(0)},
                                  {{9, 0, 0}, 1, 0, Colors::White}};
    ParticlesDraw draw;
    draw.Frame.Texture = t.get();
    draw.Particles = particles;
    DrawList list;
    list.Particles(draw);
    list.Build({&Camera2D, 1}, {100, 100});
    // The invisible one is skipped; the first is 2 x 2, turned a quarter: its first corner is at (1, -1).
    ASSERT_EQ(list.Vertices().size(), 8u);
    // The corner (-1, -1), turned 90 degrees counterclockwise, lands on (1, -1).
    EXPECT_NEAR(list.Vertices()[0].Position.x, 1, 1e-5f);
    EXPECT_NEAR(list.Vertices()[0].Position.y, -1, 1e-5f);
    // Vertex 4 already belongs to the third particle, whose left edge is 9 - 0.5.
    EXPECT_NEAR(list.Vertices()[4].Position.x, 8.5f, 1e-5f);
    EXPECT_EQ(list.DrawCalls(), 1);
}
