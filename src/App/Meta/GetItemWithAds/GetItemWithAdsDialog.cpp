/*
 * Builds and runs the dialog in which a player watches rewarded ads to earn one customization
 * value, and the dialog that celebrates the unlock. Create lays out the nodes and wires the
 * buttons, Show stores the ids, and UpdateUi redraws everything from GetItemWithAdsManager, which
 * keeps the step count. OnWatchAd hands two callbacks to RunRewardedAd: the first counts the ad
 * through AdWatched and then redraws or moves on to ItemUnlockedDialog, the second clears
 * pending_. Show has to come first, since UpdateUi and OnWatchAd work from the stored ids.
 */
#include "App/Meta/GetItemWithAds/GetItemWithAdsDialog.hpp"

#include "App/Core/AnalyticsEvent.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Meta/Customizations/CustomizationsManager.hpp"
#include "App/Meta/GetItemWithAds/GetItemWithAdsManager.hpp"
#include "App/Meta/Store/StoreScreens.hpp"
#include "App/UI/Dialogs/CommonDialogs.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Services/ProductionAds.hpp"

namespace Zintworks::Duomino::GetItemWithAds {

using namespace Engine;
namespace Theme = Engine::Ui::Theme;
using Manager = GetItemWithAdsManager;

namespace {
std::vector<ZintTools::AnalyticsParam> ValueParams(const std::string& customizationId, const std::string& valueId) {
    return {{"CUSTOMIZATION_ID", customizationId}, {"CUSTOMIZATION_VALUE_ID", valueId}};
}

} // namespace

const Customization* FindValue(const std::string& customizationId, const std::string& valueId) {
    const CustomizationData* data = CustomizationsManager::FindCustomizationData(customizationId);
    return data ? data->FindCustomizationById(valueId) : nullptr;
}

// --- Markers and preview ---------------------------------------------------------------------------------------------

void AdStep::SetIndex(int index) {
    if (Label)
        Label->SetText("#" + std::to_string(index + 1));
}

// Puts the opacity back to 1 because an earlier SetNext(false) may have dimmed this marker to 0.4.
// The checkmark and the label take turns: one is shown exactly when the other is hidden.
void AdStep::SetCompleted(bool completed) {
    if (CanvasGroup)
        CanvasGroup->Alpha = 1;
    if (CheckmarkIcon)
        CheckmarkIcon->GetNode().SetActive(completed);
    if (Label)
        Label->GetNode().SetActive(!completed);
    if (Disc)
        Disc->Tint = completed ? Theme::Green.Face : Theme::Sand;
}

// Covers the steps not yet watched: the next one is bright, later ones are dimmed to 0.4. It hides
// the checkmark again, so a marker reused for another value loses its finished look.
void AdStep::SetNext(bool next) {
    if (CanvasGroup)
        CanvasGroup->Alpha = next ? 1.0f : 0.4f;
    if (CheckmarkIcon)
        CheckmarkIcon->GetNode().SetActive(false);
    if (Label) {
        Label->GetNode().SetActive(true);
        Label->Tint = next ? Theme::Light : Theme::Muted;
    }
    if (Disc)
        Disc->Tint = next ? Theme::PrimaryAction.Face : Theme::Sand;
}

// The parts are sized from the one size given: at 340 the rays are 476 wide, the plate about 279,
// the picture 238 and the icon 170. The rays are wider than the plate, so they show around it.
ItemStep& ItemStep::Create(Node& parent, float size) {
    Wiring wiring;
    Node& root = parent.AddChild("ItemStep");
    Ui::RectOf(root).SetSize({size, size});
    auto& element = root.Add<Ui::LayoutElement>();
    element.PreferredWidth = element.MinWidth = size;
    element.PreferredHeight = element.MinHeight = size;
    auto& step = root.Add<ItemStep>();
    auto& rays =
        Ui::Image(root, "Rays", {.Size = {size * 1.4f, size * 1.4f}, .Tint = Theme::Yellow.Face.WithAlpha(0.6f)});
    Ui::Place(rays.GetNode(), Ui::Anchor::Center);
    Tweens::Rotate(rays.GetNode(), -360.0f, 18).Relative().Ease(Ease::Linear).Loops(-1).IgnoreTimeScale();
    auto& plate = Ui::Image(root, "CardFace",
                            {.Size = {size * 0.82f, size * 0.82f}, .Tint = Theme::Light, .PreserveAspect = false});
    Ui::Place(plate.GetNode(), Ui::Anchor::Center);
    step.ItemImage = Ui::Image(root, "White", {.Size = {size * 0.7f, size * 0.7f}});
    Ui::Place(step.ItemImage->GetNode(), Ui::Anchor::Center);
    step.ItemIcon = Ui::Image(root, "White", {.Size = {size * 0.5f, size * 0.5f}});
    Ui::Place(step.ItemIcon->GetNode(), Ui::Anchor::Center);
    step.ItemIcon->GetNode().SetActive(false);
    return step;
}

// A null customization leaves the previous picture in place. With OverrideBackground set, the
// display options' Background replaces the value's own; if the chosen string is empty, the picture
// is hidden instead of keeping an old sprite.
void ItemStep::SetImage(const Customization* customization) {
    if (!customization || !ItemImage)
        return;
    const ItemMachineDisplayOptions& options = customization->ItemMachineDisplayOptions;
    const std::string& background = options.OverrideBackground ? options.Background : customization->Background;
    ItemImage->GetNode().SetActive(!background.empty());
    if (!background.empty())
        ItemImage->SetSprite(std::string_view(background));
    if (!ItemIcon)
        return;
    ItemIcon->GetNode().SetActive(!options.Icon.empty());
    if (!options.Icon.empty()) {
        ItemIcon->SetSprite(std::string_view(options.Icon));
        ItemIcon->GetNode().SetLocalScale(options.IconScale);
        ItemIcon->GetNode().SetRotationZ(options.IconRotation);
    }
}

// --- The dialog ------------------------------------------------------------------------------------------------------

GetItemWithAdsDialog& GetItemWithAdsDialog::Create(Node& parent) {
    Store::LoadArt();
    Wiring wiring;
    Node& root = Ui::Dialog(parent);
    root.SetName("GetItemWithAdsDialog");
    auto& dialog = root.Add<GetItemWithAdsDialog>();
    dialog.Popup = *root.Get<Ui::Popup>();

    Node& card = Ui::Card(root, {.Size = {900, 0}, .Header = "GET IT FREE", .HeaderStyle = Style::Green});
    Ui::Button& close = HeaderCloseButton(card);
    card.Add<FitToParentHeight>();
    dialog.CloseButton = close;

    dialog.Item = ItemStep::Create(card, 340);
    dialog.Subtitle = Ui::Label(card, "", {.Size = Theme::Type::Body, .Width = 760});
    dialog.Subtitle->GetNode().SetName("Subtitle");

    Node& steps = Ui::Row(card, {.Spacing = 26});
    steps.SetName("AdStepsContainer");
    dialog.AdStepsContainer = steps;
    for (int i = 0; i < Manager::MaxSupportedSteps; ++i) {
        Node& marker = steps.AddChild("AdStep");
        Ui::RectOf(marker).SetSize({130, 140});
        auto& size = marker.Add<Ui::LayoutElement>();
        size.PreferredWidth = 130;
        size.PreferredHeight = 140;
        auto& step = marker.Add<AdStep>();
        step.CanvasGroup = marker.Add<Ui::Group>();
        auto& lip = Ui::Image(marker, "RoundButton", {.Size = {130, 130}, .Tint = Theme::Ink.WithAlpha(0.2f)});
        Ui::Place(lip.GetNode(), Ui::Anchor::Center, {0, -6});
        step.Disc = Ui::Image(marker, "RoundButton", {.Size = {130, 130}, .Tint = Theme::Sand});
        Ui::Place(step.Disc->GetNode(), Ui::Anchor::Center, {0, 4});
        step.CheckmarkIcon = Ui::Image(marker, "IconCheck", {.Size = {80, 80}, .Tint = Theme::Light});
        Ui::Place(step.CheckmarkIcon->GetNode(), Ui::Anchor::Center, {0, 4});
        step.Label = Ui::Label(marker, "#1", {.Size = Theme::Type::Heading, .Display = true, .Width = 120});
        Ui::Place(step.Label->GetNode(), Ui::Anchor::Center, {0, 4});
    }
    // Every marker among the children, inactive ones too, in hierarchy order.
    for (AdStep* step : root.GetAllInChildren<AdStep>(true))
        dialog.steps_.emplace_back(*step);

    Ui::Button& watch =
        Ui::TextButton(card, "Watch ad", Style::Primary, {.Width = 520, .Icon = Assets::Sprite("IconPlayAd")});
    watch.GetNode().SetName("WatchAdButton");
    dialog.WatchAdButton = watch;

    Ref<GetItemWithAdsDialog> self(dialog);
    close.OnClick = [self] {
        if (self)
            self->Hide();
    };
    watch.OnClick = [self] {
        if (self)
            self->OnWatchAd();
    };
    return dialog;
}

// Needs a dialog made by Create, because Popup is used unchecked. The ids are stored before
// UpdateUi reads them. onProgress may be empty; it runs after an ad is counted, provided the
// dialog is still open by then.
void GetItemWithAdsDialog::Show(const std::string& customizationId, const std::string& valueId,
                                std::function<void()> onProgress) {
    customizationId_ = customizationId;
    valueId_ = valueId;
    onProgress_ = std::move(onProgress);
    Popup->Show();
    UpdateUi();
    // Ready the ad for when the player asks; ads that failed to start have no placement to load.
    if (auto ad = AdsProd::AdManager::GetItemAd(); ad && !ad->IsLoaded() && !ad->IsLoading())
        ad->Load();
    LogAnalyticsEvent("GET_ITEM_WITH_ADS_DIALOG_OPEN", ValueParams(customizationId, valueId));
}

void GetItemWithAdsDialog::Hide() {
    if (Popup)
        Popup->Hide();
}

// Redraws from the manager's numbers, so it can be repeated at will after Show. With 3 steps and 1
// ad watched, marker #1 is completed, #2 is next, #3 is dimmed and the remaining two are hidden.
void GetItemWithAdsDialog::UpdateUi() {
    const int steps = Manager::GetSteps(customizationId_, valueId_);
    const int current = Manager::GetCurrentStep(customizationId_, valueId_);
    if (Subtitle)
        Subtitle->SetText(steps == 1 ? "Watch 1 ad to get this item for FREE!"
                                     : "Watch " + std::to_string(steps) + " ads to get this item for FREE!");
    // A larger count is logged and not clamped: with 7 steps the text still asks for 7 ads while
    // just the five markers are shown.
    if (steps > Manager::MaxSupportedSteps)
        Log::Error("Maximum of 5 steps supported.");
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        AdStep* step = steps_[i].Get();
        if (!step)
            continue;
        const int index = static_cast<int>(i);
        step->GetNode().SetActive(index < steps);
        if (index >= steps)
            continue;
        step->SetIndex(index);
        if (index < current)
            step->SetCompleted(true);
        else
            step->SetNext(index == current);
    }
    // Narrows the row for more markers. They are 130 wide and 26 apart, so four take 598 and five
    // take 754; scaled by 0.86 and 0.72 that becomes about 514 and 543.
    if (AdStepsContainer)
        AdStepsContainer->SetLocalScale(steps < 4 ? 1.0f : steps == 4 ? 0.86f : 0.72f);
    if (Item)
        Item->SetImage(FindValue(customizationId_, valueId_));
    if (WatchAdButton)
        WatchAdButton->SetInteractable(!pending_);
}

