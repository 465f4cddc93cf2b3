// The game input widgets by real touches: the joystick from either source, the swipe detector's thresholds and
// area, and the one-shot effect pool.
#include "App/UI/Input/Joystick.hpp"
#include "App/UI/Input/SingleParticleController.hpp"
#include "App/UI/Input/SwipeDetector.hpp"
#include "Engine/Ui/UiFixture.hpp"

#include <cmath>

using namespace UiTest;
using namespace Zintworks::Duomino;
using Joysticks::Joystick;

namespace {

constexpr Vec2 Middle{540, 960};

void Frames(int count) {
    for (int i = 0; i < count; ++i)
        Frame();
}

// Each Build replaces the three node pointers, so after a case destroys its widget they must not
// be read until the next Build.
class JoystickTest : public UiFixture {
protected:
    // A 600-unit widget in the middle of the screen; its pad rests 100 units left of the centre.
    Joystick& Build(bool polled) {
        Node& node = Element(CanvasNode(), "Joystick", Middle, {600, 600});
        // The hit area takes the touch in the pointer variant and is switched off in the polled
        // one, so each variant has a single route to the joystick; the tests check which through
        // Source().
        node.Get<HitArea>()->HitTarget = !polled;
        auto& joystick = node.Add<Joystick>();
        joystick.AllowInputTouchSource = polled;
        pad = &node.AddChild("Pad");
        // The rest position is deliberately not zero: a pad that returned to the widget's centre
        // instead of its own place would fail the "pad back" checks.
        pad->SetLocalPosition(Vec3(-100, 0, 0));
        stick = &pad->AddChild("Stick");
        joystick.Background = *pad;
        joystick.Stick = *stick;
        widget = &node;
        return joystick;
    }
    // Relative to the pad, which moves under the finger at the press, so this is the drag since
    // the press with y up.
    Vec2 Knob() const { return Vec2(stick->LocalPosition()); }

