// Every course played from the tee to the cup by a plain scripted shooter: it aims at the next point of the course's
// route with a fixed strength for it, and putts at the cup by its distance. Each course must hole out in a handful
// of strokes, and no ball may fall through the ground, stop off the course or leave it without being sent back.
#include "App/Games/Golf/GolfBall.hpp"
#include "App/Games/Golf/GolfCourseRoutes.hpp"
#include "App/Games/Golf/GolfCourses.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"

#include "Support/BuiltAssets.hpp"
#include "Support/EngineFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Golf;

namespace {

struct Round {
    std::string Course;
    int MaxStrokes;
    // Another way round than the course's own route.
    std::optional<GolfTest::Route> Route;
};

std::ostream& operator<<(std::ostream& out, const Round& round) {
    return out << round.Course;
}

// A scene with golf's sets and the course's gravity; no error may be logged in it.
class GolfCourseScene : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        Assets::SetRoot(TestSupport::BuiltAssets());
        sets_.push_back(Assets::Load("shared"));
        sets_.push_back(Assets::Load("Golf"));
        EngineFixture::SetUp();
        Runtime::SetPhysicsEnabled(true);
        auto& settings = Root().AddChild("Settings").Add<PhysicsSettings3D>();
        settings.Gravity = Physics3D::DefaultGravity * 4.0f;
        settings.Apply();
    }
    void TearDown() override {
        // The course goes before the sets it draws from.
        SceneManager::Load("TestEmpty");
        Frames();
        EXPECT_TRUE(errors.empty()) << errors.front();
        EngineFixture::TearDown();
        sets_.clear();
    }

    std::vector<Assets::SetHandle> sets_;
};

class GolfCoursePlayTest : public GolfCourseScene, public ::testing::WithParamInterface<Round> {};

GolfBall& OnlyBlue(GolfLevel& level) {
    GolfBall* blue = nullptr;
    for (GolfBall* each : level.GetNode().GetAllInChildren<GolfBall>()) {
        if (each->Color == PlayerColor::Blue)
            blue = each;
        else
            each->GetNode().SetActive(false);
    }
    if (!blue)
        throw std::runtime_error("no blue ball");
    return *blue;
}

// The kit's pieces that bend the ground and stop a ball from below: ground through four corners lies on its two
// triangles, split on the first corner's diagonal; a cliff turns back a ball rolling at the face of a ledge, which
// would otherwise pass under it; a bush lets the ball through.
TEST_F(GolfCourseScene, GroundThroughFourCornersAndACliffUnderALedge) {
    GolfCourseKit kit(Root(), "KIT", Colors::White, Colors::White);
    kit.HoleTile({-3, -10}, {3, -4}, 0, {0, -7});
    kit.Flat({-3, -4}, {3, 4}, 0);
    kit.Tee({0, -1}, 0);
    kit.Bush({0, 1}, 0, 1.2f);
    kit.Flat({-3, 4}, {3, 10}, 1);
    kit.Cliff({-3, 4}, {3, 4}, 0, 1);
    kit.Ground({Vec3(9, 0, 4), Vec3(15, 0, 4), Vec3(15, 1, 10), Vec3(9, 0, 10)});
    GolfLevel& level = kit.Finish();
    Runtime::Frame(Physics3D::Step());

    struct Probe {
        Vec2 At;
        float Height;
    };
    // Below the diagonal from (9, 4) to (15, 10) the ground rises with z, above it with x.
    for (const Probe& probe : {Probe{{14, 6}, 2.0f / 6}, Probe{{10, 9}, 1.0f / 6}, Probe{{12, 7}, 0.5f}}) {
        const Hit3D hit = Physics3D::Raycast({probe.At.x, 5, probe.At.y}, {0, -1, 0}, 10, {.IncludeTriggers = false});
        ASSERT_TRUE(hit) << probe.At.x << ", " << probe.At.y;
        EXPECT_NEAR(hit.Point.y, probe.Height, 1e-3f) << probe.At.x << ", " << probe.At.y;
    }

    GolfBall& ball = OnlyBlue(level);
    ball.GetNode().SetWorldPosition({0, 0.26f, -2});
    ball.SetState(GolfBallState::InShot);
    ball.Body->AddForce({0, 0, 60}, ForceMode3D::Impulse);
    float farthest = -10;
    float speedAtBush = 0;
    for (int i = 0; i < 90; ++i) {
        Runtime::Frame(Physics3D::Step());
        const Vec3 at = ball.GetNode().WorldPosition();
        farthest = std::max(farthest, at.z);
        if (at.z > 1 && speedAtBush == 0)
            speedAtBush = ball.Body->Velocity().z;
    }
    EXPECT_GT(speedAtBush, 10.0f) << "the bush does not stop it";
    EXPECT_LT(farthest, 4 - GolfCourseKit::BallRadius + 0.05f) << "stopped at the ledge's face";
    EXPECT_LT(ball.GetNode().WorldPosition().z, 3.5f) << "and sent back from it";
}

