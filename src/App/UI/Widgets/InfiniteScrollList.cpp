/*
 * Shows a long list with a handful of recycled rows. Init() creates just enough rows to cover the
 * viewport and listens to the scroll view; each change reaches UpdateScroll(), which finds the
 * first item in view, rebinds the rows from there on and sizes two fillers that stand in for the
 * items not shown. `items_` is kept in display order, and `lastItemIndex_` remembers the previous
 * first item so that a row can move from one end to the other. The ScrollTo methods turn an item
 * index into a normalized position, where 1 is the start of the list, and hand it to
 * SetPosition(). Calling Init() again appends rows, so a rebuild goes through Reinit().
 */
#include "App/UI/Widgets/InfiniteScrollList.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zintworks::Duomino::InfiniteScroll {

using namespace Engine;
using namespace Engine::Ui;

ScrollView* InfiniteScrollList::ScrollRect() const {
    if (!scrollView_)
        scrollView_ = Get<ScrollView>();
    return scrollView_.Get();
}

Rect* InfiniteScrollList::ScrollRectRectTransform() const {
    return &RectOf(GetNode());
}

// Null when the scroll view or its content is missing; the layout getters pass that on, and
// paddings and spacing then read as 0.
Rect* InfiniteScrollList::Content() const {
    ScrollView* view = ScrollRect();
    return view ? view->Content.Get() : nullptr;
}

StackLayout* InfiniteScrollList::Stack() const {
    Rect* content = Content();
    return content ? content->GetNode().Get<StackLayout>() : nullptr;
}

// Without a stack this is false, so the list counts as vertical.
bool InfiniteScrollList::IsHorizontal() const {
    StackLayout* stack = Stack();
    return stack && stack->Direction == Axis::X;
}

StackLayout* InfiniteScrollList::HorizontalLayoutGroup() const {
    return IsHorizontal() ? Stack() : nullptr;
}

StackLayout* InfiniteScrollList::VerticalLayoutGroup() const {
    return IsHorizontal() ? nullptr : Stack();
}

float InfiniteScrollList::GetSize(const Rect& rect) const {
    return rect.SizeDelta()[static_cast<int>(ListAxis())];
}

void InfiniteScrollList::SetSize(Rect& rect, float size) const {
    Vec2 delta = rect.SizeDelta();
    float& along = delta[static_cast<int>(ListAxis())];
    // An unchanged size is not written again, which matters as UpdateScroll() comes here on every
    // scroll change.
    if (along == size)
        return;
    along = size;
    rect.SetSizeDelta(delta);
}

float InfiniteScrollList::GetViewportSize() const {
    return ScrollRectRectTransform()->SizeOn(ListAxis());
}

float InfiniteScrollList::GetStartPadding() const {
    StackLayout* stack = Stack();
    if (!stack)
        return 0;
    return IsHorizontal() ? stack->Padding.Left : stack->Padding.Top;
}

float InfiniteScrollList::GetEndPadding() const {
    StackLayout* stack = Stack();
    if (!stack)
        return 0;
    return IsHorizontal() ? stack->Padding.Right : stack->Padding.Bottom;
}

float InfiniteScrollList::GetSpacing() const {
    StackLayout* stack = Stack();
    return stack ? stack->Spacing : 0;
}

float InfiniteScrollList::GetItemSize(int itemIndex) const {
    return itemSizeProvider_ ? itemSizeProvider_(itemIndex) : ItemSize;
}

// With a provider this calls it for each earlier item, so the cost grows with the index, and the
// sum stops at ItemCount. Without one it is a single product, and a negative index counts as 0.
float InfiniteScrollList::GetItemsSizeBeforeIndex(int index) const {
    if (!itemSizeProvider_)
        return ItemSize * static_cast<float>(std::max(0, index));
    float sum = 0;
    for (int j = 0; j < index && j < ItemCount; ++j)
        sum += itemSizeProvider_(j);
    return sum;
}

float InfiniteScrollList::GetTotalItemsSize() const {
    return itemSizeProvider_ ? GetItemsSizeBeforeIndex(ItemCount) : ItemSize * static_cast<float>(ItemCount);
}

float InfiniteScrollList::GetTotalSize() const {
    return GetTotalPadding() + GetTotalSpacing() + GetTotalItemsSize();
}

