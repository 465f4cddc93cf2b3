// Rectangles, layout groups, size to content, canvas fitting and safe areas.
#include "UiFixture.hpp"

#include "Engine/Render/Camera.hpp"
#include "Engine/Ui/Layout.hpp"

using namespace UiTest;

namespace {

// Compares x and y and leaves z out, so a world position can be held against a flat point. The
// checks are EXPECT, not ASSERT: a wrong corner is reported under its label and the rest of a
// table still runs.
void ExpectNear(Vec3 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// A root Rect of 400 x 200 around the world origin, outside any canvas: units are world units.
class LayoutTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        root = &SceneManager::Current().Root().AddChild("Root");
        RectOf(*root).SetSize({400, 200});
    }
    Rect& Child(Node& parent, const std::string& name, Vec2 size) {
        Rect& rect = RectOf(parent.AddChild(name));
        rect.SetSize(size);
        return rect;
    }
    Node* root = nullptr;
};

} // namespace

TEST_F(LayoutTest, AnchorsPivotsAndPositionsPlaceTheCorners) {
    // The anchors pick a point or span in the parent, Position moves the pivot from there, and
    // SizeDelta is added to the span. For "top left, inset" the anchor is (-200, 100), the pivot
    // lands on (-190, 90) and, being the top left corner, puts the bottom left at (-190, 40). For
    // "filled less 10 all round" the width is 400 - 20 = 380, so x runs from -190 to 190.
    struct Case {
        const char* Name;
        Vec2 AnchorMin, AnchorMax, Pivot, Position, SizeDelta;
        Vec2 BottomLeft, TopRight;
    };
    const std::vector<Case> cases = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25}, {50, 25}},
        {"top left, inset", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, {-190, 40}, {-90, 90}},
        {"pivot at the top right corner", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0}, {100, 100}, {-100, -100}, {0, 0}},
        {"filled less 10 all round", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-190, -90}, {190, 90}},
        {"a bar along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {-200, -95}, {200, -65}},
        {"negative size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-40, 20}, {0, 0}, {-40, 20}},
    };
    for (const Case& c : cases) {
        Rect& rect = RectOf(root->AddChild(c.Name));
        rect.SetAnchors(c.AnchorMin, c.AnchorMax);
        rect.SetPivot(c.Pivot);
        rect.SetPosition(c.Position);
        rect.SetSizeDelta(c.SizeDelta);
        const auto corners = rect.WorldCorners();
        // Corners count clockwise from the bottom left, so 0 and 2 are opposite. They are not
        // sorted: with the width of -40, corner 2 lies to the left of corner 0, at x = -40.
        ExpectNear(corners[0], c.BottomLeft, c.Name);
        ExpectNear(corners[2], c.TopRight, c.Name);
        ExpectNear(rect.WorldCenter(), (c.BottomLeft + c.TopRight) * 0.5f, c.Name);
    }
    // The corners follow the node's own scale and its parents'.
    root->SetLocalScale(2);
    ExpectNear(root->Find("centred")->Get<Rect>()->WorldCorners()[2], {100, 50}, "scaled");
}

TEST_F(LayoutTest, ResizingAParentMovesWhatHangsOffItAtOnce) {
    Rect& bar = Child(*root, "Bar", {0, 30});
    bar.SetAnchor(Anchor::FillTop);
    Rect& badge = Child(bar.GetNode(), "Badge", {20, 20});
    badge.SetAnchor(Anchor::Right);
    // No layout pass runs between this resize and the checks, so the new size has to reach
    // children and grandchildren from the setter alone. The root now spans 600 x 300: the bar is
    // 30 tall below y = 150, its middle is at 135, and the 20-tall badge centred on it tops out at
    // 145.
    RectOf(*root).SetSize({600, 300});
    EXPECT_FLOAT_EQ(bar.Width(), 600);
    ExpectNear(bar.WorldCorners()[1], {-300, 150}, "bar's top left");
    ExpectNear(badge.WorldCorners()[2], {300, 145}, "badge's top right");

    // Fill with insets keeps the inset box whatever the pivot.
    Rect& inset = Child(*root, "Inset", {1, 1});
    inset.SetPivot({0, 1});
    // Insets go left, right, top, bottom: x runs from -300 + 10 to 300 - 20 and y from -150 + 40
    // to 150 - 30. The pivot is off centre, so a fill that left it out of its sums would miss
    // these corners.
    inset.Fill({10, 20, 30, 40});
    ExpectNear(inset.WorldCorners()[0], {-290, -110}, "inset bottom left");
    ExpectNear(inset.WorldCorners()[2], {280, 120}, "inset top right");
}

