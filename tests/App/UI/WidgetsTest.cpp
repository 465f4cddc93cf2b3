// The shared widgets, driven by real touches and real frames: the press effect's rest position and sound, the
// progress bar, the focus frame, the bubble and the looping flourishes.
#include "App/UI/Widgets/ButtonPressEffect.hpp"
#include "App/UI/Widgets/Flourishes.hpp"
#include "Engine/Audio/Audio.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Ui/UiFixture.hpp"

#include <cmath>

using namespace UiTest;
using namespace Zintworks::Duomino;

namespace {

// The button is 300 x 150 around this point, so it covers x 390 to 690 and y 885 to 1035. Away, at
// y 200, is well clear of it.
constexpr Vec2 Middle{540, 960};
constexpr Vec2 Away{540, 200};

void Frames(int count) {
    for (int i = 0; i < count; ++i)
        Frame();
}

// Long enough for any press, release or pop-in to finish.
void Settle() {
    // A frame is 1/60 s here, so this is half a second.
    Frames(30);
}

// Sets up one button whose press effect moves a separate Face child, and records the name of each
// sound played. The button's own node keeps its place, so the touch area does not move with the
// face.
class WidgetsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Node& button = Element(CanvasNode(), "Button", Middle, {300, 150});
        effect = &button.Add<ButtonPressEffect>();
        face = &button.AddChild("Face");
        RectOf(*face).SetSize({300, 150});
        effect->OffsetTarget = *face;
        effect->Offset = {0, -12};
        // Silent by default; the tests that listen for the click turn it on.
        effect->Sound = false;
        played.clear();
        listener = Audio::OnPlayed([this](const std::string& name, float, float) { played.push_back(name); });
    }
    void TearDown() override {
        // The listener holds `this`, so it has to go before the fixture does.
        Audio::RemoveListener(listener);
        UiFixture::TearDown();
    }

public:
    Vec2 FacePos() const { return Vec2(face->LocalPosition()); }

    // Public because the step functions reach this through a WidgetsTest&, and C++ gives a derived
    // test class no access to protected members through a reference to its base.
    ButtonPressEffect* effect = nullptr;
    Node* face = nullptr;
    std::vector<std::string> played;
    int listener = 0;
};

} // namespace

TEST_F(WidgetsTest, PressEffectAlwaysReturnsTheFaceToWhereItRestedAtTheFirstPress) {
    struct Case {
        const char* Name;
        std::function<void(WidgetsTest&)> Steps;
        Vec2 Ends;
    };
    const Vec2 rest{0, 0};
    const std::vector<Case> cases = {
        {"a held press pushes the face by the offset",
         [](WidgetsTest&) {
             Down(0, Middle);
             Settle();
         },
         {0, -12}},
        {"a tap brings it back",
         [](WidgetsTest&) {
             Down(0, Middle);
             Settle();
             Up(0, Middle);
             Settle();
         },
         rest},
        {"a second finger during a press does not move the rest",
         [](WidgetsTest&) {
             Down(0, Middle);
             Settle();
             // The face is at -12 by now. If this press took a new rest position, the face would
             // come back to -12 instead of 0.
             Down(1, Middle + Vec2(20, 0));
             Settle();
             Up(0, Middle);
             Up(1, Middle + Vec2(20, 0));
             Settle();
         },
         rest},
        {"a press during the return does not move the rest",
         [](WidgetsTest&) {
             Down(0, Middle);
             Settle();
             Up(0, Middle);
             // No frame runs between the lift and this press, so the face is still away from its
             // rest when the second press begins.
             Down(0, Middle);
             Frames(2);
             Up(0, Middle);
             Settle();
         },
         rest},
        {"disabled while pressed: back at once",
         [](WidgetsTest& t) {
             Down(0, Middle);
             Settle();
             // No frame follows, so the face has to be back by the time SetEnabled returns.
             t.effect->SetEnabled(false);
         },
         rest},
    };
    for (const Case& c : cases) {
        face->SetLocalPosition(Vec3(rest, 0));
        // The last case leaves the effect disabled, so each case switches it on again.
        effect->SetEnabled(true);
        c.Steps(*this);
        EXPECT_NEAR(FacePos().x, c.Ends.x, 1e-3f) << c.Name;
        EXPECT_NEAR(FacePos().y, c.Ends.y, 1e-3f) << c.Name;
        // Some cases end with a finger still down; it is lifted here so that it does not reach
        // into the next case.
        Input::CancelAll();
        Settle();
        face->SetLocalPosition(Vec3(rest, 0));
    }
}

