/*
 * Checks the map choice, the built-in maps, the remote overrides, the move loop's volume, the
 * sprite names and the health and win rules by direct calls, with no match running. Most cases
 * build their own config from the built-in default, so a change made in one cannot reach another.
 * Randomness comes in as a function that picks an index, which makes the map choice repeatable.
 * The map tests walk the real default data, so a newly added or edited map is held to the same
 * rules.
 */
#include "App/Games/BlobShooter/BlobShooterConfig.hpp"
#include "App/Games/BlobShooter/BlobShooterGameController.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::BlobShooter;

namespace {

BlobShooterConfig TwoMaps() {
    BlobShooterConfig config = BlobShooterConfig::Default();
    // The maps carry nothing but an ID. C is last and stands in no order list below, so a result
    // of C can only come from the random pick.
    config.MapPrefabs2P = {BlobShooterMap{.ID = "A"}, BlobShooterMap{.ID = "B"}, BlobShooterMap{.ID = "C"}};
    return config;
}

} // namespace

TEST(BlobShooterMapChoice, FollowsTheOrderByStartCountThenPicksAtRandom) {
    const BlobShooterConfig config = TwoMaps();
    BlobShooterRemoteConfig remote = BlobShooterRemoteConfig::GetDefault();
    remote.InitialMapOrder2P = {"A", "B", "NOPE"};
    remote.MapOrderGameModeOverrides2P = {{"Leagues", {"B"}}};
    // Stands in for the random source: given the number of maps it returns the last index, so
    // three maps give index 2, map C.
    const auto pickLast = [](int n) { return n - 1; };
    struct Case {
        GameMode Mode;
        int Starts;
        const char* Want;
    };
    // Starts count from 1, so start 1 takes the first entry of the order. Leagues has an override
    // of one entry and is past its end at start 2, while the bot mode has none and uses the
    // general two-player order.
    const Case cases[] = {
        {GameMode::Standard2Player, 1, "A"}, {GameMode::Standard2Player, 2, "B"},
        {GameMode::Standard2Player, 3, "C"}, // an id that names no map: random
        {GameMode::Standard2Player, 4, "C"}, // past the order: random
        {GameMode::StandardBot, 1, "A"},     {GameMode::Leagues, 1, "B"},
        {GameMode::Leagues, 2, "C"},
    };
    for (const Case& c : cases) {
        const BlobShooterMap* map = config.ChooseMap(c.Mode, c.Starts, remote, pickLast);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->ID, c.Want) << ToString(c.Mode) << " start " << c.Starts;
    }
}

TEST(BlobShooterMapChoice, TheBuiltInDefaultGivesEveryMapOfThePlayerCount) {
    const BlobShooterConfig config = BlobShooterConfig::Default();
    const BlobShooterRemoteConfig remote = BlobShooterRemoteConfig::GetDefault();
    for (GameMode mode : {GameMode::Standard2Player, GameMode::Standard4Player, GameMode::Leagues}) {
        std::set<std::string> seen;
        // The fixed picks 0, 1 and 2 reach three maps at most. Together with the two checks below
        // this holds each list to exactly three maps with different IDs; a fourth map needs a
        // higher bound here. An order in the default remote config would take the choice away from
        // the pick and leave one ID in the set.
        for (int pick = 0; pick < 3; ++pick)
            seen.insert(config.ChooseMap(mode, 1, remote, [pick](int) { return pick; })->ID);
        const auto& list = config.GetMapPrefabs(GameModeMethods::GetPlayerCount(mode));
        EXPECT_EQ(seen.size(), list.size()) << ToString(mode);
        EXPECT_GE(list.size(), 3u);
    }
    // An index past the end of the list gives null instead of reading out of range.
    EXPECT_EQ(config.GetMapPrefab(2, 7), nullptr);
}

TEST(BlobShooterMaps, EveryMapHasASpawnForEachColourAndAPickupPoint) {
    const BlobShooterConfig config = BlobShooterConfig::Default();
    for (int count : {2, 4}) {
        for (const BlobShooterMap& map : config.GetMapPrefabs(count)) {
            for (PlayerColor color : GameModeMethods::GetPlayerColors(count)) {
                int spawns = 0;
                // The list of points and the colour field must be chosen by the same count, since
                // a point carries one colour for two players and another for three or four.
                for (const auto& point : count < 3 ? map.SpawnPoints2P : map.SpawnPoints34P)
                    spawns += (count < 3 ? point.PlayerColor2P : point.PlayerColor34P) == color;
                // Exactly one, so a colour given twice fails just as a missing one does.
                EXPECT_EQ(spawns, 1) << map.ID << " " << ToString(color);
            }
            bool active = false;
            for (const auto& point : map.PickupPoints)
                active = active || point.Active;
            EXPECT_TRUE(active) << map.ID;
        }
    }
}

