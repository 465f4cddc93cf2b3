#pragma once
// Video frames stored as what moves. The asset pipeline keeps the first frame of a video whole and each later frame
// as its key frame plus patches: the rectangles where it differs, drawn over the key from the same page. Such a
// frame's sprite (Assets::Sprite) is the key frame's picture; its patches come from here. Main thread.

#include "Engine/Assets/Assets.hpp"

#include <string_view>
#include <vector>

namespace Engine::Assets {

// One patch: the part `At` of the frame (fractions of its size, (0, 0) at its top-left) shows `Uv` of the frame's
// page (texture coordinates, as SpriteRecord::Uv).
struct SpritePatch {
    UvRect Uv;
    UvRect At;
};

// The patches of sprite NAME, from the loaded set that gives Sprite(NAME); empty for a whole picture or an unknown
// name (which Sprite reports).
std::vector<SpritePatch> SpritePatches(std::string_view name);

} // namespace Engine::Assets
