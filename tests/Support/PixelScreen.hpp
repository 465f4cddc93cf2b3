#pragma once
// The drawing surface of a pixel test: one GL context for the process (a process has only one), resized for each
// screen shape, with one renderer drawing into it; and what the pixel tests check of its pictures. Each picture is
// written beside the test binary (or to $DUOMINO_SHOT_DIR) to be looked at beside the look's picture.

#include "Engine/Core/Screen.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Render/GlRenderer.hpp"
#include "Engine/Render/Graphics.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Ui/Inspect.hpp"
#include "Platform/Headless/GlContext.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace TestSupport {

// "PREFIX-NAME-WxH.png".
inline std::string ShotFile(const std::string& prefix, const std::string& name, glm::ivec2 size) {
    return prefix + "-" + name + "-" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
}
inline void SaveShot(const Engine::Image& image, const std::string& file) {
    const char* dir = std::getenv("DUOMINO_SHOT_DIR");
    const auto path = (dir ? std::filesystem::path(dir) : std::filesystem::current_path()) / file;
    std::string error;
    EXPECT_TRUE(Platform::WritePng(image, path.string(), error)) << error;
}
// The pixel at `at` (from the top left) is `expected`, to within `tolerance` of 255 in each colour.
inline void ExpectColor(const Engine::Image& image, Engine::Vec2 at, Engine::Color expected, const std::string& what,
                        int tolerance = 8) {
    const std::uint8_t* p = image.At(static_cast<int>(at.x), static_cast<int>(at.y));
    const float e[3]{expected.R, expected.G, expected.B};
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(p[c], static_cast<int>(e[c] * 255 + 0.5f), tolerance) << what << " at " << at.x << ", " << at.y;
}
// The element lies inside a screen of `size` pixels.
inline void ExpectOnScreen(const Engine::Ui::ShownElement& shown, glm::ivec2 size, const std::string& what) {
    EXPECT_GE(shown.ScreenRect.x, -0.5f) << what;
    EXPECT_GE(shown.ScreenRect.y, -0.5f) << what;
    EXPECT_LE(shown.ScreenRect.x + shown.ScreenRect.z, size.x + 0.5f) << what;
    EXPECT_LE(shown.ScreenRect.y + shown.ScreenRect.w, size.y + 0.5f) << what;
}

class PixelScreen {
public:
    // False, with the reason in `error`, where no context can be made.
    bool Open(std::string& error) {
        context_ = Platform::GlContext::Create({1080, 1920}, error);
        if (!context_)
            return false;
        renderer_ = std::make_unique<Engine::GlRenderer>();
        return true;
    }
    void Close() {
        Engine::Graphics::SetRenderer(nullptr);
        renderer_.reset();
        context_.reset();
    }
    bool IsOpen() const { return context_ != nullptr; }
    // Draws into the surface at `size` pixels, and makes that the screen's size. Frames build their draw lists but
    // rasterise only for a picture (Shoot): a frame rasterised on the software context under the sanitizers costs
    // far more than the test's own work.
    void Use(glm::ivec2 size) {
        context_->Resize(size);
        Engine::Graphics::SetRenderer(renderer_.get(), context_->Framebuffer());
        Engine::Screen::Set({static_cast<float>(size.x), static_cast<float>(size.y)});
        Engine::Runtime::SetRasterise(false);
    }
    Engine::Image Read() { return context_->ReadPixels(); }
    // Rasterises two frames and writes what they drew to `file`, which it gives back; later frames rasterise no more.
    Engine::Image Shoot(const std::string& file) {
        Engine::Runtime::SetRasterise(true);
        Engine::Runtime::Frame(Engine::Time::FrameSeconds);
        Engine::Runtime::Frame(Engine::Time::FrameSeconds);
        Engine::Runtime::SetRasterise(false);
        Engine::Image image = Read();
        SaveShot(image, file);
        return image;
    }

private:
    std::unique_ptr<Platform::GlContext> context_;
    std::unique_ptr<Engine::GlRenderer> renderer_;
};

// The screen shapes every picture is taken at: 9:16, 9:21 and 3:4.
inline constexpr std::array<glm::ivec2, 3> PixelShapes{{{1080, 1920}, {1080, 2520}, {1440, 1920}}};
// A shape as part of a test's name: 1080x1920.
inline std::string ShapeName(glm::ivec2 size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

// A fixture over `Base` that draws into one PixelScreen for the whole suite, opened after Base's suite set-up and
// closed before its tear-down; after each test nothing draws any more.
template <class Base>
class PixelFixture : public Base {
protected:
    static void SetUpTestSuite() {
        Base::SetUpTestSuite();
        OpenScreen();
    }
    static void TearDownTestSuite() {
        screen_.Close();
        Base::TearDownTestSuite();
    }
    static void OpenScreen() {
        std::string error;
        ASSERT_TRUE(screen_.Open(error)) << error;
    }
    void TearDown() override {
        Engine::Graphics::SetRenderer(nullptr);
        Engine::Runtime::SetRasterise(false);
        Base::TearDown();
    }
    // Draws at `size` from the next frame on, and runs that frame.
    static void UseScreen(glm::ivec2 size) {
        ASSERT_TRUE(screen_.IsOpen());
        screen_.Use(size);
        Engine::Runtime::Frame(Engine::Time::FrameSeconds);
    }

    static inline PixelScreen screen_;
};

} // namespace TestSupport
