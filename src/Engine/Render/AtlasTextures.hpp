#pragma once
// The renderer's side of the asset sets: a texture for each atlas page, made on first use and dropped when its set
// is freed, and sprite records turned into the frames renderers draw.

#include "Engine/Assets/Assets.hpp"
#include "Engine/Render/DrawList.hpp"

#include <cstdint>

namespace Engine {

class AtlasTextures {
public:
    // The page's texture, or null when no loaded set has that page.
    static const Texture* Page(std::uint32_t pageId);
    // How many page textures exist now.
    static std::size_t Count();
};

// The frame that shows a sprite record: its page's texture, UVs, size, pivot and nine-slice borders.
SpriteFrame ToFrame(const Assets::SpriteRecord& sprite);

} // namespace Engine
