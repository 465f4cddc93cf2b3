/*
 * Holds the game's tuning data and answers lookups in it. Default builds the weapons, arenas,
 * themes and pickups in code, Instance keeps one changeable copy, and InitRemoteConfig writes the
 * remote document's values over that copy. The weapon ids tie the parts together: the same strings
 * name a weapon in the config and in the remote document. Choosing a map combines both sides, with
 * the remote document giving the order and the config giving the arenas. The saved weapon choices
 * stand apart, one stored value per colour.
 */
#include "App/Games/BlobShooter/BlobShooterConfig.hpp"
#include "App/Core/RemoteConfigManager.hpp"

#include "App/Core/LeaguesPersistence.hpp"
#include "App/Core/Persistence.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Systems/Registries.hpp"

#include <memory>

namespace Zintworks::Duomino::BlobShooter {

using namespace Engine;
using Kind = BlobShooterObstacle::Kind;

// Weapon() indexes this list with the enum value, so the order here must follow
// BlobShooterWeaponType. If the two drift apart, a weapon carries another one's id and
// InitRemoteConfig gives it the wrong damage, reload and speed.
const std::vector<std::string> WeaponIds{"BLOB_SHOOTER_WEAPON_STANDARD", "BLOB_SHOOTER_WEAPON_LIGHT",
                                         "BLOB_SHOOTER_WEAPON_DUAL",     "BLOB_SHOOTER_WEAPON_SHOTGUN",
                                         "BLOB_SHOOTER_WEAPON_SNIPER",   "BLOB_SHOOTER_WEAPON_MISSILE",
                                         "BLOB_SHOOTER_WEAPON_BOMB"};

// --- Themes -------------------------------------------------------------------------------------------------------

std::string BlobShooterPlayerThemeConfig::GetGunSprite(BlobShooterWeaponType type) const {
    // Each named type returns from inside the switch, so the error below is reached only by a
    // value outside the enum's names, such as a bad cast. The caller then gets an empty sprite
    // name.
    switch (type) {
    case BlobShooterWeaponType::Standard: return StandardGunSprite;
    case BlobShooterWeaponType::Light: return LightGunSprite;
    case BlobShooterWeaponType::Dual: return DualGunSprite;
    case BlobShooterWeaponType::Shotgun: return ShotgunGunSprite;
    case BlobShooterWeaponType::Sniper: return SniperGunSprite;
    case BlobShooterWeaponType::Missile: return MissileGunSprite;
    case BlobShooterWeaponType::Bomb: return BombGunSprite;
    }
    Log::Error("BlobShooter: cannot get gun sprite for weapon type {0}", static_cast<int>(type));
    return {};
}

std::string BlobShooterPlayerThemeConfig::GetProjectileSprite(BlobShooterWeaponType type) const {
    switch (type) {
    case BlobShooterWeaponType::Standard: return StandardProjectileSprite;
    case BlobShooterWeaponType::Light: return LightProjectileSprite;
    case BlobShooterWeaponType::Dual: return DualProjectileSprite;
    case BlobShooterWeaponType::Shotgun: return ShotgunProjectileSprite;
    case BlobShooterWeaponType::Sniper: return SniperProjectileSprite;
    case BlobShooterWeaponType::Missile: return MissileProjectileSprite;
    case BlobShooterWeaponType::Bomb: return BombProjectileSprite;
    }
    Log::Error("BlobShooter: cannot get projectile sprite for weapon type {0}", static_cast<int>(type));
    return {};
}

std::vector<std::string> BlobShooterPlayerThemeConfig::AllSprites() const {
    // This list is kept by hand. A sprite field added to the theme must be added here too, or it
    // will be missing from the result.
    return {BaseSprite,         TurretSprite,
            StandardGunSprite,  StandardProjectileSprite,
            LightGunSprite,     LightProjectileSprite,
            DualGunSprite,      DualProjectileSprite,
            ShotgunGunSprite,   ShotgunProjectileSprite,
            SniperGunSprite,    SniperProjectileSprite,
            MissileGunSprite,   MissileProjectileSprite,
            BombGunSprite,      BombProjectileSprite,
            ShotgunFillSprite,  BombFillSprite,
            BombCrosshairSprite};
}

namespace {

BlobShooterPlayerThemeConfig Theme(PlayerColor color, const std::string& name, Color accent) {
    // Sprite names are put together from the colour name and the part: "Blue" gives
    // "BlobBlueBase", "BlobBlueStandardGun" and so on. Renaming a sprite means changing its suffix
    // here for all four colours at once.
    const std::string p = "Blob" + name;
    BlobShooterPlayerThemeConfig t;
    t.Color = color;
    t.AccentColor = accent;
    t.BaseSprite = p + "Base";
    t.TurretSprite = p + "Turret";
    t.StandardGunSprite = p + "StandardGun";
    t.StandardProjectileSprite = p + "StandardProjectile";
    t.LightGunSprite = p + "LightGun";
    t.LightProjectileSprite = p + "LightProjectile";
    t.DualGunSprite = p + "DualGun";
    t.DualProjectileSprite = p + "DualProjectile";
    t.ShotgunGunSprite = p + "ShotgunGun";
    t.ShotgunProjectileSprite = p + "ShotgunProjectile";
    t.SniperGunSprite = p + "SniperGun";
    t.SniperProjectileSprite = p + "SniperProjectile";
    t.MissileGunSprite = p + "MissileGun";
    t.MissileProjectileSprite = p + "MissileProjectile";
    t.BombGunSprite = p + "BombGun";
    t.BombProjectileSprite = p + "BombProjectile";
    t.ShotgunFillSprite = p + "ShotgunFill";
    t.BombFillSprite = p + "BombFill";
    t.BombCrosshairSprite = p + "BombCrosshair";
    return t;
}

// --- Weapons ------------------------------------------------------------------------------------------------------
// Damage, reload and move speed are the remote document's defaults; the rest gives each weapon its character:
// the standard is the all-rounder, the light a fast twin-pea shooter that rewards staying on target, the dual a steady
// stream from alternating barrels, the shotgun a deadly spread up close and nothing far away, the sniper a slow,
// heavy, long shot with an aim line, the missile a slow homing shot that bends round cover, and the bomb a lob over
// walls that lands where its target stood.
BlobShooterWeaponConfig Weapon(BlobShooterWeaponType type, int damage, float reload, float move,
                               BlobShooterProjectileConfig projectile, int perShot = 1, float spreadPosition = 0,
                               float spreadAngle = 0) {
    BlobShooterWeaponConfig w;
    // Reads WeaponIds by position, so a new enum value needs its id in that list before it can be
    // used here.
    w.ID = WeaponIds[static_cast<std::size_t>(type)];
    w.Type = type;
    w.ProjectilesPerShot = perShot;
    w.BurstSpreadMaxPositionOffset = spreadPosition;
    w.BurstSpreadMaxAngleOffset = spreadAngle;
    w.ReloadDuration = reload;
    w.MoveSpeed = move;
    w.ProjectileConfig = projectile;
    // Damage goes in after the projectile is copied, because the copy would overwrite it. Any
    // damage set in the projectile argument is therefore ignored.
    w.ProjectileConfig.Damage = damage;
    return w;
}

BlobShooterProjectileConfig Bullet(float speed, float range) {
    // Fields not named here, such as the blast radius and the missile's turning speed, keep the
    // defaults of the struct.
    return {.Type = BlobShooterProjectileType::Bullet, .Speed = speed, .Range = range};
}

// --- Maps -----------------------------------------------------------------------------------------------------------
// Every arena is a walled rectangle around the origin; y grows towards Red's end (the top of the screen).

BlobShooterObstacle Ob(Kind kind, Vec2 center, Vec2 size, float angle = 0) {
    return {.Type = kind, .Center = center, .Size = size, .Angle = angle};
}
BlobShooterObstacle Round(Kind kind, Vec2 center, float diameter) {
    return {.Type = kind, .Center = center, .Size = {diameter, diameter}};
}

// Adds the obstacle and its mirror through the centre (so both ends of the arena are alike).
void Pair(std::vector<BlobShooterObstacle>& list, BlobShooterObstacle obstacle) {
    // The obstacle is a copy owned by this function, so it can be stored, flipped and stored
    // again. A box at (-2.6, 2.4) gets a twin at (2.6, -2.4). The angle stays as it is, since a
    // rectangle turned by half a circle looks the same.
    list.push_back(obstacle);
    // An obstacle in the exact centre is its own mirror image; without this return it would be
    // added twice in the same place.
    if (obstacle.Center == Vec2(0))
        return;
    obstacle.Center = -obstacle.Center;
    list.push_back(obstacle);
}

// The two-player spawns near the short ends, and the four corners for three and four players (Blue bottom left,
// Green bottom right, Red top right, Yellow top left, as the seats).
void Spawns(BlobShooterMap& map, float endY, float cornerX, float cornerY) {
    using enum PlayerColor;
    // Each point carries two colours, the first for two players and the second for three or four,
    // and the one that does not apply is None. Both sets are filled for every arena, although
    // Default lists each arena under a single player count, so an arena can change lists without
    // new spawns.
    map.SpawnPoints2P = {{{0, -endY}, Blue, None}, {{0, endY}, Red, None}};
    map.SpawnPoints34P = {{{-cornerX, -cornerY}, None, Blue},
                          {{cornerX, cornerY}, None, Red},
                          {{cornerX, -cornerY}, None, Green},
                          {{-cornerX, cornerY}, None, Yellow}};
}

BlobShooterMap Meadow() {
    BlobShooterMap map{.ID = "MEADOW", .Name = "Meadow", .Style = 0, .ArenaSize = {11, 15.5f}};
    // The arena reaches 7.75 from the centre to its short walls, so spawns at 6.4 leave 1.35
    // between the tank's centre and the wall.
    Spawns(map, 6.4f, 3.9f, 6.1f);
    auto& o = map.Obstacles;
    Pair(o, Ob(Kind::Box, {-2.6f, 2.4f}, {1.1f, 1.1f}));
    Pair(o, Ob(Kind::Box, {2.6f, 2.4f}, {1.1f, 1.1f}));
    Pair(o, Ob(Kind::Wall, {0, 3.9f}, {2.6f, 0.5f}));
    Pair(o, Round(Kind::Tree, {-4.2f, 0.6f}, 1.3f));
    Pair(o, Round(Kind::Rock, {4.1f, -0.8f}, 1.0f));
    o.push_back(Ob(Kind::Water, {0, 0}, {2.4f, 1.5f}));
    // The points come in mirrored pairs so that neither end is nearer to more of them. They also
    // keep clear of the obstacles: the pool reaches only 1.2 to each side, well short of the
    // points at 2.4.
    map.PickupPoints = {{{-2.4f, 0}}, {{2.4f, 0}}, {{0, 2.2f}}, {{0, -2.2f}}};
    return map;
}

BlobShooterMap Frost() {
    BlobShooterMap map{.ID = "FROST", .Name = "Frost", .Style = 1, .ArenaSize = {10.5f, 16}};
    Spawns(map, 6.6f, 3.6f, 6.4f);
    auto& o = map.Obstacles;
    Pair(o, Ob(Kind::Wall, {-2.3f, 1.5f}, {3.2f, 0.5f}));
    Pair(o, Ob(Kind::Wall, {2.3f, 4.2f}, {3.2f, 0.5f}));
    Pair(o, Round(Kind::Rock, {0, 2.9f}, 0.9f));
    Pair(o, Round(Kind::Tree, {-3.9f, 3.8f}, 1.2f));
    Pair(o, Ob(Kind::Box, {3.9f, 2.4f}, {1, 1}, 15));
    // These two pools already mirror each other, so they are added directly; passing both through
    // Pair would double them.
    o.push_back(Ob(Kind::Water, {-4.2f, 0}, {1.6f, 2.2f}));
    o.push_back(Ob(Kind::Water, {4.2f, 0}, {1.6f, 2.2f}));
    map.PickupPoints = {{{0, 0}}, {{-2, -3}}, {{2, 3}}};
    return map;
}

BlobShooterMap Dunes() {
    BlobShooterMap map{.ID = "DUNES", .Name = "Dunes", .Style = 2, .ArenaSize = {11, 15}};
    Spawns(map, 6.1f, 3.9f, 5.9f);
    auto& o = map.Obstacles;
    Pair(o, Round(Kind::Rock, {-1.6f, 1.6f}, 1.3f));
    Pair(o, Round(Kind::Rock, {2.2f, 3.3f}, 0.9f));
    Pair(o, Ob(Kind::Box, {-3.4f, 4.0f}, {1.0f, 1.0f}, 30));
    Pair(o, Ob(Kind::Wall, {3.6f, 1.0f}, {0.5f, 2.4f}));
    // With its mirror at (-0.4, -4.8), this tree stands on the straight line between the
    // two-player spawns at (0, -6.1) and (0, 6.1).
    Pair(o, Round(Kind::Tree, {0.4f, 4.8f}, 1.0f));
    // The fourth point, the one given false, lies right on the lower edge of the wall at x 3.6,
    // which spans y from -0.2 to 2.2.
    map.PickupPoints = {{{0, 0}}, {{-2.4f, 0}}, {{2.4f, 0}}, {{3.6f, -0.2f}, false}, {{0.4f, -2.6f}}, {{-0.4f, 2.6f}}};
    return map;
}

BlobShooterMap Crossroads() {
    BlobShooterMap map{.ID = "CROSSROADS", .Name = "Crossroads", .Style = 0, .ArenaSize = {11, 16}};
    Spawns(map, 6.7f, 4.0f, 6.5f);
    auto& o = map.Obstacles;
    // The two pairs make four boxes, one in each quarter, each spanning 0.7 to 1.7 from the axes.
    // Between them run two lanes 1.4 wide that cross at the origin, where the first pickup point
    // lies.
    Pair(o, Ob(Kind::Box, {-1.2f, 1.2f}, {1, 1}));
    Pair(o, Ob(Kind::Box, {1.2f, 1.2f}, {1, 1}));
    Pair(o, Ob(Kind::Wall, {-3.3f, 3.2f}, {2.4f, 0.5f}));
    Pair(o, Ob(Kind::Wall, {3.3f, 3.2f}, {2.4f, 0.5f}));
    Pair(o, Round(Kind::Tree, {0, 4.6f}, 1.3f));
    Pair(o, Round(Kind::Rock, {-4.3f, 0}, 0.9f));
    map.PickupPoints = {{{0, 0}}, {{-3, -1.5f}}, {{3, 1.5f}}, {{0, -3.2f}}, {{0, 3.2f}}};
    return map;
}

BlobShooterMap Lagoon() {
    BlobShooterMap map{.ID = "LAGOON", .Name = "Lagoon", .Style = 3, .ArenaSize = {11, 16}};
    Spawns(map, 6.7f, 4.0f, 6.5f);
    auto& o = map.Obstacles;
    o.push_back(Ob(Kind::Water, {0, 0}, {3.4f, 3.4f}));
    Pair(o, Round(Kind::Tree, {-2.6f, 2.6f}, 1.2f));
    Pair(o, Round(Kind::Tree, {2.6f, 2.6f}, 1.2f));
    Pair(o, Ob(Kind::Box, {0, 3.6f}, {1.1f, 1.1f}));
    // The wall and its mirror leave a passage on each side of the water, from x 1.7 to 3.75, and
    // the pickup points at x -3 and 3 lie inside those passages. Widening the water or moving the
    // walls inwards narrows them.
    Pair(o, Ob(Kind::Wall, {-4.0f, 0.0f}, {0.5f, 2.6f}));
    Pair(o, Round(Kind::Rock, {3.2f, 4.8f}, 0.9f));
    map.PickupPoints = {{{-3, 0}}, {{3, 0}}, {{0, 5}}, {{0, -5}}};
    return map;
}

BlobShooterMap Glacier() {
    BlobShooterMap map{.ID = "GLACIER", .Name = "Glacier", .Style = 1, .ArenaSize = {11, 15.5f}};
    Spawns(map, 6.4f, 4.0f, 6.2f);
    auto& o = map.Obstacles;
    Pair(o, Ob(Kind::Wall, {0, 2.0f}, {4.2f, 0.5f}));
    // Overlaps the left end of the wall above, which ends at x -2.1, so the two form one closed
    // L-shaped corner. Moving either wall alone can open a gap.
    Pair(o, Ob(Kind::Wall, {-2.1f, 3.0f}, {0.5f, 2.0f}));
    Pair(o, Round(Kind::Rock, {3.4f, 2.8f}, 1.0f));
    Pair(o, Round(Kind::Rock, {-3.8f, -0.2f}, 0.8f));
    Pair(o, Ob(Kind::Box, {1.6f, 4.6f}, {0.9f, 0.9f}, 20));
    o.push_back(Ob(Kind::Water, {2.5f, 0}, {1.8f, 1.2f}));
    o.push_back(Ob(Kind::Water, {-2.5f, 0}, {1.8f, 1.2f}));
    map.PickupPoints = {{{0, 0}}, {{-4, 3.4f}}, {{4, -3.4f}}};
    return map;
}

} // namespace

// --- The asset --------------------------------------------------------------------------------------------------

BlobShooterConfig BlobShooterConfig::Default() {
    using W = BlobShooterWeaponType;
    using P = BlobShooterProjectileType;
    BlobShooterConfig c;
    c.EndGameBufferDuration = 1.0f;
    c.PickupDelayStart = 4;
    c.PickupDelayMin = 5;
    c.PickupDelayMax = 9;
    c.PickupDuration = 6;
    c.PickupConfigs = {{BlobShooterPickupType::Health, "BlobPickupHealth", 5},
                       {BlobShooterPickupType::Shield, "BlobPickupShield", 0},
                       {BlobShooterPickupType::MoveSpeed, "BlobPickupSpeed", 1.5f},
                       {BlobShooterPickupType::ShootSpeed, "BlobPickupReload", 0.5f}};
    // The numbers after the type are damage, reload and move speed, and those after the projectile
    // are projectiles per shot, position spread and angle spread. The shotgun fires 4 projectiles
    // of 2 damage, so up to 8 a shot, but only within 3.6. The first three numbers are repeated in
    // BlobShooterRemoteConfig::GetDefault, and a remote entry for the weapon replaces them, so
    // change both places together.
    c.WeaponConfigs = {
        Weapon(W::Standard, 3, 0.65f, 4.5f, Bullet(10, 8.5f)),
        Weapon(W::Light, 1, 0.4f, 4.5f, Bullet(22, 9), 2, 0.1f, 7),
        Weapon(W::Dual, 2, 0.55f, 4.5f, Bullet(15, 8.5f)),
        Weapon(W::Shotgun, 2, 1.2f, 5, Bullet(12, 3.6f), 4, 0.18f, 26),
        Weapon(W::Sniper, 5, 1.5f, 3, Bullet(26, 15)),
        Weapon(W::Missile, 3, 1.0f, 4.5f, {.Type = P::Missile, .Speed = 8.5f, .Range = 11, .MissileLerpSpeed = 4.2f}),
        Weapon(W::Bomb, 5, 1.6f, 4.5f, {.Type = P::Bomb, .Speed = 8, .Range = 8, .BlastRadius = 1.35f}),
    };
    // A map id is looked up only within the list for the player count, so a remote order for two
    // players can name only these three.
    c.MapPrefabs2P = {Meadow(), Frost(), Dunes()};
    c.MapPrefabs34P = {Crossroads(), Lagoon(), Glacier()};
    c.PlayerThemeConfigs = {Theme(PlayerColor::Blue, "Blue", Color::Hex("#2F8CFF")),
                            Theme(PlayerColor::Red, "Red", Color::Hex("#FF4D5E")),
                            Theme(PlayerColor::Green, "Green", Color::Hex("#2FC56F")),
                            Theme(PlayerColor::Yellow, "Yellow", Color::Hex("#FFC22E"))};
    return c;
}

BlobShooterConfig& BlobShooterConfig::Instance() {
    // Built on the first call and kept until the program ends. Map, weapon and theme lookups
    // return pointers into its vectors, so those vectors must not grow or be replaced while such a
    // pointer is in use.
    static BlobShooterConfig config = Default();
    return config;
}

// Edits the weapons in place, so pointers handed out by FindWeapon stay valid and see the new
// values. Only damage, reload and move speed come from the document; range, projectile speed and
// spread stay as Default set them.
void BlobShooterConfig::InitRemoteConfig(const BlobShooterRemoteConfig& remote) {
    // A health below 1 would start every tank dead and the match would never end.
    MaxHealth = remote.MaxHealth >= 1 ? remote.MaxHealth : 15;
    OnShotSpeedMultiplier = remote.OnShotSpeedMultiplier;
    OnShotSlowdownDuration = remote.OnShotSlowdownDuration;
    for (BlobShooterWeaponConfig& weapon : WeaponConfigs) {
        const auto found = remote.Weapons.find(weapon.ID);
        if (found == remote.Weapons.end())
            continue; // the asset's own values stand
        weapon.ProjectileConfig.Damage = found->second.Damage;
        weapon.ReloadDuration = found->second.ReloadDuration;
        weapon.MoveSpeed = found->second.MoveSpeed;
    }
}

const std::vector<BlobShooterMap>& BlobShooterConfig::GetMapPrefabs(int playerCount) const {
    // Any count below three, even zero or one, gets the two-player arenas.
    return playerCount < 3 ? MapPrefabs2P : MapPrefabs34P;
}

const BlobShooterMap* BlobShooterConfig::GetMapPrefab(int playerCount, std::string_view id) const {
    for (const BlobShooterMap& map : GetMapPrefabs(playerCount))
        if (map.ID == id)
            return &map;
    return nullptr;
}

const BlobShooterMap* BlobShooterConfig::GetMapPrefab(int playerCount, int index) const {
    const auto& maps = GetMapPrefabs(playerCount);
    // Checked before the cast to an unsigned index, where a negative number would turn into a huge
    // one.
    if (index < 0 || index >= static_cast<int>(maps.size())) {
        Log::Error("BlobShooter: cannot find map prefab for index {0}, player count {1}", index, playerCount);
        return nullptr;
    }
    return &maps[static_cast<std::size_t>(index)];
}

// Players meet the arenas in a set order first, and at random once that order runs out. With the
// order FROST, MEADOW, start 1 gives Frost, start 2 gives Meadow, and from start 3 on pick
// decides. The result is null if there are no arenas for the player count or if pick returns an
// index outside the list.
const BlobShooterMap* BlobShooterConfig::ChooseMap(GameMode mode, int starts, const BlobShooterRemoteConfig& remote,
                                                   const std::function<int(int)>& pick) const {
    const int count = GameModeMethods::GetPlayerCount(mode);
    const std::vector<std::string>* order = &remote.GetInitialMapOrder(count);
    const auto& overrides = remote.GetMapOrderOverrides(count);
    if (const auto found = overrides.find(ToString(mode)); found != overrides.end())
        order = &found->second;
    // Starts are counted from 1, so the current match must already be included. A count of 0 gives
    // index -1 and falls through to the random pick.
    const int index = starts - 1;
    // An id that matches no arena for this player count also falls through to the random pick, so
    // a misspelt name in the document does not stop a match.
    if (index >= 0 && index < static_cast<int>(order->size()))
        if (const BlobShooterMap* map =
                GetMapPrefab(count, std::string_view((*order)[static_cast<std::size_t>(index)])))
            return map;
    const auto& maps = GetMapPrefabs(count);
    // Returns before pick is asked to choose from zero arenas.
    if (maps.empty())
        return nullptr;
    return GetMapPrefab(count, pick(static_cast<int>(maps.size())));
}

const BlobShooterMap* BlobShooterConfig::GetRandomMap(GameMode mode) const {
    // Leagues matches have their own counter, so playing them does not use up the ordered arenas
    // of the other modes, nor the other way round.
    const int starts = GameModeMethods::IsLeagues(mode)
                           ? Leagues::LeaguesPersistence::Get(GAME_ID).GlobalMatchStarts.Value()
                           : GamesPersistence::Get(GAME_ID).GameStarts.Value();
    return ChooseMap(mode, starts, BlobShooterRemoteConfig::Instance(),
                     [](int n) { return Random::Shared().Range(0, n); });
}

const BlobShooterWeaponConfig* BlobShooterConfig::FindWeapon(std::string_view id) const {
    // Searches by id and not by position, so the order of WeaponConfigs does not matter here. An
    // unknown id gives null, which callers have to handle.
    for (const BlobShooterWeaponConfig& weapon : WeaponConfigs)
        if (weapon.ID == id)
            return &weapon;
    return nullptr;
}

const BlobShooterPlayerThemeConfig* BlobShooterConfig::GetThemeConfig(PlayerColor color) const {
    // Gives null for a colour without a theme, such as None.
    for (const BlobShooterPlayerThemeConfig& theme : PlayerThemeConfigs)
        if (theme.Color == color)
            return &theme;
    return nullptr;
}

// --- Remote document ------------------------------------------------------------------------------------------------

BlobShooterRemoteConfig BlobShooterRemoteConfig::GetDefault() {
    BlobShooterRemoteConfig c;
    c.MaxHealth = 15;
    c.OnShotSpeedMultiplier = 0.3f;
    c.OnShotSlowdownDuration = 0.25f;
    // The keys must match WeaponIds letter for letter, as InitRemoteConfig skips a weapon whose id
    // it cannot find. Each entry holds damage, reload and move speed, in that order.
    c.Weapons = {{"BLOB_SHOOTER_WEAPON_STANDARD", {3, 0.65f, 4.5f}}, {"BLOB_SHOOTER_WEAPON_LIGHT", {1, 0.4f, 4.5f}},
                 {"BLOB_SHOOTER_WEAPON_DUAL", {2, 0.55f, 4.5f}},     {"BLOB_SHOOTER_WEAPON_SHOTGUN", {2, 1.2f, 5}},
                 {"BLOB_SHOOTER_WEAPON_SNIPER", {5, 1.5f, 3}},       {"BLOB_SHOOTER_WEAPON_MISSILE", {3, 1.0f, 4.5f}},
                 {"BLOB_SHOOTER_WEAPON_BOMB", {5, 1.6f, 4.5f}}};
    // The empty list is meant to be there: ChooseMap takes a present but empty override as no
    // fixed order, while a missing entry would fall back to the initial order.
    c.MapOrderGameModeOverrides2P = {{"Leagues", {}}};
    c.MapOrderGameModeOverrides34P = {{"Leagues", {}}};
    return c;
}

namespace {
std::unique_ptr<BlobShooterRemoteConfig>& Kept() {
    // Instance and ResetInstance share this one holder. Being local to the function, it is created
    // on first use and so does not depend on the order in which globals start up.
    static std::unique_ptr<BlobShooterRemoteConfig> kept;
    return kept;
}
} // namespace

const BlobShooterRemoteConfig& BlobShooterRemoteConfig::Instance() {
    auto& kept = Kept();
    // The document is read and parsed once, on the first call, and later calls return the kept
    // copy. Remote values that arrive afterwards show up only after ResetInstance.
    if (!kept)
        kept = std::make_unique<BlobShooterRemoteConfig>(RemoteConfigManager::GetJson<BlobShooterRemoteConfig>(KEY));
    return *kept;
}

void BlobShooterRemoteConfig::ResetInstance() {
    // Destroys the kept document, so references from an earlier Instance call must not be used
    // after this. The next Instance call reads it again.
    Kept().reset();
}

const std::vector<std::string>& BlobShooterRemoteConfig::GetInitialMapOrder(int playerCount) const {
    // The split at three players has to match GetMapPrefabs, or the ids of one group would be
    // looked up among the arenas of the other.
    return playerCount < 3 ? InitialMapOrder2P : InitialMapOrder34P;
}

const std::map<std::string, std::vector<std::string>>&
BlobShooterRemoteConfig::GetMapOrderOverrides(int playerCount) const {
    return playerCount < 3 ? MapOrderGameModeOverrides2P : MapOrderGameModeOverrides34P;
}

// --- Saved weapons -------------------------------------------------------------------------------------------------

PersistedValue<std::string>& BlobShooterPersistence::BlueWeapon() {
    // The string is the name the choice is saved under; changing it makes players lose their saved
    // weapon. The static keeps a single object per colour, so all callers share the same value.
    static PersistedValue<std::string> value{"BLOB_SHOOTER_BLUE_WEAPON", WEAPON_DEFAULT_VALUE};
    return value;
}
PersistedValue<std::string>& BlobShooterPersistence::RedWeapon() {
    static PersistedValue<std::string> value{"BLOB_SHOOTER_RED_WEAPON", WEAPON_DEFAULT_VALUE};
    return value;
}
PersistedValue<std::string>& BlobShooterPersistence::GreenWeapon() {
    static PersistedValue<std::string> value{"BLOB_SHOOTER_GREEN_WEAPON", WEAPON_DEFAULT_VALUE};
    return value;
}
PersistedValue<std::string>& BlobShooterPersistence::YellowWeapon() {
    static PersistedValue<std::string> value{"BLOB_SHOOTER_YELLOW_WEAPON", WEAPON_DEFAULT_VALUE};
    return value;
}
PersistedValue<std::string>* BlobShooterPersistence::WeaponOf(PlayerColor color) {
    // None has no saved weapon and gives null, so callers must check the pointer before reading or
    // writing through it.
    switch (color) {
    case PlayerColor::Blue: return &BlueWeapon();
    case PlayerColor::Red: return &RedWeapon();
    case PlayerColor::Green: return &GreenWeapon();
    case PlayerColor::Yellow: return &YellowWeapon();
    default: return nullptr;
    }
}

} // namespace Zintworks::Duomino::BlobShooter
