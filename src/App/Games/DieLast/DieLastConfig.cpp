/*
 * Supplies Die last's tuning values and picks the map of each match. The tuning getters share one
 * fetch, done by whichever is called first. The map choice goes from the saved id to the map order
 * at the match count and then to a random draw, and each step falls through to the next when its
 * id is not in AllMapIds.
 */
#include "App/Games/DieLast/DieLastConfig.hpp"
#include "App/Core/RemoteConfigManager.hpp"

#include "App/Core/LeaguesPersistence.hpp"
#include "App/Core/Persistence.hpp"
#include "Systems/Registries.hpp"

#include <algorithm>
#include <array>

namespace Zintworks::Duomino::DieLast {

DieLastRemoteConfig DieLastRemoteConfig::GetDefault() {
    using namespace MapIds;
    DieLastRemoteConfig config;
    // Position is the match number: the first match plays Spotlight, the eighth Spikes, and from
    // the ninth on the map is drawn at random.
    config.DefaultMapOrder = {Spotlight, Lava, SpinningLaser, Spikes, Bombardment, Spotlight, Lava, Spikes};
    // The key has to equal ToString of the mode, since OrderFor looks it up by that text.
    config.MapOrderGameModeOverrides["Leagues"] = {LaserAttack, Spotlight,     Lava, Spotlight,
                                                   Bombardment, SpinningLaser, Lava, Spikes};
    return config;
}

DieLastRemoteConfig DieLastRemoteConfig::Read() {
    if (ZintTools::RemoteConfig::GetSourceCount() == 0)
        return GetDefault();
    auto* source = ZintTools::RemoteConfig::GetSource();
    if (!source)
        return GetDefault();
    // A document that cannot be read names no order: every match then draws its map.
    std::optional<DieLastRemoteConfig> config = source->GetJson<DieLastRemoteConfig>(KEY);
    return config ? std::move(*config) : DieLastRemoteConfig{};
}

// An override wins even when its list is empty, which makes each match of that mode a random draw.
// The result refers into this config, so the config must outlive its use.
const std::vector<std::string>& DieLastRemoteConfig::OrderFor(GameMode mode) const {
    if (auto found = MapOrderGameModeOverrides.find(ToString(mode)); found != MapOrderGameModeOverrides.end())
        return found->second;
    return DefaultMapOrder;
}

DieLastConfig& DieLastConfig::Instance() {
    static DieLastConfig config;
    return config;
}

void DieLastConfig::FetchRemoteConfigValues() {
    if (RemoteConfigFetched)
        return;
    RemoteConfigFetched = true;
    if (ZintTools::RemoteConfig::GetSourceCount() == 0)
        return;
    MaxMovementSpeedValue = RemoteConfigManager::GetFloat(MaxMovementSpeedKey);
    PunchForceValue = RemoteConfigManager::GetFloat(PunchForceKey);
    LavaTileLifetimeValue = RemoteConfigManager::GetFloat(LavaTileLifetimeKey);
    BombardmentTimeTilExplosionValue = RemoteConfigManager::GetFloat(BombardmentTteKey);
    SpikesCircleSpeedValue = RemoteConfigManager::GetFloat(SpikesCircleSpeedKey);
    SpotlightShrinkDurationValue = RemoteConfigManager::GetFloat(SpotlightShrinkDurationKey);
}

// Like the other getters, this fetches before it reads; taking the Value field directly could
// still give the built-in number.
float DieLastConfig::MaxMovementSpeed() {
    FetchRemoteConfigValues();
    return MaxMovementSpeedValue;
}
float DieLastConfig::PunchForce() {
    FetchRemoteConfigValues();
    return PunchForceValue;
}
float DieLastConfig::LavaTileLifetime() {
    FetchRemoteConfigValues();
    return LavaTileLifetimeValue;
}
float DieLastConfig::BombardmentTimeTilExplosion() {
    FetchRemoteConfigValues();
    return BombardmentTimeTilExplosionValue;
}
float DieLastConfig::SpikesCircleSpeed() {
    FetchRemoteConfigValues();
    return SpikesCircleSpeedValue;
}
float DieLastConfig::SpotlightShrinkDuration() {
    FetchRemoteConfigValues();
    return SpotlightShrinkDurationValue;
}

// Assigning a fresh object clears RemoteConfigFetched too, so the next getter fetches again.
void DieLastConfig::Reset() {
    *this = DieLastConfig{};
}

PersistedValue<std::string>& DieLastPersistence::Map() {
    static PersistedValue<std::string> value{"DIE_LAST_MAP", MAP_DEFAULT_VALUE};
    return value;
}

// A new map must be listed here, or IsKnownMap turns its id down both as a saved choice and in a
// map order. The random draw indexes a pool built in this sequence, so reordering changes which
// map a given random number yields.
const std::vector<std::string>& DieLastMapChoice::AllMapIds() {
    using namespace MapIds;
    static const std::vector<std::string> ids = {Spotlight, Lava,        SpinningLaser, LaserAttack,
                                                 Spikes,    Bombardment, Underground};
    return ids;
}

bool DieLastMapChoice::IsKnownMap(std::string_view id) {
    const auto& ids = AllMapIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool DieLastMapChoice::HasBot(std::string_view id) {
    // Underground is the one exception, so a map newly added to the list counts as having a bot
    // unless it is excluded here too.
    return IsKnownMap(id) && id != MapIds::Underground;
}

std::string DieLastMapChoice::GetRandomMap(GameMode mode, int matchCount, const DieLastRemoteConfig& config,
                                           Engine::Random& random) {
    const std::vector<std::string>& order = config.OrderFor(mode);
    // Counts start at 1: with the default order, 1 reads index 0 and 8 reads index 7, while 0 or 9
    // goes to the draw. So does an entry that names no known map.
    if (matchCount >= 1 && matchCount <= static_cast<int>(order.size())) {
        const std::string& id = order[static_cast<std::size_t>(matchCount - 1)];
        if (IsKnownMap(id))
            return id;
    }
    // The random draw: against the bot only maps whose behaviour steers it, or the bot would stand still.
    std::vector<std::string> pool;
    for (const std::string& id : AllMapIds())
        if (!GameModeMethods::IsBot(mode) || HasBot(id))
            pool.push_back(id);
    // The pool holds seven maps, or six in a bot mode, so there is at least one to pick.
    return pool[static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())))];
}

std::string DieLastMapChoice::Choose(std::string_view saved, GameMode mode, int matchCount,
                                     const DieLastRemoteConfig& config, Engine::Random& random) {
    // A saved "LAVA" is returned whatever the count; "RANDOM" or an id no longer listed moves on
    // to the order.
    if (saved != MapIds::Random && IsKnownMap(saved))
        return std::string(saved);
    return GetRandomMap(mode, matchCount, config, random);
}

std::string DieLastMapChoice::Choose(GameMode mode, Engine::Random& random) {
    // Since orders are read from 1, the starts have to include the match being set up; a count
    // still at 0 would skip the order.
    const int count = GameModeMethods::IsLeagues(mode)
                          ? Leagues::LeaguesPersistence::Get(GAME_ID).GlobalMatchStarts.Value()
                          : GamesPersistence::Get(GAME_ID).GameStarts.Value();
    // The map order is read anew for each choice, unlike the tuning values, so a changed document
    // takes effect at the next match.
    return Choose(DieLastPersistence::Map().Value(), mode, count, DieLastRemoteConfig::Read(), random);
}

} // namespace Zintworks::Duomino::DieLast
