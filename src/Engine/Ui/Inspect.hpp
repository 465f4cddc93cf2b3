#pragma once
// What the UI shows, for tools and flow tests (the driver's "nodes" and taps by name): every visible element with a
// graphic, back to front, with its screen rectangle and whether a tap at its centre would reach a handler on it or
// above it.

#include "Engine/Core/Math.hpp"

#include <vector>

namespace Engine {
class Node;
}

namespace Engine::Ui {

struct ShownElement {
    Node* Target = nullptr;
    // Screen pixels from the top left: x, y, width, height of the rectangle's bounds.
    Vec4 ScreenRect{0};
    bool Tappable = false;
};

// Elements that are active, not fully faded out and inside their clips. Without `tappable` none is tested for taps
// (each such test is a hit test), and all read as not tappable.
std::vector<ShownElement> ShownElements(bool tappable = true);

// Whether a tap at this screen position would reach a click or down handler, and on which node.
Node* TapTarget(Vec2 pixels);

} // namespace Engine::Ui
