#pragma once
// The blob shooter's data: the weapons, projectiles, pickups and colour themes of the settings asset, the remote
// tuning document, the saved weapon of each colour, the maps of each player count with the choice of a match's map,
// and the draw orders of the game's sprites. Plain data and rules: no engine objects, tested on their own.
//
//     BlobShooterConfig& config = BlobShooterConfig::Instance();
//     config.InitRemoteConfig(BlobShooterRemoteConfig::Instance());        // health and weapon tuning
//     const BlobShooterMap* map = config.GetRandomMap(GameMode::Standard4Player);
//
// Main thread.
#include "App/Core/GameModes.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Math.hpp"
#include "Systems/PersistedValue.hpp"
#include "Systems/RemoteModel.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zintworks::Duomino::BlobShooter {

inline constexpr const char* GAME_ID = "BLOB_SHOOTER";

enum class BlobShooterWeaponType { Standard = 0, Light = 1, Dual = 2, Shotgun = 3, Sniper = 4, Missile = 5, Bomb = 6 };
inline constexpr int WeaponTypeCount = 7;
enum class BlobShooterProjectileType { Bullet = 0, Missile = 1, Bomb = 2 };
enum class BlobShooterPickupType { Health = 0, Shield = 1, MoveSpeed = 2, ShootSpeed = 3 };

struct BlobShooterProjectileConfig {
    BlobShooterProjectileType Type = BlobShooterProjectileType::Bullet;
    int Damage = 1;             // hearts
    float Speed = 10;           // units a second
    float Range = 8;            // units
    float MissileLerpSpeed = 0; // per second
    float BlastRadius = 0;      // units
};

struct BlobShooterWeaponConfig {
    std::string ID;
    BlobShooterWeaponType Type = BlobShooterWeaponType::Standard;
    int ProjectilesPerShot = 1;
    float BurstSpreadMaxPositionOffset = 0; // units, along the scene's horizontal axis
    float BurstSpreadMaxAngleOffset = 0;    // degrees
    float ReloadDuration = 1;               // seconds
    float MoveSpeed = 4.5f;                 // units a second
    BlobShooterProjectileConfig ProjectileConfig;
};

struct BlobShooterPickupConfig {
    BlobShooterPickupType Type = BlobShooterPickupType::Health;
    std::string Sprite;
    // Hearts added (Health), the speed factor (MoveSpeed), the reload-time factor (ShootSpeed); ignored for Shield.
    float Value = 0;
};

// The sprites of one colour: 19 per theme.
struct BlobShooterPlayerThemeConfig {
    PlayerColor Color = PlayerColor::None;
    Engine::Color AccentColor = Engine::Colors::White;
    std::string BaseSprite, TurretSprite;
    std::string StandardGunSprite, StandardProjectileSprite, LightGunSprite, LightProjectileSprite, DualGunSprite,
        DualProjectileSprite, ShotgunGunSprite, ShotgunProjectileSprite, SniperGunSprite, SniperProjectileSprite,
        MissileGunSprite, MissileProjectileSprite, BombGunSprite, BombProjectileSprite;
    std::string ShotgunFillSprite, BombFillSprite, BombCrosshairSprite;

    // The sprite of that weapon type; empty, with an error logged, for a value outside the seven.
    std::string GetGunSprite(BlobShooterWeaponType type) const;
    std::string GetProjectileSprite(BlobShooterWeaponType type) const;
    // Every sprite name of the theme, for checks.
    std::vector<std::string> AllSprites() const;
};

// What stands on a map. Boxes, rocks and trees stop projectiles; water stops tanks only; walls do both.
struct BlobShooterObstacle {
    enum class Kind { Wall, Box, Rock, Tree, Water };
    Kind Type = Kind::Wall;
    Engine::Vec2 Center{0};
    Engine::Vec2 Size{1}; // a wall's, box's or pool's full width and height; a rock's or tree's diameter in x
    float Angle = 0;      // degrees
};

