// Pool's rack, shot judging and aim arithmetic on known cases.
#include "App/Games/Pool/PoolRules.hpp"
#include "Engine/Core/Random.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Pool;

namespace {

constexpr PlayerColor B = PlayerColor::Blue, R = PlayerColor::Red, G = PlayerColor::Green, Y = PlayerColor::Yellow;
constexpr PlayerColor None = PlayerColor::None;

// The counts add up as one black plus an equal share for each colour: two players 7 + 7 + 1 = 15,
// three 3 * 5 + 1 = 16, four 4 * 5 + 1 = 21. One player gets the two-player rack. The black has
// index 4, except with three players, where it is the last ball, index 15.
TEST(PoolRack, ColoursPerPlayerCountWithTheBlackInItsPlace) {
    struct Case {
        int Players, Balls, BlackAt, Each;
    };
    for (const Case c : {Case{2, 15, 4, 7}, Case{3, 16, 15, 5}, Case{4, 21, 4, 5}, Case{1, 15, 4, 7}}) {
        SCOPED_TRACE(c.Players);
        // The player count is the seed, so a failing shuffle comes back on the next run.
        Engine::Random random(static_cast<std::uint64_t>(c.Players));
        const std::vector<BallColor> colors = RackColors(c.Players, random);
        ASSERT_EQ(static_cast<int>(colors.size()), c.Balls);
        EXPECT_EQ(colors[static_cast<std::size_t>(c.BlackAt)], BallColor::Black);
        EXPECT_EQ(std::count(colors.begin(), colors.end(), BallColor::Black), 1);
        for (BallColor group : {BallColor::Blue, BallColor::Red})
            EXPECT_EQ(std::count(colors.begin(), colors.end(), group), c.Each);
        EXPECT_EQ(std::count(colors.begin(), colors.end(), BallColor::Yellow), c.Players == 4 ? 5 : 0);
    }
    // The two mappings are inverses for the four seats only: black and white both give None, while
    // None gives white.
    EXPECT_EQ(BallToPlayerColor(BallColor::Black), None);
    EXPECT_EQ(BallToPlayerColor(BallColor::White), None);
    EXPECT_EQ(PlayerToBallColor(None), BallColor::White);
    for (PlayerColor p : {B, R, G, Y})
        EXPECT_EQ(BallToPlayerColor(PlayerToBallColor(p)), p);
}

// The rack leaves a gap between the balls of a row that the jitter of both neighbours must never close.
TEST(PoolRack, NoTwoRackedBallsTouchWhateverTheJitter) {
    // With this radius two balls touch at a distance of 1, the bound that closest must stay above.
    constexpr float radius = 0.5f;
    for (int count : {15, 16, 21}) {
        float closest = 1e9f;
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            Engine::Random random(seed);
            // The last argument is set only for the 16-ball rack of three players, whose black
            // stands apart from the triangle.
            const std::vector<Vec2> spots = RackSpots(count, radius, random, count == 16);
            ASSERT_EQ(static_cast<int>(spots.size()), count);
            for (std::size_t i = 0; i < spots.size(); ++i)
                for (std::size_t j = i + 1; j < spots.size(); ++j)
                    closest = std::min(closest, glm::distance(spots[i], spots[j]));
            EXPECT_LE(glm::length(spots[0]), RACK_JITTER + 1e-6f) << "the apex stands at the origin";
            if (count == 16) {
                // The comparison is exact because this spot may take no sideways jitter at all.
                EXPECT_EQ(spots[15].y, 0.0f) << "the three-player black stands on the axis";
            }
        }
        EXPECT_GT(closest, 2 * radius) << count << " balls";
    }
    // Without jitter: rows 2 (r - 0.002) apart, the black (index 4) the middle ball of the third row.
    Engine::Random random(7);
    // The jitter is still drawn here, so RACK_JITTER is the tolerance. Rows are 0.996 apart and
    // hold 1, 2, 3, 4 and 5 balls: index 4 lies two rows down at 1.992, index 14 four rows down at
    // 3.984.
    const std::vector<Vec2> spots = RackSpots(15, radius, random);
    EXPECT_NEAR(spots[4].x, 4 * (radius - 0.002f), RACK_JITTER + 1e-6f);
    EXPECT_NEAR(spots[4].y, 0, RACK_JITTER + 1e-6f);
    EXPECT_NEAR(spots[14].x, 8 * (radius - 0.002f), RACK_JITTER + 1e-6f) << "five rows";
}

