/*
 * Translates reward entries between JSON and the Reward variant, and supplies the default
 * configuration. Writing puts the qualified name of the held kind in "$type" with the members
 * beside it; reading cuts that name down, looks it up in KindNames and lets ReadKind build the
 * alternative at the same position. An entry that fails on the way becomes an UnknownReward around
 * its JSON, so a bad entry does not shift the positions of those behind it.
 */
#include "App/Meta/RewardDrops/RewardDropConfig.hpp"
#include "Engine/Core/Log.hpp"

#include <array>
#include <string_view>

namespace Zintworks::Duomino {

namespace {
using Reward = RewardDropConfig::Reward;

constexpr std::string_view Prefix = "Zintworks.Duomino.RewardDropConfig+";
constexpr std::string_view Assembly = ", Duomino";
// The kinds in the order of the variant, which is also the order of their `Type` values.
constexpr std::array<std::string_view, 6> KindNames = {"AnyReward",
                                                       "CoinsReward",
                                                       "AvatarReward",
                                                       "CustomizationGameAnyReward",
                                                       "CustomizationAnyReward",
                                                       "CustomizationSpecificReward"};

// Turns the run-time `kind` into a variant index known at compile time by counting Index up: kind
// 2 passes through ReadKind<0> and ReadKind<1> and is read as AvatarReward in ReadKind<2>.
// `reward` is assigned only on success.
template <std::size_t Index>
bool ReadKind(std::size_t kind, const Engine::Json& json, Reward& reward) {
    if constexpr (Index < KindNames.size()) {
        if (kind != Index)
            return ReadKind<Index + 1>(kind, json, reward);
        // A member missing from the JSON keeps its default, so an entry without `Type` has the
        // right one and passes the check below.
        auto value = json.get<std::variant_alternative_t<Index, Reward>>();
        // The declared kind and the entry's own Type must agree.
        if (static_cast<std::size_t>(value.Type) != Index)
            return false;
        reward = std::move(value);
        return true;
    } else {
        return false;
    }
}
} // namespace

RewardDropConfig RewardDropConfig::GetDefault() {
    RewardDropConfig config;
    config.RewardRollerRollDuration = 0.15f;
    // Whether a match takes this one entry or runs past the end of the list, the result is the
    // fallback coins.
    config.GlobalList.Rewards.push_back(AnyReward{});
    return config;
}

std::string RewardDropConfig::TypeName(const Reward& reward) {
    // UnknownReward has index 6, one past the last name, and so gets an empty name.
    if (reward.index() >= KindNames.size())
        return {};
    return std::string(Prefix) + std::string(KindNames[reward.index()]) + std::string(Assembly);
}

void to_json(Engine::Json& json, const RewardDropConfig::Reward& reward) {
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, RewardDropConfig::UnknownReward>) {
                json = value.Document;
            } else {
                json = Engine::Json::object();
                json["$type"] = RewardDropConfig::TypeName(reward);
                json.update(Engine::Json(value));
            }
        },
        reward);
}

void from_json(const Engine::Json& json, RewardDropConfig::Reward& reward) {
    // Set first, so that each early return below leaves an unknown entry.
    reward = RewardDropConfig::UnknownReward(json);
    if (!json.is_object() || !json.contains("$type") || !json["$type"].is_string())
        return;
    std::string_view name = json["$type"].get_ref<const std::string&>();
    // "Zintworks.Duomino.RewardDropConfig+CoinsReward, Duomino" is cut at the comma and then loses
    // the prefix, which leaves "CoinsReward", kind 1. Without a comma the whole string is used.
    name = name.substr(0, name.find(','));
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    if (name.substr(0, Prefix.size()) != Prefix)
        return;
    name.remove_prefix(Prefix.size());
    for (std::size_t kind = 0; kind < KindNames.size(); ++kind)
        if (KindNames[kind] == name) {
            try {
                if (!ReadKind<0>(kind, json, reward))
                    reward = RewardDropConfig::UnknownReward(json);
            } catch (const std::exception& e) {
                Engine::Log::Warning("A reward entry of kind {} does not read: {}", name, e.what());
                reward = RewardDropConfig::UnknownReward(json);
            }
            return;
        }
}

} // namespace Zintworks::Duomino
