/*
 * Lets a player pick one value of a customization in a dialog and shows that choice on the button
 * that opens it. UseStandardCustomization stores a button template and a dialog template in the
 * customization's data; a click goes to OpenCustomization, which builds the dialog and calls Show.
 * OnShow makes a tile per value and, after a short delay, selects the stored one.
 * UpdateSelectedItem then sets the buttons from the unlock state, and runs again after a tap, a
 * purchase or an unlock. Save writes the stored setting, to which ChoiceFollower listens. Once
 * OnHide sets hidden_, late callbacks leave the dialog alone.
 */
#include "App/Home/GameHome/CustomizationDialogs.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Home/GameHome/GameHomeUi.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "App/Meta/Customizations/CustomizationsManager.hpp"
#include "App/Meta/GetItemWithAds/GetItemWithAdsManager.hpp"
#include "App/Meta/ItemMachine/ItemMachineDialog.hpp"
#include "App/UI/Screens.hpp"
#include "App/UI/Widgets/CloseButton.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Layout.hpp"

#include <cmath>

namespace Zintworks::Duomino {

using namespace Engine;
namespace Theme = Engine::Ui::Theme;
using GetItemWithAds::GetItemWithAdsManager;

// --- Button -------------------------------------------------------------------------------------------------------

void CustomizationButton::OnPointerClick(Ui::PointerEvent&) {
    if (OnClick)
        OnClick(*this);
}

// --- Base dialog --------------------------------------------------------------------------------------------------

void CustomizationDialog::Show(const CustomizationData& customizationData, GameMode gameMode,
                               std::function<void()> onContinue, std::function<void()> onClose,
                               std::function<void()> onAnyHide) {
    // The callbacks are stored before the shorter Show runs, because that one calls OnShow
    // straight away.
    OnContinue = std::move(onContinue);
    OnClose = std::move(onClose);
    OnAnyHide = std::move(onAnyHide);
    Show(customizationData, gameMode);
}

// Leaves the callbacks as they are, so a dialog opened through this overload alone closes without
// calling anyone unless they were set beforehand.
void CustomizationDialog::Show(const CustomizationData& customizationData, GameMode gameMode) {
    // Keeps a pointer, not a copy: the customization data must outlive the dialog, which reads it
    // up to and including OnHide.
    Data = &customizationData;
    Mode = gameMode;
    OnShow();
}

// --- Tile ---------------------------------------------------------------------------------------------------------

void CustomizationSelectableItem::SetIsSelected(bool isSelected, bool animate) {
    // The earlier state decides where the animation starts: a newly selected tile grows its marker
    // from 0, while tapping the tile that is already selected keeps it at full size.
    const bool was = selected_;
    selected_ = isSelected;
    if (!SelectionMarker)
        return;
    Node& marker = SelectionMarker->GetNode();
    SelectionMarker->Alpha = 1;
    // A shrink still under way would end by deactivating the marker, so it is stopped before the
    // new state is applied.
    Tweens::Kill(marker);
    if (!animate) {
        marker.SetActive(isSelected);
        marker.SetLocalScale(1.0f);
        return;
    }
    if (isSelected) {
        marker.SetActive(true);
        marker.SetLocalScale(was ? 1.0f : 0.0f);
        Tweens::Scale(marker, 1.0f, MarkerSeconds).Ease(Ease::OutBack);
    } else {
        // The marker has to stay active while it shrinks, so it is switched off on completion. The
        // Ref covers a tile destroyed in the meantime, for instance when OnShow rebuilds the list.
        Ref<Node> target(marker);
        Tweens::Scale(marker, 0.0f, MarkerSeconds).Ease(Ease::InBack).OnComplete([target] {
            if (target)
                target->SetActive(false);
        });
    }
}

// Shows or hides the lock and its price. A negative price means there is none to show: (true, 300)
// shows a tag of 300, (true, 0) a tag of 0, and (true, -1) a lock without a tag. When unlocked the
// price is ignored.
void CustomizationSelectableItem::SetIsLocked(bool isLocked, int price) {
    locked_ = isLocked;
    if (LockedContent)
        LockedContent->SetActive(isLocked);
    shownPrice_ = isLocked && price >= 0 ? price : -1;
    if (!PriceContainer)
        return;
    PriceContainer->SetActive(shownPrice_ >= 0);
    // UpdateSelectedItem calls this again for the same tile on each change of selection, so the
    // old tag is removed first or tags would pile up.
    GameHome::ClearChildren(*PriceContainer);
    if (shownPrice_ >= 0) {
        Node& tag = GameHome::PriceTag(*PriceContainer, shownPrice_);
        Ui::Place(tag, Ui::Anchor::Center);
        tag.SetLocalScale(0.62f);
    }
}

void CustomizationSelectableItem::SetIsNew(bool isNew) {
    if (IsNewDot)
        IsNewDot->SetActive(isNew);
}

// The owner's handler runs before the click sound, and the sound plays even when no handler is
// set.
void CustomizationSelectableItem::OnPointerClick(Ui::PointerEvent&) {
    if (OnClick)
        OnClick(*this);
    GameHome::PlayClick();
}

// --- Snapping list ------------------------------------------------------------------------------------------------

void CustomizationSelectionList::OnBeginDrag(Ui::PointerEvent&) {
    // A snap still sliding the content would pull against the finger, so a new drag stops it.
    if (ScrollRect && ScrollRect->Content)
        Tweens::Kill(ScrollRect->Content->GetNode());
}

void CustomizationSelectionList::OnEndDrag(Ui::PointerEvent&) {
    // Arms OnFrame, which snaps once the throw has slowed down.
    snapped_ = false;
}

// Waits for the list to coast below SnapSpeed after a release. It does nothing during a drag or
// once a snap has been made, so one release leads to one snap.
void CustomizationSelectionList::OnFrame() {
    if (snapped_ || !ScrollRect || ScrollRect->IsDragging())
        return;
    const Vec2 velocity = ScrollRect->Velocity();
    if (std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y) < SnapSpeed)
        Snap();
}

