// The toolkit's UI helpers, debug lines and screenshots.
#include "Systems/UiUtil.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Render/ScreenCapture.hpp"
#include "Engine/Storage/SaveStore.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Support/EngineFixture.hpp"
#include "Support/ScratchName.hpp"
#include "Systems/DebugUtil.hpp"
#include "Systems/ScreenshotUtil.hpp"

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace Zintworks::ZintTools;
namespace fs = std::filesystem;

namespace {
struct Item : Engine::Component {};
using UiUtilTest = TestSupport::EngineFixture;
} // namespace

// Each expected anchor is an inset divided by the screen size. Left gives 100 / 1000 = 0.1, bottom
// 50 / 2000 = 0.025, and top 1 - 200 / 2000 = 0.9. Ignoring a side puts its anchor back on the
// screen edge, 0 or 1.
TEST_F(UiUtilTest, SafeAreaAnchorsFollowTheInsetsExceptIgnoredSides) {
    Engine::Screen::Set({1000, 2000}, {.Left = 100, .Top = 200, .Right = 0, .Bottom = 50});
    struct Case {
        bool Top, Bottom;
        Engine::Vec2 Min, Max;
    };
    for (const Case& c : {Case{false, false, {0.1f, 0.025f}, {1, 0.9f}}, Case{true, true, {0.1f, 0}, {1, 1}}}) {
        Engine::Node& node = Root().AddChild();
        Engine::Ui::RectOf(node);
        {
            // The flags are set while the wiring is in scope, and the anchors are read only after
            // it has closed.
            Engine::Wiring wiring;
            auto& area = node.Add<SafeArea>();
            area.IgnoreTop = c.Top;
            area.IgnoreBottom = c.Bottom;
        }
        const auto& rect = Engine::Ui::RectOf(node);
        EXPECT_NEAR(rect.AnchorMin().x, c.Min.x, 1e-5);
        EXPECT_NEAR(rect.AnchorMin().y, c.Min.y, 1e-5);
        EXPECT_NEAR(rect.AnchorMax().x, c.Max.x, 1e-5);
        EXPECT_NEAR(rect.AnchorMax().y, c.Max.y, 1e-5);
    }
    // Screen is static state, so the inset screen must not stay behind for other tests.
    Engine::Screen::Set({1080, 1920});
}

TEST_F(UiUtilTest, MakeNElementsKeepsExactlyNActive) {
    Engine::Node& list = Root().AddChild("List");
    std::function<Item&(Engine::Node&)> make = [](Engine::Node& parent) -> Item& {
        return parent.AddChild("Item").Add<Item>();
    };
    // With no child in the list the call fails, even though a factory is passed in.
    EXPECT_FALSE(MakeNElements<Item>(3, list, make));
    EXPECT_TRUE(Contains(warnings, "At least one element is required."));
    // One inactive child is enough to start from. It is reused and switched on, so asking for
    // three adds only two, which the later child count of 3 confirms.
    make(list).GetNode().SetActive(false);
    auto three = MakeNElements<Item>(3, list, make);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->size(), 3u);
    for (Item* item : *three)
        EXPECT_TRUE(item->GetNode().ActiveSelf());
    // Zero is a valid request: the result is set but holds an empty list, unlike the failure
    // above.
    auto none = MakeNElements<Item>(0, list, make);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    EXPECT_EQ(list.ChildCount(), 3) << "extra elements stay in the tree, inactive";
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(list.Child(i).ActiveSelf());
}

TEST_F(UiUtilTest, DebugShapesShowOnlyWhenVisibleAndExpire) {
    DebugUtil::DrawCircle(Engine::Colors::White, 0, {0, 0, 0}, 1);
    EXPECT_EQ(DebugUtil::ShapeCount(), 0) << "off unless a development view asks";
    DebugUtil::SetVisible(true);
    DebugUtil::DrawRect(Engine::Colors::White, 0, {0, 0, 0}, 2, 1);
    DebugUtil::DrawPolygon(Engine::Colors::White, 0.5f, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    // A polygon without points adds no shape, so the count is the rectangle plus the first
    // polygon.
    DebugUtil::DrawPolygon(Engine::Colors::White, 0.5f, {});
    EXPECT_EQ(DebugUtil::ShapeCount(), 2);
    // Two frames outlast the rectangle's duration of 0 but not the polygon's 0.5; the next forty
    // outlast that too.
    Frames(2);
    EXPECT_EQ(DebugUtil::ShapeCount(), 1) << "a one-frame shape is gone after its frame";
    Frames(40);
    EXPECT_EQ(DebugUtil::ShapeCount(), 0);
    // Visibility is static as well, and the first check of this test relies on it being off.
    DebugUtil::SetVisible(false);
}

TEST_F(UiUtilTest, ScreenshotsNeverOverwriteAndReportAMissingCapture) {
    const fs::path folder = fs::temp_directory_path() / ("duomino-shots-" + TestSupport::ProcessTag());
    // A leftover a.png would stop the first capture below from keeping its name.
    fs::remove_all(folder);
    // This must run before a capture function is installed, because it checks the empty path and
    // the logged error.
    EXPECT_TRUE(ScreenshotUtil::TakeScreenshot(folder.string()).empty());
    EXPECT_TRUE(Contains(errors, "Screenshot failed"));
    Engine::ScreenCapture::Install([](const std::string& path, std::string&) {
        std::ofstream(path) << "png";
        return true;
    });
    const std::string first = ScreenshotUtil::TakeScreenshot(folder.string(), "a.png");
    const std::string second = ScreenshotUtil::TakeScreenshot(folder.string(), "a.png");
    EXPECT_EQ(fs::path(first).filename(), "a.png");
    EXPECT_NE(first, second);
    EXPECT_NE(fs::path(second).filename().string().find(".png"), std::string::npos);
    // The name depends on the clock, so only its length is compared.
    EXPECT_EQ(ScreenshotUtil::GetFilename(0).size(), std::string("2026-01-15-02-20-00.png").size());
    EXPECT_NE(ScreenshotUtil::GetFilename(3).find("_3.png"), std::string::npos);
    Engine::ScreenCapture::Install({});
    fs::remove_all(folder);
}
