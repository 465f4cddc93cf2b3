#include "App/Games/Parts/SkinSelector.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Home/GameHome/GameHomeUi.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "App/Meta/Customizations/CustomizationsManager.hpp"
#include "App/Meta/GetItemWithAds/GetItemWithAdsManager.hpp"
#include "App/Meta/ItemMachine/ItemMachineDialog.hpp"
#include "App/UI/Screens.hpp"
#include "App/UI/Widgets/CloseButton.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Layout.hpp"

#include <algorithm>

namespace Zintworks::Duomino {

using namespace Engine;
namespace Theme = Engine::Ui::Theme;
using GetItemWithAds::GetItemWithAdsManager;

namespace {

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

std::unique_ptr<SkinPreview> MakePreview(const SkinSelectorSpec& spec, Node& area) {
    if (spec.BuildPreview)
        return spec.BuildPreview(area);
    return std::make_unique<SpritePreview>(area, spec.PreviewSprite);
}

} // namespace

std::string SkinSelectorSpec::SavedValue(const CustomizationData& data, PlayerColor color) const {
    if (!Saved)
        return data.ResolveValueId("", DefaultId);
    return data.ResolveValueId(Saved(color).Value(), DefaultId);
}

bool SkinSeats::Chooses(GameMode mode, PlayerColor color) {
    const int count = GameModeMethods::GetPlayerCount(mode);
    if (count <= 0)
        return true;
    if (GameModeMethods::IsBot(mode))
        return color == PlayerColor::Blue;
    for (int i = 0; i < count && i < 4; ++i)
        if (SeatOrder[i] == color)
            return true;
    return false;
}

// --- Selector -----------------------------------------------------------------------------------------------------

void SkinSelector::Init(const CustomizationData& data, std::shared_ptr<const SkinSelectorSpec> spec,
                        PlayerColor color) {
    Data = &data;
    Spec = std::move(spec);
    Color = color;
    Ref<SkinSelector> self(this);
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
    Customizations = data.Customizations;
    isNewFound_ = false;
    const bool ads = GetItemWithAdsManager::Config().Enabled;
    if (GetButtonsContainer_v1)
        GetButtonsContainer_v1->SetActive(!ads);
    if (GetButtonsContainer_v2)
        GetButtonsContainer_v2->SetActive(ads);
    if (Preview && Spec && !PreviewView)
        PreviewView = MakePreview(*Spec, *Preview);
    if (GetButton_v2 && GetThisButton)
        pairX_ = {Ui::RectOf(GetButton_v2->GetNode()).Position().x, Ui::RectOf(GetThisButton->GetNode()).Position().x};
    SetSkin(0);
}

const Customization* SkinSelector::Current() const {
    if (currentIndex_ < 0 || currentIndex_ >= static_cast<int>(Customizations.size()))
        return nullptr;
    return &Customizations[static_cast<std::size_t>(currentIndex_)];
}

void SkinSelector::SetSkin(int index) {
    if (!Data || Customizations.empty())
        return;
    currentIndex_ = std::clamp(index, 0, static_cast<int>(Customizations.size()) - 1);
    const Customization& value = Customizations[static_cast<std::size_t>(currentIndex_)];
    if (PreviewView)
        PreviewView->Show(value, Color);
    if (Label)
        Label->SetText(value.LabelText);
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
    if (!unlocked && GetThisButton && GetItemWithAdsManager::Config().Enabled)
        GetThisButton->GetNode().SetActive(GetItemWithAdsManager::GetSteps(Data->Id, value.Id) > 0);
    // Get only while the machine has something to roll and a roll has a price: never an empty machine.
    if (!unlocked) {
        const bool canGet = CustomizationsManager::CanGetRandom(*Data);
        for (Ui::Button* get : {GetButton.Get(), GetButton_v2.Get()})
            if (get)
                get->GetNode().SetActive(canGet);
        // Of the pair with the ads offer, one alone stands in the middle.
        if (GetButton_v2 && GetThisButton) {
            Node& get = GetButton_v2->GetNode();
            Node& getThis = GetThisButton->GetNode();
            const bool both = get.ActiveSelf() && getThis.ActiveSelf();
            Ui::Rect& getRect = Ui::RectOf(get);
            Ui::Rect& getThisRect = Ui::RectOf(getThis);
            getRect.SetPosition({both ? pairX_.x : 0.0f, getRect.Position().y});
            getThisRect.SetPosition({both ? pairX_.y : 0.0f, getThisRect.Position().y});
        }
    }
    const bool isNew = persisted.IsNew.Value();
    if (IsNewNotification)
        IsNewNotification->SetActive(isNew);
    if (!isNew && NavigationNewNotification)
        NavigationNewNotification->SetActive(false);
    if (PrevButton)
        PrevButton->GetNode().SetActive(!ready_ && currentIndex_ > 0);
    if (NextButton)
        NextButton->GetNode().SetActive(!ready_ && currentIndex_ < static_cast<int>(Customizations.size()) - 1);
}

void SkinSelector::SetSelectedSkin(const std::string& valueId) {
    if (!Data)
        return;
    const std::string customizationId = Data->Id;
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
    for (const Customization& value : Customizations)
        if (CustomizationsPersistence::Get(customizationId, value.Id).IsNew.Value())
            isNewFound_ = true;
    if (isNewFound_ && NavigationNewNotification)
        NavigationNewNotification->SetActive(true);
}

void SkinSelector::InvokeOnReady() {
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
        CheckmarkIcon->SetLocalScale(0.6f);
        Tweens::Scale(*CheckmarkIcon, 1.0f, 0.25f).Ease(Ease::OutBack);
    }
    if (const Customization* value = Current(); value && OnReady)
        OnReady(value->Id);
}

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

