/*
 * Turns a frame's touches into pointer events on scene nodes. Dispatch keeps one PointerState per
 * finger and takes it through Press, then UpdateHover and ProcessDrag while it is held, then
 * Release. The hit node comes from walking the canvases front to back, and handlers are looked up
 * from that node upwards. HitTargets gathers the same targets into flat arrays for many queries,
 * so Gather and At must keep the order, clip and group rules of HitIn. State holds nodes through
 * Ref because a handler may destroy them between two events.
 */
#include "Engine/Ui/Pointers.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/TextField.hpp"

#include <algorithm>
#include <typeinfo>
#include <vector>

namespace Engine::Ui {

Vec3 PointerEvent::ToWorld(Vec2 pixels) const {
    return Canvas ? Canvas->ScreenToWorld(pixels) : Vec3(pixels, 0);
}

namespace {

// What one finger carries from frame to frame. The node references are read again through Get
// before use, since any handler may have removed the node in the meantime.
struct PointerState {
    int Finger = 0;
    Vec2 PressPosition{0};
    Vec3 PressWorld{0};
    // The hovered node and its ancestors, outermost first, each with whether it was told of the enter (only those
    // are told of the exit).
    struct Hovered {
        Ref<Engine::Node> Target;
        bool Entered = false;
    };
    std::vector<Hovered> Hover;
    Ref<Node> HoverLeaf;
    Ref<Node> Pressed;
    Ref<Node> Drag;
    Ref<Ui::Canvas> Canvas;
    bool Dragging = false;
    // Set by a press and cleared when a drag goes to a node other than the pressed one. A node
    // that is both pressed and dragged can therefore still be clicked when the finger lifts over
    // it.
    bool EligibleForClick = false;
    bool UseDragThreshold = true;
    // Cleared at the start of each Dispatch; a state still unset at the end has no touch any more
    // and is dropped.
    bool Seen = false;
};

struct State {
    std::vector<PointerState> Pointers;
    // Pixels; a negative value means none was set and DragThreshold derives one from the screen.
    float Threshold = -1;
    bool ThresholdEnabled = true;
};
State& Get() {
    static State state;
    return state;
}

template <class Handler>
bool HasHandler(const Node& node) {
    for (int i = 0; i < node.ComponentCount(); ++i) {
        Component& component = node.ComponentAt(i);
        if (component.IsActiveAndEnabled() && !component.IsDestroying() && dynamic_cast<Handler*>(&component))
            return true;
    }
    return false;
}

// Calls every active handler component on the node. Handlers may add or remove components as they run.
template <class Handler, class Call>
void Send(Node* node, Call&& call) {
    // Callers pass Ref results straight in, so null is normal here: the target may have gone since
    // the event was decided.
    if (!node || node->IsDestroying())
        return;
    // The count is read again on every pass, because a handler can change the component list while
    // the loop runs.
    for (int i = 0; i < node->ComponentCount(); ++i) {
        Component& component = node->ComponentAt(i);
        if (!component.IsActiveAndEnabled() || component.IsDestroying())
            continue;
        auto* handler = dynamic_cast<Handler*>(&component);
        if (!handler)
            continue;
        // A throwing handler is logged and the loop goes on, so the node's other handlers and the
        // pointer's own bookkeeping still run.
        try {
            call(*handler);
        } catch (const std::exception& e) {
            Log::Error("Pointer handler {} on '{}' failed: {}", typeid(component).name(), node->Name(), e.what());
        } catch (...) {
            Log::Error("Pointer handler {} on '{}' failed.", typeid(component).name(), node->Name());
        }
    }
}

// The nearest node from `from` upwards with an interactable handler of this kind.
template <class Handler>
Node* FindHandler(Node* from) {
    // A node whose handler is not interactable is passed over, not treated as a stop: a press on a
    // disabled button inside an interactable clickable panel goes to the panel.
    for (Node* node = from; node; node = node->Parent())
        if (!node->IsDestroying() && HasHandler<Handler>(*node) && Group::InteractableAt(*node))
            return node;
    return nullptr;
}

// Whether touches reach what lies inside the node, given whether they reach its parent's.
bool BlocksInside(const ElementParts* parts, bool blocks) {
    // An enabled group blocks only if its own flag is on and the parent's state lets touches
    // through, unless it ignores parent groups. With blocks false outside, a group with
    // IgnoreParentGroups and BlocksTouches both on gives true again for its subtree.
    if (const Group* group = parts ? parts->Group : nullptr; group && group->Enabled())
        return (group->IgnoreParentGroups || blocks) && group->BlocksTouches;
    return blocks;
}

// The node's rectangle when it clips what lies inside it (and itself) to it.
const Rect* ClipOf(const Rect* rect, const ElementParts* parts) {
    return parts && parts->Clip && parts->Clip->Enabled() ? rect : nullptr;
}

bool IsHitTarget(const Graphic& graphic) {
    return graphic.HitTarget && graphic.IsActiveAndEnabled() && !graphic.IsDestroying();
}

// Depth-first search for the front target: children are tried before their parent and the last
// child first, the reverse of drawing order. The first match ends the whole walk.
Node* HitIn(Node& node, Vec3 world, bool blocks) {
    if (node.IsDestroying() || !node.ActiveInHierarchy())
        return nullptr;
    const Rect* rect = FindRect(node);
    const ElementParts* parts = rect ? &rect->Parts() : nullptr;
    // A false result does not cut the subtree off, since a group further down may ignore its
    // parents and take touches again. It only keeps this node from being hit, below.
    blocks = BlocksInside(parts, blocks);
    // Tested before the children, so a point outside the clip rules out the node and everything
    // under it.
    if (const Rect* clip = ClipOf(rect, parts); clip && !clip->ContainsWorld(world))
        return nullptr;
    for (int i = node.ChildCount() - 1; i >= 0; --i)
        if (Node* hit = HitIn(node.Child(i), world, blocks))
            return hit;
    if (!blocks || !parts || parts->Graphics.empty())
        return nullptr;
    bool local = false;
    Vec2 point{0};
    for (Graphic* graphic : parts->Graphics) {
        if (!IsHitTarget(*graphic))
            continue;
        // The inverse transform is worked out once, and only when the node has a graphic that can
        // be hit.
        if (!local) {
            point = Vec2(node.InverseTransformPoint(world));
            local = true;
        }
        if (graphic->HitsLocal(point))
            return &node;
    }
    return nullptr;
}

Hit HitOn(Node& target, Canvas* canvas, Vec3 world) {
    const Rect* rect = FindRect(target);
    // The node's first graphic is reported, which need not be the one whose shape contained the
    // point.
    Graphic* graphic = rect && !rect->Parts().Graphics.empty() ? rect->Parts().Graphics.front() : nullptr;
    return {&target, graphic, canvas, world};
}

PointerEvent MakeEvent(const PointerState& state, const Touch& touch, Node* hit) {
    PointerEvent event;
    event.FingerId = state.Finger;
    event.Position = touch.Position;
    event.PressPosition = state.PressPosition;
    event.Delta = touch.Delta;
    // The canvas comes from the state, not from the current hit, so a finger that slides over
    // another canvas keeps getting world positions on the plane it started on.
    event.Canvas = state.Canvas.Get();
    event.WorldPosition = event.Canvas ? event.Canvas->ScreenToWorld(touch.Position) : Vec3(touch.Position, 0);
    event.PressWorldPosition = state.PressWorld;
    event.Hit = hit;
    event.Pressed = state.Pressed.Get();
    event.Dragging = state.Dragging;
    event.UseDragThreshold = state.UseDragThreshold;
    return event;
}

// Sends exits to what the finger left (innermost first) and enters to what it reached (outermost first).
void UpdateHover(PointerState& state, const Touch& touch, Node* hit) {
    // An unchanged leaf means no work. The second half covers a hovered node that was destroyed:
    // its Ref reads null and so equals a null hit, but ancestors left in Hover still need their
    // exits.
    if (hit == state.HoverLeaf.Get() && (hit || state.Hover.empty()))
        return;
    std::vector<Node*> path;
    for (Node* node = hit; node; node = node->Parent())
        path.push_back(node);
    std::reverse(path.begin(), path.end());
    // Length of the shared start of both paths; those nodes stay hovered and get no event. Going
    // from Root, Panel, A to Root, Panel, B gives 2, so A gets an exit and B an enter.
    std::size_t common = 0;
    while (common < path.size() && common < state.Hover.size() && state.Hover[common].Target.Get() == path[common])
        ++common;

    // The new path is stored before anything is sent, so the state is already complete when
    // handlers run.
    auto old = std::move(state.Hover);
    state.Hover.clear();
    for (std::size_t i = 0; i < path.size(); ++i)
        state.Hover.push_back({path[i], i < common && old[i].Entered});
    state.HoverLeaf = hit;
    PointerEvent event = MakeEvent(state, touch, hit);
    // Counts down from the last old entry to common: with 3 old entries and common 2, only index 2
    // is visited.
    for (std::size_t i = old.size(); i-- > common;)
        if (old[i].Entered)
            Send<PointerExitHandler>(old[i].Target.Get(), [&](PointerExitHandler& h) { h.OnPointerExit(event); });
    for (std::size_t i = common; i < state.Hover.size(); ++i) {
        Node* node = state.Hover[i].Target.Get();
        // Interactability is asked once, on arrival. A node refused here keeps Entered false and
        // so gets no exit later, which keeps enters and exits paired.
        if (node && Group::InteractableAt(*node)) {
            state.Hover[i].Entered = true;
            Send<PointerEnterHandler>(node, [&](PointerEnterHandler& h) { h.OnPointerEnter(event); });
        }
    }
}

Hit HitUnder(const Touch& touch) {
    return Pointers::HitTest(touch.Position);
}

// Starts a finger's life in a fixed order: canvas and positions, text field focus, hover, pointer
// down, then the choice of the drag node. MakeEvent reads the canvas and press positions from the
// state, so they must be set before the first event.
void Press(PointerState& state, const Touch& touch) {
    const Hit hit = HitUnder(touch);
    state.Canvas = hit.Canvas;
    if (!hit.Canvas) {
        // Over no canvas: keep the topmost one that contains the point, for world positions of later moves.
        const auto& all = Canvas::All();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if ((*it)->ContainsScreen(touch.Position)) {
                state.Canvas = *it;
                break;
            }
    }
    state.PressPosition = touch.Position;
    state.PressWorld = state.Canvas ? state.Canvas->ScreenToWorld(touch.Position) : Vec3(touch.Position, 0);
    state.Dragging = false;
    state.EligibleForClick = true;
    // A press anywhere but on the focused text field lets it go.
    if (TextField* field = Keyboard::Focused()) {
        Node& fieldNode = field->GetNode();
        // A hit on the field's own node or on anything inside it keeps the focus; a press on
        // nothing drops it.
        if (!hit.Target || (hit.Target != &fieldNode && !hit.Target->IsDescendantOf(fieldNode)))
            field->Blur();
    }
    UpdateHover(state, touch, hit.Target);

    Node* down = FindHandler<PointerDownHandler>(hit.Target);
    // The nearest down handler takes the press; a click handler is looked for only if there is
    // none. Release clicks only the pressed node, so where a down handler exists, the click
    // handler must sit on that same node.
    state.Pressed = down ? down : FindHandler<PointerClickHandler>(hit.Target);
    PointerEvent event = MakeEvent(state, touch, hit.Target);
    if (down)
        Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(event); });

