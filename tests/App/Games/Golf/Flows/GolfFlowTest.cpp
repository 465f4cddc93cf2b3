// Golf through the whole app, by real touches from a first launch: the home list, the game home screen and its
// slides, two and four friends on FOREST to a known winner and to a tie, the course option, pause, rematch and home,
// and random fingers over running matches. Each shot is a drag on the aim circle over the ball, pulled back from the
// way the ball should go. Each case is a fresh app (a process of its own).
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Games/Golf/Golf.hpp"
#include "App/Games/Golf/GolfCourseRoutes.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/GameFlow.hpp"
#include "Support/HomeListNavigation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Golf;
using Engine::Vec2;
using Engine::Vec3;

namespace {

class GolfFlow : public TestSupport::GameFlow {
protected:
    GolfFlow() : GameFlow("golf-flow") {}

    void Launch(const char* modeButton, const nlohmann::json& remote = nullptr) {
        const Platform::DriverOptions options{.Seed = 5};
        GameFlow::Launch(remote.is_null() ? options : WithRemote(options, remote), modeButton);
    }

    void OpenAndPlay() {
        ASSERT_TRUE(TestSupport::OpenGameFromHomeList(*driver, "Golf")) << "the home list shows golf";
        driver->Wait(1);
        Shot("game-home");
        PlayToMatch("Golf");
        UntilStarted();
    }
    void UntilStarted() {
        for (int i = 0; i < 600 && !(Controller() && MatchRunning()); ++i)
            driver->RunFrames(1);
        ASSERT_TRUE(MatchRunning());
    }

    GolfGameController* Controller() const { return InScene<GolfGameController>(); }
    GolfLevelController& Level() const { return *Controller()->Level; }
    PlayerBars& Bars() const { return *Controller()->Bars; }
    PlayerColor Current() const { return Bars().Turns.Current(); }
    int Strokes(PlayerColor player) const { return Bars().Scores.GetScore(player); }

    // Waits until the turn's camera flight is over and the player may aim.
    bool UntilAim(double within = 12) {
        for (int i = 0; i < static_cast<int>(within * 60); ++i) {
            if (Controller() && !Controller()->Over() && Level().Input && Level().Input->InputEnabled())
                return true;
            driver->RunFrames(1);
        }
        return false;
    }
    // Waits until the shot is played out: the next turn may aim, or the match is over.
    void UntilShotEnds(double within = 40) {
        for (int i = 0; i < static_cast<int>(within * 60); ++i) {
            if (!Controller() || Controller()->Over() || Shows("RematchButton"))
                return;
            if (Level().CurrentState() == GolfLevelController::State::None && Level().Input->InputEnabled())
                return;
            driver->RunFrames(1);
        }
        ADD_FAILURE() << "the shot never ended";
    }

