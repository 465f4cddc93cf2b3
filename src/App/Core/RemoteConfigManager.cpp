/*
 * Merges the defaults of the core, the features and the games into one walk, ForEachDefault, on
 * which registration, lookup and listing rest. InitDefaults passes the entries of that walk to the
 * current source and notes the source in Filled. A typed read goes through Guarded, which asks the
 * source, lets InRange check a number against its declared range, and turns to PlainDefault when
 * either step refuses. The walk collects its entries anew each time, so a lookup also sees
 * features and games registered after a source was filled.
 */
#include "App/Core/RemoteConfigManager.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/CoreRemoteModels.hpp"
#include "App/Core/Features.hpp"
#include "App/Core/InterstitialAds.hpp"
#include "Engine/Core/Log.hpp"
#include "Services/Notifications.hpp"
#include "Systems/DevelopmentSources.hpp"

#include <algorithm>
#include <memory>

namespace Zintworks::Duomino {

namespace {
// The sources filled so far, so that each receives the defaults once. Held weakly: a source that was dropped is
// forgotten, and one made later at the same address is a new source that still needs its defaults.
std::vector<std::weak_ptr<const ZintTools::IRemoteConfigSource>>& Filled() {
    static std::vector<std::weak_ptr<const ZintTools::IRemoteConfigSource>> filled;
    // Pruned at each call, so callers find only entries that were still alive a moment ago.
    filled.erase(std::remove_if(filled.begin(), filled.end(), [](const auto& source) { return source.expired(); }),
                 filled.end());
    return filled;
}

// The order matters: FindDefault keeps the first match, so a core key wins over the same key from
// a feature or a game.
template <class Visit>
void ForEachDefault(Visit&& visit) {
    for (const RemoteDefault& entry : RemoteConfigManager::CoreDefaults())
        visit(entry);
    for (const FeatureDescription& feature : Features::All())
        for (const RemoteDefault& entry : feature.RemoteDefaults)
            visit(entry);
    for (const GameData& game : AppConfig::Instance().Games)
        for (const RemoteDefault& entry : game.RemoteDefaults)
            visit(entry);
}

// The declared type must be exactly T, because std::get_if converts nothing: a key declared with
// the int 100 yields 100 when read as int, but 0 when read as float.
template <class T>
T PlainDefault(const std::string& key) {
    const std::optional<RemoteDefault> entry = RemoteConfigManager::FindDefault(key);
    if (entry)
        if (const T* value = std::get_if<T>(&entry->Default))
            return *value;
    return T{};
}

// A number outside its key's declared range (or its type's), or not finite, is refused for the default.
template <class T>
T InRange(const std::string& key, T value) {
    // bool counts as arithmetic in C++, so it is excluded by name; strings pass unchecked as well.
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        const std::optional<RemoteDefault> entry = RemoteConfigManager::FindDefault(key);
        std::string why;
        // For example, a delivered 200000 for LEAGUES_WIN_COINS_REWARD lies above its limit of
        // 100000, so the read gives the built-in 250.
        if (!ZintTools::CheckRemoteNumber(static_cast<double>(value), std::is_integral_v<T>,
                                          entry ? entry->Range : std::nullopt, why)) {
            ZintTools::LogRefusedOnce("Remote value", key, why);
            return PlainDefault<T>(key);
        }
    }
    return value;
}

template <class T, class Read>
T Guarded(const std::string& key, Read&& read) {
    // Must come before the read, which dereferences the source.
    if (ZintTools::RemoteConfig::GetSourceCount() == 0)
        return PlainDefault<T>(key);
    // Only exceptions derived from std::exception turn into the default; anything else thrown
    // reaches the caller.
    try {
        return InRange<T>(key, read(*ZintTools::RemoteConfig::GetSource()));
    } catch (const std::exception& e) {
        Engine::Log::Error("Remote value '{}' could not be read: {}", key, e.what());
        return PlainDefault<T>(key);
    }
}
} // namespace

