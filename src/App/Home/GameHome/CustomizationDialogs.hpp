#pragma once
// The option buttons every game shows on its game home screen and the dialogs they open: a row of value tiles that
// snaps to a tile, with Select for an unlocked value, Buy for a direct-buy one, and for the rest Get (the item
// machine over the values that can be won) and Get this (watching ads). A game with a plain stored choice uses
// UseStandardCustomization; skin pickers derive their own dialog from CustomizationDialog. Main thread.

#include "App/Core/CustomizationData.hpp"
#include "App/Core/GameModes.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/Events.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/ScrollView.hpp"
#include "Engine/Ui/TextView.hpp"
#include "Systems/PersistedValue.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Zintworks::Duomino {

// The button of one customization on the game home screen.
class CustomizationButton final : public Engine::Component, public Engine::Ui::PointerClickHandler {
public:
    Engine::Ref<Engine::Ui::ImageView> Background;
    Engine::Ref<Engine::Ui::TextView> Label;
    std::function<void(CustomizationButton&)> OnClick;

    GameMode GetGameMode() const { return gameMode_; }
    void SetGameMode(GameMode gameMode) { gameMode_ = gameMode; }
    void OnPointerClick(Engine::Ui::PointerEvent& event) override;

private:
    GameMode gameMode_ = GameMode::None;
};

// The base of every customization dialog.
class CustomizationDialog : public Engine::Component {
public:
    const CustomizationData* Data = nullptr;
    GameMode Mode = GameMode::None;
    std::function<void()> OnContinue, OnClose, OnAnyHide;

    void Show(const CustomizationData& customizationData, GameMode gameMode, std::function<void()> onContinue,
              std::function<void()> onClose, std::function<void()> onAnyHide = {});
    void Show(const CustomizationData& customizationData, GameMode gameMode);
    void Hide() { OnHide(); }
    // Opened as a step before a match: `start` runs whenever the dialog closes, whichever way; a dialog whose way
    // out reads "close" shows one that reads "go on" instead.
    virtual void LeadToMatch(std::function<void()> start) { OnAnyHide = std::move(start); }

protected:
    virtual void OnShow() {}
    virtual void OnHide() {}
};

// A value tile of the standard dialog.
class CustomizationSelectableItem final : public Engine::Component, public Engine::Ui::PointerClickHandler {
public:
    static constexpr float MarkerSeconds = 0.2f;

    Engine::Ref<Engine::Ui::Group> SelectionMarker;
    Engine::Ref<Engine::Ui::ImageView> Selection, Background;
    Engine::Ref<Engine::Ui::TextView> Label;
    Engine::Ref<Engine::Node> LockedContent, PriceContainer, IsNewDot;
    std::string ValueId;
    std::function<void(CustomizationSelectableItem&)> OnClick;

    bool IsSelected() const { return selected_; }
    bool IsLocked() const { return locked_; }
    void SetIsSelected(bool isSelected, bool animate);
    // A negative price shows none.
    void SetIsLocked(bool isLocked, int price);
    void SetIsNew(bool isNew);
    int ShownPrice() const { return shownPrice_; }
    void OnPointerClick(Engine::Ui::PointerEvent& event) override;

private:
    bool selected_ = false;
    bool locked_ = false;
    int shownPrice_ = -1;
};

// The horizontal row of tiles, which comes to rest with a tile under its anchor.
class CustomizationSelectionList final : public Engine::Component,
                                         public Engine::Ui::BeginDragHandler,
                                         public Engine::Ui::EndDragHandler {
public:
    static constexpr float SnapSpeed = 400;
    static constexpr float SnapSeconds = 0.2f;

    Engine::Ref<Engine::Ui::ScrollView> ScrollRect;
    Engine::Ref<Engine::Node> Anchor;

    void ScrollToItem(CustomizationSelectableItem& item, bool animate);
    void OnBeginDrag(Engine::Ui::PointerEvent& event) override;
    void OnEndDrag(Engine::Ui::PointerEvent& event) override;
    bool IsSnapped() const { return snapped_; }

protected:
    void OnFrame() override;

private:
    void Snap();
    void MoveContentBy(float offset, bool animate);
    bool snapped_ = true;
};

