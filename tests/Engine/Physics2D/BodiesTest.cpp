// Bodies: the defaults, forces, continuous collision, the target joint, and shapes that follow their nodes.
#include "PhysicsFixture.hpp"

#include <cmath>

using namespace Physics2DTesting;

// Plays small scenes through the physics and compares where bodies end up with values worked out
// by hand. The tests build nodes with the fixture's helpers, advance time with Steps or
// Runtime::Frame, then read the Rigidbody2D, the node's pose or a point query. A step is 0.02 s,
// so Steps(50) is one second at normal time scale. Gravity, the bounce threshold and automatic
// simulation are set on Physics2D for the whole world, so a test sets them before the steps that
// depend on them. Ground boxes are one unit high and centred at y = -0.5, which puts the floor at
// y = 0.
TEST_F(PhysicsTest, BodiesFallSpinAndStepByTheDefaults) {
    EXPECT_FLOAT_EQ(Physics2D::Step(), 0.02f);
    Node& ball = Ball("Ball", {0, 0}, 0.5f, BodyType2D::Dynamic);
    Node& spinner = Ball("Spinner", {5, 0}, 0.5f, BodyType2D::Dynamic);
    auto& spin = *spinner.Get<Rigidbody2D>();
    spin.SetGravityScale(0);
    spin.SetAngularVelocity(100);

    for (int i = 0; i < 60; ++i) // a second of frames: fifty steps
        Runtime::Frame(Time::FrameSeconds);

    const float g = 9.81f, h = 0.02f;
    EXPECT_NEAR(ball.Get<Rigidbody2D>()->Velocity().y, -g * h * 50, 1e-3f);
    // Velocity changes before position within a step, so step k moves the ball by g h² k. The sum
    // over fifty steps is about 5.003, while the exact parabola would give 4.905, far outside the
    // tolerance.
    EXPECT_NEAR(ball.WorldPosition().y, -g * h * h * 50 * 51 / 2, 1e-3f);
    // Angular damping 0.05: each step divides the spin by 1 + 0.05 h. Angles are degrees, on the node too.
    EXPECT_NEAR(spin.AngularVelocity(), 100 / std::pow(1 + 0.05f * h, 50.0f), 1e-2f);
    // Undamped, the spinner would turn 100 degrees in the second. Damping leaves a speed of about
    // 95.1 at the end and a total turn of about 97.5, between the two bounds.
    EXPECT_GT(spinner.RotationZ(), 95);
    EXPECT_LT(spinner.RotationZ(), 100);
    EXPECT_FLOAT_EQ(spin.Rotation(), spinner.WorldRotationZ());
}

TEST_F(PhysicsTest, DefaultFrictionBrakesASlidingBoxAndNoFrictionDoesNot) {
    Box("Ground", {0, -0.5f}, {200, 1});
    Node& slider = Box("Slider", {0, 0.5f}, {1, 1}, BodyType2D::Dynamic);
    slider.Get<Rigidbody2D>()->SetVelocity({5, 0});
    Node& skater = Box("Skater", {-20, 0.5f}, {1, 1}, BodyType2D::Dynamic);
    skater.Get<BoxCollider2D>()->SetMaterial({.Friction = 0});
    skater.Get<Rigidbody2D>()->SetVelocity({-5, 0});

    // Two seconds are enough: at 0.4 g the slider loses its 5 units per second in about 1.27 s.
    // The skater slides the other way, to about x = -30, and is still on the ground.
    Steps(100);
    // Friction 0.4 on both: the box slows by 0.4 g and stops after v² / (0.8 g).
    EXPECT_NEAR(slider.WorldPosition().x, 25 / (0.8f * 9.81f), 0.1f);
    EXPECT_NEAR(slider.Get<Rigidbody2D>()->Velocity().x, 0, 1e-3f);
    // The mean has to be geometric, √(0 · 0.4) = 0. An arithmetic mean of 0.2 would take nearly 4
    // off the skater's speed in these two seconds.
    EXPECT_NEAR(skater.Get<Rigidbody2D>()->Velocity().x, -5, 1e-3f) << "the mean of 0 and 0.4 is 0";
}

