// The zoom camera: it centres on its targets and zooms out just enough to keep the farthest one on its ellipse, with
// the settings of each game that uses it.
#include "App/Games/Parts/ZoomCamera.hpp"
#include "Engine/Core/Screen.hpp"
#include "Support/EngineFixture.hpp"

#include <cmath>

using namespace Engine;
using namespace Zintworks::Duomino;

namespace {

using Move = ZoomCameraSettings::Move;
// The settings the games hand it, as fixtures: a fixed size with world radii (the car race), half-way moves with a
// size that follows at a rate (the blob shooter), both at a rate (a bike race), both half-way (die last).
const ZoomCameraSettings FixedSize{.BaseSize = 5.0f, .RadiusX = 3.25f, .RadiusY = 2.25f, .RadiiScaleWithSize = false};
ZoomCameraSettings HalfWayThenRate(float r1, float r2, float rate) {
    return {.RadiusX = r1, .RadiusY = r2, .PositionStep = Move::Half, .ZoomStep = Move::PerSecond, .ZoomRate = rate};
}
const ZoomCameraSettings AtARate{.RadiusX = 0.65f,
                                 .RadiusY = 0.55f,
                                 .PositionStep = Move::PerSecond,
                                 .PositionRate = 35,
                                 .ZoomStep = Move::PerSecond,
                                 .ZoomRate = 35};
const ZoomCameraSettings HalfWay{
    .RadiusX = 0.65f, .RadiusY = 0.45f, .PositionStep = Move::Half, .ZoomStep = Move::Half};

class ZoomCameraTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::Set({1080, 1920}); // 9:16
        Node& node = Root().AddChild("Camera");
        camera = &node.Add<Camera>();
        camera->HalfHeight = 5;
        zoom = &node.Add<ZoomCamera>();
    }
    Node& Target(Vec2 at) {
        Node& node = Root().AddChild("Target");
        node.SetWorldPosition(Vec3(at, 0));
        return node;
    }
    void Targets(std::initializer_list<Vec2> points) {
        std::vector<Ref<Node>> list;
        for (Vec2 p : points)
            list.emplace_back(Target(p));
        zoom->SetTargets(std::move(list));
    }

    Camera* camera = nullptr;
    ZoomCamera* zoom = nullptr;
};

TEST_F(ZoomCameraTest, CarRaceFramesTheFarthestCarOnItsEllipse) {
    zoom->Settings = FixedSize;
    EXPECT_FLOAT_EQ(zoom->BaseRadii().x, 1.828125f);
    EXPECT_FLOAT_EQ(zoom->BaseRadii().y, 2.25f);

    struct Case {
        Vec2 A, B;
        Vec2 Centre;
        float Size;
    };
    const Case cases[] = {
        {{0, 4.5f}, {0, -4.5f}, {0, 0}, 10},         // straight above and below
        {{3.65625f, 0}, {-3.65625f, 0}, {0, 0}, 10}, // to the sides
        {{11, 3}, {9, 3}, {10, 3}, 10},              // near each other: only the centre moves, the size stays
    };
    for (const Case& c : cases) {
        Targets({c.A, c.B});
        Frames();
        const Vec3 at = camera->GetNode().WorldPosition();
        EXPECT_NEAR(at.x, c.Centre.x, 1e-4f);
        EXPECT_NEAR(at.y, c.Centre.y, 1e-4f);
        EXPECT_NEAR(camera->HalfHeight, c.Size, 1e-3f);
    }
}

// With the chrome's bands over a third of the screen's height, the ellipse keeps to the same share of the play between
// them as of a whole screen: a car 4.5 above the centre then needs size 10 / (2 / 3), one to the side still size 10.
TEST_F(ZoomCameraTest, ThePlaysShareOfTheScreenScalesTheEllipse) {
    zoom->Settings = FixedSize;
    zoom->PlayShare = [] { return Vec2{1, 2.0f / 3}; };
    EXPECT_FLOAT_EQ(zoom->BaseRadii().y, 1.5f);
    for (const auto& [apart, size] : {std::pair{Vec2{0, 4.5f}, 15.0f}, std::pair{Vec2{3.65625f, 0}, 10.0f}}) {
        Targets({apart, -apart});
        Frames();
        EXPECT_NEAR(camera->HalfHeight, size, 1e-3f) << apart.x << ", " << apart.y;
    }
}

