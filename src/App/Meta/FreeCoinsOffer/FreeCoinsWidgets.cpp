/*
 * Builds the two views of the free-coins offer and runs the rewarded ad behind the tile. Neither
 * view keeps offer state of its own: both ask the manager, the tile once a second and after its
 * ad, the icon when a claim is announced. A tap on the tile leads through WatchFreeCoinsAd to
 * GrantOffer, whose claim event in turn can hide the icon. Callbacks hold a Ref to their view and
 * test it, because the view may be gone by the time they run.
 */
#include "App/Meta/FreeCoinsOffer/FreeCoinsWidgets.hpp"

#include "App/Core/AnalyticsEvent.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Meta/FreeCoinsOffer/FreeCoinsStoreOfferManager.hpp"
#include "App/UI/Dialogs/CommonDialogs.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Services/ProductionAds.hpp"
#include "Systems/GlobalActionQueue.hpp"

#include <cstdio>

namespace Zintworks::Duomino::FreeCoinsOffer {

using namespace Engine;
namespace Theme = Engine::Ui::Theme;
using Manager = FreeCoinsStoreOfferManager;

namespace {
void LogOfferEvent(const char* name) {
    LogAnalyticsEvent(name, {{"TOTAL_GAMES_COMPLETED", std::to_string(Persistence::TotalGamesCompleted().Value())}});
}

// "{0}h {1}m {2}s", or "{0}d {1}h {2}m" from a day up; "0h 0m 0s" at or below zero.
std::string TimeSpanToString3Part(double seconds) {
    if (seconds <= 0)
        return "0h 0m 0s";
    const long long total = static_cast<long long>(seconds);
    // Fractions of a second are already cut off, and each unit keeps only what the larger one
    // leaves. 90061 seconds split into 1 day, 1 hour, 1 minute and 1 second and read "1d 1h 1m",
    // since the day form drops the seconds; 3599.9 reads "0h 59m 59s".
    const long long days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, secs = total % 60;
    char text[64];
    if (days > 0)
        std::snprintf(text, sizeof text, "%lldd %lldh %lldm", days, hours, minutes);
    else
        std::snprintf(text, sizeof text, "%lldh %lldm %llds", hours, minutes, secs);
    return text;
}

} // namespace

void WatchFreeCoinsAd(std::function<void()> onEnded) {
    RunRewardedAd(
        AdsProd::AdManager::FreeCoinsStoreOffer(), DialogsParent(),
        [] {
            // The coins are granted whether or not the tile that asked is still there.
            const auto transaction = Manager::GrantOffer(Time::WallNow());
            // GrantOffer returns equal values when no offer was left, and also when the configured
            // amount is 0. Either way the balance did not move, so no completed purchase is shown.
            if (transaction.NewValue != transaction.OldValue)
                Screens::Call("ShowPurchaseCompleted", Screens::ShowPurchaseCompleted, transaction.OldValue,
                              transaction.NewValue);
        },
        [onEnded](bool) {
            // An empty std::function throws when called, so a caller that needs no notice may pass
            // none.
            if (onEnded)
                onEnded();
        });
    // Logged for the request itself, whatever the ad's outcome; the grant has its own event in
    // GrantOffer.
    LogOfferEvent("FREE_COINS_STORE_OFFER_AD_REQUESTED");
}

// --- Store tile ------------------------------------------------------------------------------------------------------

FreeCoinsStoreOffer* FreeCoinsStoreOffer::Create(Node& parent) {
    if (!Manager::IsEnabled())
        return nullptr;
    Wiring wiring;
    Node& card =
        Ui::Card(parent, {.Size = {900, 0}, .Face = Theme::Rgb(0xFFF1C9), .Lip = Theme::Yellow.Lip, .Padding = 40});
    card.SetName("FreeCoinsStoreOffer");
    auto& tile = card.Add<FreeCoinsStoreOffer>();

    Node& row = Ui::Row(card, {.Spacing = 36});
    Node& stage = row.AddChild("Stage");
    Ui::RectOf(stage).SetSize({260, 240});
    // The layout is given the stage's own size, not that of the rays, which at 360 units are
    // larger than the 260 x 240 stage and reach past its edges.
    auto& stageSize = stage.Add<Ui::LayoutElement>();
    stageSize.PreferredWidth = 260;
    stageSize.PreferredHeight = 240;
    auto& rays = Ui::Image(stage, "Rays", {.Size = {360, 360}, .Tint = Theme::Yellow.Face.WithAlpha(0.55f)});
    Ui::Place(rays.GetNode(), Ui::Anchor::Center);
    // A whole relative turn with linear easing ends at the angle where it began and at the same
    // speed, so the endless loop shows no jump or pause. Another easing would make the rays slow
    // down or speed up once per turn.
    Tweens::Rotate(rays.GetNode(), -360.0f, 20).Relative().Ease(Ease::Linear).Loops(-1).IgnoreTimeScale();
    auto& bag = Ui::Image(stage, Assets::Sprite("EmojiMoneyBag"), {.Size = {200, 200}});
    Ui::Place(bag.GetNode(), Ui::Anchor::Center);
    Tweens::Rotate(bag.GetNode(), 6.0f, 0.9f).Ease(Ease::InOutSine).Loops(-1, LoopKind::Yoyo).IgnoreTimeScale();

    Node& words = Ui::Column(row, {.Spacing = 16});
    Ui::Title(words, "FREE COINS", {.Size = Theme::Type::Heading + 8, .Color = Theme::Yellow.Lip});
    tile.Label = Ui::Pill(
        words, "0 coins",
        {.Icon = Assets::Sprite("Coin"), .Face = Theme::Sand, .Text = Theme::Ink, .TextSize = Theme::Type::Number});
    tile.Label->GetNode().SetName("FreeCoinsAmount");
    tile.OffersRemainingLabel = Ui::Label(words, "", {.Size = Theme::Type::Body, .Color = Theme::Muted, .Width = 480});
    tile.OffersRemainingLabel->GetNode().SetName("FreeCoinsRemaining");
    Ui::Button& watch =
        Ui::TextButton(words, "Watch ad", Style::Green, {.Width = 420, .Icon = Assets::Sprite("IconPlayAd")});
    watch.GetNode().SetName("WatchAdButton");
    tile.WatchAdButton = watch;
    Ref<FreeCoinsStoreOffer> self(tile);
    watch.OnClick = [self] {
        if (self)
            self->OnBuyButtonClicked();
    };
    // Replaces the placeholder texts and sets the button's state before the caller gets the tile,
    // without waiting for OnStart.
    tile.UpdateUi();
    return &tile;
}

void FreeCoinsStoreOffer::OnStart() {
    UpdateUi();
    Ref<FreeCoinsStoreOffer> self(*this);
    Timeline& every = Tweens::Sequence(*this);
    // The repeating second drives the countdown and also ends it: the first UpdateUi after the
    // reset time makes the manager clear the count, so the button comes back without any event. It
    // ignores the time scale because the wait is measured on the wall clock.
    every.AppendInterval(1).AppendCallback([self] {
        if (self)
            self->UpdateUi();
    });
    every.Loops(-1).IgnoreTimeScale();
}

void FreeCoinsStoreOffer::UpdateUi() {
    const DateTime now = Time::WallNow();
    if (Label)
        Label->SetText(std::to_string(Manager::Config().Coins) + " coins");
    const bool available = Manager::OffersAvailable(now);
    // With one of two offers used this reads "1/2 claimed"; once both are used it turns into the
    // time left, such as "0h 59m 59s".
    if (OffersRemainingLabel)
        OffersRemainingLabel->SetText(available ? std::to_string(Manager::GetOffersUsed(now)) + "/" +
                                                      std::to_string(Manager::Config().OffersPerReset) + " claimed"
                                                : TimeSpanToString3Part(Manager::GetSecondsUntilReset(now)));
    // An available offer is not enough while this tile's ad is pending, or the refresh each second
    // would enable the button again in the middle of the ad.
    if (WatchAdButton)
        WatchAdButton->SetInteractable(available && !pending_);
}

void FreeCoinsStoreOffer::OnBuyButtonClicked() {
    // One ad at a time: a second tap while one loads or plays asks for nothing more.
    if (pending_ || !Manager::OffersAvailable(Time::WallNow()))
        return;
    // Set before the ad is requested, since the end callback clears it. In the reverse order, an
    // ad that ended at once would leave the tile pending for good.
    pending_ = true;
    UpdateUi();
    Ref<FreeCoinsStoreOffer> self(*this);
    WatchFreeCoinsAd([self] {
        if (!self)
            return;
        // Cleared whatever the outcome, so a failed or skipped ad can be tried again. The refresh
        // then shows the new count if the ad paid out.
        self->pending_ = false;
        self->UpdateUi();
    });
}

// --- Top-bar icon ----------------------------------------------------------------------------------------------------

FreeCoinsTopBarIcon* FreeCoinsTopBarIcon::Create(Node& parent) {
    // This check may itself reset an expired window, so an icon built after the wait appears
    // again. The caller has to accept a null result.
    if (!Manager::IsEnabled() || !Manager::OffersAvailable(Time::WallNow()))
        return nullptr;
    Wiring wiring;
    Node& root = parent.AddChild("FreeCoinsTopBarIcon");
    Ui::RectOf(root).SetSize({128, 142});
    auto& element = root.Add<Ui::LayoutElement>();
    element.PreferredWidth = 128;
    element.PreferredHeight = 142;
    auto& icon = root.Add<FreeCoinsTopBarIcon>();

    Node& stripes = Ui::Image(root, "Rays", {.Size = {200, 200}, .Tint = Theme::Yellow.Face.WithAlpha(0.8f)}).GetNode();
    Ui::Place(stripes, Ui::Anchor::Center);
    icon.Stripes = stripes;
    Ui::Button& button = Ui::IconButton(root, Assets::Sprite("EmojiMoneyBag"), Style::Yellow, {.IconSize = 96});
    button.GetNode().SetName("FreeCoinsIconButton");
    button.GetNode().FindDeep("Icon")->Get<Ui::ImageView>()->Tint = Colors::White; // the bag keeps its colours
    Ui::Place(button.GetNode(), Ui::Anchor::Center);
    Ui::Image(button.GetNode().FindDeep("Face")->AddChild("Badge"), "IconPlayAd",
              {.Size = {52, 52}, .Tint = Theme::Green.Face});
    icon.Button = button;
    Tweens::Scale(button.GetNode(), 1.08f, 0.6f).Ease(Ease::InOutSine).Loops(-1, LoopKind::Yoyo).IgnoreTimeScale();

    Ref<FreeCoinsTopBarIcon> self(icon);
    button.OnClick = [self] {
        if (!self)
            return;
        Screens::Call("ShowStore", Screens::ShowStore);
        LogOfferEvent("FREE_COINS_STORE_OFFER_ICON_CLICKED");
    };
    // The returned id is kept because StopListening needs it to remove exactly this listener.
    icon.listener_ = Manager::OnOfferClaimed().Add([self] {
        if (self)
            self->UpdateVisibility();
    });
    icon.listening_ = true;
    return &icon;
}

// Works in one direction only: it hides the icon when the last offer is claimed and does not show
// it again. With two offers per window, the first claim leaves it in place and the second hides
// it.
void FreeCoinsTopBarIcon::UpdateVisibility() {
    if (!Manager::IsEnabled() || !Manager::OffersAvailable(Time::WallNow()))
        GetNode().SetActive(false);
}

void FreeCoinsTopBarIcon::StopListening() {
    // At once, not at a later frame: a claim in between would reach an icon that is gone.
    if (!listening_)
        return;
    // Both OnDisable and OnDestroy arrive here, so the flag lets the removal run once and turns
    // the later call into a no-op.
    Manager::OnOfferClaimed().Remove(listener_);
    listening_ = false;
}

void FreeCoinsTopBarIcon::OnDisable() {
    StopListening();
}

void FreeCoinsTopBarIcon::OnDestroy() {
    StopListening();
}

void FreeCoinsTopBarIcon::OnFrame() {
    // Scaling by the frame time gives 60 degrees a second at any frame rate, a full turn in six
    // seconds. The Ref yields null once the node is gone, and the step is then skipped.
    if (Node* stripes = Stripes.Get())
        stripes->SetRotationZ(stripes->RotationZ() - 60 * Time::Delta());
}

} // namespace Zintworks::Duomino::FreeCoinsOffer
