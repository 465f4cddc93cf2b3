#pragma once
// The remote-configuration keys of the app and its table of built-in defaults, so the whole game runs without the
// remote service. InitDefaults registers every default (the core's, the registered features' and the registered
// games') on the highest-priority source before that source is initialised. The typed reads answer through that
// source and fall back to the key's built-in default when there is no source or the read fails (logged), so callers
// never see a missing value. Main thread.

#include "App/Core/RemoteDefault.hpp"
#include "Systems/Registries.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Zintworks::Duomino {

class RemoteConfigManager {
public:
    // The app's keys.
    static inline const std::string AUTO_SHOW_HOW_TO_PLAY = "AUTO_SHOW_HOW_TO_PLAY";
    static inline const std::string AUTO_OPEN_GAME_HOME_AFTER_GAME = "AUTO_OPEN_GAME_HOME_AFTER_GAME";
    static inline const std::string RATE_US_DIALOG_GAME_ID = "RATE_US_DIALOG_GAME_ID";
    static inline const std::string AUTO_PAUSE = "AUTO_PAUSE";
    static inline const std::string GAME_THUMBS_CONFIG = "GAME_THUMBS_CONFIG";
    static inline const std::string HOME_LIST_CONFIG = "HOME_LIST_CONFIG";
    static inline const std::string BOT_MODE_ENABLED = "BOT_MODE_ENABLED";
    static inline const std::string TAP_TO_SPEED_UP_ANIM_ENABLED = "TAP_TO_SPEED_UP_ANIM_ENABLED";
    static inline const std::string ALT_HOW_TO_PLAY = "ALT_HOW_TO_PLAY";
    static inline const std::string SCROLL_THROUGH_GAMES = "SCROLL_THROUGH_GAMES";
    static inline const std::string GET_ITEM_WITH_ADS_CONFIG = "GET_ITEM_WITH_ADS_CONFIG";
    static inline const std::string LOCKED_GAMES_CONFIG = "LOCKED_GAMES_CONFIG";
    static inline const std::string LOCKED_CUSTOMIZATIONS_CONFIG = "LOCKED_CUSTOMIZATIONS_CONFIG";
    static inline const std::string REWARD_DROP_CONFIG = "REWARD_DROP_CONFIG";
    static inline const std::string PLAY_AGAIN_CATEGORY_CONFIG = "PLAY_AGAIN_CATEGORY_CONFIG";
    static inline const std::string FOR_YOU_CATEGORY_CONFIG = "FOR_YOU_CATEGORY_CONFIG";
    static inline const std::string GAME_PRICES_CONFIG = "GAME_PRICES_CONFIG";
    static inline const std::string CUSTOMIZATION_PRICES_CONFIG = "CUSTOMIZATION_PRICES_CONFIG";
    static inline const std::string BANNER_ADS_CONFIG = "BANNER_ADS_CONFIG";
    static inline const std::string INTERSTITIAL_ADS_CONFIG = "INTERSTITIAL_ADS_CONFIG";
    static inline const std::string RANDOM_GAME_CONFIG = "RANDOM_GAME_CONFIG";
    static inline const std::string STANDARD_GAME_COINS_REWARD = "STANDARD_GAME_COINS_REWARD";
    static inline const std::string LEAGUES_WIN_COINS_REWARD = "LEAGUES_WIN_COINS_REWARD";
    static inline const std::string LEAGUES_DRAW_COINS_REWARD = "LEAGUES_DRAW_COINS_REWARD";
    static inline const std::string LEAGUES_LOSS_COINS_REWARD = "LEAGUES_LOSS_COINS_REWARD";
    static inline const std::string LEAGUES_SHOW_BADGE_ON_THUMBS = "LEAGUES_SHOW_BADGE_ON_THUMBS";
    static inline const std::string LEAGUES_SHOW_INFO_BEFORE_RANKED = "LEAGUES_SHOW_INFO_BEFORE_RANKED";
    static inline const std::string LEAGUES_OPEN_LEAGUES_SCREEN_ENABLED = "LEAGUES_OPEN_LEAGUES_SCREEN_ENABLED";
    static inline const std::string APP_SHARE_ANDROID_TEXT = "APP_SHARE_ANDROID_TEXT";
    static inline const std::string APP_SHARE_IOS_TEXT = "APP_SHARE_IOS_TEXT";
    static inline const std::string FREE_COINS_STORE_OFFER_CONFIG = "FREE_COINS_STORE_OFFER_CONFIG";
    static inline const std::string NOTIFICATIONS_CONFIG = "NOTIFICATIONS_CONFIG";
    static inline const std::string DAILY_SPIN_CONFIG = "DAILY_SPIN_CONFIG";
    static inline const std::string AVATARS_CONFIG = "AVATARS_CONFIG";
    static inline const std::string ARCADE_TOURNAMENT_CONFIG = "ARCADE_TOURNAMENT_CONFIG";

    // The share text's default: the product page, which App::Init takes from the deployment's settings.
    static inline std::string ShareLink = "https://example.org/duomino";

    // The core's own keys with their defaults (the documents it reads itself among them).
    static std::vector<RemoteDefault> CoreDefaults();

    // Fills the highest-priority source (a development source is registered first when there is none) with every
    // default, once per source and only before its Init: a second call for the same source, or one after its Init,
    // changes nothing. An exception from the source passes to the caller.
    static void InitDefaults();
    // Whether InitDefaults has filled a source in this process (registrations after that are too late for it).
    static bool DefaultsSet();

    // The built-in default of a key: the core's, a registered feature's or a registered game's; none for a key that
    // nothing registers.
    static std::optional<RemoteDefault> FindDefault(const std::string& key);
    // Every key with its built-in default: the core's, then the features', then the games'.
    static std::vector<RemoteDefault> AllDefaults();

    // Guarded typed reads: the source's answer, or the key's built-in default when there is no source or the read
    // throws (logged). A key that nothing registers reads as false, 0 or empty.
    static bool GetBool(const std::string& key);
    static int GetInt(const std::string& key);
    static float GetFloat(const std::string& key);
    static std::string GetString(const std::string& key);
    // A document as its model: GetDefault() with no source or when the source has nothing readable, and on a failure.
    template <class Model>
    static Model GetJson(const std::string& key) {
        try {
            return ZintTools::RemoteConfig::GetJson<Model>(key, Model::GetDefault);
        } catch (const std::exception& e) {
            LogReadFailure(key, e.what());
            return Model::GetDefault();
        }
    }

private:
    static void LogReadFailure(const std::string& key, const char* what);
};

} // namespace Zintworks::Duomino
