#pragma once
// A board view's building blocks: a child of `parent` centred on `position` (in the parent's frame) with `size`, the
// frame of a cell, a disk, a line or a highlight; and the picture it shows, which takes no taps of its own. Main
// thread.

#include "Engine/Assets/Assets.hpp"
#include "Engine/Scene/Node.hpp"
#include "Engine/Ui/ImageView.hpp"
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

inline Engine::Ui::ImageView& BoardPicture(Engine::Node& node, const char* sprite,
                                           Engine::Color tint = Engine::Colors::White) {
    Engine::Ui::ImageView& image = node.Add<Engine::Ui::ImageView>();
    image.SetSprite(Engine::Assets::Sprite(sprite));
    image.Tint = tint;
    image.HitTarget = false;
    return image;
}

} // namespace Zintworks::Duomino
