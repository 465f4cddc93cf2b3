#pragma once
// The base of every component that draws: where it sorts and how masks treat it. The draw step visits active nodes
// in hierarchy order and calls Draw on each enabled renderer, so siblings later in the tree draw later among equals.

#include "Engine/Render/DrawList.hpp"
#include "Engine/Scene/Component.hpp"

namespace Engine {

class Renderer : public Component {
public:
    // Sorting group first, then the order within it; the node's layer picks the cameras.
    int SortingGroup = 0;
    int SortingOrder = 0;
    MaskInteraction Mask = MaskInteraction::None;

    // Adds this frame's geometry.
    virtual void Draw(DrawList& list) = 0;

protected:
    DrawOrder Order() const {
        return {SortingGroup, SortingOrder, static_cast<std::uint8_t>(GetNode().Layer() & 31), Mask};
    }
};

} // namespace Engine
