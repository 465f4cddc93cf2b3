#pragma once
// The free-coins offer on screen: the store tile that runs the rewarded ad and the top-bar icon that opens the store.
// Main thread; the ad's callbacks come back through GlobalActionQueue.

#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/TextView.hpp"

namespace Zintworks::Duomino::FreeCoinsOffer {

class FreeCoinsStoreOffer final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::TextView> Label;
    Engine::Ref<Engine::Ui::TextView> OffersRemainingLabel;
    Engine::Ref<Engine::Ui::Button> WatchAdButton;

    // The tile under `parent`; none, and nothing built, while the offer is off.
    static FreeCoinsStoreOffer* Create(Engine::Node& parent);
    void UpdateUi();
    void OnBuyButtonClicked();
    // An ad of this tile is loading or showing.
    bool AdPending() const { return pending_; }

protected:
    void OnStart() override;

private:
    bool pending_ = false;
};

class FreeCoinsTopBarIcon final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Button> Button;
    Engine::Ref<Engine::Node> Stripes;

    // The icon under `parent`; none while the offer is off or used up.
    static FreeCoinsTopBarIcon* Create(Engine::Node& parent);
    void UpdateVisibility();

protected:
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopListening();
    int listener_ = -1;
    bool listening_ = false;
};

// Runs the free-coins ad as the tile does, with the loading dialog, and grants the coins once when it pays out.
// `onEnded` runs when the ad is over, whatever the outcome (it may find its caller gone).
void WatchFreeCoinsAd(std::function<void()> onEnded);

} // namespace Zintworks::Duomino::FreeCoinsOffer
