// Pool's table in the 3D physics, one physics step a frame: the break, the prediction against where the balls go,
// pockets and the dead stop of slow balls.
#include "Engine/Core/Random.hpp"
#include "PoolTableFixture.hpp"

using namespace PoolTesting;

namespace {

TEST_F(PoolTableTest, ABreakScattersTheRackWithoutTunnellingAndTheShotSettles) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Engine::Random random(seed);
        std::vector<PoolBall*> balls = RackBalls(*table_, spec_, RackColors(2, random), random);
        std::vector<Vec2> racked;
        for (PoolBall* ball : balls)
            racked.push_back(At(*ball));
        PoolBall& cue = Ball(BallColor::White, spec_.CueSpot + Vec2{random.Range(-0.3f, 0.3f), 0});
        balls.push_back(&cue);
        int pocketed = 0;
        for (PoolBall* ball : balls)
            ball->OnPocketed = [&pocketed](PoolBall&) { ++pocketed; };
        Steps();
        ASSERT_TRUE(Strike(cue, glm::normalize(At(*balls[0]) - At(cue)), 1.0f, true));

        float closest = 1e9f, t = 0;
        bool settled = false;
        for (int step = 0; step < 1200 && !settled; ++step, t += Physics3D::Step()) {
            for (PoolBall* ball : balls)
                ball->Body().SetDrag(ShotDamping(t));
            Steps();
            settled = true;
            for (std::size_t i = 0; i < balls.size(); ++i) {
                if (!balls[i]->Active)
                    continue;
                settled = settled && balls[i]->HasStopped();
                const Vec2 p = At(*balls[i]);
                ASSERT_TRUE(std::abs(p.x) < spec_.HalfSize.x && std::abs(p.y) < spec_.HalfSize.y)
                    << "ball " << i << " left the table at step " << step << ": " << p.x << ", " << p.y;
                ASSERT_LT(std::abs(balls[i]->GetNode().WorldPosition().z), 0.05f) << "ball " << i << " left the bed";
                for (std::size_t j = i + 1; j < balls.size(); ++j)
                    if (balls[j]->Active)
                        closest = std::min(closest, glm::distance(p, At(*balls[j])));
            }
        }
        EXPECT_TRUE(settled) << "the shot is bounded by the damping and the dead stop";
        EXPECT_GT(closest, 2 * spec_.BallRadius - 0.1f) << "balls sank into each other";
        int moved = 0;
        for (std::size_t i = 0; i < racked.size(); ++i)
            moved += !balls[i]->Active || glm::distance(At(*balls[i]), racked[i]) > 2 * spec_.BallRadius;
        EXPECT_GE(moved, 8) << "the rack did not scatter: over half of it leaves its spot by a diameter";
        EXPECT_LE(pocketed, 6) << "a believable break pots a few";
        for (PoolBall* ball : balls)
            ball->GetNode().Destroy();
        Steps();
    }
}

// The struck ball leaves along the line the aim showed, and the cue ball meets it where the ghost stood.
TEST_F(PoolTableTest, ThePredictionAgreesWithWhereTheBallsGo) {
    // A thin cut meets the ball late or early on its path for the smallest drift, so its ghost is looser.
    struct Case {
        float Cut, Ghost;
    };
    for (const auto [cut, ghost] : {Case{0.0f, 0.05f}, Case{0.3f, 0.05f}, Case{-0.55f, 0.05f}, Case{0.8f, 0.25f}}) {
        SCOPED_TRACE(cut);
        PoolBall& target = Ball(BallColor::Blue, {0, 2});
        PoolBall& cue = Ball(BallColor::White, {0, -6});
        Steps();
        // The aim that meets the target `cut` radii off its centre.
        const Vec2 aim = glm::normalize(At(target) + Vec2{cut * spec_.BallRadius, 0} - At(cue));
        const PoolPrediction prediction = Predict(cue, aim);
        ASSERT_TRUE(prediction.Hit);
        ASSERT_EQ(prediction.Struck, &target);
        const Vec2 line = glm::normalize(prediction.StruckTo - prediction.StruckFrom);

        bool met = false;
        target.OnBallHit = [&](PoolBall&, PoolBall& by) {
            if (&by == &cue && !met)
                met = true;
        };
        target.ForcedDirection = glm::normalize(prediction.StruckTo - prediction.StruckFrom);
        ASSERT_TRUE(Strike(cue, aim, 0.6f, false));
        // Contacts are told after the solve: the cue ball stood at the contact at the end of the step before.
        Vec2 before = At(cue);
        for (int i = 0; i < 60 && !met; ++i) {
            before = At(cue);
            Steps();
        }
        ASSERT_TRUE(met);
        EXPECT_LT(glm::distance(before, prediction.CueAtContact), ghost) << "the ghost circle stood there";
        EXPECT_GT(glm::dot(glm::normalize(target.VelocityXY()), line), 0.9999f);
        EXPECT_EQ(target.ForcedDirection, Vec2(0)) << "taken once";
        Steps(10);
        EXPECT_GT(glm::dot(glm::normalize(target.VelocityXY()), line), 0.999f) << "and keeps it";
        for (PoolBall* ball : {&target, &cue})
            ball->GetNode().Destroy();
        Steps();
    }
}

