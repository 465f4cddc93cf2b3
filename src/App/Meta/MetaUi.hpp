#pragma once
// Small building steps that the meta-game's screens share: an element placed by its centre, and a picture placed so.
// Positions are canvas units from the parent's centre.

#include "Engine/Ui/Build.hpp"

#include <string>

namespace Zintworks::Duomino::MetaUi {

// A node with a rectangle of `size`, centred in its parent at `at`.
inline Engine::Node& Placed(Engine::Node& parent, std::string name, Engine::Vec2 at, Engine::Vec2 size = {0, 0}) {
    Engine::Node& node = parent.AddChild(std::move(name));
    Engine::Ui::Rect& rect = Engine::Ui::RectOf(node);
    rect.SetAnchor(Engine::Ui::Anchor::Center);
    rect.SetSize(size);
    rect.SetPosition(at);
    return node;
}

inline Engine::Ui::ImageView& Picture(Engine::Node& parent, const Engine::Ui::Picture& picture, Engine::Vec2 at,
                                      Engine::Vec2 size, Engine::Color tint = Engine::Colors::White) {
    Engine::Ui::ImageView& image = Engine::Ui::Image(parent, picture, {.Size = size, .Tint = tint});
    Engine::Ui::Place(image.GetNode(), Engine::Ui::Anchor::Center, at);
    return image;
}

} // namespace Zintworks::Duomino::MetaUi
