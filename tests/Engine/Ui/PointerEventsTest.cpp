// The order of pointer events, bubbling, drags taking over presses, and what blocks touches.
#include "UiFixture.hpp"

#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/Inspect.hpp"

using namespace UiTest;

namespace {

// Screen pixels, y downwards. The button covers x 390 to 690 and y 885 to 1035, the icon x 490 to
// 590, and the panel x 140 to 940 and y 560 to 1360. After a change to the elements in SetUp,
// check which of them each point still hits.
constexpr Vec2 OnIcon{540, 960};  // inside the icon, inside the button
constexpr Vec2 OnEdge{650, 960};  // inside the button, beside the icon
constexpr Vec2 OnPanel{540, 700}; // inside the panel only
constexpr Vec2 Outside{540, 200}; // on nothing

enum class Act { Down, Move, Up, Cancel };
struct Step {
    Act What;
    Vec2 At;
};
struct Case {
    const char* Name;
    std::vector<Step> Script;
    std::vector<std::string> Expected;
};

class PointerEvents : public UiFixture {
protected:
    // Canvas > Panel (P) > Button (B) > Icon (no handler).
    void SetUp() override {
        UiFixture::SetUp();
        panel = &Element(CanvasNode(), "Panel", {540, 960}, {800, 800});
        panel->Add<Recorder>("P");
        button = &Element(*panel, "Button", {540, 960}, {300, 150});
        button->Add<Recorder>("B");
        Element(*button, "Icon", {540, 960}, {100, 100});
    }
    void Run(const std::vector<Step>& script, int finger = 0) {
        for (const Step& step : script) {
            switch (step.What) {
            case Act::Down: Down(finger, step.At); break;
            case Act::Move: Move(finger, step.At); break;
            case Act::Up: Up(finger, step.At); break;
            case Act::Cancel:
                Input::Queue(finger, FingerEvent::Cancel, step.At);
                Frame();
                break;
            }
        }
    }
    Node* panel = nullptr;
    Node* button = nullptr;
};

} // namespace

TEST_F(PointerEvents, OrderForOneFinger) {
    // Enter runs from the outer node inwards and Exit from the inner one outwards, while Down goes
    // to the nearest handler alone. In "out and back in", the move to the panel takes the finger
    // off B but not off P, so P has no Exit until the end, and Click follows because the release
    // is again over B, the node that was pressed.
    const std::vector<Case> cases = {
        {"tap on an icon inside the button",
         {{Act::Down, OnIcon}, {Act::Up, OnIcon}},
         {"P.Enter", "B.Enter", "B.Down", "B.Up", "B.Click", "B.Exit", "P.Exit"}},
        {"moving within the button changes nothing",
         {{Act::Down, OnIcon}, {Act::Move, OnEdge}, {Act::Up, OnEdge}},
         {"P.Enter", "B.Enter", "B.Down", "B.Up", "B.Click", "B.Exit", "P.Exit"}},
        {"released beside the button: up, but no click",
         {{Act::Down, OnIcon}, {Act::Move, OnPanel}, {Act::Up, OnPanel}},
         {"P.Enter", "B.Enter", "B.Down", "B.Exit", "B.Up", "P.Exit"}},
        {"out and back in during the hold: click",
         {{Act::Down, OnIcon}, {Act::Move, OnPanel}, {Act::Move, OnEdge}, {Act::Up, OnEdge}},
         {"P.Enter", "B.Enter", "B.Down", "B.Exit", "B.Enter", "B.Up", "B.Click", "B.Exit", "P.Exit"}},
        {"released over nothing: up goes to the pressed button anyway",
         {{Act::Down, OnIcon}, {Act::Move, Outside}, {Act::Up, Outside}},
         {"P.Enter", "B.Enter", "B.Down", "B.Exit", "P.Exit", "B.Up"}},
        {"pressed on nothing and slid on: hover only",
         {{Act::Down, Outside}, {Act::Move, OnIcon}, {Act::Up, OnIcon}},
         {"P.Enter", "B.Enter", "B.Exit", "P.Exit"}},
        {"a cancelled touch never clicks",
         {{Act::Down, OnIcon}, {Act::Cancel, OnIcon}},
         {"P.Enter", "B.Enter", "B.Down", "B.Up", "B.Exit", "P.Exit"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        Run(c.Script);
        // The extra frame catches an event that arrives late. The count of 0 after it shows that
        // the finger is forgotten, so the next case starts without an old hover or press.
        Frame();
        EXPECT_EQ(journal, c.Expected) << c.Name;
        EXPECT_EQ(Pointers::Count(), 0) << c.Name;
    }
}

TEST_F(PointerEvents, StillFingerSeesElementsMoveUnderIt) {
    Down(0, OnPanel);
    EXPECT_EQ(journal, (std::vector<std::string>{"P.Enter", "P.Down"}));
    journal.clear();
    Rect& rect = *button->Get<Rect>();
    // The finger is at y 700 and the button's centre at 960. One canvas unit is one pixel here and
    // positions go upwards, so +260 closes the gap.
    rect.SetPosition(rect.Position() + Vec2(0, 260)); // now under the finger
    // No input is queued: the frame itself has to test again what lies under the resting finger. P
    // gets no Exit, since it is the button's parent and so still hovered.
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"B.Enter"}));
    rect.SetPosition(rect.Position() - Vec2(0, 260));
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"B.Enter", "B.Exit"}));
    Up(0, OnPanel);
    EXPECT_EQ(journal.back(), "P.Exit");
    // The press belongs to P and the release is over P, so the button passing under the finger in
    // between does not cost the click.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "P.Click"), 1);
}