// Brings a tile to the anchor without reversing the motion: it takes the nearest tile whose offset
// has the sign of the velocity. With the anchor at 400 and tiles at 150, 390 and 630, a velocity
// of 50 leaves offsets 250 and 10 and picks 10; a velocity of -50 leaves just -230, so the tile at
// 630 is chosen although 390 is nearer.
void CustomizationSelectionList::Snap() {
    // Set before the checks, so a list that lacks an anchor or has no tile on that side is not
    // searched again each frame.
    snapped_ = true;
    if (!ScrollRect || !ScrollRect->Content || !Anchor)
        return;
    const float anchorX = Anchor->WorldPosition().x;
    const float velocity = ScrollRect->Velocity().x;
    // A list at rest counts as moving forward, so it settles on a tile at the anchor or to its
    // left.
    const bool forward = velocity >= 0;
    const CustomizationSelectableItem* best = nullptr;
    float bestOffset = 0;
    for (auto* item : ScrollRect->Content->GetNode().GetAllInChildren<CustomizationSelectableItem>()) {
        const float offset = anchorX - item->GetNode().WorldPosition().x;
        if ((offset >= 0) != forward)
            continue;
        if (!best || std::abs(offset) < std::abs(bestOffset)) {
            best = item;
            bestOffset = offset;
        }
    }
    if (!best)
        return;
    // Leftover speed would keep moving the content while the tween slides it.
    ScrollRect->StopMovement();
    MoveContentBy(bestOffset, true);
}

// Shifts the content sideways in world units; x 100 with an offset of -40 ends at 60. ScrollRect
// and its Content must be set, which both callers check first.
void CustomizationSelectionList::MoveContentBy(float offset, bool animate) {
    Node& content = ScrollRect->Content->GetNode();
    // The target is worked out from the current position, so an older slide has to stop before
    // that position is read.
    Tweens::Kill(content);
    const float to = content.WorldPosition().x + offset;
    if (animate)
        Tweens::MoveX(content, to, SnapSeconds);
    else
        content.SetWorldPosition(Vec3(to, content.WorldPosition().y, content.WorldPosition().z));
}

// Centres a given tile, whatever the direction of travel, unlike Snap.
void CustomizationSelectionList::ScrollToItem(CustomizationSelectableItem& item, bool animate) {
    if (!ScrollRect || !ScrollRect->Content || !Anchor)
        return;
    // The tiles may have just been created or changed, and their world positions are usable only
    // after a layout pass.
    Ui::Layout::Force();
    const float offset = Anchor->WorldPosition().x - item.GetNode().WorldPosition().x;
    ScrollRect->StopMovement();
    // Marks the list as settled, so OnFrame does not follow up with a snap to a neighbouring tile.
    snapped_ = true;
    MoveContentBy(offset, animate);
}

// --- Standard dialog ----------------------------------------------------------------------------------------------

void StandardCustomizationDialog::OnCreate() {
    // Handlers hold a Ref and test hidden_, so taps during the fade-out or after the dialog is
    // gone do nothing. An empty button reference is skipped and is not wired later, so the fields
    // must be filled before this runs.
    Ref<StandardCustomizationDialog> self(this);
    auto wire = [&](Ref<Ui::Button>& button, void (StandardCustomizationDialog::*handler)()) {
        if (button)
            button->OnClick = [self, handler] {
                if (self && !self->hidden_)
                    ((*self).*handler)();
            };
    };
    wire(SaveButton, &StandardCustomizationDialog::Save);
    wire(BuyButton, &StandardCustomizationDialog::Buy);
    wire(GetButton, &StandardCustomizationDialog::Get);
    wire(GetButton_v2, &StandardCustomizationDialog::Get);
    wire(GetThisButton, &StandardCustomizationDialog::GetThis);
    wire(CloseButton, &StandardCustomizationDialog::Close);
    if (DontShowAgainCheckbox)
        DontShowAgainCheckbox->SetActive(false);
    // The ads setting picks one of two button sets: the container with a random roll alone, or the
    // one that adds the button for the selected tile. Both roll buttons lead to the same Get.
    const bool ads = GetItemWithAdsManager::Config().Enabled;
    if (GetButtonsContainer_v1)
        GetButtonsContainer_v1->SetActive(!ads);
    if (GetButtonsContainer_v2)
        GetButtonsContainer_v2->SetActive(ads);
}

void StandardCustomizationDialog::SetDontShowAgainCheckboxEnabled(bool enabled) {
    if (DontShowAgainCheckbox)
        DontShowAgainCheckbox->SetActive(enabled);
}

// Reads the tiles from the node tree on each call, in display order, so there is no second list to
// keep in step with OnShow.
std::vector<CustomizationSelectableItem*> StandardCustomizationDialog::Items() const {
    std::vector<CustomizationSelectableItem*> items;
    if (!ItemsParent)
        return items;
    for (int i = 0; i < ItemsParent->ChildCount(); ++i) {
        Node& child = ItemsParent->Child(i);
        // A tile cleared by OnShow may still hang under the parent while it is being destroyed,
        // and must not be found as a choice.
        if (child.IsDestroying())
            continue;
        if (auto* item = child.Get<CustomizationSelectableItem>())
            items.push_back(item);
    }
    return items;
}