class StandardCustomizationDialog final : public CustomizationDialog {
public:
    static constexpr float SelectDelaySeconds = 0.05f;
    static constexpr float FadeSeconds = 0.2f;

    Engine::Ref<Engine::Ui::Group> CanvasGroup;
    Engine::Ref<Engine::Ui::TextView> Title;
    Engine::Ref<Engine::Ui::Button> SaveButton, BuyButton, GetButton, GetButton_v2, GetThisButton, CloseButton;
    Engine::Ref<Engine::Node> UnlockPrice;           // the price on the buy button
    Engine::Ref<Engine::Node> GetPrice, GetPrice_v2; // the roll price on the get buttons
    Engine::Ref<Engine::Node> GetButtonsWrapper, GetButtonsContainer_v1, GetButtonsContainer_v2;
    Engine::Ref<Engine::Node> CoinsBar;
    Engine::Ref<Engine::Node> DontShowAgainCheckbox;
    Engine::Ref<CustomizationSelectionList> List;
    Engine::Ref<Engine::Node> ItemsParent;

    std::function<void(CustomizationSelectableItem&)> PersistItemSelection;
    std::function<bool(const std::string& valueId)> IsItemSelectedInPersistence;

    void SetDontShowAgainCheckboxEnabled(bool enabled);
    bool DontShowAgain() const { return dontShowAgain_; }
    std::function<void(bool)> OnDontShowAgainChanged;
    void ToggleDontShowAgain() {
        dontShowAgain_ = !dontShowAgain_;
        if (OnDontShowAgainChanged)
            OnDontShowAgainChanged(dontShowAgain_);
    }

    std::vector<CustomizationSelectableItem*> Items() const;
    CustomizationSelectableItem* FindSelectedItem() const;
    CustomizationSelectableItem* FindItemById(const std::string& valueId) const;
    CustomizationSelectableItem* FindItemSelectedInPersistence() const;
    void UpdateSelectedItem(CustomizationSelectableItem& itemToSelect, bool animate);
    void OnItemClicked(CustomizationSelectableItem& item);
    void Save();
    void Close();
    void Buy();
    void Get();
    void GetThis();
    bool IsHidden() const { return hidden_; }

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;

private:
    void OpenItemMachine();
    CustomizationSelectableItem& CreateTile(const Customization& value);

    bool hidden_ = false;
    bool dontShowAgain_ = false;
};

// The standard dialog's template, without a game's adapter. Its tiles stand in a strip that scrolls and brings the
// chosen one to the middle, or, with `columns` above 0, in a grid of that many columns, all in sight at once (for a
// choice of a few values whose pictures a player compares: a game's maps).
Engine::Node& BuildStandardCustomizationDialog(Engine::Node& parent, const std::string& title, int columns = 0);

// --- For games ----------------------------------------------------------------------------------------------------
// A customization whose choice is a stored value id. Title is the dialog's title ("BOARD SIZE").
struct CustomizationChoice {
    std::string Title;
    std::function<PersistedValue<std::string>&()> Stored;
    std::string DefaultId;
    // Above 0: the dialog's tiles stand in a grid of that many columns instead of the scrolling strip.
    int Columns = 0;
};
// Fills the customization's button and dialog templates with the standard ones over that choice. The button shows
// the chosen value (an unknown stored id shows the default), and a tap opens the dialog.
void UseStandardCustomization(CustomizationData& customizationData, CustomizationChoice choice);

// The option button's card: its face with the customization's colour band, the label and the gear, the press, and a
// click that opens the customization's dialog. `Content` is the area of the face where the button shows its choice.
struct CustomizationButtonParts {
    Engine::Node* Root = nullptr;
    Engine::Node* Content = nullptr;
    CustomizationButton* Button = nullptr;
};
CustomizationButtonParts BuildCustomizationButton(Engine::Node& parent, const std::string& customizationId,
                                                  std::string_view labelText);

// Opens a customization's dialog from its template under the scene's dialog parent; none when it has no template.
CustomizationDialog* OpenCustomization(const CustomizationData& customizationData, GameMode gameMode);

} // namespace Zintworks::Duomino
