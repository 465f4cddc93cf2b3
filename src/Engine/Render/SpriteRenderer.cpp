/*
 * Chooses what a node shows and, on each Draw, copies those settings with the node's world matrix
 * into the draw list.
 */
#include "Engine/Render/SpriteRenderer.hpp"

#include "Engine/Render/AtlasTextures.hpp"
#include "Engine/Render/Texture.hpp"

namespace Engine {

void SpriteRenderer::SetSprite(const Assets::SpriteRecord& sprite) {
    Frame = ToFrame(sprite);
    // A sprite without borders leaves Mode alone, so a mode chosen beforehand survives.
    if (sprite.IsNineSlice())
        Mode = SpriteMode::Sliced;
    KeepTexture.reset();
}

void SpriteRenderer::SetTexture(std::shared_ptr<const Texture> texture, Vec2 size) {
    Frame = {};
    // The frame holds a bare pointer, taken before the move below empties `texture`; KeepTexture
    // is what keeps the pixels alive.
    Frame.Texture = texture.get();
    Frame.Size = size;
    KeepTexture = std::move(texture);
}

void SpriteRenderer::Draw(DrawList& list) {
    SpriteDraw sprite;
    sprite.Frame = Frame;
    sprite.World = GetNode().WorldMatrix();
    sprite.Size = Size;
    sprite.Tint = Tint;
    sprite.Alpha = Alpha;
    sprite.FlipX = FlipX;
    sprite.FlipY = FlipY;
    sprite.Mode = Mode;
    sprite.Fill = Fill;
    sprite.FillAmount = FillAmount;
    sprite.FillFromEnd = FillFromEnd;
    sprite.UvScale = UvScale;
    sprite.UvOffset = UvOffset;
    list.Sprite(sprite, Order());
}

} // namespace Engine
