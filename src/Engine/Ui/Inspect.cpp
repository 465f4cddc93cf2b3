/*
 * Walks each canvas from its root down and lists the elements that show, carrying the accumulated
 * alpha, the handler state and a stack of clip rectangles through the recursion. Tap tests share
 * one set of hit targets per call, gathered when first needed. A parent is listed before its
 * children, which gives the back to front order.
 */
#include "Engine/Ui/Inspect.hpp"

#include "Engine/Core/PerType.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/Pointers.hpp"

#include <algorithm>
#include <optional>

namespace Engine::Ui {

namespace {
// The casts depend only on a component's class, so their result can be held per type; being active
// and enabled varies by component and is checked each time.
bool Handles(const Node& node) {
    for (int i = 0; i < node.ComponentCount(); ++i) {
        Component& component = node.ComponentAt(i);
        if (!component.IsActiveAndEnabled())
            continue;
        static PerType<bool> handlers;
        if (handlers.Of(component, [](Component& c) {
                return dynamic_cast<PointerClickHandler*>(&c) || dynamic_cast<PointerDownHandler*>(&c);
            }))
            return true;
    }
    return false;
}

// Extremes over the projected corners give an upright box even for a rotated rectangle. Corners
// spanning x 10 to 50 and y 20 to 40 give {10, 20, 40, 20}.
Vec4 ScreenBounds(const Canvas& canvas, const Rect& rect) {
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec3& corner : rect.WorldCorners()) {
        const Vec2 p = canvas.WorldToScreen(corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// `handled`: whether a node above this one handles clicks or downs. A tap reaches an element only through a handler
// on it or above it, so an element with none is not tappable, and its hit test (a walk of the whole screen) is spared.
Node* TapTargetIn(const Hit& hit) {
    // The nearest handler decides: when it is not interactable the result is null, and handlers
    // further up are not tried.
    for (Node* node = hit.Target; node; node = node->Parent())
        if (Handles(*node))
            return Group::InteractableAt(*node) ? node : nullptr;
    return nullptr;
}

// The hit targets, gathered at the first element that needs them.
struct LazyHitTargets {
    std::optional<HitTargets> Targets;
    const HitTargets& Get() {
        if (!Targets)
            Targets.emplace();
        return *Targets;
    }
};

void Visit(const Canvas& canvas, Node& node, float alpha, bool handled, bool tappable, std::vector<ShownElement>& out,
           std::vector<const Rect*>& clips, LazyHitTargets& hits) {
    if (node.IsDestroying() || !node.ActiveInHierarchy())
        return;
    // Stays false when taps are not asked for, so the hit targets are then never gathered.
    handled = tappable && (handled || Handles(node));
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
        // Only the centre is tested, so an element partly outside a clip still counts while its
        // centre is inside.
        const bool insideClips =
            std::all_of(clips.begin(), clips.end(), [&](const Rect* clip) { return clip->ContainsWorld(center); });
        if (shows && insideClips) {
            ShownElement shown{&node, ScreenBounds(canvas, *rect), false};
            if (handled) {
                const Vec4 r = shown.ScreenRect;
                Node* target = TapTargetIn(hits.Get().At({r.x + r.z * 0.5f, r.y + r.w * 0.5f}));
                shown.Tappable = target && (target == &node || node.IsDescendantOf(*target));
            }
            out.push_back(shown);
        }
        // Pushed after the element's own test, so a clip limits its descendants and not itself;
        // the pop after the children leaves siblings unaffected.
        if (parts.Clip && parts.Clip->Enabled()) {
            clips.push_back(rect);
            clipped = true;
        }
    }
    for (int i = 0; i < node.ChildCount(); ++i)
        Visit(canvas, node.Child(i), alpha, handled, tappable, out, clips, hits);
    if (clipped)
        clips.pop_back();
}
} // namespace

Node* TapTarget(Vec2 pixels) {
    return TapTargetIn(Pointers::HitTest(pixels));
}

std::vector<ShownElement> ShownElements(bool tappable) {
    std::vector<ShownElement> out;
    std::vector<const Rect*> clips;
    LazyHitTargets hits;
    for (Canvas* canvas : Canvas::All()) {
        bool handledAbove = false;
        // Visit starts at the canvas node, so handlers on its ancestors have to be found here.
        for (const Node* at = canvas->GetNode().Parent(); tappable && at && !handledAbove; at = at->Parent())
            handledAbove = Handles(*at);
        Visit(*canvas, canvas->GetNode(), 1, handledAbove, tappable, out, clips, hits);
    }
    return out;
}

} // namespace Engine::Ui
