/*
 * Draws avatar pictures, keeps a button showing the player's current one, and runs the dialog
 * where avatars are picked, saved or won by a roll. The saved id in AvatarsPersistence links them:
 * the dialog writes it in OnSave, and the button's listener redraws from it. Inside the dialog,
 * selected_ is the pending choice, and UpdateUi derives the borders, the large picture and the
 * visible buttons from it and from the manager's lock state. Create must run before Show, which
 * fills the grid that Create made. A roll goes through OpenAvatarMachine, whose unlock callback
 * comes back to Select.
 */
#include "App/Meta/Avatars/AvatarWidgets.hpp"

#include "App/Core/SceneContext.hpp"
#include "App/Meta/Avatars/AvatarsManager.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "App/Meta/Coins/CoinsWidgets.hpp"
#include "App/Meta/ItemMachine/ItemMachineDialog.hpp"
#include "App/Meta/Store/StoreScreens.hpp"
#include "App/UI/Dialogs/CommonDialogs.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Layout.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Zintworks::Duomino::Avatars {

using namespace Engine;
namespace Theme = Engine::Ui::Theme;

namespace {

// Each animal has its own plate colour, by its place among the pictures, so the same animal always looks the same.
Color PlateColor(const std::string& sprite) {
    static const Color plates[] = {Theme::Rgb(0x7DB8FF), Theme::Rgb(0xFF95A0), Theme::Rgb(0x7FE0A8),
                                   Theme::Rgb(0xFFE08A), Theme::Rgb(0xB9A8FF), Theme::Rgb(0xFFB877)};
    // The index wraps around the six colours, so the definition at index 7 takes plates[1]. If two
    // definitions share a sprite, both get the colour of the first.
    const auto& definitions = AvatarsManager::Config().Definitions;
    for (std::size_t i = 0; i < definitions.size(); ++i)
        if (definitions[i].SpritePath == sprite)
            return plates[i % std::size(plates)];
    // A sprite that no definition names, including an empty one, gets the neutral plate.
    return Theme::Sand;
}

} // namespace

// --- Picture ---------------------------------------------------------------------------------------------------------

AvatarImage& AvatarImage::Create(Node& parent, float size, bool isYou) {
    Store::LoadArt();
    Wiring wiring;
    Node& root = parent.AddChild("AvatarImage");
    Ui::RectOf(root).SetSize({size, size});
    auto& element = root.Add<Ui::LayoutElement>();
    element.PreferredWidth = element.MinWidth = size;
    element.PreferredHeight = element.MinHeight = size;
    auto& avatar = root.Add<AvatarImage>();
    avatar.IsYou = isYou;
    avatar.lip_ = Ui::Image(root, "RoundButton", {.Size = {size, size}, .Tint = Theme::Ink.WithAlpha(0.25f)});
    avatar.Plate = Ui::Image(root, "RoundButton", {.Size = {size, size}, .Tint = Theme::Sand});
    avatar.Image = Ui::Image(root, "White", {.Size = {size * 0.74f, size * 0.74f}});
    // Lays the three pieces out at once, so their offsets are in place before the first late frame
    // comes round.
    avatar.OnLateFrame();
    return avatar;
}

// Refits the picture whenever its box changes, using the shorter side so it stays round. In a 110
// unit box the lip sits 4.4 units low, and the image is 81.4 units wide and raised 2.2.
void AvatarImage::OnLateFrame() {
    const Vec2 box = Ui::RectOf(GetNode()).Size();
    const float size = std::min(box.x, box.y);
    // Changes under half a unit are ignored, which spares the layout work on frames where nothing
    // moved. laidSize_ is set only past this check, so a missing piece or an empty box is tried
    // again on a later frame.
    if (size <= 0 || std::abs(size - laidSize_) < 0.5f || !lip_ || !Plate || !Image)
        return;
    laidSize_ = size;
    Ui::RectOf(lip_->GetNode()).SetSize({size, size});
    Ui::Place(lip_->GetNode(), Ui::Anchor::Center, {0, -size * 0.04f});
    Ui::RectOf(Plate->GetNode()).SetSize({size, size});
    Ui::Place(Plate->GetNode(), Ui::Anchor::Center);
    Ui::RectOf(Image->GetNode()).SetSize({size * 0.74f, size * 0.74f});
    Ui::Place(Image->GetNode(), Ui::Anchor::Center, {0, size * 0.02f});
}

