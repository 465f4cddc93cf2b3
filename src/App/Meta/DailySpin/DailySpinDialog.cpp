/*
 * Builds the daily spin dialog in code and runs it from the offer to the last button.
 * InstallScreens registers the prompt and a home extra that adds a DailySpinController, which
 * builds and shows the dialog when a spin is due. DailySpinManager::StartSpin settles slot, reward
 * and balances before the wheel moves; OnFrame then just turns the wheel to that slot.
 * SpinCompleted plays the count-up and brings in the buttons for an extra spin by ad or for
 * continuing. The flags spinStarted_, spunOnce_, isExtraSpin_ and waitingForAd_ decide which taps
 * count at each stage.
 */
#include "App/Meta/DailySpin/DailySpinDialog.hpp"
#include "App/Core/AnalyticsEvent.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/InterstitialAds.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Core/StartPrompts.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "App/Meta/DailySpin/DailySpinManager.hpp"
#include "App/Meta/MetaUi.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/Ease.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Services/ProductionAds.hpp"
#include "Systems/GlobalActionQueue.hpp"
#include "Systems/Sounds.hpp"
#include "Systems/Waits.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace Zintworks::Duomino::DailySpin {

using namespace Engine;
namespace Theme = Ui::Theme;

namespace {

// Half the 800 units that the wheel's nodes are given as literals below, so the two must change
// together. The bulbs and the pointer are placed from it.
constexpr float WheelRadius = 400;
constexpr Vec2 WheelCentre{0, 60};

void LoadArt() {
    // The static handle loads the set on the first call and is held for the rest of the process,
    // so reopening the dialog does not load it again.
    static const Assets::SetHandle set = Assets::Load("DailySpin");
    (void)set;
}

void Play(const std::string& clip, float volume = 1, float pitch = 1) {
    ZintTools::Sounds::Play(Assets::Sound(clip), volume, pitch);
}

using MetaUi::Picture;
using MetaUi::Placed;

// A bulb: the unlit glass and the light over it.
void Bulb(Node& group, Vec2 at, float size) {
    Node& node = Placed(group, "Bulb", at, {size, size});
    Picture(node, Assets::Sprite("SpinBulbOff"), {0, 0}, {size * 0.5f, size * 0.5f});
    Ui::ImageView& light = Picture(node, Assets::Sprite("SpinBulb"), {0, 0}, {size, size});
    // The component gets the light and not the glass, so fading a bulb to 0 leaves the unlit glass
    // visible.
    node.Add<DailySpinLightbulb>().Image = &light;
}

Ui::Button& Action(Node& parent, std::string name, std::string_view text, Style style, const char* icon) {
    Ui::Button& button = Ui::TextButton(parent, text, style, {.Width = 620, .Icon = Ui::Picture(icon)});
    button.GetNode().SetName(std::move(name));
    Ui::Place(button.GetNode(), Ui::Anchor::Center);
    return button;
}

Node& BuildDialog(Node& parent) {
    LoadArt();
    Wiring wiring;
    Node& root = Ui::Dialog(parent, {.Scrim = Theme::Ink.WithAlpha(0.8f)});
    root.SetName("DailySpinDialog");
    auto& dialog = root.Add<DailySpinDialog>();
    dialog.Popup = root.Get<Ui::Popup>();
    dialog.Popup->FadeSeconds = 0.3f;
    // Each click handler below captures this Ref and tests it before use, so a handler that
    // outlives the dialog does nothing.
    Ref<DailySpinDialog> self(&dialog);

    // A tap anywhere spins, or continues once the wheel is done.
    Node& overlay = root.AddChild("OverlayButton");
    Ui::RectOf(overlay).Fill();
    overlay.Add<Ui::HitArea>();
    overlay.Add<Ui::Button>().OnClick = [self] {
        if (self)
            self->OnOverlayButtonClicked();
    };

    Node& board = Placed(root, "Board", {0, 0}, {1080, 1920});
    dialog.Board = &board;
    Picture(board, Assets::Sprite("Rays"), WheelCentre, {1500, 1500}, Theme::Yellow.Face.WithAlpha(0.35f));

    // The sign, its bulbs running round its edge.
    Node& sign = Placed(board, "Logo", {0, 700}, {760, 220});
    Picture(sign, Assets::Sprite("SpinMarquee"), {0, 0}, {760, 220});
    Node& logoBulbs = Placed(sign, "LogoLightbulbGroup", {0, 8}, {760, 220});
    // The top row is built left to right, x from -320 to 320 in steps of 80, and the bottom row
    // right to left. Creation order thus runs round the sign, and Radial's light can follow its
    // edge.
    for (int i = 0; i < 9; ++i)
        Bulb(logoBulbs, {-320 + i * 80.0f, 84}, 52);
    for (int i = 8; i >= 0; --i)
        Bulb(logoBulbs, {-320 + i * 80.0f, -84}, 52);
    // Added after its bulbs, because the group's OnCreate collects the bulbs that are below it at
    // that moment.
    dialog.LogoLightbulbGroup = &logoBulbs.Add<DailySpinLightbulbGroup>();
    Ui::TextView& title = Ui::Label(sign, "DAILY SPIN",
                                    {.Size = 100,
                                     .Color = Theme::Light,
                                     .Display = true,
                                     .Width = 640,
                                     .ShrinkToFit = true,
                                     .Shadow = Theme::PrimaryAction.Lip});
    Ui::Place(title.GetNode(), Ui::Anchor::Center, {0, 6});

    // The stand, the wheel with its six slots, its bulbs, the hub and the pointer.
    Picture(board, Assets::Sprite("SpinStand"), {0, WheelCentre.y - 430}, {420, 300});
    Node& wheel = Placed(board, "WheelBackground", WheelCentre, {800, 800});
    Picture(wheel, Assets::Sprite("SpinWheel"), {0, 0}, {800, 800});
    dialog.WheelBackground = &wheel;
    for (int i = 0; i < DailySpinConfig::WheelSlots; ++i) {
        Node& slot = Placed(wheel, "Slot" + std::to_string(i), {0, 0}, {10, 10});
        // The slot's node sits at the wheel's centre and its coin and label are offset upwards, so
        // turning the node carries them round the rim: slot 2 stands at 120 degrees. Six slots of
        // 60 fill the circle, and StartSpin reads this angle back to find where to stop.
        slot.SetRotationZ(60.0f * static_cast<float>(i));
        Picture(slot, Assets::Sprite("Coin"), {0, 175}, {84, 84});
        Ui::TextView& label = Ui::Label(slot, "",
                                        {.Size = 76,
                                         .Color = Theme::Light,
                                         .Display = true,
                                         .Width = 230,
                                         .ShrinkToFit = true,
                                         .Shadow = Theme::Ink.WithAlpha(0.45f)});
        Ui::Place(label.GetNode(), Ui::Anchor::Center, {0, 270});
        auto& reward = slot.Add<DailySpinWheelReward>();
        reward.Label = &label;
    }
    // A child of the board and not of the wheel, so the bulbs stand still while the wheel turns.
    Node& wheelBulbs = Placed(board, "WheelLightbulbGroup", WheelCentre, {800, 800});
    for (int k = 0; k < 24; ++k) {
        // 24 bulbs at 15 degrees fill the circle. The half step of 7.5 keeps the top free, where
        // the pointer is: the first bulb lands near (-52, 395) from the centre and the last
        // mirrors it on the right.
        const float a = glm::radians(15.0f * static_cast<float>(k) + 7.5f);
        Bulb(wheelBulbs, {-std::sin(a) * (WheelRadius - 2), std::cos(a) * (WheelRadius - 2)}, 40);
    }
    dialog.WheelLightbulbGroup = &wheelBulbs.Add<DailySpinLightbulbGroup>();
    Picture(board, Assets::Sprite("SpinHub"), WheelCentre, {170, 180});
    Picture(board, Assets::Sprite("SpinPointer"), {0, WheelCentre.y + WheelRadius + 12}, {120, 150});

    // Buttons under the wheel, the balance and the close button at the top.
    Node& buttons = Placed(board, "Buttons", {0, -640}, {700, 170});
    Ui::Button& spin = Action(buttons, "SpinButton", "SPIN!", Style::Primary, "IconStar");
    spin.OnClick = [self] {
        if (self)
            self->OnSpinButtonClicked();
    };
    dialog.SpinButton = &spin.GetNode();
    // These buttons share the place of the spin button and start hidden. Whether they are active
    // also tells OnOverlayButtonClicked what a tap means.
    Node& later = Placed(board, "AfterSpin", {0, -640}, {700, 340});
    Ui::Button& ad = Action(later, "WatchAdToSpinButton", "Spin again", Style::Secondary, "IconPlay");
    Ui::Place(ad.GetNode(), Ui::Anchor::Center, {0, 40});
    ad.OnClick = [self] {
        if (self)
            self->OnWatchAdToSpinButtonClicked();
    };
    dialog.WatchAdToSpinButton = &ad.GetNode();
    Ui::Button& next = Action(later, "ContinueButton", "Continue", Style::Green, "IconCheck");
    Ui::Place(next.GetNode(), Ui::Anchor::Center, {0, -150});
    next.OnClick = [self] {
        if (self)
            self->OnContinueButtonClicked();
    };
    dialog.ContinueButton = &next.GetNode();
    ad.GetNode().SetActive(false);
    next.GetNode().SetActive(false);

    // The balance and the close button keep to the top corners of the screen, whatever its height.
    Node& coins = Placed(root, "CoinsBarSlot", {0, 0}, {400, 120});
    Ui::Place(coins, Ui::Anchor::TopRight, {-40, -40});
    if (Screens::CreateCoinsBar) {
        Ui::Place(Screens::CreateCoinsBar(coins, false), Ui::Anchor::Center);
    } else {
        // Without the hook for a real bar, a plain pill shows the balance as it is now, before the
        // spin. Its label is kept so that SpinCompleted can count it up.
        Ui::TextView& balance = Ui::Pill(coins, std::to_string(CoinsManager::Get()), {.Icon = Assets::Sprite("Coin")});
        Ui::Place(*balance.GetNode().Parent(), Ui::Anchor::Center);
        dialog.FallbackCoinsLabel = &balance;
    }
    // This is the slot that holds the bar, not the bar itself; CoverScreenCoinsBar looks inside it
    // for the node named "CoinsBar".
    dialog.CoinsBar = &coins;
    coins.SetActive(false); // shown when the spin pays
    dialog.CloseButton = &MetaUi::CloseSlot(root, [self] {
        if (self)
            self->OnCloseButtonClicked();
    });
    return root;
}

} // namespace

