// Golf through the whole app, by real touches from a first launch: the home list, the game home screen and its
// slides, two and four friends on FOREST to a known winner and to a tie, the course option, pause, rematch and home,
// and random fingers over running matches. Each shot is a drag on the aim circle over the ball, pulled back from the
// way the ball should go. Each case is a fresh app (a process of its own).
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Games/Golf/Golf.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/GameFlow.hpp"
#include "Support/HomeListNavigation.hpp"

#include <gtest/gtest.h>

#include <cmath>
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
    void Shoot(Vec3 direction, float strength) {
        ASSERT_TRUE(UntilAim()) << "the player may aim";
        GolfInput& input = *Level().Input;
        const Vec2 ball(input.AimCircle->LocalPosition());
        const Vec2 pull = DragFor(direction, strength);
        driver->Touch(0, Engine::FingerEvent::Down, OnScreen(ball));
        driver->RunFrames(1);
        for (int step = 1; step <= 10; ++step) {
            driver->Touch(0, Engine::FingerEvent::Move, OnScreen(ball + pull * (static_cast<float>(step) / 10)));
            driver->RunFrames(1);
        }
        driver->RunFrames(12);
        driver->Touch(0, Engine::FingerEvent::Up);
        driver->RunFrames(2);
    }

    // Where the current ball lies, and a shot that takes it round FOREST towards the cup: up the bank to the ridge,
    // right along it, then up to the flag, harder the farther the next mark lies.
    void PlayTowardsTheHole() {
        ASSERT_TRUE(UntilAim());
        const Vec3 at = Level().CurrentBall()->GetNode().WorldPosition();
        const Vec3 hole = Level().Hole()->GetNode().WorldPosition();
        Vec3 mark;
        if (at.z < 15.5f)
            mark = {0, 0, 19};
        else if (at.x < 8.5f && at.z < 22.5f)
            mark = {12, 0, 19};
        else
            mark = {hole.x, 0, hole.z};
        Vec3 to{mark.x - at.x, 0, mark.z - at.z};
        const float distance = glm::length(to);
        Shoot(to / distance, StrengthFor(distance, at.z < 15.5f));
        UntilShotEnds();
    }
    // A roll of `distance` on FOREST's grass; up the bank it takes more.
    static float StrengthFor(float distance, bool uphill) {
        const float strength = 0.12f + distance * 0.03f + (uphill ? 0.15f : 0.0f);
        return std::clamp(strength, 0.1f, 1.0f);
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
    ASSERT_EQ(Level().Balls().size(), 2u);
    ASSERT_TRUE(UntilAim());
    Shot("2p-aim");
    PlayTo(PlayerColor::Blue);
    EXPECT_TRUE(Holed(PlayerColor::Blue));
    EXPECT_FALSE(Holed(PlayerColor::Red));
    ExpectResult("BLUE WINS!");
}