// Returns null until the delayed first selection in OnShow has run, or when there are no tiles;
// Save, Buy and GetThis rely on that and return early.
CustomizationSelectableItem* StandardCustomizationDialog::FindSelectedItem() const {
    for (auto* item : Items())
        if (item->IsSelected())
            return item;
    return nullptr;
}

CustomizationSelectableItem* StandardCustomizationDialog::FindItemById(const std::string& valueId) const {
    for (auto* item : Items())
        if (item->ValueId == valueId)
            return item;
    return nullptr;
}

// Asks the predicate about each tile, and returns null when no predicate is set or the stored
// value has no tile.
CustomizationSelectableItem* StandardCustomizationDialog::FindItemSelectedInPersistence() const {
    if (IsItemSelectedInPersistence)
        for (auto* item : Items())
            if (IsItemSelectedInPersistence(item->ValueId))
                return item;
    return nullptr;
}

// Rebuilds the tiles and keeps the dialog transparent until the first selection is made.
// PersistItemSelection and IsItemSelectedInPersistence belong to the template and should be set
// before this, since the predicate affects both the order and the first selection.
void StandardCustomizationDialog::OnShow() {
    if (!Data)
        return;
    // The stored choice first, then unlocked values (latest unlock first), then locked ones; equal ones keep the
    // customization's order.
    std::string persisted;
    if (IsItemSelectedInPersistence)
        for (const Customization& value : Data->Customizations)
            if (IsItemSelectedInPersistence(value.Id)) {
                persisted = value.Id;
                break;
            }
    const auto sorted = CustomizationsManager::SortForDialog(*Data, persisted);
    if (Title)
        Title->Tint = Data->Color;
    // Showing the dialog again starts from an empty list, so tiles are not doubled.
    if (ItemsParent)
        GameHome::ClearChildren(*ItemsParent);
    for (const Customization* value : sorted) {
        CustomizationSelectableItem& tile = CreateTile(*value);
        Ref<StandardCustomizationDialog> self(this);
        tile.OnClick = [self](CustomizationSelectableItem& item) {
            if (self && !self->hidden_)
                self->OnItemClicked(item);
        };
    }
    // Transparent but already blocking touches, so a tap during the delay does not reach what lies
    // behind the dialog.
    if (CanvasGroup) {
        CanvasGroup->Alpha = 0;
        CanvasGroup->Interactable = true;
        CanvasGroup->BlocksTouches = true;
    }
    Ref<StandardCustomizationDialog> self(this);
    // The call is tied to this component, which lets OnHide cancel it. Selecting before the fade
    // starts means that the buttons and the scroll position are already right when the dialog
    // becomes visible.
    Tweens::DelayedCall(*this, SelectDelaySeconds, [self] {
        if (!self || self->hidden_)
            return;
        // A stored choice that matches no value selects the first tile, so Select, Buy and Get this always have one.
        CustomizationSelectableItem* item = self->FindItemSelectedInPersistence();
        if (!item) {
            const auto items = self->Items();
            item = items.empty() ? nullptr : items.front();
        }
        if (item)
            self->UpdateSelectedItem(*item, false);
        if (self->CanvasGroup)
            Tweens::To(*self->CanvasGroup, self->CanvasGroup->Alpha, 1.0f, FadeSeconds);
    });
}

// The one place that turns the selection into visible state. An unlocked value offers Select; a
// locked one offers Buy when direct buying is on, and otherwise the random roll. The same pass
// refreshes locks, prices and new dots on the tiles, so call it after each unlock.
void StandardCustomizationDialog::UpdateSelectedItem(CustomizationSelectableItem& itemToSelect, bool animate) {
    if (!Data)
        return;
    const std::string& id = Data->Id;
    const bool unlocked = CustomizationsManager::IsUnlocked(id, itemToSelect.ValueId);
    const bool ads = GetItemWithAdsManager::Config().Enabled;
    auto show = [](Ref<Ui::Button>& button, bool on) {
        if (button)
            button->GetNode().SetActive(on);
    };
    auto showNode = [](Ref<Node>& node, bool on) {
        if (node)
            node->SetActive(on);
    };
    showNode(UnlockPrice, !unlocked && Data->DirectBuyEnabled);
    // Hidden by default; just the branch with an available roll shows it again, so no roll price
    // is left over from a tile selected earlier.
    showNode(GetPrice, false);
    if (unlocked) {
        show(SaveButton, true);
        show(BuyButton, false);
        showNode(GetButtonsWrapper, false);
        showNode(CoinsBar, false);
    } else if (Data->DirectBuyEnabled) {
        show(SaveButton, false);
        showNode(GetButtonsWrapper, false);
        show(BuyButton, true);
        showNode(CoinsBar, true);
        if (UnlockPrice) {
            // The price can differ from tile to tile, so the tag is rebuilt for each selection.
            GameHome::ClearChildren(*UnlockPrice);
            GameHome::PriceTag(*UnlockPrice, CustomizationsManager::GetCustomizationPrice(*Data, itemToSelect.ValueId));
        }
    } else {
        show(SaveButton, false);
        show(BuyButton, false);
        showNode(GetButtonsWrapper, true);
        showNode(CoinsBar, true);
        // Get only when the machine has something to roll and a roll has a price.
        const bool canGet = CustomizationsManager::CanGetRandom(*Data);
        // Both roll buttons are set alike, since OnCreate has hidden the container of one of them.
        show(GetButton, canGet);
        show(GetButton_v2, canGet);
        showNode(GetPrice, canGet);
        if (canGet) {
            const int price = CustomizationsManager::GetRollRandomPrice(id);
            if (GetPrice) {
                GameHome::ClearChildren(*GetPrice);
                GameHome::PriceTag(*GetPrice, price);
            }
        }
        // Without ads the container of this button is hidden, so its state does not matter. With
        // ads it appears just for values that have at least one step to complete.
        if (ads)
            show(GetThisButton, GetItemWithAdsManager::GetSteps(id, itemToSelect.ValueId) > 0);
    }

    for (CustomizationSelectableItem* item : Items()) {
        const bool itemUnlocked = CustomizationsManager::IsUnlocked(id, item->ValueId);
        if (itemUnlocked)
            item->SetIsLocked(false, 0);
        else
            item->SetIsLocked(true, CustomizationsManager::GetCustomizationPrice(*Data, item->ValueId));
        // The dot stays for as long as the dialog is open, even on a selected tile; OnHide clears
        // the new marks of the whole customization.
        item->SetIsNew(CustomizationsPersistence::Get(id, item->ValueId).IsNew.Value());
        if (item == &itemToSelect) {
            item->SetIsSelected(true, animate);
            if (List)
                List->ScrollToItem(*item, animate);
        } else {
            // The previous marker vanishes at once while the new one grows. Clearing the others
            // here also keeps at most one tile selected, which FindSelectedItem depends on.
            item->SetIsSelected(false, false);
        }
    }
}

