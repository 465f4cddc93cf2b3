/*
 * Builds the shared dialogs and widgets node by node and runs rewarded ads behind one of them.
 * Each Create puts a component on the root or row it builds, fills that component's references and
 * ties the buttons to it through Ref handles, which the handlers test before use. Show, Hide and
 * the frame or routine hooks then work only through those references, so Create has to come first.
 * RunRewardedAd joins the loading dialog to the ad controller: its callbacks share one outcome
 * record and touch it only inside actions queued on GlobalActionQueue.
 */
#include "App/UI/Dialogs/CommonDialogs.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/UI/Screens.hpp"
#include "App/UI/Widgets/CloseButton.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Services/ProductionAds.hpp"
#include "Systems/GlobalActionQueue.hpp"
#include "Systems/Sounds.hpp"
#include "Systems/Waits.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace Zintworks::Duomino {

using namespace Engine;
using Ui::ImageView;

namespace Theme = Engine::Ui::Theme;

Node& DialogsParent() {
    if (SceneContext* context = SceneContext::Instance())
        return context->DialogsParentOrRoot();
    return SceneManager::Current().Root();
}

void PlayUiSound(const std::string& name, float volume, float pitch) {
    if (name.empty())
        return;
    ZintTools::Sounds::Play(Assets::Sound(name), volume, pitch);
}

// --- Not enough coins ------------------------------------------------------------------------------------------------

Node& NotEnoughCoinsDialog::Create(Node& parent) {
    Wiring wiring;
    Node& root = Ui::Dialog(parent);
    root.SetName("NotEnoughCoinsDialog");
    auto& dialog = root.Add<NotEnoughCoinsDialog>();
    dialog.Popup = *root.Get<Ui::Popup>();

    Node& card = Ui::Card(root, {.Size = {880, 0}, .Header = "NOT ENOUGH COINS", .HeaderStyle = Style::Yellow});
    card.Add<FitToParentHeight>();
    dialog.Content = card;
    // The negative spacing overlaps the coins: each is 150 wide, so the next one starts 110
    // further on. With the rotation below (12, 0 and -12 degrees) they spread like a fan.
    Node& coins = Ui::Row(card, {.Spacing = -40});
    for (int i = 0; i < 3; ++i) {
        ImageView& coin = Ui::Image(coins, Assets::Sprite("Coin"), {.Size = {150, 150}});
        coin.GetNode().SetRotationZ(static_cast<float>(12 - 12 * i));
    }
    Ui::Label(card, "You need a few more coins for that. Win matches to earn them, or pick some up for free!",
              {.Color = Theme::Muted});

    Node& offer = Ui::Column(card, {.Spacing = 0});
    offer.SetName("FreeCoinsOfferContainer");
    dialog.FreeCoinsOfferContainer = offer;
    // The tile maker is a hook that may be unset. The container then stays empty, and the delayed
    // step in Show sees no children and leaves it hidden.
    if (Screens::CreateFreeCoinsStoreTile)
        Screens::CreateFreeCoinsStoreTile(offer);

    Node& row = Ui::Row(card, {.Spacing = Theme::Gap});
    Ui::Button& back = Ui::TextButton(row, "Back", Style::Secondary, {.Width = 340});
    back.GetNode().SetName("BackButton");
    Ui::Button& more = Ui::TextButton(row, "Get more", Style::Primary, {.Width = 380, .Icon = "Plus"});
    more.GetNode().SetName("GetMoreButton");
    dialog.BackButton = back;
    dialog.GetMoreButton = more;

    Ref<NotEnoughCoinsDialog> self(dialog);
    back.OnClick = [self] {
        if (self)
            self->Hide();
    };
    more.OnClick = [self] {
        // A tap that arrives while the popup is already on its way out is dropped, so it does not
        // open the store again.
        if (!self || !self->Popup || self->Popup->IsHiding())
            return;
        self->Hide();
        Screens::Call("ShowStore", Screens::ShowStore);
    };
    return root;
}

