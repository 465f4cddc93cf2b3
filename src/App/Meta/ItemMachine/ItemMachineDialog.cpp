/*
 * Shows a slot machine that scrolls pictures past a window and stops on one entry of the request.
 * Open checks the request, Create builds the nodes and Show fills them; from there state_ goes
 * from Idle through Rolling and Won to Claimed. Roll fixes the winner before the roll moves,
 * OnFrame moves the film and swaps two slots to make it look endless, and Win reports the item
 * through UnlockOnce. Claim then plays a checkmark, hides the dialog and runs the request's
 * callback, in some cases after opening a further machine without the won entry.
 */
#include "App/Meta/ItemMachine/ItemMachineDialog.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "App/Meta/Coins/CoinsWidgets.hpp"
#include "App/Meta/Store/StoreScreens.hpp"
#include "App/UI/Dialogs/CommonDialogs.hpp"
#include "App/UI/Widgets/CloseButton.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Engine/Ui/Particles.hpp"
#include "Systems/Util.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino::ItemMachine {

using namespace Engine;
namespace Theme = Engine::Ui::Theme;

namespace {
// A light that blinks forever, as the machine's texts do.
void Blink(Node& node, Ui::TextView& text) {
    // Swings the tint between its alpha at the time of the call and 0.5, half a second each way,
    // so the colour has to be set before this is called. Getter and setter hold a Ref because the
    // endless tween could otherwise touch a text that is gone.
    Tweens::To<Color>(
        text, [t = Ref<Ui::TextView>(text)] { return t ? t->Tint : Color(); },
        [t = Ref<Ui::TextView>(text)](const Color& c) {
            if (t)
                t->Tint = c;
        },
        text.Tint.WithAlpha(0.5f), 0.5f)
        .Ease(Ease::Linear)
        .Loops(-1, LoopKind::Yoyo)
        .IgnoreTimeScale();
    (void)node;
}

Ui::ParticleSettings Fireworks() {
    Ui::ParticleSettings s;
    s.Duration = 2.4f;
    s.Loop = false;
    s.Rate = 40;
    s.Bursts = {{0, 60}};
    s.MaxParticles = 220;
    s.Lifetime = {1.2f, 2.2f};
    s.Speed = {1500, 2500};
    s.Direction = 90;
    s.Spread = 140;
    s.EmitArea = {700, 40};
    s.StartSize = {18, 34};
    s.EndSizeFactor = 0.8f;
    s.Spin = {-360, 360};
    s.Colors = {Theme::Blue.Face,   Theme::Red.Face,           Theme::Green.Face,
                Theme::Yellow.Face, Theme::PrimaryAction.Face, Theme::SecondaryAction.Face};
    s.Gravity = {0, -1600};
    s.Drag = 0.6f;
    s.FadeOut = 0.3f;
    return s;
}

} // namespace

// --- Slots and bulbs
// ---------------------------------------------------------------------------------------------------

ItemMachineEntry ItemMachineEntryFactory::ForCustomization(const std::string& customizationId,
                                                           const std::string& valueId) {
    // ItemId is filled before the search, so an unknown pair still gives an entry with its id and
    // the other fields at their defaults. The first game that has both the customization and the
    // value is used; a game with the customization alone is passed over.
    ItemMachineEntry entry;
    entry.ItemId = customizationId + "|" + valueId;
    for (const GameData& game : AppConfig::Instance().Games)
        for (const CustomizationData& data : game.Customizations) {
            if (data.Id != customizationId)
                continue;
            const Customization* value = data.FindCustomizationById(valueId);
            if (!value)
                continue;
            entry.ImageSprite = value->Background;
            entry.Title = value->LabelText;
            entry.DisplayOptions = value->ItemMachineDisplayOptions;
            // Points into AppConfig's game list, so that list must stay put for as long as the
            // entry is used.
            entry.Game = &game;
            entry.UnlockedTitleText = data.ItemMachineUnlockedTitleText;
            return entry;
        }
    return entry;
}

