// The recycling list in a real scroll view, moved by fingers and by code: how many rows it makes, which data item
// each shows, where each stands in the content, what one scroll step moves and binds, and the scroll-to positions.
#include "App/UI/Widgets/InfiniteScrollList.hpp"
#include "Engine/Ui/UiFixture.hpp"

#include <cmath>
#include <map>

using namespace UiTest;
using namespace Zintworks::Duomino::InfiniteScroll;

namespace {

constexpr Vec2 Middle{540, 960};

struct Bind {
    const Node* Object;
    int Index;
    bool operator==(const Bind&) const = default;
};
std::vector<Bind> binds;

class Row final : public InfiniteScrollItem {
public:
    void SetItemIndex(int index) override { binds.push_back({&GetNode(), index}); }
};

struct Shape {
    bool Horizontal = false;
    Edges Padding;
    float Spacing = 0;
};

class InfiniteScrollListTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        binds.clear();
    }

    // A 600 x 950 viewport (950 x 600 across) in the middle of the screen, its content a stack with two spacers.
    void Build(Shape setup) {
        horizontal = setup.Horizontal;
        Node& node = Element(CanvasNode(), "List", Middle, horizontal ? Vec2{950, 600} : Vec2{600, 950});
        node.Add<ClipArea>();
        view = &node.Add<ScrollView>();
        view->Horizontal = horizontal;
        view->Vertical = !horizontal;
        Node& contentNode = node.AddChild("Content");
        content = &RectOf(contentNode);
        content->SetAnchor(horizontal ? Anchor::Left : Anchor::Top);
        content->SetSize(horizontal ? Vec2{0, 600} : Vec2{600, 0});
        auto& stack = contentNode.Add<StackLayout>();
        stack.Direction = horizontal ? Axis::X : Axis::Y;
        stack.Padding = setup.Padding;
        stack.Spacing = setup.Spacing;
        view->Content = *content;
        list = &node.Add<InfiniteScrollList>();
        list->StartFill = Spacer(contentNode, "StartFill");
        list->EndFill = Spacer(contentNode, "EndFill");
        list->ItemSize = 100;
        list->ItemTemplate = [this](Node& parent) -> InfiniteScrollItem& {
            Node& row = parent.AddChild("Row");
            RectOf(row).SetAnchor(horizontal ? Anchor::Left : Anchor::Top);
            RectOf(row).SetSize(horizontal ? Vec2{100, 600} : Vec2{600, 100});
            row.Add<HitArea>();
            return row.Add<Row>();
        };
    }
    Rect& Spacer(Node& parent, const char* name) {
        Rect& rect = RectOf(parent.AddChild(name));
        rect.SetAnchor(horizontal ? Anchor::Left : Anchor::Top);
        rect.SetSize({0, 0});
        return rect;
    }

    // Where data item k should start in the content, from its start edge.
    float ExpectedStart(int k) const {
        return list->GetStartPadding() + list->GetItemsSizeBeforeIndex(k) + list->GetSpacing() * static_cast<float>(k);
    }
    // Where an object stands in the content, from its start edge (the top, or the left).
    float StartOf(const Rect& rect) const {
        const auto corners = rect.WorldCorners();
        const Vec3 local = content->GetNode().InverseTransformPoint(horizontal ? corners[0] : corners[1]);
        const Box box = content->LocalBox();
        return horizontal ? local.x - box.Min.x : box.Max.y - local.y;
    }
    // The shown data items in screen order; checks the content's child order and that each shown object stands
    // where its data item belongs.
    std::vector<int> Shown() {
        // Rows dropped by a rebuild stay children, hidden, until the end of the frame.
        std::vector<const Node*> children;
        for (int i = 0; i < content->GetNode().ChildCount(); ++i)
            if (Node& child = content->GetNode().Child(i); !child.IsDestroying())
                children.push_back(&child);
        EXPECT_EQ(children.front(), &list->StartFill->GetNode());
        EXPECT_EQ(children.back(), &list->EndFill->GetNode());
        EXPECT_EQ(children.size(), list->Items().size() + 2);
        std::vector<int> shown;
        std::size_t child = 1;
        for (auto& ref : list->Items()) {
            EXPECT_EQ(children[std::min(child++, children.size() - 1)], &ref->GetNode())
                << "objects stand in the order of Items";
            if (!ref->GetNode().ActiveSelf())
                continue;
            shown.push_back(ref->ItemIndex);
            EXPECT_NEAR(StartOf(ref->RectTransform()), ExpectedStart(ref->ItemIndex), 0.05f)
                << "item " << ref->ItemIndex;
        }
        for (std::size_t i = 1; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], shown[i - 1] + 1);
        return shown;
    }
    int Objects() const { return static_cast<int>(list->Items().size()); }
    // The vertical position, or the horizontal one across, that shows the start of the list at 1.
    void ScrollTo(float fromStart) {
        if (horizontal)
            view->SetHorizontalPosition(fromStart);
        else
            view->SetVerticalPosition(1 - fromStart);
        Frame();
    }

    bool horizontal = false;
    ScrollView* view = nullptr;
    Rect* content = nullptr;
    InfiniteScrollList* list = nullptr;
};

} // namespace

