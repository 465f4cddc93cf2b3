/*
 * Lets players page through the values of a customization, unlock locked ones and confirm a
 * choice, one card per colour. UseSkinSelector installs two templates: a button that mirrors the
 * saved choices and a dialog that holds the cards. When the dialog shows, it wires and fills its
 * selectors, then marks the seats that do not choose as ready. A confirmation runs from
 * InvokeOnReady through OnColorReady to CheckIfPlayersAreReady, which hides the dialog once every
 * card has an id. Unlocks live in persisted records shared by the cards, so an unlock on one card
 * shows on another only after that one refreshes.
 */
#include "App/Games/Shared/SkinSelector.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Home/GameHome/GameHomeUi.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "App/Meta/Customizations/CustomizationsManager.hpp"
#include "App/Meta/GetItemWithAds/GetItemWithAdsManager.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Layout.hpp"

#include <algorithm>

namespace Zintworks::Duomino {

using namespace Engine;
namespace Theme = Engine::Ui::Theme;
using GetItemWithAds::GetItemWithAdsManager;

namespace {

// The order in which seats are filled as the player count grows. Changing it changes who gets a
// card in two and three player modes.
constexpr PlayerColor SeatOrder[] = {PlayerColor::Blue, PlayerColor::Red, PlayerColor::Green, PlayerColor::Yellow};

const char* ColorName(PlayerColor color) {
    switch (color) {
    case PlayerColor::Blue: return "BLUE";
    case PlayerColor::Red: return "RED";
    case PlayerColor::Green: return "GREEN";
    case PlayerColor::Yellow: return "YELLOW";
    default: return "PLAYER";
    }
}

// Adds a decorative image. HitTarget is off because these pictures lie on top of controls, such as
// the continue icon on the close button, and must leave the touch to them.
Ui::ImageView& Picture(Node& parent, const char* name, const Ui::Picture& picture, Ui::Edges fill, Color tint) {
    Node& node = GameHome::Element(parent, name);
    Ui::RectOf(node).Fill(fill);
    auto& image = node.Add<Ui::ImageView>();
    image.SetSprite(picture);
    image.Tint = tint;
    image.HitTarget = false;
    return image;
}

// The default preview: the value's sprite, kept in proportion.
class SpritePreview final : public SkinPreview {
public:
    SpritePreview(Node& area, std::function<std::string(const Customization&, PlayerColor)> sprite)
        : sprite_(std::move(sprite)) {
        Ui::ImageView& image = Picture(area, "PreviewImage", "", {}, Colors::White);
        image.PreserveAspect = true;
        image_ = image;
    }
    // Sets the tint on every call, not only for an empty name: a value without a sprite turns the
    // image clear, and the next value with one has to make it visible again.
    void Show(const Customization& value, PlayerColor color) override {
        if (!image_)
            return;
        const std::string name = sprite_ ? sprite_(value, color) : value.Background;
        image_->SetSprite(Ui::Picture(std::string_view(name)));
        image_->Tint = name.empty() ? Colors::Clear : Colors::White;
    }

private:
    std::function<std::string(const Customization&, PlayerColor)> sprite_;
    Ref<Ui::ImageView> image_;
};

// Serves both the selector card and the small slots of the option button, so one spec gives the
// same look in both places. A custom BuildPreview wins, and PreviewSprite is then not used.
std::unique_ptr<SkinPreview> MakePreview(const SkinSelectorSpec& spec, Node& area) {
    if (spec.BuildPreview)
        return spec.BuildPreview(area);
    return std::make_unique<SpritePreview>(area, spec.PreviewSprite);
}

} // namespace

// Both paths go through ResolveValueId with DefaultId, so a spec without a Saved accessor behaves
// like one whose stored id is empty.
std::string SkinSelectorSpec::SavedValue(const CustomizationData& data, PlayerColor color) const {
    if (!Saved)
        return data.ResolveValueId("", DefaultId);
    return data.ResolveValueId(Saved(color).Value(), DefaultId);
}

// Tells whether a colour picks its own skin in a mode. A mode with no player count lets every
// colour choose, and a bot mode only Blue. Otherwise the first count entries of SeatOrder choose:
// 2 gives Blue and Red, 3 adds Green.
bool SkinSeats::Chooses(GameMode mode, PlayerColor color) {
    const int count = GameModeMethods::GetPlayerCount(mode);
    if (count <= 0)
        return true;
    if (GameModeMethods::IsBot(mode))
        return color == PlayerColor::Blue;
    // The second bound keeps the index inside the four entries of SeatOrder when a mode reports
    // more players.
    for (int i = 0; i < count && i < 4; ++i)
        if (SeatOrder[i] == color)
            return true;
    return false;
}

// --- Selector -----------------------------------------------------------------------------------------------------

void SkinSelector::Init(const CustomizationData& data, std::shared_ptr<const SkinSelectorSpec> spec,
                        PlayerColor color) {
    // Only the address is kept, so the data must outlive the selector. The spec is shared and
    // stays alive with it.
    Data = &data;
    Spec = std::move(spec);
    Color = color;
    // The click handlers hold a Ref and test it, so a click that arrives after the selector is
    // gone does nothing.
    Ref<SkinSelector> self(this);
    // Connects a button to a member function, with the click sound first. Buttons are optional: a
    // card that lacks one skips it. The two Get buttons share a handler because only one of their
    // containers is active at a time.
    const auto route = [self](Ref<Ui::Button>& button, void (SkinSelector::*handler)()) {
        if (button)
            button->OnClick = [self, handler] {
                if (self) {
                    GameHome::PlayClick();
                    ((*self).*handler)();
                }
            };
    };
    route(PrevButton, &SkinSelector::OnPrevButtonClicked);
    route(NextButton, &SkinSelector::OnNextButtonClicked);
    route(SaveButton, &SkinSelector::OnSaveButtonClicked);
    route(GetButton, &SkinSelector::OnGetButtonClicked);
    route(GetButton_v2, &SkinSelector::OnGetButtonClicked);
    route(GetThisButton, &SkinSelector::OnGetThisButtonClicked);
    for (auto& bar : StatBars)
        if (bar)
            bar->SetProgress(0);
    // A copy, because SetSelectedSkin sorts it for this player. Sorting the shared data would
    // reorder the other cards as well.
    Customizations = data.Customizations;
    isNewFound_ = false;
    const bool ads = GetItemWithAdsManager::Config().Enabled;
    if (GetButtonsContainer_v1)
        GetButtonsContainer_v1->SetActive(!ads);
    if (GetButtonsContainer_v2)
        GetButtonsContainer_v2->SetActive(ads);
    // The check on PreviewView keeps a second Init from building another preview into the same
    // area.
    if (Preview && Spec && !PreviewView)
        PreviewView = MakePreview(*Spec, *Preview);
    // Gives the card a valid state at once. The dialog's OnShow later replaces it with the saved
    // value through SetSelectedSkin.
    SetSkin(0);
}

// Gives null for an empty list or an index outside it, so callers test the result before using it.
// The pointer goes into Customizations and names another value once that list is sorted.
const Customization* SkinSelector::Current() const {
    if (currentIndex_ < 0 || currentIndex_ >= static_cast<int>(Customizations.size()))
        return nullptr;
    return &Customizations[static_cast<std::size_t>(currentIndex_)];
}

// Redraws the card for one index: preview, label, stats, buttons and badges. The unlock state is
// read from the persisted record each time, so calling it again with the same index is enough to
// show a new unlock.
void SkinSelector::SetSkin(int index) {
    if (!Data || Customizations.empty())
        return;
    // Out of range indexes go to the nearest end: with five values, 7 becomes 4 and -1 becomes 0.
    // The empty list has to be turned away above, since clamp needs an upper bound that is not
    // below the lower one.
    currentIndex_ = std::clamp(index, 0, static_cast<int>(Customizations.size()) - 1);
    const Customization& value = Customizations[static_cast<std::size_t>(currentIndex_)];
    if (PreviewView)
        PreviewView->Show(value, Color);
    if (Label)
        Label->SetText(value.LabelText);
    // Bars and stats are paired by index up to the shorter list. A stat without a Fill function
    // leaves its bar where it was.
    if (Spec)
        for (std::size_t i = 0; i < StatBars.size() && i < Spec->Stats.size(); ++i)
            if (StatBars[i] && Spec->Stats[i].Fill)
                StatBars[i]->AnimateProgressTo(Spec->Stats[i].Fill(value.Id), StatSeconds);

    auto& persisted = CustomizationsPersistence::Get(Data->Id, value.Id);
    const bool unlocked = persisted.IsUnlocked.Value();
    // A selector that is ready keeps its checkmark: nothing brings Save or the arrows back.
    if (SaveButton)
        SaveButton->GetNode().SetActive(unlocked && !ready_);
    if (GetButtonsWrapper)
        GetButtonsWrapper->SetActive(!unlocked && !ready_);
    if (LockedContent)
        LockedContent->SetActive(!unlocked);
    // Only a locked value with the ads feature enabled touches this button. It shows when GetSteps
    // gives at least 1, and hides at 0 or below.
    if (!unlocked && GetThisButton && GetItemWithAdsManager::Config().Enabled)
        GetThisButton->GetNode().SetActive(GetItemWithAdsManager::GetSteps(Data->Id, value.Id) > 0);
    const bool isNew = persisted.IsNew.Value();
    if (IsNewNotification)
        IsNewNotification->SetActive(isNew);
    // This only ever hides the arrow's badge. Showing it is left to SetSelectedSkin, which has to
    // do so after its own call to SetSkin.
    if (!isNew && NavigationNewNotification)
        NavigationNewNotification->SetActive(false);
    if (PrevButton)
        PrevButton->GetNode().SetActive(!ready_ && currentIndex_ > 0);
    if (NextButton)
        NextButton->GetNode().SetActive(!ready_ && currentIndex_ < static_cast<int>(Customizations.size()) - 1);
}

// Puts the given value first, reorders the rest and shows it. Once sorted, a known id sits at
// index 0, so the previous arrow is hidden and all other values lie behind the next arrow.
void SkinSelector::SetSelectedSkin(const std::string& valueId) {
    if (!Data)
        return;
    const std::string customizationId = Data->Id;
    // The order is the chosen value, then unlocked before locked, then the latest unlock first. If
    // B was unlocked at 5, C at 9 and A is locked but chosen, the result is A, C, B. The sort is
    // stable, so values with equal times keep the order they had.
    std::stable_sort(Customizations.begin(), Customizations.end(), [&](const Customization& a, const Customization& b) {
        if ((a.Id == valueId) != (b.Id == valueId))
            return a.Id == valueId;
        auto& pa = CustomizationsPersistence::Get(customizationId, a.Id);
        auto& pb = CustomizationsPersistence::Get(customizationId, b.Id);
        const bool ua = pa.IsUnlocked.Value(), ub = pb.IsUnlocked.Value();
        if (ua != ub)
            return ua;
        return pa.UnlockTime.Value() > pb.UnlockTime.Value();
    });
    for (int i = 0; i < static_cast<int>(Customizations.size()); ++i)
        if (Customizations[static_cast<std::size_t>(i)].Id == valueId) {
            SetSkin(i);
            break;
        }
    // Any new value in the list counts, whichever one is on display. The flag is only raised here
    // and goes back to false in Init.
    for (const Customization& value : Customizations)
        if (CustomizationsPersistence::Get(customizationId, value.Id).IsNew.Value())
            isNewFound_ = true;
    if (isNewFound_ && NavigationNewNotification)
        NavigationNewNotification->SetActive(true);
}

// Locks the card in its final state and reports the choice. It runs after a tap on Save, and also
// from the dialog's OnShow for seats that do not choose. It does not check that the value is
// unlocked; OnSaveButtonClicked does that before calling.
void SkinSelector::InvokeOnReady() {
    // Set before anything else, because the handlers and SetSkin read it: a refresh that comes
    // later must not bring the arrows or Save back.
    ready_ = true;
    if (SaveButton)
        SaveButton->GetNode().SetActive(false);
    if (PrevButton)
        PrevButton->GetNode().SetActive(false);
    if (NextButton)
        NextButton->GetNode().SetActive(false);
    if (GetButtonsWrapper)
        GetButtonsWrapper->SetActive(false);
    if (CheckmarkIcon) {
        CheckmarkIcon->SetActive(true);
        // Starts at 0.6 and grows to full size in a quarter of a second; OutBack goes slightly
        // past 1 before it settles.
        CheckmarkIcon->SetLocalScale(0.6f);
        Tweens::Scale(*CheckmarkIcon, 1.0f, 0.25f).Ease(Ease::OutBack);
    }
    // Reported last, since the callback can finish the whole dialog: the final card's id makes
    // CheckIfPlayersAreReady hide it. Without a current value nothing is reported.
    if (const Customization* value = Current(); value && OnReady)
        OnReady(value->Id);
}

// Tests the range itself although SetSkin clamps: at the first value a click would otherwise
// redraw the same skin and bump the preview.
void SkinSelector::OnPrevButtonClicked() {
    if (ready_ || currentIndex_ <= 0)
        return;
    SetSkin(currentIndex_ - 1);
    Bump();
}

void SkinSelector::OnNextButtonClicked() {
    if (ready_ || currentIndex_ >= static_cast<int>(Customizations.size()) - 1)
        return;
    SetSkin(currentIndex_ + 1);
    Bump();
}

// A short pulse of the preview after a step, if the spec asks for it. The scale rises to 1.12 in
// 0.075 s and returns in another 0.075 s.
void SkinSelector::Bump() {
    if (!Spec || !Spec->BumpOnNavigate || !Preview)
        return;
    Node& image = *Preview;
    // Ends a pulse still running and resets the scale, so quick taps start from 1 and do not add
    // up to a larger preview.
    Tweens::Complete(image);
    image.SetLocalScale(1.0f);
    Tweens::Scale(image, 1.12f, 0.075f).Loops(2, LoopKind::Yoyo);
}

// Asks for the unlock state again at the moment of the tap and does not rely on the button being
// hidden for a locked value.
void SkinSelector::OnSaveButtonClicked() {
    const Customization* value = Current();
    if (ready_ || !value || !Data || !CustomizationsManager::IsUnlocked(Data->Id, value->Id))
        return;
    InvokeOnReady();
}

// Offers the item machine every value that can be a reward and is still locked. Entries come from
// the shared data, so the order of this card's own list has no effect on them.
void SkinSelector::OnGetButtonClicked() {
    if (!Data || ready_)
        return;
    ItemMachineRequest request;
    request.FrameType = 1; // portrait
    request.Price = CustomizationsManager::GetRollRandomPrice(Data->Id);
    for (const Customization& value : Data->Customizations) {
        if (!value.CanBeReward || CustomizationsManager::IsUnlocked(Data->Id, value.Id))
            continue;
        ItemMachineEntry entry;
        // Joins both ids, since the unlock callback gets back only the entry: data "hats" and
        // value "red" become "hats|red". The callback splits at the first bar, so a customization
        // id must not contain one, while a value id may.
        entry.ItemId = Data->Id + "|" + value.Id;
        entry.ImageSprite = value.ItemMachineDisplayOptions.OverrideBackground
                                ? value.ItemMachineDisplayOptions.Background
                                : value.Background;
        entry.Title = value.ItemMachineDisplayOptions.ShowLabel ? value.LabelText : std::string();
        request.Entries.push_back(std::move(entry));
    }
    // Nothing left to win (the other player just won the last one), or no price for a roll: only show the truth.
    if (request.Entries.empty() || request.Price < 0) {
        Refresh();
        return;
    }
    Ref<SkinSelector> self(this);
    // The unlock is stored before the Ref is tested, so a won item is kept even if the selector
    // has gone by then. Storing it first also matters for the card: SetSelectedSkin reads the
    // record to decide between Save and the Get buttons.
    request.OnItemUnlock = [self](const ItemMachineEntry& entry) {
        const auto bar = entry.ItemId.find('|');
        if (bar == std::string::npos)
            return;
        const std::string customizationId = entry.ItemId.substr(0, bar);
        const std::string valueId = entry.ItemId.substr(bar + 1);
        CustomizationsManager::UnlockCustomization(customizationId, valueId);
        if (!self)
            return;
        if (self->OnSkinUnlocked)
            self->OnSkinUnlocked();
        self->SetSelectedSkin(valueId);
    };
    // Claiming goes straight back to OnGetButtonClicked, which collects the entries again without
    // the item just won. When none are left it refreshes the card and opens nothing, which ends
    // the cycle.
    request.OnItemClaimed = [self] {
        if (self && !self->ready_)
            self->OnGetButtonClicked();
    };
    request.TitleText = Data->ItemMachineUnlockedTitleText;
    request.CoinSinkId = CoinIds::GET_CUSTOMIZATION_PREFIX + Data->Id;
    request.AutoRoll = false;
    Screens::Call("ShowItemMachine", Screens::ShowItemMachine, std::move(request));
}

void SkinSelector::OnGetThisButtonClicked() {
    const Customization* value = Current();
    if (!Data || !value || ready_)
        return;
    Ref<SkinSelector> self(this);
    // The callback takes no arguments and reads the result through Refresh. The card redraws
    // before OnSkinUnlocked passes the news to the other cards.
    Screens::Call("ShowGetItemWithAds", Screens::ShowGetItemWithAds, Data->Id, value->Id, [self] {
        if (!self)
            return;
        self->Refresh();
        if (self->OnSkinUnlocked)
            self->OnSkinUnlocked();
    });
}

void SkinSelector::OnFrame() {
    // Scaling by the frame time keeps the turn at 90 degrees a second at any frame rate, so a full
    // turn takes four seconds.
    if (Spec && Spec->SpinPreview && Preview)
        Preview->SetRotationZ(Preview->RotationZ() - 90 * Time::Delta());
}

// --- Dialog -------------------------------------------------------------------------------------------------------

SkinSelector* SkinSelectDialog::SelectorOf(PlayerColor color) const {
    for (const auto& selector : Selectors)
        if (selector && selector->Color == color)
            return selector.Get();
    return nullptr;
}

const std::string& SkinSelectDialog::ChosenId(PlayerColor color) const {
    // Gives callers something to refer to when the colour has not chosen yet. The empty id is the
    // sign for "not ready" that CheckIfPlayersAreReady looks for.
    static const std::string none;
    for (const auto& [c, id] : chosen_)
        if (c == color)
            return id;
    return none;
}

// Works in two passes. The first gives every selector its callbacks and its saved skin; the second
// readies the seats that do not choose. In a single pass a seat could be marked ready while later
// cards were still without callbacks and a saved value.
void SkinSelectDialog::OnShow() {
    if (!Data || !Spec)
        return;
    Ref<SkinSelectDialog> self(this);
    for (std::size_t i = 0; i < Selectors.size(); ++i) {
        SkinSelector* selector = Selectors[i].Get();
        if (!selector)
            continue;
        const PlayerColor color = selector->Color;
        selector->OnReady = [self, color](const std::string& valueId) {
            if (self)
                self->OnColorReady(color, valueId);
        };
        // Two players can be looking at the same locked value. When one unlocks it, the other card
        // has to redraw so that its Get buttons give way to Save. The card that made the unlock is
        // skipped because it has already redrawn, or does so right after.
        if (Spec->RefreshOthersOnUnlock)
            selector->OnSkinUnlocked = [self, color] {
                if (!self)
                    return;
                for (auto& other : self->Selectors)
                    if (other && other->Color != color)
                        other->Refresh();
            };
        selector->SetSelectedSkin(Spec->SavedValue(*Data, color));
    }
    // Selectors and Containers were filled in pairs by BuildDialog, so the same index means the
    // same card; the bounds check covers a shorter container list.
    for (std::size_t i = 0; i < Selectors.size(); ++i) {
        SkinSelector* selector = Selectors[i].Get();
        if (!selector)
            continue;
        const bool chooses = SkinSeats::Chooses(Mode, selector->Color);
        if (i < Containers.size() && Containers[i])
            Containers[i]->SetActive(chooses);
        // A seat that does not choose reports its saved skin at once. Without this its id would
        // stay empty and the dialog would wait for a card nobody can see.
        if (!chooses)
            selector->InvokeOnReady();
    }
    // Without a mode the button shows the close icon, with one the continue icon. Both lead to
    // Hide, so leaving early keeps what is saved for the colours that have not confirmed.
    if (CloseButtonCloseIcon)
        CloseButtonCloseIcon->SetActive(Mode == GameMode::None);
    if (CloseButtonContinueIcon)
        CloseButtonContinueIcon->SetActive(Mode != GameMode::None);
    if (CloseButton)
        CloseButton->OnClick = [self] {
            if (self) {
                GameHome::PlayClick();
                self->Hide();
            }
        };
    if (CanvasGroup) {
        CanvasGroup->Alpha = 0;
        Tweens::To(*CanvasGroup, CanvasGroup->Alpha, 1.0f, FadeSeconds);
    }
}

// Records and saves one colour's choice, keeping a single entry per colour: a second report
// replaces the first. Once hiding has begun, later reports are dropped and no longer change the
// saved value.
void SkinSelectDialog::OnColorReady(PlayerColor color, const std::string& valueId) {
    if (hidden_)
        return;
    bool found = false;
    for (auto& [c, id] : chosen_)
        if (c == color) {
            id = valueId;
            found = true;
        }
    if (!found)
        chosen_.emplace_back(color, valueId);
    if (Spec && Spec->Saved)
        Spec->Saved(color).Set(valueId);
    CheckIfPlayersAreReady();
}

// Goes over all selectors, including those in hidden containers, and stops at the first without an
// id. An empty slot in the list does not hold the dialog back.
void SkinSelectDialog::CheckIfPlayersAreReady() {
    for (const auto& selector : Selectors)
        if (selector && ChosenId(selector->Color).empty())
            return;
    Hide();
}

void SkinSelectDialog::OnHide() {
    // Once: a second tap or the last Save during the fade must not start the match again.
    if (hidden_)
        return;
    hidden_ = true;
    // The "new" marks are cleared on closing, not on opening, so the badges stay up while the
    // players look through the skins.
    if (Data)
        CustomizationsManager::ClearIsNew(Data->Id);
    Ref<Node> node(GetNode());
    if (CanvasGroup) {
        CanvasGroup->Interactable = false;
        // Stops the fade-in first; if the dialog closes while it still runs, two tweens would
        // otherwise write Alpha at once. The fade-out starts from whatever value was reached.
        Tweens::Kill(*CanvasGroup);
        Tweens::To(*CanvasGroup, CanvasGroup->Alpha, 0.0f, FadeSeconds).Delay(0.02f).OnComplete([node] {
            if (node)
                node->Destroy();
        });
    } else {
        GetNode().Destroy();
    }
    // The callback is moved to a local and the member emptied before the call, so it runs once and
    // stays intact even if it changes or destroys the dialog. It runs as the fade starts, not when
    // it ends.
    if (OnAnyHide) {
        auto onAnyHide = std::move(OnAnyHide);
        OnAnyHide = nullptr;
        onAnyHide();
    }
}

// --- Templates ----------------------------------------------------------------------------------------------------

namespace {

// One colour's selector card: title, plate with the preview, label, stat bars, arrows, lock and badges, and the
// Select / Get buttons below.
SkinSelector& BuildSelector(Node& parent, const SkinSelectorSpec& spec, PlayerColor color, float height) {
    const Color face = AppConfig::Instance().GetColor(color);
    Node& card = GameHome::Element(parent, std::string(ColorName(color)) + "Selector");
    Ui::RectOf(card).SetSize({960, height});
    Picture(card, "Shadow", Assets::Sprite("SoftShadow"), Ui::Edges::All(-40), Theme::Shadow);
    Picture(card, "Face", Assets::Sprite("CardFace"), {}, Theme::Paper);
    // An inset of height - 110 leaves a strip 110 tall in the player's colour, the same height as
    // the title placed over it.
    Picture(card, "Band", Assets::Sprite("PanelHeader"), {0, 0, 0, height - 110}, face);
    Node& titleNode = GameHome::Element(card, "Title");
    GameHome::Place(titleNode, Ui::Anchor::Top, {900, 110});
    auto& title = titleNode.Add<Ui::TextView>();
    title.SetFont(Theme::DisplayFont);
    title.SetText(std::string(ColorName(color)) + " PLAYER");
    title.Settings.Size = Theme::Type::Heading;
    title.Settings.Align = TextAlign::Center;
    title.Settings.VerticalAlign = TextVerticalAlign::Middle;
    title.Tint = Theme::Light;

    auto& selector = card.Add<SkinSelector>();

    // The plate and the preview on it.
    const float plate = std::min(330.0f, height - 420);
    Node& plateNode = GameHome::Element(card, "Plate");
    GameHome::Place(plateNode, Ui::Anchor::Top, {plate + 40, plate + 40}, {-150, -130});
    Picture(plateNode, "PlateDisc", Assets::Sprite("Dot"), {}, face.WithAlpha(0.16f));
    Node& preview = GameHome::Element(plateNode, "Preview");
    Ui::RectOf(preview).Fill(Ui::Edges::All(40));
    selector.Preview = preview;

    Node& locked = GameHome::Element(plateNode, "LockedContent");
    Ui::RectOf(locked).Fill();
    Picture(locked, "Shade", Assets::Sprite("Dot"), {}, Theme::Ink.WithAlpha(0.45f));
    Picture(locked, "Lock", Assets::Sprite("Lock"), Ui::Edges::All(plate * 0.32f), Colors::White).PreserveAspect = true;
    selector.LockedContent = locked;

    Node& isNew = GameHome::Element(plateNode, "IsNewNotification");
    GameHome::Place(isNew, Ui::Anchor::TopRight, {120, 56}, {0, -6});
    Ui::Pill(isNew, "NEW", {.Face = Theme::Red.Face, .TextSize = Theme::Type::Small});
    selector.IsNewNotification = isNew;

    Node& check = GameHome::Element(card, "CheckmarkIcon");
    GameHome::Place(check, Ui::Anchor::Bottom, {440, 130}, {0, 40});
    Ui::Pill(check, "READY!", {.Icon = "IconCheck", .Face = Theme::Green.Face, .TextSize = Theme::Type::Heading});
    selector.CheckmarkIcon = check;

    // Beside the plate: the label and the stat bars.
    Node& info = GameHome::Element(card, "Info");
    GameHome::Place(info, Ui::Anchor::Top, {380, plate}, {220, -150});
    if (spec.ShowLabel) {
        Node& labelNode = GameHome::Element(info, "Label");
        GameHome::Place(labelNode, Ui::Anchor::Top, {380, 80});
        auto& label = labelNode.Add<Ui::TextView>();
        label.SetFont(Theme::DisplayFont);
        label.Settings.Size = Theme::Type::Heading;
        label.Settings.Align = TextAlign::Left;
        label.Settings.VerticalAlign = TextVerticalAlign::Middle;
        label.Tint = Theme::Ink;
        selector.Label = label;
    }
    for (std::size_t i = 0; i < spec.Stats.size(); ++i) {
        // Rows are 100 apart and 90 tall. They start at -110 below a label, giving -110 and -210
        // for two stats, or at -30 when there is no label.
        const float y = -(spec.ShowLabel ? 110.0f : 30.0f) - static_cast<float>(i) * 100.0f;
        Node& statNode = GameHome::Element(info, "Stat");
        GameHome::Place(statNode, Ui::Anchor::Top, {380, 90}, {0, y});
        Node& statLabel = GameHome::Element(statNode, "StatLabel");
        GameHome::Place(statLabel, Ui::Anchor::Top, {380, 40});
        auto& text = statLabel.Add<Ui::TextView>();
        text.SetFont(Theme::DisplayFont);
        text.SetText(spec.Stats[i].Label);
        text.Settings.Size = Theme::Type::Small;
        text.Settings.Align = TextAlign::Left;
        text.Tint = Theme::Muted;
        Node& track = GameHome::Element(statNode, "StatBar");
        GameHome::Place(track, Ui::Anchor::Bottom, {380, 32}, {0, 4});
        Node& clip = GameHome::Element(track, "Clip");
        Ui::RectOf(clip).Fill();
        clip.Add<Ui::ClipArea>();
        Picture(clip, "Track", Assets::Sprite("Pill"), {}, Theme::Sand);
        Node& fillNode = GameHome::Element(clip, "Fill");
        Ui::Rect& fillRect = Ui::RectOf(fillNode);
        fillRect.Fill();
        Picture(fillNode, "FillImage", Assets::Sprite("Pill"), {}, face);
        auto& bar = statNode.Add<ProgressBar>();
        bar.Background = Ui::RectOf(track);
        bar.Fill = fillRect;
        selector.StatBars.emplace_back(bar);
    }

    // Arrows either side of the plate, with the badge that says a new value waits further along.
    const auto arrow = [&](const char* name, const char* icon, float x) -> Ui::Button& {
        Ui::Button& button =
            Ui::IconButton(card, icon, Ui::Style::Paper, {.Size = 110, .IconSize = 60, .Square = true});
        button.GetNode().SetName(name);
        // Both x values lie 270 from the plate's centre at -150. The height follows the plate's
        // size, so the arrows move up with the smaller plate of a low card.
        GameHome::Place(button.GetNode(), Ui::Anchor::Top, {110, 110}, {x, -130 - plate / 2 + 35});
        return button;
    };
    selector.PrevButton = arrow("PrevButton", "IconBack", -420);
    selector.NextButton = arrow("NextButton", "IconNext", 120);
    Node& navNew = GameHome::Element(selector.NextButton->GetNode(), "NavigationNewNotification");
    GameHome::Place(navNew, Ui::Anchor::TopRight, {40, 40}, {6, 6});
    Picture(navNew, "Dot", Assets::Sprite("Dot"), {}, Theme::Red.Face);
    selector.NavigationNewNotification = navNew;

    // Select, or the ways to unlock.
    Node& row = GameHome::Element(card, "Buttons");
    GameHome::Place(row, Ui::Anchor::Bottom, {900, 140}, {0, 36});
    Ui::Button& save = Ui::TextButton(row, "Select", Ui::Style::Primary, {.Width = 460, .Icon = "IconCheck"});
    save.GetNode().SetName("SaveButton");
    Ui::Place(save.GetNode(), Ui::Anchor::Center);
    selector.SaveButton = save;
    Node& getWrapper = GameHome::Element(row, "GetButtonsWrapper");
    Ui::RectOf(getWrapper).Fill();
    Node& v1 = GameHome::Element(getWrapper, "GetButtonsContainer_v1");
    Ui::RectOf(v1).Fill();
    Ui::Button& get = Ui::TextButton(v1, "Get random", Ui::Style::Secondary, {.Width = 460, .Icon = "Coin"});
    get.GetNode().SetName("GetButton");
    Ui::Place(get.GetNode(), Ui::Anchor::Center);
    Node& v2 = GameHome::Element(getWrapper, "GetButtonsContainer_v2");
    Ui::RectOf(v2).Fill();
    Ui::Button& get2 = Ui::TextButton(v2, "Random", Ui::Style::Secondary, {.Width = 340, .Icon = "Coin"});
    get2.GetNode().SetName("GetButton_v2");
    Ui::Place(get2.GetNode(), Ui::Anchor::Center, {-190, 0});
    Ui::Button& getThis = Ui::TextButton(v2, "Watch", Ui::Style::Blue, {.Width = 340, .Icon = "IconPlay"});
    getThis.GetNode().SetName("GetThisButton");
    Ui::Place(getThis.GetNode(), Ui::Anchor::Center, {190, 0});
    selector.GetButtonsWrapper = getWrapper;
    selector.GetButtonsContainer_v1 = v1;
    selector.GetButtonsContainer_v2 = v2;
    selector.GetButton = get;
    selector.GetButton_v2 = get2;
    selector.GetThisButton = getThis;

    // These start hidden because each belongs to a state not yet known. SetSkin shows the lock and
    // the badge for the value on display, SetSelectedSkin the badge on the arrow, and
    // InvokeOnReady the checkmark.
    check.SetActive(false);
    isNew.SetActive(false);
    navNew.SetActive(false);
    locked.SetActive(false);
    return selector;
}

Node& BuildDialog(Node& parent, const CustomizationData& data, std::shared_ptr<const SkinSelectorSpec> spec) {
    Wiring wiring;
    Node& dialog = Ui::Dialog(parent);
    dialog.SetName("SkinSelectDialog");
    dialog.Get<Ui::Popup>()->Destroy(); // it fades and hides itself, once
    auto& component = dialog.Add<SkinSelectDialog>();
    component.Spec = spec;
    component.CanvasGroup = *dialog.Get<Ui::Group>();

    const int count = static_cast<int>(spec->Colors.size());
    Node& area = GameHome::Element(dialog, "Selectors");
    Ui::RectOf(area).Fill();
    // Two players face each other across the phone: Red's card is turned to the top edge. Four share a grid.
    const float height = count <= 2 ? 800.0f : 600.0f;
    for (int i = 0; i < count; ++i) {
        const PlayerColor color = spec->Colors[static_cast<std::size_t>(i)];
        Node& container = GameHome::Element(area, std::string(ColorName(color)) + "Container");
        // With two colours whichever is not Blue goes to the top, with four Red and Yellow do.
        // Cards at the top are turned by 180 degrees to face the players there.
        const bool top =
            color != PlayerColor::Blue && (count <= 2 || color == PlayerColor::Red || color == PlayerColor::Yellow);
        const float scale = count <= 2 ? 1.0f : 0.52f;
        const float x = count <= 2 ? 0.0f : (color == PlayerColor::Blue || color == PlayerColor::Yellow ? -265 : 265);
        // Two cards 800 tall centred at 470 and -470 each end 70 from the middle, which leaves 140
        // for the close button. In the grid a card is 960 * 0.52 = 499 wide, so centres 265 either
        // side keep the columns about 30 apart.
        GameHome::Place(container, Ui::Anchor::Center, {960, height}, {x, top ? 470.0f : -470.0f});
        if (count > 2 && (color == PlayerColor::Green || color == PlayerColor::Yellow))
            Ui::RectOf(container).SetPosition({x, top ? 470.0f : -470.0f});
        container.SetLocalScale(scale);
        if (top)
            container.SetRotationZ(180);
        SkinSelector& selector = BuildSelector(container, *spec, color, height);
        Ui::Place(selector.GetNode(), Ui::Anchor::Center);
        // Must come after BuildSelector, since Init connects only the buttons that are already
        // assigned and builds the preview inside the card's Preview node.
        selector.Init(data, spec, color);
        component.Selectors.emplace_back(selector);
        component.Containers.emplace_back(container);
    }

    Ui::Button& close = Ui::IconButton(dialog, "IconClose", Ui::Style::Secondary, {.Square = true});
    close.GetNode().SetName("CloseButton");
    Ui::Place(close.GetNode(), Ui::Anchor::Center);
    Node* closeIcon = close.GetNode().FindDeep("Icon");
    Ui::ImageView& continueIcon =
        Picture(close.GetNode(), "ContinueIcon", Assets::Sprite("IconNext"), Ui::Edges::All(26), Colors::White);
    component.CloseButton = close;
    if (closeIcon)
        component.CloseButtonCloseIcon = *closeIcon;
    component.CloseButtonContinueIcon = continueIcon.GetNode();
    return dialog;
}

// The option button: each colour's saved skin on one card.
class SkinButtonFollower final : public Component {
public:
    std::string CustomizationId;
    std::shared_ptr<const SkinSelectorSpec> Spec;
    Ref<CustomizationButton> Button;
    // Slots and Previews grow together in the button template, so one index means the same colour
    // in both.
    std::vector<std::pair<PlayerColor, Ref<Node>>> Slots;
    std::vector<std::unique_ptr<SkinPreview>> Previews;