void ItemMachineItem::Set(const ItemMachineEntry& entry) {
    itemId_ = entry.ItemId;
    if (Plate)
        Plate->Tint = entry.Tint;
    // A slot is reused for one entry after another, so the optional parts, the icon and the
    // label's backing, are hidden first and shown again where this entry asks for them.
    if (Icon)
        Icon->GetNode().SetActive(false);
    if (LabelBack)
        LabelBack->GetNode().SetActive(false);
    if (Background) {
        Background->SetSprite(std::string_view(entry.ImageSprite));
        Background->Tint = Colors::White;
    }
    if (!entry.DisplayOptions) {
        // An avatar, or an entry made by hand: its picture, and its title when it has one.
        if (Label) {
            Label->GetNode().SetActive(!entry.Title.empty());
            Label->SetText(entry.Title);
        }
        return;
    }
    const ItemMachineDisplayOptions& options = *entry.DisplayOptions;
    if (Label) {
        const bool shown = options.ShowLabel && !entry.Title.empty();
        Label->GetNode().SetActive(shown);
        Label->SetText(entry.Title);
        Label->Tint = options.LabelColor;
        // Light text gets a dark pill behind it. The weights give perceived brightness: white
        // comes to 1.0 and pure yellow to 0.886, both above 0.6, while pure red at 0.299 goes
        // without.
        const Color& c = options.LabelColor;
        if (LabelBack)
            LabelBack->GetNode().SetActive(shown && 0.299f * c.R + 0.587f * c.G + 0.114f * c.B > 0.6f);
    }
    if (Background) {
        if (options.OverrideBackground)
            Background->SetSprite(std::string_view(options.Background));
        Background->Tint = options.BackgroundColor;
    }
    if (Icon && !options.Icon.empty()) {
        Node& icon = Icon->GetNode();
        icon.SetActive(true);
        Icon->SetSprite(std::string_view(options.Icon));
        icon.SetLocalScale(Vec3(options.IconScale, options.IconScale, 1));
        icon.SetRotationZ(options.IconRotation);
    }
}

void Lightbulbs::OnFrame() {
    clock_ += Time::RealDelta();
    const int count = static_cast<int>(Bulbs.size());
    for (int i = 0; i < count; ++i) {
        Ui::ImageView* bulb = Bulbs[static_cast<std::size_t>(i)].Get();
        if (!bulb)
            continue;
        bool lit = false;
        switch (Current) {
        // Neighbouring bulbs take turns and swap every 0.5 seconds: at 0.7 seconds the phase is 1,
        // so bulb 1 is lit and bulb 0 is dark.
        case Pattern::SlowBlink: lit = (static_cast<int>(clock_ / 0.5f) + i) % 2 == 0; break;
        case Pattern::FastBlink: lit = (static_cast<int>(clock_ / 0.08f) + i) % 2 == 0; break;
        // Three lit bulbs out of six chase along the list, one place every 0.06 seconds. At phase
        // 0 bulbs 4, 5 and 0 are lit, at phase 1 bulbs 5, 0 and 1. Adding 600, a multiple of 6,
        // keeps the left side of % from going negative without changing the result.
        case Pattern::Radial: lit = (static_cast<int>(clock_ / 0.06f) - i % 6 + 600) % 6 < 3; break;
        }
        bulb->Tint = lit ? Theme::Rgb(0xFFF3B0) : Theme::Rgb(0xB8741A);
    }
}

// --- The machine
// -------------------------------------------------------------------------------------------------------