void AvatarImage::ShowSprite(const std::string& sprite) {
    // A picture the sets do not have (a remote definition ahead of the app) shows the round fellow instead.
    sprite_ = sprite;
    const bool known = !sprite.empty() && Assets::HasSprite(sprite);
    if (Image)
        Image->SetSprite(known ? std::string_view(sprite) : std::string_view("Fellow"));
    // The plate follows the requested sprite even when the fallback picture is shown, so a defined
    // avatar without art keeps its own colour.
    if (Plate)
        Plate->Tint = PlateColor(sprite);
}

void AvatarImage::SetAvatar(const std::string& avatarId) {
    ShowSprite(AvatarsManager::GetSpritePath(avatarId));
}

void AvatarImage::UpdateYou() {
    SetAvatar(AvatarsPersistence::AvatarId().Value());
}

void AvatarImage::RandomizeByUsername(const std::string& username) {
    ShowSprite(AvatarsManager::GetSpritePathForUsername(username));
}

// Catches up with the saved avatar on enabling only. Changes made while the picture is visible
// arrive through AvatarButton's listener.
void AvatarImage::OnEnable() {
    if (IsYou)
        UpdateYou();
}

// --- Button ----------------------------------------------------------------------------------------------------------

AvatarButton& AvatarButton::Create(Node& parent) {
    Wiring wiring;
    Ui::Button& button = Ui::IconButton(parent, "White", Style::Paper, {.Size = 128, .IconSize = 10});
    button.GetNode().SetName("AvatarButton");
    auto& self = button.GetNode().Add<AvatarButton>();
    // Relies on the icon button having a descendant named Face; the result is dereferenced without
    // a check, so that name must stay in step with the button builder.
    Node& face = *button.GetNode().FindDeep("Face");
    self.Avatar = AvatarImage::Create(face, 110, true);
    Ui::Place(self.Avatar->GetNode(), Ui::Anchor::Center);
    button.OnClick = [] {
        TapSound::Play();
        Screens::Call("ShowAvatarDialog", Screens::ShowAvatarDialog);
    };
    return self;
}

// The picture is refreshed before the subscription check, so a choice saved while the button was
// disabled shows as soon as it returns. subscribed_ keeps repeated enabling from adding a second
// listener.
void AvatarButton::OnEnable() {
    if (Avatar)
        Avatar->UpdateYou();
    if (subscribed_)
        return;
    // The listener is held outside this component, so it captures a Ref and tests it before use
    // instead of keeping a bare pointer.
    Ref<AvatarButton> self(*this);
    listener_ = AvatarsPersistence::AvatarId().AddListener([self] {
        if (self && self->Avatar)
            self->Avatar->UpdateYou();
    });
    subscribed_ = true;
}

// Pairs with OnEnable: listener_ is only meaningful while subscribed_ is set, and clearing the
// flag lets the next enable subscribe again.
void AvatarButton::OnDisable() {
    if (!subscribed_)
        return;
    AvatarsPersistence::AvatarId().RemoveListener(listener_);
    subscribed_ = false;
}

// --- List item -------------------------------------------------------------------------------------------------------

void AvatarDialogListItem::SetAvatarId(const std::string& avatarId) {
    avatarId_ = avatarId;
    if (Avatar)
        Avatar->SetAvatar(avatarId);
}

void AvatarDialogListItem::SetIsSelected(bool selected) {
    selected_ = selected;
    if (!Border)
        return;
    // Stops a fade still running on this border, since two tweens writing the same tint would
    // fight. The new fade reads the current tint as its start, so a quick change of selection
    // carries on from the colour on screen.
    Tweens::Kill(*Border);
    const Color to = selected ? SelectedColor : DefaultColor;
    Ref<Ui::ImageView> border(*Border);
    Tweens::To<Color>(
        *Border, [border] { return border ? border->Tint : Color(); },
        [border](const Color& c) {
            if (border)
                border->Tint = c;
        },
        to, 0.25f)
        .IgnoreTimeScale();
}

void AvatarDialogListItem::SetIsLocked(bool locked) {
    locked_ = locked;
    if (LockedContent)
        LockedContent->SetActive(locked);
}