TEST_F(WidgetsTest, PressEffectMovesNothingWithoutATargetOrBeforeAFirstPress) {
    // The face is placed elsewhere by its screen (a slide-in); the effect must leave it there.
    const Vec2 placed{40, 25};
    face->SetLocalPosition(Vec3(placed, 0));

    // Nothing has been pressed, so there is no rest position to restore. Falling back to zero
    // would pull the face from (40, 25) to the origin.
    effect->SetEnabled(false);
    effect->SetEnabled(true);
    EXPECT_EQ(FacePos(), placed) << "disabled before any press";

    // A press that began without a target, released after one was given.
    effect->OffsetTarget.Reset();
    // With no target there is nothing to take a rest position from, so the release must leave the
    // target given in between where it is.
    Down(0, Middle);
    effect->OffsetTarget = *face;
    Up(0, Middle);
    Settle();
    EXPECT_EQ(FacePos(), placed) << "released before any press of the target";
    EXPECT_FALSE(effect->HasRestPosition());

    // Without a target nothing moves at all, and the press still clicks.
    effect->OffsetTarget.Reset();
    effect->Sound = true;
    // The listener is told the clip's name, so a clip with nothing but a name is enough.
    effect->SoundClip = std::make_shared<Clip>(ClipData{.Name = "Tock"});
    Down(0, Middle);
    Settle();
    Up(0, Middle);
    effect->SetEnabled(false);
    EXPECT_EQ(FacePos(), placed);
    // One entry: the press and release further up ran with the sound off.
    EXPECT_EQ(played, std::vector<std::string>{"Tock"});
}

TEST_F(WidgetsTest, PressEffectClicksOnlyWithSoundOnAndOnlyForATap) {
    effect->SoundClip = std::make_shared<Clip>(ClipData{.Name = "Tock"});
    struct Case {
        const char* Name;
        bool Sound;
        Vec2 LiftAt;
        int Plays;
    };
    const std::vector<Case> cases = {
        {"a tap with sound on", true, Middle, 1},
        {"a tap with sound off", false, Middle, 0},
        {"a press slid off the button", true, Away, 0},
    };
    for (const Case& c : cases) {
        played.clear();
        effect->Sound = c.Sound;
        Down(0, Middle);
        // For the two taps LiftAt is Middle, so this move goes nowhere. In the third case the
        // finger leaves the button before it lifts.
        Move(0, c.LiftAt);
        Up(0, c.LiftAt);
        EXPECT_EQ(static_cast<int>(played.size()), c.Plays) << c.Name;
    }
}

TEST_F(WidgetsTest, ProgressBarSlidesItsFillByItsOwnWidth) {
    Node& bar = CanvasNode().AddChild("Bar");
    auto& progress = bar.Add<ProgressBar>();
    Node& fill = bar.AddChild("Fill");
    Rect& rect = RectOf(fill);
    rect.SetSize({400, 30});
    rect.SetPosition({-400, 7});
    progress.Fill = rect;
    // The fill is 400 wide, so its x must be 0, 100 and 400 for the three values. The starting x
    // of -400 is overwritten, while the y of 7 has to survive.
    for (float p : {0.0f, 0.25f, 1.0f}) {
        progress.SetProgress(p);
        EXPECT_FLOAT_EQ(rect.Position().x, 400 * p) << p;
        EXPECT_FLOAT_EQ(rect.Position().y, 7) << "y stays";
    }
    progress.SetProgress(0.5f);
    Tween& tween = progress.AnimateProgressTo(0.75f);
    EXPECT_TRUE(tween.IsActive());
    Settle();
    EXPECT_FLOAT_EQ(progress.Progress, 0.75f);
    // Three quarters of the width: 400 * 0.75. The tween moves the fill along with the Progress
    // value.
    EXPECT_FLOAT_EQ(rect.Position().x, 300);
}

