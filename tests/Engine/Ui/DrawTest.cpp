// What the UI hands the draw list: order, nine-slices, fills, clipping, fades, particles and video frames stored as
// patches, checked on the CPU.
#include "UiFixture.hpp"

#include "Engine/Render/Camera.hpp"
#include "Engine/Render/Texture.hpp"
#include "Engine/Ui/Draw.hpp"
#include "Engine/Ui/FrameSequence.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Particles.hpp"

using namespace UiTest;

namespace {

class DrawTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        texture = Engine::Texture::Create(Engine::Image::Filled(64, 64, Colors::White));
        frame.Texture = texture.get();
        frame.Size = {64, 64};
        frame.Border = {16, 16, 16, 16};
    }
    // Builds the canvases' draw list for a camera that sees the canvas, and returns its vertices.
    std::vector<Vertex> Draw() {
        list.Clear();
        DrawCanvases(list);
        CameraView camera = CameraView::Ortho({0, 0}, 5);
        list.Build({&camera, 1}, Screen::Size());
        return {list.Vertices().begin(), list.Vertices().end()};
    }
    ImageView& Picture(Vec2 center, Vec2 size) {
        Node& node = Element(CanvasNode(), "Image", center, size);
        node.Get<HitArea>()->Destroy();
        auto& image = node.Add<ImageView>();
        image.Sprite = frame;
        image.Mode = ImageMode::Simple;
        return image;
    }
    // A vertex in screen pixels.
    Vec2 Screen(const Vertex& v) { return canvas->WorldToScreen(v.Position); }

    std::shared_ptr<Engine::Texture> texture;
    SpriteFrame frame;
    DrawList list;
};

} // namespace

TEST_F(DrawTest, ImagesDrawInTreeOrderSlicedFilledAndFaded) {
    struct Case {
        const char* Name;
        ImageMode Mode;
        FillMethod Fill;
        float Amount;
        std::size_t Vertices;
    };
    const std::vector<Case> cases = {
        {"stretched", ImageMode::Simple, FillMethod::None, 1, 4},
        {"nine-sliced, as the sprite has borders", ImageMode::Auto, FillMethod::None, 1, 36},
        {"half filled across", ImageMode::Simple, FillMethod::Horizontal, 0.5f, 4},
        {"a quarter of a radial fill: one triangle to the corner, one down the side", ImageMode::Simple,
         FillMethod::Radial, 0.25f, 6},
        {"nothing filled", ImageMode::Simple, FillMethod::Radial, 0, 0},
        {"tiled 200 by 100 in 64s: 4 by 2", ImageMode::Tiled, FillMethod::None, 1, 32},
    };
    ImageView& image = Picture({540, 960}, {200, 100});
    for (const Case& c : cases) {
        image.Mode = c.Mode;
        image.Fill = c.Fill;
        image.FillAmount = c.Amount;
        const auto vertices = Draw();
        EXPECT_EQ(vertices.size(), c.Vertices) << c.Name;
        if (c.Fill == FillMethod::Horizontal) {
            float right = 0;
            for (const Vertex& v : vertices)
                right = std::max(right, Screen(v).x);
            EXPECT_NEAR(right, 540, 0.01f) << c.Name << ": the left half, from 440 to 540";
        }
        if (c.Fill == FillMethod::Radial && c.Amount > 0)
            for (const Vertex& v : vertices) {
                EXPECT_GE(Screen(v).x, 540 - 0.01f) << c.Name << ": clockwise from the top, the right side only";
                EXPECT_LE(Screen(v).y, 960 + 0.01f) << c.Name << ": and only the upper half";
            }
    }

    // Later siblings draw on top; a faded group fades its subtree, and alpha 0 draws nothing.
    image.Mode = ImageMode::Simple;
    image.Fill = FillMethod::None;
    ImageView& above = Picture({540, 960}, {50, 50});
    above.Tint = Color::Rgba(1, 0, 0);
    Group& group = image.GetNode().Add<Group>();
    group.Alpha = 0.5f;
    auto vertices = Draw();
    ASSERT_EQ(vertices.size(), 8u);
    EXPECT_EQ(vertices[0].Color >> 24, 128u) << "the faded one first";
    EXPECT_EQ(vertices[4].Color, PackColor(Color::Rgba(1, 0, 0))) << "the sibling after it on top";
    group.Alpha = 0;
    EXPECT_EQ(Draw().size(), 4u);
}

TEST_F(DrawTest, ClipsCutQuadsToTheirRectangleAndKeepTheTextureInPlace) {
    Node& clip = Element(CanvasNode(), "Clip", {540, 960}, {100, 100});
    clip.Get<HitArea>()->Destroy();
    clip.Add<ClipArea>();
    Node& node = clip.AddChild("Wide");
    RectOf(node).SetSize({300, 50}); // from x 390 to 690 in pixels, centred on the clip
    auto& image = node.Add<ImageView>();
    image.Sprite.Texture = texture.get();
    image.Sprite.UvMin = {0, 0};
    image.Sprite.UvMax = {1, 1};
    auto vertices = Draw();
    ASSERT_EQ(vertices.size(), 4u);
    for (const Vertex& v : vertices) {
        const Vec2 p = Screen(v);
        EXPECT_GE(p.x, 490 - 0.01f);
        EXPECT_LE(p.x, 590 + 0.01f);
        // The cut edge keeps its place in the texture: u runs 0..1 over 390..690.
        EXPECT_NEAR(v.Uv.x, (p.x - 390) / 300, 1e-4f);
    }

    // Turned, the cut piece is a polygon in triangles; wholly outside, nothing is drawn.
    node.SetRotationZ(30);
    vertices = Draw();
    EXPECT_GT(vertices.size(), 4u);
    for (const Vertex& v : vertices) {
        EXPECT_LE(std::fabs(Screen(v).x - 540), 50.01f);
        EXPECT_LE(std::fabs(Screen(v).y - 960), 50.01f);
    }
    node.SetRotationZ(0);
    RectOf(node).SetPosition({1000, 0});
    EXPECT_TRUE(Draw().empty());
}

