/*
 * Places UI rectangles: it turns anchors, pivot, offset and size delta into a size and a local
 * position for the node, relative to the parent's box. Setters first call SyncFromNode, then
 * change their fields and call Apply, which goes down into the children when the size changed. The
 * static version_ is shared by all rectangles and grows with changes that can make earlier layout
 * results stale. Parts caches the node's components by role for hit-testing and layout.
 */
#include "Engine/Ui/Rect.hpp"

#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/Layout.hpp"

namespace Engine::Ui {

namespace {
Box ParentBoxOf(const Rect& rect) {
    const Rect* parent = rect.ParentRect();
    return parent ? parent->LocalBox() : Box{};
}

struct Preset {
    Vec2 Min, Max, Pivot;
};
// Equal Min and Max on an axis pin the rectangle to a point of the parent; different ones stretch
// it. FillTop runs from 0 to 1 in x and sits at 1, the top edge, in y.
Preset PresetOf(Anchor anchor) {
    switch (anchor) {
    case Anchor::TopLeft: return {{0, 1}, {0, 1}, {0, 1}};
    case Anchor::Top: return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
    case Anchor::TopRight: return {{1, 1}, {1, 1}, {1, 1}};
    case Anchor::Left: return {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
    case Anchor::Center: return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    case Anchor::Right: return {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
    case Anchor::BottomLeft: return {{0, 0}, {0, 0}, {0, 0}};
    case Anchor::Bottom: return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
    case Anchor::BottomRight: return {{1, 0}, {1, 0}, {1, 0}};
    case Anchor::Fill: return {{0, 0}, {1, 1}, {0.5f, 0.5f}};
    case Anchor::FillTop: return {{0, 1}, {1, 1}, {0.5f, 1}};
    case Anchor::FillBottom: return {{0, 0}, {1, 0}, {0.5f, 0}};
    case Anchor::FillLeft: return {{0, 0}, {0, 1}, {0, 0.5f}};
    case Anchor::FillRight: return {{1, 0}, {1, 1}, {1, 0.5f}};
    case Anchor::FillWidth: return {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}};
    case Anchor::FillHeight: return {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}};
    }
    // Reached only by a value outside the enumeration, which is treated as Center.
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
}
} // namespace

// FindRect skips a Rect that is being destroyed, so such a node gets a new one.
Rect& RectOf(Node& node) {
    if (Rect* rect = FindRect(node))
        return *rect;
    return node.Add<Rect>();
}

std::uint64_t Rect::version_ = 0;

void Rect::OnEnable() {
    ++version_;
}

void Rect::OnDisable() {
    ++version_;
}

Rect* FindRect(const Node& node) {
    // Rect is final and the engine is linked once, so its type is recognised by the address of its type_info.
    for (int i = 0; i < node.ComponentCount(); ++i) {
        Component& component = node.ComponentAt(i);
        if (&typeid(component) == &typeid(Rect) && !component.IsDestroying())
            return static_cast<Rect*>(&component);
    }
    return nullptr;
}

Rect* Rect::ParentRect() const {
    Node* parent = GetNode().Parent();
    return parent ? FindRect(*parent) : nullptr;
}

// Sorts the node's components by role and keeps the result until the list changes. Enabled state
// is not part of the key, so callers must check it on each part themselves.
const ElementParts& Rect::Parts() const {
    const Node& node = GetNode();
    const auto count = static_cast<std::size_t>(node.ComponentCount());
    bool same = partsKey_.size() == count;
    for (std::size_t i = 0; same && i < count; ++i) {
        const Component& component = node.ComponentAt(static_cast<int>(i));
        // The type is compared as well, since a new component of another type may be given the
        // address of a removed one.
        same = partsKey_[i].first == &component && partsKey_[i].second == &typeid(component);
    }
    if (same)
        return parts_;
    // The casts depend only on each component's address and type, so an unchanged key keeps them valid.
    partsKey_.clear();
    parts_ = {};
    std::size_t selfControllers = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = node.ComponentAt(static_cast<int>(i));
        partsKey_.emplace_back(&component, &typeid(component));
        if (auto* source = dynamic_cast<LayoutSource*>(&component))
            parts_.Sources.push_back({&component, source});
        if (auto* controller = dynamic_cast<LayoutController*>(&component)) {
            const ElementParts::Part<LayoutController> part{&component, controller};
            // Controllers of the node itself go before the others, each kind in component order.
            // With A for children and then B and C for self, the list grows as A, then B A, then B
            // C A.
            if (controller->ControlsSelf())
                parts_.Controllers.insert(parts_.Controllers.begin() + static_cast<std::ptrdiff_t>(selfControllers++),
                                          part);
            else
                parts_.Controllers.push_back(part);
        }
        if (auto* graphic = dynamic_cast<Graphic*>(&component))
            parts_.Graphics.push_back(graphic);
        if (auto* group = dynamic_cast<Group*>(&component); group && !parts_.Group)
            parts_.Group = group;
        if (auto* clip = dynamic_cast<ClipArea*>(&component); clip && !parts_.Clip)
            parts_.Clip = clip;
        if (auto* element = dynamic_cast<LayoutElement*>(&component); element && !parts_.Element)
            parts_.Element = element;
        if (auto* fit = dynamic_cast<FitContent*>(&component); fit && !parts_.Fit)
            parts_.Fit = fit;
    }
    return parts_;
}

