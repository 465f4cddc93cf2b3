// Golf's rules as plain values: the turn order round a holed ball and the winner, the aim's strength and colour, the
// course of a match, and how a rolling ball brakes and stops.
#include "App/Games/Golf/GolfRules.hpp"
#include "App/Games/Golf/GolfConfig.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Golf;
using Engine::Color;
using Engine::Vec3;

namespace {

constexpr PlayerColor B = PlayerColor::Blue, R = PlayerColor::Red, G = PlayerColor::Green, Y = PlayerColor::Yellow;

// One row is a single question to NextTurn: the seats in table order, the index of the seat that
// has just played, and the expected answer. A seat is its colour, its shots so far and, when
// given, true for a ball in the cup.
struct TurnCase {
    const char* Name;
    std::vector<GolfSeat> Seats;
    int Current;
    // An index into Seats; nullopt means the match is over.
    std::optional<int> Next;
    // Checked just for rows whose Next is nullopt, so the colour in a row where play goes on has
    // no effect. None stands for a draw.
    PlayerColor WinnerIfOver;
};

TEST(GolfRulesTest, TurnsGoRoundAndEndOnceNobodyCanStillTieTheHoledBall) {
    // A seat still gets a turn while one more shot could equal the holed score. With Blue holed in
    // 3, Red on 2 may reach 3 and plays; Red on 3 would need 4, so the match ends. With Blue holed
    // in 1, Red on 1 is passed over for Green on 0.
    const std::vector<TurnCase> cases{
        {"nobody holed: the next seat, round the table", {{B, 2}, {R, 2}, {G, 1}}, 2, 0, PlayerColor::None},
        {"A holes in 3 while B has 2: B's last chance", {{B, 3, true}, {R, 2}}, 0, 1, B},
        {"B ties it: nobody left, a draw", {{B, 3, true}, {R, 3, true}}, 1, std::nullopt, PlayerColor::None},
        {"B misses: nobody left, A wins", {{B, 3, true}, {R, 3}}, 1, std::nullopt, B},
        {"A holes in 3 while B has 3 too: over at once", {{B, 3}, {R, 3, true}}, 1, std::nullopt, R},
        {"a hole in one by the first: each other gets a shot", {{B, 1, true}, {R, 0}, {G, 0}, {Y, 0}}, 0, 1, B},
        {"the second's last chance passes to the third", {{B, 1, true}, {R, 1}, {G, 0}, {Y, 0}}, 1, 2, B},
        {"two holed, the third misses: a draw",
         {{B, 2, true}, {R, 2, true}, {G, 2}},
         2,
         std::nullopt,
         PlayerColor::None},
        {"the one who holed is skipped, never chosen again", {{B, 4}, {R, 2, true}, {G, 1}}, 0, 2, R},
        {"the current player is never chosen directly", {{B, 0}, {R, 5, true}}, 0, std::nullopt, R},
    };
    for (const TurnCase& c : cases) {
        EXPECT_EQ(NextTurn(c.Seats, c.Current), c.Next) << c.Name;
        if (!c.Next) {
            EXPECT_EQ(Winner(c.Seats), c.WinnerIfOver) << c.Name;
        }
    }
    // An empty table has no seat 0, so the index must not be used before the list is known to hold
    // something.
    EXPECT_EQ(NextTurn({}, 0), std::nullopt);
}

TEST(GolfRulesTest, TheAimIsNothingInsideItsDeadZoneAndFullAtNearlyTwoCircleWidths) {
    // Both limits scale with the circle's width: nothing up to 0.7 of it, full from 1.8. On 200
    // that is 140 to 360, so 250 gives (250 - 140) / 220 = 0.5. On 60 full strength comes at 108,
    // so a pull of 200 is already 1.
    struct {
        float Length, Width, Strength;
    } const cases[]{{0, 200, 0},    {140, 200, 0}, {140.5f, 200, 0.5f / 220}, {250, 200, 0.5f}, {360, 200, 1},
                    {1000, 200, 1}, {200, 60, 1}};
    for (const auto& c : cases)
        EXPECT_NEAR(AimStrength(c.Length, c.Width), c.Strength, 1e-4f) << c.Length << " on " << c.Width;
    EXPECT_FLOAT_EQ(AimCircleScale(0), 1);
    EXPECT_FLOAT_EQ(AimCircleScale(70), 0.25f);
    EXPECT_FLOAT_EQ(AimCircleScale(200), 0);
}

TEST(GolfRulesTest, TheArrowRunsWhiteGreenYellowOrangeRedAndKeepsItsColourOutsideTheScale) {
    // Matches none of the scale's own colours, so getting it back proves that the argument was
    // returned untouched.
    const Color previous = Color::Rgba(0.1f, 0.2f, 0.3f);
    EXPECT_EQ(StrengthColor(0, previous), Color::Rgba(1, 1, 1));
    EXPECT_EQ(StrengthColor(0.25f, previous), Color::Rgba(0, 1, 0));
    EXPECT_EQ(StrengthColor(0.5f, previous), Color::Rgba(1, 0.92156863f, 0.015686275f));
    EXPECT_EQ(StrengthColor(0.75f, previous), Color::Hex("#FFA500"));
    EXPECT_EQ(StrengthColor(1, previous), Color::Rgba(1, 0, 0));
    // 0.125 lies midway between white at 0 and green at 0.25. A symmetric ease crosses its middle
    // at one half, so red has fallen from 1 to 0.5.
    const Color half = StrengthColor(0.125f, previous);
    EXPECT_NEAR(half.R, 0.5f, 1e-3f) << "eased in and out, the middle is halfway";
    EXPECT_EQ(StrengthColor(-0.1f, previous), previous);
    EXPECT_EQ(StrengthColor(1.1f, previous), previous);
}

TEST(GolfRulesTest, TheCourseIsTheChosenOneOrTheFirstMatchesOrderOrAnyAtRandom) {
    const std::vector<std::string> courses{"FOREST", "CANYON", "BEACH"};
    const std::vector<std::string> order{"FOREST"};
    // The result is an index into the courses. The draw of 0.9 would pick 2 (0.9 * 3 = 2.7), so a
    // 1 here shows that a known name beats both the order and the draw.
    EXPECT_EQ(ChooseCourse("CANYON", courses, order, 1, 0.9f), 1);
    // Matches count from 1, so match 1 takes the order's first entry.
    EXPECT_EQ(ChooseCourse("RANDOM", courses, order, 1, 0.9f), 0) << "the first golf match is FOREST";
    EXPECT_EQ(ChooseCourse("", courses, order, 1, 0.9f), 0);
    EXPECT_EQ(ChooseCourse("RANDOM", courses, order, 2, 0.9f), 2) << "later ones at random";
    EXPECT_EQ(ChooseCourse("RANDOM", courses, order, 2, 0.0f), 0);
    EXPECT_EQ(ChooseCourse("WITHDRAWN", courses, order, 5, 0.5f), 1) << "an unknown stored course plays a random one";
    // An order entry that is not among the courses falls through to the draw: 0.5 * 3 = 1.5, index
    // 1.
    EXPECT_EQ(ChooseCourse("RANDOM", courses, std::vector<std::string>{"GONE"}, 1, 0.5f), 1);
    // 1.0 * 3 would be index 3, one past the end, so it is held to the last course.
    EXPECT_EQ(ChooseCourse("RANDOM", courses, {}, 0, 1.0f), 2) << "a draw of 1 stays in range";
    // With no courses even a known name gives -1, which a caller must test before indexing.
    EXPECT_EQ(ChooseCourse("FOREST", {}, order, 1, 0.5f), -1);
}

TEST(GolfRulesTest, ABallBrakesByItsGroundAndStopsAfterThreeQuartersOfASecondNearlyStillInAll) {
    GolfBallMotion motion;
    motion.Damping = {.Grounded = 0.1f, .NotGrounded = 0.05f};
    motion.Restart(Vec3(0));
    constexpr float Step = 0.02f;
    // In the air, on the ground rolling flat, on the ground bouncing, in sand.
    EXPECT_FLOAT_EQ(motion.Advance({0, 1, 0}, {0, 2, 0}, Step, false, false).Drag, 0.05f);
    // Level velocity on the ground brakes at four times the grounded damping, 4 * 0.1; the upward
    // part in the next call brings it back to the plain 0.1.
    EXPECT_FLOAT_EQ(motion.Advance({1, 1, 0}, {2, 0, 0}, Step, true, false).Drag, 0.4f);
    EXPECT_FLOAT_EQ(motion.Advance({2, 1, 0}, {2, 1, 0}, Step, true, false).Drag, 0.1f);
    EXPECT_FLOAT_EQ(motion.Advance({3, 1, 0}, {2, 0, 0}, Step, true, true).Drag, 40);

    // Slow-roll braking comes only after the ball has once been faster than 3, from the next step.
    motion.Restart(Vec3(0));
    EXPECT_FLOAT_EQ(motion.Advance({1, 0, 0}, {2, 0, 0}, Step, true, false).Drag, 0.4f);
    EXPECT_FLOAT_EQ(motion.Advance({2, 0, 0}, {20, 0, 0}, Step, true, false).Drag, 0.4f);
    for (int i = 0; i < 12; ++i)
        motion.Advance({3.0f + static_cast<float>(i), 0, 0}, {1, 0, 0}, Step, true, false);
    // Speed 1 is as slow as the 2 that braked at 0.4 above; the difference is the 20 in between,
    // which the motion still remembers after a run of slow steps.
    EXPECT_FLOAT_EQ(motion.Advance({20, 0, 0}, {1, 0, 0}, Step, true, false).Drag, 5);

    // The still time adds up across faster steps and does not restart with them.
    motion.Restart(Vec3(0));
    float x = 0;
    int steps = 0;
    bool stopped = false;
    // Velocity stays the same throughout, so stillness is judged by the distance between
    // positions: 0.04 a step counts, 0.5 does not. The cap of 200 ends the loop if the ball never
    // stops.
    while (!stopped && steps < 200) {
        x += (steps % 3 == 2) ? 0.5f : 0.04f; // creeping, with a faster step now and then
        stopped = motion.Advance({x, 0, 0}, {1, 0, 0}, Step, true, false).Stopped;
        ++steps;
    }
    EXPECT_TRUE(stopped);
    EXPECT_EQ(steps, 56) << "38 creeping steps of 0.02 pass 0.75 s, counted across the 18 faster ones between them";
    // Reporting the stop also clears the counter, with no Restart needed.
    EXPECT_FLOAT_EQ(motion.TimeNearlyStill(), 0);
}

TEST(GolfRulesTest, ARemoteDocumentReadsMissingMembersAsNothingAndNeverLeavesTheBallsUnmovable) {
    const GolfConfig builtIn = GolfConfig::GetDefault();
    EXPECT_FLOAT_EQ(builtIn.GravityScale(), 4);
    EXPECT_FLOAT_EQ(builtIn.ShotImpulse(), 110);
    EXPECT_EQ(builtIn.RandomMapOrder, std::vector<std::string>{"FOREST"});

    // Absent members read as zero, false or empty and do not take the built-in values, so the
    // accessors have to supply usable numbers themselves.
    const GolfConfig empty = nlohmann::json::object().get<GolfConfig>();
    EXPECT_FLOAT_EQ(empty.BallDampingGrounded, 0);
    EXPECT_FALSE(empty.DisableCollisionsBetweenBalls);
    EXPECT_TRUE(empty.RandomMapOrder.empty());
    EXPECT_FLOAT_EQ(empty.GravityScale(), 1) << "no gravity factor scales nothing";
    EXPECT_FLOAT_EQ(empty.ShotImpulse(), 110) << "a shot always moves the ball";

    // A list of pairs that each begin with a string becomes a JSON object, not an array. The
    // negative factor would turn gravity upwards, so it too scales by 1.
    const GolfConfig given = nlohmann::json{{"GravityFactor", -2}, {"BallMaxShootForce", 80}}.get<GolfConfig>();
    EXPECT_FLOAT_EQ(given.GravityScale(), 1);
    EXPECT_FLOAT_EQ(given.ShotImpulse(), 80);
}

TEST(GolfRulesTest, AScriptedPlayerFollowsTheRouteMarkByMarkToTheCup) {
    using Engine::Vec2;
    const std::vector<Vec2> route{{0, 19}, {12, 19}};
    const Vec2 hole{12, 31};
    // Each call gets just the route, the ball and the cup, so progress is read from where the ball
    // lies.
    EXPECT_EQ(NextMark(route, {0, -1}, hole), Vec2(0, 19)) << "from the tee, up the bank";
    // About 1.1 from the first mark counts as having reached it; the next ball, 6 away from it,
    // does not.
    EXPECT_EQ(NextMark(route, {0.5f, 20}, hole), Vec2(12, 19)) << "on the ridge, along it";
    EXPECT_EQ(NextMark(route, {0, 25}, hole), Vec2(0, 19)) << "past the first mark, back to it";
    EXPECT_EQ(NextMark(route, {11, 20}, hole), hole) << "at the bend, to the cup";
    // This ball is over 11 from the last mark but about 0.8 from the cup, so it must not be sent
    // back.
    EXPECT_EQ(NextMark(route, {11.4f, 30.4f}, hole), hole) << "beyond the last mark, to the cup";
    EXPECT_EQ(NextMark({}, {0, 0}, hole), hole) << "no route: straight at the cup";
}

} // namespace
