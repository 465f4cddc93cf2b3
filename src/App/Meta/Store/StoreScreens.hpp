#pragma once
// The store screen, which holds the free-coins tile and says how coins are earned, and the coins-received dialog that
// the free-coins offer opens after it has added its coins. Install fills the shell's screen entries of the coins,
// the store, the item machine, the avatars, items for ads and the free coins. Main thread.

#include "App/Meta/Coins/CoinsWidgets.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/Popup.hpp"

namespace Zintworks::Duomino::Store {

// Keeps the store's art loaded for the process; every builder of this feature calls it first.
void LoadArt();

class StoreScreen final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Popup> Popup;
    Engine::Ref<Engine::Ui::Group> CanvasGroup;
    Engine::Ref<Engine::Node> Panels;
    Engine::Ref<Engine::Ui::Button> CloseButton;

    static constexpr float SlideDistance = 1100;
    static constexpr float ShowSeconds = 0.25f;

    static StoreScreen& Create(Engine::Node& parent);
    // Fades in, not answering until it is in, while the panels slide up from below.
    void Show();
    void Hide();
};

class PurchaseCompletedDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Popup> Popup;
    Engine::Ref<Engine::Ui::Group> CanvasGroup;
    Engine::Ref<Engine::Ui::Button> ClaimButton;
    Engine::Ref<Engine::Ui::TextView> CoinsRewardText;
    Engine::Ref<Engine::Ui::Group> CoinsReward;
    Engine::Ref<CoinsBar> Bar;

    static PurchaseCompletedDialog& Create(Engine::Node& parent);
    void Show(int coinsFrom, int coinsTo);
    // The claim: the amount flies into the dialog's bar, then the dialog fades and goes. Once.
    void Hide();
    bool Claimed() const { return claimed_; }

private:
    int coinsFrom_ = 0, coinsTo_ = 0;
    bool claimed_ = false;
};

// Fills the screen entries and dialog templates this feature owns. Once per process.
void Install();

} // namespace Zintworks::Duomino::Store