TEST_F(InfiniteScrollListTest, MakesAViewportOfRowsAndShowsEveryPartOfTheListInPlace) {
    struct Case {
        const char* Name;
        Shape Setup;
        int Count;
        std::function<float(int)> Sizes;
        int Objects;
        float Total;
    };
    const std::vector<Case> cases = {
        {"100 equal rows", {}, 100, {}, 11, 10000},
        {"with paddings and spacing", {.Padding = {0, 0, 48, 30}, .Spacing = 20}, 100, {}, 11, 10000 + 78 + 99 * 20},
        {"sizes of their own",
         {.Padding = {0, 0, 48, 48}, .Spacing = 30},
         34,
         [](int i) { return i % 3 == 0 ? 690.0f : 490.0f; },
         3,
         12 * 690 + 22 * 490 + 96 + 33 * 30},
        {"across", {.Horizontal = true, .Padding = {24, 24, 0, 0}, .Spacing = 10}, 50, {}, 11, 5000 + 48 + 49 * 10},
        {"fewer rows than fit", {.Spacing = 10}, 3, {}, 11, 320},
    };
    for (const Case& c : cases) {
        Build(c.Setup);
        list->Reinit(c.Count, {}, c.Sizes);
        Frame();
        EXPECT_EQ(Objects(), c.Objects) << c.Name;
        EXPECT_FLOAT_EQ(list->GetTotalSize(), c.Total) << c.Name;
        EXPECT_FLOAT_EQ(content->SizeOn(horizontal ? Axis::X : Axis::Y), c.Total) << c.Name;
        EXPECT_FLOAT_EQ(list->GetSize(*list->StartFill), -c.Setup.Spacing) << c.Name << ": starts at the top";
        EXPECT_EQ(Shown().front(), 0) << c.Name;
        // Through the list and back, a step at a time and in jumps.
        for (float at : {0.1f, 0.2f, 0.5f, 0.51f, 0.9f, 1.0f, 0.3f, 0.0f}) {
            ScrollTo(at);
            ScrollTo(at); // a jump moves one object per update; the second update settles the rest
            const std::vector<int> shown = Shown();
            ASSERT_FALSE(shown.empty()) << c.Name << " at " << at;
            if (at == 1.0f || c.Count == 3) {
                EXPECT_EQ(shown.back(), c.Count - 1) << c.Name << ": the end is shown";
            }
        }
        list->GetNode().Destroy();
        Frame();
    }
}

TEST_F(InfiniteScrollListTest, ScrolledToTheEndTheLastObjectIsHidden) {
    Build({});
    list->Reinit(100, {});
    Frame();
    ASSERT_EQ(Objects(), 11);
    ScrollTo(1);
    EXPECT_EQ(list->Items()[9]->ItemIndex, 99);
    EXPECT_FALSE(list->Items()[10]->GetNode().ActiveSelf());
    EXPECT_EQ(Shown(), (std::vector<int>{90, 91, 92, 93, 94, 95, 96, 97, 98, 99}));
}

TEST_F(InfiniteScrollListTest, AFingerScrollingOneRowMovesAndBindsOneObject) {
    Build({.Spacing = 10});
    int made = 0;
    list->Reinit(100, [&made](InfiniteScrollItem&) { ++made; });
    Frame();
    EXPECT_EQ(made, Objects());
    Pointers::SetDragThresholdEnabled(false);
    view->Inertia = false;

    // Up by one row and a bit (the drag begins at the first move): the top object goes to the bottom and shows the
    // next item.
    const Node* top = &list->Items().front()->GetNode();
    binds.clear();
    Down(0, Middle);
    Move(0, Middle - Vec2(0, 60));
    Move(0, Middle - Vec2(0, 200));
    Up(0, Middle - Vec2(0, 200));
    Frame();
    EXPECT_EQ(&list->Items().back()->GetNode(), top);
    EXPECT_EQ(binds, (std::vector<Bind>{{top, 11}}));
    EXPECT_EQ(Shown().front(), 1);

    // And back: the bottom object returns to the top and shows the first item again.
    binds.clear();
    Down(0, Middle);
    Move(0, Middle + Vec2(0, 60));
    Move(0, Middle + Vec2(0, 200));
    Up(0, Middle + Vec2(0, 200));
    Frame();
    EXPECT_EQ(&list->Items().front()->GetNode(), top);
    EXPECT_EQ(binds, (std::vector<Bind>{{top, 0}}));
    EXPECT_EQ(Shown().front(), 0);
    EXPECT_EQ(made, Objects()) << "scrolling makes nothing";
}

