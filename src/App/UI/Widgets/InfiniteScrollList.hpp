#pragma once
// A recycling list for a scroll view: any number of data items, of one size or each its own, shown with only as many
// item objects as fill the viewport plus one. As the list scrolls, objects move from one end to the other and are
// bound to other data items; two spacers before and after them give the content its full length. The list runs
// down or across, as its content's stack layout says.
//
// The list lives on the scroll view's node and owns its item objects (children of the content, made by ItemTemplate
// at each Init); the spacers and the content are the screen's. Sizes are in the content's layout units. The data
// stays with the caller, who looks it up by index in InfiniteScrollItem::SetItemIndex.

#include "Engine/Ui/Layout.hpp"
#include "Engine/Ui/ScrollView.hpp"

#include <functional>
#include <vector>

namespace Zintworks::Duomino::InfiniteScroll {

// The base of every row of a recycling list: it shows the data item ItemIndex and binds its content in SetItemIndex.
class InfiniteScrollItem : public Engine::Component {
public:
    // The data item shown; -1 for a new object.
    int ItemIndex = -1;

    Engine::Ui::Rect& RectTransform() { return Engine::Ui::RectOf(GetNode()); }
    // Called when the object starts showing another data item (and by RefreshData); the base binds nothing.
    virtual void SetItemIndex(int index) {}

protected:
    void OnCreate() override { Engine::Ui::RectOf(GetNode()); }
};

class InfiniteScrollList final : public Engine::Component {
public:
    // Makes one item object under the given parent (the content); the list's stand-in for a template.
    using ItemFactory = std::function<InfiniteScrollItem&(Engine::Node& parent)>;
    // Wires a new item object's callbacks; called once per object.
    using ItemInit = std::function<void(InfiniteScrollItem&)>;
    // The size of data item i, for 0 <= i < ItemCount.
    using SizeProvider = std::function<float(int)>;

    ItemFactory ItemTemplate;
    // The size of every item when no size provider is given.
    float ItemSize = 100;
    int ItemCount = 0;
    // The spacers: the content's first and last children.
    Engine::Ref<Engine::Ui::Rect> StartFill;
    Engine::Ref<Engine::Ui::Rect> EndFill;

    void Init(int itemsCount, ItemInit onInitItem = {}, SizeProvider itemSizeProvider = {});
    // Drops every item object and builds the list anew; use it for every build, the first included.
    void Reinit(int itemsCount, ItemInit onInitItem = {}, SizeProvider itemSizeProvider = {});
    // Binds every shown object again to its own data item (the data changed, the count did not).
    void RefreshData();
    // The scroll update for a normalised scroll position (the scroll view's change event calls it).
    void UpdateScroll(Engine::Vec2 scrollValue);
    // The same, with the scroll view's current position (to bind objects at once after a ScrollTo).
    void UpdateScroll();

    // Scroll so that item i stands at the top, in the centre or at the bottom of the viewport (the left, centre or
    // right across); the Get forms compute the vertical normalised position. With no items they give the start.
    void ScrollToItemTop(int itemIndex);
    void ScrollToItemCentered(int itemIndex);
    void ScrollToItemBottom(int itemIndex);
    float GetScrollToItemTopNormalizedPosition(int itemIndex) const;
    float GetScrollToItemCenteredNormalizedPosition(int itemIndex) const;
    float GetScrollToItemBottomNormalizedPosition(int itemIndex) const;

    // Whether a rectangle overlaps the viewport on both axes (compared on world corners).
    bool IsVisible(const Engine::Ui::Rect& rect) const;

    // Measures along the list's axis.
    float GetViewportSize() const;
    float GetMinItemSize() const;
    float GetItemSize(int itemIndex) const;
    float GetItemsSizeBeforeIndex(int index) const;
    float GetStartPadding() const;
    float GetEndPadding() const;
    float GetTotalPadding() const { return GetStartPadding() + GetEndPadding(); }
    float GetSpacing() const;
    float GetTotalSpacing() const { return GetSpacing() * static_cast<float>(ItemCount - 1); }
    float GetTotalItemsSize() const;
    float GetTotalSize() const;
    float GetSize(const Engine::Ui::Rect& rect) const;
    void SetSize(Engine::Ui::Rect& rect, float size) const;

    Engine::Ui::ScrollView* ScrollRect() const;
    Engine::Ui::Rect* ScrollRectRectTransform() const;
    Engine::Ui::Rect* Content() const;
    // The content's stack, when it runs across or down.
    Engine::Ui::StackLayout* HorizontalLayoutGroup() const;
    Engine::Ui::StackLayout* VerticalLayoutGroup() const;
    bool IsHorizontal() const;
    const std::vector<Engine::Ref<InfiniteScrollItem>>& Items() const { return items_; }

protected:
    void OnDestroy() override;

private:
    Engine::Ui::StackLayout* Stack() const;
    Engine::Ui::Axis ListAxis() const { return IsHorizontal() ? Engine::Ui::Axis::X : Engine::Ui::Axis::Y; }
    // The item index a scroll-to position is computed for: within the items.
    int Clamped(int itemIndex) const;
    void SetPosition(float verticalPosition);

    std::vector<Engine::Ref<InfiniteScrollItem>> items_;
    int lastItemIndex_ = 0;
    SizeProvider itemSizeProvider_;
    mutable Engine::Ref<Engine::Ui::ScrollView> scrollView_;
    Engine::Ref<Engine::Ui::ScrollView> listening_;
    int listener_ = 0;
};

} // namespace Zintworks::Duomino::InfiniteScroll
