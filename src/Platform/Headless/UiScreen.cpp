// What the UI layer shows, as the driver sees it: the "nodes" request, taps by text and node, the monkey's targets,
// and `until` a node or a text shows (the text condition reads the same list).

#include "Platform/Headless/Driver.hpp"
#include "Platform/Headless/DriverRegistry.hpp"

#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Inspect.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Engine/Ui/TextView.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace Platform {

namespace {

// Node names from below the scene's root down to `node`.
std::string PathOf(const Engine::Node& node) {
    std::vector<const std::string*> names;
    for (const Engine::Node* at = &node; at && at->Parent(); at = at->Parent())
        names.push_back(&at->Name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        path += fmt::format("{}{}", path.empty() ? "" : "/", **it);
    return path;
}

std::vector<ScreenNode> Shown() {
    std::vector<ScreenNode> nodes;
    for (const Engine::Ui::ShownElement& shown : Engine::Ui::ShownElements()) {
        ScreenNode node;
        node.Path = PathOf(*shown.Target);
        node.Name = shown.Target->Name();
        node.Rect = {shown.ScreenRect.x, shown.ScreenRect.y, shown.ScreenRect.z, shown.ScreenRect.w};
        if (const auto* text = shown.Target->Get<Engine::Ui::TextView>())
            node.Text = text->PlainText();
        node.Tappable = shown.Tappable;
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// Whether the node, or one it lies inside (below the scene's root), is named one of `names`: OnPath without the path.
bool OnAnyPathOf(const Engine::Node& node, const std::vector<std::string>& names) {
    for (const Engine::Node* at = &node; at && at->Parent(); at = at->Parent())
        if (std::find(names.begin(), names.end(), at->Name()) != names.end())
            return true;
    return false;
}

void TouchTargets(const std::vector<std::string>& spare, std::vector<ScreenRect>* targets,
                  std::vector<ScreenRect>& spared) {
    for (const Engine::Ui::ShownElement& shown : Engine::Ui::ShownElements(targets != nullptr)) {
        const ScreenRect rect{shown.ScreenRect.x, shown.ScreenRect.y, shown.ScreenRect.z, shown.ScreenRect.w};
        if (!spare.empty() && OnAnyPathOf(*shown.Target, spare))
            spared.push_back(rect);
        else if (targets && shown.Tappable)
            targets->push_back(rect);
    }
}

// A node shows when it or something inside it is shown by the UI, or, for a node that is no UI element (a sprite
// or a board in the world), when it is active.
bool NodeShows(std::string_view name) {
    if (const InventoryProvider& inventory = DriverRegistry::Inventory())
        for (const ScreenNode& node : inventory())
            if (OnPath(node, name))
                return true;
    bool world = false;
    auto visit = [&](const Engine::Node& node) {
        world = node.Parent() && node.Name() == name && !Engine::Ui::FindRect(node);
        return !world;
    };
    Engine::SceneManager::Current().Root().Walk(false, visit);
    if (!world)
        Engine::SceneManager::Persistent().Root().Walk(false, visit);
    return world;
}

std::string Text(const Json& value, const char* key) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        throw RequestError(fmt::format("'{}' must be a text", key));
    return value.get<std::string>();
}

void RegisterUiScreen() {
    DriverRegistry::SetInventory(Shown);
    DriverRegistry::SetTouchTargets(TouchTargets);
    DriverRegistry::AddCondition("node", [](Driver&, const Json& value) {
        return Condition{[name = Text(value, "node")] { return NodeShows(name); }};
    });
}

} // namespace

DUOMINO_DRIVER_EXTENSION(RegisterUiScreen);

} // namespace Platform