// --- Bulbs -----------------------------------------------------------------------------------------------------------

float DailySpinLightbulb::Alpha() const {
    return Image ? Image->Tint.A : 0;
}

void DailySpinLightbulb::SetAlpha(float alpha) {
    if (Image)
        Image->Tint.A = alpha;
}

void DailySpinLightbulbGroup::OnCreate() {
    for (DailySpinLightbulb* bulb : GetNode().GetAllInChildren<DailySpinLightbulb>(true))
        bulbs_.push_back(bulb);
    HideAll();
}

// Blink leaves a tween on each bulb and Radial a timeline on the group, so both kinds are stopped
// before the lights go out; a loop left running would light them again. Both patterns start with
// this call, which keeps them from overlapping.
void DailySpinLightbulbGroup::HideAll() {
    if (chase_)
        chase_->Kill();
    chase_ = nullptr;
    for (const auto& bulb : bulbs_) {
        if (!bulb)
            continue;
        Tweens::Kill(*bulb);
        bulb->Hide();
    }
}

// The time given is one direction of the fade: with 0.5 a bulb takes half a second to light and
// another half to go dark, without end.
void DailySpinLightbulbGroup::Blink(float seconds) {
    HideAll();
    for (const auto& bulb : bulbs_) {
        Ref<DailySpinLightbulb> ref = bulb;
        Tweens::FromTo(*bulb, 0.0f, 1.0f, seconds, [ref](const float& a) {
            if (ref)
                ref->SetAlpha(a);
        }).Loops(-1, LoopKind::Yoyo);
    }
}