void SkinSelector::Bump() {
    if (!Spec || !Spec->BumpOnNavigate || !Preview)
        return;
    Node& image = *Preview;
    Tweens::Complete(image);
    image.SetLocalScale(1.0f);
    Tweens::Scale(image, 1.12f, 0.075f).Loops(2, LoopKind::Yoyo);
}

void SkinSelector::OnSaveButtonClicked() {
    const Customization* value = Current();
    if (ready_ || !value || !Data || !CustomizationsManager::IsUnlocked(Data->Id, value->Id))
        return;
    InvokeOnReady();
}

void SkinSelector::OnGetButtonClicked() {
    if (!Data || ready_)
        return;
    // Nothing left to win (the other player just won the last one), or no price for a roll: only show the truth.
    if (!CustomizationsManager::CanGetRandom(*Data)) {
        Refresh();
        return;
    }
    ItemMachineRequest request;
    request.FrameType = 1; // portrait
    request.Price = CustomizationsManager::GetRollRandomPrice(Data->Id);
    for (const std::string& valueId : CustomizationsManager::GetRandomCandidates(*Data))
        request.Entries.push_back(ItemMachine::ItemMachineEntryFactory::ForCustomization(Data->Id, valueId));
    Ref<SkinSelector> self(this);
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
    Screens::Call("ShowGetItemWithAds", Screens::ShowGetItemWithAds, Data->Id, value->Id, [self] {
        if (!self)
            return;
        self->Refresh();
        if (self->OnSkinUnlocked)
            self->OnSkinUnlocked();
    });
}

void SkinSelector::OnFrame() {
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
    static const std::string none;
    for (const auto& [c, id] : chosen_)
        if (c == color)
            return id;
    return none;
}

