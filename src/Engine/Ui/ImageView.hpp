#pragma once
// An image on a UI element: a sprite stretched over the rectangle, nine-sliced (corners keep their size), tiled at
// its own size, or filled part-way (a progress bar, a radial timer). Without a sprite it is a flat rectangle of its
// tint. Its native size is what layouts read as its preferred size. A video frame stored as patches (see
// Assets::SpritePatches) is its key frame's sprite with the patches drawn over it, in the same run.

#include "Engine/Assets/SpritePatches.hpp"
#include "Engine/Render/DrawList.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Engine/Ui/Picture.hpp"

#include <string_view>
#include <vector>

namespace Engine::Ui {

enum class ImageMode {
    Auto,   // sliced when the sprite has borders, else stretched
    Simple, // stretched over the rectangle
    Sliced,
    Tiled,
};

class ImageView final : public Graphic, public LayoutSource {
public:
    SpriteFrame Sprite;
    // Drawn over the sprite, from its page, when it is stretched over the rectangle (not sliced, tiled or filled).
    std::vector<Assets::SpritePatch> Patches;
    ImageMode Mode = ImageMode::Auto;
    // Tiled: how far the pattern has run, in tiles (0.5 shifts it by half a tile); what leaves one edge comes in at
    // the other, so a growing offset scrolls it.
    Vec2 ScrollOffset{0, 0};
    // Shows the whole sprite at its own aspect inside the rectangle.
    bool PreserveAspect = false;
    bool FlipX = false, FlipY = false;
    // Horizontal and vertical fills grow from the left or bottom (or the other side with FillFromEnd); radial grows
    // clockwise from the top (counter-clockwise with FillFromEnd).
    FillMethod Fill = FillMethod::None;
    float FillAmount = 1;
    bool FillFromEnd = false;

    // A sprite of the loaded sets, with no patches.
    void SetSprite(const Picture& picture) {
        Sprite = picture.Frame();
        Patches.clear();
    }
    Vec2 NativeSize() const { return Sprite.Texture ? Sprite.Size : Vec2(0); }

    LayoutSizes Measure(Axis axis, Rect& self, std::span<Rect* const> children) override;
    void Draw(DrawContext& context, float alpha) override;

private:
    void DrawPatches(DrawContext& context, Box box, std::uint32_t color);
    void DrawSliced(DrawContext& context, Box box, std::uint32_t color, Vec2 uv0, Vec2 uv1);
    void DrawTiled(DrawContext& context, Box box, std::uint32_t color, Vec2 uv0, Vec2 uv1);
    void DrawRadial(DrawContext& context, Box box, std::uint32_t color, Vec2 uv0, Vec2 uv1);
};

} // namespace Engine::Ui