struct BlobShooterSpawnPoint {
    Engine::Vec2 Position{0};
    PlayerColor PlayerColor2P = PlayerColor::None;
    PlayerColor PlayerColor34P = PlayerColor::None;
};

struct BlobShooterPickupPoint {
    Engine::Vec2 Position{0};
    bool Active = true; // an inactive point is not used
};

// A map template: its id, spawn and pickup points, the arena's outline (the walkable area) and what stands on it.
struct BlobShooterMap {
    std::string ID;
    std::string Name;               // shown in the slides and the benchmark
    int Style = 0;                  // 0 meadow, 1 snow, 2 sand, 3 dusk: the ground's look
    Engine::Vec2 ArenaSize{11, 16}; // the walled rectangle around the centre
    std::vector<BlobShooterSpawnPoint> SpawnPoints2P, SpawnPoints34P;
    std::vector<BlobShooterPickupPoint> PickupPoints;
    std::vector<BlobShooterObstacle> Obstacles;
};

// "BLOB_SHOOTER_CONFIG": health, the hit slow-down and each weapon's damage, reload and speed, and the map orders.
struct BlobShooterRemoteConfig {
    static inline const std::string KEY = "BLOB_SHOOTER_CONFIG";
    struct Weapon {
        int Damage = 0;
        float ReloadDuration = 0;
        float MoveSpeed = 0;
    };
    int MaxHealth = 15;
    float OnShotSpeedMultiplier = 0.3f;
    float OnShotSlowdownDuration = 0.25f;
    std::map<std::string, Weapon> Weapons;
    std::vector<std::string> InitialMapOrder2P;
    std::map<std::string, std::vector<std::string>> MapOrderGameModeOverrides2P;
    std::vector<std::string> InitialMapOrder34P;
    std::map<std::string, std::vector<std::string>> MapOrderGameModeOverrides34P;

    static BlobShooterRemoteConfig GetDefault();
    // The values each number may take (Systems/RemoteModel.hpp).
    static ZintTools::RemoteRanges Ranges() {
        return {{"MaxHealth", 1, 100},        {"OnShotSpeedMultiplier", 0, 1},        {"OnShotSlowdownDuration", 0, 5},
                {"Weapons.*.Damage", 0, 100}, {"Weapons.*.ReloadDuration", 0.05, 10}, {"Weapons.*.MoveSpeed", 0.5, 20}};
    }
    // Read once per process from the highest-priority remote source, or the default when there is none.
    static const BlobShooterRemoteConfig& Instance();
    // Tests: forget the read document.
    static void ResetInstance();

    const std::vector<std::string>& GetInitialMapOrder(int playerCount) const;
    const std::map<std::string, std::vector<std::string>>& GetMapOrderOverrides(int playerCount) const;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BlobShooterRemoteConfig::Weapon, Damage, ReloadDuration, MoveSpeed)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BlobShooterRemoteConfig, MaxHealth, OnShotSpeedMultiplier,
                                                OnShotSlowdownDuration, Weapons, InitialMapOrder2P,
                                                MapOrderGameModeOverrides2P, InitialMapOrder34P,
                                                MapOrderGameModeOverrides34P)

// The weapon each colour chose (the weapon dialog writes them).
struct BlobShooterPersistence {
    static inline const std::string WEAPON_DEFAULT_VALUE = "BLOB_SHOOTER_WEAPON_STANDARD";
    static PersistedValue<std::string>& BlueWeapon();
    static PersistedValue<std::string>& RedWeapon();
    static PersistedValue<std::string>& GreenWeapon();
    static PersistedValue<std::string>& YellowWeapon();
    // The saved value of a colour; none for None.
    static PersistedValue<std::string>* WeaponOf(PlayerColor color);
};

