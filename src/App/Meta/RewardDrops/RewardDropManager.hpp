#pragma once
// The reward of a finished match: drawn from the game's list, then the global list, then the fallback coins, and
// applied at once when the match ends; the game over dialogs only reveal what was granted. Every completed standard
// match and every won or drawn leagues match drops one. Main thread.

#include "App/Core/GameData.hpp"
#include "App/Core/GameModes.hpp"
#include "App/Meta/Leagues/LeaguesGameOutcome.hpp"
#include "App/Meta/RewardDrops/RewardDropConfig.hpp"
#include "Systems/PersistedValue.hpp"

#include <string>
#include <variant>
#include <vector>

namespace Zintworks::Duomino {

enum class ItemType { Undefined = 0, Coins = 1, Avatar = 2, Customization = 3 };

struct ItemCoins {
    int Amount = 0;
    // Set when the reward is applied: the balance before and after, for the coin bar's count-up.
    PersistenceTransaction<int> Transaction{0, 0};
};
struct ItemAvatar {
    std::string AvatarId;
};
struct ItemCustomization {
    std::string CustomizationId;
    std::string ValueId;
};
using Item = std::variant<ItemCoins, ItemAvatar, ItemCustomization>;

ItemType TypeOf(const Item& item);
// "Coins", "Avatar" or "Customization", as analytics carry it.
std::string ToString(ItemType type);

class RewardDropManager {
public:
    // The configuration in use: GetDefault() while no remote source is registered, else the source's document, kept
    // for the process once read; a source that has no readable document gives GetDefault() and is asked again.
    static RewardDropConfig Config();
    // Forgets the kept configuration, so that the next use reads it again (tests, tools).
    static void ForgetConfig();

    // Draws the reward of a completed match and moves the list position on (also when the entry ends in coins).
    static Item GetReward(const GameData& completedGame, GameMode gameMode,
                          Leagues::LeaguesGameOutcome leaguesGameOutcome = Leagues::LeaguesGameOutcome::NothingYet);
    // Grants it: coins under `sourceId` (their transaction is kept in the item), an avatar or a value unlocked.
    static void ApplyReward(Item& reward, const std::string& sourceId);

    // The steps of the draw.
    static Item FallbackItem(GameMode gameMode, Leagues::LeaguesGameOutcome leaguesGameOutcome);
    static Item ConvertRewardToItem(const GameData& game, GameMode gameMode,
                                    Leagues::LeaguesGameOutcome leaguesGameOutcome,
                                    const RewardDropConfig::Reward& reward);
    static Item GetAvatar(int coinsFallback);
    static Item GetGameOrAnyCustomization(const GameData& gameData, int coinsFallback);
    static Item GetSpecificOrAnyCustomization(const GameData& gameData, const std::string& customizationId,
                                              const std::string& valueId, int coinsFallback);

    // What the reveal's item machine shows (ids, for ItemMachineEntryFactory). An avatar reward: every definition
    // that is the reward or still locked, in definition order. A customization reward: up to 20 locked reward values
    // of the registered games, shuffled, and the reward last unless already among them, as "CUSTOMIZATION|VALUE".
    static std::vector<std::string> AvatarMachineItemIds(const std::string& rewardedAvatarId);
    static std::vector<std::string> CustomizationMachineItemIds(const ItemCustomization& reward);
};

} // namespace Zintworks::Duomino
