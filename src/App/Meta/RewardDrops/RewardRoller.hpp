#pragma once
// The reveal of a match reward that was already granted: an icon in a round well flips between the three kinds of
// reward (coins, an avatar, an option value) and lands on the right one. Then coins fly from a "+N" pill into a coin
// bar while it counts up, and an avatar or a value plays out once more in the item machine. The game over dialogs
// put the roller where the reward shows and append the sequence of ShowReward to their own flow.
//
// The roller reveals once: its icon goes during the reveal. Presenters (the coin bar layer) are made under the
// roller's canvas and go with DestroyPresenters, or with the roller. onRewardFlowCompleted runs once: at the end of
// a coin reveal, or when the player claims the avatar or value in the item machine or asks to customize it. Main
// thread.

#include "App/Meta/RewardDrops/RewardDropManager.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Tween/Timeline.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/ImageView.hpp"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Zintworks::Duomino {

class RewardRoller final : public Engine::Component {
public:
    std::string CoinsIconSprite = "Coin";
    std::string AvatarIconSprite = "RewardAvatarIcon";
    std::string CustomizationIconSprite = "RewardCustomizationIcon";
    // The well that flips (its picture is a child); destroyed during the reveal.
    Engine::Ref<Engine::Ui::ImageView> Icon;
    Engine::Ref<Engine::Ui::ImageView> IconPicture;

    static constexpr float IconSize = 200;

    // Builds a roller under `parent`: the well with the first icon of a shuffled order.
    static RewardRoller& Create(Engine::Node& parent);

    // The reveal of `item` as a sequence for the caller's flow. Config() decides the flips.
    Engine::Timeline& ShowReward(const Item& item, std::function<void()> onRewardFlowCompleted);
    void DestroyPresenters();
    // One flip: grow to 1.1 over half the duration, show the next icon with a tick, shrink back.
    Engine::Tween& RandomIcon(float duration);
    // The icon of a kind of reward; empty for Undefined.
    std::string GetIconSprite(ItemType type) const;
    // Shows the picture of a kind in the well.
    void ShowIcon(ItemType type);
    ItemType ShownIcon() const { return shown_; }
    const std::vector<Engine::Ref<Engine::Node>>& Presenters() const { return presenters_; }

protected:
    void OnDestroy() override;

private:
    Engine::Node& PresenterParent();
    void PresentCoins(const ItemCoins& coins, Engine::Timeline& sequence, std::function<void()> completed);
    void PresentInMachine(const Item& item, Engine::Timeline& sequence, std::function<void()> completed);

    std::array<ItemType, 3> order_{ItemType::Coins, ItemType::Avatar, ItemType::Customization};
    int index_ = 0;
    ItemType shown_ = ItemType::Coins;
    std::vector<Engine::Ref<Engine::Node>> presenters_;
};

// The item machine's entries of an avatar or an option value (ids as RewardDropManager gives them).
ItemMachineEntry AvatarMachineEntry(const std::string& avatarId);
ItemMachineEntry CustomizationMachineEntry(const std::string& customizationId, const std::string& valueId);

// Fills Screens::ShowReward.
void InstallRewardScreens();

} // namespace Zintworks::Duomino