TEST_F(PhysicsTest, OnlyImpactsAboveTheThresholdBounce) {
    Physics2D::SetGravity({0, 0});
    Box("Ground", {0, -0.5f}, {200, 1});
    struct Case {
        float Bounce, Speed, Threshold, Rebound;
    };
    const Case cases[] = {
        {0, 5, 1, 0},    // no bounce by default
        {1, 0.5f, 1, 0}, // too slow for the default threshold
        {1, 3, 1, 3},    // fast enough
        {0.5f, 4, 1, 2}, // half
        {1, 3, 5, 0},    // a raised threshold
        {1, 3, 0.5f, 3},
    };
    float x = -90;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bounce " << c.Bounce << " at " << c.Speed << ", threshold " << c.Threshold);
        // The threshold belongs to the world and not to a ball, so each case sets its own or it
        // would inherit the one before.
        Physics2D::SetBounceThreshold(c.Threshold);
        Node& ball = Ball("Ball", {x += 5, 1.5f}, 0.5f, BodyType2D::Dynamic);
        // The ground keeps its default material, so a rebound of 3 from 3, or of 2 from 4, means
        // the ball's bounce alone decides for the pair.
        ball.Get<CircleCollider2D>()->SetMaterial({.Friction = 0.4f, .Bounce = c.Bounce});
        ball.Get<Rigidbody2D>()->SetVelocity({0, -c.Speed});
        // The ball starts one unit above the floor, and the time allowed is what it needs for 1.5
        // units plus five steps. At speed 0.5 the impact comes near step 100 of 155, which leaves
        // room to read the speed after it.
        Steps(static_cast<int>(1.5f / c.Speed / 0.02f) + 5);
        EXPECT_NEAR(ball.Get<Rigidbody2D>()->Velocity().y, c.Rebound, 0.05f);
        ball.Destroy();
    }
}

TEST_F(PhysicsTest, ForcesAndImpulsesAddUpUntilTheNextStepThenClear) {
    Physics2D::SetGravity({0, 0});
    Node& node = Box("Body", {0, 0}, {1, 1}, BodyType2D::Dynamic);
    auto& body = *node.Get<Rigidbody2D>();
    body.SetMass(2);
    body.AddForce({10, 0});
    body.AddForce({10, 0});
    // An impulse changes velocity by impulse / mass whatever the step length, here 4 / 2 = 2. The
    // two forces act through the step: 20 / 2 · 0.02 = 0.2.
    body.AddForce({0, 4}, ForceMode2D::Impulse);
    EXPECT_EQ(body.Velocity(), Vec2(0)) << "nothing moves before the step";

    Steps(1);
    EXPECT_NEAR(body.Velocity().x, 20 / 2.0f * 0.02f, 1e-5f);
    EXPECT_NEAR(body.Velocity().y, 4 / 2.0f, 1e-5f);
    // Forces that stayed on would bring x to 0.8 by now. That both speeds hold also shows there is
    // no linear damping by default.
    Steps(3);
    EXPECT_NEAR(body.Velocity().x, 0.2f, 1e-5f) << "cleared after one step";
    EXPECT_NEAR(body.Velocity().y, 2, 1e-5f);

    // Off the centre a force also turns the body: torque 10 on inertia 2 (1² + 1²) / 12.
    body.AddForceAtPosition({0, 10}, body.WorldCenterOfMass() + Vec2(1, 0));
    Steps(1);
    // 10 / 0.333 is 30 rad/s², so one step gives 0.6 rad/s, or 34.4 degrees per second before
    // damping.
    EXPECT_NEAR(body.AngularVelocity(), 10 / (2 * 2 / 12.0f) * 0.02f * RadToDeg / (1 + 0.05f * 0.02f), 0.01f);
    EXPECT_NEAR(body.Velocity().y, 2 + 10 / 2.0f * 0.02f, 1e-5f);

    // A body that takes no forces drops them all the same.
    const Vec2 before = body.Velocity();
    // The step taken as a kinematic body has to discard the force. Had it waited for the switch
    // back to dynamic, it would add 1000 / 2 · 0.02 = 10 to the speed.
    body.SetType(BodyType2D::Kinematic);
    body.AddForce({1000, 0});
    body.AddTorque(1000, ForceMode2D::Impulse);
    Steps(1);
    body.SetType(BodyType2D::Dynamic);
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, before.x, 1e-5f);
}

