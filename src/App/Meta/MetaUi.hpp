#pragma once
// Small building steps that the meta-game's screens share: an element placed by its centre, a picture placed so, and
// the close button of a whole-screen page. Positions are canvas units from the parent's centre.

#include "App/UI/Widgets/CloseButton.hpp"
#include "Engine/Ui/Build.hpp"

#include <functional>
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

// The close button of a whole-screen page, at its top left a margin in from both edges: the shared close button in a
// slot named "CloseSlot", which it gives (the page shows and hides the slot). A tap runs `onClick`.
inline Engine::Node& CloseSlot(Engine::Node& parent, std::function<void()> onClick) {
    Engine::Node& slot = Placed(parent, "CloseSlot", {0, 0}, {128, 142});
    Engine::Ui::Place(slot, Engine::Ui::Anchor::TopLeft, {Engine::Ui::Theme::Margin, -Engine::Ui::Theme::Margin});
    Engine::Ui::Button& close = Widgets::CloseButton(slot);
    Engine::Ui::Place(close.GetNode(), Engine::Ui::Anchor::Top);
    close.OnClick = std::move(onClick);
    return slot;
}

} // namespace Zintworks::Duomino::MetaUi
