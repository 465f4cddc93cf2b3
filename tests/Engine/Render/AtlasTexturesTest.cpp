// Atlas pages become textures on first use and go with their set.
#include "Engine/Render/AtlasTextures.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Render/Texture.hpp"
#include "Engine/Scene/Node.hpp"
#include "Support/ScratchName.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

TEST(AtlasTextures, PagesBecomeTexturesWhileTheirSetIsLoaded) {
    // The process tag is part of the directory name. Clearing it first matters because a failed
    // ASSERT returns before the cleanup at the end and leaves files behind.
    const fs::path root = fs::temp_directory_path() / ("duomino-atlas-" + TestSupport::ProcessTag());
    fs::remove_all(root);
    fs::create_directories(root / "toy");
    std::vector<std::uint8_t> rgba(8 * 4 * 4, 255);
    ASSERT_TRUE(stbi_write_png((root / "toy/page0.png").c_str(), 8, 4, 4, rgba.data(), 8 * 4));
    std::ofstream(root / "toy/manifest.json") << R"({
      "set": "toy", "version": 1,
      "pages": [{"file": "page0.png", "width": 8, "height": 4}],
      "sprites": {"Panel": {"page": 0, "rect": [4, 0, 4, 4], "size": [8, 8], "pivot": [0.5, 0.5],
                            "slice": [2, 1, 2, 3]}}
    })";
    Assets::SetRoot(root);
    // A baseline, so the checks hold even if pages from elsewhere in the process are already
    // counted.
    const std::size_t before = AtlasTextures::Count();
    {
        // The handle lives for this block only; the node below is declared after it and so is
        // destroyed first.
        Assets::SetHandle toy = Assets::Load("toy");
        ASSERT_TRUE(toy);
        const Assets::SpriteRecord panel = Assets::Sprite("Panel");
        ASSERT_TRUE(panel.Found);
        const SpriteFrame frame = ToFrame(panel);
        ASSERT_NE(frame.Texture, nullptr);
        EXPECT_EQ(frame.Texture->Width(), 8);
        EXPECT_EQ(frame.Texture->Height(), 4);
        EXPECT_EQ(frame.Texture, AtlasTextures::Page(panel.Page));
        // The rect starts at x 4 on a page 8 wide, so u runs from 4/8 = 0.5 to 8/8 = 1; it takes
        // the full height of 4, so v runs from 0 to 1.
        EXPECT_EQ(frame.UvMin, Vec2(0.5f, 0));
        EXPECT_EQ(frame.UvMax, Vec2(1, 1));
        // The manifest's "size" decides this, not the 4 x 4 rect.
        EXPECT_EQ(frame.Size, Vec2(8, 8));
        // Left, bottom, right, top, as the draw list takes them.
        EXPECT_EQ(frame.Border, Vec4(panel.Slice.Left, panel.Slice.Bottom, panel.Slice.Right, panel.Slice.Top));
        // ToFrame and Page both asked for the same page, yet it counts once.
        EXPECT_EQ(AtlasTextures::Count(), before + 1);

        Node node;
        auto& sprite = node.Add<SpriteRenderer>();
        sprite.SetSprite(panel);
        EXPECT_EQ(sprite.Mode, SpriteMode::Sliced);
        EXPECT_EQ(sprite.Frame.Texture, frame.Texture);
    }
    Assets::Collect();
    EXPECT_EQ(AtlasTextures::Count(), before);
    fs::remove_all(root);
}