// Init() divides the viewport by this. For an empty list the huge result makes the quotient round
// up to 1 instead of dividing by zero.
float InfiniteScrollList::GetMinItemSize() const {
    if (ItemCount <= 0)
        return std::numeric_limits<float>::max();
    if (!itemSizeProvider_)
        return ItemSize;
    float least = std::numeric_limits<float>::max();
    for (int i = 0; i < ItemCount; ++i)
        least = std::min(least, itemSizeProvider_(i));
    return least;
}

void InfiniteScrollList::Init(int itemsCount, ItemInit onInitItem, SizeProvider itemSizeProvider) {
    ItemCount = std::max(0, itemsCount);
    itemSizeProvider_ = std::move(itemSizeProvider);
    ScrollView* view = ScrollRect();
    Rect* content = Content();
    if (!view || !content || !ItemTemplate)
        return;
    // Reinit() comes through here again with the same view; subscribing twice would run every
    // update twice. If the view has changed, the old subscription is removed first.
    if (listening_ != view) {
        if (ScrollView* old = listening_.Get())
            old->OnChanged.Remove(listener_);
        listener_ = view->OnChanged.Add([this](Vec2 position) { UpdateScroll(position); });
        listening_ = view;
    }

    // A viewport of 1000 with a smallest item of 180 gives 5.56, rounded up to 6, plus 1 is 7
    // rows. The extra row covers the moment when the first and the last are both partly in view.
    // Spacing is left out, which can only make the count larger.
    const int objects = static_cast<int>(std::ceil(GetViewportSize() / GetMinItemSize())) + 1;
    for (int i = 0; i < objects; ++i) {
        InfiniteScrollItem& item = ItemTemplate(content->GetNode());
        if (onInitItem)
            onInitItem(item);
        items_.emplace_back(item);
    }
    if (Rect* endFill = EndFill.Get()) {
        // The new rows were added after the filler, which has to stay behind them.
        endFill->GetNode().SetAsLastSibling();
        SetSize(*endFill, GetTotalSize());
    }
    // x = 0 and y = 1 are the start of a horizontal and of a vertical list, so one value serves
    // both.
    UpdateScroll({0, 1});
}

// Clears out all children of the content except the two fillers, then runs Init() afresh. The row
// references and the last index are reset first, because Init() appends to `items_` and its
// closing update compares against `lastItemIndex_`.
void InfiniteScrollList::Reinit(int itemsCount, ItemInit onInitItem, SizeProvider itemSizeProvider) {
    if (Rect* content = Content()) {
        Node& node = content->GetNode();
        const Node* start = StartFill ? &StartFill->GetNode() : nullptr;
        const Node* end = EndFill ? &EndFill->GetNode() : nullptr;
        for (int i = 0; i < node.ChildCount(); ++i) {
            Node& child = node.Child(i);
            if (&child == start || &child == end)
                continue;
            // Destruction waits for the end of the frame; hidden now, the old rows stay out of this frame's layout.
            child.SetActive(false);
            // As the child stays in place until the frame ends, the loop can go on counting
            // upwards without skipping one.
            child.Destroy();
        }
    }
    items_.clear();
    lastItemIndex_ = 0;
    Init(itemsCount, std::move(onInitItem), std::move(itemSizeProvider));
}

void InfiniteScrollList::UpdateScroll() {
    if (ScrollView* view = ScrollRect())
        UpdateScroll(view->NormalizedPosition());
}