    // Redraws each slot from the saved values. The data is looked up by id every time, and nothing
    // happens if it is not found. A slot whose saved id matches no value keeps its last picture.
    void UpdateUi() {
        const CustomizationData* data = CustomizationsManager::FindCustomizationData(CustomizationId);
        if (!data || !Spec)
            return;
        for (std::size_t i = 0; i < Slots.size() && i < Previews.size(); ++i) {
            const PlayerColor color = Slots[i].first;
            if (const Customization* value = data->FindCustomizationById(Spec->SavedValue(*data, color)))
                Previews[i]->Show(*value, color);
            if (Spec->ButtonFollowsMode && Button && Slots[i].second) {
                const GameMode mode = Button->GetGameMode();
                // Only a mode with a player count changes which slots are visible; any other
                // leaves them as they were.
                if (GameModeMethods::GetPlayerCount(mode) > 0)
                    Slots[i].second->SetActive(SkinSeats::Chooses(mode, color));
            }
        }
    }

protected:
    void OnStart() override { UpdateUi(); }
    // Spec has to be set before this runs, or nothing is subscribed. The update after subscribing
    // catches choices saved while the button was disabled.
    void OnEnable() override {
        if (!Spec || !Spec->Saved)
            return;
        Ref<SkinButtonFollower> self(this);
        for (PlayerColor color : Spec->Colors)
            listeners_.emplace_back(color, Spec->Saved(color).AddListener([self] {
                if (self)
                    self->UpdateUi();
            }));
        UpdateUi();
    }
    // Mirrors OnEnable. The colour is kept beside each id because a listener has to be removed
    // from the same saved value it was added to. Clearing the list keeps a later enable from
    // removing old ids again.
    void OnDisable() override {
        if (Spec && Spec->Saved)
            for (auto& [color, id] : listeners_)
                Spec->Saved(color).RemoveListener(id);
        listeners_.clear();
    }

private:
    std::vector<std::pair<PlayerColor, int>> listeners_;
};

} // namespace

// Sets both templates on the data. The lambdas keep the id and a shared spec, not a reference to
// customizationData, and look the data up when they run, so they do not depend on where that
// object lives later.
void UseSkinSelector(CustomizationData& customizationData, SkinSelectorSpec specValue) {
    const std::string id = customizationData.Id;
    auto spec = std::make_shared<const SkinSelectorSpec>(std::move(specValue));
    customizationData.ButtonTemplate = [id, spec](Node& parent) -> Node& {
        Wiring wiring;
        const CustomizationData* data = CustomizationsManager::FindCustomizationData(id);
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

        auto& follower = root.Add<SkinButtonFollower>();
        follower.CustomizationId = id;
        follower.Spec = spec;
        const int count = static_cast<int>(spec->Colors.size());
        for (int i = 0; i < count; ++i) {
            const PlayerColor c = spec->Colors[static_cast<std::size_t>(i)];
            Node& slot = GameHome::Element(faceNode, std::string(ColorName(c)) + "Skin");
            const float w = count <= 2 ? 104.0f : 96.0f;
            // Two colours sit side by side at x -56 and 56. Four fill a grid row by row: the first
            // two at y 50 and the others at -60, each raised by 6 when placed, giving 56 and -54.
            const float x = count <= 2 ? (i == 0 ? -56.0f : 56.0f) : (i % 2 == 0 ? -54.0f : 54.0f);
            const float y = count <= 2 ? 0.0f : (i < 2 ? 50.0f : -60.0f);
            GameHome::Place(slot, Ui::Anchor::Center, {w, w * 1.45f}, {x, y + 6});
            follower.Slots.emplace_back(c, Ref<Node>(slot));
            follower.Previews.push_back(MakePreview(*spec, slot));
        }
        Node& labelNode = GameHome::Element(faceNode, "Label");
        GameHome::Place(labelNode, Ui::Anchor::Bottom, {230, 60}, {0, 16});
        auto& label = labelNode.Add<Ui::TextView>();
        label.SetFont(Theme::DisplayFont);
        label.SetText(spec->Title.empty() ? "SKINS" : "CHOOSE");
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
        // Equals the 14 units by which the face sits above the lip, so a full press brings the two
        // level.
        pressable.PressDepth = 14;
        auto& button = root.Add<CustomizationButton>();
        button.Label = label;
        button.OnClick = [id](CustomizationButton& clicked) {
            const CustomizationData* found = CustomizationsManager::FindCustomizationData(id);
            if (!found)
                return;
            GameHome::PlayClick();
            OpenCustomization(*found, clicked.GetGameMode());
        };
        follower.Button = button;
        return root;
    };
    customizationData.DialogTemplate = [id, spec](Node& parent) -> Node& {
        const CustomizationData* data = CustomizationsManager::FindCustomizationData(id);
        // Selectors keep the address of their data, so the stand-by for an unknown id has to be
        // static; a local would be gone while the dialog still used it. With its empty list
        // SetSkin returns early and the cards show no skin.
        static const CustomizationData empty;
        return BuildDialog(parent, data ? *data : empty, spec);
    };
}

} // namespace Zintworks::Duomino
