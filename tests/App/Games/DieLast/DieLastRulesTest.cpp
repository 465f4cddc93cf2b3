// Die last's rules as plain code: how a match's map is chosen (saved choice, remote order by match count, the
// random draw and what it leaves out against the bot), the lava grid, the tiles' crumbling, the laser-attack
// patterns, the bombardment's rhythm, the bots' choices of where to go, and who wins.
#include "App/Games/DieLast/DieLastConfig.hpp"
#include "App/Games/DieLast/DieLastMapBehaviours.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::DieLast;
using Engine::Vec2;

namespace {

// A saved id that names a map wins outright. Otherwise the match count, starting at 1, indexes an
// order that depends on the mode, and a count outside that order falls to the random draw.
TEST(DieLastMapChoiceTest, SavedChoiceThenOrderByMatchCountThenRandom) {
    const DieLastRemoteConfig config = DieLastRemoteConfig::GetDefault();
    struct Case {
        const char* Name;
        const char* Saved;
        GameMode Mode;
        int Count;
        const char* Want; // nullptr: any map of the draw
    };
    // The expected names tie this table to the built-in orders, so changing a default order means
    // changing these rows. The VOLCANO row shows the fallback: the unknown id is treated as
    // RANDOM, and count 2 then reads the second standard entry, LAVA.
    const std::vector<Case> cases = {
        {"first standard match", "RANDOM", GameMode::Standard2Player, 1, "SPOTLIGHT"},
        {"third standard match", "RANDOM", GameMode::Standard4Player, 3, "SPINNING_LASER"},
        {"eighth standard match", "RANDOM", GameMode::StandardBot, 8, "SPIKES"},
        {"first leagues match", "RANDOM", GameMode::Leagues, 1, "LASER_ATTACK"},
        {"sixth leagues match", "RANDOM", GameMode::Leagues, 6, "SPINNING_LASER"},
        {"a saved map rules every mode", "LAVA", GameMode::Leagues, 1, "LAVA"},
        {"the underground map when chosen", "UNDERGROUND", GameMode::Standard3Player, 2, "UNDERGROUND"},
        {"ninth standard match draws", "RANDOM", GameMode::Standard2Player, 9, nullptr},
        {"count 0 draws", "RANDOM", GameMode::Standard2Player, 0, nullptr},
        {"a saved id no map has counts as random", "VOLCANO", GameMode::Standard2Player, 2, "LAVA"},
    };
    for (const Case& c : cases) {
        // A new generator for each row keeps a drawn map independent of the rows before it, so
        // rows can be added or moved freely.
        Engine::Random random(11);
        const std::string got = DieLastMapChoice::Choose(c.Saved, c.Mode, c.Count, config, random);
        // The null check has to come first, because comparing a std::string with a null const
        // char* is undefined behaviour.
        if (c.Want)
            EXPECT_EQ(got, c.Want) << c.Name;
        else
            EXPECT_TRUE(DieLastMapChoice::IsKnownMap(got)) << c.Name << ": " << got;
    }
}

TEST(DieLastMapChoiceTest, OrderNamingNoMapOrTooShortDrawsAndOverridesReplaceTheDefault) {
    DieLastRemoteConfig config;
    config.DefaultMapOrder = {"LAVA", "NO_SUCH_MAP"};
    config.MapOrderGameModeOverrides["Standard3Player"] = {"SPIKES"};
    Engine::Random random(3);
    EXPECT_EQ(DieLastMapChoice::GetRandomMap(GameMode::Standard2Player, 1, config, random), "LAVA");
    EXPECT_EQ(DieLastMapChoice::GetRandomMap(GameMode::Standard3Player, 1, config, random), "SPIKES");
    // Count 2 lands on NO_SUCH_MAP. The name must not be handed on as it stands, since no map
    // could be built from it; a draw takes its place.
    EXPECT_TRUE(
        DieLastMapChoice::IsKnownMap(DieLastMapChoice::GetRandomMap(GameMode::Standard2Player, 2, config, random)));
    // The override holds a single entry, so count 2 runs past its end and has to draw rather than
    // read beyond the list.
    EXPECT_TRUE(
        DieLastMapChoice::IsKnownMap(DieLastMapChoice::GetRandomMap(GameMode::Standard3Player, 2, config, random)));
}

TEST(DieLastMapChoiceTest, TheRandomDrawReachesEveryMapButLeavesTheBotlessOneOutAgainstTheBot) {
    // GetDefault would not do here: its order answers count 1 with a fixed map, and the set would
    // never grow beyond one for a standard match.
    const DieLastRemoteConfig none;
    for (GameMode mode : {GameMode::Standard2Player, GameMode::StandardBot, GameMode::Leagues,
                          GameMode::ArcadeTournamentBot, GameMode::ArcadeTournament4Player}) {
        std::set<std::string> drawn;
        Engine::Random random(5);
        // With seven maps drawn evenly, the chance of missing one in 400 draws is negligible, and
        // the fixed seed makes the outcome repeatable.
        for (int i = 0; i < 400; ++i)
            drawn.insert(DieLastMapChoice::GetRandomMap(mode, 1, none, random));
        const bool bot = GameModeMethods::IsBot(mode);
        EXPECT_EQ(drawn.size(), bot ? 6u : 7u) << ToString(mode);
        EXPECT_EQ(drawn.count("UNDERGROUND"), bot ? 0u : 1u) << ToString(mode);
    }
}

TEST(DieLastConfigTest, TuningReadsTheBuiltInValuesWhenNoRemoteSourceIsThereAtTheFirstRead) {
    DieLastConfig& config = DieLastConfig::Instance();
    // The config is one shared instance, so values fetched earlier in the same process must be
    // dropped before the flag can be checked.
    config.Reset();
    EXPECT_FALSE(config.RemoteConfigFetched);
    // This getter is the first read and triggers the fetch, which is why the flag is checked on
    // both sides of it. Another read placed above would break the check before it.
    EXPECT_FLOAT_EQ(config.MaxMovementSpeed(), 1.3f);
    EXPECT_TRUE(config.RemoteConfigFetched);
    EXPECT_FLOAT_EQ(config.PunchForce(), 2.0f);
    EXPECT_FLOAT_EQ(config.SpotlightShrinkDuration(), 24.0f);
    // Leaves the shared instance unfetched for whatever runs next. The checks above are EXPECT,
    // not ASSERT, so a failed one still gets here.
    config.Reset();
}

TEST(DieLastLavaTest, TheGridIsAHexagonOf61TilesWhoseNeighboursAreOneStepApart) {
    const float r = 0.5f;
    const std::vector<Vec2> centres = DieLastLavaMap::GenerateCircularHexGrid(4, r);
    // A centre tile plus rings of 6, 12, 18 and 24 makes 61. A wrong size must stop the test, as
    // the next check indexes the list.
    ASSERT_EQ(centres.size(), 61u);
    // q = -4 first, r from 0 to 4.
    EXPECT_NEAR(centres[0].x, DieLastLavaMap::AxialToWorld(-4, 0, r).x, 1e-5f);
    // Along x a tile sits at sqrt(3) * r * (q + r/2) with the axial r in the bracket: for (1, 2)
    // that is 1 + 1 = 2 steps. Each axial row adds 1.5 radii to y, so two rows give 3.
    EXPECT_NEAR(DieLastLavaMap::AxialToWorld(1, 2, r).x, r * std::sqrt(3.0f) * 2, 1e-5f);
    EXPECT_NEAR(DieLastLavaMap::AxialToWorld(1, 2, r).y, r * 3, 1e-5f);
    int adjacent = 0;
    for (const Vec2& a : centres)
        for (const Vec2& b : centres) {
            const float d = glm::length(a - b);
            // Neighbours are about 1.73 radii apart and the next nearest tiles 3 radii, so a limit
            // of 2.02 separates them cleanly. The lower bound skips a tile paired with itself.
            if (d > 1e-4f && d <= 2.02f * r) {
                EXPECT_NEAR(d, std::sqrt(3.0f) * r, 1e-4f);
                ++adjacent;
            }
        }
    // Both loops run over all tiles, so each edge is counted from both ends: 2 * 156 = 312.
    EXPECT_EQ(adjacent, 2 * 156); // the edges of a hexagon of radius 4
}

TEST(DieLastLavaTest, TheSpriteFollowsTheLifeLeftAndATileWithNoLifeToLoseShowsCrumbled) {
    struct Case {
        float Life, Max;
        int Want;
    };
    // Life left over full life picks the picture (0 whole, 3 crumbled); a tile with no life to lose reads as spent.
    const std::vector<Case> cases = {{1.5f, 1.5f, 0},  {0.9f, 1.5f, 1}, {0.4f, 1.5f, 2}, {0.1f, 1.5f, 2}, {0, 1.5f, 3},
                                     {-0.2f, 1.5f, 3}, {0, 0, 3},       {1, 0, 3},       {1, -1, 3}};
    // The last picture is kept for life at or below zero: 0.1 of 1.5 still shows 2. A full life of
    // zero or less must be caught before dividing, so even life 1 gives 3 there.
    for (const Case& c : cases)
        EXPECT_EQ(DieLastLavaHexTile::SpriteIndex(c.Life, c.Max, 4), c.Want) << c.Life << "/" << c.Max;
}

TEST(DieLastLasersTest, PatternsAndTheHubSpeedGrowWithThePatternNumber) {
    EXPECT_EQ(DieLastLaserAttackMap::Pattern(1), (std::vector<int>{0, 90, 180, 270}));
    EXPECT_EQ(DieLastLaserAttackMap::Pattern(3).size(), 6u);
    EXPECT_EQ(DieLastLaserAttackMap::Pattern(4).size(), 8u);
    // The rows stand on both sides of each step, such as 6 and 7 or 10 and 11, so a boundary moved
    // by one fails. Pattern 40 checks that the speed stays at 18.
    const std::vector<std::pair<int, float>> speeds = {{0, 12}, {1, 12}, {2, 13},  {3, 14},  {4, 15}, {5, 16},
                                                       {6, 16}, {7, 17}, {10, 17}, {11, 18}, {40, 18}};
    for (const auto& [id, speed] : speeds)
        EXPECT_FLOAT_EQ(DieLastLaserAttackMap::SpeedFor(id), speed) << id;
}

TEST(DieLastLasersTest, TheBotTakesTheShortestReachableShieldAndAPathlessOneOnlyWhenNoneIsReachable) {
    // The first shield's length of 0 means no path, not a short one; by length alone it would win.
    // Among the reachable, 2 beats 3. Equal lengths keep the lower index, and an empty list gives
    // -1, which must not be used as an index.
    EXPECT_EQ(DieLastSpinningLaserMap::PickShield({0, 3, 2}, {false, true, true}), 2);
    EXPECT_EQ(DieLastSpinningLaserMap::PickShield({4, 4}, {true, true}), 0);
    EXPECT_EQ(DieLastSpinningLaserMap::PickShield({0, 0}, {false, false}), 0);
    EXPECT_EQ(DieLastSpinningLaserMap::PickShield({}, {}), -1);
    Engine::NavPath path;
    // The length sums the straight legs between corners, 3 + 4 = 7. A single corner has no leg and
    // gives 0.
    path.Corners = {{0, 0}, {3, 0}, {3, 4}};
    EXPECT_FLOAT_EQ(DieLastSpinningLaserMap::GetPathLength(path), 7);
    path.Corners = {{1, 1}};
    EXPECT_FLOAT_EQ(DieLastSpinningLaserMap::GetPathLength(path), 0);
}

TEST(DieLastBombardmentTest, BombsComeFasterAndAimFurtherAheadThenCloseAgain) {
    const std::vector<std::pair<int, float>> waits = {{0, 0.9f},  {5, 0.9f},   {6, 0.85f},  {8, 0.85f}, {9, 0.8f},
                                                      {15, 0.8f}, {16, 0.75f}, {25, 0.75f}, {26, 0.7f}, {100, 0.7f}};
    for (const auto& [id, wait] : waits)
        EXPECT_FLOAT_EQ(DieLastBombardmentMap::WaitFor(id), wait) << id;
    // The lead does not grow for good: it peaks at 0.75 for bombs 11 to 14 and drops back to 0.25
    // from bomb 15, while the waits above only get shorter.
    const std::vector<std::pair<int, float>> ahead = {{2, 0.25f},  {6, 0.25f},  {7, 0.5f},   {10, 0.5f},
                                                      {11, 0.75f}, {14, 0.75f}, {15, 0.25f}, {40, 0.25f}};
    for (const auto& [id, distance] : ahead)
        EXPECT_FLOAT_EQ(DieLastBombardmentMap::AheadFor(id), distance) << id;
}

TEST(DieLastSpikesTest, TheBotHeadsForTheSampleFarthestFromAnyOneDisc) {
    // One generator serves all twenty rounds, so each round tests a different set of samples
    // instead of repeating the first.
    Engine::Random random(9);
    for (int i = 0; i < 20; ++i) {
        const std::vector<Vec2> discs = {{2.5f, 0}, {2.4f, 0.4f}};
        const Vec2 at = DieLastSpikesMap::PickDestination(discs, random);
        EXPECT_LE(glm::length(at), 2.75f + 1e-4f);
        // Both discs stand on the right: the chosen point is on the far side.
        EXPECT_LT(at.x, 0) << i;
    }
    // With no disc there is nothing to keep away from, and the bot is sent to the exact centre,
    // not to a random sample.
    EXPECT_EQ(DieLastSpikesMap::PickDestination({}, random), Vec2(0));
}

} // namespace

TEST(DieLastOutcomeTest, TheLastFighterStandingWinsAndTheLastOnesFallingTogetherDraw) {
    using PC = PlayerColor;
    // An empty Outcome means the match goes on, while PC::None is a finished match without a
    // winner. Callers must keep the two apart, or a draw would never end.
    struct Case {
        const char* Name;
        std::vector<PC> Living;
        std::optional<PC> Outcome;
    };
    const std::vector<Case> cases = {
        {"two still fight", {PC::Red, PC::Blue}, std::nullopt},
        {"three of four still fight", {PC::Red, PC::Green, PC::Yellow}, std::nullopt},
        {"the one left wins", {PC::Green}, PC::Green},
        {"the bot's fighter can win too", {PC::Red}, PC::Red},
        {"nobody left is a draw", {}, PC::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DieLastOutcome::Decide(c.Living), c.Outcome) << c.Name;
}
