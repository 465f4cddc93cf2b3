// Pool's bot on the table: its sweep on known layouts, and whole two-player matches on the physics against a player
// who shoots at random.
#include "App/Games/Pool/PoolBot.hpp"
#include "Engine/Core/Random.hpp"
#include "PoolTableFixture.hpp"

#include <cstdio>

using namespace PoolTesting;

namespace {

using PoolBotTest = PoolTableTest;

TEST_F(PoolBotTest, TheSweepFindsAPotInItsFanAndFallsBackToAnOwnBall) {
    // A Red ball that the cue ball must cut by 3.3 to 6 degrees off its centre to send into the top right pocket.
    const Vec2 corner = spec_.HalfSize;
    PoolBall& red = Ball(BallColor::Red, {5, 10});
    const Vec2 line = glm::normalize(corner - At(red));
    PoolBall& cue = Ball(BallColor::White, At(red) - 5.0f * Rotated(line, 20.0f));
    PoolBall& blue = Ball(BallColor::Blue, {-5, -5});
    Steps();
    const std::vector<PoolBall*> balls{&red, &cue, &blue};

    EXPECT_EQ(TryDirection(cue, glm::normalize(At(red) - At(cue)), BallColor::Red, false), ShotResult::HitOwnBall);
    EXPECT_EQ(TryDirection(cue, glm::normalize(At(blue) - At(cue)), BallColor::Red, false), ShotResult::Nothing);
    EXPECT_EQ(TryDirection(cue, -line, BallColor::Red, false), ShotResult::Nothing) << "a cushion";

    struct Case {
        BotDifficulty Level;
        bool Pots;
    };
    for (const Case c : {Case{BotDifficulty::Easy, false}, Case{BotDifficulty::Hard, true}}) {
        SCOPED_TRACE(static_cast<int>(c.Level));
        PoolBotSweep sweep(cue, balls, BallColor::Red, false, BotFanFor(c.Level));
        int frames = 0;
        while (sweep.Next())
            ++frames;
        EXPECT_EQ(sweep.FoundPot(), c.Pots) << "only the wider fan reaches the cut";
        if (c.Pots) {
            EXPECT_EQ(TryDirection(cue, sweep.Direction(), BallColor::Red, false), ShotResult::PotOwnBall);
            EXPECT_LT(sweep.Tried(), 30) << "it stops at the first pot";
        } else {
            EXPECT_EQ(sweep.Tried(), 9);
            EXPECT_EQ(TryDirection(cue, sweep.Direction(), BallColor::Red, false), ShotResult::HitOwnBall);
        }
    }
    // With no own balls left only the black is a target, and then it may be played.
    PoolBall& black = Ball(BallColor::Black, {-5, 5});
    Steps();
    PoolBotSweep forBlack(cue, {&cue, &blue, &black}, BallColor::Red, true, BotFanFor(BotDifficulty::Easy));
    while (forBlack.Next()) {
    }
    EXPECT_EQ(TryDirection(cue, forBlack.Direction(), BallColor::Red, true), ShotResult::HitOwnBall);
    PoolBotSweep none(cue, {&cue, &blue}, BallColor::Red, true, BotFanFor(BotDifficulty::Easy));
    EXPECT_TRUE(none.Done());
    EXPECT_EQ(none.Direction(), Vec2(0)) << "nothing to try: the scene strikes along its current aim";
}

// A two-player match played on the physics as the scene plays it, without drawing.
class Match {
public:
    Match(Node& table, const PoolTableSpec& spec, std::uint64_t seed) : spec_(spec), random_(seed) {
        balls_ = RackBalls(table, spec, RackColors(2, random_), random_);
        cue_ = &AddBall(table, spec, BallColor::White, spec.CueSpot);
        balls_.push_back(cue_);
        for (PoolBall* ball : balls_)
            ball->OnPocketed = [this](PoolBall& b) { match_.Pocketed(b.Color), ++pots_; };
        cue_->OnBreakContact = [this] { match_.CueBallTouched(BallColor::White); };
        cue_->OnBallHit = [this](PoolBall&, PoolBall& other) { match_.CueBallTouched(other.Color); };
        match_.SetTurn(random_.Chance(0.5f) ? PlayerColor::Blue : PlayerColor::Red);
    }

    // How Blue plays: at random, or as a modest player who only tries the straight line at each own ball and, with
    // no straight pot, plays the nearest own ball full.
    enum class Blue { Random, Straight };