TEST_F(PointerEvents, DragTakesOverThePressPastTheThreshold) {
    // The panel becomes a drag handler (a scroll view would be one).
    panel->Get<Recorder>()->Destroy();
    auto& dragger = panel->Add<DragRecorder>("S");
    Frame();
    const float threshold = Pointers::DragThreshold();
    // The cases below lean on this value. A move of 2 is far below 10.8, so it becomes a drag just
    // when a switch turns the threshold off; with a threshold under 2 those cases would prove
    // nothing, hence ASSERT. "Within the threshold" moves 9.8 and then 10.3, both short of it.
    ASSERT_NEAR(threshold, 10.8f, 1e-3f);

    struct DragCase {
        const char* Name;
        float Move;
        bool HandlerSwitchesOff, GloballyOff;
        std::vector<std::string> Expected;
    };
    // S hears of the press at once through InitDrag. The first move brings BeginDrag, then B.Up
    // without a Click as the press is taken away, then a Drag; the second move adds another Drag.
    // The moves stay inside the icon, so no Exit comes before the release.
    const std::vector<std::string> dragged = {"S.Enter", "B.Enter", "B.Down",    "S.InitDrag", "S.BeginDrag", "B.Up",
                                              "S.Drag",  "S.Drag",  "S.EndDrag", "B.Exit",     "S.Exit"};
    const std::vector<std::string> tapped = {"S.Enter", "B.Enter", "B.Down", "S.InitDrag",
                                             "B.Up",    "B.Click", "B.Exit", "S.Exit"};
    const std::vector<DragCase> cases = {
        {"past the threshold", threshold + 1, false, false, dragged},
        {"within the threshold", threshold - 1, false, false, tapped},
        {"threshold switched off by the handler", 2, true, false, dragged},
        {"threshold switched off for every finger", 2, false, true, dragged},
    };
    for (const DragCase& c : cases) {
        journal.clear();
        dragger.SwitchOffThreshold = c.HandlerSwitchesOff;
        Pointers::SetDragThresholdEnabled(!c.GloballyOff);
        Down(0, OnIcon);
        Move(0, OnIcon + Vec2(0, c.Move));
        // Half a pixel more: once a drag is on, the threshold no longer applies, and this small
        // step gives the second S.Drag.
        Move(0, OnIcon + Vec2(0, c.Move + 0.5f));
        Up(0, OnIcon + Vec2(0, c.Move + 0.5f));
        EXPECT_EQ(journal, c.Expected) << c.Name;
    }
}

TEST_F(PointerEvents, EventsGoToEveryHandlerOnTheNearestNodeOnly) {
    button->Add<Recorder>("B2");
    Frame();
    Down(0, OnIcon);
    Up(0, OnIcon);
    // Hover lines and Up are left out, so the comparison shows the two handlers on one node in the
    // order they were added, and that P, one level up, gets neither event.
    std::vector<std::string> presses;
    for (auto& line : journal)
        if (line.find("Down") != std::string::npos || line.find("Click") != std::string::npos)
            presses.push_back(line);
    EXPECT_EQ(presses, (std::vector<std::string>{"B.Down", "B2.Down", "B.Click", "B2.Click"}));
}