// One shot of a two-player match (Blue to play, Blue past the break) and what follows it.
struct Shot {
    const char* Name;
    // Balls on the table before the shot, not after it.
    int BlueLeft, RedLeft;
    // In order of contact, as the first one decides whose ball was hit.
    std::vector<BallColor> Touched;
    std::vector<BallColor> Pocketed;
    PlayerColor Winner;
    // Passed and ResetCue are compared only when the match goes on.
    bool Over, Passed, ResetCue;
};

TEST(PoolMatch, TwoPlayerShotsAreJudged) {
    using C = BallColor;
    const Shot shots[] = {
        {"an own ball potted cleanly keeps the turn", 7, 7, {C::Blue}, {C::Blue}, None, false, false, false},
        {"a miss passes", 7, 7, {}, {}, None, false, true, false},
        {"first touch of another's ball passes", 7, 7, {C::Red, C::Blue}, {C::Blue}, None, false, true, false},
        {"own and other potted passes", 7, 7, {C::Blue}, {C::Blue, C::Red}, None, false, true, false},
        {"the cue ball potted passes and respots", 7, 7, {C::Blue}, {C::Blue, C::White}, None, false, true, true},
        {"first touch of the black never keeps", 1, 7, {C::Black}, {C::Blue}, None, false, true, false},
        {"last own ball and the black win", 1, 7, {C::Blue}, {C::Blue, C::Black}, B, true, false, false},
        {"the same with the cue ball loses", 1, 7, {C::Blue}, {C::Blue, C::Black, C::White}, R, true, false, false},
        {"the black with own balls left loses", 3, 7, {C::Black}, {C::Black}, R, true, false, false},
        {"the black early with the cue ball loses", 3, 7, {C::Blue}, {C::Black, C::White}, R, true, false, false},
        {"the black when cleared wins", 0, 7, {C::Black}, {C::Black}, B, true, false, false},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.Name);
        PoolMatch match({B, R}, {s.BlueLeft, s.RedLeft});
        // A new match takes its first reported contact as the break's. Without this call the first
        // entry of Touched would be swallowed, and the clean pot of the first row would pass the
        // turn.
        match.CueBallTouched(C::Red); // the break's contact, long past
        // A shot runs from BeginShot through its contacts and pots to EndShot, which judges them
        // together.
        match.BeginShot();
        for (C ball : s.Touched)
            match.CueBallTouched(ball);
        for (C ball : s.Pocketed)
            match.Pocketed(ball);
        const PoolMatch::Verdict v = match.EndShot();
        EXPECT_EQ(v.Over, s.Over);
        EXPECT_EQ(v.Winner, s.Winner);
        if (!s.Over) {
            EXPECT_EQ(v.TurnPassed, s.Passed);
            EXPECT_EQ(v.Next, s.Passed ? R : B);
            EXPECT_EQ(v.ResetCueBall, s.ResetCue);
        }
    }
}

