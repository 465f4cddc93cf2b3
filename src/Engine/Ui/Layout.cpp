/*
 * Flattens a tree of Rects into arrays in hierarchy order, then walks them backwards to measure
 * and forwards to arrange, the whole X axis before the Y axis. Sources fill each Rect's measured
 * sizes, which parents' sources and the controllers then read. Because a parent always precedes
 * its descendants in the arrays, the two directions replace recursion. StackLayout also carries
 * its totals from Measure to Arrange, so the two must run in that order for an axis.
 */
#include "Engine/Ui/Layout.hpp"

#include "Engine/Ui/Canvas.hpp"

#include <cmath>
#include <vector>

namespace Engine::Ui {

namespace {
// Unset values are NaN, which compares unequal even to itself, so an == test against NotSet could
// not work.
bool IsSet(float v) {
    return !std::isnan(v);
}
// The lower bound wins when the bounds cross, a case std::clamp leaves undefined: 50 between 80
// and 60 gives 80.
float ClampLike(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
float SetOr(float v) {
    return v >= 0 ? v : NotSet;
}

// One Rect of the tree being laid out, in hierarchy order; its sources, controllers and laid-out children are
// ranges of the shared arrays below.
struct Entry {
    Rect* R;
    std::uint32_t FirstSource = 0, SourceCount = 0;
    std::uint32_t FirstController = 0, ControllerCount = 0;
    std::uint32_t FirstChild = 0, ChildCount = 0;
    int Parent = -1;
    bool Ignore = false;
};

} // namespace

// Scratch for one run. Each Entry holds offsets rather than pointers into the shared arrays,
// because those arrays may reallocate while Collect is still appending. Clearing them between runs
// keeps their capacity.
struct Layout::Pass {
    std::vector<Entry> Entries;
    std::vector<LayoutSource*> Sources;
    std::vector<LayoutController*> Controllers;
    std::vector<Rect*> Children;
    std::vector<std::uint32_t> Fill;

    // Appends the node before its children, so an entry's index is always greater than its
    // parent's; Run relies on this for both walks.
    void Collect(Node& node, int parent) {
        if (node.IsDestroying() || !node.ActiveInHierarchy())
            return;
        int self = -1;
        if (Rect* rect = FindRect(node)) {
            self = static_cast<int>(Entries.size());
            Entry entry{rect};
            entry.Parent = parent;
            entry.FirstSource = static_cast<std::uint32_t>(Sources.size());
            entry.FirstController = static_cast<std::uint32_t>(Controllers.size());
            const ElementParts& parts = rect->Parts();
            auto live = [](const Component* c) { return c && c->Enabled() && !c->IsDestroying(); };
            for (const auto& source : parts.Sources)
                if (live(source.Owner))
                    Sources.push_back(source.As);
            for (const auto& controller : parts.Controllers)
                if (live(controller.Owner))
                    Controllers.push_back(controller.As);
            entry.Ignore = live(parts.Element) && parts.Element->IgnoreLayout;
            const bool fitted = live(parts.Fit);
            // Written for both axes on every run, with None when no live FitContent exists, so a
            // mark from an earlier run does not linger.
            MarkFitted(*rect, Axis::X, fitted ? parts.Fit->Width : Fit::None);
            MarkFitted(*rect, Axis::Y, fitted ? parts.Fit->Height : Fit::None);
            // The node's own sources and controllers were just appended together, and its children
            // are visited later, so each range is contiguous.
            entry.SourceCount = static_cast<std::uint32_t>(Sources.size()) - entry.FirstSource;
            entry.ControllerCount = static_cast<std::uint32_t>(Controllers.size()) - entry.FirstController;
            Entries.push_back(entry);
        }
        // Below a node without a Rect, rectangles start again from nothing.
        for (int i = 0; i < node.ChildCount(); ++i)
            Collect(node.Child(i), self);
    }

    // Groups children by parent in three passes: count, turn counts into offsets, fill. Counts of
    // 2, 0 and 1 give FirstChild 0, 2 and 2. Ignored entries are left out of their parent's range
    // but stay in Entries, so their own subtrees are still laid out.
    void LinkChildren() {
        for (Entry& entry : Entries)
            entry.ChildCount = 0;
        for (const Entry& entry : Entries)
            if (entry.Parent >= 0 && !entry.Ignore)
                ++Entries[static_cast<std::size_t>(entry.Parent)].ChildCount;
        std::uint32_t offset = 0;
        for (Entry& entry : Entries) {
            entry.FirstChild = offset;
            offset += entry.ChildCount;
        }
        Children.assign(offset, nullptr);
        Fill.assign(Entries.size(), 0);
        for (const Entry& entry : Entries) {
            if (entry.Parent < 0 || entry.Ignore)
                continue;
            const auto p = static_cast<std::size_t>(entry.Parent);
            // Fill[p] counts the slots already used for that parent, so siblings keep their
            // hierarchy order.
            Children[Entries[p].FirstChild + Fill[p]++] = entry.R;
        }
    }