// Needs a dialog made by Create, since Popup, Content and FreeCoinsOfferContainer are used here
// without a test.
void NotEnoughCoinsDialog::Show(const std::string& contextId) {
    contextId_ = contextId;
    Popup->Show();
    // The card shakes sideways on whole units, as a head shakes "no".
    Node& content = *Content;
    Tweens::ShakePosition(content, 0.4f, Vec3(15, 0, 0), {.Vibrato = 15, .Randomness = 0, .FadeOut = false});
    PlayUiSound(AppConfig::Instance().NegativeFeedbackSound);

    // The free-coins offer rises in after a moment. The delayed call is the dialog's own: closing the dialog first
    // ends it with the dialog.
    Node& offer = *FreeCoinsOfferContainer;
    // Switched off on every Show, so that a dialog shown again replays the offer's entrance.
    offer.SetActive(false);
    Tweens::DelayedCall(*this, OfferDelaySeconds, [ref = Ref<Node>(offer)] {
        if (!ref || ref->ChildCount() == 0)
            return;
        ref->SetActive(true);
        // The offer was inactive until the line above, so its place must be worked out now: the
        // next line reads it as the resting position. Without this pass the rise could end at an
        // outdated spot.
        Ui::Layout::Force();
        const Vec3 rest = ref->LocalPosition();
        // Starts 5 units low and returns to rest: with a rest y of 100 it goes from 95 to 100, and
        // OutBack carries it slightly past before it settles.
        ref->SetLocalPosition(rest - Vec3(0, 5, 0));
        Tweens::LocalMoveY(*ref, rest.y, 0.5f).Ease(Ease::OutBack);
    });

    // Ready the free-coins ad for when the player asks; ads that failed to start have no placement.
    if (auto ad = AdsProd::AdManager::FreeCoinsStoreOffer(); ad && !ad->IsLoaded() && !ad->IsLoading())
        ad->Load();
}

void NotEnoughCoinsDialog::Hide() {
    if (Popup)
        Popup->Hide();
}

// --- Loading ---------------------------------------------------------------------------------------------------------

Node& LoadingDialog::Create(Node& parent) {
    Wiring wiring;
    Node& root = Ui::Dialog(parent);
    root.SetName("LoadingDialog");
    auto& dialog = root.Add<LoadingDialog>();
    Node& card = Ui::Card(root, {.Size = {640, 0}});
    Node& spinner =
        Ui::Image(card, Assets::Sprite("Ring"), {.Size = {120, 120}, .Tint = Theme::PrimaryAction.Face}).GetNode();
    // Each loop adds a full turn and so ends at the angle where it began, and the linear ease
    // keeps the speed even across the join. Ignoring the time scale keeps the ring turning while
    // the game is paused.
    Tweens::Rotate(spinner, -360.0f, 1.0f).Relative().Ease(Ease::Linear).Loops(-1).IgnoreTimeScale();
    dialog.Label = Ui::Label(card, "LOADING", {.Size = Theme::Type::Heading, .Display = true, .Width = 420});
    return root;
}

void LoadingDialog::OnEnable() {
    StartRoutine(Cycle());
}

Routine LoadingDialog::Cycle() {
    // The hidden dots keep the line's width, so the word stands still while the dots grow.
    static constexpr std::array<const char*, 4> texts{"LOADING<size=150%><alpha=#00>...",
                                                      "LOADING<size=150%>.<alpha=#00>..",
                                                      "LOADING<size=150%>..<alpha=#00>.", "LOADING<size=150%>..."};
    // One wait for each text, by index, so both arrays must keep the same length. The word without
    // dots holds for 0.5 s and the other three for 0.25 s, which makes a round of 1.25 s.
    static constexpr std::array<float, 4> waits{0.5f, 0.25f, 0.25f, 0.25f};
    for (;;) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (Label)
                Label->SetText(texts[i]);
            auto wait = WaitReal(waits[i]);
            co_await wait;
        }
    }
}

// --- Rewarded ads ----------------------------------------------------------------------------------------------------

void RunRewardedAd(std::shared_ptr<ZintTools::IRewardedAd> ad, Node& dialogsParent,
                   std::function<void()> onRewardEarned, std::function<void(bool rewarded)> onEnded) {
    // Shared by the callbacks below and by each action they queue, so it lives until the last of
    // them is dropped. The flags are read and set only inside queued actions and therefore need no
    // lock.
    struct Outcome {
        bool Rewarded = false, Ended = false;
        Ref<Node> Loading;
    };
    auto outcome = std::make_shared<Outcome>();
    outcome->Loading = LoadingDialog::Create(dialogsParent);
    auto reward = [outcome, onRewardEarned = std::move(onRewardEarned)] {
        ZintTools::GlobalActionQueue::AddToUpdateQueue([outcome, onRewardEarned] {
            // The test belongs inside the queued action: if the reward is reported twice before
            // the queue runs, both actions are queued and the second finds the flag set.
            if (outcome->Rewarded)
                return;
            outcome->Rewarded = true;
            if (onRewardEarned)
                onRewardEarned();
        });
    };
    auto end = [outcome, onEnded = std::move(onEnded)] {
        ZintTools::GlobalActionQueue::AddToUpdateQueue([outcome, onEnded] {
            // The loading dialog goes before onEnded runs, so the caller can put up its own screen
            // at once. On a second end the reference is empty and nothing more is destroyed.
            if (Node* loading = outcome->Loading.Get())
                loading->Destroy();
            if (outcome->Ended)
                return;
            outcome->Ended = true;
            // Rewarded is read when this action runs, not when the ad reported its end, so a
            // reward handled earlier in the queue counts.
            if (onEnded)
                onEnded(outcome->Rewarded);
        });
    };
    // The same callback serves both ways an ad can finish; the Ended flag lets only the first one
    // through to onEnded.
    ZintTools::RewardedAdController::LoadAndShow(std::move(ad), reward, end, end);
}