TEST_F(PointerEvents, EventsCarryFingerIdsAndWorldPositions) {
    Node& other = Element(CanvasNode(), "Other", {540, 1600}, {300, 150});
    other.Add<Recorder>("O");
    // Both fingers go into one frame, with ids that are neither 0 nor consecutive, so mixing up a
    // finger's place in a list with its id would show in the #2 and #5 endings. Lines for finger 0
    // have no such ending in these tests.
    Input::Queue(2, FingerEvent::Down, OnEdge);
    Input::Queue(5, FingerEvent::Down, {500, 1610});
    Frame();
    Input::Queue(2, FingerEvent::Up, OnEdge);
    Input::Queue(5, FingerEvent::Up, {500, 1610});
    Frame();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "B.Click#2"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "O.Click#5"), journal.end());

    const PointerEvent& click = other.Get<Recorder>()->Last;
    const Vec3 expected = canvas->ScreenToWorld({500, 1610});
    EXPECT_NEAR(click.WorldPosition.x, expected.x, 1e-5f);
    EXPECT_NEAR(click.WorldPosition.y, expected.y, 1e-5f);
    EXPECT_TRUE(other.Get<Rect>()->ContainsWorld(click.WorldPosition));
    // 40 pixels left of the element's centre and 10 below it, in world units.
    EXPECT_NEAR(click.WorldPosition.x - other.WorldPosition().x, -40 * canvas->Scale(), 1e-5f);
    // Multiplying pixels by Scale gives world units because one pixel is one canvas unit on this
    // screen. 1610 is lower on the screen than 1600, so the world offset is negative.
    EXPECT_NEAR(click.WorldPosition.y - other.WorldPosition().y, -10 * canvas->Scale(), 1e-5f);
}

TEST_F(PointerEvents, HidingAnElementTakesEffectWithinTheFrame) {
    // Finger 0's click hides the button; finger 1 comes down on the same spot in the same frame.
    Node& left = Element(CanvasNode(), "Left", {200, 1700}, {200, 150});
    left.Add<Recorder>("L").OnClickDo = [&](PointerEvent&) { button->SetActive(false); };
    Down(0, {200, 1700});
    journal.clear();
    // The order in the queue matters: finger 0's release runs the click that hides the button, and
    // finger 1's press must be hit-tested after that, in the same frame. It then finds the panel;
    // a hit test made once at the start of the frame would still give B.Down#1.
    Input::Queue(0, FingerEvent::Up, {200, 1700});
    Input::Queue(1, FingerEvent::Down, OnIcon);
    Frame();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "L.Click"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "B.Down#1"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "P.Down#1"), journal.end());
    Up(1, OnIcon);

    // A button hidden while held gets no click.
    button->SetActive(true);
    Frame();
    journal.clear();
    Down(0, OnIcon);
    // Hidden with no frame in between, so the release is the first input to meet the change.
    button->SetActive(false);
    Up(0, OnIcon);
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "B.Click"), journal.end());
}

TEST_F(PointerEvents, GroupsAndHitFlagsDecideWhatATouchReaches) {
    // Over everything: a full-screen overlay with its own handler.
    Node& overlay = Element(CanvasNode(), "Overlay", {540, 960}, {1080, 1920});
    overlay.Add<Recorder>("O");
    Group& group = overlay.Add<Group>();
    struct GroupCase {
        const char* Name;
        float Alpha;
        bool Blocks, Interactable, HitTarget;
        bool OverlayClicks, ButtonClicks;
    };
    // BlocksTouches off takes the overlay out of the hit test, so the tap reaches the button.
    // Interactable off leaves it in, so it swallows the tap without an event. HitTarget off lets
    // the tap through like the first, but is set on the graphic instead of the group. Alpha plays
    // no part in the hit.
    const std::vector<GroupCase> cases = {
        {"a visible overlay takes the tap", 1, true, true, true, true, false},
        {"alpha 0 still blocks", 0, true, true, true, true, false},
        {"not blocking lets the tap through", 1, false, true, true, false, true},
        {"not interactable blocks and does nothing", 1, true, false, true, false, false},
        {"a graphic that is no hit target lets the tap through", 1, true, true, false, false, true},
    };
    for (const GroupCase& c : cases) {
        group.Alpha = c.Alpha;
        group.BlocksTouches = c.Blocks;
        group.Interactable = c.Interactable;
        overlay.Get<HitArea>()->HitTarget = c.HitTarget;
        journal.clear();
        Down(0, OnIcon);
        Up(0, OnIcon);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "O.Click"), c.OverlayClicks ? 1 : 0) << c.Name;
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "B.Click"), c.ButtonClicks ? 1 : 0) << c.Name;
        // Stricter than the two click counts: not even an Enter may be journalled, for the overlay
        // or for the panel and button below it.
        if (!c.Interactable) {
            EXPECT_TRUE(journal.empty()) << c.Name;
        }
    }
}

