// Scroll views: the normalised position, the change event's timing, dragging, coasting, edges and forwarded drags.
#include "UiFixture.hpp"

#include "Engine/Ui/ScrollView.hpp"

#include <cmath>

using namespace UiTest;

namespace {

constexpr Vec2 Middle{540, 960};

class ScrollViewTest : public UiFixture {
protected:
    // A 600 x 800 viewport in the middle of the screen; content 600 wide, `height` tall, hung from its top.
    void SetUp() override {
        UiFixture::SetUp();
        Node& node = Element(CanvasNode(), "Scroll", Middle, {600, 800});
        node.Add<ClipArea>();
        view = &node.Add<ScrollView>();
        Node& content = node.AddChild("Content");
        Rect& rect = RectOf(content);
        rect.SetAnchor(Anchor::Top);
        rect.SetSize({600, 2000});
        view->Content = rect;
        item = &content.AddChild("Item");
        RectOf(*item).SetSize({600, 200});
        RectOf(*item).SetAnchor(Anchor::Top);
        item->Add<HitArea>();
        item->Add<Recorder>("I");
        // The listener is added after a frame has run, so changes caused by this setup are over
        // before a test begins to count.
        Frame();
        changes.clear();
        view->OnChanged.Add([this](Vec2 position) { changes.push_back(position); });
    }
    Rect& Content() { return *view->Content; }
    // Grows as the content moves up: 0 at the top and, with the content of SetUp, 2000 - 800 =
    // 1200 at the bottom.
    float ContentY() { return Content().Position().y; }
    // Positions are counted from the start point, not added up move by move. With lift false the
    // finger stays down, so a test can look at the view in mid-drag and then call Up itself.
    void Drag(Vec2 from, Vec2 step, int steps, bool lift = true) {
        Down(0, from);
        for (int i = 1; i <= steps; ++i)
            Move(0, from + step * static_cast<float>(i));
        if (lift)
            Up(0, from + step * static_cast<float>(steps));
    }

    ScrollView* view = nullptr;
    Node* item = nullptr;
    std::vector<Vec2> changes;
};

} // namespace

TEST_F(ScrollViewTest, NormalisedPositionRunsFromTheBottomToTheTopAndIsSafeWhenTheContentFits) {
    struct Case {
        const char* Name;
        float ContentHeight, Scale, Set, ContentY, Reads;
    };
    // ContentY is (height * scale - 800) * (1 - Set), with Set first held to 0..1: a quarter up
    // gives 1200 * 0.75 = 900, and at half scale 2000 counts as 1000, leaving 200. Where nothing
    // is left to scroll, the content stays at 0 and the view reads 1 whatever was set.
    const std::vector<Case> cases = {
        {"starts at the top", 2000, 1, 1, 0, 1},
        {"the bottom", 2000, 1, 0, 1200, 0},
        {"a quarter up", 2000, 1, 0.25f, 900, 0.25f},
        {"clamped past the bottom", 2000, 1, -3, 1200, 0},
        {"scaled content scrolls its drawn size", 2000, 0.5f, 0, 200, 0},
        {"content that fits stays at the top", 500, 1, 0, 0, 1},
        {"content exactly as tall as the view", 800, 1, 0.3f, 0, 1},
    };
    for (const Case& c : cases) {
        Content().SetSize({600, c.ContentHeight});
        Content().GetNode().SetLocalScale(c.Scale);
        Content().SetPosition({0, 0});
        view->SetVerticalPosition(c.Set);
        EXPECT_NEAR(ContentY(), c.ContentY, 1e-3f) << c.Name;
        EXPECT_NEAR(view->VerticalPosition(), c.Reads, 1e-5f) << c.Name;
        // Content and view are both 600 wide, so dividing by the scroll range would be 0 / 0; the
        // reading has to be 0, not NaN.
        EXPECT_TRUE(std::isfinite(view->HorizontalPosition())) << c.Name;
        EXPECT_EQ(view->HorizontalPosition(), 0) << c.Name << ": nothing to scroll across";
    }

    // Across: 0 is the left edge.
    Content().GetNode().SetLocalScale(1);
    Content().SetSize({1800, 800});
    Content().SetPosition({0, 0});
    view->Horizontal = true;
    view->SetHorizontalPosition(0);
    EXPECT_NEAR(Content().WorldCorners()[0].x, RectOf(view->GetNode()).WorldCorners()[0].x, 1e-5f);
    view->SetHorizontalPosition(1);
    EXPECT_NEAR(Content().WorldCorners()[2].x, RectOf(view->GetNode()).WorldCorners()[2].x, 1e-5f);
    EXPECT_NEAR(view->HorizontalPosition(), 1, 1e-5f);
}