namespace {

// How far a point lies from an obstacle's outline (negative inside it).
float Clearance(const BlobShooterObstacle& o, Engine::Vec2 point) {
    using Kind = BlobShooterObstacle::Kind;
    const Engine::Vec2 d = point - o.Center;
    // Rocks and trees count as circles with Size.x as the diameter; their angle and Size.y play no
    // part.
    if (o.Type == Kind::Rock || o.Type == Kind::Tree)
        return glm::length(d) - o.Size.x / 2;
    // Turning the offset back by the obstacle's angle puts the point in the box's own axes, where
    // the box is upright.
    const float a = -glm::radians(o.Angle);
    const Engine::Vec2 local{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    const Engine::Vec2 outside = glm::abs(local) - o.Size / 2.0f;
    // The first term is the distance from outside, the second the depth from inside, and one of
    // them is zero. For a box of 2 by 1, a local point (2, 0) gives outside (1, -0.5) and a
    // clearance of 1; (0.8, 0) gives (-0.2, -0.5) and -0.2.
    return glm::length(glm::max(outside, Engine::Vec2(0))) + std::min(std::max(outside.x, outside.y), 0.0f);
}

} // namespace

// A pickup or a tank's start under a rock or a wall cannot be reached, and an unreachable pickup is the last one of
// the match (the next comes only once it is collected). Both are as wide as a tank.
TEST(BlobShooterMaps, PickupsAndSpawnsStandClearOfEveryObstacleAndInsideTheWalls) {
    constexpr float radius = 0.45f;
    const BlobShooterConfig config = BlobShooterConfig::Default();
    for (int count : {2, 4}) {
        for (const BlobShooterMap& map : config.GetMapPrefabs(count)) {
            std::vector<std::pair<std::string, Engine::Vec2>> points;
            for (const auto& pickup : map.PickupPoints)
                if (pickup.Active)
                    points.emplace_back("pickup", pickup.Position);
            for (const auto& spawn : count < 3 ? map.SpawnPoints2P : map.SpawnPoints34P)
                points.emplace_back("spawn", spawn.Position);
            for (const auto& [what, point] : points) {
                const std::string where =
                    map.ID + " " + what + " (" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
                // The arena is centred on the origin, so one check of the absolute value covers
                // both opposite walls. With a width of 10, x may reach 4.55.
                EXPECT_LE(std::abs(point.x) + radius, map.ArenaSize.x / 2) << where;
                EXPECT_LE(std::abs(point.y) + radius, map.ArenaSize.y / 2) << where;
                for (const BlobShooterObstacle& obstacle : map.Obstacles)
                    EXPECT_GT(Clearance(obstacle, point), radius)
                        << where << " against the obstacle at (" << obstacle.Center.x << ", " << obstacle.Center.y
                        << ")";
            }
        }
    }
}

TEST(BlobShooterRemote, HealthBelowOneAndMissingWeaponsFallBack) {
    BlobShooterConfig config = BlobShooterConfig::Default();
    BlobShooterRemoteConfig remote = BlobShooterRemoteConfig::GetDefault();
    remote.MaxHealth = 0;
    remote.Weapons.erase("BLOB_SHOOTER_WEAPON_SNIPER");
    remote.Weapons["BLOB_SHOOTER_WEAPON_LIGHT"] = {2, 0.3f, 6};
    // Read before InitRemoteConfig, which changes the config in place; afterwards there would be
    // no earlier value to compare with.
    const float sniperReload = config.FindWeapon("BLOB_SHOOTER_WEAPON_SNIPER")->ReloadDuration;
    config.InitRemoteConfig(remote);
    EXPECT_EQ(config.MaxHealth, 15);
    EXPECT_EQ(config.FindWeapon("BLOB_SHOOTER_WEAPON_SNIPER")->ReloadDuration, sniperReload);
    const BlobShooterWeaponConfig* light = config.FindWeapon("BLOB_SHOOTER_WEAPON_LIGHT");
    EXPECT_EQ(light->ProjectileConfig.Damage, 2);
    EXPECT_FLOAT_EQ(light->ReloadDuration, 0.3f);
    EXPECT_FLOAT_EQ(light->MoveSpeed, 6);
}

TEST(BlobShooterRemote, TheDocumentReadsItsMembersAndKeepsDefaultsForTheRest) {
    const auto json = Engine::Json::parse(R"({"MaxHealth": 9, "InitialMapOrder34P": ["LAGOON"],
        "Weapons": {"BLOB_SHOOTER_WEAPON_BOMB": {"Damage": 4, "ReloadDuration": 2, "MoveSpeed": 4}}})");
    // The document names one weapon and few members; what it leaves out, such as the shot's speed
    // multiplier, must keep its default.
    const auto remote = json.get<BlobShooterRemoteConfig>();
    EXPECT_EQ(remote.MaxHealth, 9);
    EXPECT_FLOAT_EQ(remote.OnShotSpeedMultiplier, 0.3f);
    EXPECT_EQ(remote.GetInitialMapOrder(3), std::vector<std::string>{"LAGOON"});
    EXPECT_EQ(remote.Weapons.at("BLOB_SHOOTER_WEAPON_BOMB").Damage, 4);
}

