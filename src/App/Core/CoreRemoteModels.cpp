/*
 * Looks up banner rules and prices in the remote configuration models and supplies the built-in
 * defaults for them. Lookups walk the rows in order and take the first match, and an id that is
 * not listed gets a fixed answer instead of an error: no banner, the largest threshold or a price
 * of -1. Prices and locks are separate lists joined by nothing but their id strings, so a change
 * to one usually needs a look at the other.
 */
#include "App/Core/CoreRemoteModels.hpp"

namespace Zintworks::Duomino {

// Being listed is the whole test. The number of games started plays no part here, so LUDO gives
// true in the defaults even before its first match; a caller that cares about the threshold has to
// ask for it separately.
bool BannerAdsConfigModel::ShouldShowBanner(std::string_view gameId) const {
    for (const GameConfig& game : Games)
        if (game.GameId == gameId)
            return true;
    return false;
}

int BannerAdsConfigModel::GetGamesStartedThreshold(std::string_view gameId) const {
    for (const GameConfig& game : Games)
        if (game.GameId == gameId)
            return game.GamesStartedThreshold;
    // The largest int stands for a threshold that a count of started games will not exceed, so an
    // unlisted game needs no special case in a comparison.
    return INT_MAX;
}

BannerAdsConfigModel BannerAdsConfigModel::GetDefault() {
    // Each row is a game id and its games-started threshold. LUDO, CHESS and DISC_POOL have 1 and
    // the other six have 2; a game without a row, such as AIR_HOCKEY, gets no banner by default.
    return {9,
            {
                {"TIC_TAC_TOE", 2},
                {"ULTIMATE_TIC_TAC_TOE", 2},
                {"MEMORY", 2},
                {"SOS", 2},
                {"LUDO", 1},
                {"CONNECT_FOUR", 2},
                {"DOTS_AND_BOXES", 2},
                {"CHESS", 1},
                {"DISC_POOL", 1},
            }};
}

int GamePricesConfigModel::GetPrice(std::string_view gameId) const {
    for (const GamePrice& price : GamePrices)
        if (price.GameId == gameId)
            return price.Price;
    // Means that no price is listed, which differs from a price of 0. Callers must check for it
    // before doing sums with the result, or a purchase would work with a negative amount.
    return -1;
}

GamePricesConfigModel GamePricesConfigModel::GetDefault() {
    // The twelve ids are the same as in the default list of locked games below. A game added to
    // that list without a row here would be locked with GetPrice giving -1, and a row here alone
    // would price a game that is not locked by default.
    return {{
        {"ULTIMATE_TIC_TAC_TOE", 5000},
        {"NUMBER_MEMORY", 1000},
        {"DOTS_AND_BOXES", 1000},
        {"HAMMER_THROW", 1000},
        {"AIR_HOCKEY", 1000},
        {"POP_IT", 1000},
        {"BIKE_RACE", 1000},
        {"PING_PONG", 1000},
        {"QUICK_SNACKS", 1000},
        {"ARCHERY", 1000},
        {"HOT_POTATO", 1000},
        {"SPIN_WARS", 1500},
    }};
}

LockedGamesConfigModel LockedGamesConfigModel::GetDefault() {
    // The order differs in no way from the price rows above, which makes the two easy to compare,
    // but the price lookup goes by id and does not depend on it.
    return {{"ULTIMATE_TIC_TAC_TOE", "NUMBER_MEMORY", "DOTS_AND_BOXES", "HAMMER_THROW", "AIR_HOCKEY", "POP_IT",
             "BIKE_RACE", "PING_PONG", "QUICK_SNACKS", "ARCHERY", "HOT_POTATO", "SPIN_WARS"}};
}

int CustomizationPricesConfigModel::GetPrice(std::string_view customizationId, std::string_view valueId) const {
    // Both ids must match, because value ids repeat between customizations. In the defaults KATANA
    // costs 300 as a POOL_CUE and 600 as a KNIFE_THROW_KNIFE, and BOARD_SIZE_7X7 costs 500, 1500
    // or 1000 depending on the game; matching the value alone would return whichever row came
    // first.
    for (const CustomizationPrice& price : CustomizationPrices)
        if (price.CustomizationId == customizationId && price.ValueId == valueId)
            return price.Price;
    return -1;
}

// CAR_RACE_CAR's CAR_2 is locked at the first launch but has no price: it is won, not bought.
CustomizationPricesConfigModel CustomizationPricesConfigModel::GetDefault() {
    // Each row is a customization id, a value id and a price, all found by exact text, so a
    // misspelt id shows up as a price of -1 and not as an error. The ROLL_RANDOM rows price an
    // entry that the locked list below does not contain; six customizations have one, and the
    // three board sizes with prices for SOS, DOTS_AND_BOXES and MEMORY do not. A pair should
    // appear once, since a second row for it would never be reached.
    return {{
        {"TIC_TAC_TOE_BOARD_SIZE", "BOARD_SIZE_7X7", 500},
        {"TIC_TAC_TOE_THEME", "ROLL_RANDOM", 900},
        {"TIC_TAC_TOE_THEME", "GLOW", 500},
        {"TIC_TAC_TOE_THEME", "CHALK", 1000},
        {"TIC_TAC_TOE_THEME", "WOOD", 1000},
        {"MEMORY_BOARD_SIZE", "BOARD_SIZE_5X6", 1500},
        {"MEMORY_THEME", "ROLL_RANDOM", 900},
        {"MEMORY_THEME", "ANIMALS", 500},
        {"MEMORY_THEME", "ALPHABET", 1000},
        {"MEMORY_THEME", "TRANSPORTATION", 1000},
        {"SOS_BOARD_SIZE", "BOARD_SIZE_7X7", 1500},
        {"SOS_BOARD_SIZE", "BOARD_SIZE_9X9", 3000},
        {"DOTS_AND_BOXES_BOARD_SIZE", "BOARD_SIZE_7X7", 1000},
        {"DOTS_AND_BOXES_BOARD_SIZE", "BOARD_SIZE_8X8", 2000},
        {"DOTS_AND_BOXES_BOARD_SIZE", "BOARD_SIZE_9X9", 3000},
        {"RED_HANDS_SKIN", "ROLL_RANDOM", 600},
        {"RED_HANDS_SKIN", "BRUISED", 500},
        {"RED_HANDS_SKIN", "TATTOOED", 500},
        {"RED_HANDS_SKIN", "ZOMBIE", 1000},
        {"RED_HANDS_SKIN", "CAT", 1000},
        {"RED_HANDS_SKIN", "DOG", 1000},
        {"RED_HANDS_SKIN", "BEAR", 1000},
        {"RED_HANDS_SKIN", "PANDA", 1000},
        {"RED_HANDS_SKIN", "DINO", 1000},
        {"RED_HANDS_SKIN", "XRAY", 2000},
        {"RED_HANDS_SKIN", "ALIEN", 2000},
        {"RED_HANDS_SKIN", "FLYSWAT", 2000},
        {"RED_HANDS_SKIN", "FREDDY", 5000},
        {"RED_HANDS_SKIN", "HOOK", 5000},
        {"RED_HANDS_SKIN", "IRONMAN", 5000},
        {"RED_HANDS_SKIN", "MICKEY", 1000},
        {"RED_HANDS_SKIN", "SKELETON", 2000},
        {"RED_HANDS_SKIN", "THANOS", 5000},
        {"RED_HANDS_SKIN", "WOLVERINE", 5000},
        {"RED_HANDS_SKIN", "HORSE", 9000},
        {"CAR_RACE_CAR", "ROLL_RANDOM", 800},
        {"CAR_RACE_CAR", "CAR_3", 1000},
        {"CAR_RACE_CAR", "CAR_4", 1000},
        {"CAR_RACE_CAR", "CAR_5", 1000},
        {"CAR_RACE_CAR", "CAR_6", 2000},
        {"CAR_RACE_CAR", "CAR_7", 1000},
        {"CAR_RACE_CAR", "CAR_8", 2000},
        {"CAR_RACE_CAR", "CAR_9", 2000},
        {"CAR_RACE_CAR", "CAR_10", 3000},
        {"POOL_CUE", "ROLL_RANDOM", 600},
        {"POOL_CUE", "FLOWERS", 300},
        {"POOL_CUE", "FLAME", 300},
        {"POOL_CUE", "GOLDEN", 300},
        {"POOL_CUE", "MAGIC_WAND", 300},
        {"POOL_CUE", "PENCIL", 300},
        {"POOL_CUE", "MILITARY", 300},
        {"POOL_CUE", "VINEWOOD", 300},
        {"POOL_CUE", "ZOMBIE", 300},
        {"POOL_CUE", "BONE", 300},
        {"POOL_CUE", "EBONY", 300},
        {"POOL_CUE", "ROCKET", 300},
        {"POOL_CUE", "KATANA", 300},
        {"POOL_CUE", "LIGHTSABER", 300},
        {"POOL_CUE", "PIXEL", 300},
        {"POOL_CUE", "SILVER", 300},
        {"POOL_CUE", "TRADITIONAL", 300},
        {"POOL_CUE", "UNICORN", 300},
        {"KNIFE_THROW_KNIFE", "ROLL_RANDOM", 600},
        {"KNIFE_THROW_KNIFE", "ICE", 600},
        {"KNIFE_THROW_KNIFE", "CURVY", 600},
        {"KNIFE_THROW_KNIFE", "LIGHTSABER", 600},
        {"KNIFE_THROW_KNIFE", "BUTTERFLY_GRAY", 600},
        {"KNIFE_THROW_KNIFE", "BUTTERFLY_COLOR_1", 600},
        {"KNIFE_THROW_KNIFE", "BUTTERFLY_COLOR_2", 600},
        {"KNIFE_THROW_KNIFE", "WOODEN", 600},
        {"KNIFE_THROW_KNIFE", "BREADKNIFE", 600},
        {"KNIFE_THROW_KNIFE", "CLEAVER", 600},
        {"KNIFE_THROW_KNIFE", "KATANA", 600},
        {"KNIFE_THROW_KNIFE", "PIRATE", 600},
        {"KNIFE_THROW_KNIFE", "TRIDENT", 600},
        {"KNIFE_THROW_KNIFE", "DAGGER", 600},
    }};
}

LockedCustomizationsConfigModel LockedCustomizationsConfigModel::GetDefault() {
    // Holds the same pairs as the price list, less the ROLL_RANDOM rows and with CAR_2 added. A
    // new item that is to be bought therefore needs a row in both lists: locked without a price it
    // gives -1, as CAR_2 does, and priced without a lock it is not locked by default. The
    // RED_HANDS_SKIN rows are in a different order from their prices, so compare the lists by id
    // and not by position.
    return {{
        {"TIC_TAC_TOE_BOARD_SIZE", "BOARD_SIZE_7X7"},
        {"TIC_TAC_TOE_THEME", "GLOW"},
        {"TIC_TAC_TOE_THEME", "CHALK"},
        {"TIC_TAC_TOE_THEME", "WOOD"},
        {"MEMORY_BOARD_SIZE", "BOARD_SIZE_5X6"},
        {"MEMORY_THEME", "ANIMALS"},
        {"MEMORY_THEME", "ALPHABET"},
        {"MEMORY_THEME", "TRANSPORTATION"},
        {"SOS_BOARD_SIZE", "BOARD_SIZE_7X7"},
        {"SOS_BOARD_SIZE", "BOARD_SIZE_9X9"},
        {"DOTS_AND_BOXES_BOARD_SIZE", "BOARD_SIZE_7X7"},
        {"DOTS_AND_BOXES_BOARD_SIZE", "BOARD_SIZE_8X8"},
        {"DOTS_AND_BOXES_BOARD_SIZE", "BOARD_SIZE_9X9"},
        {"RED_HANDS_SKIN", "ZOMBIE"},
        {"RED_HANDS_SKIN", "BEAR"},
        {"RED_HANDS_SKIN", "CAT"},
        {"RED_HANDS_SKIN", "DOG"},
        {"RED_HANDS_SKIN", "TATTOOED"},
        {"RED_HANDS_SKIN", "XRAY"},
        {"RED_HANDS_SKIN", "ALIEN"},
        {"RED_HANDS_SKIN", "BRUISED"},
        {"RED_HANDS_SKIN", "PANDA"},
        {"RED_HANDS_SKIN", "DINO"},
        {"RED_HANDS_SKIN", "FLYSWAT"},
        {"RED_HANDS_SKIN", "FREDDY"},
        {"RED_HANDS_SKIN", "HOOK"},
        {"RED_HANDS_SKIN", "HORSE"},
        {"RED_HANDS_SKIN", "IRONMAN"},
        {"RED_HANDS_SKIN", "MICKEY"},
        {"RED_HANDS_SKIN", "SKELETON"},
        {"RED_HANDS_SKIN", "THANOS"},
        {"RED_HANDS_SKIN", "WOLVERINE"},
        {"CAR_RACE_CAR", "CAR_2"},
        {"CAR_RACE_CAR", "CAR_3"},
        {"CAR_RACE_CAR", "CAR_4"},
        {"CAR_RACE_CAR", "CAR_5"},
        {"CAR_RACE_CAR", "CAR_6"},
        {"CAR_RACE_CAR", "CAR_7"},
        {"CAR_RACE_CAR", "CAR_8"},
        {"CAR_RACE_CAR", "CAR_9"},
        {"CAR_RACE_CAR", "CAR_10"},
        {"POOL_CUE", "FLOWERS"},
        {"POOL_CUE", "FLAME"},
        {"POOL_CUE", "GOLDEN"},
        {"POOL_CUE", "MAGIC_WAND"},
        {"POOL_CUE", "PENCIL"},
        {"POOL_CUE", "MILITARY"},
        {"POOL_CUE", "VINEWOOD"},
        {"POOL_CUE", "ZOMBIE"},
        {"POOL_CUE", "BONE"},
        {"POOL_CUE", "EBONY"},
        {"POOL_CUE", "ROCKET"},
        {"POOL_CUE", "KATANA"},
        {"POOL_CUE", "LIGHTSABER"},
        {"POOL_CUE", "PIXEL"},
        {"POOL_CUE", "SILVER"},
        {"POOL_CUE", "TRADITIONAL"},
        {"POOL_CUE", "UNICORN"},
        {"KNIFE_THROW_KNIFE", "ICE"},
        {"KNIFE_THROW_KNIFE", "CURVY"},
        {"KNIFE_THROW_KNIFE", "LIGHTSABER"},
        {"KNIFE_THROW_KNIFE", "BUTTERFLY_GRAY"},
        {"KNIFE_THROW_KNIFE", "BUTTERFLY_COLOR_1"},
        {"KNIFE_THROW_KNIFE", "BUTTERFLY_COLOR_2"},
        {"KNIFE_THROW_KNIFE", "WOODEN"},
        {"KNIFE_THROW_KNIFE", "BREADKNIFE"},
        {"KNIFE_THROW_KNIFE", "CLEAVER"},
        {"KNIFE_THROW_KNIFE", "KATANA"},
        {"KNIFE_THROW_KNIFE", "PIRATE"},
        {"KNIFE_THROW_KNIFE", "TRIDENT"},
        {"KNIFE_THROW_KNIFE", "DAGGER"},
    }};
}

} // namespace Zintworks::Duomino
