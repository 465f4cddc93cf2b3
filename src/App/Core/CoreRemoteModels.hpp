#pragma once
// The remote documents of the app core: the banner thresholds, the game prices, the games locked at the first
// launch, the customization prices and the customizations locked at the first launch. Each model is named after its
// key, declares its fields once for JSON (a field left out of a document keeps its value in a default-built model:
// zero, or an empty list), and gives its built-in default through GetDefault(), a new object on every call. All id
// comparisons are exact.

#include "Engine/Core/Json.hpp"
#include "Systems/RemoteModel.hpp"

#include <climits>
#include <string>
#include <string_view>
#include <vector>

namespace Zintworks::Duomino {

// "BANNER_ADS_CONFIG"
struct BannerAdsConfigModel {
    struct GameConfig {
        std::string GameId;
        int GamesStartedThreshold = 0;
    };
    int TotalGamesStartedThreshold = 0;
    std::vector<GameConfig> Games;

    bool ShouldShowBanner(std::string_view gameId) const;
    // The threshold of the first entry of the game, else the largest int.
    int GetGamesStartedThreshold(std::string_view gameId) const;
    static BannerAdsConfigModel GetDefault();
    // The values each number may take (Systems/RemoteModel.hpp).
    static ZintTools::RemoteRanges Ranges() { return {{"**", 0, 2147483647}}; }
};

// "GAME_PRICES_CONFIG"
struct GamePricesConfigModel {
    struct GamePrice {
        std::string GameId;
        int Price = 0; // coins
    };
    std::vector<GamePrice> GamePrices;

    // The price of the first entry of the game, else -1.
    int GetPrice(std::string_view gameId) const;
    static GamePricesConfigModel GetDefault();
    // The values each number may take (Systems/RemoteModel.hpp).
    static ZintTools::RemoteRanges Ranges() { return {{"**", -1, 10000000}}; }
};

// "LOCKED_GAMES_CONFIG"
struct LockedGamesConfigModel {
    std::vector<std::string> LockedGameIds;
    static LockedGamesConfigModel GetDefault();
};

// "CUSTOMIZATION_PRICES_CONFIG"
struct CustomizationPricesConfigModel {
    // The value id whose row prices one roll of the item machine over a customization's locked values.
    static inline const std::string ROLL_RANDOM_KEY = "ROLL_RANDOM";
    struct CustomizationPrice {
        std::string CustomizationId;
        std::string ValueId;
        int Price = 0; // coins
    };
    std::vector<CustomizationPrice> CustomizationPrices;

    // The price of the first row with both ids, else -1.
    int GetPrice(std::string_view customizationId, std::string_view valueId) const;
    int GetRollRandomPrice(std::string_view customizationId) const {
        return GetPrice(customizationId, ROLL_RANDOM_KEY);
    }
    static CustomizationPricesConfigModel GetDefault();
    // The values each number may take (Systems/RemoteModel.hpp).
    static ZintTools::RemoteRanges Ranges() { return {{"**", -1, 10000000}}; }
};

// "LOCKED_CUSTOMIZATIONS_CONFIG"
struct LockedCustomizationsConfigModel {
    struct LockedCustomization {
        std::string CustomizationId;
        std::string ValueId;
    };
    std::vector<LockedCustomization> LockedCustomizations;
    static LockedCustomizationsConfigModel GetDefault();
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BannerAdsConfigModel::GameConfig, GameId, GamesStartedThreshold)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BannerAdsConfigModel, TotalGamesStartedThreshold, Games)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GamePricesConfigModel::GamePrice, GameId, Price)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GamePricesConfigModel, GamePrices)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LockedGamesConfigModel, LockedGameIds)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CustomizationPricesConfigModel::CustomizationPrice, CustomizationId,
                                                ValueId, Price)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CustomizationPricesConfigModel, CustomizationPrices)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LockedCustomizationsConfigModel::LockedCustomization, CustomizationId,
                                                ValueId)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LockedCustomizationsConfigModel, LockedCustomizations)

} // namespace Zintworks::Duomino