TEST_F(PointerEvents, GroupAlphasMultiplyUnlessAGroupIgnoresItsParents) {
    panel->Add<Group>().Alpha = 0.5f;
    Group& inner = button->Add<Group>();
    inner.Alpha = 0.5f;
    Node& icon = *button->Find("Icon");
    EXPECT_FLOAT_EQ(Group::AlphaAt(icon), 0.25f);
    panel->Get<Group>()->Interactable = false;
    EXPECT_FALSE(Group::InteractableAt(icon));
    // Cuts the chain at the button: the panel's alpha and its Interactable both stop counting, so
    // the icon goes from 0.5 * 0.5 = 0.25 to the inner 0.5.
    inner.IgnoreParentGroups = true;
    EXPECT_FLOAT_EQ(Group::AlphaAt(icon), 0.5f);
    EXPECT_TRUE(Group::InteractableAt(icon));
    EXPECT_FLOAT_EQ(Group::AlphaAt(*panel), 0.5f);
}

TEST_F(PointerEvents, HigherCanvasesAndClipsDecideTheTopmost) {
    Node& top = SceneManager::Current().Root().AddChild("Top");
    Canvas& second = top.Add<Canvas>();
    Node& cover = Element(top, "Cover", {540, 960}, {400, 400});
    cover.Add<Recorder>("C");
    EXPECT_EQ(Pointers::HitTest(OnIcon).Target, &cover) << "enabled later, same order: on top";
    second.SortOrder = -1;
    // A hit test names the topmost graphic whether or not it handles events: the icon, not the
    // button.
    EXPECT_EQ(Pointers::HitTest(OnIcon).Target, button->Find("Icon"));
    second.SortOrder = 1;
    EXPECT_EQ(Pointers::HitTest(OnIcon).Canvas, &second);

    // A clip hides its subtree's touches outside its rectangle.
    top.SetActive(false);
    button->Add<ClipArea>();
    Element(*button, "Wide", {540, 960}, {700, 100}).Add<Recorder>("W");
    // Wide spans x 190 to 890, but the clip cuts it to the button's 390 to 690. At 620 Wide is
    // hit; 800 lies inside Wide and outside the clip, so the touch falls to the panel, which
    // reaches 940.
    EXPECT_EQ(Pointers::HitTest({620, 960}).Target, button->Find("Wide"));
    EXPECT_EQ(Pointers::HitTest({800, 960}).Target, panel) << "outside the button's clip";
}

TEST_F(PointerEvents, ButtonClicksOnceSinksWhileHeldAndHonoursInteractable) {
    Node& face = button->AddChild("Face");
    RectOf(face).Fill();
    Button& b = button->Add<Button>();
    b.Face = face;
    b.PressDepth = 10;
    int clicks = 0, announced = 0;
    b.OnClick = [&] { ++clicks; };
    // AnyClicked reports other buttons too, so the sum counts just the calls that name b. The
    // listener holds references to locals and has to be removed before the test returns, or a
    // later click would write to variables that are gone.
    const int listener = Button::AnyClicked.Add([&](Button& which) { announced += &which == &b; });
    Frame();
    const float restY = face.LocalPosition().y;

    Down(0, OnEdge);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_TRUE(b.IsPressed());
    EXPECT_NEAR(face.LocalPosition().y, restY - 10, 1e-4f);
    Move(0, OnPanel); // the finger leaves: the face comes back up
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_FALSE(b.IsPressed());
    EXPECT_NEAR(face.LocalPosition().y, restY, 1e-4f);
    Move(0, OnEdge);
    Up(0, OnEdge);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(announced, 1);

    b.SetInteractable(false);
    Down(0, OnEdge);
    Up(0, OnEdge);
    // A click from code is refused as well while the button is not interactable, so clicks stays
    // at 1.
    b.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(Group::AlphaAt(*button), 1.0f);
    b.SetInteractable(true);
    EXPECT_FLOAT_EQ(Group::AlphaAt(*button), 1.0f);
    b.Click();
    EXPECT_EQ(clicks, 2);
    Button::AnyClicked.Remove(listener);
}