TEST(BlobShooterSounds, TheMoveLoopIsSilentUpToATotalSpeedOfOne) {
    struct Case {
        float Speed, Want;
    };
    // Full volume here is 0.5, reached at speed 10 and held beyond it. Speed 5.5 is halfway from 1
    // to 10, so it expects 0.5 * (log10(0.5) + 1), about 0.35.
    for (const Case& c :
         {Case{0, 0}, Case{1, 0}, Case{10, 0.5f}, Case{40, 0.5f}, Case{5.5f, 0.5f * (std::log10(0.5f) + 1)}})
        EXPECT_NEAR(BlobShooterSounds::MoveVolumeFor(c.Speed, 0.5f), c.Want, 1e-5f) << c.Speed;
}

TEST(BlobShooterThemes, EachColourHasNineteenSpritesAndEveryWeaponTypeItsOwn) {
    const BlobShooterConfig config = BlobShooterConfig::Default();
    ASSERT_EQ(config.PlayerThemeConfigs.size(), 4u);
    std::set<std::string> all;
    for (const auto& theme : config.PlayerThemeConfigs)
        for (const std::string& sprite : theme.AllSprites())
            all.insert(sprite);
    // The set drops duplicates, so 76 names are reached only if no sprite is shared within a
    // colour or between colours.
    EXPECT_EQ(all.size(), 4u * 19u);
    EXPECT_EQ(config.WeaponConfigs.size(), 7u);
    EXPECT_TRUE(config.PlayerThemeConfigs[0].GetGunSprite(static_cast<BlobShooterWeaponType>(9)).empty());
}

// The score and the win rule: health never drops below nothing nor heals past the most, and the first tank alive in
// seat order wins once the others are out.
TEST(BlobShooterRules, HitsAndHealsStayInRangeAndTheTankLeftAliveWins) {
    // Without the limits, 3 hit by 4 would give -1 and 14 healed by 3 would give 17.
    const struct {
        int Health, Change, After;
    } hits[] = {{15, 4, 11}, {3, 4, 0}, {0, 2, 0}}, heals[] = {{10, 3, 13}, {14, 3, 15}, {15, 5, 15}};
    for (const auto& h : hits)
        EXPECT_EQ(BlobShooterRules::AfterHit(h.Health, h.Change), h.After) << h.Health << " hit by " << h.Change;
    for (const auto& h : heals)
        EXPECT_EQ(BlobShooterRules::AfterHeal(h.Health, h.Change, 15), h.After)
            << h.Health << " healed by " << h.Change;

    using PC = PlayerColor;
    // Winner does not check that the match is decided: with two tanks alive it already names Blue.
    // Its answer means a win only once Alive is down to 1, and with nobody left it is None.
    const struct Case {
        const char* Name;
        std::vector<BlobShooterStanding> Standings;
        int Alive;
        PC Winner;
    } cases[] = {
        {"both alive", {{PC::Blue, 5}, {PC::Red, 1}}, 2, PC::Blue},
        {"red is left", {{PC::Blue, 0}, {PC::Red, 7}}, 1, PC::Red},
        {"the last of four", {{PC::Blue, 0}, {PC::Red, 0}, {PC::Green, 0}, {PC::Yellow, 2}}, 1, PC::Yellow},
        {"nobody left", {{PC::Blue, 0}, {PC::Red, 0}}, 0, PC::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlobShooterRules::Alive(c.Standings), c.Alive) << c.Name;
        EXPECT_EQ(BlobShooterRules::Winner(c.Standings), c.Winner) << c.Name;
    }
}