    std::span<Rect* const> ChildrenOf(const Entry& entry) const {
        return {Children.data() + entry.FirstChild, entry.ChildCount};
    }

    // Min, Preferred and Flexible are settled separately, so one source may win one of them and
    // lose another. With an image at priority 0 preferring 120 and a LayoutElement at priority 1
    // preferring 80, the result is 80; two sources at priority 0 with 120 and 90 give 120.
    void Measure(Entry& entry, Axis axis) {
        LayoutSizes out{NotSet, NotSet, NotSet};
        int best[3] = {-1000000, -1000000, -1000000};
        for (std::uint32_t i = 0; i < entry.SourceCount; ++i) {
            LayoutSource* source = Sources[entry.FirstSource + i];
            const LayoutSizes v = source->Measure(axis, *entry.R, ChildrenOf(entry));
            const int priority = source->LayoutPriority();
            const float values[3] = {v.Min, v.Preferred, v.Flexible};
            float* outs[3] = {&out.Min, &out.Preferred, &out.Flexible};
            for (int f = 0; f < 3; ++f) {
                if (!IsSet(values[f]))
                    continue;
                if (priority > best[f] || !IsSet(*outs[f])) {
                    best[f] = priority;
                    *outs[f] = values[f];
                } else if (priority == best[f]) {
                    *outs[f] = std::max(*outs[f], values[f]);
                }
            }
        }
        LayoutSizes& m = MeasuredSlot(*entry.R, axis);
        m.Min = IsSet(out.Min) ? out.Min : 0;
        // Preferred is never below Min, which StackLayout needs when it interpolates between the
        // two.
        m.Preferred = std::max(m.Min, IsSet(out.Preferred) ? out.Preferred : 0);
        m.Flexible = IsSet(out.Flexible) ? out.Flexible : 0;
    }

