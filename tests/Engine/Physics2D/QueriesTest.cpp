// Queries: rays, circle and box casts and overlaps, nearest first, filtered, and seeing the scene as it is now.
#include "PhysicsFixture.hpp"

#include <cmath>

using namespace Physics2DTesting;

namespace {
enum class Cast { Ray, Circle, Box };
const char* Name(Cast cast) {
    return cast == Cast::Ray ? "ray" : cast == Cast::Circle ? "circle" : "box";
}
// Runs one of three casts through the same arguments. The circle's radius and the box's half side
// are both 0.25, so one set of origins gives comparable results for either shape.
std::vector<Hit2D> CastAll(Cast cast, Vec2 origin, Vec2 direction, float distance = Physics2D::Unlimited,
                           QueryFilter2D filter = {}) {
    switch (cast) {
    case Cast::Ray: return Physics2D::RaycastAll(origin, direction, distance, filter);
    case Cast::Circle: return Physics2D::CircleCastAll(origin, 0.25f, direction, distance, filter);
    case Cast::Box: return Physics2D::BoxCastAll(origin, {0.5f, 0.5f}, 0, direction, distance, filter);
    }
    // The cases above cover the three enumerators; this return serves a value outside them.
    return {};
}
} // namespace

TEST_F(PhysicsTest, CastsThatStartInsideAColliderHitItAtTheStart) {
    auto& box = *Box("Box", {0, 0}, {2, 2}).Get<BoxCollider2D>();
    auto& ball = *Ball("Ball", {10, 0}, 1).Get<CircleCollider2D>();
    // A U-shaped, concave outline: two arms, x from -1.5 to -0.5 and from 0.5 to 1.5, joined by a
    // floor below y = -0.5.
    auto& cup = Make("Cup", {20, 0}, {}).Add<PolygonCollider2D>();
    cup.SetPoints({{-1.5f, -1.5f},
                   {1.5f, -1.5f},
                   {1.5f, 1.5f},
                   {0.5f, 1.5f},
                   {0.5f, -0.5f},
                   {-0.5f, -0.5f},
                   {-0.5f, 1.5f},
                   {-1.5f, 1.5f}});
    // The origin for the cup, x = 21, is local (1, 0), the middle of its right arm. Circle and box
    // reach 0.25 sideways and so start wholly within the arm, between 0.5 and 1.5.
    const std::pair<Collider2D*, Vec2> targets[] = {{&box, {0.2f, 0.1f}}, {&ball, {10.3f, 0}}, {&cup, {21, 0}}};
    for (Cast cast : {Cast::Ray, Cast::Circle, Cast::Box}) {
        for (auto [target, origin] : targets) {
            SCOPED_TRACE(testing::Message() << Name(cast) << " from inside " << target->GetNode().Name());
            const auto hits = CastAll(cast, origin, {0, 1}, 5);
            ASSERT_FALSE(hits.empty());
            EXPECT_EQ(hits[0].Collider, target);
            // A cast that starts inside has no surface to meet on its way, so the hit is described
            // by the cast itself: distance 0, the origin as the point, and the reversed direction
            // as the normal.
            EXPECT_EQ(hits[0].Distance, 0);
            EXPECT_EQ(hits[0].Point, origin);
            EXPECT_EQ(hits[0].Normal, Vec2(0, -1));
            EXPECT_EQ(hits.size(), 1u) << "one hit per collider";
        }
    }
}