TEST_F(PointerEvents, ShownElementsListWhatIsVisibleAndTappable) {
    Node& faded = Element(CanvasNode(), "Faded", {540, 1700}, {200, 100});
    faded.Add<Group>().Alpha = 0;
    Node& label = Element(CanvasNode(), "Label", {200, 1700}, {200, 100});
    label.Get<HitArea>()->HitTarget = false;
    std::vector<std::string> names;
    for (const ShownElement& shown : ShownElements()) {
        names.push_back(shown.Target->Name() + (shown.Tappable ? "*" : ""));
        if (shown.Target == button) {
            // ScreenRect holds left, top, width and height in pixels: 540 - 150 = 390 and 960 - 75
            // = 885.
            EXPECT_NEAR(shown.ScreenRect.x, 390, 1e-2f);
            EXPECT_NEAR(shown.ScreenRect.y, 885, 1e-2f);
            EXPECT_NEAR(shown.ScreenRect.z, 300, 1e-2f);
            EXPECT_NEAR(shown.ScreenRect.w, 150, 1e-2f);
        }
    }
    // Back to front. The icon is tappable through its button; the panel's centre is under the button, so a tap there
    // would not reach the panel; a faded element is not shown.
    EXPECT_EQ(names, (std::vector<std::string>{"Panel", "Button*", "Icon*", "Label"}));
    EXPECT_EQ(TapTarget(OnIcon), button);
    EXPECT_EQ(TapTarget(Outside), nullptr);
}

TEST_F(PointerEvents, GatheredHitTargetsAnswerAsHitTestDoes) {
    // One of everything a hit test weighs: a second canvas, a clip, a group that lets touches through, one that
    // ignores it, a graphic that is no hit target, an inactive element and a turned one.
    Node& top = SceneManager::Current().Root().AddChild("Top");
    top.Add<Canvas>().SortOrder = 1;
    Element(top, "Cover", {300, 400}, {300, 300});
    button->Add<ClipArea>();
    Element(*button, "Wide", {540, 960}, {700, 100});
    Node& through = Element(CanvasNode(), "Through", {700, 1300}, {400, 400});
    through.Add<Group>().BlocksTouches = false;
    Element(through, "Back", {700, 1300}, {200, 200}).Add<Group>().IgnoreParentGroups = true;
    Element(CanvasNode(), "Label", {300, 1500}, {300, 200}).Get<HitArea>()->HitTarget = false;
    Element(CanvasNode(), "Off", {800, 500}, {300, 300}).SetActive(false);
    Element(CanvasNode(), "Turned", {540, 300}, {400, 100}).SetLocalRotation(glm::angleAxis(0.6f, Vec3(0, 0, 1)));

    const HitTargets gathered;
    int hits = 0;
    // 48 rows of 27 points, 40 pixels apart. ASSERT on the target ends the test at the first
    // difference, with its pixel in the message, instead of repeating one fault for hundreds of
    // points.
    for (float y = 10; y < 1920; y += 40)
        for (float x = 10; x < 1080; x += 40) {
            const Hit walked = Pointers::HitTest({x, y});
            const Hit fromList = gathered.At({x, y});
            ASSERT_EQ(fromList.Target, walked.Target) << x << ", " << y;
            EXPECT_EQ(fromList.Canvas, walked.Canvas);
            EXPECT_EQ(fromList.Graphic, walked.Graphic);
            hits += walked.Target != nullptr;
        }
    // Two searches that both found nothing would agree too. The panel alone covers 400 of the
    // points, so the bound of 100 leaves room for changes to the scene.
    EXPECT_GT(hits, 100);
}