void StandardCustomizationDialog::OnItemClicked(CustomizationSelectableItem& item) {
    UpdateSelectedItem(item, true);
}

// Stores the selected value and closes. A locked value is refused here as well, so the rule does
// not rest on the button being hidden.
void StandardCustomizationDialog::Save() {
    CustomizationSelectableItem* selected = FindSelectedItem();
    if (!selected || !Data || !CustomizationsManager::IsUnlocked(Data->Id, selected->ValueId))
        return;
    GameHome::PlayClick();
    if (PersistItemSelection)
        PersistItemSelection(*selected);
    // Copied first, because OnHide can destroy the dialog's node, and called last, so the next
    // step finds the choice stored and this dialog closing.
    auto onContinue = OnContinue;
    OnHide();
    if (onContinue)
        onContinue();
}

// Leaves without storing anything, so the earlier choice stands. The callback is copied before
// OnHide for the same reason as in Save.
void StandardCustomizationDialog::Close() {
    GameHome::PlayClick();
    auto onClose = OnClose;
    OnHide();
    if (onClose)
        onClose();
}

// Pays for the selected value and leaves the dialog open with Select now on offer. With 500 coins
// and a price of 300 it spends 300 and logs 500 as the balance before the purchase; exactly 300
// coins would also be enough.
void StandardCustomizationDialog::Buy() {
    CustomizationSelectableItem* selected = FindSelectedItem();
    if (!selected || !Data || !Data->DirectBuyEnabled)
        return;
    GameHome::PlayClick();
    const std::string valueId = selected->ValueId;
    // Read before spending, because the event logged at the end reports the balance from before
    // the purchase.
    const int coinsBefore = CoinsManager::Get();
    const int price = CustomizationsManager::GetCustomizationPrice(*Data, valueId);
    // A negative price means the value is not for sale, and an unlocked one must not be paid for
    // twice.
    if (price < 0 || CustomizationsManager::IsUnlocked(Data->Id, valueId))
        return;
    if (coinsBefore < price) {
        Screens::Call("ShowNotEnoughCoins", Screens::ShowNotEnoughCoins, Data->Id + "-" + valueId);
        return;
    }
    CoinsManager::Spend(price, CoinIds::GET_CUSTOMIZATION_PREFIX + Data->Id, true);
    CustomizationsManager::UnlockCustomization(Data->Id, valueId);
    // Has to follow the unlock: it reads the unlock state to swap Buy for Select and to remove the
    // tile's lock.
    UpdateSelectedItem(*selected, false);
    CustomizationsManager::LogCustomizationUnlockedEvent(Data->Id, valueId, coinsBefore);
}

void StandardCustomizationDialog::Get() {
    if (!Data || !CustomizationsManager::CanGetRandom(*Data))
        return;
    GameHome::PlayClick();
    OpenItemMachine();
}

// Hands the machine the values that can be rolled, the price of one roll and what to do with a
// win. Payment is not made here. It gives up when no entry is left or the roll has a negative
// price.
void StandardCustomizationDialog::OpenItemMachine() {
    if (!Data || !CustomizationsManager::CanGetRandom(*Data))
        return;
    ItemMachineRequest request;
    request.FrameType = 0; // portrait
    request.Price = CustomizationsManager::GetRollRandomPrice(Data->Id);
    // Candidates are checked against the data, so an id without a matching value cannot be rolled.
    for (const std::string& valueId : CustomizationsManager::GetRandomCandidates(*Data))
        if (Data->FindCustomizationById(valueId))
            request.Entries.push_back(ItemMachine::ItemMachineEntryFactory::ForCustomization(Data->Id, valueId));
    if (request.Entries.empty() || request.Price < 0)
        return;
    Ref<StandardCustomizationDialog> self(this);
    // Carries ids instead of tile pointers, because the win comes later. The item id is split at
    // its first bar, so "a|b" gives customization "a" and value "b"; an id without a bar is
    // ignored.
    request.OnItemUnlock = [self](const ItemMachineEntry& entry) {
        const auto bar = entry.ItemId.find('|');
        if (bar == std::string::npos)
            return;
        const std::string customizationId = entry.ItemId.substr(0, bar);
        const std::string valueId = entry.ItemId.substr(bar + 1);
        // Done before the dialog is checked, so a win is kept even if this dialog has closed
        // meanwhile. The redraw below is needed only while it is open.
        CustomizationsManager::UnlockCustomization(customizationId, valueId);
        if (self && !self->hidden_)
            if (CustomizationSelectableItem* item = self->FindItemById(valueId))
                self->UpdateSelectedItem(*item, true);
    };
    // The claim hides the machine and opens the next roll over what is still locked, while there is one.
    request.NextRollOnClaim = true;
    request.TitleText = Data->ItemMachineUnlockedTitleText;
    request.CoinSinkId = CoinIds::GET_CUSTOMIZATION_PREFIX + Data->Id;
    request.AutoRoll = false;
    Screens::Call("ShowItemMachine", Screens::ShowItemMachine, std::move(request));
}

