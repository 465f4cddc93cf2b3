#pragma once
// Rect: the rectangle of a UI element. Anchors are fractions of the parent's rectangle (0,0 its bottom left, 1,1 its
// top right); the element's size is the span between its anchors plus SizeDelta, and its pivot (fractions of its own
// rectangle) sits at the anchors' reference point plus Position. Units are those of the enclosing canvas (1080 across a
// portrait phone) and y grows upwards, as in the world.
//
// The Rect writes the node's local x and y; the node's rotation, scale and z stay free. Moving the node directly (a
// tween of its local position) moves Position with it, so both ways of placing an element agree. Setters apply at
// once, to this element and to the children whose rectangles depend on it; row, column and grid layouts and
// size-to-content apply in the layout pass (every frame, or on demand with Layout::Force).

#include "Engine/Core/Math.hpp"
#include "Engine/Scene/Component.hpp"

#include <array>
#include <limits>
#include <typeinfo>
#include <vector>

namespace Engine::Ui {

enum class Axis { X = 0, Y = 1 };

// Insets or padding, in canvas units.
struct Edges {
    float Left = 0, Right = 0, Top = 0, Bottom = 0;

    static constexpr Edges All(float v) { return {v, v, v, v}; }
    static constexpr Edges Symmetric(float horizontal, float vertical) {
        return {horizontal, horizontal, vertical, vertical};
    }
    constexpr float Horizontal() const { return Left + Right; }
    constexpr float Vertical() const { return Top + Bottom; }
    constexpr float Along(Axis axis) const { return axis == Axis::X ? Horizontal() : Vertical(); }
    // The edge a layout starts from on an axis: the left, or the top.
    constexpr float Start(Axis axis) const { return axis == Axis::X ? Left : Top; }
};

// An axis-aligned box in some local space.
struct Box {
    Vec2 Min{0}, Max{0};
    Vec2 Size() const { return Max - Min; }
    Vec2 Center() const { return (Min + Max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
};

// Common anchorings. The point presets also set the pivot to the same point; the Fill presets stretch along one or
// both axes with zero offsets there.
enum class Anchor {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
    Fill,       // both axes
    FillTop,    // full width, at the top
    FillBottom, // full width, at the bottom
    FillLeft,   // full height, at the left
    FillRight,  // full height, at the right
    FillWidth,  // full width, centred vertically
    FillHeight, // full height, centred horizontally
};

// What a layout reads of an element along one axis, in canvas units (Flexible is a weight). Sizes may be negative.
inline constexpr float NotSet = std::numeric_limits<float>::quiet_NaN();
struct LayoutSizes {
    float Min = 0, Preferred = 0, Flexible = 0;
};

class Graphic;
class Group;
class ClipArea;
class LayoutSource;
class LayoutController;
class LayoutElement;
class FitContent;

// The UI components on one node, as the layout, hit-testing and drawing want them. Whether each is enabled is for the
// caller to check.
struct ElementParts {
    template <class Interface>
    struct Part {
        Component* Owner;
        Interface* As;
    };
    std::vector<Part<LayoutSource>> Sources;
    std::vector<Part<LayoutController>> Controllers; // those that size their own element first
    std::vector<Graphic*> Graphics;
    Ui::Group* Group = nullptr;
    Ui::ClipArea* Clip = nullptr;
    Ui::LayoutElement* Element = nullptr;
    Ui::FitContent* Fit = nullptr;
};

class Rect final : public Component {
public:
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    // The pivot's offset from the anchors' reference point, in the parent's units.
    Vec2 Position() const;
    Vec2 SizeDelta() const { return sizeDelta_; }

    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetPosition(Vec2 position);
    void SetSizeDelta(Vec2 sizeDelta);
    // Anchors and pivot from a preset; the size stays on fixed axes and the offsets become 0 on stretched ones.
    void SetAnchor(Anchor preset);
    // Stretches over the parent's rectangle less these insets.
    void Fill(Edges insets = {});

    // The rectangle's size, whatever the anchors.
    Vec2 Size() const { return size_; }
    float Width() const { return size_.x; }
    float Height() const { return size_.y; }
    float SizeOn(Axis axis) const { return size_[static_cast<int>(axis)]; }
    void SetSize(Vec2 size);
    void SetWidth(float width) { SetSizeOn(Axis::X, width); }
    void SetHeight(float height) { SetSizeOn(Axis::Y, height); }
    void SetSizeOn(Axis axis, float size);

    // The rectangle in the node's local space, around the pivot.
    Box LocalBox() const { return {-pivot_ * size_, (Vec2(1) - pivot_) * size_}; }
    // Bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners() const;
    Vec3 WorldCenter() const;
    Vec2 WorldToLocal(Vec3 world) const;
    bool ContainsWorld(Vec3 world) const { return LocalBox().Contains(WorldToLocal(world)); }

    // The Rect of the parent node, if it has one.
    Rect* ParentRect() const;
    // Recomputes the size and the node's position from the parent; setters do this themselves.
    void Apply();
    // The same, with the parent's box already at hand.
    void ApplyIn(const Box& parentBox);
    // Grows whenever a rectangle's size, anchors or pivot change or one is shown or hidden: what may need laying out.
    static std::uint64_t Version() { return version_; }

    // Places the element along one axis from its parent's left or top edge, anchoring it to that edge (what row and
    // column layouts do). Without a size the current one is kept.
    void SetFromParentStart(Axis axis, float inset, float size);
    void SetFromParentStart(Axis axis, float inset) { SetFromParentStart(axis, inset, SizeOn(axis)); }

    // The layout pass's reading of this element, per axis.
    const LayoutSizes& Measured(Axis axis) const { return measured_[static_cast<int>(axis)]; }
    // The node's UI components, looked up again only when the node's components change.
    const ElementParts& Parts() const;

    // The size a layout gives this element when it does not size it: the element's own, or the one its FitContent
    // is about to set (so that nested fits settle in one pass).
    float LayoutSizeOn(Axis axis) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Layout;
    static std::uint64_t version_;
    void SyncFromNode() const;
    void ApplyChildren();

    Vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
    mutable Vec2 position_{0};
    Vec2 sizeDelta_{100, 100};
    Vec2 size_{100, 100};
    // The local x, y this Rect last wrote to its node: a difference means the node was moved directly.
    mutable Vec2 written_{0};
    mutable bool writtenValid_ = false;
    LayoutSizes measured_[2];
    // Set by the layout pass: 0 not fitted on that axis, 1 fitted to its minimum, 2 to its preferred size.
    std::uint8_t fitted_[2] = {0, 0};
    // Which components Parts() was found from: each one's address and type, in order.
    mutable std::vector<std::pair<const Component*, const std::type_info*>> partsKey_;
    mutable ElementParts parts_;
};

// The node's Rect, added when it has none.
Rect& RectOf(Node& node);
// The node's Rect, or none; cheaper than Node::Get, which the layout and hit-testing call for every node.
Rect* FindRect(const Node& node);

} // namespace Engine::Ui