void DailySpinLightbulbGroup::Radial() {
    HideAll();
    Timeline& chase = Tweens::Sequence(*this);
    // The callback holds its own copy of the refs, so it does not reach into the group when it
    // runs.
    std::vector<Ref<DailySpinLightbulb>> bulbs = bulbs_;
    chase.AppendCallback([bulbs] {
        for (const auto& bulb : bulbs)
            if (bulb)
                bulb->Hide();
    });
    chase.AppendInterval(0.025f);
    // Each bulb lights together with the step before it, so it comes on while its predecessor
    // fades. A bulb adds 0.025 + 0.05 = 0.075 s, so one round takes about 1.4 s for the sign's 18
    // bulbs and 1.8 s for the wheel's 24.
    for (const auto& bulb : bulbs_) {
        Ref<DailySpinLightbulb> ref = bulb;
        chase.JoinCallback([ref] {
            if (ref)
                ref->Show();
        });
        chase.AppendInterval(0.025f);
        chase.Append(Tweens::FromTo(*bulb, 1.0f, 0.0f, 0.05f, [ref](const float& a) {
                         if (ref)
                             ref->SetAlpha(a);
                     }).Ease(Ease::Linear));
    }
    chase.Loops(-1, LoopKind::Restart);
    chase_ = &chase;
}