void StandardCustomizationDialog::GetThis() {
    CustomizationSelectableItem* selected = FindSelectedItem();
    if (!selected || !Data)
        return;
    GameHome::PlayClick();
    const std::string valueId = selected->ValueId;
    Ref<StandardCustomizationDialog> self(this);
    // The value id is copied and the tile looked up again when the callback comes, since the tile
    // or the dialog may be gone by then.
    Screens::Call("ShowGetItemWithAds", Screens::ShowGetItemWithAds, Data->Id, valueId, [self, valueId] {
        if (self && !self->hidden_)
            if (CustomizationSelectableItem* item = self->FindItemById(valueId))
                self->UpdateSelectedItem(*item, true);
    });
}

// Starts the closing once; later calls return at once, so new marks are cleared and the fade is
// started a single time. The node is destroyed at the end of the fade, or immediately when there
// is no group to fade.
void StandardCustomizationDialog::OnHide() {
    if (hidden_)
        return;
    hidden_ = true;
    if (Data)
        CustomizationsManager::ClearIsNew(Data->Id);
    // Cancels the delayed first selection, which would otherwise fade a closing dialog back in.
    Tweens::Kill(*this);
    if (!CanvasGroup) {
        GetNode().Destroy();
        return;
    }
    // Still in the way while it fades, so a second tap on Select does not reach the option button behind.
    CanvasGroup->Interactable = false;
    // Stops a fade-in still under way. The fade-out starts from the alpha reached so far, so
    // closing at 0.4 goes from 0.4 to 0 without a jump.
    Tweens::Kill(*CanvasGroup);
    Ref<Node> node(GetNode());
    Tweens::To(*CanvasGroup, CanvasGroup->Alpha, 0.0f, FadeSeconds).OnComplete([node] {
        if (node)
            node->Destroy();
    });
}

// --- Templates ----------------------------------------------------------------------------------------------------

namespace {

// Shared by the tiles, the grid's cells and the strip's end padding; the centring of the first and
// last tile depends on it.
constexpr Vec2 TileSize{230, 290};
constexpr float ListWidth = 780;

// Adds a decorative image that fills its parent apart from the given insets; negative insets let
// it stick out. It takes no touches, so taps reach the button or hit area around it.
Ui::ImageView& Picture(Node& parent, const char* name, const Ui::Picture& picture, Ui::Edges fill, Color tint) {
    Node& node = GameHome::Element(parent, name);
    Ui::RectOf(node).Fill(fill);
    auto& image = node.Add<Ui::ImageView>();
    image.SetSprite(picture);
    image.Tint = tint;
    image.HitTarget = false;
    return image;
}

} // namespace

// Builds one tile under ItemsParent. Children are added from back to front: the marker behind the
// face, the shade and lock over the picture, then the dot and the label.
CustomizationSelectableItem& StandardCustomizationDialog::CreateTile(const Customization& value) {
    Wiring wiring;
    Node& tile = GameHome::Element(*ItemsParent, "Tile");
    Ui::RectOf(tile).SetSize(TileSize);
    auto& element = tile.Add<Ui::LayoutElement>();
    element.PreferredWidth = TileSize.x;
    element.PreferredHeight = TileSize.y;
    // The pictures ignore touches, so this area is what makes the whole tile respond to a tap.
    tile.Add<Ui::HitArea>();
    auto& item = tile.Add<CustomizationSelectableItem>();
    item.ValueId = value.Id;

    Node& marker = GameHome::Element(tile, "SelectionMarker");
    Ui::RectOf(marker).Fill();
    item.SelectionMarker = marker.Add<Ui::Group>();
    item.Selection = Picture(marker, "Selection", Assets::Sprite("CardFace"), Ui::Edges::All(-10), Data->Color);

    Node& face = GameHome::Element(tile, "Face");
    Ui::RectOf(face).Fill({10, 10, 10, 64});
    Picture(face, "Shadow", Assets::Sprite("SoftShadow"), Ui::Edges::All(-20), Theme::Shadow);
    Picture(face, "Well", Assets::Sprite("CardFace"), {}, Theme::Paper);
    Ui::ImageView& background =
        Picture(face, "Background", Ui::Picture(std::string_view(value.Background)), Ui::Edges::All(14), Colors::White);
    background.PreserveAspect = true;
    // A value without a background gets a clear tint, so the well behind shows instead of an empty
    // image.
    if (value.Background.empty())
        background.Tint = Colors::Clear;
    item.Background = background;

    Node& locked = GameHome::Element(face, "LockedContent");
    Ui::RectOf(locked).Fill();
    Picture(locked, "Shade", Assets::Sprite("CardFace"), {}, Theme::Ink.WithAlpha(0.55f));
    Node& lock = GameHome::Element(locked, "Lock");
    GameHome::Place(lock, Ui::Anchor::Center, {72, 72}, {0, 26});
    auto& lockImage = lock.Add<Ui::ImageView>();
    lockImage.SetSprite(Assets::Sprite("Lock"));
    lockImage.PreserveAspect = true;
    lockImage.HitTarget = false;
    // Sits inside the locked content, so hiding the lock hides the price with it.
    Node& price = GameHome::Element(locked, "PriceContainer");
    GameHome::Place(price, Ui::Anchor::Bottom, {TileSize.x, 70}, {0, 8});
    item.LockedContent = locked;
    item.PriceContainer = price;

    Node& dot = GameHome::Element(tile, "IsNewDot");
    GameHome::Place(dot, Ui::Anchor::TopRight, {44, 44}, {4, 4});
    auto& dotImage = dot.Add<Ui::ImageView>();
    dotImage.SetSprite(Assets::Sprite("Dot"));
    dotImage.Tint = Theme::Red.Face;
    dotImage.HitTarget = false;
    item.IsNewDot = dot;

    Node& label = GameHome::Element(tile, "Label");
    GameHome::Place(label, Ui::Anchor::Bottom, {TileSize.x, 56});
    auto& text = label.Add<Ui::TextView>();
    text.SetFont(Theme::DisplayFont);
    text.SetText(value.LabelText);
    text.Settings.Size = Theme::Type::Small;
    text.Settings.Align = TextAlign::Center;
    text.Settings.VerticalAlign = TextVerticalAlign::Middle;
    text.Settings.Wrap = false;
    // A white label colour is replaced by the theme's ink; other colours are used as given.
    text.Tint = value.LabelColor == Colors::White ? Theme::Ink : value.LabelColor;
    item.Label = text;

    // Starts plain; UpdateSelectedItem sets marker, lock and dot once the first selection is made.
    marker.SetActive(false);
    locked.SetActive(false);
    dot.SetActive(false);
    return item;
}