TEST_F(InfiniteScrollListTest, AFlingThroughTheListKeepsEveryRowInPlaceAtEveryFrame) {
    Build({.Padding = {0, 0, 48, 48}, .Spacing = 30});
    list->Reinit(34, {}, [](int i) { return i % 5 == 0 ? 690.0f : 490.0f; });
    Frame();
    const int objects = Objects();
    Pointers::SetDragThresholdEnabled(false);
    std::map<int, int> seen;
    const auto fling = [&](float step) {
        Down(0, Middle);
        for (int i = 1; i <= 6; ++i) {
            Move(0, Middle + Vec2(0, step * static_cast<float>(i)));
            for (int k : Shown())
                ++seen[k];
        }
        Up(0, Middle + Vec2(0, step * 6));
        for (int f = 0; f < 240; ++f) {
            Frame();
            for (int k : Shown())
                ++seen[k];
        }
    };
    fling(-80);
    fling(-80);
    fling(-80);
    EXPECT_GT(seen.rbegin()->first, 10) << "the fling carried the list on";
    fling(80);
    fling(80);
    fling(80);
    EXPECT_EQ(Shown().front(), 0) << "and back to the top";
    EXPECT_EQ(Objects(), objects);
}

TEST_F(InfiniteScrollListTest, ScrollToPositionsAndAnEmptyList) {
    Build({.Spacing = 10});
    list->Reinit(100, {});
    Frame();
    EXPECT_FLOAT_EQ(list->GetScrollToItemTopNormalizedPosition(0), 1);
    EXPECT_FLOAT_EQ(list->GetScrollToItemBottomNormalizedPosition(99), 0);
    for (int i : {0, 10, 50, 99}) {
        list->ScrollToItemCentered(i);
        list->UpdateScroll();
        list->UpdateScroll();
        Layout::Force(content->GetNode());
        const std::vector<int> shown = Shown();
        EXPECT_TRUE(std::find(shown.begin(), shown.end(), i) != shown.end()) << i;
        EXPECT_FLOAT_EQ(view->VerticalPosition(), list->GetScrollToItemCenteredNormalizedPosition(i));
    }

    // Emptied (a history after it was reset): the rows hide and every scroll-to goes to the start.
    list->Reinit(0, {});
    Frame();
    EXPECT_GE(Objects(), 1);
    EXPECT_TRUE(Shown().empty());
    for (float r : {list->GetScrollToItemTopNormalizedPosition(0), list->GetScrollToItemCenteredNormalizedPosition(3),
                    list->GetScrollToItemBottomNormalizedPosition(0)})
        EXPECT_EQ(r, 1);
    list->ScrollToItemCentered(0);
    Frame();
    EXPECT_TRUE(std::isfinite(view->VerticalPosition()));
    EXPECT_NEAR(view->ContentBounds().Max.y, view->ViewBounds().Max.y, 1e-3f) << "the content's top at the top";
}

TEST_F(InfiniteScrollListTest, RefreshRebindsShownRowsAndReinitReplacesThem) {
    Build({});
    list->Reinit(5, {});
    Frame();
    binds.clear();
    list->RefreshData();
    std::vector<Bind> expected;
    for (auto& ref : list->Items())
        if (ref->ItemIndex >= 0 && ref->ItemIndex < 5)
            expected.push_back({&ref->GetNode(), ref->ItemIndex});
    EXPECT_EQ(binds, expected);
    EXPECT_EQ(expected.size(), 5u);

    std::vector<Ref<InfiniteScrollItem>> old(list->Items().begin(), list->Items().end());
    list->Reinit(40, {});
    Layout::Force(content->GetNode());
    EXPECT_EQ(Shown().front(), 0) << "the old rows are out of the order at once";
    Frame();
    for (auto& ref : old)
        EXPECT_FALSE(ref) << "the old rows are gone after the frame";
    EXPECT_EQ(content->GetNode().ChildCount(), Objects() + 2);
}