    // Screen pixels of a point on the input area.
    Vec2 OnScreen(Vec2 local) const {
        GolfInput& input = *Level().Input;
        return input.Canvas->WorldToScreen(input.GetNode().TransformPoint(Vec3(local, 0)));
    }
    // The drag on the input area that sends the ball along `direction` (on the ground) at `strength`.
    Vec2 DragFor(Vec3 direction, float strength) const {
        GolfCamera& camera = *Level().Camera;
        const Vec3 look = camera.GetNode().WorldRotation() * Vec3(0, 0, -1);
        const Vec3 forward = glm::normalize(Vec3(look.x, 0, look.z));
        const Vec3 right = glm::normalize(glm::cross(forward, Vec3(0, 1, 0)));
        Vec2 v{glm::dot(direction, right), glm::dot(direction, forward)};
        v = glm::normalize(v);
        if (camera.UpsideDown)
            v = -v;
        const float length = 140 + strength * (1.8f * GolfInput::AimCircleWidth - 140);
        // The finger goes the other way from the ball: a slingshot.
        return -v * length;
    }
    // A real shot: a press on the aim circle, a drag over a few frames, a hold, the release.
    void Shoot(Vec3 direction, float strength, int holdFrames = 12) {
        ASSERT_TRUE(UntilAim()) << "the player may aim";
        Press();
        Pull(DragFor(direction, strength));
        driver->RunFrames(holdFrames);
        driver->Touch(0, Engine::FingerEvent::Up);
        driver->RunFrames(2);
    }
    Vec2 BallOnArea() const { return Vec2(Level().Input->AimCircle->LocalPosition()); }
    // The current ball's width on the screen beside the aim circle's: the ball reads as the thing to pull at, the
    // circle as its ring, alike on every shape.
    void ExpectTheBallFillsItsCircle(const std::string& who) const {
        const GolfCamera& camera = *Level().Camera;
        const Vec3 at = Level().CurrentBall()->GetNode().WorldPosition();
        const Vec3 right = camera.GetNode().WorldRotation() * Vec3(1, 0, 0) * GolfCourseKit::BallRadius;
        const float pixels =
            glm::distance(camera.View->WorldToScreen(at - right), camera.View->WorldToScreen(at + right));
        const float share = pixels / Level().Input->Canvas->PixelsPerUnit() / GolfInput::AimCircleWidth;
        EXPECT_GT(share, 0.36f) << who;
        EXPECT_LT(share, 0.55f) << who;
    }
    void Press(int finger = 0) {
        driver->Touch(finger, Engine::FingerEvent::Down, OnScreen(BallOnArea()));
        driver->RunFrames(1);
    }
    // Drags the finger from the ball by `pull` over ten frames.
    void Pull(Vec2 pull, int finger = 0) {
        const Vec2 ball = BallOnArea();
        for (int step = 1; step <= 10; ++step) {
            driver->Touch(finger, Engine::FingerEvent::Move, OnScreen(ball + pull * (static_cast<float>(step) / 10)));
            driver->RunFrames(1);
        }
    }

    // A shot that takes the current ball along the course's route towards the cup, harder the farther the next mark
    // lies and up the bank from the tee.
    void PlayTowardsTheHole() {
        ASSERT_TRUE(UntilAim());
        const Vec3 at = Level().CurrentBall()->GetNode().WorldPosition();
        const Vec3 hole = Level().Hole()->GetNode().WorldPosition();
        const Vec2 mark = NextMark(Level().CurrentLevel()->Route, {at.x, at.z}, {hole.x, hole.z});
        Vec3 to{mark.x - at.x, 0, mark.y - at.z};
        const float distance = glm::length(to);
        GolfBall& ball = *Level().CurrentBall();
        Shoot(to / distance, PlainStrength(distance, at.y + 0.5f < hole.y, ball.IsInSandtrap()));
        for (int i = 0; i < 600 && Level().CurrentState() == GolfLevelController::State::ShotInProgress; ++i)
            driver->RunFrames(1);
        if (ball.CurrentState() == GolfBallState::InHole) {
            driver->Wait(0.7);
            Shot("holed");
        }
        UntilShotEnds();
    }
    // A feeble shot that cannot reach the cup from the tee.
    void Dribble() {
        ASSERT_TRUE(UntilAim());
        Shoot({1, 0, 0}, 0.05f);
        UntilShotEnds();
    }
    bool Holed(PlayerColor player) const {
        const GolfBall* ball = Level().FindBall(player);
        return ball && ball->CurrentState() == GolfBallState::InHole;
    }
    // The winner plays for the hole, everyone else dribbles, until the match ends.
    void PlayTo(PlayerColor winner, int maxShots = 40) {
        for (int shot = 0; shot < maxShots && Controller() && !Controller()->Over(); ++shot) {
            if (!UntilAim(15))
                break;
            const PlayerColor who = Current();
            if (Current() == winner)
                PlayTowardsTheHole();
            else
                Dribble();
            if (std::getenv("GOLF_TRACE")) {
                const Vec3 at = Level().FindBall(who)->GetNode().WorldPosition();
                printf("shot %d by %s: now at %.2f %.2f %.2f strokes %d\n", shot, ToString(who).c_str(), at.x, at.y,
                       at.z, Strokes(who));
                Shot("trace-" + std::to_string(shot));
            }
        }
        ASSERT_TRUE(Controller() && Controller()->Over()) << "the match ended";
    }
};

} // namespace

