/*
 * Tests a local point against the node's rectangle; no Rect, no hit.
 */
#include "Engine/Ui/Graphic.hpp"

namespace Engine::Ui {

bool Graphic::HitsLocal(Vec2 local) const {
    const Rect* rect = FindRect(GetNode());
    return rect && rect->LocalBox().Contains(local);
}

} // namespace Engine::Ui