TEST_F(DrawTest, ParticlesAndFrameSequencesDrawInCanvasOrder) {
    ImageView& back = Picture({540, 960}, {400, 400});
    Node& sparks = CanvasNode().AddChild("Sparks");
    auto& particles = sparks.Add<Particles>();
    particles.PlayOnEnable = false;
    particles.Settings().Bursts = {{0, 5}};
    particles.Settings().Speed = {0, 0};
    particles.Settings().StartSize = {10, 10};
    particles.Play();
    particles.Advance(0.01f);
    ImageView& front = Picture({540, 960}, {20, 20});
    auto vertices = Draw();
    ASSERT_EQ(vertices.size(), 4u + 5 * 4 + 4u) << "the back, five particles, then the front";
    EXPECT_NEAR(glm::length(vertices[4].Position - vertices[6].Position), 10 * std::sqrt(2.0f) * canvas->Scale(), 1e-4f)
        << "a particle's size is in canvas units";

    // A frame sequence shows its frames on the node's image.
    SpriteFrame second = frame;
    second.UvMin = {0.5f, 0};
    auto& video = front.GetNode().Add<FrameSequence>();
    video.Frames = {frame, second};
    video.FramesPerSecond = 10;
    Frame();
    video.Seek(0.15f);
    EXPECT_EQ(front.Sprite.UvMin, Vec2(0.5f, 0));
    (void)back;
}

TEST_F(DrawTest, AVideoFrameIsItsKeyWithItsPatchesOverItMirroredAsTheImageIs) {
    // 200 x 100 at (540, 960); the patch is the left quarter of the lower half of the frame, from the page's
    // (0.5, 0) to (0.75, 0.5).
    ImageView& image = Picture({540, 960}, {200, 100});
    const Engine::Assets::SpritePatch patch{{0.5f, 0, 0.75f, 0.5f}, {0, 0.5f, 0.25f, 1}};
    auto& video = image.GetNode().Add<FrameSequence>();
    video.Frames = {frame, frame};
    video.Patches = {{}, {patch}};
    video.FramesPerSecond = 10;
    Frame();
    video.Seek(0);
    EXPECT_EQ(Draw().size(), 4u) << "the key alone";
    video.Seek(0.15f);
    ASSERT_EQ(image.Patches.size(), 1u);

    struct Case {
        const char* Name;
        bool FlipX;
        float Left, ULeft, URight; // where the patch lies in pixels, and u at its left and right
    };
    for (const Case& c : {Case{"as it is", false, 440, 0.5f, 0.75f}, Case{"mirrored", true, 590, 0.75f, 0.5f}}) {
        image.FlipX = c.FlipX;
        const auto vertices = Draw();
        ASSERT_EQ(vertices.size(), 8u) << c.Name << ": the key, then the patch";
        for (std::size_t i = 4; i < 8; ++i) {
            const Vec2 p = Screen(vertices[i]);
            EXPECT_TRUE(std::fabs(p.x - c.Left) < 0.01f || std::fabs(p.x - (c.Left + 50)) < 0.01f) << c.Name;
            EXPECT_TRUE(std::fabs(p.y - 960) < 0.01f || std::fabs(p.y - 1010) < 0.01f) << c.Name << ": the lower half";
            EXPECT_NEAR(vertices[i].Uv.x, c.ULeft + (c.URight - c.ULeft) * (p.x - c.Left) / 50, 1e-4f) << c.Name;
            EXPECT_NEAR(vertices[i].Uv.y, 0.5f * (p.y - 960) / 50, 1e-4f) << c.Name << ": v runs down the page";
        }
    }
    image.Mode = ImageMode::Tiled;
    EXPECT_EQ(Draw().size(), 32u) << "tiled, patches do not apply";
}

TEST_F(DrawTest, ATiledImageScrollsByItsOffsetCuttingTheTilesAtItsEdges) {
    // 128 x 64 in tiles of 64, run on by half a tile: a half tile, a whole one and a half tile across.
    ImageView& image = Picture({540, 960}, {128, 64});
    image.Mode = ImageMode::Tiled;
    image.ScrollOffset = {2.5f, 0};
    const auto vertices = Draw();
    ASSERT_EQ(vertices.size(), 12u);
    float left = 1e9f, right = -1e9f;
    for (const Vertex& v : vertices) {
        left = std::min(left, Screen(v).x);
        right = std::max(right, Screen(v).x);
    }
    EXPECT_NEAR(left, 476, 0.01f) << "nothing drawn outside the image";
    EXPECT_NEAR(right, 604, 0.01f);
    // The first piece shows the second half of its tile; the whole tile starts at u 0.
    float firstU = 1;
    for (std::size_t i = 0; i < 4; ++i)
        firstU = std::min(firstU, vertices[i].Uv.x);
    EXPECT_NEAR(firstU, 0.5f, 1e-4f);
    float wholeU = 1;
    for (std::size_t i = 4; i < 8; ++i)
        wholeU = std::min(wholeU, vertices[i].Uv.x);
    EXPECT_NEAR(wholeU, 0, 1e-4f);
}