    Node* widget = nullptr;
    Node* pad = nullptr;
    Node* stick = nullptr;
};

// The tolerance also absorbs the rounding of the expected values: 110 * 0.707107 is 77.7818,
// written as 77.782 in the cases.
void ExpectNear(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

} // namespace

TEST_F(JoystickTest, TheKnobFollowsTheFingerUpTo110FromWhereThePadCentredItself) {
    struct Case {
        const char* Name;
        Vec2 Drag; // screen pixels, y down
        bool Inverted;
        Vec2 Knob, Direction;
        float Power;
    };
    // Power is the drag's length over 110, capped at 1: 55 pixels up gives 55 / 110 = 0.5 and,
    // with y turned over, a knob at (0, 55). The diagonal drag is about 424 long, so the knob
    // stops at 110 along it, 77.782 on each axis.
    const std::vector<Case> cases = {
        {"far right", {300, 0}, false, {110, 0}, {1, 0}, 1},
        {"half way up", {0, -55}, false, {0, 55}, {0, 1}, 0.5f},
        {"inverted: the knob follows, the output turns", {300, 0}, true, {110, 0}, {-1, 0}, 1},
        {"diagonal, past the edge", {-300, 300}, false, {-77.782f, -77.782f}, {-0.70711f, -0.70711f}, 1},
    };
    for (bool polled : {false, true}) {
        for (const Case& c : cases) {
            const std::string name = std::string(c.Name) + (polled ? " (polled)" : " (pointer)");
            Joystick& joystick = Build(polled);
            joystick.Inverted = c.Inverted;
            Frame();
            // Off the widget's centre and away from the pad's rest, but still inside the 600-unit
            // square, so the pad has to move to pass the next check.
            const Vec2 press = Middle + Vec2(120, 80);
            Down(0, press);
            EXPECT_EQ(joystick.Source(),
                      polled ? Joystick::StartSource::InputTouch : Joystick::StartSource::PointerHandler)
                << name;
            ExpectNear(Vec2(pad->WorldPosition()), Vec2(canvas->ScreenToWorld(press)),
                       name + ": the pad under the finger");
            Move(0, press + c.Drag);
            ExpectNear(Knob(), c.Knob, name + ": knob");
            ExpectNear(joystick.Direction(), c.Direction, name + ": direction");
            EXPECT_NEAR(joystick.Power(), c.Power, 1e-4f) << name;
            ExpectNear(joystick.Output(), c.Direction * c.Power, name + ": output");

            // A second finger on the widget changes nothing, nor does its lifting.
            Down(1, Middle - Vec2(200, 200));
            // Both points lie inside the widget, so the finger is ignored because another holds
            // the stick, not because it missed.
            Move(1, Middle - Vec2(250, 250));
            Up(1, Middle - Vec2(250, 250));
            ExpectNear(Knob(), c.Knob, name + ": after a second finger");
            EXPECT_EQ(joystick.PointerId(), 0) << name;

            Up(0, press + c.Drag);
            Frame();
            EXPECT_EQ(joystick.Source(), Joystick::StartSource::None) << name;
            EXPECT_EQ(joystick.Power(), 0) << name;
            ExpectNear(Knob(), {0, 0}, name + ": knob back");
            ExpectNear(Vec2(pad->LocalPosition()), {-100, 0}, name + ": pad back");
            // The next case builds another widget in the same place; this one has to be gone by
            // then or the two would compete for the touch.
            widget->Destroy();
            Frame();
        }
    }
}

TEST_F(JoystickTest, AFingerLostWhileHiddenReleasesTheStick) {
    struct Case {
        const char* Name;
        bool Polled;
        bool HideWidget; // the whole widget, so that no pointer-up reaches it; else only the pad
    };
    const std::vector<Case> cases = {
        {"polled, pad hidden", true, false},
        {"polled, widget hidden", true, true},
        {"pointer, widget hidden", false, true},
    };
    for (const Case& c : cases) {
        Joystick& joystick = Build(c.Polled);
        Frame();
        // The 300-pixel drag is well past 110, so the stick is at full power when it is hidden and
        // a stale state would show.
        Down(0, Middle);
        Move(0, Middle + Vec2(300, 0));
        ASSERT_EQ(joystick.Power(), 1) << c.Name;
        if (c.HideWidget)
            widget->SetActive(false);
        else
            joystick.SetVisible(false);
        Frames(2);
        // The finger lifts while the widget or pad is still hidden, so the release has to come
        // from the joystick's own handling and not from this touch event.
        Up(0, Middle + Vec2(300, 0));
        Frames(2);
        if (c.HideWidget)
            widget->SetActive(true);
        else
            joystick.SetVisible(true);
        Frame();
        // A finger id left over here would make the joystick treat the next finger as a second one
        // and ignore it.
        EXPECT_EQ(joystick.PointerId(), Joystick::PointerNone) << c.Name;
        EXPECT_EQ(joystick.Power(), 0) << c.Name;
        ExpectNear(Knob(), {0, 0}, std::string(c.Name) + ": knob back");
        ExpectNear(Vec2(pad->LocalPosition()), {-100, 0}, std::string(c.Name) + ": pad back");

        // And the next finger takes it as usual.
        Down(2, Middle);
        Move(2, Middle + Vec2(0, 55));
        EXPECT_NEAR(joystick.Power(), 0.5f, 1e-4f) << c.Name;
        Up(2, Middle + Vec2(0, 55));
        widget->Destroy();
        Frame();
    }
}

// One detector serves all the cases, so anything a stroke left behind would show in the next. The
// expected calls are compared in order: horizontal before vertical.
TEST_F(UiFixture, SwipesFireOnceTheFingerHasGoneFarEnoughInTime) {
    struct Case {
        const char* Name;
        bool OnlyOne;
        Vec2 Start;
        Vec2 Step; // pixels a frame, y down
        int Steps;
        int HoldFirst; // frames the finger stays still first
        std::vector<std::string> Calls;
    };
    // 1080 pixels a screen width: 0.04 of it is 43.2 pixels.
    const std::vector<Case> cases = {
        {"right, level: right and down", false, {300, 1400}, {18, 0}, 3, 0, {"Right", "Down"}},
        {"right and a little up", false, {300, 1400}, {18, -3}, 3, 0, {"Right", "Up"}},
        {"only the larger: right", true, {300, 1400}, {18, -8}, 3, 0, {"Right"}},
        {"only the larger: down", true, {300, 1400}, {4, 20}, 3, 0, {"Down"}},
        {"left and down", false, {700, 1400}, {-20, 5}, 3, 0, {"Left", "Down"}},
        {"too short", false, {300, 1400}, {4, 0}, 10, 0, {}},
        {"begun outside the area, ended inside", false, {300, 700}, {0, 60}, 6, 0, {}},
        {"far enough only after the longest time", false, {300, 1400}, {30, 0}, 3, 62, {}},
        {"once per stroke, however far it goes", false, {100, 1400}, {20, 0}, 30, 0, {"Right", "Down"}},
    };
    Node& areaNode = Element(CanvasNode(), "Area", {540, 1400}, {1080, 1000});
    Node& node = CanvasNode().AddChild("Swipes");
    auto& swipes = node.Add<SwipeDetector>();
    swipes.SwipeArea = RectOf(areaNode);
    std::vector<std::string> calls;
    swipes.OnSwipeUp = [&] { calls.push_back("Up"); };
    swipes.OnSwipeDown = [&] { calls.push_back("Down"); };
    swipes.OnSwipeLeft = [&] { calls.push_back("Left"); };
    swipes.OnSwipeRight = [&] { calls.push_back("Right"); };
    for (const Case& c : cases) {
        calls.clear();
        swipes.OnlyOneInvocationPerSwipe = c.OnlyOne;
        Down(0, c.Start);
        Vec2 at = c.Start;
        for (int i = 0; i < c.HoldFirst; ++i)
            Move(0, at);
        // Steps of 18 pixels reach 36 after two and 54 after three, so the 43.2 limit is passed on
        // the third; ten steps of 4 end at 40 and fire nothing. The late case covers 90 pixels,
        // enough by distance, but its 62 still frames have used up the time.
        for (int i = 0; i < c.Steps; ++i)
            Move(0, at += c.Step);
        Up(0, at);
        Frame();
        EXPECT_EQ(calls, c.Calls) << c.Name;
        EXPECT_FALSE(swipes.IsTracking()) << c.Name;
    }

    // A finger held too long fires nothing until it is put down again.
    calls.clear();
    Down(0, {300, 1400});
    Frames(70);
    Move(0, {400, 1400});
    Move(0, {420, 1400});
    EXPECT_TRUE(calls.empty());
    Up(0, {420, 1400});
    // A new press starts the time and distance afresh. The strokes of 20 pass 43.2 at 60, and the
    // fourth must not fire again.
    Down(0, {300, 1400});
    for (int i = 1; i <= 4; ++i)
        Move(0, Vec2(300 + 20.0f * i, 1400));
    Up(0, {380, 1400});
    EXPECT_EQ(calls, (std::vector<std::string>{"Right", "Down"}));
}

namespace {
// An effect whose end the test decides: later through Over(), or from inside OnShow, while the
// pool's ShowAt is still running.
class Spark final : public SingleParticleEffect::SingleParticle {
public:
    int Shows = 0;
    bool OverAtOnce = false;
    void OnShow() override {
        ++Shows;
        if (OverAtOnce)
            Over();
    }
    void Over() { OnHide.Invoke(this); }
};
} // namespace

TEST_F(UiFixture, EffectsReturnToThePoolOnceEachTimeTheyAreOver) {
    Node& node = CanvasNode().AddChild("Sparks");
    auto& pool = node.Add<SingleParticleController>();
    int made = 0;
    // The count tells a reused effect from a new one, which the returned pointers alone would not
    // show for the last ShowAt.
    pool.Template = [&made](Node& parent) -> SingleParticleEffect::SingleParticle& {
        ++made;
        return parent.AddChild("Spark").Add<Spark>();
    };

    auto* first = static_cast<Spark*>(pool.ShowAt({10, 20, 0}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Vec2(first->GetNode().WorldPosition()), Vec2(10, 20));
    EXPECT_EQ(first->Shows, 1);
    first->Over();
    EXPECT_FALSE(first->GetNode().ActiveSelf());
    EXPECT_EQ(pool.Active().size(), 0u);
    EXPECT_EQ(pool.Pooled().size(), 1u);

    // Shown again: the same object, once in the active list; after its next hide, once in the pool.
    EXPECT_EQ(pool.ShowAt({30, 40, 0}), first);
    EXPECT_TRUE(first->GetNode().ActiveSelf());
    EXPECT_EQ(pool.Active().size(), 1u);
    EXPECT_EQ(pool.Pooled().size(), 0u);
    auto* second = static_cast<Spark*>(pool.ShowAt({0, 0, 0}));
    EXPECT_NE(second, first);
    EXPECT_EQ(made, 2);
    first->Over();
    // The second call finds the effect already pooled. Pooling it twice would let two later ShowAt
    // calls hand out the same object.
    first->Over();
    EXPECT_EQ(pool.Pooled().size(), 1u);
    EXPECT_EQ(pool.Active().size(), 1u);

    // An effect that is over as soon as it starts still comes back.
    second->Over();
    ASSERT_EQ(pool.Pooled().size(), 2u);
    // Just the last pooled effect is changed, so the checks below also rely on ShowAt taking from
    // the back.
    static_cast<Spark&>(*pool.Pooled().back()).OverAtOnce = true;
    pool.ShowAt({0, 0, 0});
    EXPECT_EQ(pool.Pooled().size(), 2u);
    EXPECT_EQ(pool.Active().size(), 0u);
    EXPECT_EQ(made, 2);
}

TEST_F(UiFixture, TheTutorialHandDrawsAFigureEightAroundWhereItStarts) {
    Node& node = CanvasNode().AddChild("Tutorial");
    Node& hand = node.AddChild("Hand");
    // Away from the origin, so a figure drawn around zero instead of the hand's start would fail.
    hand.SetLocalPosition(Vec3(10, 20, 0));
    auto& tutorial = node.Add<Joysticks::JoystickTutorial>();
    tutorial.Hand = hand;
    Frames(20); // about 0.67 radians on
    const Vec2 off = Vec2(hand.LocalPosition()) - Vec2(10, 20);
    const float r = tutorial.AnimationRadius;
    ASSERT_GT(off.x, 0.3f * r);
    // With x = r sin t, cos t is sqrt(1 - (x / r)^2); the positive root holds because t is still
    // below a quarter turn. At 0.67 radians x is about 0.62 r and y about 0.49 r.
    EXPECT_NEAR(off.y, off.x * std::sqrt(1 - (off.x / r) * (off.x / r)), 1e-2f) << "y = r sin t cos t";
    Frames(200);
    // The squared distance is r^2 (2 sin^2 t - sin^4 t), which peaks at r^2, so the hand never
    // leaves the radius; the 1% is slack for rounding.
    EXPECT_LE(glm::length(Vec2(hand.LocalPosition()) - Vec2(10, 20)), r * 1.01f);

    tutorial.Animate = false;
    // Stopping freezes the hand where it is; it does not go back to its start.
    const Vec3 still = hand.LocalPosition();
    Frames(10);
    EXPECT_EQ(hand.LocalPosition(), still);
}