void SkinSelectDialog::OnShow() {
    if (!Data || !Spec)
        return;
    // Who chooses decides the layout, so the cards are built first.
    for (std::size_t i = 0; i < Containers.size() && i < Spec->Colors.size(); ++i)
        if (Containers[i])
            Containers[i]->SetActive(SkinSeats::Chooses(Mode, Spec->Colors[i]));
    if (Arrange)
        Arrange();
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
    for (auto& selector : Selectors)
        if (selector && !SkinSeats::Chooses(Mode, selector->Color))
            selector->InvokeOnReady();
    ShowWayOut();
    if (CanvasGroup) {
        CanvasGroup->Alpha = 0;
        Tweens::To(*CanvasGroup, CanvasGroup->Alpha, 1.0f, FadeSeconds);
    }
}

void SkinSelectDialog::LeadToMatch(std::function<void()> start) {
    CustomizationDialog::LeadToMatch(std::move(start));
    leadsToMatch_ = true;
    ShowWayOut();
}

void SkinSelectDialog::ShowWayOut() {
    // The button shown is the dialog's way out: it closes, or goes on to the match.
    if (CloseButtonCloseIcon)
        CloseButtonCloseIcon->SetActive(!leadsToMatch_);
    if (CloseButtonContinueIcon)
        CloseButtonContinueIcon->SetActive(leadsToMatch_);
    Node* shown = leadsToMatch_ ? CloseButtonContinueIcon.Get() : CloseButtonCloseIcon.Get();
    if (Ui::Button* button = shown ? shown->Get<Ui::Button>() : nullptr)
        CloseButton = *button;
    Ref<SkinSelectDialog> self(this);
    if (CloseButton)
        CloseButton->OnClick = [self] {
            if (self) {
                GameHome::PlayClick();
                self->Hide();
            }
        };
}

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
    if (Data)
        CustomizationsManager::ClearIsNew(Data->Id);
    Ref<Node> node(GetNode());
    if (CanvasGroup) {
        CanvasGroup->Interactable = false;
        Tweens::Kill(*CanvasGroup);
        Tweens::To(*CanvasGroup, CanvasGroup->Alpha, 0.0f, FadeSeconds).Delay(0.02f).OnComplete([node] {
            if (node)
                node->Destroy();
        });
    } else {
        GetNode().Destroy();
    }
    if (OnAnyHide) {
        auto onAnyHide = std::move(OnAnyHide);
        OnAnyHide = nullptr;
        onAnyHide();
    }
}

// --- Templates ----------------------------------------------------------------------------------------------------