TEST_F(PhysicsTest, ZeroLengthCastsTestOnlyTheStart) {
    Box("Box", {0, 0}, {2, 2});
    struct Case {
        const char* Name;
        Cast Kind;
        Vec2 Origin, Direction;
        float Distance;
        bool Hits;
    };
    // The box's edge is at x = 1. A circle or box reaching 0.25 from x = 1.2 gets to 0.95 and
    // overlaps; from 1.3 it gets to 1.05 and does not. Several of the misses point at the box, so
    // travelling even a short way would turn them into hits.
    const Case cases[] = {
        {"ray of length 0 inside", Cast::Ray, {0.5f, 0}, {1, 0}, 0, true},
        {"ray of length 0 outside", Cast::Ray, {1.1f, 0}, {-1, 0}, 0, false},
        {"ray without direction inside", Cast::Ray, {0.5f, 0}, {0, 0}, 5, true},
        {"ray without direction outside", Cast::Ray, {3, 0}, {0, 0}, 5, false},
        {"circle of length 0 across the edge", Cast::Circle, {1.2f, 0}, {1, 0}, 0, true},
        {"circle of length 0 apart", Cast::Circle, {1.3f, 0}, {-1, 0}, 0, false},
        {"box of length 0 across the edge", Cast::Box, {1.2f, 0}, {0, 1}, 0, true},
        {"box of length 0 apart", Cast::Box, {1.3f, 0}, {-1, 0}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A zero direction with a distance of 5 counts as a cast of no length, not as an error: it
        // still reports what covers the origin.
        EXPECT_EQ(CastAll(c.Kind, c.Origin, c.Direction, c.Distance).size(), c.Hits ? 1u : 0u);
    }
}

TEST_F(PhysicsTest, CastsReportNearestFirstAtAnyLength) {
    // The boxes are 1 wide, so a ray from the origin meets each one 0.5 before its centre: 5 gives
    // 4.5 and 1000 gives 999.5. Behind lies on the other side of the origin and must not appear.
    auto& near = *Box("Near", {5, 0}, {1, 1}).Get<BoxCollider2D>();
    auto& zone = *Box("Zone", {7, 0}, {1, 1}).Get<BoxCollider2D>();
    // A trigger is reported like a solid collider under the default filter.
    zone.SetTrigger(true);
    auto& far = *Box("Far", {10, 0}, {1, 1}).Get<BoxCollider2D>();
    auto& farthest = *Box("Farthest", {1000, 0}, {1, 1}).Get<BoxCollider2D>();
    Box("Behind", {-5, 0}, {1, 1});

    const auto all = Physics2D::RaycastAll({0, 0}, {2, 0}); // the direction's length does not matter
    ASSERT_EQ(all.size(), 4u);
    const std::pair<Collider2D*, float> expected[] = {{&near, 4.5f}, {&zone, 6.5f}, {&far, 9.5f}, {&farthest, 999.5f}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(all[i].Collider, expected[i].first);
        // Distances are in world units even though the direction has length 2; scaled by that
        // length, the first would read 2.25 instead of 4.5.
        EXPECT_NEAR(all[i].Distance, expected[i].second, 1e-3f);
        EXPECT_NEAR(all[i].Point.x, expected[i].second, 1e-3f);
        EXPECT_EQ(all[i].Normal, Vec2(-1, 0));
    }
    // A length of 7 takes in the faces at 4.5 and 6.5 but not the one at 9.5. Below, 4.4 ends just
    // before the first.
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 7).size(), 2u);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 4.4f));
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).Collider, &near);

    // Shape casts stop where the outlines touch.
    const Hit2D circle = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0});
    EXPECT_EQ(circle.Collider, &near);
    // Distance is how far the circle's centre travels, 4.5 - 0.5 = 4, while Point is where the
    // outlines meet, at 4.5.
    EXPECT_NEAR(circle.Distance, 4, 1e-3f);
    EXPECT_NEAR(circle.Point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(circle.Normal.x, -1, 1e-4f);
    EXPECT_NEAR(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}).Distance, 4, 1e-3f);
    // The angle is in degrees. Turned by 45, the unit box leads with a corner sqrt(0.5) = 0.707
    // from its centre, so it stops at about 3.793.
    EXPECT_NEAR(Physics2D::BoxCast({0, 0}, {1, 1}, 45, {1, 0}).Distance, 4.5f - std::sqrt(0.5f), 1e-3f);
    // Against a round target too.
    Ball("Round", {0, 10}, 1);
    // Centre at 10, less the target's radius 1 and the caster's 0.5, leaves 8.5.
    EXPECT_NEAR(Physics2D::CircleCast({0, 0}, 0.5f, {0, 1}).Distance, 8.5f, 1e-3f);
    // Still the four boxes ahead: the ball added at y = 10 is far off this path.
    EXPECT_EQ(Physics2D::CircleCastAll({0, 0}, 0.5f, {1, 0}, Physics2D::Unlimited).size(), 4u);
}