TEST(PoolMatch, TheBreaksContactCountsAsNoTouch) {
    // The breaker keeps the turn only when the cue ball's next contact in the same shot is own.
    PoolMatch kept({B, R}, {7, 7});
    // Red takes the break's mark, so Blue is the first touch that counts and the potted blue ball
    // keeps the turn.
    kept.BeginShot();
    kept.CueBallTouched(BallColor::Red);
    kept.CueBallTouched(BallColor::Blue);
    kept.Pocketed(BallColor::Blue);
    EXPECT_FALSE(kept.EndShot().TurnPassed);

    PoolMatch passed({B, R}, {7, 7});
    passed.BeginShot();
    passed.CueBallTouched(BallColor::Blue);
    passed.Pocketed(BallColor::Blue);
    EXPECT_TRUE(passed.EndShot().TurnPassed) << "the break's contact alone is no touch";

    // A break that touches nothing leaves the mark unset: the next shot's first contact is the one of no touch.
    PoolMatch missed({B, R}, {7, 7});
    missed.BeginShot();
    EXPECT_TRUE(missed.EndShot().TurnPassed);
    EXPECT_FALSE(missed.BreakContactDone());
    missed.BeginShot();
    missed.CueBallTouched(BallColor::Red);
    // The mark is set as soon as the contact is reported, without waiting for EndShot. The turn
    // has passed, so Red is the shooter here.
    EXPECT_TRUE(missed.BreakContactDone());
    missed.CueBallTouched(BallColor::Red);
    missed.Pocketed(BallColor::Red);
    EXPECT_FALSE(missed.EndShot().TurnPassed) << "Red's own ball after the no-touch contact";
}

TEST(PoolMatch, ThreePlayersEarlyBlackPutsTheShooterOutAndTheFollowerPlays) {
    PoolMatch match({B, R, G}, {5, 5, 5});
    match.CueBallTouched(BallColor::Blue);
    // Puts the turn in the middle of the order, so that the follower, Green, differs from the
    // first seat.
    match.SetTurn(R);
    match.BeginShot();
    match.CueBallTouched(BallColor::Red);
    match.Pocketed(BallColor::Black);
    PoolMatch::Verdict v = match.EndShot();
    EXPECT_FALSE(v.Over);
    EXPECT_EQ(v.Eliminated, R);
    EXPECT_TRUE(v.ReturnBlack);
    EXPECT_EQ(v.Next, G);
    EXPECT_EQ(match.Active(), (std::vector<PlayerColor>{B, G}));

    // The last in order goes out: the first plays next. With two left the two-player black rule holds.
    PoolMatch last({B, R, G}, {5, 5, 5});
    last.CueBallTouched(BallColor::Blue);
    last.SetTurn(G);
    last.BeginShot();
    last.Pocketed(BallColor::Black);
    v = last.EndShot();
    EXPECT_EQ(v.Next, B);
    // No SetTurn is needed: the last verdict gave Blue the turn. Blue still has five balls, so
    // this black is early too, but with only Blue and Red left it ends the match for Red.
    last.BeginShot();
    last.Pocketed(BallColor::Black);
    v = last.EndShot();
    EXPECT_TRUE(v.Over);
    EXPECT_EQ(v.Winner, R);

    // The shooter who clears and pots the black without the cue ball wins whoever else is in.
    PoolMatch win({B, R, G, Y}, {1, 5, 5, 5});
    win.CueBallTouched(BallColor::Blue);
    // Blue's last ball and the black fall in one shot, so the pots of this shot must count when
    // the black is judged.
    win.BeginShot();
    win.CueBallTouched(BallColor::Blue);
    win.Pocketed(BallColor::Blue);
    win.Pocketed(BallColor::Black);
    v = win.EndShot();
    EXPECT_TRUE(v.Over);
    EXPECT_EQ(v.Winner, B);
}

// Blue pots Red's last ball, which passes the turn. OnlyBlackLeft then answers for Red, now the
// shooter, while Blue's own count stays at 7.
TEST(PoolMatch, BallsPottedByOthersLeaveTheOwnerPlayingForTheBlack) {
    PoolMatch match({B, R}, {7, 1});
    match.CueBallTouched(BallColor::Blue);
    match.BeginShot();
    match.CueBallTouched(BallColor::Blue);
    match.Pocketed(BallColor::Red);
    const PoolMatch::Verdict v = match.EndShot();
    EXPECT_EQ(v.Next, R);
    EXPECT_TRUE(match.OnlyBlackLeft());
    EXPECT_EQ(match.BallsLeft(B), 7);
}