namespace {

// One colour's selector card, `width` by `height` canvas units: title, plate with the preview, label, stat bars,
// arrows, lock and badges, and the Select / Get buttons below. A narrow card (a seat of four) keeps every part, the
// plate as large as the arrows beside it and the height allow. A card wider than it is tall by half again (a tablet's
// width) puts the plate and its arrows at the left and the label, the stats and the buttons in a column at the right.
SkinSelector& BuildSelector(Node& parent, const SkinSelectorSpec& spec, PlayerColor color, float width, float height) {
    const Color face = AppConfig::Instance().GetColor(color);
    const bool narrow = width < 800;
    const bool side = width >= 1.5f * height;
    // The centres of the plate's column and of the words' column, and the words' width.
    const float plateX = side ? -width / 4 + 10 : 0.0f;
    const float infoX = side ? width / 4 - 20 : 0.0f;
    const float infoWidth = side ? width / 2 - 60 : width - 60;
    Node& card = GameHome::Element(parent, std::string(ColorName(color)) + "Selector");
    Ui::RectOf(card).SetSize({width, height});
    Picture(card, "Shadow", Assets::Sprite("SoftShadow"), Ui::Edges::All(-40), Theme::Shadow);
    Picture(card, "Face", Assets::Sprite("CardFace"), {}, Theme::Paper);
    Picture(card, "Band", Assets::Sprite("PanelHeader"), {0, 0, 0, height - 110}, face);
    Node& titleNode = GameHome::Element(card, "Title");
    GameHome::Place(titleNode, Ui::Anchor::Top, {width - 60, 110});
    auto& title = titleNode.Add<Ui::TextView>();
    title.SetFont(Theme::DisplayFont);
    title.SetText(std::string(ColorName(color)) + " PLAYER");
    title.Settings.Size = Theme::Type::Heading;
    title.Settings.Align = TextAlign::Center;
    title.Settings.VerticalAlign = TextVerticalAlign::Middle;
    title.Tint = Theme::Light;

    auto& selector = card.Add<SkinSelector>();

    // The plate and the preview on it, the arrows either side of it.
    const float arrowSize = narrow ? 96.0f : 110.0f;
    const float plate = side ? std::max(120.0f, std::min({400.0f, height - 110 - 160, width / 2 - 2 * arrowSize - 100}))
                             : std::max(120.0f, std::min({330.0f, height - 450, width - 2 * arrowSize - 50}));
    // Under the band, or in the middle of the card's body beside the words.
    const float plateTop = side ? -110 - (height - 110 - (plate + 40)) / 2 : -118.0f;
    Node& plateNode = GameHome::Element(card, "Plate");
    GameHome::Place(plateNode, Ui::Anchor::Top, {plate + 40, plate + 40}, {plateX, plateTop});
    // A crisp plate in a light shade of the seat's colour, on a lip of its own colour.
    Picture(plateNode, "PlateLip", Assets::Sprite("RoundButton"), {0, 0, Theme::Lip, -Theme::Lip}, face);
    Picture(plateNode, "PlateDisc", Assets::Sprite("RoundButton"), {}, face.Lerp(Colors::White, 0.78f));

    const auto arrow = [&](const char* name, const char* icon, float x) -> Ui::Button& {
        Ui::Button& button = Ui::IconButton(card, icon, Ui::Style::Paper,
                                            {.Size = arrowSize, .IconSize = arrowSize * 0.55f, .Square = true});
        button.GetNode().SetName(name);
        GameHome::Place(button.GetNode(), Ui::Anchor::Top, {arrowSize, arrowSize},
                        {x, plateTop - (plate + 40) / 2 + arrowSize / 2});
        return button;
    };
    const float arrowX = narrow || side ? plate / 2 + 30 + arrowSize / 2 : plate / 2 + 130;
    selector.PrevButton = arrow("PrevButton", "IconBack", plateX - arrowX);
    selector.NextButton = arrow("NextButton", "IconNext", plateX + arrowX);
    Node& navNew = GameHome::Element(selector.NextButton->GetNode(), "NavigationNewNotification");
    GameHome::Place(navNew, Ui::Anchor::TopRight, {40, 40}, {6, 6});
    Picture(navNew, "Dot", Assets::Sprite("Dot"), {}, Theme::Red.Face);
    selector.NavigationNewNotification = navNew;

    // Under the plate: the label, or the stat bars side by side. Beside it: the label, then the bars one under another.
    const int stats = static_cast<int>(spec.Stats.size());
    // Beside the plate the label is larger, and the words stand in the middle of the room between the band and the
    // buttons.
    const float labelHeight = side ? 100.0f : 70.0f;
    const float words =
        (spec.ShowLabel ? labelHeight + 6 : 0.0f) + (stats > 0 ? 110.0f * static_cast<float>(stats) - 26 : 0.0f);
    const float below = side ? -110 - std::max(30.0f, (height - 110 - 176 - words) / 2) : -118 - plate - 40 - 14;
    if (spec.ShowLabel) {
        Node& labelNode = GameHome::Element(card, "Label");
        GameHome::Place(labelNode, Ui::Anchor::Top, {infoWidth - 60, labelHeight}, {infoX, below});
        auto& label = labelNode.Add<Ui::TextView>();
        label.SetFont(Theme::DisplayFont);
        label.Settings.Size = side ? Theme::Type::Title : Theme::Type::Heading;
        label.Settings.AutoSize = side;
        label.Settings.MaxSize = label.Settings.Size;
        label.Settings.MinSize = Theme::Type::Heading;
        label.Settings.Align = TextAlign::Center;
        label.Settings.VerticalAlign = TextVerticalAlign::Middle;
        label.Tint = Theme::Ink;
        selector.Label = label;
    }
    const float statGap = narrow ? 40.0f : 60.0f;
    const float statWidth =
        side ? std::min(480.0f, infoWidth - 60)
        : stats > 0
            ? std::min(360.0f, (width - 120 - statGap * static_cast<float>(stats - 1)) / static_cast<float>(stats))
            : 360.0f;
    for (int i = 0; i < stats; ++i) {
        const float x =
            side ? infoX : (static_cast<float>(i) - (static_cast<float>(stats) - 1) / 2) * (statWidth + statGap);
        const float y =
            below - (spec.ShowLabel ? labelHeight + 6 : 0.0f) - (side ? 110.0f * static_cast<float>(i) : 0.0f);
        Node& statNode = GameHome::Element(card, "Stat");
        GameHome::Place(statNode, Ui::Anchor::Top, {statWidth, 84}, {x, y});
        Node& statLabel = GameHome::Element(statNode, "StatLabel");
        GameHome::Place(statLabel, Ui::Anchor::Top, {statWidth, 40});
        auto& text = statLabel.Add<Ui::TextView>();
        text.SetFont(Theme::DisplayFont);
        text.SetText(spec.Stats[static_cast<std::size_t>(i)].Label);
        text.Settings.Size = Theme::Type::Small;
        text.Settings.Align = TextAlign::Left;
        text.Tint = Theme::Muted;
        Node& track = GameHome::Element(statNode, "StatBar");
        GameHome::Place(track, Ui::Anchor::Bottom, {statWidth, 30}, {0, 4});
        Node& clip = GameHome::Element(track, "Clip");
        Ui::RectOf(clip).Fill();
        clip.Add<Ui::ClipArea>();
        Picture(clip, "Track", Assets::Sprite("Pill"), {}, Theme::Sand);
        // The fill waits left of the track and slides in by its width times the value.
        Node& fillNode = GameHome::Element(clip, "Fill");
        Ui::Rect& fillRect = Ui::RectOf(fillNode);
        fillRect.SetAnchors({0, 0.5f}, {0, 0.5f});
        fillRect.SetPivot({1, 0.5f});
        fillRect.SetSize({statWidth, 30});
        fillRect.SetPosition({0, 0});
        Picture(fillNode, "FillImage", Assets::Sprite("Pill"), {}, face);
        auto& bar = statNode.Add<ProgressBar>();
        bar.Background = Ui::RectOf(track);
        bar.Fill = fillRect;
        selector.StatBars.emplace_back(bar);
    }

    Node& check = GameHome::Element(card, "CheckmarkIcon");
    GameHome::Place(check, Ui::Anchor::Bottom, {std::min(440.0f, infoWidth - 20), 130}, {infoX, 40});
    Ui::Pill(check, "READY!", {.Icon = "IconCheck", .Face = Theme::Green.Face, .TextSize = Theme::Type::Heading});
    selector.CheckmarkIcon = check;

    // Select, or the ways to unlock.
    Node& row = GameHome::Element(card, "Buttons");
    GameHome::Place(row, Ui::Anchor::Bottom, {infoWidth, 140}, {infoX, 36});
    const float wide = std::min(460.0f, infoWidth - 20);
    // Two buttons side by side: on a narrow card they share its width.
    const float half = std::min(340.0f, (infoWidth - 40) / 2);
    Ui::Button& save = Ui::TextButton(row, "Select", Ui::Style::Primary, {.Width = wide, .Icon = "IconCheck"});
    save.GetNode().SetName("SaveButton");
    Ui::Place(save.GetNode(), Ui::Anchor::Center);
    selector.SaveButton = save;
    Node& getWrapper = GameHome::Element(row, "GetButtonsWrapper");
    Ui::RectOf(getWrapper).Fill();
    Node& v1 = GameHome::Element(getWrapper, "GetButtonsContainer_v1");
    Ui::RectOf(v1).Fill();
    Ui::Button& get = Ui::TextButton(v1, "Get random", Ui::Style::Secondary, {.Width = wide, .Icon = "Coin"});
    get.GetNode().SetName("GetButton");
    Ui::Place(get.GetNode(), Ui::Anchor::Center);
    Node& v2 = GameHome::Element(getWrapper, "GetButtonsContainer_v2");
    Ui::RectOf(v2).Fill();
    Ui::Button& get2 = Ui::TextButton(v2, "Random", Ui::Style::Secondary, {.Width = half, .Icon = "Coin"});
    get2.GetNode().SetName("GetButton_v2");
    Ui::Place(get2.GetNode(), Ui::Anchor::Center, {-(half / 2 + 20), 0});
    Ui::Button& getThis = Ui::TextButton(v2, "Watch", Ui::Style::Blue, {.Width = half, .Icon = "IconPlay"});
    getThis.GetNode().SetName("GetThisButton");
    Ui::Place(getThis.GetNode(), Ui::Anchor::Center, {half / 2 + 20, 0});
    selector.GetButtonsWrapper = getWrapper;
    selector.GetButtonsContainer_v1 = v1;
    selector.GetButtonsContainer_v2 = v2;
    selector.GetButton = get;
    selector.GetButton_v2 = get2;
    selector.GetThisButton = getThis;

    // What lies on the plate comes last in the card, over the plate's own place: a game's preview draws from the
    // game's pictures, and drawn among the card's parts it would split the cards' shared batches at every card.
    Node& onPlate = GameHome::Element(card, "OnPlate");
    GameHome::Place(onPlate, Ui::Anchor::Top, {plate + 40, plate + 40}, {plateX, plateTop});
    Node& preview = GameHome::Element(onPlate, "Preview");
    Ui::RectOf(preview).Fill(Ui::Edges::All(40));
    selector.Preview = preview;

    Node& locked = GameHome::Element(onPlate, "LockedContent");
    Ui::RectOf(locked).Fill();
    Picture(locked, "Shade", Assets::Sprite("Dot"), {}, Theme::Ink.WithAlpha(0.45f));
    Picture(locked, "Lock", Assets::Sprite("Lock"), Ui::Edges::All(plate * 0.32f), Colors::White).PreserveAspect = true;
    selector.LockedContent = locked;

    Node& isNew = GameHome::Element(onPlate, "IsNewNotification");
    GameHome::Place(isNew, Ui::Anchor::TopRight, {120, 56}, {0, -6});
    Ui::Pill(isNew, "NEW", {.Face = Theme::Red.Face, .TextSize = Theme::Type::Small});
    selector.IsNewNotification = isNew;

    check.SetActive(false);
    isNew.SetActive(false);
    navNew.SetActive(false);
    locked.SetActive(false);
    return selector;
}

Node& BuildDialog(Node& parent, std::shared_ptr<const SkinSelectorSpec> spec) {
    Wiring wiring;
    // A deep scrim: the game's home behind must not compete with the cards.
    Node& dialog = Ui::Dialog(parent, {.Scrim = Theme::Ink.WithAlpha(0.86f)});
    dialog.SetName("SkinSelectDialog");
    dialog.Get<Ui::Popup>()->Destroy(); // it fades and hides itself, once
    auto& component = dialog.Add<SkinSelectDialog>();
    component.Spec = spec;
    component.CanvasGroup = *dialog.Get<Ui::Group>();

    Node& area = GameHome::Element(dialog, "Selectors");
    Ui::RectOf(area).Fill();
    // The containers wait for the mode: the cards are built when it has said who chooses (Arrange).
    for (PlayerColor color : spec->Colors) {
        Node& container = GameHome::Element(area, std::string(ColorName(color)) + "Container");
        Ui::Place(container, Ui::Anchor::Center);
        component.Containers.emplace_back(container);
    }

    // From the game's home the dialog closes by the shared close button; before a match its way on is Play.
    Ui::Button& close = Widgets::CloseButton(dialog);
    Ui::Place(close.GetNode(), Ui::Anchor::Center);
    Ui::Button& play = Ui::TextButton(dialog, "Play", Ui::Style::Primary, {.Width = 360, .Icon = "IconPlay"});
    play.GetNode().SetName("ContinueButton");
    Ui::Place(play.GetNode(), Ui::Anchor::Center);
    component.CloseButton = close;
    component.CloseButtonCloseIcon = close.GetNode();
    component.CloseButtonContinueIcon = play.GetNode();
    // The canvas's height follows the screen: each half of it, less the close button's strip in the middle and a
    // rim at the screen's edge, holds the cards of the players at that end. The rim keeps the top card's buttons
    // clear of the phone's edge, where a thumb cannot press them well.
    const Ui::Canvas* canvas = parent.GetInParents<Ui::Canvas>();
    const Vec2 canvasSize = canvas ? canvas->Size() : Ui::Canvas::DefaultReference;
    Ref<SkinSelectDialog> self(component);
    component.Arrange = [self, canvasSize] {
        if (!self || !self->Spec || !self->CloseButton)
            return;
        const SkinSelectorSpec& spec = *self->Spec;
        const float strip = 170;
        const float rim = 2 * Theme::Margin;
        const float halfHeight = std::max(420.0f, (canvasSize.y - strip) / 2 - rim);
        const float halfY = strip / 2 + halfHeight / 2;
        // Players face each other across the phone, the cards at the top turned to the top edge. Blue (and Yellow
        // of four) sit at the left, Red and Green at the right; Red and Yellow at the top. A player alone in their
        // half has a wide card, which keeps its layout and shrinks to fit a short screen; two in a half share it
        // with narrow cards as tall as the half allows. Alone in the dialog (the bot modes) a card sits in the
        // middle with the button under it, grown as far as the screen allows.
        // On a screen wider than a phone's the cards widen with it: a wide card by the extra width (it then lays
        // its plate beside its words), the two narrow ones of a half to share the width less the margins.
        constexpr float WideWidth = 960, WideHeight = 800, NarrowWidth = 500;
        const float extra = std::max(0.0f, canvasSize.x - Ui::Canvas::DefaultReference.x);
        const float wideScale = std::min(1.0f, halfHeight / WideHeight);
        const float wideWidth = std::min(1400.0f, WideWidth + extra / wideScale);
        const float narrowWidth = std::max(NarrowWidth, std::min(700.0f, (canvasSize.x - 2 * Theme::Margin - 40) / 2));
        const float narrowHeight = std::min(720.0f, halfHeight);
        const bool four = spec.Colors.size() > 2;
        const auto isTop = [four](PlayerColor c) {
            return c != PlayerColor::Blue && (!four || c == PlayerColor::Red || c == PlayerColor::Yellow);
        };
        int shown = 0, shownTop = 0;
        for (std::size_t i = 0; i < self->Containers.size(); ++i)
            if (self->Containers[i] && self->Containers[i]->ActiveSelf()) {
                ++shown;
                shownTop += isTop(spec.Colors[i]) ? 1 : 0;
            }
        Wiring wiring;
        self->Selectors.clear();
        for (std::size_t i = 0; i < self->Containers.size(); ++i) {
            const PlayerColor color = spec.Colors[i];
            Node& container = *self->Containers[i];
            const bool top = isTop(color);
            const bool alone = !four || (top ? shownTop : shown - shownTop) <= 1;
            Vec2 size = alone ? Vec2(wideWidth, WideHeight) : Vec2(narrowWidth, narrowHeight);
            float scale = alone ? wideScale : 1.0f;
            const float pairX = narrowWidth / 2 + 20;
            Vec2 at{alone ? 0.0f : (color == PlayerColor::Blue || color == PlayerColor::Yellow ? -pairX : pairX),
                    top ? halfY : -halfY};
            float turn = top ? 180.0f : 0.0f;
            if (shown == 1 && container.ActiveSelf()) {
                // Alone in the dialog the card keeps the phone's layout, grown.
                size = Vec2(WideWidth, WideHeight);
                const float grow = std::min({1.3f, (canvasSize.x - 60) / size.x, (canvasSize.y - 360) / size.y});
                scale = std::max(scale, grow);
                at = {0, 70};
                turn = 0;
                for (Node* button : {self->CloseButtonCloseIcon.Get(), self->CloseButtonContinueIcon.Get()})
                    if (button)
                        Ui::RectOf(*button).SetPosition({0, 70 - size.y * scale / 2 - 100});
            }
            Ui::Rect& rect = Ui::RectOf(container);
            rect.SetSize(size);
            rect.SetPosition(at);
            container.SetLocalScale(scale);
            container.SetRotationZ(turn);
            SkinSelector& selector = BuildSelector(container, spec, color, size.x, size.y);
            Ui::Place(selector.GetNode(), Ui::Anchor::Center);
            if (self->Data)
                selector.Init(*self->Data, self->Spec, color);
            self->Selectors.emplace_back(selector);
        }
    };
    return dialog;
}

// The option button: each colour's saved skin on one card.
class SkinButtonFollower final : public Component {
public:
    std::string CustomizationId;
    std::shared_ptr<const SkinSelectorSpec> Spec;
    Ref<CustomizationButton> Button;
    std::vector<std::pair<PlayerColor, Ref<Node>>> Slots;
    std::vector<std::unique_ptr<SkinPreview>> Previews;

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
                if (GameModeMethods::GetPlayerCount(mode) > 0)
                    Slots[i].second->SetActive(SkinSeats::Chooses(mode, color));
            }
        }
        if (Spec->ArrangeButton) {
            std::vector<Node*> shown;
            for (auto& [color, slot] : Slots)
                if (slot && slot->ActiveSelf())
                    shown.push_back(slot.Get());
            Spec->ArrangeButton(shown);
        }
    }

