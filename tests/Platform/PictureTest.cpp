// The driver's pictures, on the surfaceless context. Apart from the other driver tests because the system's software
// rasteriser runs threads of its own that the thread checker cannot see into.
#include "Platform/Headless/Driver.hpp"

#include "Engine/Assets/Decode.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Render/Texture.hpp"
#include "Engine/Scene/Scene.hpp"

#include <gtest/gtest.h>

#include <array>
#include <fstream>

using namespace Platform;
using Engine::Node;

TEST(DriverRuns, APictureIsTheFrameBuiltLastAndTakesNoTime) {
    TemporaryFolder folder;
    Driver driver({.Width = 108, .Height = 192});
    // A red background and a blue square of a fifth of the height in the middle.
    Engine::SceneManager::Register("Picture", [](Node& root) {
        root.AddChild("Camera").Add<Engine::Camera>().Background = Engine::Color::Rgba(1, 0, 0);
        auto& sprite = root.AddChild("Square").Add<Engine::SpriteRenderer>();
        sprite.SetTexture(Engine::Texture::Create(Engine::Image::Filled(4, 4, Engine::Color::Rgba(0, 0, 1))), {2, 2});
    });
    Engine::SceneManager::Load("Picture");
    driver.RunFrames(2);
    const double time = driver.Time();
    const auto file = (folder.Path() / "shot.png").string();
    const Json answer = driver.Request(Json{{"do", "shot"}, {"file", file}});
    ASSERT_EQ(answer["ok"], true) << answer;
    EXPECT_EQ(answer["time"].get<double>(), time);

    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    const auto page = Engine::Assets::DecodePng(bytes, error);
    ASSERT_TRUE(page) << error;
    ASSERT_EQ(page->Width, 108);
    ASSERT_EQ(page->Height, 192);
    auto pixel = [&](int x, int y) {
        const std::uint8_t* p = &page->Pixels[(std::size_t(y) * page->Width + x) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(5, 5), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(pixel(54, 96), (std::array<int, 3>{0, 0, 255}));

    const Json stats = driver.TakeStats();
    EXPECT_GE(stats["draw_calls"].get<double>(), 1);
    EXPECT_GT(stats["texture_bytes"].get<double>(), 0);

    const Json bad = driver.Request(Json{{"do", "shot"}, {"file", (folder.Path() / "no" / "such.png").string()}});
    EXPECT_EQ(bad["ok"], false);
}
