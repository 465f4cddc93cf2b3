#include "Engine/Ui/Inspect.hpp"

#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/Pointers.hpp"

#include <algorithm>

namespace Engine::Ui {

namespace {
bool Handles(const Node& node) {
    for (int i = 0; i < node.ComponentCount(); ++i) {
        Component& component = node.ComponentAt(i);
        if (!component.IsActiveAndEnabled())
            continue;
        if (dynamic_cast<PointerClickHandler*>(&component) || dynamic_cast<PointerDownHandler*>(&component))
            return true;
    }
    return false;
}

Vec4 ScreenBounds(const Canvas& canvas, const Rect& rect) {
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec3& corner : rect.WorldCorners()) {
        const Vec2 p = canvas.WorldToScreen(corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void Visit(const Canvas& canvas, Node& node, float alpha, std::vector<ShownElement>& out,
           std::vector<const Rect*>& clips) {
    if (node.IsDestroying() || !node.ActiveInHierarchy())
        return;
    const Rect* rect = FindRect(node);
    bool clipped = false;
    if (rect) {
        const ElementParts& parts = rect->Parts();
        if (parts.Group && parts.Group->Enabled())
            alpha = (parts.Group->IgnoreParentGroups ? 1.0f : alpha) * parts.Group->Alpha;
        if (alpha <= 0)
            return;
        const bool shows = std::any_of(parts.Graphics.begin(), parts.Graphics.end(),
                                       [](const Graphic* g) { return g->IsActiveAndEnabled(); });
        const Vec3 center = rect->WorldCenter();
        const bool insideClips =
            std::all_of(clips.begin(), clips.end(), [&](const Rect* clip) { return clip->ContainsWorld(center); });
        if (shows && insideClips) {
            ShownElement shown{&node, ScreenBounds(canvas, *rect), false};
            const Vec4 r = shown.ScreenRect;
            Node* target = TapTarget({r.x + r.z * 0.5f, r.y + r.w * 0.5f});
            shown.Tappable = target && (target == &node || node.IsDescendantOf(*target));
            out.push_back(shown);
        }
        if (parts.Clip && parts.Clip->Enabled()) {
            clips.push_back(rect);
            clipped = true;
        }
    }
    for (int i = 0; i < node.ChildCount(); ++i)
        Visit(canvas, node.Child(i), alpha, out, clips);
    if (clipped)
        clips.pop_back();
}
} // namespace

Node* TapTarget(Vec2 pixels) {
    const Hit hit = Pointers::HitTest(pixels);
    for (Node* node = hit.Target; node; node = node->Parent())
        if (Handles(*node))
            return Group::InteractableAt(*node) ? node : nullptr;
    return nullptr;
}

std::vector<ShownElement> ShownElements() {
    std::vector<ShownElement> out;
    std::vector<const Rect*> clips;
    for (Canvas* canvas : Canvas::All())
        Visit(*canvas, canvas->GetNode(), 1, out, clips);
    return out;
}

} // namespace Engine::Ui