void GetItemWithAdsDialog::OnWatchAd() {
    // One ad at a time: a second tap while one loads or plays asks for nothing more.
    if (pending_ || !Popup || Popup->IsHiding())
        return;
    // Set before the ad is requested: if RunRewardedAd calls back at once, the second callback's
    // reset to false must come last, or the button would stay disabled.
    pending_ = true;
    UpdateUi();
    // Copies, so the reward goes to the value the ad was started for, even if Show has since
    // switched the dialog to another.
    const std::string customizationId = customizationId_, valueId = valueId_;
    // Read before the ad runs, because AdWatched may already have raised the step by the time the
    // event is sent below.
    const int before = Manager::GetCurrentStep(customizationId, valueId);
    Ref<GetItemWithAdsDialog> self(*this);
    RunRewardedAd(
        AdsProd::AdManager::GetItemAd(), DialogsParent(),
        [self, customizationId, valueId] {
            // The step counts whether or not the dialog is still there; the dialog is only touched if it is.
            const Manager::Progress progress = Manager::AdWatched(customizationId, valueId);
            GetItemWithAdsDialog* dialog = self.Get();
            if (!dialog || !dialog->Popup || dialog->Popup->IsHiding())
                return;
            // Unlocked is set for the ad that reached the last step. A late reward for a value
            // already unlocked comes back with it false and just redraws the dialog.
            if (progress.Unlocked) {
                ItemUnlockedDialog::Create(DialogsParent()).Show(customizationId, valueId);
                dialog->Hide();
            } else {
                dialog->UpdateUi();
            }
            // Works on a copy, so the function stays alive while it runs even if it replaces
            // onProgress_ through another Show. An empty one is skipped.
            if (auto onProgress = dialog->onProgress_)
                onProgress();
        },
        [self](bool) {
            if (!self)
                return;
            // The bool passed in is ignored, so either outcome enables the button again.
            self->pending_ = false;
            self->UpdateUi();
        });
    // CURRENT_AD_STEP counts the ads finished before this one. The completed event in AdWatched
    // sends the raised step minus 1, so both events carry the same number for the same ad: 1 for
    // the second ad.
    LogAnalyticsEvent("GET_ITEM_WITH_ADS_DIALOG_AD_WATCH", {{"CUSTOMIZATION_ID", customizationId},
                                                            {"CUSTOMIZATION_VALUE_ID", valueId},
                                                            {"CURRENT_AD_STEP", static_cast<long long>(before)}});
}