ItemMachineDialog& ItemMachineDialog::Create(Node& parent, FrameType frameType) {
    Store::LoadArt();
    Wiring wiring;
    Node& root = Ui::Dialog(parent);
    root.SetName("ItemMachineDialog");
    auto& dialog = root.Add<ItemMachineDialog>();
    dialog.frameType_ = frameType;
    dialog.Popup = *root.Get<Ui::Popup>();
    dialog.Popup->FadeSeconds = 0.3f;
    dialog.CanvasGroup = *root.Get<Ui::Group>();

    const bool portrait = frameType == FrameType::Portrait;
    const Vec2 window = portrait ? Vec2{440, 600} : Vec2{520, 520};
    // One window height plus a gap of 40: 640 in portrait, 560 otherwise. The slot spacing here,
    // the end of a pass in OnFrame and the reset in SwapSlots must agree on this distance.
    dialog.MovementPerImage = window.y + 40;

    // The cabinet: a red body with a darker lip, a yellow marquee on top.
    // The machine shrinks to fit a short screen; the cabinet inside it pops in.
    Node& fit = root.AddChild("Fit");
    Ui::RectOf(fit).SetSize({900, window.y + 900});
    Ui::Place(fit, Ui::Anchor::Center);
    // The fit and the pop-in need separate nodes: Show animates the cabinet's local scale, which
    // would overwrite a fit applied to the same node.
    fit.Add<FitToParentHeight>().Margin = 40;
    Node& cabinet = fit.AddChild("Cabinet");
    Ui::RectOf(cabinet).SetSize({900, window.y + 760});
    Ui::Place(cabinet, Ui::Anchor::Center, {0, -30});
    auto& shadow = Ui::Image(cabinet, "SoftShadow",
                             {.Size = {980, window.y + 840}, .Tint = Theme::Shadow, .PreserveAspect = false});
    Ui::Place(shadow.GetNode(), Ui::Anchor::Center, {0, -20});
    auto& lip = Ui::Image(cabinet, "CardFace",
                          {.Size = {900, window.y + 760}, .Tint = Theme::Red.Lip, .PreserveAspect = false});
    Ui::Place(lip.GetNode(), Ui::Anchor::Center, {0, -16});
    auto& body = Ui::Image(cabinet, "CardFace",
                           {.Size = {900, window.y + 760}, .Tint = Theme::Red.Face, .PreserveAspect = false});
    Ui::Place(body.GetNode(), Ui::Anchor::Center);
    body.HitTarget = true;
    auto& marqueeLip =
        Ui::Image(cabinet, "ButtonLip", {.Size = {560, 164}, .Tint = Theme::Yellow.Lip, .PreserveAspect = false});
    Ui::Place(marqueeLip.GetNode(), Ui::Anchor::Top, {0, 53});
    auto& marquee =
        Ui::Image(cabinet, "ButtonFace", {.Size = {560, 150}, .Tint = Theme::Yellow.Face, .PreserveAspect = false});
    Ui::Place(marquee.GetNode(), Ui::Anchor::Top, {0, 60});
    Ui::TextView& marqueeText = Ui::Title(marquee.GetNode(), "ITEM MACHINE", {.Size = 68, .Color = Theme::Light});
    marqueeText.ShadowColor = Theme::Yellow.Lip;
    Ui::Place(marqueeText.GetNode(), Ui::Anchor::Center, {0, 4});
    auto& machineIcon = Ui::Image(cabinet, Assets::Sprite("EmojiSparkles"), {.Size = {90, 90}});
    Ui::Place(machineIcon.GetNode(), Ui::Anchor::TopLeft, {30, 60});
    Tweens::Rotate(machineIcon.GetNode(), 12.0f, 0.7f)
        .Ease(Ease::InOutSine)
        .Loops(-1, LoopKind::Yoyo)
        .IgnoreTimeScale();

    // The window: a sunken well, the bulbs around it, the clipped film inside.
    Node& frame = cabinet.AddChild("Frame");
    Ui::RectOf(frame).SetSize(window + Vec2(90, 90));
    Ui::Place(frame, Ui::Anchor::Center, {0, 120});
    auto& rim =
        Ui::Image(frame, "CardFace", {.Size = window + Vec2(90, 90), .Tint = Theme::Night, .PreserveAspect = false});
    Ui::Place(rim.GetNode(), Ui::Anchor::Center);
    auto& bulbs = frame.Add<Lightbulbs>();
    const int perSide = portrait ? 5 : 5;
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < perSide; ++k) {
            // Five bulbs a side at 0.1, 0.3, 0.5, 0.7 and 0.9 of its length, so none falls on a
            // corner and no two sides share one.
            const float t = (k + 0.5f) / perSide;
            const Vec2 half = (window + Vec2(90, 90)) * 0.5f - Vec2(22, 22);
            Vec2 at;
            // Runs clockwise from the top left: top, right, bottom, left. Lightbulbs works with
            // list positions, so this order is what makes the Radial pattern travel round the
            // frame.
            switch (side) {
            case 0: at = {-half.x + t * 2 * half.x, half.y}; break;
            case 1: at = {half.x, half.y - t * 2 * half.y}; break;
            case 2: at = {half.x - t * 2 * half.x, -half.y}; break;
            default: at = {-half.x, -half.y + t * 2 * half.y}; break;
            }
            auto& bulb = Ui::Image(frame, "Dot", {.Size = {30, 30}, .Tint = Theme::Yellow.Face});
            Ui::Place(bulb.GetNode(), Ui::Anchor::Center, at);
            bulbs.Bulbs.emplace_back(bulb);
        }
    dialog.Bulbs = bulbs;

    Node& well = frame.AddChild("Window");
    Ui::RectOf(well).SetSize(window);
    Ui::Place(well, Ui::Anchor::Center);
    auto& wellImage = well.Add<Ui::ImageView>();
    wellImage.SetSprite(Assets::Sprite("CardFace"));
    wellImage.Tint = Theme::Paper;
    wellImage.HitTarget = false;
    well.Add<Ui::ClipArea>();
    dialog.Window = well;
    Node& film = well.AddChild("Film");
    Ui::RectOf(film).SetSize(window);
    Ui::Place(film, Ui::Anchor::Center);
    dialog.ItemImagesFilm = film;
    for (int i = 0; i < 2; ++i) {
        Node& slot = film.AddChild(i == 0 ? "ItemImage1" : "ItemImage2");
        Ui::RectOf(slot).SetSize(window);
        Ui::Place(slot, Ui::Anchor::Center, {0, -i * dialog.MovementPerImage});
        auto& item = slot.Add<ItemMachineItem>();
        const float plateSide = std::min(window.x, window.y) - 80;
        item.Plate =
            Ui::Image(slot, Assets::Sprite("AvatarPlate"), {.Size = {plateSide, plateSide}, .Tint = Theme::Sand});
        Ui::Place(item.Plate->GetNode(), Ui::Anchor::Center, {0, portrait ? 40.0f : 0.0f});
        item.Background = Ui::Image(slot, "White", {.Size = {plateSide * 0.78f, plateSide * 0.78f}});
        Ui::Place(item.Background->GetNode(), Ui::Anchor::Center, {0, portrait ? 40.0f : 0.0f});
        item.Icon = Ui::Image(slot, "White", {.Size = {plateSide * 0.5f, plateSide * 0.5f}});
        Ui::Place(item.Icon->GetNode(), Ui::Anchor::Center, {0, portrait ? 40.0f : 0.0f});
        item.Icon->GetNode().SetName("Icon");
        item.Icon->GetNode().SetActive(false);
        item.LabelBack =
            Ui::Image(slot, "Pill", {.Size = {window.x - 80, 84}, .Tint = Theme::Night, .PreserveAspect = false});
        Ui::Place(item.LabelBack->GetNode(), Ui::Anchor::Bottom, {0, 22});
        item.LabelBack->GetNode().SetActive(false);
        item.Label = Ui::Label(slot, "", {.Size = Theme::Type::Heading, .Display = true, .Width = window.x - 40});
        Ui::Place(item.Label->GetNode(), Ui::Anchor::Bottom, {0, 30});
        (i == 0 ? dialog.ItemImage1 : dialog.ItemImage2) = item;
    }
    auto& check = Ui::Image(well, "RoundButton", {.Size = {200, 200}, .Tint = Theme::Green.Face});
    Ui::Place(check.GetNode(), Ui::Anchor::Center);
    check.Fill = FillMethod::Radial;
    check.FillAmount = 0;
    Ui::Image(check.GetNode(), "IconCheck", {.Size = {130, 130}, .Tint = Theme::Light});
    check.GetNode().SetName("Checkmark");
    check.GetNode().SetActive(false);
    dialog.Checkmark = check;

    Ui::TextView& last = Ui::Title(frame, "LAST ONE!", {.Size = 64, .Color = Theme::Yellow.Face});
    Ui::Place(last.GetNode(), Ui::Anchor::Top, {0, 70});
    last.GetNode().SetName("LastItemText");
    last.GetNode().SetActive(false);
    dialog.LastItemText = last;
    Ui::TextView& unlocked = Ui::Title(frame, "", {.Size = 72, .Color = Theme::Light});
    unlocked.ShadowColor = Theme::Ink.WithAlpha(0.6f);
    Ui::Place(unlocked.GetNode(), Ui::Anchor::Bottom, {0, -96});
    unlocked.GetNode().SetName("ItemUnlockedText");
    unlocked.GetNode().SetActive(false);
    dialog.ItemUnlockedText = unlocked;

    // The coins, the close button and the buttons under the window.
    Duomino::CoinsBar& bar = Duomino::CoinsBar::Create(cabinet, false);
    Ui::Place(bar.GetNode(), Ui::Anchor::BottomLeft, {60, 250});
    dialog.CoinsBar = bar.GetNode();
    Ui::Button& close = Widgets::CloseButton(cabinet);
    Ui::Place(close.GetNode(), Ui::Anchor::TopRight, {-16, -16});
    dialog.CloseButton = close;

    Node& controls = cabinet.AddChild("Controls");
    Ui::RectOf(controls).SetAnchor(Ui::Anchor::FillBottom);
    Ui::RectOf(controls).SetHeight(240);
    // The button and its price share this row because Show and Roll hide both at once through the
    // button's parent.
    Node& getRow = Ui::Row(controls, {.Spacing = 24});
    Ui::Place(getRow, Ui::Anchor::Center, {0, 0});
    Ui::Button& get = Ui::TextButton(getRow, "GET RANDOM", Style::Primary, {.Width = 480, .Icon = "IconShuffle"});
    get.GetNode().SetName("GetButton");
    dialog.GetButton = get;
    // Used unchecked: the button built by TextButton must contain a node named "Label" with a
    // TextView on it.
    dialog.GetButtonLabel = *get.GetNode().FindDeep("Label")->Get<Ui::TextView>();
    dialog.GetButtonPrice = Coins::Create(getRow, 0).GetNode();
    dialog.GetButtonPrice->SetName("GetButtonPrice");

    // Takes the same spot as the row above. Its buttons start hidden and appear after Win, when
    // that row is already switched off.
    Node& wonRow = Ui::Row(controls, {.Spacing = 30});
    Ui::Place(wonRow, Ui::Anchor::Center, {0, 0});
    Ui::Button& customize = Ui::TextButton(wonRow, "Customize", Style::Secondary, {.Width = 360});
    customize.GetNode().SetName("CustomizeButton");
    customize.GetNode().SetActive(false);
    dialog.CustomizeButton = customize;
    Ui::Button& claim = Ui::TextButton(wonRow, "Claim", Style::Green, {.Width = 360, .Icon = "IconCheck"});
    claim.GetNode().SetName("ClaimButton");
    claim.GetNode().SetActive(false);
    dialog.ClaimButton = claim;

    // The game of a won option value: a card with its thumbnail and name, pinned at the window's corner.
    Node& gameCard = cabinet.AddChild("GameThumbContainer");
    Ui::RectOf(gameCard).SetSize({220, 270});
    Ui::Place(gameCard, Ui::Anchor::Center, {-318, 300});
    gameCard.SetRotationZ(8);
    auto& cardShadow =
        Ui::Image(gameCard, "SoftShadow", {.Size = {300, 350}, .Tint = Theme::Shadow, .PreserveAspect = false});
    Ui::Place(cardShadow.GetNode(), Ui::Anchor::Center, {0, -12});
    auto& cardLip = Ui::Image(gameCard, "CardFace", {.Size = {220, 270}, .Tint = Theme::Sand, .PreserveAspect = false});
    Ui::Place(cardLip.GetNode(), Ui::Anchor::Center, {0, -10});
    auto& cardFace =
        Ui::Image(gameCard, "CardFace", {.Size = {220, 260}, .Tint = Theme::Paper, .PreserveAspect = false});
    Ui::Place(cardFace.GetNode(), Ui::Anchor::Center, {0, 0});
    Node& thumbClip = gameCard.AddChild("Clip");
    Ui::RectOf(thumbClip).SetSize({184, 184});
    Ui::Place(thumbClip, Ui::Anchor::Top, {0, -18});
    thumbClip.Add<Ui::ClipArea>();
    dialog.GameThumbImage = Ui::Image(thumbClip, "White", {.Size = {184, 184}});
    dialog.GameThumbImage->GetNode().SetName("GameThumbImage");
    dialog.GameNameText =
        Ui::Label(gameCard, "", {.Size = Theme::Type::Small, .Display = true, .Width = 196, .ShrinkToFit = true});
    Ui::Place(dialog.GameNameText->GetNode(), Ui::Anchor::Bottom, {0, 18});
    dialog.GameNameText->GetNode().SetName("GameNameText");
    gameCard.SetActive(false);
    dialog.GameThumbContainer = gameCard;

    Node& fireworks = root.AddChild("FireworksParent");
    Ui::RectOf(fireworks).SetSize({10, 10});
    Ui::Place(fireworks, Ui::Anchor::Bottom, {0, -40});
    auto& sparks = fireworks.Add<Ui::Particles>();
    sparks.Sprite = Ui::Picture(Assets::Sprite("ConfettiSquare")).Frame();
    sparks.Settings() = Fireworks();
    sparks.PlayOnEnable = true;
    fireworks.SetActive(false);
    dialog.FireworksParent = fireworks;

    Ref<ItemMachineDialog> self(dialog);
    // Closing works in Idle alone, so a paid roll cannot be left from this button.
    close.OnClick = [self] {
        if (self && self->state_ == State::Idle)
            self->Hide();
    };
    get.OnClick = [self] {
        if (self)
            self->OnGet();
    };
    claim.OnClick = [self] {
        if (self)
            self->Claim(false);
    };
    customize.OnClick = [self] {
        if (self)
            self->Claim(true);
    };
    return dialog;
}