TEST_F(PoolTableTest, ABallSentAtAPocketFallsInAndStaysStill) {
    const Vec2 corner = spec_.HalfSize;
    const Vec2 line = glm::normalize(corner - Vec2{5, 10});
    PoolBall& ball = Ball(BallColor::Blue, {5, 10});
    PoolBall& cue = Ball(BallColor::White, Vec2{5, 10} - 4.0f * line);
    Steps();
    EXPECT_TRUE(RunsIntoPocket(ball, line));
    EXPECT_FALSE(RunsIntoPocket(ball, -line + Vec2{0.3f, 0})) << "towards the cue ball and the bottom cushion";
    EXPECT_FALSE(RunsIntoPocket(ball, {0, 0}));

    // Straight along the line of centres the cue ball sends it there, and the prediction says so.
    const Vec2 aim = glm::normalize(At(ball) - At(cue));
    PoolBall* pocketed = nullptr;
    ball.OnPocketed = [&pocketed](PoolBall& b) { pocketed = &b; };
    const PoolPrediction prediction = Predict(cue, aim);
    ASSERT_EQ(prediction.Struck, &ball);
    EXPECT_GT(glm::dot(glm::normalize(prediction.StruckTo - prediction.StruckFrom), line), 0.9999f);
    ball.ForcedDirection = glm::normalize(prediction.StruckTo - prediction.StruckFrom);
    ASSERT_TRUE(Strike(cue, aim, 0.7f, false));
    for (int i = 0; i < 200 && !pocketed; ++i)
        Steps();
    ASSERT_EQ(pocketed, &ball);
    EXPECT_FALSE(ball.Active);
    Steps(10);
    EXPECT_TRUE(ball.HasStopped()) << "a pocketed ball never holds the shot open";
    EXPECT_EQ(ball.Body().Velocity(), Vec3(0));
}

TEST_F(PoolTableTest, ASlowBallStopsDeadAfterItsDelayAndAFastOneRestartsTheCount) {
    PoolBall& ball = Ball(BallColor::Red, {0, 6});
    Steps();
    ball.Body().SetVelocity({0.9f, 0, 0});
    Steps(25);
    EXPECT_GT(glm::length(ball.VelocityXY()), 0.5f) << "still rolling before 0.3 s";
    ball.Body().SetVelocity({3, 0, 0});
    Steps(2);
    ball.Body().SetVelocity({0.9f, 0, 0});
    Steps(25);
    EXPECT_GT(glm::length(ball.VelocityXY()), 0.5f) << "the count began again";
    Steps(10);
    EXPECT_LT(glm::length(ball.VelocityXY()), 1e-4f) << "stopped dead, and again at every step";
    EXPECT_EQ(ShotDamping(0), 0.0f);
    EXPECT_NEAR(ShotDamping(4.5f), 1.0f, 1e-6f);
    EXPECT_LT(ShotDamping(2.25f), 0.5f) << "easing in";
}

} // namespace
namespace PoolTesting {

// Balls and cushions keep their bounce: a full-ball hit hands the cue ball's speed on and all but stops it, and a
// ball off a cushion comes back at the cushion's share of its speed, at every power.
TEST_F(PoolTableTest, AFullBallHitHandsTheSpeedOnAndACushionGivesItsBounce) {
    for (const float power : {0.2f, 0.5f, 1.0f}) {
        SCOPED_TRACE(power);
        PoolBall& cue = Ball(BallColor::White, {0, -10});
        PoolBall& target = Ball(BallColor::Red, {0, 0});
        Steps();
        ASSERT_TRUE(Strike(cue, {0, 1}, power, false));
        float speed = 0;
        for (int i = 0; i < 200 && glm::length(target.VelocityXY()) < 0.5f; ++i) {
            speed = glm::length(cue.VelocityXY());
            Steps();
        }
        EXPECT_LT(glm::length(cue.VelocityXY()), 0.1f * speed) << "the cue ball stops on the spot";
        EXPECT_GT(glm::length(target.VelocityXY()), 0.9f * speed) << "the struck ball takes its speed";
        cue.GetNode().Destroy();
        target.GetNode().Destroy();
        Steps();
    }
    for (const float speed : {5.0f, 30.0f, 75.0f}) {
        SCOPED_TRACE(speed);
        PoolBall& ball = Ball(BallColor::Red, {0, 6});
        Steps();
        ball.Body().SetVelocity({speed, 0, 0});
        float before = speed;
        for (int i = 0; i < 600 && ball.VelocityXY().x > 0; ++i) {
            before = ball.VelocityXY().x;
            Steps();
        }
        EXPECT_NEAR(-ball.VelocityXY().x, spec_.CushionBounce * before, 0.1f * before) << "off the right cushion";
        ball.GetNode().Destroy();
        Steps();
    }
}

} // namespace PoolTesting
