// The draw step through the real frame loop: which components draw, in what order, and the components' own rules.
#include "Engine/Render/Graphics.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Render/Animator.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/Light.hpp"
#include "Engine/Render/LineRenderer.hpp"
#include "Engine/Render/MeshRenderer.hpp"
#include "Engine/Render/SpriteMask.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Render/Texture.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Runs a whole frame with a fixed step, so timing in these tests does not depend on the clock.
void Frame() {
    Runtime::Frame(Time::FrameSeconds);
}

// Gives each test a loaded, empty scene that has been through one frame. Tests add nodes under
// Root(), call Frame() and then read what Graphics kept of that frame.
class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Graphics::Install();
        // The draw list is still built with rasterising off, and that is all these tests look at.
        Runtime::SetRasterise(false);
        Runtime::SetPhysicsEnabled(false);
        Screen::Set({1080, 1920});
        SceneManager::Register("Empty", [](Node&) {});
        SceneManager::Load("Empty");
        Frame();
    }
    // Takes the nodes away so that their components do not draw in the next test.
    void TearDown() override { SceneManager::UnloadAll(); }
    static Node& Root() { return SceneManager::Current().Root(); }

    // The x of each drawn item's first vertex, in drawing order, for the first camera.
    static std::vector<float> DrawnXs() {
        const DrawList& list = Graphics::LastFrame();
        std::vector<float> xs;
        // Without a camera there is no pass to read.
        if (list.Passes().empty())
            return xs;
        for (const Batch& batch : list.Passes()[0].Batches)
            for (std::uint32_t i = 0; i < batch.IndexCount; i += 6)
                xs.push_back(list.Vertices()[list.Indices()[batch.FirstIndex + i]].Position.x + 0.5f);
        return xs;
    }

    // The sprite keeps a plain pointer to the texture, so the caller must hold the texture for as
    // long as frames are built from it. DrawnXs needs the default size, one unit wide.
    static SpriteRenderer& AddSprite(Node& parent, float x, const Texture* texture, int order = 0) {
        Node& node = parent.AddChild();
        node.SetLocalPosition(Vec3(x, 0, 0));
        auto& sprite = node.Add<SpriteRenderer>();
        sprite.Frame.Texture = texture;
        sprite.SortingOrder = order;
        return sprite;
    }
};

} // namespace

TEST_F(GraphicsTest, ActiveEnabledRenderersDrawInHierarchyOrderAmongEquals) {
    auto a = Texture::Create(Image::Filled(2, 2, Colors::White));
    auto b = Texture::Create(Image::Filled(2, 2, Colors::White));
    Root().AddChild("Camera").Add<Camera>();
    Node& group = Root().AddChild("Group");
    AddSprite(group, 2, a.get());
    AddSprite(group, 3, b.get());
    AddSprite(Root(), 4, a.get());
    // Added last but drawn first, because its order of -1 comes before the hierarchy's order.
    AddSprite(group, 1, b.get(), -1);
    AddSprite(Root(), 9, a.get()).SetEnabled(false);
    Node& hidden = Root().AddChild("Hidden");
    AddSprite(hidden, 8, a.get());
    // Switching the parent off hides the sprite below it, though that sprite's own renderer stays
    // enabled.
    hidden.SetActive(false);
    Frame();
    EXPECT_EQ(DrawnXs(), (std::vector<float>{1, 2, 3, 4}));
    // The drawn textures alternate b, a, b, a and neighbours touch, so nothing can be gathered.
    EXPECT_EQ(Graphics::LastDrawCalls(), 4);

    // Moving a sibling changes its place among equals.
    group.Child(1).SetAsFirstSibling();
    Frame();
    // The child at index 1 was the sprite at x 3, so it now comes before x 2. The one at x 1 still
    // leads by its order.
    EXPECT_EQ(DrawnXs(), (std::vector<float>{1, 3, 2, 4}));
}