TEST_F(PhysicsTest, AFastPuckDoesNotPassThroughAThinWall) {
    Physics2D::SetGravity({0, 0});
    enum class Wall { Box, Edge, Paddle };
    struct Case {
        const char* Name;
        Wall Kind;
        float Speed;
    };
    const Case cases[] = {
        {"box at 15", Wall::Box, 15},
        {"box at 40", Wall::Box, 40},
        {"box at 95", Wall::Box, 95},
        {"edge at 40", Wall::Edge, 40},
        {"edge at 95", Wall::Edge, 95},
        {"moving wall at 40", Wall::Paddle, 40},
        {"moving wall at 95", Wall::Paddle, 95},
    };
    float y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Walls and pucks are left in the scene, so each case gets a lane of its own, ten units
        // from the last.
        y += 10;
        Node& wall = Make("Wall", {3, y}, c.Kind == Wall::Paddle ? std::optional(BodyType2D::Dynamic) : std::nullopt);
        if (c.Kind == Wall::Edge)
            wall.Add<EdgeCollider2D>().SetPoints({{0, -1.5f}, {0, 1.5f}});
        else
            wall.Add<BoxCollider2D>().SetSize({0.02f, 3});
        // A wall that is free to move sends an elastic puck back only if it is the heavier of the
        // two, so it gets a large mass.
        if (c.Kind == Wall::Paddle)
            wall.Get<Rigidbody2D>()->SetMass(50);
        Node& puck = Ball("Puck", {0, y}, 0.2f, BodyType2D::Dynamic);
        auto& body = *puck.Get<Rigidbody2D>();
        // Box2D sweeps ordinary dynamic bodies against static ones but not against each other. The
        // moving walls are dynamic, so the puck needs the bullet flag to be swept against them. At
        // 95 it covers 1.9 units a step, many times the wall's thickness of 0.02.
        body.SetBullet(true);
        body.SetVelocity({c.Speed, 0});
        puck.Get<CircleCollider2D>()->SetMaterial({.Friction = 0, .Bounce = 1});
        // Checked after each step, so a puck that gets through is caught at once. The slowest one,
        // at 0.3 units a step, reaches the wall after about ten of the 25 steps. The comparison
        // uses the wall's current position because a dynamic wall is pushed along.
        for (int i = 0; i < 25; ++i) {
            Steps(1);
            ASSERT_LT(puck.WorldPosition().x, wall.WorldPosition().x) << "step " << i;
        }
        EXPECT_LT(body.Velocity().x, 0) << "bounced back";
    }
}

