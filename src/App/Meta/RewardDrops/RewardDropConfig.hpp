#pragma once
// "REWARD_DROP_CONFIG": which reward a finished match drops. A per-game list and a global list are taken entry by
// entry, one entry per rewarded match, and coins when both are used up. The lists hold entries of six kinds; in the
// document each entry names its kind in "$type" (the model's qualified type name and assembly, as the remote
// documents carry derived models) and repeats it as `Type`. Only the six kinds below are built: an entry of any other
// "$type", one whose `Type` disagrees, or one whose members do not read, is kept as an unknown entry, which uses up
// its position and gives the fallback coins. A list or map left out of a document is empty.

#include "Engine/Core/Json.hpp"
#include "Systems/RemoteModel.hpp"

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace Zintworks::Duomino {

struct RewardDropConfig {
    enum class Type {
        Any = 0,
        Coins = 1,
        Avatar = 2,
        CustomizationGameAny = 3,
        CustomizationAny = 4,
        CustomizationSpecific = 5,
    };

    // The fallback coins of the mode and outcome.
    struct AnyReward {
        RewardDropConfig::Type Type = RewardDropConfig::Type::Any;
    };
    struct CoinsReward {
        RewardDropConfig::Type Type = RewardDropConfig::Type::Coins;
        int Amount = 0;
    };
    // A random locked avatar, else the fallback.
    struct AvatarReward {
        RewardDropConfig::Type Type = RewardDropConfig::Type::Avatar;
        int CoinsFallback = 0;
    };
    // A random locked reward value of the completed game, else the fallback.
    struct CustomizationGameAnyReward {
        RewardDropConfig::Type Type = RewardDropConfig::Type::CustomizationGameAny;
        int CoinsFallback = 0;
    };
    struct CustomizationAnyReward {
        RewardDropConfig::Type Type = RewardDropConfig::Type::CustomizationAny;
        int CoinsFallback = 0;
    };
    // That value while it is locked; once unlocked, as CustomizationGameAny.
    struct CustomizationSpecificReward {
        RewardDropConfig::Type Type = RewardDropConfig::Type::CustomizationSpecific;
        std::string CustomizationId;
        std::string ValueId;
        int CoinsFallback = 0;
    };
    // An entry that is none of the six kinds; its document is kept as it came.
    // Not an aggregate, so that no other type converts to it through its document.
    struct UnknownReward {
        UnknownReward() = default;
        explicit UnknownReward(Engine::Json document) : Document(std::move(document)) {}
        Engine::Json Document;
    };

    using Reward = std::variant<AnyReward, CoinsReward, AvatarReward, CustomizationGameAnyReward,
                                CustomizationAnyReward, CustomizationSpecificReward, UnknownReward>;

    struct RewardList {
        std::vector<Reward> Rewards;
    };

    bool AdsAfterNonCoinRewards = false; // show points after avatar and customization rewards too
    int RewardRollerRolls = 0;           // icon flips before the reveal
    float RewardRollerRollDuration = 0;  // seconds per flip
    bool ShowCustomizeButton = false;    // the item machine offers a customize button for the reward
    bool SkipRollOnCoinRewards = false;  // a coin reward is revealed without flips
    RewardList GlobalList;               // taken after the game's own list
    std::map<std::string, RewardList> GameLists;

    static RewardDropConfig GetDefault();
    // The values each number may take (Systems/RemoteModel.hpp).
    static ZintTools::RemoteRanges Ranges() {
        return {{"RewardRollerRolls", 0, 100}, {"RewardRollerRollDuration", 0, 5}, {"**", 0, 10000000}};
    }
    // The qualified type name written in "$type" for each kind, such as
    // "Zintworks.Duomino.RewardDropConfig+CoinsReward, Duomino"; reading compares the part before the comma.
    static std::string TypeName(const Reward& reward);
};

void to_json(Engine::Json& json, const RewardDropConfig::Reward& reward);
void from_json(const Engine::Json& json, RewardDropConfig::Reward& reward);

NLOHMANN_JSON_SERIALIZE_ENUM(RewardDropConfig::Type, {
                                                         {RewardDropConfig::Type::Any, 0},
                                                         {RewardDropConfig::Type::Coins, 1},
                                                         {RewardDropConfig::Type::Avatar, 2},
                                                         {RewardDropConfig::Type::CustomizationGameAny, 3},
                                                         {RewardDropConfig::Type::CustomizationAny, 4},
                                                         {RewardDropConfig::Type::CustomizationSpecific, 5},
                                                     })
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RewardDropConfig::AnyReward, Type)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RewardDropConfig::CoinsReward, Type, Amount)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RewardDropConfig::AvatarReward, Type, CoinsFallback)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RewardDropConfig::CustomizationGameAnyReward, Type, CoinsFallback)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RewardDropConfig::CustomizationAnyReward, Type, CoinsFallback)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RewardDropConfig::CustomizationSpecificReward, Type, CustomizationId,
                                                ValueId, CoinsFallback)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RewardDropConfig::RewardList, Rewards)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RewardDropConfig, AdsAfterNonCoinRewards, RewardRollerRolls,
                                                RewardRollerRollDuration, ShowCustomizeButton, SkipRollOnCoinRewards,
                                                GlobalList, GameLists)

} // namespace Zintworks::Duomino