// Builds the dialog and fills the component's references, but not its data or its storage
// functions; those come from Show and from the caller. A positive column count gives a grid, zero
// or less the snapping strip.
Node& BuildStandardCustomizationDialog(Node& parent, const std::string& title, int columns) {
    Wiring wiring;
    Node& dialog = Ui::Dialog(parent);
    dialog.SetName("CustomizationDialog");
    dialog.Get<Ui::Popup>()->Destroy(); // this dialog fades itself, over its own hide rules
    Node& card = Ui::Card(dialog, {.Size = {900, 0}, .Spacing = 36});
    Ui::TextView& titleText = Ui::Title(card, title);
    titleText.GetNode().SetName("Title");

    Node& coins = Ui::Row(card);
    coins.SetName("CoinsBar");
    // Without a coins bar hook, a plain pill shows the balance as it was when the dialog was
    // built.
    if (Screens::CreateCoinsBar)
        Screens::CreateCoinsBar(coins, false);
    else
        Ui::Pill(coins, std::to_string(CoinsManager::Get()), {.Icon = Assets::Sprite("Coin")});

    // The tiles: a grid with every one in sight, or a clipped horizontal strip with room at both ends, so that every
    // tile can come to the middle.
    Node* items = nullptr;
    // Stays null for a grid, which leaves List empty, so UpdateSelectedItem does not try to
    // scroll.
    CustomizationSelectionList* list = nullptr;
    if (columns > 0) {
        Node& grid = GameHome::Element(card, "List");
        auto& layout = grid.Add<Ui::GridLayout>();
        layout.CellSize = TileSize;
        layout.Spacing = {24, 24};
        layout.Columns = columns;
        layout.Alignment = Ui::Align::Top;
        layout.Padding = {0, 0, 12, 12};
        grid.Add<Ui::FitContent>().Height = Ui::Fit::Preferred;
        // Counts one gap fewer than columns: three columns take 3 * (230 + 24) - 24 = 738 units.
        Ui::RectOf(grid).SetWidth(static_cast<float>(columns) * (TileSize.x + 24) - 24);
        items = &grid;
    } else {
        // The padding is (780 - 230) / 2 = 275 at each end, which puts the centre of the first
        // tile at 275 + 115 = 390, the middle of the strip. The last tile can reach it in the same
        // way.
        Ui::ScrollView& scroll =
            Ui::Scroll(card, {.Size = {ListWidth, TileSize.y + 30},
                              .Horizontal = true,
                              .Spacing = 20,
                              .Padding = {(ListWidth - TileSize.x) / 2, (ListWidth - TileSize.x) / 2, 15, 15}});
        scroll.GetNode().SetName("List");
        scroll.MovementType = Ui::Movement::Elastic;
        // A child of the scroll view and not of its content, so it stays in the middle while the
        // tiles move past. It is left out of the layout so that it takes no room.
        Node& anchor = GameHome::Element(scroll.GetNode(), "Anchor");
        GameHome::Place(anchor, Ui::Anchor::Center, {1, 1});
        anchor.Add<Ui::LayoutElement>().IgnoreLayout = true;
        list = &scroll.GetNode().Add<CustomizationSelectionList>();
        list->ScrollRect = scroll;
        list->Anchor = anchor;
        items = &scroll.Content->GetNode();
    }

    Node& checkbox = Ui::Row(card, {.Spacing = 20});
    checkbox.SetName("DontShowAgainCheckbox");
    Ui::Button& check =
        Ui::IconButton(checkbox, "IconCheck", Style::Paper, {.Size = 96, .IconSize = 56, .Square = true});
    Ui::Label(checkbox, "Don't show again", {.Color = Theme::Muted});

    // The price of what the button below does: a value's direct-buy price, or one roll of the machine.
    Node& buyPrice = Ui::Row(card);
    buyPrice.SetName("UnlockPrice");
    Node& getPrice = Ui::Row(card);
    getPrice.SetName("GetPrice");

    Node& row = Ui::Row(card, {.Spacing = Theme::Gap});
    Ui::Button& close = Widgets::CloseButton(row);
    Ui::Button& save = Ui::TextButton(row, "Select", Style::Primary, {.Width = 460, .Icon = "IconCheck"});
    save.GetNode().SetName("SaveButton");
    Ui::Button& buy = Ui::TextButton(row, "Buy", Style::Green, {.Width = 460, .Icon = "IconLock"});
    buy.GetNode().SetName("BuyButton");

    Node& getWrapper = Ui::Row(row, {.Spacing = Theme::Gap});
    getWrapper.SetName("GetButtonsWrapper");
    Node& v1 = Ui::Row(getWrapper, {.Spacing = Theme::Gap});
    v1.SetName("GetButtonsContainer_v1");
    Ui::Button& get = Ui::TextButton(v1, "Get random", Style::Secondary, {.Width = 460});
    get.GetNode().SetName("GetButton");
    Node& v2 = Ui::Row(getWrapper, {.Spacing = 20});
    v2.SetName("GetButtonsContainer_v2");
    Ui::Button& get2 = Ui::TextButton(v2, "Random", Style::Secondary, {.Width = 300});
    get2.GetNode().SetName("GetButton_v2");
    Ui::Button& getThis = Ui::TextButton(v2, "Watch", Style::Blue, {.Width = 260, .Icon = "IconPlay"});
    getThis.GetNode().SetName("GetThisButton");

    auto& component = dialog.Add<StandardCustomizationDialog>();
    // The group comes with the dialog node and must exist, as it is dereferenced here; OnShow and
    // OnHide fade through it.
    component.CanvasGroup = *dialog.Get<Ui::Group>();
    component.Title = titleText;
    component.SaveButton = save;
    component.BuyButton = buy;
    component.GetButton = get;
    component.GetButton_v2 = get2;
    component.GetThisButton = getThis;
    component.CloseButton = close;
    component.UnlockPrice = buyPrice;
    component.GetPrice = getPrice;
    component.GetPrice_v2 = getPrice;
    component.GetButtonsWrapper = getWrapper;
    component.GetButtonsContainer_v1 = v1;
    component.GetButtonsContainer_v2 = v2;
    component.CoinsBar = coins;
    // Hidden again by the component's OnCreate, until SetDontShowAgainCheckboxEnabled turns it on.
    component.DontShowAgainCheckbox = checkbox;
    if (list)
        component.List = *list;
    component.ItemsParent = *items;
    Ref<StandardCustomizationDialog> self(component);
    Ref<Ui::Button> checkRef(check);
    // The component holds the flag and the icon copies it after the toggle, so the tick cannot
    // drift from the value.
    check.OnClick = [self, checkRef] {
        if (!self || !checkRef)
            return;
        GameHome::PlayClick();
        self->ToggleDontShowAgain();
        if (Node* icon = checkRef->GetNode().FindDeep("Icon"))
            icon->SetActive(self->DontShowAgain());
    };
    return dialog;
}