    void Run(Node& root) {
        Entries.clear();
        Sources.clear();
        Controllers.clear();
        Collect(root, -1);
        LinkChildren();
        // Parents come first, so each Rect is applied within a parent box that is already up to
        // date. A Rect without a parent entry gets an empty box.
        for (Entry& entry : Entries)
            entry.R->ApplyIn(entry.Parent >= 0 ? Entries[static_cast<std::size_t>(entry.Parent)].R->LocalBox() : Box{});
        for (Axis axis : {Axis::X, Axis::Y}) {
            // Backwards means descendants first, so a group finds its children measured, and
            // SizeAround finds content that lies deeper below it measured too.
            for (std::size_t i = Entries.size(); i-- > 0;)
                Measure(Entries[i], axis);
            // Forwards means an element has been sized by its parent before it places its own
            // children.
            for (Entry& entry : Entries)
                for (std::uint32_t c = 0; c < entry.ControllerCount; ++c)
                    Controllers[entry.FirstController + c]->Arrange(axis, *entry.R, ChildrenOf(entry));
        }
    }
};

// The enum runs row by row, three to a row. BottomLeft is 6, so column 0 and row 2 give 0 on X and
// 1 on Y.
float AlignFraction(Align align, Axis axis) {
    const int index = static_cast<int>(align);
    const int column = index % 3, row = index / 3;
    return (axis == Axis::X ? column : row) * 0.5f;
}

LayoutSizes LayoutElement::Measure(Axis axis, Rect&, std::span<Rect* const>) {
    if (axis == Axis::X)
        return {SetOr(MinWidth), SetOr(PreferredWidth), SetOr(FlexibleWidth)};
    return {SetOr(MinHeight), SetOr(PreferredHeight), SetOr(FlexibleHeight)};
}

// A child the layout does not control counts as rigid, its current size serving as both Min and
// Preferred. Expand raises Flexible to at least 1, so such a child gets a share of spare room as a
// wider slot without being resized.
LayoutSizes StackLayout::ChildSizes(Rect& child, Axis axis) const {
    const bool control = axis == Axis::X ? ControlWidth : ControlHeight;
    const bool expand = axis == Axis::X ? ExpandWidth : ExpandHeight;
    LayoutSizes sizes;
    if (control) {
        sizes = child.Measured(axis);
    } else {
        const float size = child.LayoutSizeOn(axis);
        sizes = {size, size, 0};
    }
    if (expand)
        sizes.Flexible = std::max(sizes.Flexible, 1.0f);
    return sizes;
}

// Along the direction sizes add up; across it the largest child decides. With padding 20, spacing
// 10 and three children of 50, the sum is 20 + 3 * 60 - 10 = 190 along and 50 + 20 = 70 across.
LayoutSizes StackLayout::Measure(Axis axis, Rect&, std::span<Rect* const> children) {
    const float padding = Padding.Along(axis);
    const bool main = axis == Direction;
    LayoutSizes total{padding, padding, 0};
    for (Rect* child : children) {
        const LayoutSizes c = ChildSizes(*child, axis);
        if (main) {
            total.Min += c.Min + Spacing;
            total.Preferred += c.Preferred + Spacing;
            total.Flexible += c.Flexible;
        } else {
            total.Min = std::max(c.Min + padding, total.Min);
            total.Preferred = std::max(c.Preferred + padding, total.Preferred);
            total.Flexible = std::max(c.Flexible, total.Flexible);
        }
    }
    // The loop adds a gap after every child, so the last one is taken off; with no children there
    // is none to remove.
    if (main && !children.empty()) {
        total.Min -= Spacing;
        total.Preferred -= Spacing;
    }
    total.Preferred = std::max(total.Min, total.Preferred);
    // Arrange reads these totals rather than summing again.
    totals_[static_cast<int>(axis)] = total;
    return total;
}

void StackLayout::Arrange(Axis axis, Rect& self, std::span<Rect* const> children) {
    const float size = self.SizeOn(axis);
    const float padding = Padding.Along(axis);
    const bool control = axis == Axis::X ? ControlWidth : ControlHeight;
    const float align = AlignFraction(Alignment, axis);
    auto startOffset = [&](float required) { return Padding.Start(axis) + (size - (required + padding)) * align; };
    // An uncontrolled child keeps its own size and is aligned inside its slot: 40 in a slot of
    // 100, centred, moves in by 30.
    auto place = [&](Rect& child, float pos, float childSize) {
        if (control)
            child.SetFromParentStart(axis, pos, childSize);
        else {
            const float own = child.LayoutSizeOn(axis);
            child.SetFromParentStart(axis, pos + (childSize - own) * align, own);
        }
    };

    if (axis != Direction) {
        const float inner = size - padding;
        for (Rect* child : children) {
            const LayoutSizes c = ChildSizes(*child, axis);
            // With size 200, padding 20 and a child of Min 50 and Preferred 120, the child takes
            // 120, or the full 180 when it is flexible. Min still wins when the room is smaller.
            const float required = ClampLike(inner, c.Min, c.Flexible > 0 ? size : c.Preferred);
            place(*child, startOffset(required), required);
        }
        return;
    }

    const LayoutSizes& total = totals_[static_cast<int>(axis)];
    float pos = Padding.Start(axis);
    float perFlexible = 0;
    const float surplus = size - total.Preferred;
    // Spare room goes to flexible children by weight: size 400, preferred 300 and a total Flexible
    // of 2 give 50 per unit. With nothing flexible, the whole block is shifted by the alignment
    // instead.
    if (surplus > 0) {
        if (total.Flexible == 0)
            pos = startOffset(total.Preferred - padding);
        else
            perFlexible = surplus / total.Flexible;
    }
    float t = 0;
    // Below the preferred total, children shrink towards Min in step: totals of 100 and 300 in a
    // size of 200 give t = 0.5. Below the minimum total t stays 0 and the children overflow. The
    // test avoids dividing by zero.
    if (total.Min != total.Preferred)
        t = Clamp01((size - total.Min) / (total.Preferred - total.Min));
    const std::size_t count = children.size();
    for (std::size_t k = 0; k < count; ++k) {
        Rect& child = *children[Reverse ? count - 1 - k : k];
        const LayoutSizes c = ChildSizes(child, axis);
        const float childSize = Lerp(c.Min, c.Preferred, t) + c.Flexible * perFlexible;
        place(child, pos, childSize);
        pos += childSize + Spacing;
    }
}

int GridLayout::ColumnCount(const Rect& self, int childCount) const {
    if (Columns > 0)
        return Columns;
    // A row has one gap fewer than cells, so one Spacing is added to the room before dividing.
    // Width 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns; the small addend
    // keeps rounding error from dropping the third.
    const float room = self.Width() - Padding.Horizontal() + Spacing.x;
    const float step = CellSize.x + Spacing.x;
    int columns = step > 0 ? static_cast<int>(std::floor(room / step + 1e-4f)) : childCount;
    return std::max(1, columns);
}

LayoutSizes GridLayout::Measure(Axis axis, Rect& self, std::span<Rect* const> children) {
    const int n = static_cast<int>(children.size());
    if (axis == Axis::X) {
        auto width = [&](int columns) {
            return Padding.Horizontal() + columns * CellSize.x + std::max(0, columns - 1) * Spacing.x;
        };
        if (Columns > 0)
            return {width(Columns), width(Columns), 0};
        // Without fixed columns the width is not known yet, so the preferred shape is roughly
        // square: 10 children ask for 4 columns, and at least one column is the minimum.
        return {width(1), width(std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))))), 0};
    }
    // Y is measured after X has been arranged, so the column count here follows the final width.
    // Ten children in 4 columns need (10 + 3) / 4 = 3 rows.
    const int columns = ColumnCount(self, n);
    const int rows = (n + columns - 1) / columns;
    const float height = Padding.Vertical() + rows * CellSize.y + std::max(0, rows - 1) * Spacing.y;
    return {height, height, 0};
}