    // Looked up after the down handlers ran, so nodes they hid or made non-interactable are judged
    // as they are now. The drag node can differ from the pressed one, as with a button inside a
    // scrolling list.
    Node* drag = FindHandler<DragHandler>(hit.Target);
    state.Drag = drag;
    state.UseDragThreshold = Get().ThresholdEnabled;
    if (drag) {
        PointerEvent init = MakeEvent(state, touch, hit.Target);
        Send<InitializeDragHandler>(drag, [&](InitializeDragHandler& h) { h.OnInitializeDrag(init); });
        // The handler can turn the threshold off for this finger by changing the event, but cannot
        // turn it on while it is off globally.
        state.UseDragThreshold = init.UseDragThreshold && Get().ThresholdEnabled;
    }
}

void ProcessDrag(PointerState& state, const Touch& touch, Node* hit) {
    Node* drag = state.Drag.Get();
    // A finger that rests sends no drag, even after the drag has begun.
    if (!drag || touch.Delta == Vec2(0))
        return;
    if (!state.Dragging) {
        const float threshold = Pointers::DragThreshold();
        const Vec2 moved = touch.Position - state.PressPosition;
        // Squared lengths are compared, which avoids a root. With a threshold of 10, a move of (6,
        // 8) gives 100 against 100, which is not less, so the drag begins.
        if (state.UseDragThreshold && glm::dot(moved, moved) < threshold * threshold)
            return;
        state.Dragging = true;
        PointerEvent begin = MakeEvent(state, touch, hit);
        Send<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(begin); });
        // A drag taken by another node ends the press without a click.
        if (Node* pressed = state.Pressed.Get(); pressed != drag) {
            // Built before Pressed is reset, so the event still names the node that loses the
            // press.
            PointerEvent up = MakeEvent(state, touch, hit);
            state.Pressed.Reset();
            state.EligibleForClick = false;
            Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(up); });
        }
    }
    PointerEvent event = MakeEvent(state, touch, hit);
    // Read from the state again, because the begin or up handlers may have destroyed the node. The
    // move that crosses the threshold sends both a begin and a first drag.
    Send<DragHandler>(state.Drag.Get(), [&](DragHandler& h) { h.OnDrag(event); });
}