// Gives null for a request it refuses, and the later code leans on these checks: BuildStrip takes
// a remainder by the number of entries, and a forced winner has to be among them to be placed. An
// empty WinnerId means no forced winner.
ItemMachineDialog* ItemMachineDialog::Open(ItemMachineRequest request) {
    if (request.Entries.empty()) {
        Log::Error("The item machine was asked to roll over no entries; it does not open.");
        return nullptr;
    }
    if (request.Price < 0) {
        Log::Error("The item machine was asked for a price of {}; it does not open.", request.Price);
        return nullptr;
    }
    if (!request.WinnerId.empty() &&
        std::none_of(request.Entries.begin(), request.Entries.end(),
                     [&](const ItemMachineEntry& entry) { return entry.ItemId == request.WinnerId; })) {
        Log::Error("The item machine's forced winner '{}' is not among its entries; it does not open.",
                   request.WinnerId);
        return nullptr;
    }
    ItemMachineDialog* dialog = &Create(DialogsParent(), static_cast<FrameType>(request.FrameType));
    dialog->Show(std::move(request));
    return dialog;
}

// Picks an index other than the one given by moving 1 to count - 1 places round the list. With 4
// entries, index 3 and a move of 2 gives 5 % 4 = 1. A single entry has no other, so its own index
// comes back.
int ItemMachineDialog::RandomOther(int index) const {
    const int count = static_cast<int>(request_.Entries.size());
    if (count < 2)
        return index;
    return (index + Random::Shared().Range(1, count)) % count;
}