// Scales the avatar's node and not the cell, so the grid keeps its spacing. At 1.3 a 150 unit
// avatar reaches 195 units, slightly over its 190 unit cell but well within the 20 unit gap.
void AvatarDialogListItem::OnPointerDown(Ui::PointerEvent&) {
    if (!Avatar)
        return;
    Tweens::Kill(Avatar->GetNode());
    Tweens::Scale(Avatar->GetNode(), 1.3f, 0.5f).IgnoreTimeScale();
}

void AvatarDialogListItem::OnPointerUp(Ui::PointerEvent&) {
    if (!Avatar)
        return;
    // Ends the growth begun on press, so a short tap shrinks from whatever scale was reached.
    Tweens::Kill(Avatar->GetNode());
    Tweens::Scale(Avatar->GetNode(), 1.0f, 0.5f).IgnoreTimeScale();
}

// --- Dialog ----------------------------------------------------------------------------------------------------------

AvatarDialog& AvatarDialog::Create(Node& parent) {
    Store::LoadArt();
    Wiring wiring;
    Node& root = Ui::Dialog(parent);
    root.SetName("AvatarDialog");
    auto& dialog = root.Add<AvatarDialog>();
    dialog.Popup = *root.Get<Ui::Popup>();
    dialog.Popup->FadeSeconds = 0.3f;

    Node& card = Ui::Card(root, {.Size = {960, 0}, .Header = "AVATARS", .HeaderStyle = Style::Blue, .Spacing = 24});
    Ui::Button& close = HeaderCloseButton(card);
    card.Add<FitToParentHeight>();
    dialog.CloseButton = close;

    dialog.YouImage = AvatarImage::Create(card, 240, false);
    dialog.YouImage->GetNode().SetName("YouImage");

    Ui::ScrollView& scroll = Ui::Scroll(card, {.Size = {848, 520}, .Spacing = 0, .Padding = {0, 0, 16, 16}});
    dialog.Scroll = scroll;
    Node& grid = scroll.Content->GetNode().AddChild("ListItems");
    auto& layout = grid.Add<Ui::GridLayout>();
    layout.CellSize = {190, 190};
    layout.Spacing = {20, 20};
    // Four cells of 190 and three gaps of 20 make 820, the width set on the grid below. Change
    // these numbers together.
    layout.Columns = 4;
    layout.Alignment = Ui::Align::Top;
    grid.Add<Ui::FitContent>().Height = Ui::Fit::Preferred;
    Ui::RectOf(grid).SetWidth(820);
    dialog.ListItemsParent = grid;

    Node& buttons = Ui::Row(card, {.Spacing = 24});
    Ui::Button& getSmall = Ui::IconButton(buttons, "IconShuffle", Style::Green);
    getSmall.GetNode().SetName("GetSmallButton");
    dialog.GetSmallButton = getSmall;
    Ui::Button& save = Ui::TextButton(buttons, "Save", Style::Primary, {.Width = 420, .Icon = "IconCheck"});
    save.GetNode().SetName("SaveButton");
    dialog.SaveButton = save;
    // The roll button and its price share this row because UpdateUi shows or hides the button's
    // parent; moving either out would separate them.
    Node& getGroup = Ui::Row(buttons, {.Spacing = 20});
    getGroup.SetName("GetGroup");
    Ui::Button& get = Ui::TextButton(getGroup, "Get random", Style::Green, {.Width = 460, .Icon = "IconShuffle"});
    get.GetNode().SetName("GetButton");
    dialog.GetButton = get;
    Coins::Create(getGroup, AvatarsManager::Config().GetRandomPrice, 48);

    Ref<AvatarDialog> self(dialog);
    close.OnClick = [self] {
        if (self)
            self->Hide();
    };
    save.OnClick = [self] {
        if (self)
            self->OnSave();
    };
    // Both roll buttons run the same handler; UpdateUi shows at most one of them, depending on
    // whether the selected avatar is locked.
    get.OnClick = getSmall.OnClick = [self] {
        if (self)
            self->OnGet();
    };
    return dialog;
}