TEST_F(GolfFlow, TwoFriendsPlayForestToAWinnerByDragsOnTheAimCircle) {
    Launch("TwoPlayerButton");
    OpenAndPlay();
    EXPECT_EQ(FlowController::CurrentGameMode, GameMode::Standard2Player);
    ASSERT_NE(Level().CurrentLevel(), nullptr);
    EXPECT_EQ(Level().CurrentLevel()->Id, "FOREST") << "the first match plays FOREST";
    EXPECT_EQ(Engine::Physics3D::Gravity(), Engine::Physics3D::DefaultGravity * 4.0f) << "the course's gravity";
    ASSERT_EQ(Level().Balls().size(), 2u);
    ASSERT_TRUE(UntilAim());
    Shot("2p-aim");
    ExpectTheBallFillsItsCircle("9:16");
    PlayTo(PlayerColor::Blue);
    EXPECT_TRUE(Holed(PlayerColor::Blue));
    EXPECT_FALSE(Holed(PlayerColor::Red));
    ExpectResult("BLUE WINS!");
    driver->TapNode("MenuButton");
    ASSERT_TRUE(driver->UntilScene("HomeScene", 3));
    EXPECT_EQ(Engine::Physics3D::Gravity(), Engine::Physics3D::DefaultGravity) << "given back with the scene";
}