TEST_F(WidgetsTest, FocusFrameFramesItsTargetWithItsPaddingsAndTakesTheTap) {
    struct Case {
        const char* Name;
        float ParentScale, Top, Bottom;
        Vec2 Size;
        float WorldShiftY;
    };
    // The target is 300 x 400. The height comes to 400 + Top + Bottom - 28, so -190 and 0 give
    // 182, and 40 and 20 give 432. The shift is half of Top - Bottom, -95 and 10, times the
    // parent's scale: -190 at scale 2.
    const std::vector<Case> cases = {
        {"a raised top", 1, -190, 0, {272, 182}, -95},
        {"both paddings", 1, 40, 20, {272, 432}, 10},
        {"a scaled parent scales the shift", 2, -190, 0, {272, 182}, -190},
    };
    for (const Case& c : cases) {
        Node& holder = CanvasNode().AddChild("Holder");
        holder.SetLocalScale(c.ParentScale);
        Node& frameNode = holder.AddChild("Frame");
        frameNode.Add<HitArea>();
        auto& frame = frameNode.Add<OnboardingFocusFrame>();
        frame.CanvasGroup = frameNode.Add<Group>();
        frame.RectTransform = RectOf(frameNode);
        int clicks = 0;
        frame.OnClick = [&clicks] { ++clicks; };
        Node& target = Element(CanvasNode(), "Target", {300, 700}, {300, 400});
        // Starts switched off, since FocusOnTarget itself has to switch the frame on.
        frameNode.SetActive(false);

        frame.FocusOnTarget(RectOf(target), c.Top, c.Bottom, 50, 50, 0.5f, 0.1f);
        EXPECT_TRUE(frameNode.ActiveSelf()) << c.Name;
        // 0.75 s, longer than the 0.5 and 0.1 passed above put together.
        Frames(45);
        EXPECT_NEAR(RectOf(frameNode).SizeDelta().x, c.Size.x, 1e-3f) << c.Name;
        EXPECT_NEAR(RectOf(frameNode).SizeDelta().y, c.Size.y, 1e-3f) << c.Name;
        const Vec3 centre = OnboardingFocusFrame::GetWorldCenter(RectOf(target));
        const Vec3 at = frameNode.WorldPosition();
        // World distances depend on the canvas scale; dividing by it gives the shift in the canvas
        // units of the table.
        const float unit = canvas->GetNode().WorldScale().y;
        EXPECT_NEAR(at.x, centre.x, 1e-3f) << c.Name;
        EXPECT_NEAR((at.y - centre.y) / unit, c.WorldShiftY, 1e-2f) << c.Name;
        EXPECT_FLOAT_EQ(frame.CanvasGroup->Alpha, 1) << c.Name;

        // The frame lies over its target: a tap on the target's centre is the frame's.
        target.SetActive(false);
        // World y goes up and touch y goes down, so the shift is subtracted: -95 puts the tap at y
        // 795 and 10 puts it at y 690.
        const Vec2 tapAt = Vec2(300, 700) - Vec2(0, c.WorldShiftY * c.ParentScale / c.ParentScale);
        Down(0, tapAt);
        Up(0, tapAt);
        EXPECT_EQ(clicks, 1) << c.Name;
        // The frame's OnClick refers to the local `clicks`, so the frame has to go before this
        // round ends. The extra frame lets the removal finish before the next case is built.
        holder.Destroy();
        target.Destroy();
        Frame();
    }
}

TEST_F(WidgetsTest, BubbleShownDuringItsHideStaysShown) {
    Node& node = CanvasNode().AddChild("Bubble");
    auto& bubble = node.Add<MessageBubble>();
    bubble.CanvasGroup = node.Add<Group>();
    node.SetActive(false);

    bubble.Show();
    EXPECT_TRUE(node.ActiveSelf());
    // Read before any frame has run: Show sets the small scale at once, so the pop-in does not
    // start with a flash at full size.
    EXPECT_FLOAT_EQ(node.LocalScale().x, MessageBubble::HiddenScale);
    Settle();
    EXPECT_FLOAT_EQ(node.LocalScale().x, 1);
    EXPECT_FLOAT_EQ(bubble.CanvasGroup->Alpha, 1);

    bubble.Hide();
    // Five frames leave the hide unfinished, so its last step, switching the node off, is still to
    // come when Show is called again.
    Frames(5);
    bubble.Show();
    Settle();
    EXPECT_TRUE(node.ActiveSelf()) << "the dropped hide must not close the new show";
    EXPECT_FLOAT_EQ(node.LocalScale().x, 1);

    bubble.Hide();
    Settle();
    // A hide that nobody interrupts does run to its end and switches the node off.
    EXPECT_FALSE(node.ActiveSelf());
    EXPECT_FLOAT_EQ(bubble.CanvasGroup->Alpha, 0);
}

