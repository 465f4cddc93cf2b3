/*
 * Draws the reward of a completed match, grants it, and lists the ids its reveal shows. GetReward
 * picks a list entry through TakeEntry, which moves a persisted index, and ConvertRewardToItem
 * turns the entry into an item according to what is locked at that moment. The draw itself grants
 * nothing: the caller passes the same Item to ApplyReward, which also writes the coin transaction
 * into it. The machine id lists are written to work after that step, when the reward is no longer
 * locked.
 */
#include "App/Meta/RewardDrops/RewardDropManager.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/KeptForTheRun.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/Meta/Avatars/AvatarsManager.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "App/Meta/Customizations/CustomizationsManager.hpp"
#include "Systems/Registries.hpp"
#include "Systems/Util.hpp"

namespace Zintworks::Duomino {

namespace {
// One object for the whole process, built on first use; Config fills it and ForgetConfig empties
// it.
KeptForTheRun<RewardDropConfig>& Kept() {
    static KeptForTheRun<RewardDropConfig> kept;
    return kept;
}

// The entry at a persisted position of a list, moving the position on; none when the position is past the end.
const RewardDropConfig::Reward* TakeEntry(const RewardDropConfig::RewardList& list, PersistedValue<int>& index) {
    const int i = index.Value();
    // The index outlives the document it was counted against, so it can lie past the end of a
    // shorter list. It then stays where it is: at index 3 a list of 3 gives nothing, and if a
    // later document has 5 entries, the draw goes on with the fourth.
    if (i < 0 || i >= static_cast<int>(list.Rewards.size()))
        return nullptr;
    Increment(index);
    return &list.Rewards[static_cast<std::size_t>(i)];
}
} // namespace

// Relies on Item and ItemType having the same order, shifted by one because Undefined takes 0:
// ItemCoins at index 0 becomes Coins, 1.
ItemType TypeOf(const Item& item) {
    return static_cast<ItemType>(item.index() + 1);
}

std::string ToString(ItemType type) {
    switch (type) {
    case ItemType::Coins: return "Coins";
    case ItemType::Avatar: return "Avatar";
    case ItemType::Customization: return "Customization";
    default: return "Undefined";
    }
}

RewardDropConfig RewardDropManager::Config() {
    if (const RewardDropConfig* kept = Kept().Find())
        return *kept;
    if (ZintTools::RemoteConfig::GetSourceCount() == 0)
        return Kept().Keep(RewardDropConfig::GetDefault());
    // A missing document and a read that throws both lead to the default at the end, which is
    // returned without being passed to Keep.
    try {
        if (auto document = ZintTools::RemoteConfig::GetSource()->GetJson<RewardDropConfig>(
                RemoteConfigManager::REWARD_DROP_CONFIG))
            return Kept().Keep(std::move(*document));
    } catch (const std::exception& e) {
        Engine::Log::Error("REWARD_DROP_CONFIG could not be read: {}", e.what());
    }
    return RewardDropConfig::GetDefault();
}

void RewardDropManager::ForgetConfig() {
    Kept().Forget();
}

Item RewardDropManager::GetReward(const GameData& completedGame, GameMode gameMode,
                                  Leagues::LeaguesGameOutcome leaguesGameOutcome) {
    // A local copy that has to live until the conversion is done, because TakeEntry returns a
    // pointer into its lists.
    const RewardDropConfig config = Config();
    // The game's index counts that game's draws, while the global index is shared by all games.
    // With two entries in its own list, a game's third draw takes whatever global entry is next,
    // and the global index does not move before that.
    if (const auto list = config.GameLists.find(completedGame.Id); list != config.GameLists.end())
        if (const auto* entry = TakeEntry(list->second, GamesPersistence::Get(completedGame.Id).RewardIndex))
            return ConvertRewardToItem(completedGame, gameMode, leaguesGameOutcome, *entry);
    if (const auto* entry = TakeEntry(config.GlobalList, Persistence::GlobalRewardIndex()))
        return ConvertRewardToItem(completedGame, gameMode, leaguesGameOutcome, *entry);
    return FallbackItem(gameMode, leaguesGameOutcome);
}

Item RewardDropManager::FallbackItem(GameMode gameMode, Leagues::LeaguesGameOutcome leaguesGameOutcome) {
    using Leagues::LeaguesGameOutcome;
    if (GameModeMethods::IsStandard(gameMode))
        return ItemCoins{RemoteConfigManager::GetInt(RemoteConfigManager::STANDARD_GAME_COINS_REWARD)};
    if (gameMode == GameMode::Leagues) {
        if (leaguesGameOutcome == LeaguesGameOutcome::Win)
            return ItemCoins{RemoteConfigManager::GetInt(RemoteConfigManager::LEAGUES_WIN_COINS_REWARD)};
        if (leaguesGameOutcome == LeaguesGameOutcome::Draw)
            return ItemCoins{RemoteConfigManager::GetInt(RemoteConfigManager::LEAGUES_DRAW_COINS_REWARD)};
        // Also reached with the default outcome NothingYet, so a leagues caller has to pass the
        // real outcome to get the win or draw amount.
        return ItemCoins{RemoteConfigManager::GetInt(RemoteConfigManager::LEAGUES_LOSS_COINS_REWARD)};
    }
    return ItemCoins{50};
}

Item RewardDropManager::ConvertRewardToItem(const GameData& game, GameMode gameMode,
                                            Leagues::LeaguesGameOutcome leaguesGameOutcome,
                                            const RewardDropConfig::Reward& reward) {
    using Config = RewardDropConfig;
    // The branches are `if constexpr` because the entry types have different members.
    // CustomizationAny shares the branch of CustomizationGameAny, so it too draws from the
    // completed game alone.
    return std::visit(
        [&](const auto& entry) -> Item {
            using T = std::decay_t<decltype(entry)>;
            if constexpr (std::is_same_v<T, Config::CoinsReward>)
                return ItemCoins{entry.Amount};
            else if constexpr (std::is_same_v<T, Config::AvatarReward>)
                return GetAvatar(entry.CoinsFallback);
            else if constexpr (std::is_same_v<T, Config::CustomizationGameAnyReward> ||
                               std::is_same_v<T, Config::CustomizationAnyReward>)
                return GetGameOrAnyCustomization(game, entry.CoinsFallback);
            else if constexpr (std::is_same_v<T, Config::CustomizationSpecificReward>)
                return GetSpecificOrAnyCustomization(game, entry.CustomizationId, entry.ValueId, entry.CoinsFallback);
            else // Any, and an entry that is none of the known kinds
                return FallbackItem(gameMode, leaguesGameOutcome);
        },
        reward);
}

Item RewardDropManager::GetAvatar(int coinsFallback) {
    std::vector<std::string> locked = Avatars::AvatarsManager::GetLockedAvatarIds();
    if (locked.empty())
        return ItemCoins{coinsFallback};
    // Shuffling and taking the first is the random pick; `locked` is a local vector, so its order
    // matters to nobody else.
    ZintTools::ShuffleUtil::ShuffleListFisherYates(locked);
    return ItemAvatar{locked.front()};
}

Item RewardDropManager::GetGameOrAnyCustomization(const GameData& gameData, int coinsFallback) {
    std::vector<ItemCustomization> candidates;
    for (const CustomizationData& data : gameData.Customizations)
        for (const Customization& value : data.Customizations)
            if (value.CanBeReward && !CustomizationsManager::IsUnlocked(data.Id, value.Id))
                candidates.push_back({data.Id, value.Id});
    if (candidates.empty())
        return ItemCoins{coinsFallback};
    ZintTools::ShuffleUtil::ShuffleListFisherYates(candidates);
    return candidates.front();
}

Item RewardDropManager::GetSpecificOrAnyCustomization(const GameData& gameData, const std::string& customizationId,
                                                      const std::string& valueId, int coinsFallback) {
    // A value named by the entry is given as it stands while locked, with no look at CanBeReward
    // or at whether it belongs to `gameData`. Once it is unlocked, the completed game's random
    // draw takes over, with its own coin fallback.
    if (CustomizationsManager::IsUnlocked(customizationId, valueId))
        return GetGameOrAnyCustomization(gameData, coinsFallback);
    return ItemCustomization{customizationId, valueId};
}

// `reward` is not const because the coin branch stores its transaction in it; the other two
// branches leave the item unchanged.
void RewardDropManager::ApplyReward(Item& reward, const std::string& sourceId) {
    if (auto* coins = std::get_if<ItemCoins>(&reward))
        coins->Transaction = CoinsManager::Add(coins->Amount, sourceId, true);
    else if (const auto* avatar = std::get_if<ItemAvatar>(&reward))
        Avatars::AvatarsManager::SetIsLocked(avatar->AvatarId, false);
    else if (const auto* value = std::get_if<ItemCustomization>(&reward))
        CustomizationsManager::UnlockCustomization(value->CustomizationId, value->ValueId);
}

std::vector<std::string> RewardDropManager::AvatarMachineItemIds(const std::string& rewardedAvatarId) {
    std::vector<std::string> ids;
    for (const auto& definition : Avatars::AvatarsManager::Config().Definitions)
        if (definition.Id == rewardedAvatarId || Avatars::AvatarsManager::IsLocked(definition.Id))
            ids.push_back(definition.Id);
    return ids;
}

std::vector<std::string> RewardDropManager::CustomizationMachineItemIds(const ItemCustomization& reward) {
    std::vector<std::string> candidates;
    for (const GameData& game : AppConfig::Instance().Games)
        for (const CustomizationData& data : game.Customizations)
            for (const Customization& value : data.Customizations)
                if (value.CanBeReward && !CustomizationsManager::IsUnlocked(data.Id, value.Id))
                    candidates.push_back(data.Id + "|" + value.Id);
    ZintTools::ShuffleUtil::ShuffleListFisherYates(candidates);
    // Cut after the shuffle, so the 20 that stay are a random choice and not the first games'
    // values. Of 35 candidates 20 remain, and adding the reward below can make it 21.
    if (candidates.size() > 20)
        candidates.resize(20);
    const std::string rewarded = reward.CustomizationId + "|" + reward.ValueId;
    if (std::find(candidates.begin(), candidates.end(), rewarded) == candidates.end())
        candidates.push_back(rewarded);
    return candidates;
}

} // namespace Zintworks::Duomino