void ItemMachineDialog::ShowSlot(ItemMachineItem& slot, int index) {
    slot.Set(request_.Entries[static_cast<std::size_t>(index)]);
}

void ItemMachineDialog::Show(ItemMachineRequest request) {
    request_ = std::move(request);
    const int count = static_cast<int>(request_.Entries.size());
    slot1Index_ = Random::Shared().Range(0, count);
    slot2Index_ = RandomOther(slot1Index_);
    ShowSlot(*ItemImage1, slot1Index_);
    ShowSlot(*ItemImage2, slot2Index_);
    if (count == 1 && LastItemText) {
        LastItemText->GetNode().SetActive(true);
        Blink(LastItemText->GetNode(), *LastItemText);
    }
    Popup->Show();
    if (GetButtonPrice)
        GetButtonPrice->Get<Coins>()->SetPrice(request_.Price);
    // An automatic roll starts by itself after 0.35 seconds. It calls Roll directly, not OnGet, so
    // no coins are checked or spent here. The controls go away at once, and the Idle test keeps it
    // from starting a second roll.
    if (request_.AutoRoll) {
        CoinsBar->SetActive(false);
        CloseButton->GetNode().SetActive(false);
        GetButton->GetNode().Parent()->SetActive(false);
        if (LastItemText)
            LastItemText->GetNode().SetActive(false);
        Ref<ItemMachineDialog> self(*this);
        Tweens::DelayedCall(*this, 0.35f, [self] {
            if (self && self->state_ == State::Idle)
                self->Roll();
        });
    } else if (GetButtonLabel) {
        GetButtonLabel->SetText(count >= 2 ? "GET RANDOM" : "GET");
    }
    // Climbs from the window over the frame to the cabinet, so the nesting built in Create must
    // keep these two levels.
    Node& cabinet = *Window->Parent()->Parent();
    cabinet.SetLocalScale(0.85f);
    Tweens::Scale(cabinet, 1.0f, 0.35f).Ease(Ease::OutBack).IgnoreTimeScale();
    PlayUiSound(AppConfig::Instance().SwooshSound1, 0.6f);
}

