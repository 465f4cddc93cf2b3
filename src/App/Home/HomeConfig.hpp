#pragma once
// The remote documents of the home screen: the look of the thumbnails ("GAME_THUMBS_CONFIG") and the categories of
// the list ("HOME_LIST_CONFIG"). Each model declares its fields once for JSON (a field left out of a document keeps
// its default-built value) and gives its built-in default through GetDefault(), a new object on every call.

#include "Engine/Core/Json.hpp"
#include "Systems/RemoteModel.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Zintworks::Duomino {

// "GAME_THUMBS_CONFIG"
struct GameThumbsConfig {
    struct ThumbnailOverride {
        std::string GameId;
        std::string NewThumbnail; // a sprite name
        std::string NewAccentColor;
        bool IsTitleLight = false;
    };
    int TitleFontSize = 60;
    std::vector<ThumbnailOverride> ThumbnailOverrides;

    static GameThumbsConfig GetDefault();
    // The values each number may take (Systems/RemoteModel.hpp).
    static ZintTools::RemoteRanges Ranges() { return {{"TitleFontSize", 10, 200}}; }
    // Read once per process: the default without a remote source, else the source's document.
    static const GameThumbsConfig& Instance();
    // Forgets the read model (tests, and a fresh app in the same process).
    static void ResetInstance();
};

// "HOME_LIST_CONFIG"
struct HomeListConfig {
    enum class CategoryType { Default = 0, PlayAgain = 1, RecommendedForYou = 2 };
    struct Category {
        CategoryType Type = CategoryType::Default;
        std::string Name;
        std::string Icon;
        std::string NameColorOverride;
        std::vector<std::string> GameIds;
        std::vector<std::string> SpecialGameModeIds;
    };
    std::vector<Category> DefaultCategories;
    // By the name of a home tab's mode ("Leagues", "Standard2Player", ...): the categories of that tab.
    std::optional<std::map<std::string, std::vector<Category>>> GameModeOverrides;

    static HomeListConfig GetDefault();
    // The values each number may take (Systems/RemoteModel.hpp).
    static ZintTools::RemoteRanges Ranges() { return {{"**", 0, 2}}; }
    // The categories of a tab: its override when there is one, else the default ones.
    const std::vector<Category>& CategoriesFor(const std::string& gameModeName) const;
};

NLOHMANN_JSON_SERIALIZE_ENUM(HomeListConfig::CategoryType, {
                                                               {HomeListConfig::CategoryType::Default, 0},
                                                               {HomeListConfig::CategoryType::PlayAgain, 1},
                                                               {HomeListConfig::CategoryType::RecommendedForYou, 2},
                                                           })
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameThumbsConfig::ThumbnailOverride, GameId, NewThumbnail,
                                                NewAccentColor, IsTitleLight)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameThumbsConfig, TitleFontSize, ThumbnailOverrides)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(HomeListConfig::Category, Type, Name, Icon, NameColorOverride, GameIds,
                                                SpecialGameModeIds)

void to_json(Engine::Json& json, const HomeListConfig& config);
void from_json(const Engine::Json& json, HomeListConfig& config);

} // namespace Zintworks::Duomino