// --- Item unlocked ---------------------------------------------------------------------------------------------------

ItemUnlockedDialog& ItemUnlockedDialog::Create(Node& parent) {
    Store::LoadArt();
    Wiring wiring;
    Node& root = Ui::Dialog(parent);
    root.SetName("ItemUnlockedDialog");
    auto& dialog = root.Add<ItemUnlockedDialog>();
    dialog.Popup = *root.Get<Ui::Popup>();
    Node& card = Ui::Card(root, {.Size = {860, 0}, .Header = "ITEM UNLOCKED!", .HeaderStyle = Style::Yellow});
    dialog.Item = ItemStep::Create(card, 400);
    Ui::Label(card, "It is yours to use in every match.", {.Color = Theme::Muted});
    Ui::Button& claim = Ui::TextButton(card, "Claim", Style::Primary, {.Width = 440, .Icon = "IconCheck"});
    claim.GetNode().SetName("ClaimButton");
    dialog.ClaimButton = claim;
    Ref<ItemUnlockedDialog> self(dialog);
    // Claiming just closes the dialog: the value was unlocked in AdWatched before this dialog was
    // made.
    claim.OnClick = [self] {
        if (self)
            self->Hide();
    };
    return dialog;
}

void ItemUnlockedDialog::Show(const std::string& customizationId, const std::string& valueId) {
    Popup->Show();
    if (Item) {
        Item->SetImage(FindValue(customizationId, valueId));
        Node& item = Item->GetNode();
        item.SetLocalScale(0.3f);
        Tweens::Scale(item, 1.0f, 0.5f).Delay(0.1f).Ease(Ease::OutBack).IgnoreTimeScale();
    }
    PlayUiSound(AppConfig::Instance().PositiveFeedbackSound);
}

void ItemUnlockedDialog::Hide() {
    if (Popup)
        Popup->Hide();
}

} // namespace Zintworks::Duomino::GetItemWithAds