// --- Slots -----------------------------------------------------------------------------------------------------------

void DailySpinWheelReward::SetRewardAmount(int amount) {
    // The number is kept beside the text because SpinCompleted compares it with the reward to find
    // the slot to highlight.
    amount_ = amount;
    if (Label)
        Label->SetText(DailySpinManager::FormatNumber(amount));
}

// --- Dialog ----------------------------------------------------------------------------------------------------------

void DailySpinDialog::Show() {
    Popup->Show();
    // Loading starts now so that the ad has the length of the spin to arrive. A failure is just
    // logged, since the first spin does not need the ad.
    if (auto ad = AdsProd::AdManager::DailySpinRewarded()) {
        try {
            ad->Load();
        } catch (const std::exception& e) {
            Log::Error("Preloading the daily spin's ad failed: {}", e.what());
        }
    }
    LogAnalyticsEvent("DAILY_SPIN_SHOW", {});
}

void DailySpinDialog::Hide() {
    if (!Popup->IsOpen())
        return;
    Popup->Hide();
}

void DailySpinDialog::OnStart() {
    const DailySpinConfig config = DailySpinManager::Config();
    Slots.clear();
    // The position in Slots has to match both the index in RewardAmounts and the SlotIndex that
    // StartSpin returns; the slots were created in that order.
    for (DailySpinWheelReward* slot : WheelBackground->GetAllInChildren<DailySpinWheelReward>(true))
        Slots.push_back(slot);
    // A config with too few amounts shows 0 in the remaining slots, and amounts beyond the last
    // slot are ignored.
    for (std::size_t i = 0; i < Slots.size(); ++i)
        Slots[i]->SetRewardAmount(i < config.RewardAmounts.size() ? config.RewardAmounts[i] : 0);
    LogoLightbulbGroup->SlowBlink();
    // The entrance ends at 0.2 + 0.35 = 0.55 s and the endless pulse begins at 0.6 s, so the two
    // tweens do not fight over the scale.
    SpinButton->SetLocalScale(0.0f);
    Tweens::Scale(*SpinButton, 1.0f, 0.35f).Ease(Ease::OutBack).Delay(0.2f);
    Tweens::Scale(*SpinButton, 1.06f, 0.5f).Delay(0.6f).Ease(Ease::InOutSine).Loops(-1, LoopKind::Yoyo);
}

// Reached from the button and from a tap on the overlay. The checks let one tap through per spin,
// because the button stays inactive until a watched ad brings it back.
void DailySpinDialog::OnSpinButtonClicked() {
    if (spinStarted_ || !Popup->IsOpen() || !SpinButton->ActiveSelf())
        return;
    // The pulse loops without end, so it is stopped before the button is hidden.
    Tweens::Kill(*SpinButton);
    SpinButton->SetActive(false);
    StartSpin();
}

void DailySpinDialog::StartSpin() {
    const DailySpinManager::Spin spin = DailySpinManager::StartSpin(isExtraSpin_, Time::WallNow());
    // Just the first spin's reward is kept here, for the ad event that is logged before an extra
    // spin.
    if (!isExtraSpin_)
        dayReward_ = spin.Reward;
    spinStarted_ = true;
    spunOnce_ = true;
    timeLeft_ = INITIAL_SPIN_DURATION;
    // UpdateWheelRotation sets absolute angles counted from 0, so an extra spin must not start
    // from where the last one stopped.
    WheelBackground->SetRotationZ(0);
    rewardAmount_ = spin.Reward;
    coinsFrom_ = spin.Coins.OldValue;
    coinsTo_ = spin.Coins.NewValue;
    const std::size_t slot = static_cast<std::size_t>(spin.SlotIndex);
    // An index outside the slots falls back to angle 0, where slot 0 stands.
    const float slotAngle = slot < Slots.size() ? Slots[slot]->GetNode().RotationZ() : 0.0f;
    // Four full turns less the slot's own angle. For slot 2 at 120 degrees the target is 1320; the
    // slot then stands at 1320 + 120 = 1440, a whole number of turns, which is the top under the
    // pointer.
    targetAngle_ = 1440.0f - slotAngle;
    LogoLightbulbGroup->FastBlink();
    WheelLightbulbGroup->FastBlink();
    Play(AppConfig::Instance().DailySpinSound, 0.75f, 1);
    CloseButton->SetActive(false);
}