TEST_F(PhysicsTest, LayerMasksAndTheTriggerSwitchFilterQueries) {
    // The trigger zone covers x from 2.5 to 3.5 and stands in front of the wall, which covers 4.5
    // to 5.5. A cast that returns the wall has therefore passed over the zone because of the
    // filter.
    Node& wall = Box("Wall", {5, 0}, {1, 4});
    wall.SetLayer(3);
    Node& zone = Box("Zone", {3, 0}, {1, 4});
    zone.Get<BoxCollider2D>()->SetTrigger(true);
    auto* wallCollider = wall.Get<BoxCollider2D>();
    auto* zoneCollider = zone.Get<BoxCollider2D>();

    struct Case {
        const char* Name;
        QueryFilter2D Filter;
        Collider2D* First;
        std::size_t Overlaps;
    };
    // LayerMask has one bit per layer: 1u << 3 selects the wall's layer, and its complement
    // selects the rest, including the zone, whose layer is left at its default. Where both
    // conditions are given, a collider has to pass both, which leaves nothing in the last case.
    const Case cases[] = {
        {"everything", {}, zoneCollider, 2},
        {"no triggers", {.IncludeTriggers = false}, wallCollider, 1},
        {"layer 3 only", {.LayerMask = 1u << 3}, wallCollider, 1},
        {"all but layer 3", {.LayerMask = ~(1u << 3)}, zoneCollider, 1},
        {"all but layer 3, no triggers", {.LayerMask = ~(1u << 3), .IncludeTriggers = false}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // With nothing found, the returned hit has a null Collider, which is what the last case
        // expects.
        EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, Physics2D::Unlimited, c.Filter).Collider, c.First);
        EXPECT_EQ(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 20, c.Filter).Collider, c.First);
        EXPECT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 20, c.Filter).Collider, c.First);
        // The query box spans x from 2.5 to 5.5 and so overlaps both colliders before filtering.
        const auto inBox = Physics2D::OverlapBoxAll({4, 0}, {3, 1}, 0, c.Filter);
        EXPECT_EQ(inBox.size(), c.Overlaps);
        // With two overlaps no order is expected here, so the element is compared only when there
        // is just one.
        if (c.Overlaps == 1) {
            EXPECT_EQ(inBox[0], c.First);
        }
    }
    EXPECT_EQ(Physics2D::OverlapCircleAll({4, 0}, 1.2f).size(), 2u);
    // The point lies in the zone alone, so leaving triggers out leaves nothing.
    EXPECT_EQ(Physics2D::OverlapPointAll({3, 0}, {.IncludeTriggers = false}).size(), 0u);
}

TEST_F(PhysicsTest, QueriesSeeTransformChangesAtOnce) {
    Node& wall = Box("Wall", {5, 0}, {1, 1});
    Node& ball = Ball("Ball", {0, 10}, 0.5f, BodyType2D::Dynamic);
    // Lets the simulation run first, so that the moves below have to replace poses it already
    // holds. From here on no frame runs, and each query must see the change made just before it.
    Steps(5);

    wall.SetLocalPosition(Vec2(8, 0));
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}).Distance, 7.5f, 1e-3f);
    ball.SetWorldPosition(Vec2(-3, 0));
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {-1, 0}).Collider, ball.Get<CircleCollider2D>());
    // The point is 0.4 from the ball's centre, within the radius 0.5. At half scale the radius
    // becomes 0.25 and the same point is outside.
    EXPECT_TRUE(ball.Get<CircleCollider2D>()->OverlapPoint({-3.4f, 0}));
    ball.SetLocalScale(Vec3(0.5f));
    EXPECT_FALSE(ball.Get<CircleCollider2D>()->OverlapPoint({-3.4f, 0}));
    // A collider scaled to nothing cannot be hit. The scale is put back to 1 before the collider
    // is disabled, so that the second miss comes from the disabling alone.
    wall.SetLocalScale(Vec3(0));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));
    wall.SetLocalScale(Vec3(1));
    wall.Get<BoxCollider2D>()->SetEnabled(false);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));

    Node& late = Box("Late", {0, -4}, {1, 1}); // added this frame
    EXPECT_EQ(Physics2D::OverlapPoint({0, -4}), late.Get<BoxCollider2D>());
    const Bounds2D bounds = late.Get<BoxCollider2D>()->Bounds();
    EXPECT_NEAR(bounds.Min.x, -0.5f, 1e-4f);
    EXPECT_NEAR(bounds.Max.y, -3.5f, 1e-4f);
}

TEST_F(PhysicsTest, CollidersKeptAcrossLoadsMoveToTheKeptSceneAndStayFound) {
    Node& keeper = Box("Keeper", {0, 0}, {1, 1}, BodyType2D::Kinematic);
    auto* collider = keeper.Get<BoxCollider2D>();
    // Must come before the load, which would otherwise take the node away with its scene. The
    // frame after it opens the new scene.
    SceneManager::KeepAcrossLoads(keeper);
    SceneManager::Load("Physics");
    Runtime::Frame(0);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), collider);
    keeper.Get<Rigidbody2D>()->SetVelocity({1, 0});
    Steps(50);
    // 50 steps of 0.02 at a speed of 1 make a distance of 1.
    EXPECT_NEAR(keeper.WorldPosition().x, 1, 1e-3f) << "its world is stepped too";
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}).Collider, collider);
    // Keeper outlives scene loads, so it has to be destroyed here or it would still be around in
    // later tests.
    keeper.Destroy();
    Steps(1);
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
}