void ItemMachineDialog::Hide() {
    if (Popup)
        Popup->Hide();
}

// Remembers where the film lies at rest. SwapSlots, Roll and Win put it back there, so this has to
// run before any of them.
void ItemMachineDialog::OnStart() {
    if (ItemImagesFilm)
        filmRest_ = ItemImagesFilm->LocalPosition();
}

// When a pass ends, the second slot is in view. It becomes the first at position 0 while the film
// jumps back by about the same distance, so the picture appears to stay where it was. Slots and
// indexes are swapped together to keep each index with its slot. Any overshoot past
// MovementPerImage is dropped by setting moved_ to 0.
void ItemMachineDialog::SwapSlots() {
    // The slot that left the window goes round behind the other one.
    std::swap(ItemImage1, ItemImage2);
    std::swap(slot1Index_, slot2Index_);
    ItemImage1->GetNode().SetLocalPosition(Vec3(0, 0, 0));
    ItemImage2->GetNode().SetLocalPosition(Vec3(0, -MovementPerImage, 0));
    ItemImage2->GetNode().SetAsFirstSibling();
    ItemImagesFilm->SetLocalPosition(filmRest_);
    moved_ = 0;
}

void ItemMachineDialog::OnFrame() {
    if (!ItemImagesFilm || !Popup || Popup->IsHiding())
        return;
    const int count = static_cast<int>(request_.Entries.size());
    if (state_ == State::Idle && count >= 2 && !request_.AutoRoll) {
        const float step = IdleSpeed * Time::RealDelta();
        moved_ += step;
        ItemImagesFilm->SetLocalPosition(ItemImagesFilm->LocalPosition() + Vec3(0, step, 0));
        if (moved_ >= MovementPerImage) {
            SwapSlots();
            slot2Index_ = RandomOther(slot1Index_);
            ShowSlot(*ItemImage2, slot2Index_);
        }
    } else if (state_ == State::Rolling) {
        // The speed falls without jumps from pass to pass: pass 0 goes from 9450 down to 9000, and
        // pass 1 starts at 21 - 1 = 20 times 450, again 9000. The fourth power keeps most of each
        // drop for the end of the pass.
        const float p = moved_ / MovementPerImage;
        const float speed = 450.0f * (21 - pass_) - 450.0f * p * p * p * p;
        // The floor of 50 keeps the film moving where the formula would near 0, as at the end of a
        // pass 20, so that a pass can finish. The step is built on FixedStep, whereas the idle
        // drift above uses the measured frame time.
        const float step = FixedStep * std::max(speed, 50.0f);
        moved_ += step;
        ItemImagesFilm->SetLocalPosition(ItemImagesFilm->LocalPosition() + Vec3(0, step, 0));
        if (moved_ >= MovementPerImage) {
            SwapSlots();
            // After the swap, strip_[pass_ + 1] is in view, so the hidden slot gets the one after
            // it: at pass 0 that is strip_[2]. On the last move there is none left and the slot
            // stays as it is.
            if (pass_ + 2 < StripLength) {
                slot2Index_ = strip_[static_cast<std::size_t>(pass_ + 2)];
                ShowSlot(*ItemImage2, slot2Index_);
            }
            PlayUiSound(AppConfig::Instance().TapSound1, 0.35f, 1.0f + 0.02f * pass_);
            // The strip has StripLength pictures and therefore StripLength - 1 moves; the last one
            // brings in strip_.back(), the winner Roll chose.
            if (++pass_ >= StripLength - 1) {
                slot1Index_ = strip_.back();
                ShowSlot(*ItemImage1, slot1Index_);
                Win();
            }
        }
    }
}