void InfiniteScrollList::UpdateScroll(Vec2 scrollValue) {
    // Rows may have been destroyed from outside, and the loops below dereference each one
    // unchecked.
    std::erase_if(items_, [](const Ref<InfiniteScrollItem>& item) { return !item.IsLive(); });
    if (items_.empty())
        return;
    const float total = GetTotalSize();
    const float viewport = GetViewportSize();
    // `c` runs from 0 at the start to 1 at the end on either axis; the vertical position is turned
    // round because 1 is its top.
    const float c = IsHorizontal() ? std::clamp(scrollValue.x, 0.0f, 1.0f) : 1 - std::clamp(scrollValue.y, 0.0f, 1.0f);
    // The distance scrolled out of sight: total 2000, viewport 500 and c = 0.5 give 750. A list
    // shorter than its viewport gives zero or less, which selects item 0.
    const float scrolled = c * total - c * viewport;
    if (Rect* content = Content())
        SetSize(*content, total);

    const float spacing = GetSpacing();
    // The first shown item: the first whose far edge (with its spacing) reaches the scrolled distance, never past
    // the last one.
    int first = 0;
    float before = 0; // the sizes of the items before `first`
    float edge = GetStartPadding();
    // With no padding, items of 100, spacing 10 and a scrolled distance of 250, the edges are 110,
    // 220 and 330, so `first` is 2 and `before` is 200. The start filler then becomes 200 + 10 * 1
    // = 210, and the stack's own spacing after it puts item 2 at 220.
    for (int k = 0; k < ItemCount; ++k) {
        const float size = GetItemSize(k);
        edge += size + spacing;
        if (edge >= scrolled || k == ItemCount - 1) {
            first = k;
            break;
        }
        before += size;
    }
    // For the first item this is minus one spacing, cancelling the spacing the stack puts after the spacer.
    const float startFill = before + spacing * static_cast<float>(first - 1);
    if (Rect* start = StartFill.Get())
        SetSize(*start, startFill);

    // Scrolling on by one item takes the row that left at the front and reuses it at the back:
    // rows 3, 4, 5 become 4, 5, 6 and only one needs new data. A longer jump still moves a single
    // row; the loop below then rebinds each row whose index no longer fits. The sibling order is
    // changed along with `items_`, since the stack lays rows out by it.
    if (first > lastItemIndex_) {
        Ref<InfiniteScrollItem> moved = items_.front();
        items_.erase(items_.begin());
        items_.push_back(moved);
        if (Rect* end = EndFill.Get())
            moved->GetNode().SetSiblingIndex(end->GetNode().SiblingIndex() - 1);
    } else if (first < lastItemIndex_) {
        Ref<InfiniteScrollItem> moved = items_.back();
        items_.pop_back();
        items_.insert(items_.begin(), moved);
        if (Rect* start = StartFill.Get())
            moved->GetNode().SetSiblingIndex(start->GetNode().SiblingIndex() + 1);
    }
    lastItemIndex_ = first;

    float shown = 0;
    int shownCount = 0;
    int k = first;
    for (Ref<InfiniteScrollItem>& ref : items_) {
        InfiniteScrollItem& item = *ref;
        // Near the end there can be more rows than items left. The spare ones are hidden but keep
        // their ItemIndex.
        if (k >= ItemCount) {
            item.GetNode().SetActive(false);
            continue;
        }
        item.GetNode().SetActive(true);
        const float size = GetItemSize(k);
        // Rows that already show item k are left alone, so a small scroll does not refill them.
        // Changed data behind the same index therefore needs RefreshData().
        if (item.ItemIndex != k) {
            item.ItemIndex = k;
            SetSize(item.RectTransform(), size);
            item.SetItemIndex(k);
        }
        shown += size;
        ++shownCount;
        ++k;
    }
    if (Rect* end = EndFill.Get())
        SetSize(*end, total - startFill - shown - spacing * static_cast<float>(shownCount - 1) - GetTotalPadding());
}

// Refills rows in place when the data changed but the indices did not. Hidden rows with an index
// in range are included, because UpdateScroll() would not rebind one that comes back for the same
// item.
void InfiniteScrollList::RefreshData() {
    for (Ref<InfiniteScrollItem>& ref : items_) {
        InfiniteScrollItem* item = ref.Get();
        if (!item || item->ItemIndex < 0 || item->ItemIndex >= ItemCount)
            continue;
        SetSize(item->RectTransform(), GetItemSize(item->ItemIndex));
        item->SetItemIndex(item->ItemIndex);
    }
}

// Needs at least one item, as std::clamp is undefined when its upper bound is below the lower; the
// callers return early for an empty list.
int InfiniteScrollList::Clamped(int itemIndex) const {
    return std::clamp(itemIndex, 0, ItemCount - 1);
}

// `p` is the item's leading edge and `q` its share of the total, which scales the viewport and
// half-item terms. With total 2000, viewport 500, items of 100 and no padding or spacing, item 10
// has p = 1000 and q = 0.5, so the result is 1 - 1275 / 2000 = 0.3625. Item 0 gives 1 there.
float InfiniteScrollList::GetScrollToItemTopNormalizedPosition(int itemIndex) const {
    const float total = GetTotalSize();
    if (ItemCount <= 0 || !(total > 0))
        return 1; // nothing to scroll to: the start of the list
    const int i = Clamped(itemIndex);
    const float s = GetItemSize(i);
    const float p = GetStartPadding() + GetItemsSizeBeforeIndex(i) + GetSpacing() * static_cast<float>(i);
    const float q = p / total;
    return std::clamp(1 - (p + q * s * 0.5f + q * GetViewportSize()) / total, 0.0f, 1.0f);
}