// Yellow and Red see the course rolled by half a turn from the top of the phone: their drags turn with the view.
TEST_F(GolfFlow, FourFriendsPlayToTheWinnerAtTheTopOfThePhoneAndTheRestGetTheirLastChance) {
    Launch("FourPlayerButton");
    OpenAndPlay();
    ASSERT_EQ(FlowController::CurrentGameMode, GameMode::Standard4Player);
    ASSERT_EQ(Level().Balls().size(), 4u);
    ASSERT_TRUE(UntilAim());
    Shot("4p-aim");
    PlayTo(PlayerColor::Yellow);
    EXPECT_TRUE(Holed(PlayerColor::Yellow));
    const int strokes = Strokes(PlayerColor::Yellow);
    for (PlayerColor other : {PlayerColor::Blue, PlayerColor::Red, PlayerColor::Green}) {
        EXPECT_FALSE(Holed(other)) << ToString(other);
        EXPECT_EQ(Strokes(other), strokes) << ToString(other) << " had every shot up to the winner's count";
    }
    ExpectResult("YELLOW WINS!");
    driver->TapNode("MenuButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}

// What is no shot: a release inside the dead zone, a flick quicker than 0.2 s, a press away from the ball (which
// orbits the camera instead), a second finger on the circle. Then a shot into the pond comes back, stroke counted,
// and the pause holds a rolling ball.
TEST_F(GolfFlow, OnlyAHeldPullPastTheDeadZoneShootsAndWaterSendsTheBallBack) {
    Launch("TwoPlayerButton");
    OpenAndPlay();
    ASSERT_TRUE(UntilAim());
    const PlayerColor first = Current();
    GolfBall& ball = *Level().CurrentBall();
    const Vec3 tee = ball.GetNode().WorldPosition();

    Press();
    Pull({0, -120});
    driver->RunFrames(20);
    driver->Touch(0, Engine::FingerEvent::Up);
    driver->RunFrames(3);
    EXPECT_EQ(Strokes(first), 0) << "within the dead zone";
    Shoot({0, 0, 1}, 0.8f, 0);
    EXPECT_EQ(Strokes(first), 0) << "a flick";
    EXPECT_TRUE(Level().Input->InputEnabled());

    const float yaw = Level().Camera->Distance.x;
    const Vec2 aside = OnScreen(BallOnArea() + Vec2(0, 420));
    driver->Touch(0, Engine::FingerEvent::Down, aside);
    driver->RunFrames(1);
    for (int step = 1; step <= 10; ++step) {
        driver->Touch(0, Engine::FingerEvent::Move, aside + Vec2(30.0f * static_cast<float>(step), 0));
        driver->RunFrames(1);
    }
    driver->Touch(0, Engine::FingerEvent::Up);
    driver->RunFrames(2);
    EXPECT_EQ(Strokes(first), 0) << "a drag away from the ball only turns the camera";
    EXPECT_NE(Level().Camera->Distance.x, yaw);

    // Two fingers on the circle: the aim follows the first; the second's release strikes nothing.
    Press(0);
    Press(1);
    Pull(DragFor({0, 0, 1}, 0.5f), 0);
    driver->RunFrames(15);
    Shot("aiming");
    EXPECT_NEAR(Level().Input->AimStrength(), 0.5f, 0.02f);
    driver->Touch(1, Engine::FingerEvent::Up);
    driver->RunFrames(2);
    EXPECT_EQ(Strokes(first), 0) << "the second finger's release";
    driver->Touch(0, Engine::FingerEvent::Up);
    driver->RunFrames(2);
    EXPECT_EQ(Strokes(first), 1) << "the first finger's release shoots";
    EXPECT_FALSE(Level().Input->InputEnabled());
    Shot("rolling");

    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("ResumeButton", 2));
    const Vec3 held = ball.GetNode().WorldPosition();
    driver->Wait(1);
    EXPECT_EQ(ball.GetNode().WorldPosition(), held) << "the pause holds the ball";
    driver->TapNode("ResumeButton");
    UntilShotEnds();

    // The second player drives up the bank and across the pond's corner: into the water, and back to where they
    // struck from.
    ASSERT_TRUE(UntilAim());
    const PlayerColor second = Current();
    ASSERT_NE(second, first);
    GolfBall& other = *Level().CurrentBall();
    // Straight at the pond from the ridge: first up the bank, then into the water by the ridge's east side, clear of
    // the sand.
    Shoot({0, 0, 1}, 0.8f);
    UntilShotEnds();
    ASSERT_TRUE(UntilAim());
    Dribble();
    ASSERT_TRUE(UntilAim());
    ASSERT_EQ(Current(), second);
    const Vec3 before = other.GetNode().WorldPosition();
    ASSERT_GT(before.z, 15.5f) << "on the ridge";
    const Vec3 pond{7, 0, 24};
    Vec3 to{pond.x - before.x, 0, pond.z - before.z};
    Shoot(glm::normalize(to), 0.7f);
    bool reset = false;
    for (int i = 0; i < 600 && !reset; ++i) {
        reset = other.CurrentState() == GolfBallState::InReset;
        driver->RunFrames(1);
    }
    EXPECT_TRUE(reset) << "the water sends it back; from " << before.x << ", " << before.z << " to "
                       << other.GetNode().WorldPosition().x << ", " << other.GetNode().WorldPosition().z;
    UntilShotEnds();
    EXPECT_LT(glm::distance(other.GetNode().WorldPosition(), before), 0.05f) << "to where it was struck from";
    EXPECT_EQ(Strokes(second), 2) << "the stroke counts";
    EXPECT_EQ(Current(), first) << "and the turn passes";
    (void)tee;
}

// The course option on the game's home: its tiles are RANDOM and each course; the chosen one is kept and played,
// and the match tells which course it plays. A stored course this version does not build plays a random one.
TEST_F(GolfFlow, TheCourseOptionKeepsTheChoiceAndTheMatchPlaysIt) {
    Launch("TwoPlayerButton");
    ASSERT_TRUE(TestSupport::OpenGameFromHomeList(*driver, "Golf"));
    driver->Wait(1);
    const auto button = Find("CustomizationButton");
    ASSERT_TRUE(button.has_value()) << "the course option's button";
    driver->Tap(button->Rect.Center());
    ASSERT_TRUE(driver->UntilNode("CustomizationDialog", 3));
    driver->Wait(0.8);
    Shot("course-dialog");
    EXPECT_TRUE(ShowsText("RANDOM"));
    ASSERT_TRUE(ShowsText("FOREST"));
    driver->TapText("FOREST");
    driver->Wait(0.5);
    driver->TapNode("SaveButton");
    driver->Wait(1);
    EXPECT_EQ(GolfPersistence::Course().Value(), "FOREST");
    driver->TakeEvents();
    PlayToMatch("Golf");
    UntilStarted();
    EXPECT_EQ(Level().CurrentLevel()->Id, "FOREST");
    bool told = false;
    for (const auto& event : driver->TakeEvents())
        if (event.Name == "GAME_STARTED")
            told = event.Params.value("GOLF_LEVEL", "") == "FOREST";
    EXPECT_TRUE(told) << "the started match names its course";

    // A course withdrawn since it was chosen: the match plays one of those there are.
    GolfPersistence::Course().Set("WITHDRAWN");
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("QuitButton", 2));
    driver->TapNode("QuitButton");
    ASSERT_TRUE(driver->UntilScene("HomeScene", 3));
    driver->Request(R"({"do":"start","game":"GOLF","mode":"Standard2Player"})");
    ASSERT_TRUE(driver->UntilScene("Golf", 5));
    UntilStarted();
    ASSERT_NE(Level().CurrentLevel(), nullptr);
    EXPECT_EQ(GolfPersistence::Course().Value(), "WITHDRAWN") << "the stored text is kept";
    bool logged = false;
    for (const Platform::LogLine& line : driver->TakeLog()) {
        EXPECT_NE(line.Level, "error") << line.Text;
        logged = logged || (line.Level == "warning" && line.Text.find("WITHDRAWN") != std::string::npos);
    }
    EXPECT_TRUE(logged) << "the unknown course is logged";
}

