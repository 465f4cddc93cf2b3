// The table on real frames in the whole app: goals and the puck put back, the last goal ending the match, the
// paddles kept to their halves, the puck's speed limit, walls that never hold or let through the puck, the bars
// fading under the puck, and the bot's modes.
#include "AirHockeyDriving.hpp"

#include "Engine/Ui/Group.hpp"

#include <cmath>

using namespace AirHockeyTest;

namespace {

class AirHockeyTable : public AirHockeyDriving {
protected:
    // Drops the puck at rest at a point of the table.
    void PutPuck(Vec2 at) {
        AirHockeyPuck& puck = *Match().Puck;
        puck.ResetPhysics();
        puck.GetNode().SetWorldPosition(at);
    }
    Vec2 PuckAt() const { return Match().Puck->Position(); }
    // Into a goal's pocket, past its line.
    static Vec2 InGoal(PlayerColor defender) {
        const float y = TableShape::HalfHeight + TableShape::PocketDepth * 0.6f;
        return {0, defender == PlayerColor::Red ? y : -y};
    }
};

TEST_F(AirHockeyTable, AGoalScoresForTheOtherPlayerAndThePuckComesBackOnTheConcedingSide) {
    Start();
    StartMatch(GameMode::Standard2Player);
    ASSERT_EQ(State(), GameState::Started);
    AirHockeyGameController& match = Match();
    ASSERT_EQ(match.ScoreToWin, 3);

    const struct {
        PlayerColor Goal, Scorer;
        Vec2 BackAt;
        const char* Banner;
    } goals[] = {
        {PlayerColor::Blue, PlayerColor::Red, match.PuckBlueStartPoint, "RedGoalText"},
        {PlayerColor::Red, PlayerColor::Blue, match.PuckRedStartPoint, "BlueGoalText"},
    };
    driver->TakeSounds();
    for (const auto& goal : goals) {
        PutPuck(InGoal(goal.Goal));
        driver->RunFrames(3);
        EXPECT_TRUE(match.PlayerScored);
        EXPECT_EQ(Score(goal.Scorer), 1) << "a goal in " << ToString(goal.Goal) << "'s goal";
        EXPECT_TRUE(Shows(goal.Banner));
        // The other goal during the wait counts for nothing.
        const int defenderScore = Score(goal.Goal);
        PutPuck(InGoal(goal.Scorer));
        driver->RunFrames(3);
        EXPECT_EQ(Score(goal.Goal), defenderScore);
        driver->Wait(1.2);
        EXPECT_TRUE(match.PlayerScored) << "the puck waits 1.5 s";
        driver->Wait(0.4);
        EXPECT_FALSE(match.PlayerScored);
        EXPECT_LT(glm::distance(PuckAt(), goal.BackAt), 0.05f) << "put back on the conceding side";
        EXPECT_LT(glm::length(match.Puck->Body->Velocity()), 0.05f) << "at rest";
        driver->Wait(0.2);
        EXPECT_FALSE(Shows(goal.Banner)) << "the banner is gone";
    }
    int hits = 0;
    for (const auto& sound : driver->TakeSounds())
        hits += sound.Name == "GameStart";
    EXPECT_EQ(hits, 2) << "each put-back sounds the start";
    EXPECT_EQ(State(), GameState::Started);
}

TEST_F(AirHockeyTable, TheGoalThatReachesTheScoreToWinEndsTheMatchAndThePuckStaysPut) {
    Start();
    StartMatch(GameMode::Standard2Player);
    for (int goal = 0; goal < 3; ++goal) {
        ASSERT_EQ(State(), GameState::Started);
        PutPuck(InGoal(PlayerColor::Red));
        driver->RunFrames(3);
        if (goal < 2)
            driver->Wait(1.7);
    }
    EXPECT_EQ(Score(PlayerColor::Blue), 3);
    EXPECT_EQ(State(), GameState::Over);
    EXPECT_TRUE(Shows("BlueGoalText")) << "the banner starts before the result";
    driver->Wait(2);
    EXPECT_GT(PuckAt().y, TableShape::HalfHeight - 0.5f) << "the last goal's puck is not put back";
    ASSERT_TRUE(driver->UntilText("BLUE WINS!", 5));
}

TEST_F(AirHockeyTable, APaddleFollowsItsFingerButStaysInItsOwnHalf) {
    Start();
    StartMatch(GameMode::Standard2Player);
    AirHockeyGameController& match = Match();
    const AirHockeyPaddle& blue = *match.BluePaddle;
    const AirHockeyPaddle& red = *match.RedPaddle;
    EXPECT_LT(blue.MaxY, 0);
    EXPECT_GT(red.MinY, 0);
    const struct {
        int Finger;
        Vec2 From, To; // world points under the finger
        const AirHockeyPaddle* Paddle;
        Vec2 Expected;
    } drags[] = {
        // Pulled over the centre line: the paddle stops at its limit and keeps following x.
        {0, {0, -3}, {1.2f, 2.5f}, &blue, {1.2f, blue.MaxY}},
        {1, {0, 3}, {-1.0f, -1.5f}, &red, {-1.0f, red.MinY}},
        // Pulled into its own goal: it stays in front of the goal line.
        {0, {0, -3}, {-0.3f, -5.2f}, &blue, {-0.3f, blue.MinY}},
        // Inside its half it goes where the finger is.
        {1, {0, 3}, {0.8f, 2.0f}, &red, {0.8f, 2.0f}},
    };
    for (const auto& drag : drags) {
        driver->Touch(drag.Finger, Engine::FingerEvent::Down, ToScreen(drag.From));
        driver->RunFrames(2);
        for (int i = 1; i <= 30; ++i) {
            driver->Touch(drag.Finger, Engine::FingerEvent::Move, ToScreen(glm::mix(drag.From, drag.To, i / 30.0f)));
            driver->RunFrames(1);
        }
        driver->Wait(0.6);
        EXPECT_LT(glm::distance(drag.Paddle->Position(), drag.Expected), 0.08f)
            << ToString(drag.Paddle->Color) << " at " << drag.Paddle->Position().x << ", " << drag.Paddle->Position().y;
        driver->Touch(drag.Finger, Engine::FingerEvent::Up);
        driver->RunFrames(2);
    }
}

TEST_F(AirHockeyTable, APuckFasterThanTheLimitIsSlowedAtTheNextFrame) {
    Start();
    StartMatch(GameMode::Standard2Player);
    AirHockeyPuck& puck = *Match().Puck;
    EXPECT_FLOAT_EQ(puck.MaxSpeed, 15);
    PutPuck({0, -1});
    puck.Body->SetVelocity({0, 40});
    driver->RunFrames(1);
    EXPECT_NEAR(glm::length(puck.Body->Velocity()), 15, 0.3f);
    EXPECT_GT(puck.Body->Velocity().y, 0) << "the direction is kept";
}

// The puck fired at the limit in many directions from many points, paddles still: every frame it is on the table
// or in a pocket, never through a wall. The walls push it off whenever it presses against one.
TEST_F(AirHockeyTable, AFastPuckNeverTunnelsAndNeverRestsAgainstAWall) {
    Start();
    StartMatch(GameMode::Standard2Player);
    AirHockeyGameController& match = Match();
    AirHockeyPuck& puck = *match.Puck;
    const float r = puck.Radius();
    Engine::Random dice(3);
    int outside = 0;
    for (int shot = 0; shot < 60; ++shot) {
        match.PlayerScored = true; // goals are not what this looks at
        PutPuck({dice.Range(-2.0f, 2.0f), dice.Range(-4.0f, 4.0f)});
        const float angle = dice.Range(0.0f, 6.2831f);
        puck.Body->SetVelocity(Vec2(std::cos(angle), std::sin(angle)) * 15.0f);
        for (int frame = 0; frame < 40; ++frame) {
            driver->RunFrames(1);
            // Within the side walls and the pockets' backs, and past a goal line only inside its pocket.
            const Vec2 at = glm::abs(puck.Position());
            const float tolerance = 0.02f;
            const bool within = at.x <= TableShape::HalfWidth - r + tolerance &&
                                at.y <= TableShape::HalfHeight + TableShape::PocketDepth - r + tolerance;
            const bool pastLine = at.y > TableShape::HalfHeight;
            outside += within && (!pastLine || at.x <= TableShape::GoalHalfWidth - r + tolerance) ? 0 : 1;
        }
    }
    EXPECT_EQ(outside, 0) << "frames with the puck outside the table";

    // Pressed against each wall and into each corner at rest, it is back in play within half a second.
    const float w = TableShape::HalfWidth - r, h = TableShape::HalfHeight - r;
    // Against a corner's diagonal: its middle, moved in by the radius.
    const float c = TableShape::CornerCut / 2, in = r / std::sqrt(2.0f);
    const Vec2 corner{TableShape::EndHalfWidth - c - in, TableShape::HalfHeight - c - in};
    const Vec2 spots[] = {{w, 1.0f}, {-w, -2.0f}, {1.8f, h}, {-1.8f, -h}, corner, -corner};
    for (Vec2 spot : spots) {
        match.PlayerScored = true;
        PutPuck(spot * 1.01f);
        driver->Wait(0.5);
        EXPECT_GT(glm::length(puck.Body->Velocity()), 0.2f) << "pushed off at " << spot.x << ", " << spot.y;
        EXPECT_LT(glm::length(puck.Position()), glm::length(spot)) << "towards the middle from " << spot.x;
    }
}

TEST_F(AirHockeyTable, TheBarsFadeUnderThePuckAndComeBackWhenItJumpsAway) {
    Start();
    StartMatch(GameMode::Standard2Player);
    AirHockeyGameController& match = Match();
    PlayerBar& bar = *match.PlayerBars->Get(PlayerColor::Blue);
    const Vec2 at{bar.GetNode().WorldPosition()};
    const auto alpha = [&bar] { return Engine::Ui::Group::AlphaAt(bar.GetNode()); };
    match.PlayerScored = true;
    PutPuck(at + Vec2(0, 1.25f));
    match.Puck->Body->SetSimulated(false);
    driver->RunFrames(2);
    EXPECT_NEAR(alpha(), 0.25f, 0.02f);
    PutPuck(at + Vec2(0, 1.0f));
    driver->RunFrames(2);
    EXPECT_NEAR(alpha(), 0.16f, 0.02f);
    // From 1 unit away to far beyond 2.5 in one frame: the bar shows in full again.
    PutPuck(at + Vec2(0, 6.0f));
    driver->RunFrames(1);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_FLOAT_EQ(AirHockeyGameController::BarAlpha(2.5f), 1.0f);
    EXPECT_FLOAT_EQ(AirHockeyGameController::BarAlpha(0), 0.0f);
}

TEST_F(AirHockeyTable, TheBotDefendsAfterItsHitsAfterALongAttackAndWhileAGoalIsHandled) {
    Start();
    StartMatch(GameMode::StandardBot, BotDifficulty::Medium);
    AirHockeyGameController& match = Match();
    AirHockeyBot& bot = *match.Bot;
    EXPECT_FLOAT_EQ(match.BotDifficulty, 0.5f);
    EXPECT_FLOAT_EQ(bot.Tuning().DefenseSpeed, 12.5f);
    EXPECT_FLOAT_EQ(bot.Tuning().AttackSpeed, 27.5f);
    EXPECT_FLOAT_EQ(bot.Tuning().FollowPuckXFactor, 0.3f);
    EXPECT_FLOAT_EQ(bot.Tuning().DefensePosNoise, 0.85f);
    EXPECT_FALSE(match.RedInputButton->GetNode().ActiveInHierarchy()) << "no finger moves the bot's paddle";

    // A puck at rest in its half: the bot goes for it, and its hit sends it back to defence for a quarter second.
    PutPuck({0.4f, 1.5f});
    bool attacked = false, cooled = false;
    for (int frame = 0; frame < 120 && !cooled; ++frame) {
        driver->RunFrames(1);
        attacked = attacked || bot.Attacking();
        cooled = attacked && bot.AttackModeCooldown() > 0.2f && bot.AttackModeCooldown() <= 0.25f;
    }
    EXPECT_TRUE(attacked);
    EXPECT_TRUE(cooled) << "a touch of the bot's paddle sets a 0.25 s cooldown";

    // A puck it can never touch (its collider off, high in the bot's half so that its drift to the middle keeps it
    // there): the attack gives up after 2.5 s for 1.5 s of defence.
    PutPuck({1.6f, 2.8f});
    match.Puck->Collider->SetEnabled(false);
    int attackFrames = 0;
    for (int frame = 0; frame < 60 * 3 && bot.AttackModeCooldown() < 1.0f; ++frame) {
        driver->RunFrames(1);
        attackFrames += bot.Attacking() ? 1 : 0;
    }
    EXPECT_NEAR(attackFrames, 150, 4) << "2.5 s of attack";
    EXPECT_NEAR(bot.AttackModeCooldown(), 1.5f, 0.05f);
    driver->Wait(1.0);
    EXPECT_FALSE(bot.Attacking());
    PutPuck({0, -2});
    match.Puck->Collider->SetEnabled(true);
    driver->Wait(0.2);

    // While a goal is handled it defends wherever the puck is.
    match.PlayerScored = true;
    PutPuck({0, 1.0f});
    driver->Wait(0.6);
    EXPECT_FALSE(bot.Attacking());
    EXPECT_GT(match.RedPaddle->Position().y, 2.0f) << "back on its line";
}

} // namespace