float InfiniteScrollList::GetScrollToItemCenteredNormalizedPosition(int itemIndex) const {
    const float total = GetTotalSize();
    if (ItemCount <= 0 || !(total > 0))
        return 1;
    const int i = Clamped(itemIndex);
    const float s = GetItemSize(i);
    const float p = GetStartPadding() + GetItemsSizeBeforeIndex(i) + GetSpacing() * static_cast<float>(i) + s * 0.5f;
    // Zero in the middle of the list and negative before it, so the correction changes direction
    // there. Early items would come out above 1, and the clamp holds them at the start.
    const float e = p / total - 0.5f;
    return std::clamp(1 - (p + e * s * 0.5f + e * GetViewportSize()) / total, 0.0f, 1.0f);
}

float InfiniteScrollList::GetScrollToItemBottomNormalizedPosition(int itemIndex) const {
    const float total = GetTotalSize();
    if (ItemCount <= 0 || !(total > 0))
        return 1;
    const int i = Clamped(itemIndex);
    const float s = GetItemSize(i);
    const float p = GetStartPadding() + GetItemsSizeBeforeIndex(i) + GetSpacing() * static_cast<float>(i) + s;
    // Zero when the item ends where the list does, which gives position 0, and negative for the
    // items before it.
    const float e = p / total - 1;
    return std::clamp(1 - (p + e * s * 0.5f + e * GetViewportSize()) / total, 0.0f, 1.0f);
}

void InfiniteScrollList::SetPosition(float verticalPosition) {
    ScrollView* view = ScrollRect();
    if (!view)
        return;
    Rect* content = view->Content.Get();
    if (ItemCount <= 0 && content) {
        // An empty content fits the viewport, where the scroll view's setters do nothing: put its start edge at the
        // viewport's by hand.
        view->StopMovement();
        const Box shown = view->ViewBounds();
        const Box bounds = view->ContentBounds();
        const Vec2 move = IsHorizontal() ? Vec2(shown.Min.x - bounds.Min.x, 0) : Vec2(0, shown.Max.y - bounds.Max.y);
        content->SetPosition(content->Position() + move);
        return;
    }
    // Callers pass 1 for the start of the list, but a horizontal view has its start at 0, hence
    // the flip.
    if (IsHorizontal())
        view->SetHorizontalPosition(1 - verticalPosition);
    else
        view->SetVerticalPosition(verticalPosition);
}

void InfiniteScrollList::ScrollToItemTop(int itemIndex) {
    SetPosition(GetScrollToItemTopNormalizedPosition(itemIndex));
}

void InfiniteScrollList::ScrollToItemCentered(int itemIndex) {
    SetPosition(GetScrollToItemCenteredNormalizedPosition(itemIndex));
}

void InfiniteScrollList::ScrollToItemBottom(int itemIndex) {
    SetPosition(GetScrollToItemBottomNormalizedPosition(itemIndex));
}

// Compares world corners 0 and 2, the lower left and the upper right. On each axis one edge inside
// the viewport is enough, and touching its border counts, so a partly shown element passes.
bool InfiniteScrollList::IsVisible(const Rect& rect) const {
    const auto view = ScrollRectRectTransform()->WorldCorners();
    const auto box = rect.WorldCorners();
    const Vec3 viewMin = view[0], viewMax = view[2];
    const Vec3 min = box[0], max = box[2];
    const auto within = [](float v, float lo, float hi) { return v >= lo && v <= hi; };
    const bool across = within(min.x, viewMin.x, viewMax.x) || within(max.x, viewMin.x, viewMax.x);
    const bool down = within(min.y, viewMin.y, viewMax.y) || within(max.y, viewMin.y, viewMax.y);
    return across && down;
}

// The listener captured `this`, so it must go before the list does; the view may live on and keep
// reporting changes.
void InfiniteScrollList::OnDestroy() {
    if (ScrollView* view = listening_.Get())
        view->OnChanged.Remove(listener_);
}

} // namespace Zintworks::Duomino::InfiniteScroll
