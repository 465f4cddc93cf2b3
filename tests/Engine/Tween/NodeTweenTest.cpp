// Node tweens, and the manager inside the frame loop and scene loading.
#include "TweenFixture.hpp"

#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"

using namespace Engine;
using namespace TweenTesting;

namespace {
// Compares axis by axis, so a failure shows which coordinate is off, with the label added to the
// message.
void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}
} // namespace

// The world target (12, 1) under a parent at x = 10 becomes local (2, 1). Move takes a Vec2, so z
// keeps its 3. Angles are not wrapped to one turn: RotationZ must report 570 and 750 as they are.
TEST_F(TweenTest, NodeHelpersMoveScaleAndTurnPast360) {
    Node parent("Parent");
    parent.SetLocalPosition(Vec3(10, 0, 0));
    Node& child = parent.AddChild("Child");
    child.SetLocalPosition(Vec3(0, 0, 3));
    child.SetLocalScale(Vec3(2, 2, 1));
    child.SetRotationZ(30);

    Tweens::Move(child, Vec2(12, 1), 0.5f);
    Tweens::ScaleY(child, 0.8f, 0.5f);
    // One full turn more, twice over: 30 -> 390 -> 750.
    Tweens::Rotate(child, 360.0f, 0.5f).Relative().Ease(Ease::Linear).Loops(2, LoopKind::Incremental);
    // Half of the first pass: 30 + 180 = 210. The next step ends halfway through the second, at
    // 390 + 180 = 570.
    Step(0.25f);
    EXPECT_NEAR(child.RotationZ(), 210, 1e-3);
    Step(0.5f);
    EXPECT_NEAR(child.RotationZ(), 570, 1e-3);
    Step(0.5f);
    ExpectNear(child.WorldPosition(), Vec3(12, 1, 3), "world move keeps z");
    ExpectNear(child.LocalPosition(), Vec3(2, 1, 3), "seen from the parent");
    ExpectNear(child.LocalScale(), Vec3(2, 0.8f, 1), "one axis");
    EXPECT_EQ(child.RotationZ(), 750);

    // Relative adds to the current value: 2 - 20 = -18.
    Tweens::LocalMoveX(child, -20, 0.1f).Relative();
    Tweens::Scale(child, 1.5f, 0.1f);
    Step(0.1f);
    ExpectNear(child.LocalPosition(), Vec3(-18, 1, 3), "relative local x");
    ExpectNear(child.LocalScale(), Vec3(1.5f), "uniform");
}

// The position read each frame already contains the shake's last offset, and the follow step is
// added on top. The shake must therefore take back just its own offset before adding the next;
// writing a stored start position would wipe out the follow.
TEST_F(TweenTest, ShakeAddsToWhateverElseMovesTheNode) {
    Node camera("Camera");
    camera.SetLocalPosition(Vec3(1, 2, -10));
    Tweens::ShakePosition(camera, 0.5f, Vec3(0.3f), {.Vibrato = 20});
    Tweens::ShakeRotation(camera, 0.5f, Vec3(0, 0, 15));
    // Something else (a follow) moves it on by a step each frame meanwhile.
    bool moved = false;
    for (int frame = 0; frame < 40; ++frame) {
        camera.SetLocalPosition(camera.LocalPosition() + Vec3(0.01f, 0, 0));
        Frames(1);
        const Vec3 rest = Vec3(1 + 0.01f * (frame + 1), 2, -10);
        moved = moved || glm::length(camera.LocalPosition() - rest) > 0.05f;
        // Each axis may stray by up to 0.3, so the furthest offset is 0.3 * sqrt(3), about 0.52.
        EXPECT_LE(glm::length(camera.LocalPosition() - rest), 0.3f * std::sqrt(3.0f) + 1e-4);
    }
    // Without this the test would also pass if the shake did nothing.
    EXPECT_TRUE(moved);
    ExpectNear(camera.LocalPosition(), Vec3(1.4f, 2, -10), "back at rest plus the other movement");
    ExpectNear(camera.LocalEuler(), Vec3(0), "rotation back at rest");
}