// The board is fitted on each frame, spinning or not, so it follows a change of screen size. It
// shrinks but never grows past 1: in a room of 1080 by 1600 the scale is 1600 / 1920, about 0.83.
void DailySpinDialog::OnFrame() {
    const Vec2 room = Ui::RectOf(GetNode()).Size();
    if (room.x > 0 && room.y > 0) {
        const float scale = std::min({1.0f, room.x / 1080.0f, room.y / 1920.0f});
        if (std::abs(Board->LocalScale().x - scale) > 1e-4f)
            Board->SetLocalScale(scale);
    }
    if (!spinStarted_)
        return;
    if (timeLeft_ > 0) {
        UpdateWheelRotation();
        timeLeft_ -= Time::Delta();
    } else {
        // The time is set to exactly 0 for one last update, so the wheel lands on the target angle
        // however long the last frame was. SpinCompleted clears spinStarted_, so this branch runs
        // once per spin.
        timeLeft_ = 0;
        UpdateWheelRotation();
        SpinCompleted();
    }
}

void DailySpinDialog::UpdateWheelRotation() {
    // The easing covers most of the way early: at half time OutQuint gives 1 - 0.5^5 = 0.97, so a
    // target of 1320 has already reached about 1279 degrees and the rest is a slow finish.
    const float progress = 1 - std::clamp(timeLeft_ / INITIAL_SPIN_DURATION, 0.0f, 1.0f);
    WheelBackground->SetRotationZ(targetAngle_ * Evaluate(Ease::OutQuint, progress));
}

// Moves the dialog's coin slot over the bar already on the screen. When either bar is not found,
// the slot stays in its corner.
void DailySpinDialog::CoverScreenCoinsBar() {
    // The screen's own: a shown coin bar outside this dialog.
    Node* own = nullptr;
    // A depth-first search that ends at the first match. It skips hidden branches and this dialog,
    // whose own bar has the same name. A std::function is used because the lambda calls itself.
    const std::function<void(Node&)> look = [&](Node& at) {
        for (int i = 0; i < at.ChildCount() && !own; ++i) {
            Node& child = at.Child(i);
            if (!child.ActiveInHierarchy() || &child == &GetNode())
                continue;
            if (child.Name() == "CoinsBar")
                own = &child;
            else
                look(child);
        }
    };
    look(GetNode().GetScene().Root());
    Node* mine = CoinsBar ? CoinsBar->FindDeep("CoinsBar") : nullptr;
    if (!own || !mine)
        return;
    // The slot was activated a moment ago, so the layout is brought up to date before the corners
    // are measured.
    Ui::Layout::Force();
    // Left edges and middles together: the coin icons coincide, whatever the widths of the two bars.
    const auto ownCorners = Ui::RectOf(*own).WorldCorners();
    const auto mineCorners = Ui::RectOf(*mine).WorldCorners();
    // Corners 0 and 2 are opposite, so half the difference of their sums is the distance between
    // the middles. With the screen's bar from 1800 to 1880 and this one from 1760 to 1840, the
    // shift is (3680 - 3600) / 2 = 40.
    const Vec3 shift(ownCorners[0].x - mineCorners[0].x,
                     (ownCorners[0].y + ownCorners[2].y - mineCorners[0].y - mineCorners[2].y) / 2, 0);
    Node* parent = CoinsBar->Parent();
    if (!parent)
        return;
    const Vec3 from = CoinsBar->WorldPosition();
    // The shift is in world units and the slot's position in its parent's. Subtracting two
    // converted points cancels the parent's own offset and leaves its scale and rotation.
    const Vec3 local = parent->InverseTransformPoint(from + shift) - parent->InverseTransformPoint(from);
    Ui::Rect& slot = Ui::RectOf(*CoinsBar);
    slot.SetPosition(slot.Position() + Vec2(local.x, local.y));
}