// Ends a finger in the order last drag, up, click, end of drag, hover exits. The caller has
// already taken the state out of the list, so this works on a copy of its own.
void Release(PointerState& state, const Touch& touch) {
    ProcessDrag(state, touch, HitUnder(touch).Target);
    // Hit-tested after the last drag, which may have moved what lies under the finger.
    const Hit hit = HitUnder(touch);
    PointerEvent event = MakeEvent(state, touch, hit.Target);
    Node* pressed = state.Pressed.Get();
    Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    // A touch that ends in any phase but Ended gets its up without a click. The click also needs
    // the finger to lift over the pressed node or over something inside it that leads up to it.
    if (pressed && touch.Phase == TouchPhase::Ended && state.EligibleForClick &&
        FindHandler<PointerClickHandler>(hit.Target) == pressed)
        Send<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(event); });
    state.Pressed.Reset();
    if (state.Dragging) {
        state.Dragging = false;
        PointerEvent end = MakeEvent(state, touch, hit.Target);
        // The state has stopped dragging before the handler runs, while the event still tells it
        // that a drag is what ended.
        end.Dragging = true;
        Send<EndDragHandler>(state.Drag.Get(), [&](EndDragHandler& h) { h.OnEndDrag(end); });
    }
    state.Drag.Reset();
    UpdateHover(state, touch, nullptr);
}

} // namespace

