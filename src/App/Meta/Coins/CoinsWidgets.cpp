/*
 * Builds and drives two coin displays: a pill with an amount or a price, and a bar with the
 * balance. The bar's number comes either from a listener on the saved balance, when AutoUpdate is
 * on, or from a count-up that owns the label from ShowAnimation to EndAnimation. The flag
 * animationInProgress_ decides between them: balance changes are ignored during a count and picked
 * up at its end. The coin emitter is lent to the canvas for the count, so it must be handed back
 * or destroyed with the bar.
 */
#include "App/Meta/Coins/CoinsWidgets.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "App/UI/Dialogs/CommonDialogs.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Layout.hpp"

#include <cmath>

namespace Zintworks::Duomino {

using namespace Engine;
namespace Theme = Engine::Ui::Theme;

// --- Coins -----------------------------------------------------------------------------------------------------------

Coins& Coins::Create(Node& parent, int price, float textSize) {
    Wiring wiring;
    Ui::TextView& text = Ui::Pill(
        parent, "0", {.Icon = Assets::Sprite("Coin"), .Face = Theme::Light, .Text = Theme::Ink, .TextSize = textSize});
    // Relies on how the pill is built: the text's parent is the pill itself and its first child
    // carries the icon's ImageView. Another child order there would break the icon lookup below.
    Node& pill = *text.GetNode().Parent();
    pill.SetName("Coins");
    auto& coins = pill.Add<Coins>();
    coins.Text = text;
    text.GetNode().SetName("CoinsText");
    coins.Icon = *pill.Child(0).Get<Ui::ImageView>();
    coins.SetPrice(price);
    return coins;
}

void Coins::SetAmount(int amount) {
    // Turned on again because an earlier SetPrice(0) may have hidden it behind "FREE".
    if (Icon)
        Icon->GetNode().SetActive(true);
    if (Text)
        Text->SetText(std::to_string(amount));
}

void Coins::SetPrice(int price) {
    if (Icon)
        Icon->GetNode().SetActive(price != 0);
    if (Text)
        Text->SetText(price == 0 ? "FREE" : std::to_string(price));
}

// --- Coins bar -------------------------------------------------------------------------------------------------------

namespace {

Ui::ParticleSettings FlyingCoins() {
    Ui::ParticleSettings s;
    s.Duration = 0.3f;
    // The two bursts add up to 18 coins, well under the limit of 40, so none is held back by it.
    s.Bursts = {{0, 12}, {0.12f, 6}};
    s.MaxParticles = 40;
    s.Lifetime = {1.6f, 1.9f};
    s.Speed = {500, 900};
    s.Spread = 360;
    s.StartSize = {70, 90};
    s.EndSizeFactor = 0.7f;
    s.StartRotation = {-25, 25};
    s.Spin = {-180, 180};
    s.Drag = 2.5f;
    s.FadeOut = 0.05f;
    s.Attraction = 9000;
    s.AttractDelay = 0.35f;
    s.ArriveRadius = 40;
    return s;
}

} // namespace

CoinsBar& CoinsBar::Create(Node& parent, bool openStoreOnClick, bool autoUpdate) {
    Wiring wiring;
    Node& root = parent.AddChild("CoinsBar");
    auto& bar = root.Add<CoinsBar>();
    bar.OpenStoreOnClick = openStoreOnClick;
    bar.AutoUpdate = autoUpdate;

    auto& back = root.Add<Ui::ImageView>();
    back.SetSprite(Assets::Sprite("Pill"));
    back.Tint = Theme::Ink;
    back.HitTarget = openStoreOnClick;
    auto& stack = root.Add<Ui::StackLayout>();
    stack.Direction = Ui::Axis::X;
    stack.Spacing = 14;
    stack.Padding = {12, openStoreOnClick ? 12.0f : 40.0f, 10, 10};
    stack.Alignment = Ui::Align::Center;
    stack.ControlWidth = stack.ControlHeight = true;
    root.Add<Ui::FitContent>().Width = Ui::Fit::Preferred;

    bar.Icon = Ui::Image(root, Assets::Sprite("Coin"), {.Size = {84, 88}});
    bar.Label = Ui::Label(
        root, "0",
        {.Size = Theme::Type::Number, .Color = Theme::Light, .Display = true, .Align = TextAlign::Left, .Width = 170});
    bar.Label->GetNode().SetName("CoinsBarLabel");
    if (openStoreOnClick) {
        auto& plus = Ui::Image(root, Assets::Sprite("Plus"), {.Size = {72, 76}});
        plus.GetNode().SetName("CoinsBarPlus");
    }

    // The flying coins wait under the bar, off, until an animation lends them to the canvas.
    Node& particlesNode = root.AddChild("CoinsParticles");
    // The emitter is a child of the stacked root, and without this it would take up a place in the
    // row beside the icon and the label.
    particlesNode.Add<Ui::LayoutElement>().IgnoreLayout = true;
    auto& particles = particlesNode.Add<Ui::Particles>();
    particles.Sprite = Ui::Picture(Assets::Sprite("Coin")).Frame();
    particles.Settings() = FlyingCoins();
    particles.PlayOnEnable = false;
    // The target is the icon's node, so the coins still fly to this bar while the emitter sits
    // elsewhere under the canvas.
    particles.Attractor = bar.Icon->GetNode();
    bar.CoinsParticles = particles;
    particlesNode.SetActive(false);
    return bar;
}

void CoinsBar::SetCoins(int coins) {
    shown_ = coins;
    if (Label)
        Label->SetText(std::to_string(coins));
}

void CoinsBar::UpdateUi() {
    SetCoins(CoinsManager::Get());
}

void CoinsBar::OnEnable() {
    if (AutoUpdate && !animationInProgress_) {
        UpdateUi();
        // The flag keeps a bar from holding two listeners, since only the last id is remembered
        // for removal.
        if (!subscribed_) {
            Ref<CoinsBar> self(*this);
            listener_ = Persistence::Coins().AddListener([self] {
                // A count-up in progress ends on the balance by itself.
                if (self && !self->animationInProgress_)
                    self->UpdateUi();
            });
            subscribed_ = true;
        }
    }
}

void CoinsBar::Unsubscribe() {
    if (!subscribed_)
        return;
    Persistence::Coins().RemoveListener(listener_);
    subscribed_ = false;
}

void CoinsBar::OnDisable() {
    Unsubscribe();
}

void CoinsBar::OnDestroy() {
    // Does nothing when OnDisable has already removed the listener, because Unsubscribe clears its
    // flag.
    Unsubscribe();
    if (sequence_)
        sequence_->Kill();
    // The emitter may be lent to the canvas: it goes with the bar, not later on its own.
    if (CoinsParticles && !CoinsParticles->GetNode().IsDescendantOf(GetNode()))
        CoinsParticles->GetNode().Destroy();
}

void CoinsBar::ShowAnimation(int coinsFrom, int coinsTo, Vec3 particlesOrigin) {
    // A count still running is stopped first, or two sequences would write different numbers to
    // the same label.
    if (sequence_)
        sequence_->Kill();
    animationInProgress_ = true;
    SetCoins(coinsFrom);

    if (Ui::Particles* particles = CoinsParticles.Get()) {
        Node& emitter = particles->GetNode();
        Ui::Canvas* canvas = GetNode().GetInParents<Ui::Canvas>(true);
        // Under the canvas and last among its children, the coins draw over the rest of the screen
        // and not just the bar. Without a canvas the bar itself is the parent. The world position
        // is set after the move, so that it holds under the new parent.
        emitter.SetParent(canvas ? canvas->GetNode() : GetNode(), false);
        emitter.SetAsLastSibling();
        emitter.SetActive(true);
        emitter.SetWorldPosition(particlesOrigin);
        particles->Clear();
        particles->Play();
    }
    const AppConfig& config = AppConfig::Instance();
    PlayUiSound(config.CollectCoinsSound1);

    Ref<CoinsBar> self(*this);
    Timeline& sequence = Tweens::Sequence(*this);
    sequence.AppendInterval(CountUpDelay)
        .AppendCallback([sound = config.CollectCoinsSound2] { PlayUiSound(sound); })
        .Append(Tweens::FromTo(*this, static_cast<float>(coinsFrom), static_cast<float>(coinsTo), CountUpSeconds,
                               [self](const float& value) {
                                   // Truncating keeps whole coins on the label and never runs
                                   // ahead of the count: between 100 and 103, a value of 101.9
                                   // shows 101.
                                   if (self)
                                       self->SetCoins(static_cast<int>(std::trunc(value)));
                               })
                    .Ease(Ease::Linear))
        .AppendCallback([self, coinsTo] {
            if (!self)
                return;
            // Sets the exact end value, since the count runs in float, which cannot hold every int
            // above 16777216: 16777217 would end as 16777216.
            self->SetCoins(coinsTo);
            self->EndAnimation();
        });
    sequence.IgnoreTimeScale();
    sequence_ = sequence;
    // Six passes of 0.12 s take 0.72 s, and an even number of back-and-forth passes ends at the
    // size it started from.
    if (Icon)
        Tweens::Scale(Icon->GetNode(), 1.25f, 0.12f).Delay(CountUpDelay).Loops(6, LoopKind::Yoyo).IgnoreTimeScale();
}

void CoinsBar::EndAnimation() {
    animationInProgress_ = false;
    if (Ui::Particles* particles = CoinsParticles.Get()) {
        Node& emitter = particles->GetNode();
        particles->Stop();
        particles->Clear();
        emitter.SetParent(GetNode(), false);
        emitter.SetActive(false);
    }
    if (Icon)
        Icon->GetNode().SetLocalScale(1.0f);
    // Catches up with changes the listener skipped: if the count ended on 150 and 20 more coins
    // came in meanwhile, the label goes to 170. A bar without a listener stays on the count's end
    // value.
    if (subscribed_)
        UpdateUi();
}

void CoinsBar::OnPointerClick(Ui::PointerEvent&) {
    if (!OpenStoreOnClick)
        return;
    // A quick second tap may find the bar partly grown, so the old tween is stopped and the scale
    // reset; otherwise the new one would start from, and return to, the wrong size.
    Tweens::Kill(GetNode());
    GetNode().SetLocalScale(1.0f);
    Tweens::Scale(GetNode(), 1.08f, 0.08f).Loops(2, LoopKind::Yoyo).IgnoreTimeScale();
    TapSound::Play();
    Screens::Call("ShowStore", Screens::ShowStore);
}

void CoinsBar::AnimateAll(int coinsFrom, int coinsTo, Vec3 particlesOrigin) {
    // All bars found get the same numbers and origin, but each lends out its own emitter, and its
    // coins fly to its own icon.
    for (CoinsBar* bar : SceneManager::Current().Root().GetAllInChildren<CoinsBar>())
        bar->ShowAnimation(coinsFrom, coinsTo, particlesOrigin);
}

} // namespace Zintworks::Duomino