namespace {
std::vector<std::string> frameJournal;

// Reads the node's x before and after the tweens step.
class Watcher : public Component {
protected:
    void OnFrame() override { frameJournal.push_back("frame " + std::to_string(GetNode().LocalPosition().x)); }
    void OnLateFrame() override { frameJournal.push_back("late " + std::to_string(GetNode().LocalPosition().x)); }
};

// Time scale, physics and loaded scenes are shared by the whole process, so TearDown puts them
// back for later tests. Scenes are unloaded before the base fixture is torn down.
class FrameLoopTest : public TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        Runtime::SetPhysicsEnabled(false);
        frameJournal.clear();
    }
    void TearDown() override {
        Time::SetScale(1);
        Runtime::SetPhysicsEnabled(true);
        SceneManager::UnloadAll();
        TweenTest::TearDown();
    }
    // The longest frame the loop takes.
    static void Frame() { Runtime::Frame(Time::MaxFrameSeconds); }
};
} // namespace

// Each frame is a quarter of the 0.4 s move, so OnFrame sees the value from before the step and
// OnLateFrame sees it 0.25 further on.
TEST_F(FrameLoopTest, TweensStepAfterOnFrameAndBeforeOnLateFrameOnScaledTime) {
    Node& node = SceneManager::Current().Root().AddChild("Moving");
    node.Add<Watcher>();
    Tweens::LocalMoveX(node, 1, 0.4f).Ease(Ease::Linear);
    Node& realNode = SceneManager::Current().Root().AddChild("Real");
    Tweens::LocalMoveX(realNode, 1, 0.4f).Ease(Ease::Linear).IgnoreTimeScale();
    Frame();
    Frame();
    EXPECT_EQ(frameJournal,
              (std::vector<std::string>{"frame 0.000000", "late 0.250000", "frame 0.250000", "late 0.500000"}));
    Time::SetScale(0);
    Frame();
    EXPECT_NEAR(node.LocalPosition().x, 0.5f, 1e-5) << "stands still at time scale 0";
    EXPECT_NEAR(realNode.LocalPosition().x, 0.75f, 1e-5) << "goes on";
    // This is the fourth frame, which also brings the real-time move to its end, so both tweens
    // are gone by different routes.
    node.Destroy();
    Frame();
    EXPECT_EQ(Tweens::Count(), 0) << "the destroyed node's tween ended with it, the real one is done";
}

// Three tweens with different fates: the badge's would count its OnKill, the plain call would
// count when due, and the process-wide one outlives the scene.
TEST_F(FrameLoopTest, LoadingASceneEndsTheTweensMadeWhileBuildingTheOldOne) {
    int calls = 0;
    SceneManager::Register("TweenFirst", [&](Node& root) {
        Node& badge = root.AddChild("Badge");
        Tweens::LocalMoveX(badge, 5, 10).OnKill([&] { ++calls; });
        Tweens::DelayedCall(2, [&] { ++calls; });
        Tweens::DelayedCall(0.15f, [&] { ++calls; }).ProcessWide().Id("WIDE");
    });
    SceneManager::Register("TweenSecond", [](Node&) {});
    SceneManager::Load("TweenFirst");
    Frame();
    EXPECT_EQ(Tweens::Count(), 3);
    SceneManager::Load("TweenSecond");
    Frame();
    EXPECT_EQ(Tweens::Count(), 1) << "only the process-wide call is left";
    // The badge's OnKill was not called either. The process-wide call is due at 0.15 s, which
    // falls between this frame and the next.
    EXPECT_EQ(calls, 0) << "ended silently";
    Frame();
    EXPECT_EQ(calls, 1);

    // Tweens made while the second scene was open end when it goes.
    Tweens::DelayedCall(5, [&] { ++calls; });
    SceneManager::Load("TweenFirst");
    Frame();
    // Three new tweens from the first scene. The 5 s call would have made it four had it outlived
    // the second scene.
    EXPECT_EQ(Tweens::Count(), 3);
}