TEST_F(PhysicsTest, ATargetJointDragsAPaddleThatPushesThePuck) {
    Physics2D::SetGravity({0, 0});
    Node& paddle = Ball("Paddle", {0, 0}, 0.5f, BodyType2D::Dynamic);
    auto& joint = paddle.Add<TargetJoint2D>();
    Steps(10);
    EXPECT_NEAR(glm::length(Vec2(paddle.WorldPosition())), 0, 1e-4f) << "no pull before a target is set";

    // The puck lies 0.1 off the paddle's line. The radii add up to 0.7, so the paddle still hits
    // it on the way to x = 4.
    Node& puck = Ball("Puck", {2, 0.1f}, 0.2f, BodyType2D::Dynamic);
    joint.SetTarget({4, 0});
    Steps(75);
    EXPECT_NEAR(paddle.WorldPosition().x, 4, 0.02f);
    EXPECT_NEAR(paddle.WorldPosition().y, 0, 0.02f);
    EXPECT_GT(puck.WorldPosition().x, 4.2f) << "pushed ahead";

    // A weak pull barely moves it.
    joint.SetMaxForce(0.01f);
    joint.SetTarget({-4, 0});
    Steps(50);
    // Uncapped, the joint came within 0.02 of a target four units away in 75 steps. With the cap
    // it may cover no more than about 0.1 in 50.
    EXPECT_GT(paddle.WorldPosition().x, 3.9f);
}

TEST_F(PhysicsTest, CollidersFollowMovingParentsAndScaleDownToNothingOrMirror) {
    Node& parent = Root().AddChild("Parent");
    Node& wall = parent.AddChild("Wall");
    wall.SetLocalPosition(Vec2(2, 0));
    auto& box = wall.Add<BoxCollider2D>();
    // No step has run yet, so the query itself has to see the new collider. The queries below
    // likewise follow a moved parent at once.
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), &box);

    parent.SetLocalPosition(Vec2(0, 10));
    EXPECT_EQ(Physics2D::OverlapPoint({2, 10}), &box);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
    parent.SetRotationZ(90);
    // The wall sits at (2, 0) under a parent at (0, 10), and a quarter turn takes that offset to
    // (0, 2), hence (0, 12).
    EXPECT_EQ(Physics2D::OverlapPoint({0, 12}), &box);
    parent.SetRotationZ(0);

    // Mirrored: an L-shaped polygon's foot points the other way.
    auto& ell = wall.Add<PolygonCollider2D>();
    ell.SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    ell.SetOffset({5, 0});
    // With the wall at x = 2 and the offset of 5, the point (9.5, 10.5) is (2.5, 0.5) in the
    // outline's own coordinates, inside the foot.
    EXPECT_TRUE(ell.OverlapPoint({2 + 7.5f, 10.5f}));
    parent.SetLocalScale(Vec3(-1, 1, 1));
    EXPECT_FALSE(ell.OverlapPoint({2 + 7.5f, 10.5f}));
    EXPECT_TRUE(ell.OverlapPoint({-2 - 7.5f, 10.5f}));
    EXPECT_FALSE(ell.OverlapPoint({-2 - 7.5f, 12.5f})) << "the notch stays empty";
    EXPECT_EQ(Physics2D::OverlapPoint({-2, 10}), &box);

    // Down to nothing and back: no shape, no contact, nothing broken.
    Node& ball = Ball("Ball", {-2, 12}, 0.5f, BodyType2D::Dynamic);
    Steps(5);
    parent.SetLocalScale(Vec3(0));
    EXPECT_FALSE(box.HasShape());
    EXPECT_EQ(Physics2D::OverlapPointAll({-2, 10}).size(), 0u);
    ball.SetWorldPosition(Vec2(-2, 10.2f));
    // Even from rest, ten steps drop the ball by 0.216, from 10.2 to 9.984, just under the bound.
    // A wall still there would reach from 9.5 to 10.5 and hold it up.
    Steps(10);
    EXPECT_LT(ball.WorldPosition().y, 10) << "fell through where the wall was";
    parent.SetLocalScale(Vec3(-1, 1, 1));
    EXPECT_TRUE(box.HasShape());
    EXPECT_EQ(Physics2D::OverlapPoint({-2, 10}), &box);
}