TEST_F(GraphicsTest, CamerasFollowTheirNodesAndTheScreen) {
    Node& node = Root().AddChild("Camera");
    auto& camera = node.Add<Camera>();
    camera.HalfHeight = 8;
    node.SetLocalPosition(Vec3(3, 4, 0));
    auto& second = Root().AddChild("Overlay").Add<Camera>();
    second.Depth = 5;
    Frame();
    // Both cameras are enabled, and the one whose depth was not raised is the main one.
    EXPECT_EQ(Camera::Main(), &camera);
    EXPECT_EQ(Graphics::LastFrame().Passes().size(), 2u);
    // The screen's centre is the camera's position; its top left is half a view up and to the left.
    const Vec3 centre = camera.ScreenToWorld({540, 960});
    EXPECT_NEAR(centre.x, 3, 1e-4f);
    EXPECT_NEAR(centre.y, 4, 1e-4f);
    const Vec3 corner = camera.ScreenToWorld({0, 0});
    // Half the width is half the height times the aspect: 8 * 1080 / 1920 = 4.5, so the left edge
    // is at 3 - 4.5 = -1.5. Screen y runs downwards, so row 0 is the top, 4 + 8 = 12.
    EXPECT_NEAR(corner.x, 3 - 8 * 1080.0f / 1920.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 12, 1e-3f);
    EXPECT_NEAR(camera.HalfWidth(), 4.5f, 1e-4f);
    // The way back has to land on the pixel it started from.
    const Vec2 back = camera.WorldToScreen(corner);
    EXPECT_NEAR(back.x, 0, 1e-2f);
    EXPECT_NEAR(back.y, 0, 1e-2f);

    camera.SetEnabled(false);
    Frame();
    // A disabled camera is passed over, which leaves the overlay as the main one.
    EXPECT_EQ(Camera::Main(), &second);
}

TEST_F(GraphicsTest, TrailsKeepWhereTheirNodeWasForTheirTime) {
    Root().AddChild("Camera").Add<Camera>();
    Node& node = Root().AddChild("Mover");
    auto& trail = node.Add<TrailRenderer>();
    trail.Seconds = 0.25f;
    trail.MinDistance = 0.5f;
    for (int i = 0; i < 10; ++i) {
        node.SetLocalPosition(Vec3(i * 0.2f, 0, 0));
        Frame();
    }
    // Points were kept every 0.6 units (three frames), and none older than a quarter second.
    EXPECT_EQ(trail.PointCount(), 4u);
    for (int i = 0; i < 30; ++i)
        Frame();
    // Thirty frames are half a second, twice the trail's time. The node stands still, and a single
    // point remains.
    EXPECT_EQ(trail.PointCount(), 1u);
    trail.Clear();
    EXPECT_EQ(trail.PointCount(), 0u);
}

TEST_F(GraphicsTest, MasksLinesAndMeshesComeFromTheirComponents) {
    Root().AddChild("Camera").Add<Camera>();
    auto& mask = Root().AddChild("Mask").Add<SpriteMask>();
    // From 0 to 0 still covers order 0, so both ends of the range count; the box at order 1 is
    // beyond it.
    mask.OrderFrom = 0;
    mask.OrderTo = 0;
    auto& line = Root().AddChild("Line").Add<LineRenderer>();
    line.Points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    line.Mask = MaskInteraction::VisibleInside;
    auto& mesh = Root().AddChild("Box").Add<MeshRenderer>();
    mesh.Mesh = std::make_shared<Mesh3D>(Mesh3D::Box({1, 1, 1}));
    mesh.SortingOrder = 1;
    Frame();
    const CameraPass& pass = Graphics::LastFrame().Passes()[0];
    EXPECT_EQ(pass.Masks.size(), 1u);
    ASSERT_EQ(pass.Batches.size(), 2u);
    EXPECT_EQ(pass.Batches[0].Material.Mask, MaskInteraction::VisibleInside);
    // Three points make two segments of six indices each.
    EXPECT_EQ(pass.Batches[0].IndexCount, 12u);
    EXPECT_EQ(pass.Batches[1].Material.Shader, Shader::Lit);
}