std::vector<RemoteDefault> RemoteConfigManager::CoreDefaults() {
    // Numbers list the default, the lowest and the highest value: LEAGUES_LOSS_COINS_REWARD starts
    // at 0 and may range from 0 to 100000. ShareLink is copied at each call, so it has to be set
    // before InitDefaults for a source to receive the new text.
    return {
        RemoteDefault::Of(AUTO_SHOW_HOW_TO_PLAY, true),
        RemoteDefault::Of(AUTO_OPEN_GAME_HOME_AFTER_GAME, true),
        RemoteDefault::Of(RATE_US_DIALOG_GAME_ID, 15, 0, 1000000),
        RemoteDefault::Of(AUTO_PAUSE, false),
        RemoteDefault::Of(BOT_MODE_ENABLED, true),
        RemoteDefault::Of(TAP_TO_SPEED_UP_ANIM_ENABLED, true),
        RemoteDefault::Of(ALT_HOW_TO_PLAY, false),
        RemoteDefault::Of(SCROLL_THROUGH_GAMES, false),
        RemoteDefault::Document<LockedGamesConfigModel>(LOCKED_GAMES_CONFIG),
        RemoteDefault::Document<LockedCustomizationsConfigModel>(LOCKED_CUSTOMIZATIONS_CONFIG),
        RemoteDefault::Document<GamePricesConfigModel>(GAME_PRICES_CONFIG),
        RemoteDefault::Document<CustomizationPricesConfigModel>(CUSTOMIZATION_PRICES_CONFIG),
        RemoteDefault::Document<BannerAdsConfigModel>(BANNER_ADS_CONFIG),
        RemoteDefault::Document<InterstitialAds::InterstitialAdsConfig>(INTERSTITIAL_ADS_CONFIG),
        RemoteDefault::Of(STANDARD_GAME_COINS_REWARD, 100, 0, 100000),
        RemoteDefault::Of(LEAGUES_WIN_COINS_REWARD, 250, 0, 100000),
        RemoteDefault::Of(LEAGUES_DRAW_COINS_REWARD, 100, 0, 100000),
        RemoteDefault::Of(LEAGUES_LOSS_COINS_REWARD, 0, 0, 100000),
        RemoteDefault::Of(LEAGUES_SHOW_BADGE_ON_THUMBS, true),
        RemoteDefault::Of(LEAGUES_SHOW_INFO_BEFORE_RANKED, false),
        RemoteDefault::Of(LEAGUES_OPEN_LEAGUES_SCREEN_ENABLED, true),
        RemoteDefault::Of(APP_SHARE_ANDROID_TEXT, ShareLink),
        RemoteDefault::Of(APP_SHARE_IOS_TEXT, ShareLink),
        RemoteDefault::Document<Notifications::NotificationsConfig>(NOTIFICATIONS_CONFIG),
    };
}

void RemoteConfigManager::InitDefaults() {
    if (ZintTools::RemoteConfig::GetSourceCount() == 0)
        ZintTools::RemoteConfig::RegisterSource(std::make_shared<ZintTools::DummyRemoteConfig>());
    // Holding a shared_ptr keeps the source alive through the whole fill and lets it be compared
    // by identity with the weak entries.
    const std::shared_ptr<ZintTools::IRemoteConfigSource> source = ZintTools::RemoteConfig::GetHeldSource();
    if (!source || source->IsInitCalled())
        return;
    auto& filled = Filled();
    if (std::any_of(filled.begin(), filled.end(), [&](const auto& held) { return held.lock() == source; }))
        return;
    filled.push_back(source);
    Engine::Log::Info("Setting defaults for source with priority: {}", source->GetPriority());
    ForEachDefault([&](const RemoteDefault& entry) { entry.AddTo(*source); });
    Engine::Log::Info("RemoteConfig defaults set.");
}

// Turns false again once the filled sources have all been destroyed, since Filled drops expired
// entries first.
bool RemoteConfigManager::DefaultsSet() {
    return !Filled().empty();
}

std::optional<RemoteDefault> RemoteConfigManager::FindDefault(const std::string& key) {
    std::optional<RemoteDefault> found;
    // The walk has no early exit; testing `found` first keeps a later duplicate from replacing the
    // match.
    ForEachDefault([&](const RemoteDefault& entry) {
        if (!found && entry.Key == key)
            found = entry;
    });
    return found;
}

// A key declared in two places appears twice here, unlike in FindDefault.
std::vector<RemoteDefault> RemoteConfigManager::AllDefaults() {
    std::vector<RemoteDefault> all;
    ForEachDefault([&](const RemoteDefault& entry) { all.push_back(entry); });
    return all;
}

bool RemoteConfigManager::GetBool(const std::string& key) {
    return Guarded<bool>(key, [&](ZintTools::IRemoteConfigSource& source) { return source.GetBool(key); });
}

int RemoteConfigManager::GetInt(const std::string& key) {
    return Guarded<int>(key, [&](ZintTools::IRemoteConfigSource& source) { return source.GetInt(key); });
}

float RemoteConfigManager::GetFloat(const std::string& key) {
    return Guarded<float>(key, [&](ZintTools::IRemoteConfigSource& source) { return source.GetFloat(key); });
}

std::string RemoteConfigManager::GetString(const std::string& key) {
    return Guarded<std::string>(key, [&](ZintTools::IRemoteConfigSource& source) { return source.GetString(key); });
}

// Serves the GetJson template, keeping the log call out of the header.
void RemoteConfigManager::LogReadFailure(const std::string& key, const char* what) {
    Engine::Log::Error("Remote document '{}' could not be read: {}", key, what);
}

} // namespace Zintworks::Duomino
