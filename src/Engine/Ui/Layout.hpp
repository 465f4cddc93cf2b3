#pragma once
// The layout pass and the components it runs: rows and columns (StackLayout), grids (GridLayout), size to content
// (FitContent) and per-element overrides (LayoutElement).
//
// The pass runs once a frame in the layout step for every canvas, and on demand with Layout::Force (right after
// building a screen, before reading positions). For each axis, x first so that text can wrap to its width before
// its height is read, it measures bottom-up (what every element would like to be) and then arranges top-down (groups
// size and place their children, FitContent sizes its own element). Inactive children and children marked
// IgnoreLayout are left alone; sizes may be negative and are used as they are. Every UI component gives its node a
// Rect when it is created.

#include "Engine/Ui/Rect.hpp"

#include <span>

namespace Engine::Ui {

// A component that tells layouts how large its element would like to be: text, images, groups. A value it does not
// set is NotSet. Among the sources on one element the highest priority that sets a value wins, and ties take the
// largest; what no source sets is 0.
class LayoutSource {
public:
    virtual LayoutSizes Measure(Axis axis, Rect& self, std::span<Rect* const> children) = 0;
    virtual int LayoutPriority() const { return 0; }

protected:
    ~LayoutSource() = default;
};

// A component that sizes or places rectangles in the layout pass.
class LayoutController {
public:
    virtual void Arrange(Axis axis, Rect& self, std::span<Rect* const> children) = 0;
    // Controllers of their own element (FitContent) run before those that place children on the same node.
    virtual bool ControlsSelf() const { return false; }

protected:
    ~LayoutController() = default;
};

// Where content sits in a larger box.
enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
// The fraction along an axis from the start edge (left, or top) for an alignment: 0, 0.5 or 1.
float AlignFraction(Align align, Axis axis);

// Overrides what the element's other components report, and can take it out of its parent's layout. Negative
// values leave a size to the other sources.
class LayoutElement final : public Component, public LayoutSource {
public:
    float MinWidth = -1, MinHeight = -1;
    float PreferredWidth = -1, PreferredHeight = -1;
    float FlexibleWidth = -1, FlexibleHeight = -1;
    bool IgnoreLayout = false;

    LayoutSizes Measure(Axis axis, Rect& self, std::span<Rect* const> children) override;
    int LayoutPriority() const override { return 1; }

protected:
    void OnCreate() override { RectOf(GetNode()); }
};

// A row (Direction X) or column (Direction Y). Children that the layout does not size keep their own size; with
// ControlWidth or ControlHeight the layout sets it from what they report, and Expand spreads spare room over them.
class StackLayout final : public Component, public LayoutSource, public LayoutController {
public:
    Axis Direction = Axis::Y;
    Edges Padding;
    float Spacing = 0;
    Align Alignment = Align::TopLeft;
    bool ControlWidth = false, ControlHeight = false;
    bool ExpandWidth = false, ExpandHeight = false;
    // Lays the children out last first.
    bool Reverse = false;

    LayoutSizes Measure(Axis axis, Rect& self, std::span<Rect* const> children) override;
    void Arrange(Axis axis, Rect& self, std::span<Rect* const> children) override;

protected:
    void OnCreate() override { RectOf(GetNode()); }

private:
    LayoutSizes ChildSizes(Rect& child, Axis axis) const;
    LayoutSizes totals_[2];
};

// Cells of one size, row by row from the top left. Columns 0 fits as many as the width allows.
class GridLayout final : public Component, public LayoutSource, public LayoutController {
public:
    Vec2 CellSize{100, 100};
    Vec2 Spacing{0, 0};
    Edges Padding;
    int Columns = 0;
    Align Alignment = Align::TopLeft;

    LayoutSizes Measure(Axis axis, Rect& self, std::span<Rect* const> children) override;
    void Arrange(Axis axis, Rect& self, std::span<Rect* const> children) override;
    // How many columns the grid uses at its current width.
    int ColumnCount(const Rect& self, int childCount) const;

protected:
    void OnCreate() override { RectOf(GetNode()); }
};

// Reports one element's preferred size plus padding as its own: a button around its label. The element may sit
// deeper than a child; it is measured first all the same.
class SizeAround final : public Component, public LayoutSource {
public:
    Ref<Rect> Content;
    Edges Padding;
    // Never less than this (a button's touch target).
    Vec2 MinSize{0, 0};

    LayoutSizes Measure(Axis axis, Rect& self, std::span<Rect* const> children) override;

protected:
    void OnCreate() override { RectOf(GetNode()); }
};

enum class Fit { None, Min, Preferred };

// Sizes its own element to what the element's sources report (a column to its children, a label to its text).
class FitContent final : public Component, public LayoutController {
public:
    Fit Width = Fit::None;
    Fit Height = Fit::Preferred;

    void Arrange(Axis axis, Rect& self, std::span<Rect* const> children) override;
    bool ControlsSelf() const override { return true; }

protected:
    void OnCreate() override { RectOf(GetNode()); }
};

class Layout {
public:
    // Lays out every canvas now.
    static void Force();
    // Lays out the tree of Rects that contains `node`, from its topmost Rect.
    static void Force(Node& node);
    // Lays out the tree below `root` (included).
    static void Run(Node& root);

private:
    struct Pass;
    static LayoutSizes& MeasuredSlot(Rect& rect, Axis axis) { return rect.measured_[static_cast<int>(axis)]; }
    static void MarkFitted(Rect& rect, Axis axis, Fit fit) {
        rect.fitted_[static_cast<int>(axis)] = static_cast<std::uint8_t>(fit);
    }
};

} // namespace Engine::Ui
