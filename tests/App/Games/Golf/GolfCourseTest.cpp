// The course kit under the ball: FOREST built in a scene with the course's gravity, its balls struck by impulses as
// a shot strikes them, stepped frame by frame. A putt rolls true over the seams and stops on the course, a ball
// reaching the mouth drops through the ground into the cup and is holed, water sends a ball back, sand holds it.
#include "App/Games/Golf/Golf.hpp"
#include "App/Games/Golf/GolfBall.hpp"
#include "App/Games/Golf/GolfCourses.hpp"
#include "App/Games/Golf/GolfEffects.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Render/MeshRenderer.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"

#include "Support/BuiltAssets.hpp"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

using namespace Engine;
using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Golf;

namespace {

class GolfCourseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::SetRoot(TestSupport::BuiltAssets());
        shared_ = std::make_unique<Assets::SetHandle>(Assets::Load("shared"));
        assets_ = std::make_unique<Assets::SetHandle>(Assets::Load("Golf"));
        SceneManager::Register("GolfCourse", [](Node&) {});
        SceneManager::Load("GolfCourse");
        Runtime::SetPhysicsEnabled(true);
        Runtime::Frame(0);
        sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error)
                errors_.emplace_back(text);
        });
        // A course alone runs at the course's gravity as a match sets it; a level controller sets its own.
        if (!BuildsItsOwnCourse()) {
            auto& settings = Root().AddChild("Settings").Add<PhysicsSettings3D>();
            settings.Gravity = Physics3D::DefaultGravity * 4.0f;
            settings.Apply();
            Course(BuildForest(Root()));
        }
        Steps(2);
    }
    virtual bool BuildsItsOwnCourse() const { return false; }
    void Course(GolfLevel& level) {
        level_ = &level;
        for (GolfBall* ball : level_->GetNode().GetAllInChildren<GolfBall>()) {
            ball->OnBallStopped = [this, ball] { events_.push_back(ToString(ball->Color) + " stopped"); };
            ball->OnResetBall = [this, ball] { events_.push_back(ToString(ball->Color) + " reset"); };
            ball->OnBallHoled = [this, ball] { events_.push_back(ToString(ball->Color) + " holed"); };
        }
    }
    void TearDown() override {
        SceneManager::Register("GolfEmpty", [](Node&) {});
        SceneManager::Load("GolfEmpty");
        Runtime::Frame(0);
        Log::RemoveSink(sink_);
        EXPECT_EQ(Physics3D::Gravity(), Physics3D::DefaultGravity);
        EXPECT_TRUE(errors_.empty()) << errors_.front();
        assets_.reset();
        shared_.reset();
    }

    static Node& Root() { return SceneManager::Current().Root(); }
    static void Steps(int count) {
        for (int i = 0; i < count; ++i)
            Runtime::Frame(Physics3D::Step());
    }
    GolfBall& Ball(PlayerColor colour) {
        for (GolfBall* ball : level_->GetNode().GetAllInChildren<GolfBall>(true))
            if (ball->Color == colour)
                return *ball;
        throw std::runtime_error("no ball");
    }
    // The ball set down at `at` (resting on the ground there) and struck with an impulse.
    void Strike(GolfBall& ball, Vec3 at, Vec3 impulse) {
        ball.GetNode().SetWorldPosition(at);
        ball.SetState(GolfBallState::InShot);
        ball.Body->AddForce(impulse, ForceMode3D::Impulse);
    }
    // Steps until the ball reports something or the time runs out.
    void Play(int maxSteps = 1500) {
        const std::size_t before = events_.size();
        for (int i = 0; i < maxSteps && events_.size() == before; ++i)
            Steps(1);
    }

    std::unique_ptr<Assets::SetHandle> shared_, assets_;
    GolfLevel* level_ = nullptr;
    std::vector<std::string> events_;
    std::vector<std::string> errors_;
    int sink_ = 0;
};

