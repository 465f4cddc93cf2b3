// The car race's rules as plain code: laps and wrong-way turns over numbered colliders, the road's elevation, the
// wall lines' simplification, the rubber band, the steering limit, one physics step of the driving model, the bot's
// levels and path, the map order and the leagues bot's car.
#include "App/Games/CarRace/CarRaceRules.hpp"
#include "App/Games/CarRace/CarRaceGameController.hpp"
#include "App/Games/CarRace/CarRaceOptions.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::CarRace;
using Engine::Vec2;
using Engine::Vec3;

namespace {

// Enters the indices in order at positions one unit apart along x; returns the last result.
LapCounter::Result EnterAll(LapCounter& laps, std::initializer_list<int> indices) {
    LapCounter::Result last;
    for (int index : indices)
        last = laps.Enter(index, Vec2(static_cast<float>(index), 0));
    return last;
}

TEST(CarRaceLaps, IndicesCompareRoundTheLoop) {
    EXPECT_EQ(CompareIndices(0, 9, 10), 1);
    EXPECT_EQ(CompareIndices(9, 0, 10), -1);
    EXPECT_EQ(CompareIndices(3, 4, 10), -1);
    EXPECT_EQ(CompareIndices(4, 4, 10), 0);
    EXPECT_EQ(CompareIndices(5, 4, 10), 1);
}

TEST(CarRaceLaps, ThreeCollidersInFallingOrderTurnTheCarRound) {
    struct Case {
        const char* Name;
        std::initializer_list<int> Indices;
        bool WrongWay;
    };
    const Case cases[] = {
        {"backwards past two", {7, 6, 5}, true},
        {"back and forth", {5, 6, 5}, false},
        {"forward over the wrap", {8, 9, 0}, false},
        {"the same collider thrice", {4, 4, 4}, true},
        {"forward", {1, 2, 3}, false},
    };
    for (const Case& c : cases) {
        LapCounter laps(10);
        const auto result = EnterAll(laps, c.Indices);
        EXPECT_EQ(result.WrongWay.has_value(), c.WrongWay) << c.Name;
        if (c.WrongWay) {
            EXPECT_EQ(laps.OppositeDirectionColliders().size(), 1u) << c.Name << ": the last two entries go";
        }
    }
    // The track's forward direction points from the last collider back to the one before it.
    LapCounter laps(10);
    const auto result = EnterAll(laps, {7, 6, 5});
    ASSERT_TRUE(result.WrongWay);
    EXPECT_FLOAT_EQ(result.WrongWay->x, 1);
    // Twice the same collider gives no direction at all (the match then takes the road's).
    LapCounter same(10);
    const auto zero = EnterAll(same, {3, 3, 3});
    ASSERT_TRUE(zero.WrongWay);
    EXPECT_EQ(*zero.WrongWay, Vec2(0));
}

TEST(CarRaceLaps, ALapNeedsEveryIndexBeforeTheStartLine) {
    LapCounter laps(4);
    EXPECT_FALSE(EnterAll(laps, {1, 3, 0}).LapCompleted) << "2 is missing";
    EXPECT_EQ(laps.LapDetectionColliders().size(), 3u) << "the list is kept";
    EXPECT_TRUE(EnterAll(laps, {1, 2, 3, 0}).LapCompleted);
    EXPECT_EQ(laps.LapsCompleted(), 1);
    EXPECT_TRUE(laps.LapDetectionColliders().empty());
    // Starting on the start line (collider 0 first) still takes a whole lap.
    LapCounter fromStart(4);
    EXPECT_FALSE(EnterAll(fromStart, {0, 1, 2}).LapCompleted);
    EXPECT_TRUE(EnterAll(fromStart, {3, 0}).LapCompleted);
}

TEST(CarRaceRoadRules, ElevationFollowsItsEffectorsInOrder) {
    const ElevationEffector effectors[] = {{0.2f, 0.4f, 0, 1}, {0.6f, 0.8f, 1, 0}};
    const std::pair<float, float> cases[] = {{0.1f, 0}, {0.3f, 0.5f}, {0.5f, 1}, {0.7f, 0.5f}, {0.9f, 0}};
    for (auto [t, want] : cases)
        EXPECT_NEAR(GetElevation(effectors, t), want, 1e-5f) << t;
}

TEST(CarRaceRoadRules, SimplifyKeepsTheCorners) {
    std::vector<Vec2> straight;
    for (int i = 0; i < 50; ++i)
        straight.emplace_back(static_cast<float>(i) * 0.1f, 0);
    EXPECT_EQ(EdgeSimplifier::Simplify(straight, 0.02f), (std::vector<Vec2>{{0, 0}, {4.9f, 0}}));
    const std::vector<Vec2> two{{0, 0}, {1, 1}};
    EXPECT_EQ(EdgeSimplifier::Simplify(two, 0.02f), two);
    const std::vector<Vec2> corner{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};
    EXPECT_EQ(EdgeSimplifier::Simplify(corner, 0.02f), (std::vector<Vec2>{{0, 0}, {2, 0}, {2, 2}}));
    EXPECT_FLOAT_EQ(EdgeSimplifier::PerpendicularDistance({3, 4}, {0, 0}, {0, 0}), 5);
}

// A road of `count` cross-sections, 0.1 apart and 1 wide, turning by `bendDegrees` at each.
std::pair<std::vector<Vec3>, std::vector<Vec3>> Edges(int count, float bendDegrees) {
    std::vector<Vec3> left, right;
    Vec2 at{0}, heading{1, 0};
    for (int i = 0; i < count; ++i) {
        const Vec2 normal{-heading.y, heading.x};
        left.emplace_back(at + normal * 0.5f, 0);
        right.emplace_back(at - normal * 0.5f, 0);
        at += heading * 0.1f;
        const float turn = bendDegrees * Engine::DegToRad;
        heading = {heading.x * std::cos(turn) - heading.y * std::sin(turn),
                   heading.x * std::sin(turn) + heading.y * std::cos(turn)};
    }
    return {left, right};
}

TEST(CarRaceRoadRules, StraightRunsHalveWithEveryPassAndBendsStay) {
    // 65 sections in a line: five passes leave 33, 17, 9, 5 and then 3: the ends and the middle.
    auto [left, right] = Edges(65, 0);
    EXPECT_EQ(StraightRunSections(left, right, {}, false), (std::vector<int>{0, 32, 64}));
    EXPECT_EQ(StraightRunSections(left, right, {}, false, 1).size(), 33u);
    // A bend of 0.3 degrees at every section keeps them all; one of 0.15 loses every other one, and then the bend
    // between those left is 0.3.
    std::tie(left, right) = Edges(9, 0.3f);
    EXPECT_EQ(StraightRunSections(left, right, {}, false).size(), 9u);
    std::tie(left, right) = Edges(9, 0.15f);
    EXPECT_EQ(StraightRunSections(left, right, {}, false), (std::vector<int>{0, 2, 4, 6, 8}));
    // Both edges must run straight: a road that widens keeps its sections; a pinned one stays too.
    std::tie(left, right) = Edges(5, 0);
    for (int i = 0; i < 5; ++i)
        left[static_cast<std::size_t>(i)].y += 0.02f * static_cast<float>(i * i);
    EXPECT_EQ(StraightRunSections(left, right, {}, false).size(), 5u);
    std::tie(left, right) = Edges(5, 0);
    const std::vector<bool> pinned = {false, false, false, true, false};
    EXPECT_EQ(StraightRunSections(left, right, pinned, false), (std::vector<int>{0, 3, 4}));
    // On a loop the last section's neighbour is the first: a square of four straight sides keeps only its corners.
    std::vector<Vec3> outer, inner;
    const Vec2 corners[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    for (int side = 0; side < 4; ++side)
        for (int step = 0; step < 8; ++step) {
            const Vec2 a = corners[side], b = corners[(side + 1) % 4];
            const Vec2 p = glm::mix(a, b, static_cast<float>(step) / 8.0f);
            const Vec2 in = glm::mix(p, Vec2(2, 2), 0.1f);
            outer.emplace_back(p, 0);
            inner.emplace_back(in, 0);
        }
    EXPECT_EQ(StraightRunSections(inner, outer, {}, true), (std::vector<int>{0, 8, 16, 24}));
}

TEST(CarRaceRoadRules, TheRoadCreatorTurnsOnCircles) {
    const RoadSegment segments[] = {RoadSegment::Straight(2), RoadSegment::Left(1, 90), RoadSegment::Right(1, 90)};
    const auto points = RoadCreatorPoints({1, 0}, segments);
    ASSERT_EQ(points.size(), 1u + 1 + 10 + 10);
    EXPECT_NEAR(points[1].x, 2, 1e-5f);
    EXPECT_NEAR(points[11].x, 3, 1e-5f); // a quarter circle left: up and along
    EXPECT_NEAR(points[11].y, 1, 1e-5f);
    EXPECT_NEAR(points[21].x, 4, 1e-5f); // and a quarter right: heading along x again
    EXPECT_NEAR(points[21].y, 2, 1e-5f);
}

TEST(CarRaceRace, TheRubberBandPullsTheLeaderBackAndTheFollowerOn) {
    struct Case {
        float Gap, Leader, Follower, WantLeader, WantFollower;
    };
    const Case cases[] = {
        {3, 0, 0, -0.05f, 0.15f},           // pulling away: half way toward -0.1 and 0.3
        {1, -0.05f, 0.15f, -0.05f, 0.15f},  // between: kept
        {0.1f, -0.08f, 0.2f, -0.04f, 0.1f}, // side by side: halved toward 0
    };
    for (const Case& c : cases) {
        float leader = c.Leader, follower = c.Follower;
        RubberBand::Step(c.Gap, leader, follower);
        EXPECT_NEAR(leader, c.WantLeader, 1e-6f) << c.Gap;
        EXPECT_NEAR(follower, c.WantFollower, 1e-6f) << c.Gap;
    }
}

TEST(CarRaceRace, SteeringNeverPointsMoreThanAQuarterAwayFromTheRoad) {
    const Vec2 road{0, 1};
    EXPECT_EQ(LimitSteering({0.5f, 0.5f}, road), Vec2(0.5f, 0.5f));
    EXPECT_EQ(LimitSteering({0.2f, -1}, road), Vec2(1, 0)) << "backwards and to the right: square to the road";
    EXPECT_EQ(LimitSteering({-0.2f, -1}, road), Vec2(-1, 0));
    EXPECT_EQ(LimitSteering({0, -1}, road), Vec2(-1, 0)) << "straight back counts as the positive side";
}

TEST(CarRaceCarModel, SteeringTurnsTowardTheHeadingAtASpeedDependentRate) {
    const Vec2 forward = CarPhysics::ForwardOf(0); // (0, 1)
    EXPECT_FLOAT_EQ(CarPhysics::SteeringStep(forward, forward, 3), 0);
    const float two = 2 * Engine::DegToRad;
    const Vec2 right2{std::sin(two), std::cos(two)};
    EXPECT_NEAR(CarPhysics::SteeringStep(right2, forward, 2.5f), 2, 1e-3f) << "2 degrees off at full speed";
    EXPECT_NEAR(CarPhysics::SteeringStep({1, 0}, forward, 0), 0.3f, 1e-5f) << "at rest";
    EXPECT_NEAR(CarPhysics::SteeringStep({1, 0}, forward, 1), 1.65f, 1e-5f);
    EXPECT_FLOAT_EQ(CarPhysics::SteeringStep({0, 0}, forward, 3), 0);

    const CarPhysics car{2.5f, 2, 0.9f};
    // Turning right lowers the angle (the body turns clockwise).
    const auto step = car.Run({0, 3}, 0, 1, 1, {1, 0}, -0.1f);
    EXPECT_LE(glm::length(step.Velocity), 2.4f + 1e-5f) << "the bonus lowers the limit";
    EXPECT_NEAR(step.Angle, -3, 1e-4f);
    EXPECT_EQ(step.Force, Vec2(0, 2));
    // A released throttle adds no force; the sideways part still bleeds off.
    const auto coast = car.Run({1, 1}, 0, 1, 0, forward, 0);
    EXPECT_EQ(coast.Force, Vec2(0));
    EXPECT_NEAR(coast.Velocity.x, 0.9f, 1e-5f);
    EXPECT_NEAR(coast.Velocity.y, 1, 1e-5f);
}

TEST(CarRaceBotLevels, LeaguesIdsClampIntoTheFiveLevels) {
    EXPECT_EQ(&CarRaceBotDifficulty::ForLeagues(-3), &CarRaceBotDifficulty::VERY_EASY);
    EXPECT_EQ(&CarRaceBotDifficulty::ForLeagues(2), &CarRaceBotDifficulty::MEDIUM);
    EXPECT_EQ(&CarRaceBotDifficulty::ForLeagues(9), &CarRaceBotDifficulty::VERY_HARD);
    EXPECT_EQ(&CarRaceBotDifficulty::ForBot(0), &CarRaceBotDifficulty::VERY_EASY);
    EXPECT_EQ(&CarRaceBotDifficulty::ForBot(1), &CarRaceBotDifficulty::MEDIUM);
    EXPECT_EQ(&CarRaceBotDifficulty::ForBot(2), &CarRaceBotDifficulty::VERY_HARD);
}

TEST(CarRaceBotLevels, TheHarderLevelsSmoothTheirPathBeforeTheNoise) {
    // A zigzag: smoothing pulls every middle point of a triple onto the line between its neighbours.
    std::vector<Vec2> zigzag;
    for (int i = 0; i < 12; ++i)
        zigzag.emplace_back(static_cast<float>(i), i % 2 == 0 ? 0.0f : 1.0f);
    Engine::Random random(3);
    const auto smooth = CarRaceBot::BuildPath(zigzag, true, 0, random);
    const auto raw = CarRaceBot::BuildPath(zigzag, false, 0, random);
    EXPECT_EQ(raw, zigzag);
    float bumps = 0;
    for (std::size_t i = 1; i + 1 < smooth.size(); ++i)
        bumps += std::abs(smooth[i].y - (smooth[i - 1].y + smooth[i + 1].y) / 2);
    EXPECT_LT(bumps, 4.0f) << "smoothed";
    const auto noisy = CarRaceBot::BuildPath(zigzag, false, 0.25f, random);
    for (std::size_t i = 0; i < noisy.size(); ++i) {
        EXPECT_LE(std::abs(noisy[i].x - zigzag[i].x), 0.25f);
        EXPECT_LE(std::abs(noisy[i].y - zigzag[i].y), 0.25f);
    }
}

TEST(CarRaceMaps, TheOrderListPicksTheMapAndAnythingElseIsRandom) {
    const CarRaceRemoteConfig config = CarRaceRemoteConfig::GetDefault();
    const auto first = [] { return 0.0f; };
    const auto last = [] { return 0.999f; };
    struct Case {
        GameMode Mode;
        int N;
        const char* Want;
    };
    const Case cases[] =
        {
            {GameMode::StandardBot, 1, "GRASS"},  {GameMode::Standard2Player, 4, "ICE"},
            {GameMode::Leagues, 5, "SUNSET"},     {GameMode::Leagues, 3, "ICE"},
            {GameMode::StandardBot, 6, "SUNSET"}, // past the list: the random draw (the last map)
            {GameMode::StandardBot, 0, "SUNSET"},
        };
    for (const Case& c : cases)
        EXPECT_STREQ(CarRaceConfig::ChooseMap(config, c.Mode, c.N, last).Id, c.Want) << c.N;
    CarRaceRemoteConfig broken = config;
    broken.DefaultMapOrder = {"MOON"};
    EXPECT_STREQ(CarRaceConfig::ChooseMap(broken, GameMode::StandardBot, 1, first).Id, "GRASS")
        << "an id that names no map falls back to the random draw";
    EXPECT_EQ(CarRaceConfig::Maps().size(), 5u);
}

TEST(CarRaceMaps, TheLeaguesBotDrivesACarOfItsLevel) {
    int calls = 0;
    const auto below = [&calls](int n) { return (calls++ * 7) % n; };
    for (const CarRaceBotDifficulty* level : CarRaceBotDifficulty::All) {
        const CarSpec& car = CarRaceConfig::BotCar(*level, below);
        EXPECT_GE(car.CarRating, level->MinCarRating) << level->Name;
        EXPECT_LE(car.CarRating, level->MaxCarRating) << level->Name;
    }
    const CarRaceBotDifficulty none{"NONE", 1, 0, false, 7, 9};
    EXPECT_STREQ(CarRaceConfig::BotCar(none, below).Id, "CAR_1");
    EXPECT_STREQ(CarRaceConfig::CarOrDefault("CAR_99").Id, "CAR_1");
}

} // namespace
