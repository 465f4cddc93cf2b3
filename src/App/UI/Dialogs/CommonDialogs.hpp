#pragma once
// The small pieces that many screens share: the not-enough-coins dialog, the loading dialog shown while a rewarded ad
// loads, the checkbox and the alternating tap sound. The dialogs are built under the dialog parent of the open
// scene's SceneContext; each owns its tweens and routines, so nothing of it runs after it is gone. Main thread.

#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Popup.hpp"
#include "Engine/Ui/TextView.hpp"
#include "Systems/Sources.hpp"

#include <functional>
#include <memory>
#include <string>

namespace Zintworks::Duomino {

// Where shared dialogs go: the open scene's dialog parent (SceneContext), else its root.
Engine::Node& DialogsParent();

// Plays a sound of the loaded sets by name at a volume and pitch; an empty name plays nothing.
void PlayUiSound(const std::string& name, float volume = 1, float pitch = 1);

// Offered wherever a purchase with coins falls short: the card shakes, the free-coins offer rises in after a moment,
// "Get more" opens the store and Back closes.
class NotEnoughCoinsDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Popup> Popup;
    Engine::Ref<Engine::Node> Content;
    Engine::Ref<Engine::Ui::Button> GetMoreButton;
    Engine::Ref<Engine::Ui::Button> BackButton;
    Engine::Ref<Engine::Node> FreeCoinsOfferContainer;

    static constexpr float OfferDelaySeconds = 0.5f;

    // Builds the dialog under `parent`; returns its root, which holds this component.
    static Engine::Node& Create(Engine::Node& parent);
    // `contextId` says what the player tried to buy ("UNLOCK_GAME-" + game id, "ITEM_MACHINE-" + sink id); it is
    // kept for reports and changes nothing that shows.
    void Show(const std::string& contextId);
    void Hide();
    const std::string& ContextId() const { return contextId_; }

private:
    std::string contextId_;
};

// A plain overlay that reads "LOADING" with dots growing from none to three, for as long as it exists; the code that
// shows it destroys it.
class LoadingDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::TextView> Label;

    static Engine::Node& Create(Engine::Node& parent);

protected:
    void OnEnable() override;

private:
    Engine::Routine Cycle();
};

// Runs a rewarded ad behind the loading dialog (built under `dialogsParent`): loads it if needed, shows it, and brings
// its outcome to the main thread through GlobalActionQueue. `onRewardEarned` runs at most once for the ad, also when
// the screen that asked is gone by then, so the reward is never lost nor paid twice; `onEnded(rewarded)` runs once
// when the ad is over, closed or failed (a missing placement, a load that never ends, a show that fails). The loading
// dialog goes then, if it is still there.
void RunRewardedAd(std::shared_ptr<ZintTools::IRewardedAd> ad, Engine::Node& dialogsParent,
                   std::function<void()> onRewardEarned, std::function<void(bool rewarded)> onEnded);

// Shrinks its node, never grows it, so that its rectangle fits the height of its parent's less a margin: a tall dialog
// on a short screen (3:4) stays whole.
class FitToParentHeight final : public Engine::Component {
public:
    float Margin = 60;

protected:
    void OnLateFrame() override;
};

// A close button at the right of a card's coloured head, with the head's title kept clear of it.
Engine::Ui::Button& HeaderCloseButton(Engine::Node& card);

// A box that a tap checks and unchecks.
class StandardCheckbox final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Button> Button;
    Engine::Ref<Engine::Ui::ImageView> Icon;
    std::string IconCheckSprite = "IconCheck";
    std::string IconUncheckedSprite;
    std::function<void(StandardCheckbox&)> OnIsCheckedChanged;

    // Builds a checkbox with its caption under `parent`.
    static StandardCheckbox& Create(Engine::Node& parent, const std::string& caption);
    bool IsChecked() const { return checked_; }
    void SetIsChecked(bool checked);

private:
    bool checked_ = false;
};

// Two tap clips played in turn, the first one first, for the life of the process.
class TapSound {
public:
    static void Play();
    // Which clip plays next: 0 the first, 1 the second.
    static int Next() { return counter_; }

private:
    static inline int counter_ = 0;
};

} // namespace Zintworks::Duomino
