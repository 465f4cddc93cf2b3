// The twelve boards (three sizes in four themes) drawn on the surfaceless context, mid-match with a won line. Each
// picture is written to tictactoe-THEME-N.png beside the test binary (or to $DUOMINO_SHOT_DIR) to be looked at beside
// the look's picture; the checks are what follows from the art: marks in their players' colours on their cells, the
// theme's ground to the screen's edges.
#include "App/Games/TicTacToe/TicTacToeBoard.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/GlRenderer.hpp"
#include "Engine/Render/Graphics.hpp"
#include "Engine/Storage/SaveStore.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Platform/Headless/GlContext.hpp"
#include "Support/BuiltAssets.hpp"
#include "Support/EngineFixture.hpp"

#include <cstdlib>
#include <filesystem>

using namespace Engine;
using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::TicTacToe;
namespace fs = std::filesystem;

namespace {

// The GL context, the renderer and the asset sets are static and built once for the suite. A test
// only attaches the renderer and detaches it again.
class BoardPixels : public TestSupport::EngineFixture {
protected:
    // The asset root has to be set before the two sets are loaded, and the context exists before
    // the renderer is made. If the context fails, ASSERT_TRUE returns here and renderer_ stays
    // null.
    static void SetUpTestSuite() {
        Assets::SetRoot(TestSupport::BuiltAssets());
        shared_ = std::make_unique<Assets::SetHandle>(Assets::Load("shared"));
        own_ = std::make_unique<Assets::SetHandle>(Assets::Load("TicTacToe"));
        std::string error;
        context_ = Platform::GlContext::Create({1080, 1920}, error);
        ASSERT_TRUE(context_) << error;
        renderer_ = std::make_unique<GlRenderer>();
    }
    // Runs in the reverse order of the setup: Graphics lets go of the renderer first, and the
    // renderer is destroyed while its context still exists.
    static void TearDownTestSuite() {
        Graphics::SetRenderer(nullptr);
        renderer_.reset();
        context_.reset();
        own_.reset();
        shared_.reset();
    }
    // The screen has the same 1080 x 1920 size as the context, so a point from WorldToScreen can
    // be used directly as a pixel position in the picture read back.
    void SetUp() override {
        Screen::Set({1080, 1920});
        EngineFixture::SetUp();
        Graphics::SetRenderer(renderer_.get(), context_->Framebuffer());
    }
    void TearDown() override {
        Graphics::SetRenderer(nullptr);
        EngineFixture::TearDown();
    }
    // Rasterising is on for two frames and is turned off once the pixels are read. A failed PNG
    // write is reported but does not stop the test, so the colour checks still run on the returned
    // image.
    Image Shoot(const std::string& name) {
        Runtime::SetRasterise(true);
        Frames(2);
        Image image = context_->ReadPixels();
        Runtime::SetRasterise(false);
        const char* dir = std::getenv("DUOMINO_SHOT_DIR");
        const auto path = (dir ? fs::path(dir) : fs::current_path()) / ("tictactoe-" + name + ".png");
        std::string error;
        EXPECT_TRUE(Platform::WritePng(image, path.string(), error)) << error;
        return image;
    }
    // Sums the absolute differences of red, green and blue, from 0 for equal colours to 765 for
    // black against white; alpha is not compared. A channel of 0.5 becomes 127, so a pixel value
    // of 130 there adds 3.
    static int Distance(const Image& image, Vec2 at, Color color) {
        const std::uint8_t* p = image.At(static_cast<int>(at.x), static_cast<int>(at.y));
        return std::abs(p[0] - int(color.R * 255)) + std::abs(p[1] - int(color.G * 255)) +
               std::abs(p[2] - int(color.B * 255));
    }

    static inline std::unique_ptr<Platform::GlContext> context_;
    static inline std::unique_ptr<GlRenderer> renderer_;
    static inline std::unique_ptr<Assets::SetHandle> shared_, own_;
};

} // namespace

TEST_F(BoardPixels, EveryBoardInEveryTheme) {
    for (const Theme& theme : Themes)
        for (const BoardSize& size : BoardSizes) {
            SCOPED_TRACE(std::string(theme.Id) + " " + size.Id);
            Node& root = Root().AddChild("Shot");
            auto& camera = root.AddChild("Camera").Add<Camera>();
            camera.HalfHeight = Ui::Canvas::MenuHalfHeight;
            camera.Background = theme.Ground;
            Node& canvasNode = root.AddChild("Canvas");
            auto& canvas = canvasNode.Add<Ui::Canvas>();
            TicTacToeBoard& board = TicTacToeBoard::Build(canvasNode, size.Rows, theme, 940);
            const int n = size.Rows;
            // Blue fills the first K cells of the main diagonal, so with 7 rows and K of 4 these
            // are (0,0) to (3,3). The two red corners lie off that diagonal and overwrite none of
            // them.
            for (int i = 0; i < size.K; ++i)
                board.SetButtonIcon(i, i, PlayerColor::Blue);
            board.SetButtonIcon(0, n - 1, PlayerColor::Red);
            board.SetButtonIcon(n - 1, 0, PlayerColor::Red);
            std::vector<Cell> line;
            for (int i = 0; i < size.K; ++i)
                line.emplace_back(i, i);
            board.ShowWinningLine(line, PlayerColor::Blue);
            Frames(60);
            const Image image = Shoot(std::string(theme.Label) + "-" + std::to_string(n));
            EXPECT_LT(Distance(image, {4, 4}, theme.Ground), 12) << "the ground reaches the corner";
            // The red mark's ring crosses its cell's centre line a third of the way in from its left.
            const Vec2 redCell = canvas.WorldToScreen(board.Button(0, n - 1).GetNode().WorldPosition());
            // The cell size is measured between two neighbouring buttons on the screen, so the
            // probe below scales with the number of rows.
            const float cell = canvas.WorldToScreen(board.Button(0, 1).GetNode().WorldPosition()).x -
                               canvas.WorldToScreen(board.Button(0, 0).GetNode().WorldPosition()).x;
            // For a cell 300 pixels wide this is 69 pixels left of the centre, on the same pixel
            // row.
            const Vec2 onRing = redCell + Vec2(-cell * 0.23f, 0);
            const std::uint8_t* p = image.At(static_cast<int>(onRing.x), static_cast<int>(onRing.y));
            // Comparing red with blue, not with an exact colour, lets one check serve every theme:
            // with blue at 60, red must be at least 101.
            EXPECT_GT(p[0], p[2] + 40) << "red on the ring";
            // The whole tree goes, and a frame passes, before the next board is built with its own
            // camera and canvas.
            root.Destroy();
            Frames(1);
        }
}
