/*
 * Gives the built-in defaults of the two home documents, holds the thumbnail config for the
 * process and converts the list config to and from JSON. Instance fills the held optional on its
 * first call and hands out a reference into it; ResetInstance empties it, so that the next call
 * reads anew. The override map is written only when there is one, which keeps a missing map
 * distinct from an empty one.
 */
#include "App/Home/HomeConfig.hpp"

#include "App/Core/RemoteConfigManager.hpp"
#include "Systems/Registries.hpp"

namespace Zintworks::Duomino {

namespace {
std::optional<GameThumbsConfig>& Held() {
    static std::optional<GameThumbsConfig> held;
    return held;
}

HomeListConfig::Category Games(std::string name, std::vector<std::string> ids) {
    HomeListConfig::Category category;
    category.Name = std::move(name);
    category.GameIds = std::move(ids);
    return category;
}

HomeListConfig::Category Modes(std::string name, std::vector<std::string> ids) {
    HomeListConfig::Category category;
    category.Name = std::move(name);
    category.SpecialGameModeIds = std::move(ids);
    return category;
}
} // namespace

GameThumbsConfig GameThumbsConfig::GetDefault() {
    GameThumbsConfig config;
    config.ThumbnailOverrides.push_back({"DIE_LAST", "DieLast_thumbnail_10", "#400728", true});
    return config;
}

const GameThumbsConfig& GameThumbsConfig::Instance() {
    auto& held = Held();
    // The choice is made once: a source added after this first read goes unnoticed until
    // ResetInstance.
    if (!held) {
        if (ZintTools::RemoteConfig::GetSourceCount() == 0)
            held = GetDefault();
        else
            held = RemoteConfigManager::GetJson<GameThumbsConfig>(RemoteConfigManager::GAME_THUMBS_CONFIG);
    }
    return *held;
}

void GameThumbsConfig::ResetInstance() {
    // This destroys the held config, so references taken from Instance earlier must not be used
    // afterwards.
    Held().reset();
}

HomeListConfig HomeListConfig::GetDefault() {
    HomeListConfig config;
    config.DefaultCategories = {
        Games("Tic Tac Toe", {"TIC_TAC_TOE", "ULTIMATE_TIC_TAC_TOE"}),
        Games("Joysticks", {"DIE_LAST", "CAR_RACE", "BLOB_SHOOTER", "SPIN_WARS"}),
        Games("Top Games", {"KNIFE_THROW", "PLATFORMER", "DALGONA", "HOT_POTATO"}),
        Games("Sport", {"FAST_WALKING", "BIKE_RACE", "HAMMER_THROW", "POOL", "ARCHERY", "PING_PONG", "GOLF"}),
        Games("Arcade", {"FLAPPY_FRIENDS", "STACKS", "POP_IT", "QUICK_SNACKS", "BREAD_CUT", "HAMMER_HIT", "RED_HANDS",
                         "AIR_HOCKEY", "PRESENT_GRABBERS"}),
        Modes("Special Modes", {"ARCADE_TOURNAMENT"}),
        Games("Memory", {"MEMORY", "NUMBER_MEMORY"}),
        Games("Abstract Strategy", {"SOS", "CONNECT_FOUR", "DOTS_AND_BOXES"}),
        Games("Board", {"CHESS", "DISC_POOL", "LUDO"}),
    };
    // An override replaces the default list as a whole, so "Leagues" repeats the categories it
    // keeps. Here the "Top Games" are part of "Arcade", and "Sport" goes without GOLF.
    config.GameModeOverrides = std::map<std::string, std::vector<Category>>{
        {"Leagues",
         {
             Games("Arcade",
                   {"KNIFE_THROW", "PLATFORMER", "POP_IT", "DALGONA", "STACKS", "FLAPPY_FRIENDS", "HOT_POTATO",
                    "QUICK_SNACKS", "AIR_HOCKEY", "HAMMER_HIT", "BREAD_CUT", "RED_HANDS", "PRESENT_GRABBERS"}),
             Games("Tic Tac Toe", {"TIC_TAC_TOE", "ULTIMATE_TIC_TAC_TOE"}),
             Games("Joysticks", {"DIE_LAST", "CAR_RACE", "BLOB_SHOOTER", "SPIN_WARS"}),
             Games("Memory", {"MEMORY", "NUMBER_MEMORY"}),
             Modes("Special Modes", {"ARCADE_TOURNAMENT"}),
             Games("Sport", {"POOL", "HAMMER_THROW", "ARCHERY", "FAST_WALKING", "BIKE_RACE", "PING_PONG"}),
             Games("Abstract Strategy", {"SOS", "CONNECT_FOUR", "DOTS_AND_BOXES"}),
             Games("Board", {"CHESS", "DISC_POOL", "LUDO"}),
         }},
    };
    return config;
}

// The name must match exactly: "Leagues" finds its override, "leagues" gets the default list. An
// override with no categories is returned as it is, without falling back. The reference points
// into this config and lives no longer than it does.
const std::vector<HomeListConfig::Category>& HomeListConfig::CategoriesFor(const std::string& gameModeName) const {
    if (GameModeOverrides) {
        const auto found = GameModeOverrides->find(gameModeName);
        if (found != GameModeOverrides->end())
            return found->second;
    }
    return DefaultCategories;
}

void to_json(Engine::Json& json, const HomeListConfig& config) {
    json = Engine::Json::object();
    json["DefaultCategories"] = config.DefaultCategories;
    if (config.GameModeOverrides)
        json["GameModeOverrides"] = *config.GameModeOverrides;
}

void from_json(const Engine::Json& json, HomeListConfig& config) {
    // Starting from an empty config keeps old values from surviving where the document lacks a
    // key. A key whose value has the wrong kind is treated like a missing one.
    config = {};
    if (const auto found = json.find("DefaultCategories"); found != json.end() && found->is_array())
        config.DefaultCategories = found->get<std::vector<HomeListConfig::Category>>();
    if (const auto found = json.find("GameModeOverrides"); found != json.end() && found->is_object())
        config.GameModeOverrides = found->get<std::map<std::string, std::vector<HomeListConfig::Category>>>();
}

} // namespace Zintworks::Duomino