// Adds one cell per definition, picks the starting selection and opens the popup. Cells are
// appended without clearing earlier ones, so this is meant to be called once per created dialog.
void AvatarDialog::Show() {
    AvatarsManager::Init();
    const std::string saved = AvatarsPersistence::AvatarId().Value();
    Ref<AvatarDialog> self(*this);
    for (const AvatarDefinition& definition : AvatarsManager::Config().Definitions) {
        Wiring wiring;
        Node& cell = ListItemsParent->AddChild("AvatarDialogListItem");
        Ui::RectOf(cell).SetSize({190, 190});
        auto& item = cell.Add<AvatarDialogListItem>();
        auto& button = cell.Add<Ui::Button>();
        cell.Add<Ui::HitArea>();
        item.Button = button;
        item.DefaultColor = Theme::Sand;
        item.SelectedColor = Theme::PrimaryAction.Face;
        item.Border =
            Ui::Image(cell, "CardFace", {.Size = {190, 190}, .Tint = item.DefaultColor, .PreserveAspect = false});
        Ui::Place(item.Border->GetNode(), Ui::Anchor::Center);
        item.Avatar = AvatarImage::Create(cell, 150, false);
        Ui::Place(item.Avatar->GetNode(), Ui::Anchor::Center);
        Node& locked = cell.AddChild("LockedContent");
        Ui::RectOf(locked).Fill();
        auto& veil = Ui::Image(locked, "CardFace",
                               {.Size = {190, 190}, .Tint = Theme::Ink.WithAlpha(0.45f), .PreserveAspect = false});
        Ui::Place(veil.GetNode(), Ui::Anchor::Center);
        auto& lock = Ui::Image(locked, "IconLock", {.Size = {70, 70}, .Tint = Theme::Light});
        Ui::Place(lock.GetNode(), Ui::Anchor::BottomRight, {-14, 14});
        item.LockedContent = locked;
        item.SetAvatarId(definition.Id);
        item.OnClick = [self](AvatarDialogListItem& clicked) {
            if (self)
                self->OnListItemClicked(clicked);
        };
        // The button's tap is passed on through the item's own OnClick, so the dialog learns which
        // item was tapped.
        Ref<AvatarDialogListItem> itemRef(item);
        button.OnClick = [itemRef] {
            if (itemRef && itemRef->OnClick)
                itemRef->OnClick(*itemRef);
        };
        if (definition.Id == saved)
            selected_ = item;
        item.SetIsLocked(AvatarsManager::IsLocked(definition.Id));
        items_.emplace_back(item);
    }
    // The saved id may match no definition, in which case the first item is selected.
    if (!selected_ && !items_.empty())
        selected_ = items_.front();
    // UpdateUi replaces this with the selected item's picture; it remains only when there are no
    // items to select.
    if (YouImage)
        YouImage->SetAvatar(saved);
    ScrollToSelectedItem();
    UpdateUi();
    Popup->Show();
    PlayUiSound("Pop", 0.8f);
}

void AvatarDialog::Hide() {
    if (Popup)
        Popup->Hide();
}

// Brings the selected item to the middle of the viewport by shifting the content by the difference
// of their world centres. With the viewport centre at y 0 and the item at -300, the content moves
// up 300.
void AvatarDialog::ScrollToSelectedItem() {
    // Freshly added cells have no final positions until the layout has run, and the centres read
    // below depend on them.
    Ui::Layout::Force();
    if (!selected_ || !Scroll)
        return;
    const Vec3 viewport = Ui::RectOf(Scroll->GetNode()).WorldCenter();
    const Vec3 item = Ui::RectOf(selected_->GetNode()).WorldCenter();
    Node& content = Scroll->Content->GetNode();
    content.SetWorldPosition(content.WorldPosition() + Vec3(0, viewport.y - item.y, 0));
    // Centring an item of the first or last row can push the content past its end; the clamp
    // brings it back to the scrollable range.
    Scroll->SetVerticalPosition(std::clamp(Scroll->NormalizedPosition().y, 0.0f, 1.0f));
}

// Lock states are refreshed first because the selected item's lock decides the buttons. An
// unlocked choice shows Save, plus the small roll button while something is left to win; a locked
// one shows the large roll button if a roll is possible, otherwise neither.
void AvatarDialog::UpdateUi() {
    for (const auto& item : items_)
        if (item)
            item->SetIsLocked(AvatarsManager::IsLocked(item->AvatarId()));
    if (!selected_)
        return;
    for (const auto& item : items_)
        if (item)
            item->SetIsSelected(item.Get() == selected_.Get());
    if (YouImage)
        YouImage->SetAvatar(selected_->AvatarId());
    const bool canRoll = AvatarsManager::CanGetRandom();
    const bool locked = selected_->IsLocked();
    SaveButton->GetNode().SetActive(!locked);
    // Nothing to roll, or no roll price: no get button at all, so a roll can never pay the player.
    GetButton->GetNode().Parent()->SetActive(locked && canRoll);
    if (locked && canRoll) {
        // Drops a pop still in progress before restarting from 0.8, so repeated refreshes do not
        // leave two tweens on one scale.
        Tweens::Kill(GetButton->GetNode());
        GetButton->GetNode().SetLocalScale(0.8f);
        Tweens::Scale(GetButton->GetNode(), 1.0f, 0.25f).Ease(Ease::OutBack).IgnoreTimeScale();
    }
    GetSmallButton->GetNode().SetActive(!locked && canRoll && !AvatarsManager::AreAllAvatarsUnlocked());
}