// --- Fitting and closing ---------------------------------------------------------------------------------------------

void FitToParentHeight::OnLateFrame() {
    Node& node = GetNode();
    Ui::Rect* parent = Ui::RectOf(node).ParentRect();
    const float height = Ui::RectOf(node).Height();
    // A height of zero, as before the first layout, would make the division below meaningless.
    if (!parent || height <= 0)
        return;
    // With a parent 1000 high, a margin of 60 and a card 1175 high, the scale is 940 / 1175 = 0.8.
    // A card 470 high would give 2 and is held at 1. The work is repeated every late frame, so
    // changes in either height are followed.
    const float scale = std::min(1.0f, (parent->Height() - Margin) / height);
    if (std::abs(node.LocalScale().x - scale) > 1e-4f)
        node.SetLocalScale(scale);
}

Ui::Button& HeaderCloseButton(Node& card) {
    // The card must have a "Header" somewhere below it, as the result is used untested; the title
    // inside it is optional.
    Node& header = *card.FindDeep("Header");
    if (Node* title = header.FindDeep("Title"))
        Ui::RectOf(*title).Fill({180, 180, 0, 0});
    Ui::Button& close = Widgets::CloseButton(header);
    Ui::Place(close.GetNode(), Ui::Anchor::Right, {-40, 0});
    return close;
}

// --- Checkbox --------------------------------------------------------------------------------------------------------

StandardCheckbox& StandardCheckbox::Create(Node& parent, const std::string& caption) {
    Wiring wiring;
    Node& row = Ui::Row(parent, {.Spacing = 20});
    row.SetName("StandardCheckbox");
    auto& box = row.Add<StandardCheckbox>();
    Ui::Button& button = Ui::IconButton(row, "IconCheck", Style::Paper, {.Size = 96, .IconSize = 60, .Square = true});
    box.Button = button;
    button.GetNode().SetName("CheckboxButton");
    box.Icon = *button.GetNode().FindDeep("Icon")->Get<ImageView>();
    box.Icon->Tint = Theme::Green.Face;
    Ui::Label(row, caption, {.Color = Theme::Muted, .Align = TextAlign::Left, .Width = 520});
    Ref<StandardCheckbox> self(box);
    button.OnClick = [self] {
        if (!self)
            return;
        self->SetIsChecked(!self->IsChecked());
        if (self->OnIsCheckedChanged)
            self->OnIsCheckedChanged(*self);
    };
    // Brings the icon in line with the unchecked state. The change callback stays silent, since
    // only the tap handler above calls it.
    box.SetIsChecked(false);
    return box;
}

void StandardCheckbox::SetIsChecked(bool checked) {
    checked_ = checked;
    if (!Icon)
        return;
    // An empty sprite name means no icon in that state, which is the default for unchecked. The
    // names are read only here, so a new name shows from the next call on.
    const std::string& sprite = checked ? IconCheckSprite : IconUncheckedSprite;
    Icon->GetNode().SetActive(!sprite.empty());
    if (!sprite.empty())
        Icon->SetSprite(std::string_view(sprite));
}

// --- Tap sound -------------------------------------------------------------------------------------------------------

void TapSound::Play() {
    const AppConfig& config = AppConfig::Instance();
    PlayUiSound(counter_ == 0 ? config.TapSound1 : config.TapSound2);
    // The turn passes even if the clip's name was empty and nothing was heard. The counter is
    // shared by all callers, so taps on different screens alternate together.
    counter_ = (counter_ + 1) % 2;
}

} // namespace Zintworks::Duomino