Node* Pointers::HitTestIn(Node& root, Vec3 world) {
    // The walk only goes downwards, so the group state at the root has to be supplied as its
    // starting value.
    return HitIn(root, world, Group::BlocksTouchesAt(root));
}

Hit Pointers::HitTest(Vec2 pixels) {
    const auto canvases = Canvas::All(); // a copy: nothing here changes it, but callers' handlers might
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        if (!canvas->ContainsScreen(pixels))
            continue;
        const Vec3 world = canvas->ScreenToWorld(pixels);
        // A canvas that contains the point but has no target there lets the search go on to the
        // canvas behind it.
        if (Node* target = HitTestIn(canvas->GetNode(), world))
            return HitOn(*target, canvas, world);
    }
    return {};
}

HitTargets::HitTargets() {
    for (Canvas* canvas : Canvas::All()) {
        CanvasTargets& targets = canvases_.emplace_back();
        targets.Canvas = canvas;
        // Gather appends to entries_, so each canvas owns the contiguous run from First up to but
        // not including End.
        targets.First = entries_.size();
        std::vector<const Rect*> clips;
        Gather(canvas->GetNode(), Group::BlocksTouchesAt(canvas->GetNode()), clips);
        targets.End = entries_.size();
    }
}

void HitTargets::Gather(Node& node, bool blocks, std::vector<const Rect*>& clips) {
    // In the order HitIn meets them: what lies inside first, the last child first, then the node itself.
    if (node.IsDestroying() || !node.ActiveInHierarchy())
        return;
    const Rect* rect = FindRect(node);
    const ElementParts* parts = rect ? &rect->Parts() : nullptr;
    blocks = BlocksInside(parts, blocks);
    const Rect* clip = ClipOf(rect, parts);
    // clips works as a stack of the clips around the current node, its own included. The pop at
    // the end must match this push, or siblings would inherit a clip they do not lie in.
    if (clip)
        clips.push_back(clip);
    for (int i = node.ChildCount() - 1; i >= 0; --i)
        Gather(node.Child(i), blocks, clips);
    if (blocks && parts) {
        Entry entry{&node, graphics_.size(), 0, clips_.size(), 0};
        for (Graphic* graphic : parts->Graphics)
            if (IsHitTarget(*graphic))
                graphics_.push_back(graphic);
        entry.GraphicsEnd = graphics_.size();
        if (entry.GraphicsEnd > entry.Graphics) {
            // No point is known yet, so the whole chain is copied for At to test. Nodes without a
            // usable graphic get no entry and copy nothing.
            clips_.insert(clips_.end(), clips.begin(), clips.end());
            entry.ClipsEnd = clips_.size();
            entries_.push_back(entry);
        }
    }
    if (clip)
        clips.pop_back();
}