void DailySpinDialog::SpinCompleted() {
    spinStarted_ = false;
    CoinsBar->SetActive(true);
    // The count-up stands over the screen's own balance, so it reads as that balance rising, not as a second one.
    CoverScreenCoinsBar();
    // Scaled to 0 after the alignment, because a bar of zero size has its corners in one point and
    // could not be measured.
    CoinsBar->SetLocalScale(0.0f);
    Tweens::Scale(*CoinsBar, 1.0f, 0.3f).Ease(Ease::OutBack);
    if (Screens::AnimateCoinsBars) {
        Screens::AnimateCoinsBars(coinsFrom_, coinsTo_, Vec3(0));
    } else if (FallbackCoinsLabel) {
        Ref<Ui::TextView> label = FallbackCoinsLabel;
        // Without the hook for the bars, the label is counted here over one second, rounded so
        // that it shows whole coins.
        Tweens::FromTo(*label, static_cast<float>(coinsFrom_), static_cast<float>(coinsTo_), 1.0f,
                       [label](const float& v) {
                           if (label)
                               label->SetText(std::to_string(static_cast<int>(std::lround(v))));
                       });
        Play(AppConfig::Instance().CollectCoinsSound1);
    }
    Play(AppConfig::Instance().PositiveFeedbackSound);
    LogoLightbulbGroup->Radial();
    WheelLightbulbGroup->Radial();
    // The winning slot's amount pops.
    for (const auto& slot : Slots)
        if (slot && slot->RewardAmount() == rewardAmount_) {
            Node& label = slot->Label->GetNode();
            // Four yoyo legs of 0.2 s grow and shrink the label twice; the even number brings it
            // back to its normal size.
            Tweens::Scale(label, 1.35f, 0.2f).Ease(Ease::OutQuad).Loops(4, LoopKind::Yoyo);
            break;
        }
    Ref<DailySpinDialog> self(this);
    // The buttons wait 1.5 s to leave time for the count-up of the coins.
    Tweens::DelayedCall(*this, 1.5f, [self] {
        if (self)
            self->ShowWatchAdToSpinForm();
    });
}

void DailySpinDialog::ShowButton(Node& button, float delay) {
    button.SetActive(true);
    button.SetLocalScale(0.0f);
    Tweens::Scale(button, 1.0f, 0.35f).Ease(Ease::OutBack).Delay(delay);
}

// After an extra spin just Continue appears, which limits the dialog to one extra spin.
void DailySpinDialog::ShowWatchAdToSpinForm() {
    if (!isExtraSpin_)
        ShowButton(*WatchAdToSpinButton, 0);
    ShowButton(*ContinueButton, 0.3f);
}

