#pragma once
// The item machine: a slot machine that unlocks one item out of a set (an avatar or an option value). The player pays
// the roll price, a film of pictures runs through the window and slows down, and the item that stops there is won.
// The caller builds the entries, may force the winner, and unlocks the item when the machine reports it; the machine
// charges the price. After the win a claim button (and, for rewards, a customize button) ends it; the first press of
// either takes both away. A machine whose coins were paid always reports its item, even when it is destroyed
// mid-roll (a scene change): no coins are lost for nothing. Main thread.

#include "App/UI/Screens.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Popup.hpp"
#include "Engine/Ui/TextView.hpp"

#include <vector>

namespace Zintworks::Duomino::ItemMachine {

enum class FrameType { Square = 0, Portrait = 1 };

// The entries of the machine's callers.
struct ItemMachineEntryFactory {
    // An option value: its picture, label and display options, the game that has it and its customization's title.
    // The first game of the collection with that customization and value; a bare entry (the id alone) when none has.
    static ItemMachineEntry ForCustomization(const std::string& customizationId, const std::string& valueId);
};

// One picture slot of the film.
class ItemMachineItem final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::ImageView> Plate;
    Engine::Ref<Engine::Ui::ImageView> Background;
    Engine::Ref<Engine::Ui::ImageView> Icon;
    Engine::Ref<Engine::Ui::TextView> Label;
    // A dark pill behind a light label, which the window's paper would swallow.
    Engine::Ref<Engine::Ui::ImageView> LabelBack;

    void Set(const ItemMachineEntry& entry);
    const std::string& ItemId() const { return itemId_; }

private:
    std::string itemId_;
};

// The ring of bulbs around the window: a slow blink while idle, a fast one while rolling, a chase once won.
class Lightbulbs final : public Engine::Component {
public:
    enum class Pattern { SlowBlink, FastBlink, Radial };
    std::vector<Engine::Ref<Engine::Ui::ImageView>> Bulbs;
    Pattern Current = Pattern::SlowBlink;

protected:
    void OnFrame() override;

private:
    float clock_ = 0;
};

class ItemMachineDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Popup> Popup;
    Engine::Ref<Engine::Ui::Group> CanvasGroup;
    Engine::Ref<Engine::Node> CoinsBar;
    Engine::Ref<Engine::Ui::Button> CloseButton;
    Engine::Ref<Engine::Node> Window;
    Engine::Ref<Engine::Node> ItemImagesFilm;
    Engine::Ref<ItemMachineItem> ItemImage1, ItemImage2;
    Engine::Ref<Lightbulbs> Bulbs;
    Engine::Ref<Engine::Ui::ImageView> Checkmark;
    Engine::Ref<Engine::Ui::Button> GetButton;
    Engine::Ref<Engine::Ui::TextView> GetButtonLabel;
    Engine::Ref<Engine::Node> GetButtonPrice;
    Engine::Ref<Engine::Ui::Button> ClaimButton;
    Engine::Ref<Engine::Ui::Button> CustomizeButton;
    Engine::Ref<Engine::Ui::TextView> ItemUnlockedText;
    Engine::Ref<Engine::Ui::TextView> LastItemText;
    Engine::Ref<Engine::Node> FireworksParent;
    // The game of a won option value: its thumbnail and name.
    Engine::Ref<Engine::Node> GameThumbContainer;
    Engine::Ref<Engine::Ui::ImageView> GameThumbImage;
    Engine::Ref<Engine::Ui::TextView> GameNameText;

    float MovementPerImage = 560;
    static constexpr int StripLength = 20;
    static constexpr float IdleSpeed = 800;
    static constexpr float FixedStep = 0.02f;

    static ItemMachineDialog& Create(Engine::Node& parent, FrameType frameType);
    // Builds a machine under the scene's dialog parent and shows it; none, with the reason logged, for a request it
    // cannot honour (no entries, a negative price, a forced winner that is not among the entries).
    static ItemMachineDialog* Open(ItemMachineRequest request);

    void Show(ItemMachineRequest request);
    void Hide();
    // A fresh machine over the entries less the one just won; nothing with fewer than two entries.
    ItemMachineDialog* ShowNextRollDialog();

    // Testing and callers' checks.
    enum class State { Idle, Rolling, Won, Claimed };
    State CurrentState() const { return state_; }
    const ItemMachineEntry* Unlocked() const {
        return unlockedIndex_ < 0 ? nullptr : &request_.Entries[unlockedIndex_];
    }
    const std::vector<int>& Strip() const { return strip_; }
    const ItemMachineRequest& Request() const { return request_; }

    // The strip of a roll: a shuffled copy taken cyclically for StripLength items, the forced winner put last.
    static std::vector<int> BuildStrip(const std::vector<ItemMachineEntry>& entries, const std::string& winnerId);

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnGet();
    void Roll();
    void Win();
    void Claim(bool customize);
    void ShowSlot(ItemMachineItem& slot, int index);
    int RandomOther(int index) const;
    void SwapSlots();
    void UnlockOnce();

    ItemMachineRequest request_;
    FrameType frameType_ = FrameType::Square;
    State state_ = State::Idle;
    std::vector<int> strip_;
    int slot1Index_ = 0, slot2Index_ = 0;
    int pass_ = 0;
    float moved_ = 0;
    Engine::Vec3 filmRest_{0};
    int unlockedIndex_ = -1;
    bool unlockReported_ = false;
};

} // namespace Zintworks::Duomino::ItemMachine