TEST_F(GolfCourseTest, TheCourseHoldsItsFourBallsItsHoleAndItsColours) {
    EXPECT_EQ(level_->Id, "FOREST");
    ASSERT_NE(level_->Hole(), nullptr);
    EXPECT_TRUE(level_->Hole()->HoleCollider);
    EXPECT_TRUE(level_->Hole()->HoleTrigger);
    for (PlayerColor colour : {PlayerColor::Blue, PlayerColor::Red, PlayerColor::Green, PlayerColor::Yellow}) {
        GolfBall& ball = Ball(colour);
        EXPECT_NEAR(ball.GetNode().WorldPosition().y, GolfCourseKit::BallRadius, 0.03f) << "resting on the tee";
        EXPECT_EQ(ball.CurrentState(), GolfBallState::Still);
    }
}

TEST_F(GolfCourseTest, APuttRollsTrueOverTheSeamsAndStopsOnTheCourse) {
    GolfBall& ball = Ball(PlayerColor::Blue);
    // Straight up the fairway, over the tee's tile, up the bank and onto the ridge.
    Strike(ball, {0, 0.26f, -1}, {0, 0, 95});
    float worstDrift = 0;
    const std::size_t before = events_.size();
    for (int i = 0; i < 1500 && events_.size() == before; ++i) {
        Steps(1);
        worstDrift = std::max(worstDrift, std::abs(ball.GetNode().WorldPosition().x));
    }
    ASSERT_EQ(events_.back(), "Blue stopped");
    EXPECT_LT(worstDrift, 0.05f) << "a straight putt stays straight";
    const Vec3 rest = ball.GetNode().WorldPosition();
    EXPECT_GT(rest.z, 16.0f) << "onto the ridge";
    EXPECT_NEAR(rest.y, 1 + GolfCourseKit::BallRadius, 0.05f);
    EXPECT_EQ(ball.CurrentState(), GolfBallState::Still);
    Steps(30);
    EXPECT_EQ(ball.GetNode().WorldPosition(), rest) << "frozen at rest";
}

TEST_F(GolfCourseTest, ABallReachingTheMouthDropsThroughTheGroundIntoTheCup) {
    GolfBall& ball = Ball(PlayerColor::Red);
    Strike(ball, {12, 1.26f, 25}, {0, 0, 38});
    Play();
    ASSERT_FALSE(events_.empty());
    EXPECT_EQ(events_.back(), "Red holed");
    EXPECT_EQ(ball.CurrentState(), GolfBallState::InHole);
    Steps(60);
    const Vec3 at = ball.GetNode().WorldPosition();
    EXPECT_LT(at.y, 1 - GolfCourseKit::CupDepth + GolfCourseKit::BallRadius + 0.05f) << "settled on the cup's floor";
    EXPECT_LT(glm::length(Vec2(at.x - 12, at.z - 31)), GolfCourseKit::CupRadius);
    EXPECT_EQ(events_.size(), 1u) << "a holed ball reports nothing more";
}

TEST_F(GolfCourseTest, ABallPassingByTheCupInTheMouthRollsOnAndTheGroundComesBackBehindIt) {
    GolfBall& ball = Ball(PlayerColor::Green);
    // Through the mouth's edge, wide of the cup itself.
    Strike(ball, {12.85f, 1.26f, 27}, {0, 0, 40});
    float lowest = 10;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        lowest = std::min(lowest, ball.GetNode().WorldPosition().y);
    }
    EXPECT_NE(ball.CurrentState(), GolfBallState::InHole);
    EXPECT_GT(lowest, 1 + GolfCourseKit::BallRadius - 0.03f) << "it rolled over the cup's apron without a dip";
    EXPECT_GT(ball.GetNode().WorldPosition().z, 32.0f);
    const Collider3D& ground = *level_->GetNode().Find("Ground")->Get<Collider3D>();
    EXPECT_FALSE(Physics3D::IsIgnoring(*ball.Collider, ground)) << "out of the mouth, the ground holds it again";
}