void GridLayout::Arrange(Axis axis, Rect& self, std::span<Rect* const> children) {
    const int n = static_cast<int>(children.size());
    if (n == 0)
        return;
    const int columns = ColumnCount(self, n);
    const int a = static_cast<int>(axis);
    // Fewer children than columns make a narrower block, so alignment centres the cells in use and
    // not the empty ones.
    const int cells = axis == Axis::X ? std::min(columns, n) : (n + columns - 1) / columns;
    const float used = cells * CellSize[a] + (cells - 1) * Spacing[a];
    const float start =
        Padding.Start(axis) + (self.SizeOn(axis) - Padding.Along(axis) - used) * AlignFraction(Alignment, axis);
    for (int i = 0; i < n; ++i) {
        const int cell = axis == Axis::X ? i % columns : i / columns;
        children[static_cast<std::size_t>(i)]->SetFromParentStart(axis, start + cell * (CellSize[a] + Spacing[a]),
                                                                  CellSize[a]);
    }
}

// Flexible stays unset for other sources to decide, as does everything when there is no content. A
// label of 80 with padding 24 and MinSize 120 reports 120, since 104 is less.
LayoutSizes SizeAround::Measure(Axis axis, Rect&, std::span<Rect* const>) {
    const Rect* content = Content.Get();
    if (!content)
        return {NotSet, NotSet, NotSet};
    const int a = static_cast<int>(axis);
    const LayoutSizes& inner = content->Measured(axis);
    const float padding = Padding.Along(axis);
    return {std::max(MinSize[a], inner.Min + padding), std::max(MinSize[a], inner.Preferred + padding), NotSet};
}

void FitContent::Arrange(Axis axis, Rect& self, std::span<Rect* const>) {
    const Fit mode = axis == Axis::X ? Width : Height;
    if (mode == Fit::None)
        return;
    const LayoutSizes& m = self.Measured(axis);
    self.SetSizeOn(axis, mode == Fit::Min ? m.Min : m.Preferred);
}

void Layout::Run(Node& root) {
    // A layout may force another layout (a text field measuring itself); each level gets its own scratch.
    static std::vector<std::unique_ptr<Pass>> passes;
    static int depth = 0;
    if (static_cast<int>(passes.size()) <= depth)
        passes.push_back(std::make_unique<Pass>());
    // The vector owns its passes through pointers, so this reference stays valid when a nested run
    // adds another pass.
    Pass& pass = *passes[static_cast<std::size_t>(depth)];
    ++depth;
    // Depth is restored on an exception as well, or later runs would start at a deeper level.
    try {
        pass.Run(root);
    } catch (...) {
        --depth;
        throw;
    }
    --depth;
}

void Layout::Force() {
    for (Canvas* canvas : Canvas::All()) {
        canvas->Fit();
        Run(canvas->GetNode());
    }
}

void Layout::Force(Node& node) {
    Node* top = &node;
    // Climbs only through consecutive Rects, because Collect also starts a new tree below a node
    // without one.
    while (top->Parent() && FindRect(*top->Parent()))
        top = top->Parent();
    if (Canvas* canvas = top->Get<Canvas>())
        canvas->Fit();
    Run(*top);
}

} // namespace Engine::Ui