Hit HitTargets::At(Vec2 pixels) const {
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        if (!it->Canvas->ContainsScreen(pixels))
            continue;
        const Vec3 world = it->Canvas->ScreenToWorld(pixels);
        for (std::size_t i = it->First; i < it->End; ++i) {
            const Entry& entry = entries_[i];
            bool inside = true;
            // Every clip in the chain must contain the point, which equals HitIn turning back at
            // the first one that does not.
            for (std::size_t c = entry.Clips; inside && c < entry.ClipsEnd; ++c)
                inside = clips_[c]->ContainsWorld(world);
            if (!inside)
                continue;
            const Vec2 point = Vec2(entry.Target->InverseTransformPoint(world));
            for (std::size_t g = entry.Graphics; g < entry.GraphicsEnd; ++g)
                if (graphics_[g]->HitsLocal(point))
                    return HitOn(*entry.Target, it->Canvas, world);
        }
    }
    return {};
}

// A negative value brings the default back; zero lets any move begin a drag.
void Pointers::SetDragThreshold(float pixels) {
    Get().Threshold = pixels;
}

float Pointers::DragThreshold() {
    if (Get().Threshold >= 0)
        return Get().Threshold;
    // On a screen of 1080 by 1920 this gives 10.8 pixels.
    return 0.01f * std::min(Screen::Width(), Screen::Height());
}

void Pointers::SetDragThresholdEnabled(bool enabled) {
    Get().ThresholdEnabled = enabled;
}

int Pointers::Count() {
    return static_cast<int>(Get().Pointers.size());
}

void Pointers::Reset() {
    Get().Pointers.clear();
}

void Pointers::Dispatch() {
    auto& pointers = Get().Pointers;
    for (auto& pointer : pointers)
        pointer.Seen = false;
    // Gives an index instead of a pointer, since adding a finger can move the vector's storage; -1
    // means the finger is not followed yet.
    auto find = [&](int finger) {
        for (std::size_t i = 0; i < pointers.size(); ++i)
            if (pointers[i].Finger == finger)
                return static_cast<std::ptrdiff_t>(i);
        return std::ptrdiff_t(-1);
    };
    // Handlers never add or remove pointer states (only this loop does), so an index stays valid while they run.
    const std::vector<Touch> touches = Input::Touches();
    for (const Touch& touch : touches) {
        std::ptrdiff_t index = find(touch.FingerId);
        if (touch.Phase == TouchPhase::Began) {
            if (index < 0) {
                pointers.emplace_back();
                index = static_cast<std::ptrdiff_t>(pointers.size()) - 1;
            }
            PointerState& state = pointers[static_cast<std::size_t>(index)];
            // A finger number can be used again, so nothing of an earlier touch may carry over.
            // Finger and Seen are set again because this wipes them too.
            state = PointerState{};
            state.Finger = touch.FingerId;
            state.Seen = true;
            Press(state, touch);
            continue;
        }
        if (index < 0) {
            // A finger that went down before the UI was there: it only hovers and drags nothing.
            if (touch.IsEnding())
                continue;
            pointers.emplace_back();
            index = static_cast<std::ptrdiff_t>(pointers.size()) - 1;
            pointers.back().Finger = touch.FingerId;
        }
        PointerState& state = pointers[static_cast<std::size_t>(index)];
        state.Seen = true;
        if (touch.IsEnding()) {
            // Taken out of the list before Release sends anything, so handlers that ask for Count
            // no longer find this finger in it.
            PointerState ending = std::move(state);
            pointers.erase(pointers.begin() + index);
            Release(ending, touch);
            continue;
        }
        const Hit hit = HitUnder(touch);
        // A finger followed without a press has no canvas yet; it takes the first one it hits and
        // keeps it.
        if (!state.Canvas)
            state.Canvas = hit.Canvas;
        UpdateHover(state, touch, hit.Target);
        ProcessDrag(state, touch, hit.Target);
    }
    // Fingers missing from this frame's touches are forgotten without an up or an exit.
    std::erase_if(pointers, [](const PointerState& p) { return !p.Seen; });
}

} // namespace Engine::Ui