TEST_F(GolfCourseTest, WaterSendsTheBallBackAndSandHoldsIt) {
    GolfBall& blue = Ball(PlayerColor::Blue);
    Strike(blue, {6, 1.26f, 20}, {0, 0, 30});
    Play();
    ASSERT_FALSE(events_.empty());
    EXPECT_EQ(events_.back(), "Blue reset");
    blue.SetState(GolfBallState::InReset);
    blue.SetPhysicsEnabled(false);

    GolfBall& yellow = Ball(PlayerColor::Yellow);
    Strike(yellow, {0, 1.26f, 20}, {0, 0, 40});
    Play();
    ASSERT_FALSE(events_.empty());
    EXPECT_EQ(events_.back(), "Yellow stopped");
    EXPECT_TRUE(yellow.IsInSandtrap());
    const Vec3 rest = yellow.GetNode().WorldPosition();
    EXPECT_GT(rest.z, 22.0f);
    EXPECT_LT(rest.z, 25.0f) << "the sand stops it soon after it enters";
}

// The level controller over a course of its own, with the camera and the scenery manager of a match.
class GolfLevelTest : public GolfCourseTest {
protected:
    bool BuildsItsOwnCourse() const override { return true; }
    void SetUp() override {
        GolfCourseTest::SetUp();
        Node& cameraNode = Root().AddChild("Camera");
        auto& view = cameraNode.Add<Camera>();
        view.Orthographic = false;
        camera_ = &cameraNode.Add<GolfCamera>();
        camera_->View = view;
        level = &Root().AddChild("Level").Add<GolfLevelController>();
        level->Camera = *camera_;
        Root().AddChild("Scenery").Add<GolfCameraFadingBlockManager>().Level = *level;
        level->LoadLevel(GolfCourses().front());
        Course(*level->CurrentLevel());
        level->InitBalls({PlayerColor::Blue, PlayerColor::Red});
        Steps(2);
    }
    // A block of scenery standing across the line at `z`, its mesh shown.
    MeshRenderer& Block(float z) {
        Node& node = Root().AddChild("Block");
        node.SetLocalPosition({0, 3, z});
        auto& box = node.Add<BoxCollider3D>();
        box.SetTrigger(true);
        box.SetSize({2, 2, 0.2f});
        node.Add<GolfCameraFadingBlock>();
        auto& mesh = node.AddChild("Mesh").Add<MeshRenderer>();
        return mesh;
    }

    GolfCamera* camera_ = nullptr;
    GolfLevelController* level = nullptr;
};

// The match's course runs at the remote factor times the gravity it found, which comes back when the course goes; a
// document without the factor leaves the gravity as it was.
TEST_F(GolfLevelTest, TheCourseRunsAtTheConfiguredGravityAndGivesTheOldOneBack) {
    EXPECT_EQ(Physics3D::Gravity(), Physics3D::DefaultGravity * 4.0f) << "the default factor";
    level->GetNode().Destroy();
    Steps(1);
    EXPECT_EQ(Physics3D::Gravity(), Physics3D::DefaultGravity);
    for (const float factor : {2.5f, 0.0f}) {
        Node& node = Root().AddChild("Another");
        GolfConfig config = GolfConfig::GetDefault();
        config.GravityFactor = factor;
        node.Add<GolfLevelController>().Config = config;
        Steps(1);
        EXPECT_EQ(Physics3D::Gravity(), Physics3D::DefaultGravity * (factor > 0 ? factor : 1.0f)) << factor;
        node.Destroy();
        Steps(1);
        EXPECT_EQ(Physics3D::Gravity(), Physics3D::DefaultGravity) << factor;
    }
}