// Repeats one shuffled order until the strip is full: order 2, 0, 1 gives 2, 0, 1, 2, 0, 1 and so
// on. The last place is the winner; with an empty winnerId the shuffle alone decides it. entries
// must not be empty, because its size is the divisor.
std::vector<int> ItemMachineDialog::BuildStrip(const std::vector<ItemMachineEntry>& entries,
                                               const std::string& winnerId) {
    std::vector<int> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    ZintTools::ShuffleUtil::ShuffleListFisherYates(order);
    std::vector<int> strip;
    for (int k = 0; k < StripLength; ++k)
        strip.push_back(order[static_cast<std::size_t>(k) % order.size()]);
    if (!winnerId.empty() && entries[static_cast<std::size_t>(strip.back())].ItemId != winnerId) {
        int last = -1;
        for (int k = 0; k < StripLength; ++k)
            if (entries[static_cast<std::size_t>(strip[static_cast<std::size_t>(k)])].ItemId == winnerId)
                last = k;
        if (last >= 0) {
            std::swap(strip[static_cast<std::size_t>(last)], strip.back());
        } else {
            // The winner is missing from the strip when there are more entries than places, and
            // then it overwrites the last one.
            for (std::size_t i = 0; i < entries.size(); ++i)
                if (entries[i].ItemId == winnerId)
                    strip.back() = static_cast<int>(i);
        }
    }
    return strip;
}

void ItemMachineDialog::OnGet() {
    if (state_ != State::Idle || !Popup || Popup->IsHiding())
        return;
    // Without enough coins the machine stays in Idle, so the player can tap again after getting
    // more.
    if (!CoinsManager::CanAfford(request_.Price)) {
        Screens::Call("ShowNotEnoughCoins", Screens::ShowNotEnoughCoins, "ITEM_MACHINE-" + request_.CoinSinkId);
        return;
    }
    // The coins are taken before Roll, and from then on the item is owed: Roll picks it at once,
    // and OnDestroy reports it if the roll is cut short.
    CoinsManager::Spend(request_.Price, request_.CoinSinkId, true);
    Roll();
}

void ItemMachineDialog::Roll() {
    // Reached from OnGet after payment or from the automatic start in Show; both test for Idle
    // first, as this method does not.
    state_ = State::Rolling;
    // The winner is known from the start: were the machine to go mid-roll, the paid item is still reported.
    strip_ = BuildStrip(request_.Entries, request_.WinnerId);
    unlockedIndex_ = strip_.back();
    // The idle drift may have left the film partway. Film position and moved_ describe the same
    // offset, so they are reset together.
    if (ItemImagesFilm)
        ItemImagesFilm->SetLocalPosition(filmRest_);
    moved_ = 0;
    pass_ = 0;
    if (Bulbs)
        Bulbs->Current = Lightbulbs::Pattern::FastBlink;
    CoinsBar->SetActive(false);
    CloseButton->GetNode().SetActive(false);
    GetButton->GetNode().Parent()->SetActive(false);
    if (LastItemText)
        LastItemText->GetNode().SetActive(false);
    PlayUiSound(AppConfig::Instance().DailySpinSound, 0.75f, 1);
    // One entry leaves nothing to roll past, so it wins on the spot.
    if (request_.Entries.size() == 1) {
        slot1Index_ = 0;
        ShowSlot(*ItemImage1, 0);
        Win();
        return;
    }
    ItemImage1->GetNode().SetLocalPosition(Vec3(0, 0, 0));
    ItemImage2->GetNode().SetLocalPosition(Vec3(0, -MovementPerImage, 0));
    slot1Index_ = strip_[0];
    slot2Index_ = strip_[1];
    ShowSlot(*ItemImage1, slot1Index_);
    ShowSlot(*ItemImage2, slot2Index_);
}

void ItemMachineDialog::UnlockOnce() {
    if (unlockReported_ || unlockedIndex_ < 0)
        return;
    // Set before the callback, so a callback that throws, or one that leads back here, does not
    // cause a second report. The exception is logged so that Win and OnDestroy can carry on.
    unlockReported_ = true;
    if (request_.OnItemUnlock) {
        try {
            request_.OnItemUnlock(request_.Entries[static_cast<std::size_t>(unlockedIndex_)]);
        } catch (const std::exception& e) {
            Log::Error("The item machine's unlock failed: {}", e.what());
        }
    }
}