TEST_F(GraphicsTest, TheFirstEnabledLightLightsTheFrameAndHiddenMeshesDrawNothing) {
    Root().AddChild("Camera").Add<Camera>();
    Node& sun = Root().AddChild("Sun");
    sun.SetLocalEuler({-90, 0, 0}); // its forward, local -z, turned to point straight down
    auto& light = sun.Add<DirectionalLight>();
    light.Light = Color::Rgba(1, 0.8f, 0.6f);
    light.Ambient = Color::Rgba(0.1f, 0.2f, 0.3f);
    auto& other = Root().AddChild("Other").Add<DirectionalLight>();
    // Black would show up in the checks below if the second light replaced the first or were mixed
    // into it.
    other.Light = Colors::Black;
    auto& ball = Root().AddChild("Ball").Add<MeshRenderer>();
    ball.Mesh = std::make_shared<Mesh3D>(Mesh3D::Sphere(1));
    Frame();
    const Lighting& lit = Graphics::LastFrame().Light;
    // Turning (0, 0, -1) by -90 degrees about x gives (0, -1, 0).
    EXPECT_NEAR(lit.Direction.y, -1, 1e-4f);
    EXPECT_EQ(lit.Light.G, 0.8f);
    EXPECT_EQ(lit.Ambient.B, 0.3f);
    // Lights set the frame's lighting but are not items; only the ball counts.
    EXPECT_EQ(Graphics::LastFrame().ItemCount(), 1u);

    // Hidden, the ball draws nothing; with no light enabled the default lighting comes back.
    ball.SetEnabled(false);
    light.SetEnabled(false);
    other.SetEnabled(false);
    Frame();
    EXPECT_EQ(Graphics::LastFrame().ItemCount(), 0u);
    EXPECT_EQ(Graphics::LastFrame().Light.Light.G, Lighting{}.Light.G);
}

TEST_F(GraphicsTest, RasterisingAgainLeavesOutTexturesThatWent) {
    Root().AddChild("Camera").Add<Camera>();
    auto kept = Texture::Create(Image::Filled(2, 2, Colors::White));
    AddSprite(Root(), 0, kept.get());
    {
        auto gone = Texture::Create(Image::Filled(2, 2, Colors::White));
        AddSprite(Root(), 1, gone.get());
        Frame();
        EXPECT_EQ(Graphics::LastDrawCalls(), 2);
    }
    // No renderer is set, so nothing is drawn; the built frame forgets the batch of the texture that went.
    Graphics::RasteriseLast();
    EXPECT_EQ(Graphics::LastDrawCalls(), 1);
}

TEST_F(GraphicsTest, AnimatorsShowTheirFrameOnTheSprite) {
    Node& node = Root().AddChild("Walker");
    auto& sprite = node.Add<SpriteRenderer>();
    auto& animator = node.Add<Animator>();
    AnimationClip clip;
    for (int i = 0; i < 3; ++i) {
        SpriteFrame frame;
        // Widths of 1, 2 and 3 tell the pictures apart.
        frame.Size = {static_cast<float>(i + 1), 1};
        clip.Frames.push_back(frame);
    }
    clip.FramesPerSecond = 10;
    animator.Controller.AddState("Walk", clip);
    Frame();
    // One frame is about 0.017 s and a picture lasts 0.1 s, so the first one still shows.
    EXPECT_EQ(sprite.Frame.Size.x, 1);
    // Seven frames of 1/60 s more: 0.13 s in, the second picture.
    for (int i = 0; i < 7; ++i)
        Frame();
    EXPECT_EQ(sprite.Frame.Size.x, 2);
}