protected:
    void OnStart() override { UpdateUi(); }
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

void UseSkinSelector(CustomizationData& customizationData, SkinSelectorSpec specValue) {
    const std::string id = customizationData.Id;
    auto spec = std::make_shared<const SkinSelectorSpec>(std::move(specValue));
    customizationData.ButtonTemplate = [id, spec](Node& parent) -> Node& {
        Wiring wiring;
        CustomizationButtonParts parts = BuildCustomizationButton(parent, id, spec->ButtonLabel);
        Node& faceNode = *parts.Content->Parent();
        auto& follower = parts.Root->Add<SkinButtonFollower>();
        follower.CustomizationId = id;
        follower.Spec = spec;
        follower.Button = *parts.Button;
        const int count = static_cast<int>(spec->Colors.size());
        for (int i = 0; i < count; ++i) {
            const PlayerColor c = spec->Colors[static_cast<std::size_t>(i)];
            Node& slot = GameHome::Element(faceNode, std::string(ColorName(c)) + "Skin");
            const float w = count <= 2 ? 104.0f : 96.0f;
            const float x = count <= 2 ? (i == 0 ? -56.0f : 56.0f) : (i % 2 == 0 ? -54.0f : 54.0f);
            const float y = count <= 2 ? 0.0f : (i < 2 ? 50.0f : -60.0f);
            GameHome::Place(slot, Ui::Anchor::Center, {w, w * 1.45f}, {x, y + 6});
            follower.Slots.emplace_back(c, Ref<Node>(slot));
            follower.Previews.push_back(MakePreview(*spec, slot));
        }
        return *parts.Root;
    };
    customizationData.DialogTemplate = [spec](Node& parent) -> Node& { return BuildDialog(parent, spec); };
}

} // namespace Zintworks::Duomino
