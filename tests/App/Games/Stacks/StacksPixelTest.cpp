// The three layouts drawn on the surfaceless context at 9:16, 9:21 and 3:4, a few slabs into the match. Each picture
// is written to stacks-Np-WxH.png beside the test binary (or to $DUOMINO_SHOT_DIR) to be looked at beside the look's
// picture. Every tower shows in its own part of the screen, in its player's colour, under a sky that reaches the
// part's corners, and the four towers draw in few calls.
#include "App/Core/AppConfig.hpp"
#include "App/Games/Stacks/StacksFixture.hpp"
#include "Engine/Render/Graphics.hpp"
#include "Platform/Headless/GlContext.hpp"
#include "Support/PixelScreen.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace StacksTest {
namespace {

using TestSupport::PixelShapes;

class StacksPixels : public TestSupport::PixelFixture<StacksFixture> {
protected:
    Image Shoot(const std::string& name, glm::ivec2 size) {
        Image image = screen_.Shoot(TestSupport::ShotFile("stacks", name, size));
        Runtime::SetRasterise(false);
        return image;
    }
    // Which of red, green and blue is strongest at a pixel (0, 1, 2).
    static int Dominant(const Image& image, Vec2 at) {
        const std::uint8_t* p = image.At(static_cast<int>(at.x), static_cast<int>(at.y));
        return p[0] >= p[1] && p[0] >= p[2] ? 0 : p[1] >= p[2] ? 1 : 2;
    }
};

TEST_F(StacksPixels, EveryLayoutAtThreeShapesShowsEachTowerInItsPart) {
    for (const glm::ivec2 size : PixelShapes)
        for (int players = 2; players <= 4; ++players) {
            SCOPED_TRACE(std::to_string(players) + " players at " + std::to_string(size.x) + "x" +
                         std::to_string(size.y));
            screen_.Use(size);
            StacksGameController& controller = Start(players);
            // Two good drops on every tower, then a moment for the towers to settle.
            for (int drop = 0; drop < 2; ++drop)
                for (const auto& seat : controller.Controllers()) {
                    UntilNear(*seat->GetStack(), 0.3f);
                    seat->OnButtonClicked();
                }
            for (int i = 0; i < 30; ++i)
                Frame();
            const Image image = Shoot(std::to_string(players) + "p", size);
            EXPECT_LE(Graphics::LastDrawCalls(), 40);
            std::printf("stacks %dp %dx%d: %d draw calls\n", players, size.x, size.y, Graphics::LastDrawCalls());
            for (const auto& seat : controller.Controllers()) {
                auto* camera = seat->PlayerEnvironment->GetInChildren<Camera>();
                Stack& stack = *seat->GetStack();
                // The middle of the top slab's upper face, seen by this tower's camera.
                const Vec3 top = stack.Top()->GetNode().WorldPosition() + Vec3(0, stack.CubeHeight / 2, 0);
                const Vec2 at = camera->WorldToScreen(top);
                const Vec4 vp = camera->Viewport;
                const Vec2 from{vp.x * size.x, (1 - vp.y - vp.w) * size.y};
                const Vec2 to{(vp.x + vp.z) * size.x, (1 - vp.y) * size.y};
                EXPECT_GT(at.x, from.x);
                EXPECT_LT(at.x, to.x);
                EXPECT_GT(at.y, from.y);
                EXPECT_LT(at.y, to.y);
                const Color color = AppConfig::Instance().GetColor(seat->Player);
                const int expected = color.R >= color.G && color.R >= color.B ? 0 : color.G >= color.B ? 1 : 2;
                EXPECT_EQ(Dominant(image, at), expected)
                    << ToString(seat->Player) << "'s top at " << at.x << ", " << at.y;
                // The sky, not the bare ground, in the corners of the part.
                for (const Vec2 corner : {from + Vec2(24, 24), to - Vec2(24, 24)}) {
                    const std::uint8_t* p = image.At(static_cast<int>(corner.x), static_cast<int>(corner.y));
                    EXPECT_TRUE(p[2] > p[0] && p[2] > p[1])
                        << "dusk in the corner " << corner.x << ", " << corner.y << ": " << int(p[0]) << " "
                        << int(p[1]) << " " << int(p[2]);
                }
            }
            Clear();
        }
    Screen::Set({1080, 1920});
}

} // namespace
} // namespace StacksTest
