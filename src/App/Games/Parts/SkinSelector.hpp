#pragma once
// The skin picker of the games where every player brings a skin of their own (the car race's car, the blob
// shooter's weapon, the knife throw's knife): an option button on the game's home screen that shows each colour's
// saved skin, and a dialog with one selector per colour that closes once every colour has confirmed a choice.
//
//     SkinSelectorSpec spec;
//     spec.Title = "CHOOSE YOUR CAR";
//     spec.Colors = {PlayerColor::Blue, PlayerColor::Red};
//     spec.Saved = [](PlayerColor c) -> PersistedValue<std::string>& { return CarRacePersistence::Car(c); };
//     spec.DefaultId = "CAR_1";
//     spec.PreviewSprite = [](const Customization& value, PlayerColor c) { return ...; };
//     UseSkinSelector(carCustomization, spec);   // fills the button and dialog templates
//
// A selector browses the customization's values, shows whether each is locked or new, confirms an unlocked one
// (Save), unlocks a random locked one with coins in the item machine (Get) or the shown one with rewarded ads (Get
// this). Colours that do not choose (the bot's, the seats a mode leaves empty) are made ready at once with their
// saved value. The dialog hides once, whichever way; its OnAnyHide then runs (a pre-start hook starts the match
// there). A saved id that names no value reads as the picker's default. Main thread.

#include "App/Core/CustomizationData.hpp"
#include "App/Core/GameModes.hpp"
#include "App/Home/GameHome/CustomizationDialogs.hpp"
#include "App/UI/Widgets/Flourishes.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/TextView.hpp"
#include "Systems/PersistedValue.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zintworks::Duomino {

// A value's preview in a selector or on the option button: built once under `area`, then shown for each value.
class SkinPreview {
public:
    virtual ~SkinPreview() = default;
    virtual void Show(const Customization& value, PlayerColor color) = 0;
};

struct SkinStat {
    std::string Label; // "SPEED"
    // The bar's fill for a value id (0..1).
    std::function<float(const std::string& valueId)> Fill;
};

struct SkinSelectorSpec {
    std::string Title;
    // Under the skins on the option button ("CARS").
    std::string ButtonLabel = "SKINS";
    std::vector<PlayerColor> Colors;
    std::function<PersistedValue<std::string>&(PlayerColor)> Saved;
    std::string DefaultId;
    // The sprite of a value for a colour; used by the default preview.
    std::function<std::string(const Customization& value, PlayerColor color)> PreviewSprite;
    // A preview of the game's own (a tank with its weapon); empty uses the sprite.
    std::function<std::unique_ptr<SkinPreview>(Engine::Node& area)> BuildPreview;
    std::vector<SkinStat> Stats;
    bool ShowLabel = true;
    // The car turns on its plate and bumps when the players move through the list.
    bool SpinPreview = false;
    bool BumpOnNavigate = false;
    // An unlock in one selector shows at once in the others.
    bool RefreshOthersOnUnlock = false;
    // The option button shows only the colours of its mode (the car's shows both always).
    bool ButtonFollowsMode = true;
    // Lays out the button's shown skins (their slots, in the order of Colors) after each change; empty keeps the
    // button's own places. Pool's cues fan out from one hand.
    std::function<void(const std::vector<Engine::Node*>& shownSlots)> ArrangeButton;

    // The saved id of a colour, or the default when it names no value.
    std::string SavedValue(const CustomizationData& data, PlayerColor color) const;
};

class SkinSelector final : public Engine::Component {
public:
    static constexpr float StatSeconds = 0.3f;

    const CustomizationData* Data = nullptr;
    std::shared_ptr<const SkinSelectorSpec> Spec;
    PlayerColor Color = PlayerColor::Blue;
    std::vector<Customization> Customizations;

    Engine::Ref<Engine::Node> Preview;
    Engine::Ref<Engine::Ui::TextView> Label;
    Engine::Ref<Engine::Ui::Button> PrevButton, NextButton, SaveButton, GetButton, GetButton_v2, GetThisButton;
    Engine::Ref<Engine::Node> GetButtonsWrapper, GetButtonsContainer_v1, GetButtonsContainer_v2;
    Engine::Ref<Engine::Node> LockedContent, CheckmarkIcon, IsNewNotification, NavigationNewNotification;
    std::vector<Engine::Ref<ProgressBar>> StatBars;
    std::unique_ptr<SkinPreview> PreviewView;

    std::function<void(const std::string& valueId)> OnReady;
    std::function<void()> OnSkinUnlocked;

    int CurrentIndex() const { return currentIndex_; }
    const Customization* Current() const;
    bool IsReady() const { return ready_; }
    bool IsNewFound() const { return isNewFound_; }

    void Init(const CustomizationData& data, std::shared_ptr<const SkinSelectorSpec> spec, PlayerColor color);
    void SetSkin(int index);
    // Orders the list (the id first, then unlocked before locked, later unlocks first) and shows the id.
    void SetSelectedSkin(const std::string& valueId);
    void Refresh() { SetSkin(currentIndex_); }
    void InvokeOnReady();
    void OnPrevButtonClicked();
    void OnNextButtonClicked();
    void OnSaveButtonClicked();
    void OnGetButtonClicked();
    void OnGetThisButtonClicked();

protected:
    void OnFrame() override;

private:
    void Bump();
    int currentIndex_ = 0;
    bool isNewFound_ = false;
    bool ready_ = false;
    // Where the random roll and the ads offer stand side by side (x of each).
    Engine::Vec2 pairX_{0, 0};
};

class SkinSelectDialog final : public CustomizationDialog {
public:
    static constexpr float FadeSeconds = 0.2f;

    std::shared_ptr<const SkinSelectorSpec> Spec;
    Engine::Ref<Engine::Ui::Group> CanvasGroup;
    // In the order of the picker's colours; built when the dialog shows, sized for who chooses.
    std::vector<Engine::Ref<SkinSelector>> Selectors;
    std::vector<Engine::Ref<Engine::Node>> Containers;
    // The way out shown: the close button from the game's home, Play before a match (LeadToMatch).
    Engine::Ref<Engine::Ui::Button> CloseButton;
    // The close button and the Play button; one of them shows.
    Engine::Ref<Engine::Node> CloseButtonCloseIcon, CloseButtonContinueIcon;
    // Builds the selectors and lays them out once the mode has said who chooses (the containers that are active).
    std::function<void()> Arrange;

    SkinSelector* SelectorOf(PlayerColor color) const;
    // The value id each colour confirmed (empty until it is ready).
    const std::string& ChosenId(PlayerColor color) const;
    void OnColorReady(PlayerColor color, const std::string& valueId);
    void CheckIfPlayersAreReady();
    bool IsHidden() const { return hidden_; }
    void LeadToMatch(std::function<void()> start) override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void ShowWayOut();
    std::vector<std::pair<PlayerColor, std::string>> chosen_;
    bool hidden_ = false, leadsToMatch_ = false;
};

// Which colours a mode lets choose (the rest are made ready at once) and which selectors show. A mode without a
// player count (opened from the home screen) lets every colour choose.
struct SkinSeats {
    static bool Chooses(GameMode mode, PlayerColor color);
};

// Fills the customization's button and dialog templates with the skin picker it describes.
void UseSkinSelector(CustomizationData& customizationData, SkinSelectorSpec spec);

} // namespace Zintworks::Duomino
