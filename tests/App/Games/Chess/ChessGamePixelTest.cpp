// The chess table drawn on the surfaceless context at 9:16, 9:21 and 3:4, in every theme, mid-match with a piece
// lifted, a test per theme and shape. Each picture is written to chess-THEME-WxH.png beside the test binary (or to
// $DUOMINO_SHOT_DIR) to be looked at beside the look's picture; the ground must reach the corners and the board must
// lie on the screen.
#include "ChessFixture.hpp"

#include "Engine/Render/GlRenderer.hpp"
#include "Engine/Render/Graphics.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Platform/Headless/GlContext.hpp"
#include "Support/PixelScreen.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

using namespace ChessGameTest;

namespace {

using TestSupport::ExpectColor;

using TestSupport::PixelShapes;

// A theme and a screen shape: each picture is a test of its own, so that they spread over the test jobs.
using Shot = std::tuple<std::string, glm::ivec2>;

class ChessPixels : public TestSupport::PixelFixture<ChessFixture>, public ::testing::WithParamInterface<Shot> {
protected:
    Image Shoot(const std::string& name, glm::ivec2 size) {
        return screen_.Shoot(TestSupport::ShotFile("chess", name, size));
    }
};

std::vector<std::string> ThemeIds() {
    std::vector<std::string> ids;
    for (const ChessTheme& theme : ChessConfig::Default().Themes)
        ids.push_back(theme.Id);
    return ids;
}

std::string ShotName(const ::testing::TestParamInfo<Shot>& info) {
    const auto& [theme, size] = info.param;
    return theme + "_" + TestSupport::ShapeName(size);
}

} // namespace

TEST_P(ChessPixels, AThemeAtAShapeWithAPieceLifted) {
    const auto& [themeId, size] = GetParam();
    const ChessTheme* found = nullptr;
    for (const ChessTheme& theme : ChessConfig::Default().Themes)
        if (theme.Id == themeId)
            found = &theme;
    ASSERT_NE(found, nullptr);
    const ChessTheme& theme = *found;
    ChessPersistence::Theme().Set(theme.Id);
    TearDown();
    SetUp();
    turns = PlayerTurns();
    UseScreen(size);
    Open(GameMode::Standard2Player, 1);
    for (const char* move : {"e2e4", "d7d5", "g1f3"})
        Play(move);
    // Black lifts the pawn on d5 over e4: the circles and the square under the finger show.
    const Vec2 from = ScreenOf("d5"), to = ScreenOf("e4");
    Input::Queue(0, FingerEvent::Down, from);
    Frames(2);
    Input::Queue(0, FingerEvent::Move, (from + to) * 0.5f);
    Frames(2);
    Input::Queue(0, FingerEvent::Move, to);
    Frames(12);
    const Image image = Shoot(theme.Id, size);
    // The board, its labels, circles and 32 pieces batch into a few draws.
    EXPECT_LE(Graphics::LastDrawCalls(), 40);
    std::printf("chess %s %dx%d: %d draw calls\n", theme.Id.c_str(), size.x, size.y, Graphics::LastDrawCalls());
    ExpectColor(image, {3, 3}, theme.BackgroundColor, "the ground to the corner");
    ExpectColor(image, {size.x - 3.0f, size.y - 3.0f}, theme.BackgroundColor, "the ground to the far corner");
    for (const char* corner : {"a1", "h8", "a8", "h1"}) {
        const Vec2 at = ScreenOf(corner);
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, size.x);
        EXPECT_GT(at.y, 0);
        EXPECT_LT(at.y, size.y);
    }
    Input::Queue(0, FingerEvent::Up, to);
    Settle();
    ChessPersistence::Theme().Set("GREEN");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(EveryThemeAtThreeShapes, ChessPixels,
                         ::testing::Combine(::testing::ValuesIn(ThemeIds()),
                                            ::testing::ValuesIn(TestSupport::PixelShapes)),
                         ShotName);