// Random fingers over running matches, the pause, restart, resume and quit included: no error, and no match stuck.
TEST_F(GolfFlow, RandomFingersPauseRestartAndQuitLeaveNoErrorAndNoStuckMatch) {
    Launch("ThreePlayerButton");
    OpenAndPlay();
    ASSERT_EQ(Level().Balls().size(), 3u);
    EXPECT_NO_THROW(driver->Monkey({.Seconds = 30, .Fingers = 4, .Spare = {"QuitButton", "MenuButton"}}));
    driver->Wait(3);
    EXPECT_EQ(driver->SceneName(), "Golf");
    ASSERT_TRUE(BackIntoPlay("Golf"));
    // Whatever the fingers left, the match plays on to its end.
    PlayTo(PlayerColor::Green, 60);
    ExpectResult("GREEN WINS!");
}

// On the tall phone and the 3:4 tablet (the 9:16 phone plays the other cases), for the players at the bottom and those
// at the top (rolled views): the aim circle stands over the ball on the screen, clear of the bars and the pause button,
// and the ball fills as much of it as on the 9:16 phone.
TEST_F(GolfFlow, TheAimCircleStandsOverTheBallClearOfTheChromeOnEveryShape) {
    struct Shape {
        const char* Name;
        int Width, Height;
    };
    for (const Shape& shape : {Shape{"9x21", 1080, 2520}, Shape{"3x4", 1440, 1920}}) {
        SCOPED_TRACE(shape.Name);
        driver.reset();
        Platform::DriverOptions options{.Seed = 5, .Width = shape.Width, .Height = shape.Height};
        GameFlow::Launch(options, "FourPlayerButton");
        OpenAndPlay();
        std::vector<PlayerColor> seen;
        for (int turn = 0; turn < 4; ++turn) {
            ASSERT_TRUE(UntilAim());
            const PlayerColor player = Current();
            seen.push_back(player);
            Shot(std::string(shape.Name) + "-" + ToString(player));
            ExpectTheBallFillsItsCircle(ToString(player));
            const auto circle = Find("AimCircle");
            ASSERT_TRUE(circle.has_value());
            const Vec2 centre = circle->Rect.Center();
            EXPECT_GT(centre.x, 0);
            EXPECT_LT(centre.x, static_cast<float>(shape.Width));
            EXPECT_GT(centre.y, static_cast<float>(shape.Height) * 0.2f) << ToString(player);
            EXPECT_LT(centre.y, static_cast<float>(shape.Height) * 0.8f) << ToString(player);
            for (const char* chrome :
                 {"PauseButton", "BluePlayerBar", "RedPlayerBar", "GreenPlayerBar", "YellowPlayerBar"})
                if (const auto bar = Find(chrome)) {
                    const bool apart = bar->Rect.X > circle->Rect.X + circle->Rect.Width ||
                                       circle->Rect.X > bar->Rect.X + bar->Rect.Width ||
                                       bar->Rect.Y > circle->Rect.Y + circle->Rect.Height ||
                                       circle->Rect.Y > bar->Rect.Y + bar->Rect.Height;
                    EXPECT_TRUE(apart) << chrome << " over the aim of " << ToString(player);
                }
            Dribble();
        }
        EXPECT_EQ(seen.size(), 4u);
    }
}