void ItemMachineDialog::Win() {
    state_ = State::Won;
    if (ItemImagesFilm)
        ItemImagesFilm->SetLocalPosition(filmRest_);
    ItemImage2->GetNode().SetActive(false);
    if (Bulbs)
        Bulbs->Current = Lightbulbs::Pattern::Radial;
    if (FireworksParent)
        FireworksParent->SetActive(true);
    // Reports the item before the title, card and buttons are set up, so ownership does not wait
    // for the player to press Claim.
    UnlockOnce();
    const ItemMachineEntry& entry = request_.Entries[static_cast<std::size_t>(unlockedIndex_)];
    if (ItemUnlockedText) {
        ItemUnlockedText->GetNode().SetActive(true);
        ItemUnlockedText->SetText(entry.UnlockedTitleText.empty() ? request_.TitleText : entry.UnlockedTitleText);
        Blink(ItemUnlockedText->GetNode(), *ItemUnlockedText);
    }
    if (Node* card = GameThumbContainer.Get()) {
        card->SetActive(entry.Game != nullptr);
        if (entry.Game) {
            if (GameThumbImage)
                GameThumbImage->SetSprite(std::string_view(entry.Game->Thumbnail));
            if (GameNameText)
                GameNameText->SetText(entry.Game->GameName);
            card->SetLocalScale(Vec3(0, 0, 1));
            Tweens::Scale(*card, Vec3(1), 0.5f).Delay(0.35f).Ease(Ease::OutBack).IgnoreTimeScale();
        }
    }
    Node& won = ItemImage1->GetNode();
    // Out to 1.12 and back again: two loops of 0.18 seconds, the second reversed, end at the
    // starting size.
    Tweens::Scale(won, 1.12f, 0.18f).Loops(2, LoopKind::Yoyo).IgnoreTimeScale();
    PlayUiSound(AppConfig::Instance().PositiveFeedbackSound);

    Ref<ItemMachineDialog> self(*this);
    // The buttons pop in a second after the win, provided the dialog is still there and in Won.
    // Customize joins Claim if the request has a callback for it.
    Tweens::DelayedCall(*this, 1.0f, [self] {
        if (!self || self->state_ != State::Won)
            return;
        auto pop = [](Ui::Button* button) {
            if (!button)
                return;
            button->GetNode().SetActive(true);
            button->GetNode().SetLocalScale(0.8f);
            Tweens::Scale(button->GetNode(), 1.0f, 0.5f).Ease(Ease::OutBack).IgnoreTimeScale();
        };
        pop(self->ClaimButton.Get());
        if (self->request_.OnCustomizeRequested)
            pop(self->CustomizeButton.Get());
    });
}

void ItemMachineDialog::Claim(bool customize) {
    // The first press of either button ends both: a second finger or a double tap runs nothing twice.
    if (state_ != State::Won)
        return;
    state_ = State::Claimed;
    if (ClaimButton)
        ClaimButton->SetInteractable(false);
    if (CustomizeButton)
        CustomizeButton->SetInteractable(false);
    TapSound::Play();
    Ref<ItemMachineDialog> self(*this);
    // With the checkmark the steps take 0.3 + 0.1 + 0.1 + 0.25 = 0.75 seconds until the callback;
    // without it just the 0.25 remains.
    Timeline& sequence = Tweens::Sequence(*this);
    if (Ui::ImageView* check = Checkmark.Get()) {
        check->GetNode().SetActive(true);
        check->FillAmount = 0;
        sequence.Append(Tweens::To(*check, check->FillAmount, 1.0f, 0.3f).Ease(Ease::InSine))
            .Append(Tweens::Scale(check->GetNode(), 1.1f, 0.1f))
            .Append(Tweens::Scale(check->GetNode(), 1.0f, 0.1f));
    }
    sequence.AppendInterval(0.25f).AppendCallback([self, customize] {
        if (!self)
            return;
        // The callback is copied out before Hide, so it can run last no matter what happens to the
        // dialog. The order is hide, open the next machine, then call. An empty callback is
        // skipped, and Customize never opens a next machine.
        auto call = customize ? self->request_.OnCustomizeRequested : self->request_.OnItemClaimed;
        self->Hide();
        if (!customize && self->request_.NextRollOnClaim)
            self->ShowNextRollDialog();
        if (call) {
            try {
                call();
            } catch (const std::exception& e) {
                Log::Error("The item machine's claim failed: {}", e.what());
            }
        }
    });
    sequence.IgnoreTimeScale();
}

// Opens a machine with the same request minus the won entry. It needs two entries, because taking
// one out must leave something for Open to accept. With 2 entries the next machine holds one and
// shows "LAST ONE!".
ItemMachineDialog* ItemMachineDialog::ShowNextRollDialog() {
    if (request_.Entries.size() < 2 || unlockedIndex_ < 0)
        return nullptr;
    ItemMachineRequest next = request_;
    // The won entry is about to be removed, and Open refuses a forced winner that is not in the
    // list.
    if (next.WinnerId == next.Entries[static_cast<std::size_t>(unlockedIndex_)].ItemId)
        next.WinnerId.clear();
    next.Entries.erase(next.Entries.begin() + unlockedIndex_);
    // The next machine waits for a tap on its button, so that roll goes through OnGet and its
    // price.
    next.AutoRoll = false;
    return Open(std::move(next));
}

// Rolling is the one state that needs this: in Idle nothing has been won yet, and Win has made its
// own report by the time the player can claim.
void ItemMachineDialog::OnDestroy() {
    // Paid for and rolling: the item is the player's even if the machine goes before it stops.
    if (state_ == State::Rolling)
        UnlockOnce();
}

} // namespace Zintworks::Duomino::ItemMachine