// Takes over moves made directly on the node, such as a tween of its position. If (100, 50) was
// written and the node now stands at (110, 50), position_.x grows by 10, so the next Apply keeps
// the move instead of undoing it.
void Rect::SyncFromNode() const {
    // Before the first Apply there is no written position to compare with.
    if (!writtenValid_)
        return;
    const Vec2 now(GetNode().LocalPosition());
    if (now != written_) {
        position_ += now - written_;
        written_ = now;
    }
}

Vec2 Rect::Position() const {
    SyncFromNode();
    return position_;
}

void Rect::Apply() {
    ApplyIn(ParentBoxOf(*this));
}

// For a parent from -200 to 200 in x, anchors 0 and 1, a size delta of -40, pivot 0.5 and no
// offset, the size is 400 - 40 = 360 and the place is -200 + 200 = 0.
void Rect::ApplyIn(const Box& parent) {
    SyncFromNode();
    const Vec2 parentSize = parent.Size();
    const Vec2 refMin = parent.Min + anchorMin_ * parentSize;
    const Vec2 refMax = parent.Min + anchorMax_ * parentSize;
    const Vec2 size = (refMax - refMin) + sizeDelta_;
    const Vec2 place = refMin + (refMax - refMin) * pivot_ + position_;

    Node& node = GetNode();
    const Vec3 local = node.LocalPosition();
    // Writes only a real change and keeps the node's z, which the rectangle does not control.
    if (local.x != place.x || local.y != place.y)
        node.SetLocalPosition(Vec3(place, local.z));
    written_ = place;
    writtenValid_ = true;
    // Children are placed in this node's local space, so a mere move does not concern them and the
    // descent stops here. size_ must be stored first, because they read this box.
    if (size != size_) {
        size_ = size;
        ++version_;
        ApplyChildren();
    }
}

void Rect::ApplyChildren() {
    Node& node = GetNode();
    for (int i = 0; i < node.ChildCount(); ++i) {
        Node& child = node.Child(i);
        if (child.IsDestroying())
            continue;
        if (Rect* rect = FindRect(child))
            rect->Apply();
    }
}

void Rect::SetAnchors(Vec2 min, Vec2 max) {
    SyncFromNode();
    // Apply raises the version only for a new size, so an anchor change that leaves the size alone
    // is counted here.
    if (min != anchorMin_ || max != anchorMax_)
        ++version_;
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}

void Rect::SetPivot(Vec2 pivot) {
    SyncFromNode();
    // An equal pivot still applies, picking up a changed parent box, but spares the children the
    // extra pass.
    if (pivot == pivot_) {
        Apply();
        return;
    }
    pivot_ = pivot;
    ++version_;
    Apply();
    ApplyChildren(); // their reference box moved even though the size did not
}