// The settings of the game: what designers tune, with the map lists and the themes.
struct BlobShooterConfig {
    float EndGameBufferDuration = 1.0f;
    bool UseAutoAim = true;
    bool UseAutoShoot = false;
    bool UseAutoCharge = true;
    bool CanBulletsCollide = false;
    int MaxHealth = 15;
    float OnShotSpeedMultiplier = 0.3f;
    float OnShotSlowdownDuration = 0.25f;
    float PickupDelayStart = 4;
    float PickupDelayMin = 5, PickupDelayMax = 9;
    float PickupDuration = 6;
    std::vector<BlobShooterPickupConfig> PickupConfigs;
    std::vector<BlobShooterWeaponConfig> WeaponConfigs;
    std::vector<BlobShooterMap> MapPrefabs2P;
    std::vector<BlobShooterMap> MapPrefabs34P;
    std::vector<BlobShooterPlayerThemeConfig> PlayerThemeConfigs; // Blue, Red, Green, Yellow

    // The game's asset, as shipped (fresh values; the process-wide one is Instance()).
    static BlobShooterConfig Default();
    static BlobShooterConfig& Instance();

    // Health, the hit slow-down and each weapon's damage, reload and speed from the remote document. A remote
    // health below 1 reads as 15, and a weapon the document does not name keeps this asset's values.
    void InitRemoteConfig(const BlobShooterRemoteConfig& remote);

    // The map list of a player count: 2P below three players, else 3-4P.
    const std::vector<BlobShooterMap>& GetMapPrefabs(int playerCount) const;
    const BlobShooterMap* GetMapPrefab(int playerCount, std::string_view id) const;
    const BlobShooterMap* GetMapPrefab(int playerCount, int index) const;
    // The map of a match of `mode` (the game's start count and the remote map orders; else a random one).
    const BlobShooterMap* GetRandomMap(GameMode mode) const;
    // The same choice from its inputs: `starts` the game's start count (1 for the first match), `pick` a uniform
    // index below its argument.
    const BlobShooterMap* ChooseMap(GameMode mode, int starts, const BlobShooterRemoteConfig& remote,
                                    const std::function<int(int)>& pick) const;

    const BlobShooterWeaponConfig* FindWeapon(std::string_view id) const;
    const BlobShooterPlayerThemeConfig* GetThemeConfig(PlayerColor color) const;
};

// The weapon ids in the order of the weapon types.
extern const std::vector<std::string> WeaponIds;

// Sorting orders of the game's sprites.
namespace BlobShooterSortOrders {
inline constexpr int BACKGROUND = 0, GROUND = 1, WATER_MASK_1 = 2, WATER = 3, WATER_MASK_2 = 4, WATER_EDGE = 5,
                     PLAYER_SHADOW = 6, PLAYER_TRAIL = 9, PICKUP_POINT = 10, PICKUP_SPRITE_BACKGROUND = 12,
                     PICKUP_SPRITE_ICON = 13, PLAYER_SORT_GROUP = 20, PLAYER_WHEEL_PATTERN_MASK_1 = 21,
                     PLAYER_WHEEL_PATTERN = 22, PLAYER_WHEEL_PATTERN_MASK_2 = 23, PLAYER_BASE = 24, PLAYER_GUN = 25,
                     PLAYER_RELOAD_FILL_MASK_1 = 26, PLAYER_RELOAD_FILL = 27, PLAYER_RELOAD_FILL_MASK_2 = 28,
                     PLAYER_TURRET = 29, PLAYER_PICKUP_SPRITE_MASK_1 = 30, PLAYER_PICKUP_SPRITE_BACKGROUND = 31,
                     PLAYER_PICKUP_SPRITE_ICON = 32, PLAYER_PICKUP_SPRITE_MASK_2 = 33, OBSTACLE_SHADOW = 40,
                     OBSTACLE_BOX = 42, OBSTACLE_ROCK = 43, OBSTACLE_TREE = 44, BOMB_CROSSHAIR = 45, BOMB_BLAST = 46,
                     PROJECTILE_TRAIL = 50, PROJECTILE_SPRITE = 51, PROJECTILE_BLAST = 52, PROJECTILE_PARTICLES = 53,
                     FLOATING_TEXT = 54, PLAYER_KILL_PARTICLES = 80;
} // namespace BlobShooterSortOrders

} // namespace Zintworks::Duomino::BlobShooter