namespace {

// Each course beside FOREST, chosen by touch in the course option and played to a known winner: Blue goes round by
// the plain route of the physics tests, Red dribbles.
class GolfCourseFlow : public GolfFlow, public ::testing::WithParamInterface<std::string> {
protected:
    bool Visible(const std::string& text) const {
        const auto width = static_cast<float>(driver->Options().Width);
        for (const auto& node : driver->Nodes())
            if (node.Text == text && node.Rect.X > 0 && node.Rect.X + node.Rect.Width < width)
                return true;
        return false;
    }
    // The course option's button on the game's home, the course's tile (the row dragged to it), Save.
    void ChooseCourse(const std::string& label) {
        const auto option = Find("CustomizationButton");
        ASSERT_TRUE(option) << "the course option on golf's home";
        driver->Tap(option->Rect.Center());
        ASSERT_TRUE(driver->UntilNode("CustomizationDialog", 3));
        driver->Wait(0.6);
        // A tapped tile comes to the middle: tap the last whole one until the course's is whole too.
        const auto width = static_cast<float>(driver->Options().Width);
        for (int taps = 0; taps < 6 && !Visible(label); ++taps) {
            std::optional<Platform::ScreenNode> last;
            for (const auto& node : driver->Nodes())
                if (node.Rect.X > 0 && node.Rect.X + node.Rect.Width < width && !node.Text.empty() &&
                    std::find_if(GolfCourses().begin(), GolfCourses().end(),
                                 [&](const GolfCourse& course) { return course.Label == node.Text; }) !=
                        GolfCourses().end() &&
                    (!last || node.Rect.X > last->Rect.X))
                    last = node;
            if (!last)
                break;
            driver->Tap(last->Rect.Center());
            driver->Wait(0.6);
        }
        ASSERT_TRUE(Visible(label)) << label << "'s tile in sight";
        driver->TapText(label);
        driver->Wait(0.6);
        Shot("course-" + label);
        ASSERT_TRUE(Shows("SaveButton")) << label << " needs no unlocking";
        driver->TapNode("SaveButton");
        driver->Wait(0.8);
        EXPECT_EQ(GolfPersistence::Course().Value(), label);
    }
    // Blue plays the course's plain route, Red only dribbles, until the match ends.
    void PlayRouteToBlue(const std::string& course, int maxShots = 40) {
        std::optional<GolfTest::Shooter> shooter;
        for (int shot = 0; shot < maxShots && Controller() && !Controller()->Over(); ++shot) {
            if (!UntilAim(15))
                break;
            if (Current() != PlayerColor::Blue) {
                Dribble();
                continue;
            }
            const Vec3 at = Level().CurrentBall()->GetNode().WorldPosition();
            const Vec3 hole = Level().Hole()->GetNode().WorldPosition();
            if (!shooter)
                shooter.emplace(GolfTest::PlainRoute(*Level().CurrentLevel()), Vec2(at.x, at.z), Vec2(hole.x, hole.z));
            const GolfTest::Aim aim = shooter->Next({at.x, at.z}, Level().CurrentBall()->IsInSandtrap());
            const Vec2 to = glm::normalize(aim.Target - Vec2(at.x, at.z));
            Shoot({to.x, 0, to.y}, aim.Strength);
            UntilShotEnds();
            if (shot < 2)
                Shot(course + "-shot-" + std::to_string(shot));
        }
        ASSERT_TRUE(Controller() && Controller()->Over()) << "the match ended";
    }
};

} // namespace

TEST_P(GolfCourseFlow, TwoFriendsPlayTheChosenCourseToAWinner) {
    const std::string& course = GetParam();
    Launch("TwoPlayerButton");
    ASSERT_TRUE(TestSupport::OpenGameFromHomeList(*driver, "Golf")) << "the home list shows golf";
    driver->Wait(1);
    ChooseCourse(course);
    PlayToMatch("Golf");
    UntilStarted();
    ASSERT_NE(Level().CurrentLevel(), nullptr);
    EXPECT_EQ(Level().CurrentLevel()->Id, course) << "the chosen course, though the first match plays FOREST";
    ASSERT_TRUE(UntilAim());
    Shot(course + "-aim");
    PlayRouteToBlue(course);
    EXPECT_TRUE(Holed(PlayerColor::Blue));
    EXPECT_FALSE(Holed(PlayerColor::Red));
    ExpectResult("BLUE WINS!");
}

INSTANTIATE_TEST_SUITE_P(Courses, GolfCourseFlow, ::testing::Values("HILLS", "LAKE", "DESERT"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