TEST(PoolAim, StrikeSpeedArrivesAtTheEndOfAStep) {
    struct Case {
        float Distance;
        bool Break;
        float Step, Speed;
    };
    // Full speed is 60, or 75 for a break, lowered until the distance is a whole number of steps.
    // At 60 a step covers 0.6, so 2.0 needs 3.33 steps, rounded up to 4, and the speed becomes 2 /
    // 4 / 0.01 = 50. A break over 10 needs 13.33 steps, so 14, at about 71.43.
    for (const Case c :
         {Case{2.0f, false, 0.01f, 50.0f}, Case{0.2f, false, 0.01f, 60.0f}, Case{0.2f, true, 0.01f, 75.0f},
          Case{0.5f, false, 0.01f, 50.0f}, Case{10.0f, true, 0.01f, 10.0f / 14 / 0.01f}}) {
        SCOPED_TRACE(c.Distance);
        const float v = StrikeSpeed(c.Distance, c.Break, c.Step);
        EXPECT_NEAR(v, c.Speed, 1e-3f);
        // The two cases at 0.2 keep their full speed, less than one step away, so the rule doesn't
        // hold for them.
        if (c.Distance > 0.25f) {
            const float steps = c.Distance / (v * c.Step);
            EXPECT_NEAR(steps, std::round(steps), 1e-4f) << "a whole number of steps";
        }
    }
}

TEST(PoolAim, TheStruckBallLeavesAlongTheLineOfCentres) {
    // Head on: the cue ball meets the ball moving +x; the normal points back at the cue ball.
    EXPECT_EQ(StruckBallEnd({5, 0}, {1, 0}, {-1, 0}), Vec2(7, 0));
    // A cut at 60 degrees off the line of centres: the line is shorter and follows the normal.
    const Vec2 n = glm::normalize(Vec2{-1, 1});
    const Vec2 end = StruckBallEnd({0, 0}, {1, 0}, n);
    // The line is 2 long head on and shrinks with the dot product: here 2 * 0.7071, about 1.414.
    EXPECT_NEAR(glm::length(end), 2 * std::abs(glm::dot(Vec2{1, 0}, n)), 1e-5f);
    EXPECT_GT(glm::dot(end, Vec2{1, 0}), 0) << "away from the cue ball";
}

TEST(PoolBot, TheFanWidensAndRefinesByLevel) {
    EXPECT_EQ(FanOffsets(BotFanFor(BotDifficulty::Easy)).size(), 9u);
    EXPECT_EQ(FanOffsets(BotFanFor(BotDifficulty::Medium)).size(), 21u);
    EXPECT_EQ(FanOffsets(BotFanFor(BotDifficulty::Hard)).size(), 30u);
    EXPECT_EQ(FanOffsets(BotFanFor(BotDifficulty::Hard)).front(), -6.0f);
    // A step of zero must still end, though adding it would never reach the far edge of the fan.
    EXPECT_EQ(FanOffsets({3, 0}).size(), 1u) << "no step tries the target alone";

    // Bearings run clockwise from +y and stay positive, so -x gives 270 and not -90. Rotated turns
    // the other way: +x turned by 90 is +y, whose bearing has dropped from 90 to 0.
    EXPECT_NEAR(Bearing({0, 1}), 0, 1e-4f);
    EXPECT_NEAR(Bearing({1, 0}), 90, 1e-4f);
    EXPECT_NEAR(Bearing({-1, 0}), 270, 1e-4f);
    const Vec2 quarter = Rotated({1, 0}, 90);
    EXPECT_NEAR(quarter.x, 0, 1e-6f);
    EXPECT_NEAR(quarter.y, 1, 1e-6f);
}

} // namespace
