// The collider touch button on real frames: presses, holds and releases by finger, with two buttons side by side.
#include "App/Games/Parts/ColliderButton.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Physics2D/Colliders2D.hpp"
#include "Engine/Render/Camera.hpp"
#include "Support/EngineFixture.hpp"

#include <string>

using namespace Engine;
using namespace Zintworks::Duomino;

namespace {

// 9:16 at 192 pixels a unit, the world's origin at the screen's centre.
Vec2 Pixels(Vec2 world) {
    return {540 + world.x * 192, 960 - world.y * 192};
}

class ColliderButtonTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::Set({1080, 1920});
        Root().AddChild("Camera").Add<Camera>().HalfHeight = 5;
        left = &Button("Left", {-1, 0});
        right = &Button("Right", {1, 0});
        Frames();
    }
    void TearDown() override {
        Input::CancelAll();
        Frames(2);
        EngineFixture::TearDown();
    }
    // A unit circle at `at` whose events write "<name>:down@x", "<name>:hold", "<name>:up@x" into the journal.
    ColliderButton& Button(const std::string& name, Vec2 at) {
        Node& node = Root().AddChild(name);
        node.SetWorldPosition(Vec3(at, 0));
        node.Add<CircleCollider2D>().SetRadius(0.5f);
        auto& button = node.Add<ColliderButton>();
        button.UseTouchInput = true;
        ColliderButton* self = &button;
        const auto at_x = [self] {
            return std::to_string(static_cast<int>(std::lround(self->PointerPosition().x * 10)));
        };
        button.OnPointerDown.Add([this, name, at_x] { journal += name + ":down@" + at_x() + " "; });
        button.OnPointerMoveOrHold.Add([this, name] { journal += name + ":hold "; });
        button.OnPointerUp.Add([this, name, at_x] { journal += name + ":up@" + at_x() + " "; });
        return button;
    }
    std::string Take() {
        std::string taken = journal;
        journal.clear();
        return taken;
    }
    static void Finger(int finger, FingerEvent event, Vec2 world) { Input::Queue(finger, event, Pixels(world)); }

    ColliderButton* left = nullptr;
    ColliderButton* right = nullptr;
    std::string journal;
};

TEST_F(ColliderButtonTest, APressRaisesDownThenAHoldEachFrameThenUpWithThePointersPlace) {
    Finger(3, FingerEvent::Down, {-1.2f, 0});
    Frames();
    EXPECT_EQ(Take(), "Left:down@-12 ");
    EXPECT_TRUE(left->IsPressed());
    EXPECT_EQ(left->FingerId(), 3);
    Frames(2); // held still
    Finger(3, FingerEvent::Move, {-0.8f, 0.1f});
    Frames();
    EXPECT_EQ(Take(), "Left:hold Left:hold Left:hold ");
    Finger(3, FingerEvent::Up, {-0.9f, 0});
    Frames();
    EXPECT_EQ(Take(), "Left:up@-9 ");
    EXPECT_FALSE(left->IsPressed());
    EXPECT_EQ(left->FingerId(), ColliderButton::FINGER_NONE);
    Frames(2);
    EXPECT_EQ(Take(), "");
}

TEST_F(ColliderButtonTest, OnlyAPressBegunInsideCountsAndItsReleaseOutsideIsSilentUnlessAsked) {
    // A finger that lands beside the button and slides onto it presses nothing.
    Finger(1, FingerEvent::Down, {-2.5f, 0});
    Frames();
    Finger(1, FingerEvent::Move, {-1, 0});
    Frames();
    Finger(1, FingerEvent::Up, {-1, 0});
    Frames();
    EXPECT_EQ(Take(), "");

    for (const bool anywhere : {false, true}) {
        left->InvokeOnPointerUpOutsideCollider = anywhere;
        Finger(2, FingerEvent::Down, {-1, 0});
        Frames();
        Finger(2, FingerEvent::Move, {-3, 2});
        Frames();
        Finger(2, FingerEvent::Up, {-3, 2});
        Frames();
        EXPECT_EQ(Take(), anywhere ? "Left:down@-10 Left:hold Left:up@-30 " : "Left:down@-10 Left:hold ");
        EXPECT_FALSE(left->IsPressed());
    }
}

TEST_F(ColliderButtonTest, OnePressAtATimeAndTwoButtonsFollowTheirOwnFingers) {
    // Two fingers land on the left button in one frame: the first listed presses, the other is ignored throughout.
    Finger(1, FingerEvent::Down, {-1.1f, 0});
    Finger(2, FingerEvent::Down, {-0.9f, 0});
    Frames();
    EXPECT_EQ(Take(), "Left:down@-11 ");
    EXPECT_EQ(left->FingerId(), 1);
    // A third lands on it while it is held (nothing) and a fourth on the right button (its own press).
    Finger(3, FingerEvent::Down, {-1, 0.2f});
    Finger(4, FingerEvent::Down, {1, 0});
    Frames();
    EXPECT_EQ(Take(), "Left:hold Right:down@10 ");
    Finger(2, FingerEvent::Up, {-0.9f, 0});
    Finger(3, FingerEvent::Up, {-1, 0.2f});
    Frames();
    EXPECT_EQ(Take(), "Left:hold Right:hold ");
    Finger(4, FingerEvent::Up, {1, 0});
    Frames();
    EXPECT_EQ(Take(), "Left:hold Right:up@10 ");
    Finger(1, FingerEvent::Up, {-1.1f, 0});
    Frames();
    EXPECT_EQ(Take(), "Left:up@-11 ");
}

TEST_F(ColliderButtonTest, DisablingDropsAPressWithoutAnEvent) {
    Finger(1, FingerEvent::Down, {-1, 0});
    Frames();
    left->SetEnabled(false);
    Frames();
    EXPECT_FALSE(left->IsPressed());
    left->SetEnabled(true);
    Frames();
    Finger(1, FingerEvent::Up, {-1, 0});
    Frames(2);
    EXPECT_EQ(Take(), "Left:down@-10 ");
    // The node going inactive and back does the same.
    Finger(2, FingerEvent::Down, {-1, 0});
    Frames();
    left->GetNode().SetActive(false);
    Frames();
    left->GetNode().SetActive(true);
    Finger(2, FingerEvent::Up, {-1, 0});
    Frames(2);
    EXPECT_EQ(Take(), "Left:down@-10 ");
    EXPECT_FALSE(left->IsPressed());
}

TEST_F(ColliderButtonTest, WithoutTouchInputOnlyThePrimaryPointerPresses) {
    left->UseTouchInput = false;
    Finger(5, FingerEvent::Down, {-1, 0});
    Frames();
    Finger(5, FingerEvent::Up, {-1, 0});
    Frames();
    EXPECT_EQ(Take(), "");
    Finger(0, FingerEvent::Down, {-1, 0});
    Frames();
    Finger(0, FingerEvent::Up, {-1, 0});
    Frames();
    EXPECT_EQ(Take(), "Left:down@-10 Left:up@-10 ");
}

} // namespace