TEST_P(GolfCoursePlayTest, APlainShooterHolesOutInAHandfulOfStrokesAndNoBallEscapes) {
    const Round& round = GetParam();
    const auto& courses = GolfCourses();
    const auto course =
        std::find_if(courses.begin(), courses.end(), [&](const GolfCourse& c) { return c.Id == round.Course; });
    ASSERT_NE(course, courses.end());
    GolfLevel& level = course->Build(Root());
    ASSERT_EQ(level.Id, round.Course);
    ASSERT_NE(level.Hole(), nullptr);
    Runtime::Frame(Physics3D::Step());

    GolfBall* ball = &OnlyBlue(level);
    std::string outcome;
    ball->OnBallStopped = [&] { outcome = "stopped"; };
    ball->OnResetBall = [&] { outcome = "reset"; };
    ball->OnBallHoled = [&] { outcome = "holed"; };
    const Vec3 hole = level.Hole()->GetNode().WorldPosition();
    const Collider3D* ground = level.GetNode().Find("Ground")->Get<Collider3D>();
    const Collider3D* cup = level.Hole()->HoleCollider.Get();
    auto step = [] { Runtime::Frame(Physics3D::Step()); };
    for (int i = 0; i < 3; ++i)
        step();

    const Vec2 tee{ball->GetNode().WorldPosition().x, ball->GetNode().WorldPosition().z};
    GolfTest::Shooter shooter(round.Route ? *round.Route : GolfTest::PlainRoute(level), tee, {hole.x, hole.z});
    int strokes = 0;
    std::ostringstream card;
    while (outcome != "holed" && strokes < 12) {
        const Vec3 from = ball->GetNode().WorldPosition();
        const auto [target, strength] = shooter.Next({from.x, from.z}, ball->IsInSandtrap());
        const Vec2 here{from.x, from.z};
        const Vec2 aim = glm::normalize(target - here);
        Vec3 impulse = Vec3(aim.x, 0, aim.y) * (110 * strength);
        if (ball->IsInSandtrap())
            impulse.y = 100;
        outcome.clear();
        ball->SetState(GolfBallState::InShot);
        ball->Body->AddForce(impulse, ForceMode3D::Impulse);
        ++strokes;
        for (int i = 0; i < 1800 && outcome.empty(); ++i) {
            step();
            const Vec3 at = ball->GetNode().WorldPosition();
            const bool inMouth = glm::length(Vec2(at.x - hole.x, at.z - hole.z)) <
                                 GolfCourseKit::CupRadius + GolfCourseKit::BallRadius + 0.1f;
            // Ground above the ball's centre is ground it fell through.
            const Hit3D above = Physics3D::Raycast(at, {0, 1, 0}, 20, {.IncludeTriggers = false});
            if (!inMouth && above && above.Collider == ground)
                ADD_FAILURE() << round.Course << ": stroke " << strokes << " under the ground at " << at.x << ", "
                              << at.y << ", " << at.z;
        }
        const Vec3 rest = ball->GetNode().WorldPosition();
        card << "\n  " << strokes << ": at (" << target.x << ", " << target.y << ") with " << strength << ": "
             << outcome << " at (" << rest.x << ", " << rest.y << ", " << rest.z << ")";
        ASSERT_FALSE(outcome.empty()) << "the ball never came to rest" << card.str();
        if (outcome == "reset") {
            // Back where it was struck from, as the match sends it.
            ball->SetState(GolfBallState::InReset);
            ball->SetPhysicsEnabled(false);
            step();
            ball->GetNode().SetWorldPosition(from);
            ball->SetPhysicsEnabled(true);
            ball->SetState(GolfBallState::Still);
            step();
        } else if (outcome == "stopped") {
            const Hit3D below = Physics3D::Raycast(rest, {0, -1, 0}, 1, {.IncludeTriggers = false});
            EXPECT_TRUE(below && (below.Collider == ground || below.Collider == cup) &&
                        below.Distance < GolfCourseKit::BallRadius + 0.05f)
                << round.Course << ": stroke " << strokes << " stopped off the ground at " << rest.x << ", " << rest.y
                << ", " << rest.z;
        }
    }
    EXPECT_EQ(outcome, "holed") << card.str();
    EXPECT_LE(strokes, round.MaxStrokes) << card.str();
}

INSTANTIATE_TEST_SUITE_P(Courses, GolfCoursePlayTest,
                         ::testing::Values(Round{"FOREST", 6}, Round{"HILLS", 6}, Round{"LAKE", 6}, Round{"DESERT", 6},
                                           // Over the water on LAKE: the ramp carries a full shot onto the far bank.
                                           Round{"LAKE", 3, GolfTest::Route{"LAKE", {{{0, 17}, 1}}}}),
                         [](const ::testing::TestParamInfo<Round>& info) {
                             return info.param.Course + std::to_string(info.index);
                         });

} // namespace