TEST_F(LayoutTest, MovingTheNodeDirectlyMovesTheRectToo) {
    Rect& rect = Child(*root, "Moved", {50, 50});
    rect.SetPosition({10, 10});
    Node& node = rect.GetNode();
    node.SetLocalPosition(node.LocalPosition() + Vec3(0, -14, 0)); // a press tween
    EXPECT_EQ(rect.Position(), Vec2(10, -4));
    Layout::Run(*root);
    EXPECT_EQ(Vec2(node.LocalPosition()), Vec2(10, -4)) << "the layout pass keeps the move";
    // The rect hangs from the parent's centre, which stays put as the parent grows, so the moved
    // position must come through unchanged.
    RectOf(*root).SetSize({800, 800});
    EXPECT_EQ(Vec2(node.LocalPosition()), Vec2(10, -4));
}

TEST_F(LayoutTest, ColumnSkipsInactiveChildrenHonoursNegativeSizesAndFitsItsContent) {
    Node& column = root->AddChild("Column");
    auto& stack = column.Add<StackLayout>();
    stack.Direction = Axis::Y;
    stack.Padding = {10, 10, 20, 20};
    stack.Spacing = 5;
    // Replaces the height of 400 set below with that of the content. The width stays 200, which
    // puts the children's left edge at -100 + 10 = -90.
    column.Add<FitContent>().Height = Fit::Preferred;
    RectOf(column).SetSize({200, 400});
    Rect& first = Child(column, "First", {50, 100});
    Rect& spacer = Child(column, "Spacer", {50, -5});
    Rect& hidden = Child(column, "Hidden", {50, 50});
    hidden.GetNode().SetActive(false);
    Rect& last = Child(column, "Last", {50, 30});

    Layout::Force(column);
    // 20 + 100 + 5 - 5 + 5 + 30 + 20: the hidden child takes no room.
    EXPECT_FLOAT_EQ(RectOf(column).Height(), 175);
    // The column shrinks around its centre, so its top is half of 175 above the origin.
    const float top = 87.5f;
    ExpectNear(first.WorldCorners()[1], {-90, top - 20}, "first's top left");
    ExpectNear(spacer.WorldCorners()[1], {-90, top - 125}, "the spacer's top (its height is -5)");
    // The spacer starts 20 + 100 + 5 = 125 down and its -5 goes back to 120; the next spacing of 5
    // returns to 125, so last starts level with the spacer.
    ExpectNear(last.WorldCorners()[1], {-90, top - 125}, "the negative spacer cancels one spacing");
    ExpectNear(last.WorldCorners()[0], {-90, top - 155}, "last's bottom left");

    hidden.GetNode().SetActive(true);
    Layout::Force(column);
    // Showing the child adds its 50 and one more spacing of 5 to the 175.
    EXPECT_FLOAT_EQ(RectOf(column).Height(), 230);
}

TEST_F(LayoutTest, RowAlignsAndSpreadsSpareRoom) {
    Node& row = root->AddChild("Row");
    RectOf(row).SetSize({600, 100});
    auto& stack = row.Add<StackLayout>();
    stack.Direction = Axis::X;
    stack.Spacing = 10;
    stack.Alignment = Align::Center;
    std::vector<Rect*> items;
    for (int i = 0; i < 3; ++i) {
        Rect& item = Child(row, "Item" + std::to_string(i), {100, 40});
        item.GetNode().Add<LayoutElement>().PreferredWidth = 100;
        items.push_back(&item);
    }
    Layout::Run(row);
    // 320 of content in 600: 140 on each side; 30 above and below each item.
    ExpectNear(items[0]->WorldCorners()[1], {-300 + 140, 20}, "first item, centred");
    ExpectNear(items[2]->WorldCorners()[2], {300 - 140, 20}, "last item, centred");

    stack.ControlWidth = true;
    stack.ExpandWidth = true;
    Layout::Run(row);
    // Two gaps of 10 leave 580 for three items, 193.33 each. The items all prefer 100, so equal
    // shares of the spare 280 give equal widths.
    const float each = (600 - 20) / 3.0f;
    for (Rect* item : items)
        EXPECT_NEAR(item->Width(), each, 1e-3f);
    ExpectNear(items[1]->WorldCorners()[0], {-300 + each + 10, -20}, "middle item, spread");

    stack.Reverse = true;
    Layout::Run(row);
    ExpectNear(items[2]->WorldCorners()[0], {-300, -20}, "reversed: the last comes first");
}