TEST_F(PhysicsTest, ABodyUnderAMirroredParentTurnsTheWayItsShapeTurns) {
    Physics2D::SetGravity({0, 0});
    Node& parent = Root().AddChild("Mirror");
    parent.SetLocalScale(Vec3(-1, 1, 1));
    Node& stick = parent.AddChild("Stick");
    auto& body = stick.Add<Rigidbody2D>();
    // Under a mirror, a node turned locally by -t looks turned by +t in the world. The body's
    // angle therefore has to change sign on its way to the node, or the picture would spin against
    // the shape.
    body.SetAngularVelocity(90);
    auto& shape = stick.Add<BoxCollider2D>();
    shape.SetSize({2, 0.1f});
    shape.SetOffset({1, 0}); // sticks out to the world's left, its centre at (-1, 0)
    Steps(50);
    // It spins about its centre, which stays put, counter-clockwise as the spin says, and the node shows the same.
    const float turn = body.Rotation() * DegToRad;
    // The tolerance of 3 leaves room for angular damping, which makes the turn about 87.7 degrees
    // and not 90.
    EXPECT_NEAR(body.Rotation(), 90 * 50 * 0.02f, 3);
    EXPECT_NEAR(body.WorldCenterOfMass().x, -1, 1e-3f);
    EXPECT_NEAR(body.WorldCenterOfMass().y, 0, 1e-3f);
    // (2, 0) is the stick's far end: offset 1 plus half of its length 2. It circles the centre at
    // (-1, 0) at distance 1, starting from (-2, 0).
    const Vec3 tip = stick.TransformPoint({2, 0, 0});
    EXPECT_NEAR(tip.x, -1 - std::cos(turn), 1e-3f);
    EXPECT_NEAR(tip.y, -std::sin(turn), 1e-3f);
    // The tip above tests the node's pose, this the collider's. The point lies on the stick's
    // middle line, 0.8 from its centre.
    EXPECT_TRUE(shape.OverlapPoint({-1 - 0.8f * std::cos(turn), -0.8f * std::sin(turn)}));
}

TEST_F(PhysicsTest, BodiesOutOfTheSimulationStayPutAndTouchNothing) {
    Box("Ground", {0, -0.5f}, {10, 1}).Add<Listener>();
    Node& ball = Ball("Ball", {0, 0.5f}, 0.5f, BodyType2D::Dynamic);
    Steps(3);
    EXPECT_EQ(Count("Ground Begin Ball"), 1);
    auto& body = *ball.Get<Rigidbody2D>();
    body.SetSimulated(false);
    // If the body were still moving, this would carry it a whole unit down in ten steps.
    body.SetVelocity({0, -5});
    Steps(10);
    EXPECT_EQ(Count("Ground End Ball"), 1);
    EXPECT_NEAR(ball.WorldPosition().y, 0.5f, 0.01f);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.5f}), nullptr);
    EXPECT_FALSE(ball.Get<CircleCollider2D>()->HasShape());
    body.SetSimulated(true);
    // The shape is back for queries at once, but the second Begin is delivered only by the next
    // step.
    EXPECT_NE(Physics2D::OverlapPoint({0, 0.5f}), nullptr);
    Steps(1);
    EXPECT_EQ(Count("Ground Begin Ball"), 2);
}

TEST_F(PhysicsTest, AutoSimulationOffStopsTheWorldsButNotThePhysicsStep) {
    struct Counter : Component {
        int Steps = 0;
        void OnPhysicsStep() override { ++Steps; }
    };
    Node& ball = Ball("Ball", {0, 0}, 0.5f, BodyType2D::Dynamic);
    auto& counter = ball.Add<Counter>();
    Physics2D::SetAutoSimulation(false);
    Steps(10);
    EXPECT_EQ(ball.WorldPosition().y, 0);
    EXPECT_EQ(counter.Steps, 10);
    Physics2D::Simulate(0.02f);
    EXPECT_NEAR(ball.Get<Rigidbody2D>()->Velocity().y, -9.81f * 0.02f, 1e-5f);
    Physics2D::SetAutoSimulation(true);
    Steps(1);
    // Two steps' worth of speed in all: one by hand, one automatic. The ten steps skipped earlier
    // are not caught up.
    EXPECT_NEAR(ball.Get<Rigidbody2D>()->Velocity().y, -9.81f * 0.04f, 1e-5f);
}

