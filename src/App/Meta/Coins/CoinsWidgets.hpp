#pragma once
// The two widgets that show coins: Coins, a price or amount beside a coin, and CoinsBar, the balance bar that follows
// the wallet and counts up while coins fly into it. Main thread.

#include "Engine/Scene/Component.hpp"
#include "Engine/Tween/Timeline.hpp"
#include "Engine/Ui/Events.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Particles.hpp"
#include "Engine/Ui/TextView.hpp"

namespace Zintworks::Duomino {

class Coins final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::ImageView> Icon;
    Engine::Ref<Engine::Ui::TextView> Text;

    // A white pill with a coin and the price, as price tags read on locked things; returns the component.
    static Coins& Create(Engine::Node& parent, int price, float textSize = 56);

    // The coin and the amount.
    void SetAmount(int amount);
    // "FREE" without the coin for 0, the coin and the number otherwise.
    void SetPrice(int price);
};

class CoinsBar final : public Engine::Component, public Engine::Ui::PointerClickHandler {
public:
    Engine::Ref<Engine::Ui::ImageView> Icon;
    Engine::Ref<Engine::Ui::TextView> Label;
    // Follow the balance while active.
    bool AutoUpdate = true;
    bool OpenStoreOnClick = true;
    Engine::Ref<Engine::Ui::Particles> CoinsParticles;

    static constexpr float CountUpDelay = 0.5f;
    static constexpr float CountUpSeconds = 0.8f;

    // A dark bar with a coin, the balance and, when a tap opens the store, a green plus; returns the component.
    static CoinsBar& Create(Engine::Node& parent, bool openStoreOnClick, bool autoUpdate = true);

    void SetCoins(int coins);
    void UpdateUi();
    // Coins fly from a world position into the bar while the label counts from `coinsFrom` to `coinsTo`. Destroying
    // the bar meanwhile ends the count and removes the flying coins with it.
    void ShowAnimation(int coinsFrom, int coinsTo, Engine::Vec3 particlesOrigin);
    bool AnimationInProgress() const { return animationInProgress_; }
    bool Subscribed() const { return subscribed_; }
    // What the label reads, as a number.
    int Shown() const { return shown_; }

    void OnPointerClick(Engine::Ui::PointerEvent& event) override;

    // Runs ShowAnimation on every active bar of the open scene.
    static void AnimateAll(int coinsFrom, int coinsTo, Engine::Vec3 particlesOrigin);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EndAnimation();
    void Unsubscribe();

    bool animationInProgress_ = false;
    bool subscribed_ = false;
    int listener_ = -1;
    int shown_ = 0;
    Engine::Ref<Engine::Timeline> sequence_;
};

} // namespace Zintworks::Duomino
