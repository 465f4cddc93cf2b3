#pragma once
// A customization: one option set of a game that the players choose before a match (a board size, a theme, a map, a
// skin), with its values in display order. A game's description holds its customizations; the unlock rules, prices
// and persisted state are the meta-game's (Meta/Customizations). Plain data, built by the game's own code.

#include "App/Core/NodeTemplate.hpp"
#include "Engine/Core/Math.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace Zintworks::Duomino {

// How a value looks in the item machine.
struct ItemMachineDisplayOptions {
    bool ShowLabel = true;
    Engine::Color LabelColor = Engine::Colors::White;
    bool OverrideBackground = false;
    std::string Background; // sprite name; empty for none
    Engine::Color BackgroundColor = Engine::Colors::White;
    std::string Icon;       // sprite name; empty for none
    float IconRotation = 0; // degrees
    float IconScale = 1;
};

// One value of a customization.
struct Customization {
    std::string Id; // unique within its customization, such as "BOARD_SIZE_7X7" or "GOLDEN"
    std::string LabelText;
    std::string Background; // sprite name of the value's picture
    Engine::Color LabelColor = Engine::Colors::White;
    bool CanBeReward = false; // may be won in the item machine and dropped as a match reward
    Duomino::ItemMachineDisplayOptions ItemMachineDisplayOptions;
};

struct CustomizationData {
    std::string Id; // unique over all games, such as "POOL_CUE"
    Engine::Color Color = Engine::Colors::White;
    NodeTemplate ButtonTemplate;
    NodeTemplate DialogTemplate;
    std::string ItemMachineUnlockedTitleText;
    bool DirectBuyEnabled = false; // locked values are bought one by one; otherwise won or earned with ads
    std::vector<Customization> Customizations;

    // The value with that id, or none.
    const Customization* FindCustomizationById(std::string_view id) const;
    // The value to use for a stored choice: the stored id when a value has it, else `defaultId` when a value has
    // that, else the first value; empty when there are no values. The stored choice itself is left as it is, so a
    // value that a later version brings back is chosen again.
    std::string ResolveValueId(std::string_view storedId, std::string_view defaultId) const;
};

} // namespace Zintworks::Duomino