// --- Standard adapter ---------------------------------------------------------------------------------------------

namespace {

// Shows the chosen value on a button and follows the stored choice.
class ChoiceFollower final : public Component {
public:
    // Id, choice and button have to be set before OnEnable: without a stored setting it adds no
    // listener, and Refresh returns without drawing.
    std::string CustomizationId;
    CustomizationChoice Choice;
    Ref<CustomizationButton> Button;

    // Resolves the stored value with the default id and draws the result. If data, button, setting
    // or value is missing, the button keeps what it showed before.
    void Refresh() {
        const CustomizationData* data = CustomizationsManager::FindCustomizationData(CustomizationId);
        if (!data || !Button || !Choice.Stored)
            return;
        const std::string id = data->ResolveValueId(Choice.Stored().Value(), Choice.DefaultId);
        const Customization* value = data->FindCustomizationById(id);
        if (!value)
            return;
        if (Button->Background) {
            Button->Background->SetSprite(Ui::Picture(std::string_view(value->Background)));
            // Set in both cases, since the previous value may have left the tint clear.
            Button->Background->Tint = value->Background.empty() ? Colors::Clear : Colors::White;
        }
        if (Button->Label)
            Button->Label->SetText(value->LabelText);
    }

protected:
    void OnEnable() override {
        if (Choice.Stored) {
            Ref<ChoiceFollower> self(this);
            listener_ = Choice.Stored().AddListener([self] {
                if (self)
                    self->Refresh();
            });
        }
        // The choice may have changed while the button was disabled and not listening, so it is
        // drawn afresh on each enable.
        Refresh();
    }
    void OnDisable() override {
        // Removes just a listener that was added; -1 means there is none, so a disable without a
        // matching registration does nothing.
        if (Choice.Stored && listener_ >= 0)
            Choice.Stored().RemoveListener(listener_);
        listener_ = -1;
    }

private:
    int listener_ = -1;
};

} // namespace