TEST_F(LayoutTest, GridFillsRowsAndNestedFitsResolveInOnePass) {
    Node& outer = root->AddChild("Outer");
    outer.Add<StackLayout>().Spacing = 10;
    outer.Add<FitContent>().Height = Fit::Preferred;
    RectOf(outer).SetAnchor(Anchor::Top);

    Node& grid = outer.AddChild("Grid");
    auto& cells = grid.Add<GridLayout>();
    cells.Columns = 3;
    cells.CellSize = {100, 50};
    cells.Spacing = {10, 10};
    auto& fit = grid.Add<FitContent>();
    fit.Width = Fit::Preferred;
    fit.Height = Fit::Preferred;
    std::vector<Rect*> items;
    for (int i = 0; i < 7; ++i)
        items.push_back(&Child(grid, "Cell" + std::to_string(i), {1, 1}));
    Child(outer, "Footer", {40, 30});

    // Forced on the inner grid, yet the outer column is checked too: the pass has to reach
    // ancestors whose size depends on this node, and to size the grid before the column adds up
    // its children. Seven cells in three columns make three rows: 3 * 100 + 2 * 10 = 320 wide and
    // 3 * 50 + 2 * 10 = 170 tall.
    Layout::Force(grid);
    EXPECT_EQ(RectOf(grid).Size(), Vec2(320, 170));
    EXPECT_FLOAT_EQ(RectOf(outer).Height(), 170 + 10 + 30) << "the outer column sees the grid's new height";
    EXPECT_EQ(items[4]->Size(), Vec2(100, 50));
    const Vec3 gridTopLeft = RectOf(grid).WorldCorners()[1];
    ExpectNear(items[4]->WorldCorners()[1], Vec2(gridTopLeft) + Vec2(110, -60), "cell 4: second column, second row");
    cells.Columns = 0; // as many as fit the width (320 holds 2 of 100 + 10 and a third exactly)
    EXPECT_EQ(cells.ColumnCount(RectOf(grid), 7), 3);
}