TEST_F(PhysicsTest, ShapesRestWhereTheirOutlinesSay) {
    Box("Ground", {0, -0.5f}, {200, 1});
    // A cup: the ball drops into its notch and rests on the notch's floor.
    Node& cup = Make("Cup", {0, 0}, {});
    cup.Add<PolygonCollider2D>().SetPoints({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    Node& inCup = Ball("InCup", {1.5f, 4}, 0.3f, BodyType2D::Dynamic);
    // A V of edges: the ball settles in the bottom, touching both sides.
    Node& vee = Make("Vee", {10, 0}, {});
    vee.Add<EdgeCollider2D>().SetPoints({{-2, 2}, {0, 0}, {2, 2}});
    Node& inVee = Ball("InVee", {10.7f, 3}, 0.3f, BodyType2D::Dynamic);
    // Capsules standing and lying.
    Node& standing = Make("Standing", {20, 3}, BodyType2D::Dynamic);
    standing.Add<CapsuleCollider2D>().SetSize({0.5f, 2});
    standing.Get<Rigidbody2D>()->SetFixedRotation(true);
    Node& lying = Make("Lying", {25, 3}, BodyType2D::Dynamic);
    auto& capsule = lying.Add<CapsuleCollider2D>();
    capsule.SetSize({2, 0.5f});
    capsule.SetDirection(CapsuleDirection2D::Horizontal);

    Steps(200);
    // The notch is 1 wide and the ball 0.6, so it may come to rest up to 0.2 to either side.
    EXPECT_NEAR(inCup.WorldPosition().x, 1.5f, 0.2f);
    EXPECT_NEAR(inCup.WorldPosition().y, 1.3f, 0.02f);
    EXPECT_NEAR(inVee.WorldPosition().x, 10, 0.02f);
    // The sides rise at 45 degrees, so a centre at height y is y / √2 from each. Touching both at
    // radius 0.3 gives y = 0.3 √2, about 0.424, which keeps the ball clear of the ground below.
    EXPECT_NEAR(inVee.WorldPosition().y, 0.3f * std::sqrt(2.0f), 0.02f);
    EXPECT_NEAR(standing.WorldPosition().y, 1, 0.02f);
    EXPECT_NEAR(lying.WorldPosition().y, 0.25f, 0.02f);
    EXPECT_NEAR(lying.RotationZ(), 0, 0.5f);
}

TEST_F(PhysicsTest, AJumpSetWithTheSwitchToDynamicIsKept) {
    // A resting friend with a trigger, not yet dynamic, jumps: the body type and the velocity change in one frame.
    Node& friendNode = Ball("Friend", {0, 0}, 0.3f, BodyType2D::Kinematic);
    friendNode.Get<CircleCollider2D>()->SetTrigger(true);
    Steps(3);
    auto& body = *friendNode.Get<Rigidbody2D>();
    // No step separates the two calls, so the velocity must survive the change of type. The
    // expected 2.804 also has gravity acting in that first step.
    body.SetType(BodyType2D::Dynamic);
    body.SetVelocity({0, 3});
    Steps(1);
    EXPECT_NEAR(body.Velocity().y, 3 - 9.81f * 0.02f, 1e-4f);
}

TEST_F(PhysicsTest, PhysicsStandsStillAtTimeScaleZero) {
    Node& ball = Ball("Ball", {0, 0}, 0.5f, BodyType2D::Dynamic);
    Time::SetScale(0);
    Steps(10);
    EXPECT_EQ(ball.WorldPosition().y, 0);
    Time::SetScale(0.5f);
    Steps(10); // five steps of 0.02 s
    Time::SetScale(1);
    EXPECT_NEAR(ball.Get<Rigidbody2D>()->Velocity().y, -9.81f * 0.02f * 5, 1e-4f);
}