void DailySpinDialog::OnWatchAdToSpinButtonClicked() {
    if (waitingForAd_ || isExtraSpin_ || !Popup->IsOpen() || !WatchAdToSpinButton->ActiveSelf())
        return;
    // From here until the ad has closed or failed, the flag stops overlay taps and a second
    // request.
    waitingForAd_ = true;
    WatchAdToSpinButton->SetActive(false);
    ContinueButton->SetActive(false);
    if (Screens::ShowLoadingDialog)
        loadingDialog_ = &Screens::ShowLoadingDialog();
    LogAnalyticsEvent("DAILY_SPIN_WATCH_AD",
                      {{"COINS", static_cast<long long>(CoinsManager::Get())},
                       {"GAME_START_ID", static_cast<long long>(Persistence::TotalGamesStarted().Value())},
                       {"DAILY_SPIN_PREV_REWARD", static_cast<long long>(dayReward_)}});
    Ref<DailySpinDialog> self(this);
    // Shared by the reward and the close callbacks, which run after this function has returned and
    // must see the same value.
    auto rewarded = std::make_shared<bool>(false);
    // Each answer of the ad comes back on the main thread and touches the dialog only while it is there.
    auto restore = [self] {
        if (!self)
            return;
        if (self->loadingDialog_)
            self->loadingDialog_->Destroy();
        self->loadingDialog_ = nullptr;
        self->waitingForAd_ = false;
        // After a granted reward the two buttons stay hidden, since the spin button has taken
        // their place.
        if (!self->isExtraSpin_) {
            self->ShowButton(*self->WatchAdToSpinButton, 0);
            self->ShowButton(*self->ContinueButton, 0.1f);
        }
    };
    ZintTools::RewardedAdController::LoadAndShow(
        AdsProd::AdManager::DailySpinRewarded(),
        [self, rewarded] {
            ZintTools::GlobalActionQueue::AddToUpdateQueue([self, rewarded] {
                *rewarded = true;
                // The flag above is set even when the dialog is gone; everything after this line
                // needs the dialog.
                if (!self)
                    return;
                self->SpinButton->SetActive(true);
                // The pulse was stopped at whatever size it had reached, so the scale is set back
                // to 1. The player starts the extra spin with a tap, and isExtraSpin_ tells
                // StartSpin which kind it is.
                self->SpinButton->SetLocalScale(1.0f);
                self->WatchAdToSpinButton->SetActive(false);
                self->ContinueButton->SetActive(false);
                self->isExtraSpin_ = true;
                self->LogoLightbulbGroup->SlowBlink();
                self->WheelLightbulbGroup->HideAll();
                InterstitialAds::InterstitialAdsManager::RewardedWatched();
                LogAnalyticsEvent("DAILY_SPIN_WATCH_AD_GRANTED", {});
            });
        },
        [self, rewarded, restore] {
            ZintTools::GlobalActionQueue::AddToUpdateQueue([self, rewarded, restore] {
                if (!self)
                    return;
                // Read when the queued action runs, so a reward queued before the close counts.
                // The reward action has already set the buttons, which leaves the loading dialog
                // and the waiting flag to clear.
                if (*rewarded) {
                    if (self->loadingDialog_)
                        self->loadingDialog_->Destroy();
                    self->loadingDialog_ = nullptr;
                    self->waitingForAd_ = false;
                } else {
                    restore(); // closed before the reward: nothing changes, the buttons come back
                }
            });
        },
        [restore] { ZintTools::GlobalActionQueue::AddToUpdateQueue(restore); });
}

// While the ad button is on offer, a tap beside it does nothing, so the offer is not lost by
// accident. A tap continues just when Continue stands alone, after the extra spin, and does
// nothing while the wheel turns.
void DailySpinDialog::OnOverlayButtonClicked() {
    if (waitingForAd_)
        return;
    if (SpinButton->ActiveSelf())
        OnSpinButtonClicked();
    else if (!WatchAdToSpinButton->ActiveSelf() && ContinueButton->ActiveSelf())
        OnContinueButtonClicked();
}

void DailySpinDialog::OnCloseButtonClicked() {
    // Closing is possible until the first spin starts. StartSpin hides the button as well, and
    // this check also covers a tap that still arrives.
    if (spunOnce_ || !Popup->IsOpen())
        return;
    DailySpinManager::CloseUnspun();
    Hide();
}

// --- Controller ------------------------------------------------------------------------------------------------------

void DailySpinController::OnStart() {
    // The rating and the news go first: with one of them at this opening, the wheel waits for the next.
    if (!DailySpinManager::ShouldOffer(Time::WallNow()) || !StartPrompts::Claim(StartPrompts::Prompt::DailySpin))
        return;
    SceneContext* context = SceneContext::Instance();
    if (!context) {
        Log::Error("The daily spin needs a scene with a dialog parent.");
        return;
    }
    // Begun after the scene check, so an opening without a place for the dialog does not start an
    // offer.
    DailySpinManager::BeginOffer();
    Node& root = BuildDialog(context->DialogsParentOrRoot());
    root.Get<DailySpinDialog>()->Show();
}

// HomeSceneExtras keeps what is pushed, so a second run would add a second controller to each
// home; the flag prevents that.
void InstallScreens() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The test runs when it is asked, with the time of that moment, not with the time of the
    // installation.
    StartPrompts::SetDue(StartPrompts::Prompt::DailySpin,
                         [] { return DailySpinManager::ShouldOffer(Time::WallNow()); });
    // The offer waits for what the home asks first (the mode choice of a process's first visit): the home starts
    // the controllers under that node once it is answered.
    Screens::HomeSceneExtras.push_back([](Node& homeRoot) {
        // A home without that node gets the controller directly under its root.
        Node* after = homeRoot.Find("AfterHomeInitializedControllers");
        (after ? *after : homeRoot).AddChild("DailySpinController").Add<DailySpinController>();
    });
}

} // namespace Zintworks::Duomino::DailySpin