TEST_F(GolfLevelTest, ScenesInTheWayHideEightAtMostAndShowAgainOnceClear) {
    level->SetTurn(PlayerColor::Blue);
    Steps(120); // the flight to the ball
    ASSERT_EQ(level->CurrentBall(), &Ball(PlayerColor::Blue));
    const Vec3 ball = Ball(PlayerColor::Blue).GetNode().WorldPosition();
    // The camera straight behind and above the ball, and ten blocks on the line between.
    camera_->LookAt(ball, Vec3(0, -6, 12), Vec3(0), false, 0);
    std::vector<MeshRenderer*> blocks;
    for (int i = 0; i < 10; ++i) {
        MeshRenderer& block = Block(ball.z - 1.0f - static_cast<float>(i) * 1.1f);
        block.GetNode().Parent()->SetLocalPosition(ball + (camera_->GetNode().WorldPosition() - ball) *
                                                              ((1.0f + static_cast<float>(i)) / 12.0f));
        blocks.push_back(&block);
    }
    Steps(1);
    int hidden = 0;
    for (MeshRenderer* block : blocks)
        hidden += block->Enabled() ? 0 : 1;
    // The eight hits nearest the ball: seven of these and a tree of the course that stands on the line too.
    EXPECT_EQ(hidden, 7);
    for (std::size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(blocks[i]->Enabled(), i >= 7) << "block " << i;
    // Turned away, nothing stands in the way any more.
    camera_->LookAt(ball, Vec3(12, -6, 0), Vec3(0), false, 0);
    Steps(1);
    for (MeshRenderer* block : blocks)
        EXPECT_TRUE(block->Enabled());
}

TEST_F(GolfLevelTest, AShotCountsOnceTheResetComesBackAndOnlyTheCurrentBallEndsATurn) {
    int started = 0, completed = 0, holed = 0;
    level->OnShotStarted = [&] { ++started; };
    level->OnShotCompleted = [&] { ++completed; };
    level->OnBallHoled = [&] { ++holed; };
    GolfBall& blue = Ball(PlayerColor::Blue);
    blue.GetNode().SetWorldPosition({6, 1.26f, 20});
    level->SetTurn(PlayerColor::Blue);
    Steps(120);
    const Vec3 tee = blue.GetNode().WorldPosition();
    // From the ridge into the pond, and back to where it was struck from.
    level->OnShoot(Vec3(0, 0, 1), 0.4f);
    level->OnShoot(Vec3(0, 0, 1), 1);
    EXPECT_EQ(started, 1) << "a second shot while the first rolls is no shot";
    for (int i = 0; i < 900 && completed == 0; ++i)
        Steps(1);
    ASSERT_EQ(completed, 1);
    EXPECT_EQ(blue.CurrentState(), GolfBallState::Still);
    const Vec3 back = blue.GetNode().WorldPosition();
    EXPECT_LT(glm::distance(back, tee), 0.05f) << "the reset brings it back to where it was struck";

    // Red's ball, not the current one, touching the water reports nothing to the level.
    GolfBall& red = Ball(PlayerColor::Red);
    red.GetNode().SetActive(true);
    red.SetState(GolfBallState::InShot);
    red.GetNode().SetWorldPosition({6, 1.5f, 25});
    Steps(60);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(holed, 0);
    EXPECT_EQ(level->CurrentState(), GolfLevelController::State::None);
}

// Sand brakes the ball through the air over it as on it: a shot from it takes one soft hop whatever its strength (its
// upward impulse is 100), soft ones land in the trap and settle, a full one lands out of it on the course; a ball
// that flies into a trap stays in it. None leaves the sand and comes back to it, none goes off the course.
TEST_F(GolfLevelTest, SandTakesOneSoftHopAndHoldsABallThatLandsInIt) {
    struct Case {
        const char* Name;
        float Strength; // a shot from the trap's middle, back towards the ridge; 0 for a ball flying in
        bool EndsInSand;
    };
    GolfBall& blue = Ball(PlayerColor::Blue);
    for (const Case& c :
         {Case{"soft", 0.1f, true}, Case{"half", 0.4f, true}, Case{"full", 1, false}, Case{"flying in", 0, true}}) {
        SCOPED_TRACE(c.Name);
        blue.SetState(GolfBallState::Still);
        blue.GetNode().SetWorldPosition(c.Strength > 0 ? Vec3(0, 1.26f, 25) : Vec3(0, 1.26f, 20));
        level->SetTurn(PlayerColor::Blue);
        Steps(120);
        ASSERT_EQ(blue.IsInSandtrap(), c.Strength > 0);
        int completed = 0;
        level->OnShotCompleted = [&] { ++completed; };
        if (c.Strength > 0) {
            level->OnShoot(Vec3(0, 0, -1), c.Strength);
        } else {
            // Off the ridge's end, high: down into the trap.
            level->OnShoot(Vec3(0, 0, 1), 0.5f);
            blue.Body->AddForce({0, 45, 0}, ForceMode3D::Impulse);
        }
        float highest = 0;
        int changes = 0;
        bool inSand = blue.IsInSandtrap(), reset = false;
        for (int i = 0; i < 600 && completed == 0; ++i) {
            Steps(1);
            reset = reset || blue.CurrentState() == GolfBallState::InReset;
            highest = std::max(highest, blue.GetNode().WorldPosition().y - 1.25f);
            changes += blue.IsInSandtrap() != inSand ? 1 : 0;
            inSand = blue.IsInSandtrap();
        }
        ASSERT_EQ(completed, 1) << "the shot ends";
        EXPECT_EQ(blue.CurrentState(), GolfBallState::Still);
        EXPECT_EQ(blue.IsInSandtrap(), c.EndsInSand);
        EXPECT_EQ(changes, c.Strength > 0 && c.EndsInSand ? 0 : 1) << "in or out of the sand once at most";
        EXPECT_FALSE(reset) << "it never left the course";
        if (c.Strength > 0) {
            EXPECT_GT(highest, 1.5f) << "a hop whatever the strength";
            EXPECT_LT(highest, GolfCourseKit::SandtrapHeight) << "a soft one";
        }
    }
}

TEST_F(GolfCourseTest, LeavingTheMouthGivesTheCourseBackButLeavesTheBallsPairsAsTheyWere) {
    GolfBall& blue = Ball(PlayerColor::Blue);
    GolfBall& red = Ball(PlayerColor::Red);
    Physics3D::IgnoreCollision(*blue.Collider, *red.Collider);
    // Through the mouth's edge, wide of the cup, and out the far side.
    Strike(blue, {12.85f, 1.26f, 27}, {0, 0, 40});
    Steps(60);
    const Collider3D& ground = *level_->GetNode().Find("Ground")->Get<Collider3D>();
    EXPECT_FALSE(Physics3D::IsIgnoring(*blue.Collider, ground));
    EXPECT_TRUE(Physics3D::IsIgnoring(*blue.Collider, *red.Collider)) << "the balls still pass through each other";
}

TEST_F(GolfCourseTest, TheHolesConfettiFallsAsAuthoredWhateverTheGravityAndAgainAtEachHoleOut) {
    GolfHole& hole = *level_->Hole();
    GolfConfetti& confetti = *hole.Particles;
    // The course's gravity is four times the default: the modifier takes a quarter, so the pieces fall at 9.81.
    for (int holeOut = 0; holeOut < 3; ++holeOut) {
        hole.PlayBallInHoleParticles();
        EXPECT_NEAR(confetti.GravityModifier, 0.25f, 1e-4f) << "hole-out " << holeOut;
        EXPECT_TRUE(confetti.IsAlive());
    }
    Physics3D::SetGravity(Vec3(0));
    hole.PlayBallInHoleParticles();
    EXPECT_FLOAT_EQ(confetti.GravityModifier, GolfConfetti::AuthoredGravityModifier) << "no gravity, no division";
    Physics3D::SetGravity(Physics3D::DefaultGravity * 4.0f);
    Steps(120);
    EXPECT_FALSE(confetti.IsAlive()) << "gone after its lifetime";
}

// The course worker's controller: Blue alone, a new turn after every shot.
TEST_F(GolfLevelTest, WorkingOnACourseBlueGetsANewTurnAfterEveryShot) {
    auto& worker = Root().AddChild("Worker").Add<GolfTestController>();
    worker.Level = *level;
    worker.Course = "FOREST";
    Steps(150);
    ASSERT_EQ(level->Balls().size(), 1u);
    for (int shot = 1; shot <= 2; ++shot) {
        ASSERT_EQ(level->CurrentState(), GolfLevelController::State::None);
        level->OnShoot(Vec3(0, 0, 1), 0.3f);
        EXPECT_EQ(worker.Shots(), shot);
        for (int i = 0; i < 900 && level->CurrentState() != GolfLevelController::State::None; ++i)
            Steps(1);
        Steps(150); // the next turn's flight
        EXPECT_EQ(level->CurrentBall()->Color, PlayerColor::Blue);
        EXPECT_EQ(level->CurrentBall()->CurrentState(), GolfBallState::Still);
    }
}

} // namespace