    // Plays until a winner or `maxShots`; Red is the bot at `level`.
    PlayerColor Play(BotDifficulty level, int maxShots, Blue blue = Blue::Random) {
        bool broken = false;
        for (int shot = 0; shot < maxShots; ++shot) {
            Vec2 aim{0};
            float power = 0.8f;
            const bool bot = match_.Current() == PlayerColor::Red;
            if (!broken) {
                aim = BreakDirection(*cue_, balls_), power = 1;
            } else if (bot) {
                PoolBotSweep sweep(*cue_, balls_, BallColor::Red, match_.OnlyBlackLeft(), BotFanFor(level));
                while (sweep.Next()) {
                }
                aim = sweep.Direction();
                if (sweep.FoundPot())
                    power = random_.Range(0.4f, 0.8f);
            } else if (blue == Blue::Straight) {
                aim = StraightShot(), power = 0.7f;
            } else {
                aim = Rotated({1, 0}, random_.Range(0.0f, 360.0f)), power = random_.Range(0.3f, 1.0f);
            }
            for (PoolBall* ball : balls_)
                ball->ForcedDirection = Vec2(0);
            if (const PoolPrediction p = Predict(*cue_, aim); p.Struck)
                p.Struck->ForcedDirection = glm::normalize(p.StruckTo - p.StruckFrom);
            match_.BeginShot();
            Strike(*cue_, aim, power, !broken);
            broken = true;
            Settle();
            const PoolMatch::Verdict verdict = match_.EndShot();
            if (verdict.Over)
                return verdict.Winner;
            if (verdict.ResetCueBall)
                cue_->PutBack(spec_.CueSpot);
            ++shots_;
        }
        return PlayerColor::None;
    }
    int Shots() const { return shots_; }
    int BluePots() const { return 7 - match_.BallsLeft(PlayerColor::Blue); }

    Vec2 StraightShot() {
        const bool black = match_.OnlyBlackLeft();
        Vec2 nearest{0};
        float best = 1e9f;
        for (PoolBall* ball : balls_) {
            if (!ball->Active || ball->Color != (black ? BallColor::Black : BallColor::Blue))
                continue;
            const Vec2 to = Vec2(ball->GetNode().WorldPosition()) - Vec2(cue_->GetNode().WorldPosition());
            if (to == Vec2(0))
                continue;
            if (TryDirection(*cue_, glm::normalize(to), BallColor::Blue, black) == ShotResult::PotOwnBall)
                return glm::normalize(to);
            if (glm::length(to) < best)
                best = glm::length(to), nearest = glm::normalize(to);
        }
        return nearest == Vec2(0) ? Vec2{0, 1} : nearest;
    }

private:
    void Settle() {
        float t = 0, still = 0;
        for (int step = 0; step < 1500 && still <= 0.3f; ++step, t += Physics3D::Step()) {
            bool moving = false;
            for (PoolBall* ball : balls_) {
                ball->Body().SetDrag(ShotDamping(t));
                moving = moving || (ball->Active && !ball->HasStopped());
            }
            still = moving ? 0 : still + Physics3D::Step();
            Engine::Runtime::Frame(Physics3D::Step());
        }
        // Potted object balls leave the table; the cue ball and the black stay, parked.
        std::vector<PoolBall*> kept;
        for (PoolBall* ball : balls_) {
            if (ball->Active || ball->Color == BallColor::White || ball->Color == BallColor::Black)
                kept.push_back(ball);
            else
                ball->GetNode().Destroy();
        }
        balls_ = kept;
    }

    PoolTableSpec spec_;
    Engine::Random random_;
    PoolMatch match_{{PlayerColor::Blue, PlayerColor::Red}, {7, 7}};
    std::vector<PoolBall*> balls_;
    PoolBall* cue_ = nullptr;
    int shots_ = 0, pots_ = 0;
};

// Each level is a case of its own, so that the matches spread over the test jobs. The bot wins most of them: a match
// may still go to the random shooter when one of the bot's own shots knocks the black in early.
class PoolBotMatchTest : public PoolTableTest, public ::testing::WithParamInterface<BotDifficulty> {};

TEST_P(PoolBotMatchTest, TheBotBeatsAPlayerWhoShootsAtRandom) {
    int won = 0;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        Match match(*table_, spec_, seed);
        const PlayerColor winner = match.Play(GetParam(), 150);
        won += winner == PlayerColor::Red;
        EXPECT_NE(winner, PlayerColor::None) << "seed " << seed << ": no end after " << match.Shots() << " shots";
        table_->Destroy();
        Steps();
        table_ = &BuildTable(Root(), spec_);
    }
    EXPECT_GE(won, 3) << "of 5";
}

// The levels differ only in the fan: a modest player who plays straight lines does better against Easy than against
// Hard, over the same racks.
TEST_F(PoolTableTest, AModestPlayerDoesBetterAgainstEasyThanAgainstHard) {
    int pots[2] = {}, wins[2] = {};
    for (const BotDifficulty level : {BotDifficulty::Easy, BotDifficulty::Hard})
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            Match match(*table_, spec_, seed);
            const PlayerColor winner = match.Play(level, 150, Match::Blue::Straight);
            const int at = level == BotDifficulty::Hard;
            pots[at] += match.BluePots();
            wins[at] += winner == PlayerColor::Blue;
            table_->Destroy();
            Steps();
            table_ = &BuildTable(Root(), spec_);
        }
    std::printf("modest player against Easy: %d wins, %d pots; against Hard: %d wins, %d pots\n", wins[0], pots[0],
                wins[1], pots[1]);
    EXPECT_GT(2 * wins[0] + pots[0], 2 * wins[1] + pots[1]);
}

INSTANTIATE_TEST_SUITE_P(Levels, PoolBotMatchTest,
                         ::testing::Values(BotDifficulty::Easy, BotDifficulty::Medium, BotDifficulty::Hard));

} // namespace
