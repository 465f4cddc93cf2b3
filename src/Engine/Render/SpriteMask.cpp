/*
 * Copies the mask's settings and its node's world matrix into one draw-list entry, with the layer
 * wrapped into 0 to 31, so 33 becomes 1.
 */
#include "Engine/Render/SpriteMask.hpp"

namespace Engine {

void SpriteMask::Draw(DrawList& list) {
    MaskDraw mask;
    mask.Frame = Frame;
    mask.World = GetNode().WorldMatrix();
    mask.Size = Size;
    mask.AlphaCutoff = AlphaCutoff;
    mask.Layer = static_cast<std::uint8_t>(GetNode().Layer() & 31);
    mask.Group = SortingGroup;
    mask.OrderFrom = OrderFrom;
    mask.OrderTo = OrderTo;
    list.Mask(mask);
}

} // namespace Engine