// An arena 12 wide and 30 tall on a 9:16 screen at half-height 10 (a view 11.25 by 20): across, the view is a
// little narrower than the arena and may follow the targets 0.375 either way; up and down it keeps off the outside.
// At half-height 20 the view is wider than the arena both ways and sits on its middle.
TEST_F(ZoomCameraTest, BoundsKeepTheViewOnTheArena) {
    zoom->Settings.BaseSize = 10.0f;
    zoom->Settings.RadiusX = 100; // the size stays: only the centre is at stake
    zoom->Settings.RadiusY = 100;
    zoom->Settings.RadiiScaleWithSize = false;
    zoom->Bounds = ZoomCamera::Area{{-6, -15}, {6, 15}};
    struct Case {
        float HalfHeight;
        Vec2 Mean;
        Vec2 Centre;
    };
    const Case cases[] = {
        {10, {0, 0}, {0, 0}},                                  // inside: the mean
        {10, {0.2f, 3}, {0.2f, 3}},                            // still inside
        {10, {-4, -12}, {-0.375f, -5}},                        // near a corner: as far as the view stays on the arena
        {10, {5, 12}, {0.375f, 5}},     {20, {5, 12}, {0, 0}}, // the view is wider than the arena: its middle
    };
    for (const Case& c : cases) {
        camera->HalfHeight = c.HalfHeight;
        Targets({c.Mean + Vec2(0, 0.5f), c.Mean - Vec2(0, 0.5f)});
        Frames();
        const Vec3 at = camera->GetNode().WorldPosition();
        EXPECT_NEAR(at.x, c.Centre.x, 1e-4f) << c.Mean.x << ", " << c.Mean.y;
        EXPECT_NEAR(at.y, c.Centre.y, 1e-4f) << c.Mean.x << ", " << c.Mean.y;
        EXPECT_FLOAT_EQ(camera->HalfHeight, c.HalfHeight);
    }
}

TEST_F(ZoomCameraTest, NoTargetsOrGoneTargetsLeaveTheCameraAlone) {
    camera->GetNode().SetWorldPosition(Vec3(2, 3, -10));
    Frames();
    Node& gone = Target({20, 20});
    zoom->SetTargets({Ref<Node>(gone)});
    gone.Destroy();
    Frames(); // the node goes at the end of this frame
    camera->GetNode().SetWorldPosition(Vec3(2, 3, -10));
    Frames(2);
    EXPECT_EQ(camera->GetNode().WorldPosition(), Vec3(2, 3, -10));
    EXPECT_FLOAT_EQ(camera->HalfHeight, 5);
}

TEST_F(ZoomCameraTest, OnlyTargetsThatMayBeFarthestReplaceTheFirst) {
    zoom->Settings = HalfWayThenRate(0.5f, 0.5f, 1000); // the size lands at once
    zoom->Settings.PositionStep = ZoomCameraSettings::Move::Snap;
    zoom->CanBeFarthest = [](const Node& node) { return node.Name() != "Dead"; };
    Node& first = Target({0, 1});
    Node& dead = Target({0, -5});
    dead.SetName("Dead");
    Node& alive = Target({0, 4});
    zoom->SetTargets({Ref<Node>(first), Ref<Node>(dead), Ref<Node>(alive)});
    Frames();
    // The centre counts the dead one; the farthest is the living one 4 above it: 4 / (0.5 x 5) x 5.
    EXPECT_FLOAT_EQ(zoom->BaseSize(), 5);
    EXPECT_NEAR(camera->GetNode().WorldPosition().y, 0, 1e-4f);
    EXPECT_NEAR(camera->HalfHeight, 8, 1e-3f);
}

TEST_F(ZoomCameraTest, SmoothedInstancesApproachGradually) {
    zoom->Settings = AtARate;
    Targets({{0, 5.5f}, {0, -5.5f}}); // wanted size 5.5 / (0.55 x 5) x 5 = 10
    Frames();                         // reads the base size
    camera->HalfHeight = 5;
    zoom->Step(1.0f / 60.0f);
    EXPECT_NEAR(camera->HalfHeight, 5 + 5 * (35.0f / 60.0f), 1e-3f);

    zoom->Settings = HalfWay;
    camera->GetNode().SetWorldPosition(Vec3(4, 0, 0));
    Targets({{0, 4.5f}, {0, -4.5f}}); // wanted 4.5 / (0.45 x 5) x 5 = 10
    camera->HalfHeight = 6;
    zoom->Step(1.0f / 60.0f);
    EXPECT_NEAR(camera->GetNode().WorldPosition().x, 2, 1e-4f);
    // From the half-way position (2, 0) the farthest target is farther than from the centre.
    const float r = ZoomCamera::GetEllipseRadiusAtAngle(std::atan2(-4.5f, -2.0f), 0.5625f * 0.65f * 5, 0.45f * 5);
    const float wanted = std::sqrt(4.5f * 4.5f + 4.0f) / r * 5;
    EXPECT_NEAR(camera->HalfHeight, 6 + (wanted - 6) * 0.5f, 1e-3f);
}

TEST_F(ZoomCameraTest, EllipseHelpers) {
    EXPECT_TRUE(ZoomCamera::IsPointInEllipse(2, 0, 0, 0, 2, 1));
    EXPECT_FALSE(ZoomCamera::IsPointInEllipse(2, 0.1f, 0, 0, 2, 1));
    EXPECT_FLOAT_EQ(ZoomCamera::GetEllipseRadiusAtAngle(0, 2, 1), 2);
    EXPECT_FLOAT_EQ(ZoomCamera::GetEllipseRadiusAtAngle(1.5707963f, 2, 1), 1);
}

} // namespace