namespace {

TEST_F(AirHockeyTable, AfterARematchThePaddlesFollowTheFingersAgain) {
    Start();
    StartMatch(GameMode::Standard2Player);
    for (int goal = 0; goal < 3; ++goal) {
        PutPuck(InGoal(PlayerColor::Red));
        driver->RunFrames(3);
        driver->Wait(1.7);
    }
    ASSERT_EQ(State(), GameState::Over);
    ASSERT_TRUE(driver->UntilNode("RematchButton", 6));
    driver->Wait(1.5);
    driver->TapNode("RematchButton");
    for (int tries = 0; tries < 20 && !(Controller() && State() == GameState::Started && Score(PlayerColor::Blue) == 0);
         ++tries)
        driver->Wait(0.5);
    ASSERT_EQ(State(), GameState::Started);
    driver->Wait(0.5);
    const Vec2 from = Match().BluePaddle->Position();
    driver->Touch(0, Engine::FingerEvent::Down, ToScreen(from));
    driver->RunFrames(2);
    for (int i = 1; i <= 30; ++i) {
        driver->Touch(0, Engine::FingerEvent::Move, ToScreen(from + Vec2(1.2f, 1.0f) * (i / 30.0f)));
        driver->RunFrames(1);
    }
    driver->Wait(0.5);
    EXPECT_LT(glm::distance(Match().BluePaddle->Position(), from + Vec2(1.2f, 1.0f)), 0.1f);
}

} // namespace
