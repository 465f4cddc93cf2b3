#pragma once
// A board view's building block: a child of `parent` centred on `position` (in the parent's frame) with `size`, the
// frame of a cell, a disk, a line or a highlight. Main thread.

#include "Engine/Scene/Node.hpp"
#include "Engine/Ui/Rect.hpp"

#include <string>
#include <utility>

namespace Zintworks::Duomino {

inline Engine::Node& BoardElement(Engine::Node& parent, std::string name, Engine::Vec2 position, Engine::Vec2 size) {
    Engine::Node& node = parent.AddChild(std::move(name));
    Engine::Ui::Rect& rect = Engine::Ui::RectOf(node);
    rect.SetAnchor(Engine::Ui::Anchor::Center);
    rect.SetSize(size);
    rect.SetPosition(position);
    return node;
}

} // namespace Zintworks::Duomino