TEST_F(ScrollViewTest, ChangeEventComesLaterInTheFrameAndNeverFromASetter) {
    view->SetVerticalPosition(0.5f);
    EXPECT_TRUE(changes.empty()) << "not from inside the setter";
    Frame();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0].y, 0.5f, 1e-5f);
    Frame();
    EXPECT_EQ(changes.size(), 1u) << "nothing moved";

    // A listener that moves the view again hears of it in the next frame, not recursively.
    int calls = 0;
    const int id = view->OnChanged.Add([&](Vec2) {
        // The guard lets the listener move the view once, so the events come to an end. The first
        // frame delivers 0.75 and the listener sets 0.25 from inside that call; the news is held
        // over, so calls is still 1 and reaches 2 in the second frame.
        if (++calls == 1)
            view->SetVerticalPosition(0.25f);
    });
    view->SetVerticalPosition(0.75f);
    Frame();
    EXPECT_EQ(calls, 1);
    Frame();
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(changes.back().y, 0.25f, 1e-5f);
    view->OnChanged.Remove(id);

    // A resize of the content is a change too.
    const std::size_t before = changes.size();
    Content().SetSize({600, 3000});
    Frame();
    EXPECT_EQ(changes.size(), before + 1);
}

TEST_F(ScrollViewTest, DragFollowsTheFingerCancelsTheClickAndCoasts) {
    // Long enough that the coasting below does not run into the end, which would change the speed
    // for another reason.
    Content().SetSize({600, 20000});
    Frame();
    const float start = ContentY();
    const float threshold = Pointers::DragThreshold();
    // Up the screen by 20 pixels a frame: the content follows, less the threshold before the drag began.
    Drag(Middle - Vec2(0, 300), Vec2(0, -20), 10, false);
    // The first move of 20 passes the 10.8 threshold and starts the drag without moving the
    // content, so 200 - 20 * 1 = 180 is left.
    EXPECT_NEAR(ContentY() - start, 200 - 20 * std::ceil(threshold / 20), 1e-3f);
    EXPECT_GT(view->Velocity().y, 600) << "the measured speed approaches 1200 per second";
    Up(0, Middle - Vec2(0, 500));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "I.Click"), 0) << "the drag cancelled the click";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "I.Up"), 1);

    // Coasting: it keeps going, slower each second by the deceleration rate.
    float y = ContentY();
    const float v0 = view->Velocity().y;
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_GT(ContentY(), y);
    // 20 pixels a frame being 1200 a second makes 60 frames one second, so the share of speed left
    // after them is the rate itself.
    EXPECT_NEAR(view->Velocity().y / v0, view->DecelerationRate, 0.01f);
    for (int i = 0; i < 600; ++i)
        Frame();
    // Exactly 0, not close to it: the speed has to be cut off once it is small, as shrinking it by
    // a factor each frame would leave a remainder.
    EXPECT_EQ(view->Velocity().y, 0) << "it comes to rest";
    y = ContentY();
    Frame();
    EXPECT_EQ(ContentY(), y);

    // A small move is still a tap.
    view->SetVerticalPosition(1);
    Frame();
    journal.clear();
    const Vec2 on = canvas->WorldToScreen(RectOf(*item).WorldCenter());
    Drag(on, Vec2(0, -threshold / 3), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "I.Click"), 1);
}

TEST_F(ScrollViewTest, EdgesStopOrSpringBack) {
    // Pulling the content down from the top.
    view->MovementType = Movement::Clamped;
    Drag(Middle, Vec2(0, 40), 5);
    EXPECT_NEAR(ContentY(), 0, 1e-3f) << "clamped: stays at the edge";

    view->MovementType = Movement::Elastic;
    Drag(Middle, Vec2(0, 40), 5, false);
    const float pulled = -ContentY();
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 200 - Pointers::DragThreshold()) << "elastic: it gives less than the finger moves";
    Up(0, Middle + Vec2(0, 200));
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_NEAR(ContentY(), 0, 0.5f) << "and springs back";

    // Content resized smaller than its scrolled position comes back within limits.
    view->SetVerticalPosition(0);
    // The view still stands at 1200, while the shorter content leaves a range of 1000 - 800 = 200.
    // The elastic pull has to bring it back to 200 with no finger down.
    Content().SetSize({600, 1000});
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_NEAR(ContentY(), 200, 0.5f);
}

namespace {
// Hands its drags to the scroll view above it, as a row's strip does with vertical drags.
class Forwarder : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    ScrollView* Parent() { return GetNode().Parent()->GetInParents<ScrollView>(); }
    // The item lies nearer to the finger than the view, so its handlers take the drag and the view
    // hears of it just through these calls. Begin, drag and end are all passed on, with the same
    // event, so that the view can start, follow and finish its own drag.
    void OnBeginDrag(PointerEvent& e) override { Parent()->OnBeginDrag(e); }
    void OnDrag(PointerEvent& e) override { Parent()->OnDrag(e); }
    void OnEndDrag(PointerEvent& e) override { Parent()->OnEndDrag(e); }
};
} // namespace

TEST_F(ScrollViewTest, DragsForwardedByCodeMoveTheView) {
    Content().SetSize({600, 20000});
    item->Add<Forwarder>();
    Frame();
    const Vec2 on = canvas->WorldToScreen(RectOf(*item).WorldCenter());
    Drag(on, Vec2(0, -30), 4, false);
    EXPECT_TRUE(view->IsDragging());
    EXPECT_NEAR(ContentY(), 90, 1e-3f) << "the first 30 reached the threshold";
    Up(0, on + Vec2(0, -120));
    EXPECT_FALSE(view->IsDragging());
    // Takes away the speed gained in the drag; otherwise the view could coast on and the next
    // frame would change y.
    view->StopMovement();
    const float y = ContentY();
    Frame();
    EXPECT_EQ(ContentY(), y);
}