TEST_F(WidgetsTest, LoopingFlourishesRunWhileEnabledAndStopWhenDisabled) {
    Node& clockNode = CanvasNode().AddChild("Clock");
    Node& hand = clockNode.AddChild("Hand");
    clockNode.SetActive(false);
    // Added while the node is off, so BigHand is set before the clock is first enabled and starts
    // its loop.
    clockNode.Add<Zintworks::Duomino::Clock>().BigHand = hand;
    clockNode.SetActive(true);
    // A tick of 0.8 s is 48 frames. 87 frames are one whole tick and 39 frames of the second,
    // whose turn is over by then: two quarter turns make -180.
    Frames(2 * 48 - 9); // inside the wait of the second 0.8 s tick
    EXPECT_NEAR(hand.RotationZ(), -180, 1e-2f) << "a quarter turn per tick, clockwise";
    clockNode.SetActive(false);
    const float stopped = hand.RotationZ();
    // On and off again with no frame between: the loop started here must stop too. The 48 frames
    // below would otherwise be enough for another turn.
    clockNode.SetActive(true);
    clockNode.SetActive(false);
    Frames(48);
    EXPECT_FLOAT_EQ(hand.RotationZ(), stopped);

    Node& dot = CanvasNode().AddChild("Dot");
    dot.SetLocalScale(2);
    dot.Add<NotificationDot>();
    // The scale of 2 is replaced as soon as the dot is added, so the pulse starts from 1 whatever
    // the node had before.
    EXPECT_FLOAT_EQ(dot.LocalScale().x, 1);
    // Half a second up to 1.3 and half a second back to 1: one full pulse takes 60 frames.
    Frames(30);
    EXPECT_NEAR(dot.LocalScale().x, 1.3f, 1e-3f);
    Frames(30);
    EXPECT_NEAR(dot.LocalScale().x, 1.0f, 1e-3f);
    dot.SetActive(false);
    // A loop left running would go on changing the scale of a dot that is switched off.
    EXPECT_FALSE(Tweens::IsTweening(dot));

    Node& spinner = CanvasNode().AddChild("Spinner");
    spinner.Add<RotatingTransform>().Speed = 90;
    Frames(30);
    // 90 degrees a second for half a second is 45 degrees. The z of the quaternion is the sine of
    // half that angle, sin(22.5°), about 0.383.
    EXPECT_NEAR(spinner.LocalRotation().z, std::sin(glm::radians(45.0f) / 2), 2e-3f) << "half a second at 90 / s";
}

TEST_F(WidgetsTest, ShadowFollowsItsSourceAndTheRetiredPointerNeverShows) {
    Node& source = CanvasNode().AddChild("Source");
    auto& sourceImage = source.Add<HitArea>();
    Node& shadowNode = CanvasNode().AddChild("Shadow");
    auto& shadowImage = shadowNode.Add<HitArea>();
    auto& shadow = shadowNode.Add<ShadowImage>();
    shadow.SourceColorImage = sourceImage;
    shadow.ShadowColor = {0.5f, 0.5f, 0.5f, 0.5f};
    sourceImage.Tint = {1, 0.5f, 0, 0.8f};
    // The shadow takes its colour over during a frame, so one has to pass before the tint is read.
    Frame();
    // Each channel is the source's tint times the shadow colour. With 0.5 throughout, (1, 0.5, 0,
    // 0.8) becomes (0.5, 0.25, 0, 0.4), so the alpha is scaled as well.
    EXPECT_FLOAT_EQ(shadowImage.Tint.R, 0.5f);
    EXPECT_FLOAT_EQ(shadowImage.Tint.G, 0.25f);
    EXPECT_FLOAT_EQ(shadowImage.Tint.B, 0);
    EXPECT_FLOAT_EQ(shadowImage.Tint.A, 0.4f);

    Node& pointer = CanvasNode().AddChild("Pointer");
    pointer.Add<CustomPointer::CustomPointer>();
    EXPECT_FALSE(pointer.ActiveSelf());
    pointer.SetActive(true);
    // No frame has passed: the pointer switches its node off again within SetActive itself.
    EXPECT_FALSE(pointer.ActiveSelf());
}
