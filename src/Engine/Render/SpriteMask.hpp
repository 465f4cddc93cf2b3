#pragma once
// A mask on its node: where its sprite's alpha reaches the cutoff, renderers in its range that are set to show
// inside (or outside) a mask are cut. The range is one sorting group and an order interval within it.

#include "Engine/Render/DrawList.hpp"
#include "Engine/Scene/Component.hpp"

namespace Engine {

class SpriteMask : public Component {
public:
    SpriteFrame Frame;
    Vec2 Size{0, 0};
    float AlphaCutoff = 0.2f;
    int SortingGroup = 0;
    int OrderFrom = -2147483647 - 1;
    int OrderTo = 2147483647;

    void Draw(DrawList& list);
};

} // namespace Engine
