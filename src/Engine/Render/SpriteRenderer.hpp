#pragma once
// Draws a sprite on its node: simple, nine-sliced or tiled, optionally filled, tinted, flipped and with UV scrolling.
// The frame's texture belongs to its atlas (or to `KeepTexture`), which must outlive the frame it is drawn in.

#include "Engine/Assets/Assets.hpp"
#include "Engine/Render/Renderer.hpp"

#include <memory>

namespace Engine {

class SpriteRenderer : public Renderer {
public:
    SpriteFrame Frame;
    // Drawn size in local units; zero means the frame's native size.
    Vec2 Size{0, 0};
    Color Tint = Colors::White;
    float Alpha = 1;
    bool FlipX = false, FlipY = false;
    SpriteMode Mode = SpriteMode::Simple;
    FillMethod Fill = FillMethod::None;
    float FillAmount = 1;
    bool FillFromEnd = false;
    Vec2 UvScale{1, 1}, UvOffset{0, 0};
    // Holds a texture that nothing else owns (a render texture shown in the world, a picture made at run time).
    std::shared_ptr<const Texture> KeepTexture;

    // Shows a sprite of the loaded asset sets (from Assets::Sprite with the name as a literal), sliced when it has
    // borders.
    void SetSprite(const Assets::SpriteRecord& sprite);
    // Shows the whole of `texture` at `size` units, keeping it alive.
    void SetTexture(std::shared_ptr<const Texture> texture, Vec2 size);
    // The drawn size, native when Size is zero.
    Vec2 DrawnSize() const { return (Size.x != 0 || Size.y != 0) ? Size : Frame.Size; }

    void Draw(DrawList& list) override;
};

} // namespace Engine
