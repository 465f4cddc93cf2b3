/*
 * Creates UI nodes for the match's screens and maps each seat to its colours and pips. Image and
 * DisplayText both start from Element, which adds the child and sizes its rect, then add one
 * component and return it for further tuning. Fixed is applied separately, to a node that must
 * also hold its size inside a layout.
 */
#include "App/Match/MatchArt.hpp"

#include "Engine/Ui/Layout.hpp"

namespace Zintworks::Duomino::MatchArt {

using namespace Engine;
using namespace Engine::Ui;

Node& Element(Node& parent, std::string name, Vec2 size) {
    Node& node = parent.AddChild(std::move(name));
    Rect& rect = RectOf(node);
    // One positive side is enough to set both: {0, 40} gives a width of 0.
    if (size.x > 0 || size.y > 0)
        rect.SetSize(size);
    return node;
}

void Fixed(Node& node, Vec2 size) {
    // The rect serves parents that don't lay out their children; a stack goes by the
    // LayoutElement, where equal least and preferred sizes ask for just this much.
    RectOf(node).SetSize(size);
    auto& element = node.GetOrAdd<LayoutElement>();
    element.MinWidth = element.PreferredWidth = size.x;
    element.MinHeight = element.PreferredHeight = size.y;
}

ImageView& Image(Node& parent, std::string name, const Ui::Picture& picture, Vec2 size, Color tint, bool sliced) {
    Node& node = Element(parent, std::move(name), size);
    auto& image = node.Add<ImageView>();
    image.SetSprite(picture);
    image.Tint = tint;
    // A sliced picture has to stretch with its box, so it gives up its aspect.
    image.PreserveAspect = !sliced;
    if (sliced)
        image.Mode = ImageMode::Sliced;
    image.HitTarget = false;
    return image;
}

TextView& DisplayText(Node& parent, std::string name, std::string_view text, float size, Color color, Vec2 box) {
    Node& node = Element(parent, std::move(name), box);
    auto& label = node.Add<TextView>();
    label.SetFont(Theme::DisplayFont);
    label.SetText(text);
    label.Settings.Size = size;
    label.Settings.AutoSize = true;
    label.Settings.MinSize = Theme::Type::Small;
    label.Settings.MaxSize = size;
    label.Settings.Wrap = false;
    label.Settings.Align = TextAlign::Center;
    label.Settings.VerticalAlign = TextVerticalAlign::Middle;
    label.Tint = color;
    return label;
}

Swatch SwatchOf(PlayerColor color) {
    switch (color) {
    case PlayerColor::Red: return Theme::Red;
    case PlayerColor::Green: return Theme::Green;
    case PlayerColor::Yellow: return Theme::Yellow;
    // Blue also serves None and any other value, so a caller gets a usable swatch for every input.
    default: return Theme::Blue;
    }
}

const char* PipsOf(PlayerColor color) {
    switch (color) {
    case PlayerColor::Red: return "Pip2";
    case PlayerColor::Green: return "Pip3";
    case PlayerColor::Yellow: return "Pip4";
    default: return "Pip1";
    }
}

} // namespace Zintworks::Duomino::MatchArt