// Builds the card-shaped button and returns its root, the area for the caller's picture, and the
// component. These are plain pointers, valid as long as the nodes live. An unknown id still gives
// a button, in the theme's blue.
CustomizationButtonParts BuildCustomizationButton(Node& parent, const std::string& customizationId,
                                                  std::string_view labelText) {
    Wiring wiring;
    const CustomizationData* data = CustomizationsManager::FindCustomizationData(customizationId);
    const Color color = data ? data->Color : Theme::Blue.Face;
    Node& root = GameHome::Element(parent, "CustomizationButton");
    Ui::RectOf(root).SetSize({250, 300});
    auto& element = root.Add<Ui::LayoutElement>();
    element.PreferredWidth = 250;
    element.PreferredHeight = 300;
    Node& lip = GameHome::Element(root, "Lip");
    Ui::RectOf(lip).Fill({0, 0, 14, 0});
    Picture(root, "Shadow", Assets::Sprite("SoftShadow"), Ui::Edges::All(-30), Theme::Shadow);
    Picture(lip, "LipImage", Assets::Sprite("CardFace"), {0, 0, 0, -14}, Theme::Sand);
    Node& faceNode = GameHome::Element(root, "Face");
    Ui::RectOf(faceNode).Fill({0, 0, 0, 14});
    auto& face = faceNode.Add<Ui::ImageView>();
    face.SetSprite(Assets::Sprite("CardFace"));
    face.Tint = Theme::Paper;
    Picture(faceNode, "Band", Assets::Sprite("PanelHeader"), {0, 0, 0, 236}, color);
    Node& content = GameHome::Element(faceNode, "Content");
    Ui::RectOf(content).Fill({36, 36, 70, 86});
    Node& labelNode = GameHome::Element(faceNode, "Label");
    GameHome::Place(labelNode, Ui::Anchor::Bottom, {230, 60}, {0, 16});
    auto& label = labelNode.Add<Ui::TextView>();
    label.SetFont(Theme::DisplayFont);
    label.SetText(labelText);
    label.Settings.Size = Theme::Type::Small;
    label.Settings.Align = TextAlign::Center;
    label.Settings.VerticalAlign = TextVerticalAlign::Middle;
    label.Settings.Wrap = false;
    label.Tint = Theme::Ink;
    Node& edit = GameHome::Element(faceNode, "Edit");
    GameHome::Place(edit, Ui::Anchor::TopRight, {64, 64}, {-4, -4});
    Picture(edit, "Dot", Assets::Sprite("Dot"), {}, color);
    Picture(edit, "Icon", Assets::Sprite("Gear"), Ui::Edges::All(12), Colors::White);

    auto& pressable = root.Add<Ui::Button>();
    pressable.Face = faceNode;
    // The same 14 units as the insets of the lip and the face above; change them together.
    pressable.PressDepth = 14;
    auto& button = root.Add<CustomizationButton>();
    button.Label = label;
    // Holds the id and looks the data up on each click, so no pointer to the data is kept; an id
    // that is no longer found makes the click do nothing.
    button.OnClick = [customizationId](CustomizationButton& clicked) {
        const CustomizationData* found = CustomizationsManager::FindCustomizationData(customizationId);
        if (!found)
            return;
        GameHome::PlayClick();
        OpenCustomization(*found, clicked.GetGameMode());
    };
    return {&root, &content, &button};
}

// Gives a customization the standard button and dialog. The id must already be set: the templates
// keep copies of it and of the choice, not a reference to the data.
void UseStandardCustomization(CustomizationData& customizationData, CustomizationChoice choice) {
    const std::string id = customizationData.Id;
    customizationData.ButtonTemplate = [id, choice](Node& parent) -> Node& {
        Wiring wiring;
        CustomizationButtonParts parts = BuildCustomizationButton(parent, id, "");
        Ui::ImageView& picture = Picture(*parts.Content, "Background", "", {}, Colors::White);
        picture.PreserveAspect = true;
        parts.Button->Background = picture;
        auto& follower = parts.Root->Add<ChoiceFollower>();
        follower.CustomizationId = id;
        follower.Choice = choice;
        // With id, choice and button in place, the follower can draw the stored value into the
        // picture made above.
        follower.Button = *parts.Button;
        return *parts.Root;
    };
    customizationData.DialogTemplate = [id, choice](Node& parent) -> Node& {
        Node& root = BuildStandardCustomizationDialog(parent, choice.Title, choice.Columns);
        auto* dialog = root.Get<StandardCustomizationDialog>();
        // Writing the setting is enough to update the button too, because ChoiceFollower listens
        // to it.
        dialog->PersistItemSelection = [choice](CustomizationSelectableItem& item) {
            if (choice.Stored)
                choice.Stored().Set(item.ValueId);
        };
        dialog->IsItemSelectedInPersistence = [id, choice](const std::string& valueId) {
            const CustomizationData* data = CustomizationsManager::FindCustomizationData(id);
            if (!data || !choice.Stored)
                return false;
            // The same resolution as in ChoiceFollower::Refresh, so the tile marked in the dialog
            // is the value shown on the button.
            return data->ResolveValueId(choice.Stored().Value(), choice.DefaultId) == valueId;
        };
        return root;
    };
}

// Builds the dialog from its template and shows it. Returns null when there is no template or it
// yields no dialog. The node destroys itself after hiding, so callers must not hold on to the
// returned pointer past that.
CustomizationDialog* OpenCustomization(const CustomizationData& customizationData, GameMode gameMode) {
    if (!customizationData.DialogTemplate) {
        Log::Warning("Customization {} has no dialog.", customizationData.Id);
        return nullptr;
    }
    Node& parent = GameHome::DialogParent();
    Node& root = GameHome::Create(parent, customizationData.DialogTemplate);
    // Searched for through the node tree, so a template may put the dialog component below its
    // root.
    auto* dialog = root.GetInChildren<CustomizationDialog>();
    if (!dialog) {
        Log::Error("Customization {}: the dialog template has no dialog.", customizationData.Id);
        // Without a dialog component nothing would close these nodes, so they are removed at once.
        root.Destroy();
        return nullptr;
    }
    dialog->Show(customizationData, gameMode);
    return dialog;
}

} // namespace Zintworks::Duomino