TEST_F(LayoutTest, CanvasMatchesTheScreenAndFillsItsView) {
    struct Case {
        const char* Name;
        Vec2 Screen;
        Match Mode;
        Vec2 Size;
    };
    // The table implies a reference of 1080 x 1920. Width keeps 1080 and takes the height from the
    // screen's shape, so 1440 x 1920 gives 1080 * 1920 / 1440 = 1440; Height keeps 1920 instead.
    // Expand lets one side grow so that neither falls below the reference: 1440 wide on the 3:4
    // screen, 2520 tall on the 9:21 one.
    const std::vector<Case> cases = {
        {"9:16 by width", {1080, 1920}, Match::Width, {1080, 1920}},
        {"9:21 by width", {1080, 2520}, Match::Width, {1080, 2520}},
        {"3:4 by width", {1440, 1920}, Match::Width, {1080, 1440}},
        {"3:4 by height", {1440, 1920}, Match::Height, {1440, 1920}},
        {"9:21, whole reference", {1080, 2520}, Match::Expand, {1080, 2520}},
        {"3:4, whole reference", {1440, 1920}, Match::Expand, {1440, 1920}},
        {"a small window", {540, 960}, Match::Width, {1080, 1920}},
    };
    for (const Case& c : cases) {
        Screen::Set(c.Screen);
        canvas->MatchMode = c.Mode;
        Frame(); // the layout step fits the canvas
        EXPECT_NEAR(canvas->Size().x, c.Size.x, 0.01f) << c.Name;
        EXPECT_NEAR(canvas->Size().y, c.Size.y, 0.01f) << c.Name;
        // The canvas fills a view of half-height 5 around the origin.
        const float halfWidth = 5 * c.Screen.x / c.Screen.y;
        const auto corners = RectOf(CanvasNode()).WorldCorners();
        ExpectNear(corners[0], {-halfWidth, -5}, c.Name);
        ExpectNear(corners[2], {halfWidth, 5}, c.Name);
        // Screen pixels start at the top left with y downwards while world y goes up, so pixel (0,
        // 0) maps to y = +5.
        ExpectNear(canvas->ScreenToWorld({0, 0}), {-halfWidth, 5}, c.Name);
        EXPECT_NEAR(canvas->PixelsPerUnit(), c.Screen.y / c.Size.y, 1e-4f) << c.Name;
    }

    // With a camera, the canvas follows it.
    Screen::Set({1080, 1920});
    canvas->MatchMode = Match::Width;
    Node& camera = SceneManager::Current().Root().AddChild("Camera");
    camera.SetLocalPosition(Vec3(3, -2, 10));
    // This node carries no Camera component, so the canvas takes its place from the node and the
    // view's height from its own HalfHeight.
    canvas->SetCamera(&camera);
    canvas->HalfHeight = 8;
    Layout::Force();
    EXPECT_NEAR(CanvasNode().WorldPosition().x, 3, 1e-5f);
    EXPECT_NEAR(CanvasNode().WorldPosition().y, -2, 1e-5f);
    EXPECT_NEAR(canvas->Scale(), 16 * 0.5625f / 1080, 1e-7f);
    ExpectNear(canvas->ScreenToWorld({1080, 1920}), {3 + 8 * 0.5625f, -10}, "bottom right");
    const Vec2 back = canvas->WorldToScreen(Vec3(3, -2, 0));
    EXPECT_NEAR(back.x, 540, 1e-3f);
    EXPECT_NEAR(back.y, 960, 1e-3f);
}

TEST_F(LayoutTest, CanvasFillsTheMainCameraWithItsHalfHeightAndViewport) {
    Node& node = SceneManager::Current().Root().AddChild("Camera");
    node.SetLocalPosition(Vec3(-4, 1, 0));
    auto& camera = node.Add<Camera>();
    camera.HalfHeight = 3;
    camera.Viewport = {0, 0.5f, 1, 0.5f}; // the upper half of the screen: 1080 x 960 pixels
    Frame();
    EXPECT_NEAR(canvas->Size().x, 1080, 0.01f);
    EXPECT_NEAR(canvas->Size().y, 960, 0.01f);
    // The view is 6 high and, at the viewport's aspect of 1080 / 960 = 1.125, 6.75 wide, spread
    // over 1080 canvas units. The 3 comes from the Camera component, which the canvas finds
    // without SetCamera.
    EXPECT_NEAR(canvas->Scale(), 2 * 3 * 1.125f / 1080, 1e-6f);
    ExpectNear(canvas->ScreenToWorld({540, 480}), {-4, 1}, "the middle of the upper half");
    EXPECT_TRUE(canvas->ContainsScreen({540, 100}));
    EXPECT_FALSE(canvas->ContainsScreen({540, 1500})) << "below its viewport";
    EXPECT_EQ(Pointers::HitTest({540, 1500}).Canvas, nullptr);
}

TEST_F(LayoutTest, SafeAreaKeepsClearOfNotches) {
    // These insets have the top second and the bottom fourth, unlike Fill's order of left, right,
    // top, bottom. The safe height is 2340 - 100 - 50 = 2190.
    Screen::Set({1080, 2340}, {0, 100, 0, 50});
    Node& safe = CanvasNode().AddChild("Safe");
    RectOf(safe);
    safe.Add<FitSafeArea>();
    Rect& bar = Child(safe, "Bar", {0, 120});
    bar.SetAnchor(Anchor::FillTop);
    Frame();
    EXPECT_FLOAT_EQ(RectOf(safe).Height(), 2340 - 150);
    // Canvas units are pixels here: the bar's top is 100 below the screen's top.
    const Vec2 top = canvas->WorldToScreen(bar.WorldCorners()[1]);
    EXPECT_NEAR(top.x, 0, 1e-2f);
    EXPECT_NEAR(top.y, 100, 1e-2f);
}
