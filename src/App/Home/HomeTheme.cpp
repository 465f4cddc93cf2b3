/*
 * Gives the home screens shared node builders and a guarded way to send analytics. Each builder
 * adds a child to the given parent, sets its rect and look, and returns a reference to the new
 * node or component, so the caller can go on adjusting it.
 */
#include "App/Home/HomeTheme.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Systems/Registries.hpp"

namespace Zintworks::Duomino::HomeTheme {

using namespace Engine;
using namespace Engine::Ui;

Node& Element(Node& parent, std::string_view name, Vec2 size, Anchor anchor, Vec2 offset) {
    Node& node = parent.AddChild(std::string(name));
    Rect& rect = RectOf(node);
    rect.SetSize(size);
    rect.SetAnchor(anchor);
    rect.SetPosition(offset);
    return node;
}

ImageView& Decoration(Node& parent, std::string_view name, const Ui::Picture& sprite, Color tint, Edges insets) {
    Node& node = parent.AddChild(std::string(name));
    RectOf(node).Fill(insets);
    // Without this, a layout on the parent would place the picture as one more item instead of
    // leaving it stretched behind or over the content.
    node.Add<LayoutElement>().IgnoreLayout = true;
    auto& image = node.Add<ImageView>();
    image.SetSprite(sprite);
    image.Tint = tint;
    image.HitTarget = false;
    return image;
}

TextView& Text(Node& parent, std::string_view text, float size, Color color, TextAlign align, bool display) {
    Node& node = parent.AddChild("Text");
    // The box height follows the text size: size 50 gives a box of 600 by 70. The text doesn't
    // wrap, so a longer line needs a wider rect from the caller.
    RectOf(node).SetSize({600, size * 1.4f});
    auto& label = node.Add<TextView>();
    label.SetFont(display ? Theme::DisplayFont : Theme::TextFont);
    label.SetText(text);
    label.Settings.Size = size;
    label.Settings.Align = align;
    label.Settings.VerticalAlign = TextVerticalAlign::Middle;
    label.Settings.Wrap = false;
    label.Tint = color;
    label.HitTarget = false;
    return label;
}

void SendEvent(const std::string& name, const std::vector<ZintTools::AnalyticsParam>& params) {
    try {
        if (auto* source = ZintTools::Analytics::GetSource())
            source->LogEvent(name, params);
    } catch (const std::exception& e) {
        Log::Error("Analytics event {} failed: {}", name, e.what());
    }
}

} // namespace Zintworks::Duomino::HomeTheme
