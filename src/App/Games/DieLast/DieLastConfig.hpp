#pragma once
// Die last's settings and choices, as plain code: the tuning of the fighters and hazards (built in, replaced once per
// process by the remote values), the remote map order, the players' saved map and how a match's map is chosen.
//
//     const std::string id = DieLastMapChoice::Choose(GameMode::Standard2Player, random); // "SPOTLIGHT" first
//     float speed = DieLastConfig::Instance().MaxMovementSpeed();
//
// Main thread.

#include "App/Core/GameModes.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Random.hpp"
#include "Systems/PersistedValue.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Zintworks::Duomino::DieLast {

inline constexpr const char* GAME_ID = "DIE_LAST";

// The map ids. The underground map is in no map order: it is played when the players pick it, or drawn at random.
namespace MapIds {
inline constexpr const char* Spotlight = "SPOTLIGHT";
inline constexpr const char* Lava = "LAVA";
inline constexpr const char* SpinningLaser = "SPINNING_LASER";
inline constexpr const char* LaserAttack = "LASER_ATTACK";
inline constexpr const char* Spikes = "SPIKES";
inline constexpr const char* Bombardment = "BOMBARDMENT";
inline constexpr const char* Underground = "UNDERGROUND";
inline constexpr const char* Random = "RANDOM";
} // namespace MapIds

// "DIE_LAST_CONFIG": the map of the n-th match, per mode where an override names the mode.
struct DieLastRemoteConfig {
    static inline const std::string KEY = "DIE_LAST_CONFIG";
    std::vector<std::string> DefaultMapOrder;
    std::map<std::string, std::vector<std::string>> MapOrderGameModeOverrides;

    static DieLastRemoteConfig GetDefault();
    // The remote document; the default when no source is registered, none-as-empty when it cannot be read.
    static DieLastRemoteConfig Read();
    // The order for a mode: its override when there is one, else the default order.
    const std::vector<std::string>& OrderFor(GameMode mode) const;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DieLastRemoteConfig, DefaultMapOrder, MapOrderGameModeOverrides)

// The tuning of fighters and hazards. Each value is read through its property: the first read of any of them takes
// all six from remote configuration, once per process, if a source is registered then; else the built-in values
// stay for the process.
class DieLastConfig {
public:
    static DieLastConfig& Instance();

    float MaxMovementSpeed();
    float PunchForce();
    float LavaTileLifetime();
    float BombardmentTimeTilExplosion();
    float SpikesCircleSpeed();
    float SpotlightShrinkDuration();

    bool RemoteConfigFetched = false;
    // The built-in values (those of the settings asset).
    float MaxMovementSpeedValue = 1.3f;
    float PunchForceValue = 2;
    float LavaTileLifetimeValue = 1.5f;
    float BombardmentTimeTilExplosionValue = 1.45f;
    float SpikesCircleSpeedValue = 1.5f;
    float SpotlightShrinkDurationValue = 24;

    // The remote keys and the defaults the remote defaults table registers.
    static constexpr const char* MaxMovementSpeedKey = "DIE_LAST_MAX_MOVEMENT_SPEED";
    static constexpr const char* PunchForceKey = "DIE_LAST_PUNCH_FORCE";
    static constexpr const char* LavaTileLifetimeKey = "DIE_LAST_LAVA_TILE_LIFETIME";
    static constexpr const char* BombardmentTteKey = "DIE_LAST_BOMBARDMENT_TTE";
    static constexpr const char* SpikesCircleSpeedKey = "DIE_LAST_SPIKES_CIRCLE_SPEED";
    static constexpr const char* SpotlightShrinkDurationKey = "DIE_LAST_SPOTLIGHT_SHRINK_DURATION";

    // Back to the built-in values, not yet fetched (tests).
    void Reset();

private:
    void FetchRemoteConfigValues();
};

struct DieLastPersistence {
    static inline const std::string MAP_DEFAULT_VALUE = MapIds::Random;
    // "DIE_LAST_MAP": the map the players chose, or "RANDOM".
    static PersistedValue<std::string>& Map();
};

// How a match's map is chosen: the saved choice when a map has that id, else the remote order at the match count
// (the leagues count in leagues, the game's start count elsewhere), else a uniformly random map. A saved id that no
// map has counts as "RANDOM". In the bot modes the random draw leaves out the maps without a bot.
struct DieLastMapChoice {
    // Every map id, in the order of the maps' list.
    static const std::vector<std::string>& AllMapIds();
    static bool IsKnownMap(std::string_view id);
    // Whether the map's behaviour steers the bot's fighter.
    static bool HasBot(std::string_view id);

    // The map of this match, for the saved choice and the counts as they stand.
    static std::string Choose(GameMode mode, Engine::Random& random);
    // The same over given values (tests): the saved id, the match count n and the document.
    static std::string Choose(std::string_view saved, GameMode mode, int matchCount, const DieLastRemoteConfig& config,
                              Engine::Random& random);
    // The order's map at n (from 1) when it names a map, else a random one.
    static std::string GetRandomMap(GameMode mode, int matchCount, const DieLastRemoteConfig& config,
                                    Engine::Random& random);
};

} // namespace Zintworks::Duomino::DieLast