// Locked items can be selected too, which is how the large roll button appears. Nothing is stored
// until OnSave.
void AvatarDialog::OnListItemClicked(AvatarDialogListItem& item) {
    selected_ = item;
    TapSound::Play();
    UpdateUi();
}

// Used after a roll to move the selection to the avatar just won. An id without an item leaves the
// selection as it was, but the lock states are still refreshed.
void AvatarDialog::Select(const std::string& avatarId) {
    for (const auto& item : items_)
        if (item && item->AvatarId() == avatarId)
            selected_ = item;
    ScrollToSelectedItem();
    UpdateUi();
}

void AvatarDialog::OnSave() {
    // Ignores taps that land while the popup is fading out.
    if (!Popup || Popup->IsHiding())
        return;
    // Setting the value is what notifies AvatarButton. A locked choice is not stored, though the
    // dialog still closes.
    if (selected_ && !selected_->IsLocked())
        AvatarsPersistence::AvatarId().Set(selected_->AvatarId());
    Hide();
}

void AvatarDialog::OnGet() {
    // machine_ stops a second tap from opening another machine over the one it refers to. When
    // opening fails it stays unset, so the next tap can try again.
    if (!Popup || Popup->IsHiding() || machine_)
        return;
    Ref<AvatarDialog> self(*this);
    if (Component* machine = OpenAvatarMachine([self](const std::string& avatarId) {
            if (self)
                self->Select(avatarId);
        }))
        machine_ = *machine;
}

// Opens the roll over the avatars still locked and reports each win through onUnlocked, which may
// be empty. Returns null when no roll is possible or the dialog does not open.
Component* OpenAvatarMachine(std::function<void(const std::string& avatarId)> onUnlocked) {
    if (!AvatarsManager::CanGetRandom())
        return nullptr;
    ItemMachineRequest request;
    request.FrameType = static_cast<int>(ItemMachine::FrameType::Square);
    request.Price = AvatarsManager::Config().GetRandomPrice;
    for (const std::string& id : AvatarsManager::GetLockedAvatarIds()) {
        ItemMachineEntry entry;
        entry.ItemId = id;
        entry.ImageSprite = AvatarsManager::GetSpritePath(id);
        // The same colour AvatarImage puts behind this sprite, so a prize looks alike in the
        // machine and in the list.
        entry.Tint = PlateColor(entry.ImageSprite);
        request.Entries.push_back(entry);
    }
    request.OnItemUnlock = [onUnlocked](const ItemMachineEntry& entry) {
        // The unlock must come before the callback: Select refreshes the dialog from the manager's
        // lock state, and would otherwise still show the new avatar as locked.
        AvatarsManager::SetIsLocked(entry.ItemId, false);
        if (onUnlocked)
            onUnlocked(entry.ItemId);
    };
    // The next roll opens over what is still locked once the win is claimed.
    auto machine = std::make_shared<Ref<ItemMachine::ItemMachineDialog>>();
    // The request is handed over before its dialog exists, so the callback reaches the dialog
    // through a shared holder filled after Open. Each further roll puts its own dialog in the
    // holder, so the next claim continues from the latest one.
    request.OnItemClaimed = [machine] {
        if (ItemMachine::ItemMachineDialog* done = machine->Get())
            if (ItemMachine::ItemMachineDialog* next = done->ShowNextRollDialog())
                *machine = *next;
    };
    request.TitleText = "AVATAR UNLOCKED";
    request.CoinSinkId = CoinIds::AVATAR;
    ItemMachine::ItemMachineDialog* dialog = ItemMachine::ItemMachineDialog::Open(std::move(request));
    if (!dialog)
        return nullptr;
    *machine = *dialog;
    return dialog;
}

} // namespace Zintworks::Duomino::Avatars