void Rect::SetPosition(Vec2 position) {
    SyncFromNode();
    position_ = position;
    Apply();
}

void Rect::SetSizeDelta(Vec2 sizeDelta) {
    SyncFromNode();
    sizeDelta_ = sizeDelta;
    Apply();
}

void Rect::SetSize(Vec2 size) {
    SyncFromNode();
    const Vec2 parentSize = ParentBoxOf(*this).Size();
    // Solves ApplyIn's size formula for the delta. In a parent 400 wide with anchors 0 and 1, a
    // size of 300 gives -100; with equal anchors the delta is the size itself.
    sizeDelta_ = size - (anchorMax_ - anchorMin_) * parentSize;
    Apply();
}

void Rect::SetSizeOn(Axis axis, float size) {
    // Starts from the current size, so the other axis keeps its length.
    Vec2 wanted = size_;
    wanted[static_cast<int>(axis)] = size;
    SetSize(wanted);
}

void Rect::SetAnchor(Anchor preset) {
    SyncFromNode();
    const Preset p = PresetOf(preset);
    const Vec2 size = size_;
    anchorMin_ = p.Min;
    anchorMax_ = p.Max;
    pivot_ = p.Pivot;
    for (int axis = 0; axis < 2; ++axis) {
        // A stretched axis fills the parent exactly and loses its offset. A pinned axis keeps its
        // present size and its offset, now measured from the new anchor.
        if (p.Min[axis] != p.Max[axis]) {
            sizeDelta_[axis] = 0;
            position_[axis] = 0;
        } else {
            sizeDelta_[axis] = size[axis];
        }
    }
    Apply();
    // The pivot may have changed while the size did not, in which case Apply did not reach the
    // children.
    ApplyChildren();
}

void Rect::Fill(Edges insets) {
    SyncFromNode();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {-insets.Horizontal(), -insets.Vertical()};
    // The rectangle's bottom left lands at the parent's bottom left plus (Left, Bottom), whatever the pivot.
    position_ = {insets.Left - pivot_.x * insets.Horizontal(), insets.Bottom - pivot_.y * insets.Vertical()};
    Apply();
}

void Rect::SetFromParentStart(Axis axis, float inset, float size) {
    SyncFromNode();
    const int a = static_cast<int>(axis);
    // From the left edge for x, from the top edge for y.
    const float edge = axis == Axis::X ? 0.0f : 1.0f;
    anchorMin_[a] = edge;
    anchorMax_[a] = edge;
    sizeDelta_[a] = size;
    // For y, inset 20, size 100 and pivot 0.5 give -70: the pivot lies 70 below the parent's top,
    // and the upper edge 50 above it, at -20.
    position_[a] = axis == Axis::X ? inset + size * pivot_[a] : -inset - size * (1 - pivot_[a]);
    Apply();
}

// A fitted axis answers with its measured minimum or preferred size, which can differ from the
// size last applied.
float Rect::LayoutSizeOn(Axis axis) const {
    const int a = static_cast<int>(axis);
    switch (fitted_[a]) {
    case 1: return measured_[a].Min;
    case 2: return measured_[a].Preferred;
    default: return size_[a];
    }
}

// Corners run bottom left, top left, top right, bottom right. Each is transformed on its own, so
// rotation and scale are kept.
std::array<Vec3, 4> Rect::WorldCorners() const {
    const Box box = LocalBox();
    const Node& node = GetNode();
    return {node.TransformPoint(Vec3(box.Min.x, box.Min.y, 0)), node.TransformPoint(Vec3(box.Min.x, box.Max.y, 0)),
            node.TransformPoint(Vec3(box.Max.x, box.Max.y, 0)), node.TransformPoint(Vec3(box.Max.x, box.Min.y, 0))};
}

// This is the node's own position only when the pivot is in the middle.
Vec3 Rect::WorldCenter() const {
    const Box box = LocalBox();
    return GetNode().TransformPoint(Vec3(box.Center(), 0));
}

Vec2 Rect::WorldToLocal(Vec3 world) const {
    return Vec2(GetNode().InverseTransformPoint(world));
}

} // namespace Engine::Ui
