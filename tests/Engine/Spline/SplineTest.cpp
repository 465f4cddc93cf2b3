// Splines: parametrisation by length, wrapping and clamping, fitting, reversal, editing and the world view.
#include "Engine/Spline/Spline.hpp"
#include "Engine/Scene/Node.hpp"
#include "Engine/Spline/SplineContainer.hpp"
#include "Engine/Spline/SplineFit.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Points on a circle, counterclockwise from (r, 0).
std::vector<Vec3> CirclePoints(int count, float radius, Vec2 center = {0, 0}) {
    // The angle stops one step short of a full turn, so the first point is not repeated at the
    // end: a closed spline adds that last stretch itself. With a count of 8, point 2 sits at a
    // quarter turn, (center.x, center.y + radius).
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) {
        float a = 2 * Pi * static_cast<float>(i) / static_cast<float>(count);
        points.emplace_back(center.x + radius * std::cos(a), center.y + radius * std::sin(a), 0);
    }
    return points;
}

// A straight line whose knots are spaced very unevenly: a spline timed per segment would put t = 0.5 at x = 1.
Spline UnevenLine() {
    // The segments are 1 and 9 long, 10 in all, so t times 10 is the x that tests can expect.
    std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0}, {10, 0, 0}};
    return Spline::Through(points, false);
}

// An S with a long and a short bend and a corner knot (zero tangents) between them.
Spline CornerS() {
    // TangentIn points back from the knot and TangentOut ahead. The third knot therefore runs
    // straight through, downwards, though its two tangents differ five times in length, 1 against
    // 0.2. Tangents left out are zero.
    std::vector<SplineKnot> knots{
        {.Position = {0, 0, 0}, .TangentOut = {3, 0, 0}},
        {.Position = {4, 4, 0}},
        {.Position = {5, 3, 0}, .TangentIn = {0, 1, 0}, .TangentOut = {0, -0.2f, 0}},
        {.Position = {6, 0, 0}, .TangentIn = {-0.5f, 0, 0}},
    };
    return Spline(knots, false);
}

// Pairs a curve with a label, so that a failure inside a loop over shapes tells which one it was.
struct Named {
    std::string Name;
    Spline Curve;
};

// Builds fresh splines at each call. The set mixes open and closed, straight and bent, and the egg
// leaves the xy plane through one knot at z = 2.
std::vector<Named> Shapes() {
    return {
        {"uneven line", UnevenLine()},
        {"corner S", CornerS()},
        {"circle", Spline::Through(CirclePoints(8, 3), true)},
        {"egg", Spline::Through(std::vector<Vec3>{{0, 0, 0}, {6, 1, 0}, {7, 4, 2}, {1, 5, 0}}, true)},
    };
}

// The tolerance bounds the length of the difference, not each component. A tolerance of 0 asks for
// the same point, and a NaN in the actual value fails, since no comparison with it holds.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(glm::length(actual - expected), 0.0f, tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") against (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// The largest distance from any point to the curve.
float WorstDistance(const Spline& spline, const std::vector<Vec3>& points) {
    // Looks from the points to the curve only: a bulge of the curve between two points does not
    // show in the result. An empty list gives 0.
    float worst = 0;
    for (const Vec3& point : points)
        worst = std::max(worst, spline.Nearest(point, 0, 1, 16, 6).Distance);
    return worst;
}

} // namespace

// Checks the parametrisation itself: t must be the share of the length already covered, whatever
// the spacing of the knots or the size of their tangents.
TEST(Spline, EqualStepsOfTCoverEqualDistances) {
    for (const Named& shape : Shapes()) {
        const Spline& spline = shape.Curve;
        constexpr int Steps = 400;
        float step = spline.Length() / Steps;
        float walked = 0;
        for (int i = 0; i < Steps; ++i) {
            // Each step measured along the curve by finer chords, as a step may turn round a cusp.
            float d = 0;
            for (int k = 0; k < 8; ++k) {
                // Step 3, chord 4 starts at (3 + 4/8) / 400 = 0.00875. The last chord of a step
                // ends where the next step starts, so walked covers the whole curve with no gap or
                // overlap.
                float t0 = (static_cast<float>(i) + static_cast<float>(k) / 8) / Steps;
                float t1 = (static_cast<float>(i) + static_cast<float>(k + 1) / 8) / Steps;
                d += glm::length(spline.Position(t1) - spline.Position(t0));
            }
            walked += d;
            // The bound is 1% of a step, so long and short shapes are held to the same standard.
            // ASSERT ends the test at the first bad step instead of reporting hundreds.
            ASSERT_NEAR(d, step, step * 0.01f) << shape.Name << " step " << i;
        }
        // Chords fall short of the arc by a hair only.
        EXPECT_NEAR(walked, spline.Length(), spline.Length() * 1e-3f) << shape.Name;
    }
}

TEST(Spline, LengthsOfKnownShapes) {
    EXPECT_NEAR(UnevenLine().Length(), 10.0f, 1e-4f);
    ExpectNear(UnevenLine().Position(0.5f), {5, 0, 0}, 1e-3f, "middle of the uneven line");
    ExpectNear(UnevenLine().Position(0.1f), {1, 0, 0}, 1e-3f, "the second knot");
    // KnotT turns a knot's index into its share of the length: the second knot lies 1 along a line
    // of 10, hence 0.1.
    EXPECT_NEAR(UnevenLine().KnotT(1), 0.1f, 1e-5f);
    // A smooth circle of 16 knots is within a thousandth of the true circumference.
    Spline circle = Spline::Through(CirclePoints(16, 3), true);
    EXPECT_NEAR(circle.Length(), 2 * Pi * 3, 2 * Pi * 3 * 1e-3f);
    // A closed spline has as many segments as knots, because the last knot joins back to the
    // first. Knot 4 of 16 even ones is then a quarter of the way round.
    EXPECT_EQ(circle.SegmentCount(), 16);
    EXPECT_NEAR(circle.KnotT(4), 0.25f, 1e-4f);
}

TEST(Spline, ClosedSplinesWrapAndOpenOnesClamp) {
    Spline closed = Spline::Through(CirclePoints(6, 2), true);
    Spline open = CornerS();
    struct Case {
        const Spline* Curve;
        float T, SameAs;
    };
    // Wrapping keeps the part of t above its floor: -0.25 becomes 0.75 and 3.6 becomes 0.6. On an
    // open spline 1 must stay 1, where wrapping would jump to the start. NaN and infinity have no
    // place on either kind and answer as t = 0.
    const Case cases[] = {
        {&closed, 1.0f, 0.0f}, {&closed, 1.25f, 0.25f}, {&closed, -0.25f, 0.75f},
        {&closed, 3.6f, 0.6f}, {&open, 1.5f, 1.0f},     {&open, -0.2f, 0.0f},
        {&open, 1.0f, 1.0f},   {&open, NAN, 0.0f},      {&closed, INFINITY, 0.0f},
    };
    for (const Case& c : cases) {
        SplineSample a = c.Curve->Evaluate(c.T);
        SplineSample b = c.Curve->Evaluate(c.SameAs);
        std::string what = "t " + std::to_string(c.T);
        ExpectNear(a.Position, b.Position, 1e-4f, what);
        ExpectNear(a.Tangent, b.Tangent, 1e-3f, what);
    }
    ExpectNear(open.Position(1), open.Knots().back().Position, 1e-5f, "open end");
    ExpectNear(closed.Position(1), closed.Knot(0).Position, 1e-4f, "closed end is the start");
}

TEST(Spline, PointAtDistanceClampsAtTheEnds) {
    Spline line = UnevenLine(); // 10 long
    Spline loop = Spline::Through(CirclePoints(8, 3), true);
    struct Case {
        const Spline* Curve;
        float From, Distance, Expected;
    };
    // Distance is in units of length, From and Expected in t: from 0.2, going 3 along a line of 10
    // gives 0.2 + 3/10 = 0.5. The loop does not wrap here, unlike in Evaluate: 5 is about a
    // quarter of its length, so 0.95 would run to about 1.2 and stops at 1.
    const Case cases[] = {
        {&line, 0.2f, 3, 0.5f},
        {&line, 0.9f, 5, 1.0f},
        {&line, 0.1f, -5, 0.0f},
        {&line, 0.4f, 0, 0.4f},
        {&loop, 0.95f, 5, 1.0f},
        {&loop, 0.05f, -5, 0.0f},
        {&loop, 0.5f, loop.Length() / 4, 0.75f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.Curve->PointAtDistance(c.From, c.Distance), c.Expected, 1e-5f)
            << "from " << c.From << " by " << c.Distance;
    // The parameter found is where the walked distance lands.
    float t = line.PointAtDistance(0.25f, 2.5f);
    // The line is straight, so the chord between the two positions equals the distance walked
    // along it: 2.5 from t = 0.25 ends at t = 0.5.
    EXPECT_NEAR(glm::length(line.Position(t) - line.Position(0.25f)), 2.5f, 1e-3f);
}

TEST(Spline, TangentAndUpOfAPlanarLoop) {
    // Counterclockwise in the xy plane: the tangent runs along the circle, up stays out of the plane, and
    // tangent x up points to the right of travel, that is outwards.
    Spline loop = Spline::Through(CirclePoints(12, 2), true);
    for (int i = 0; i < 24; ++i) {
        // Twice as many samples as knots, so every other one falls on a knot and the rest halfway
        // between two.
        float t = static_cast<float>(i) / 24;
        SplineSample s = loop.Evaluate(t);
        // The circle is centred on the origin, so a position, made unit length, is also the
        // outward direction.
        Vec3 outwards = glm::normalize(s.Position);
        EXPECT_NEAR(glm::length(s.Tangent), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(s.Tangent, outwards), 0.0f, 0.01f) << t;
        ExpectNear(s.Up, {0, 0, 1}, 1e-5f, "up");
        // At t = 0 the tangent is (0, 1, 0), and its cross product with (0, 0, 1) is (1, 0, 0),
        // away from the centre. Swapping the operands would point inwards.
        ExpectNear(glm::cross(s.Tangent, s.Up), outwards, 0.01f, "side");
        EXPECT_FLOAT_EQ(s.T, t);
    }
    // Up is kept square to a tangent that climbs, and follows knots whose up leans.
    Spline ramp({{.Position = {0, 0, 0}, .TangentOut = {1, 0, 1}, .Up = {0, 0, 1}},
                 {.Position = {3, 0, 3}, .TangentIn = {-1, 0, -1}, .Up = {0, 1, 0}}},
                false);
    // At t = 0 the knot's own up stands at 45 degrees to the climbing tangent, so it cannot be
    // handed back as it is: it has to be squared to the tangent and made unit length again.
    for (float t : {0.0f, 0.3f, 0.7f, 1.0f}) {
        SplineSample s = ramp.Evaluate(t);
        EXPECT_NEAR(glm::dot(s.Up, s.Tangent), 0.0f, 1e-5f) << t;
        EXPECT_NEAR(glm::length(s.Up), 1.0f, 1e-5f) << t;
    }
    // The ramp stays in the xz plane, so the last knot's up along y is square to the tangent
    // already and must come through almost unchanged.
    EXPECT_GT(ramp.Up(1).y, 0.99f);
}

TEST(Spline, CornerKnotsAndDegenerateSplinesGiveFiniteAnswers) {
    Spline s = CornerS();
    // Both tangents of this knot are zero, so the curve has no speed there to take a direction
    // from. Dividing by that zero length would give NaN, which the check on the length catches.
    Vec3 atCorner = s.Tangent(s.KnotT(1));
    EXPECT_NEAR(glm::length(atCorner), 1.0f, 1e-4f);
    Spline single({{.Position = {2, 3, 0}}}, false);
    EXPECT_EQ(single.Length(), 0);
    ExpectNear(single.Position(0.7f), {2, 3, 0}, 0, "one knot");
    // With no length to walk, the parameter comes back as it was given, not moved to an end.
    EXPECT_EQ(single.PointAtDistance(0.5f, 3), 0.5f);
    Spline empty;
    ExpectNear(empty.Position(0.3f), {0, 0, 0}, 0, "empty");
    // An infinite distance means nothing was found, so a caller that keeps the smallest distance
    // never picks an empty spline.
    EXPECT_TRUE(std::isinf(empty.Nearest({1, 1, 0}).Distance));
    // Two knots but no length: turning t into a place along the curve must not divide by the
    // total.
    Spline stacked({{.Position = {1, 1, 0}}, {.Position = {1, 1, 0}}}, false);
    ExpectNear(stacked.Position(0.5f), {1, 1, 0}, 0, "two knots in one place");
}

TEST(Spline, EditsGiveTheSameCurveAsBuildingAnew) {
    // Takes the knots of a smooth spline through the points, so the edits start from real
    // tangents. The lambda returns by value, so the list outlives the temporary spline it came
    // from.
    auto knots = [](std::initializer_list<Vec3> points, bool closed) {
        return Spline::Through(std::vector<Vec3>(points), closed).Knots();
    };
    for (bool closed : {false, true}) {
        std::vector<SplineKnot> base = knots({{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {5, 3, 0}, {1, 4, 0}}, closed);
        SplineKnot moved{.Position = {3, 2, 0}, .TangentIn = {-1, 0, 0}, .TangentOut = {1, 0, 0}};
        // The same edit in two forms: Apply runs it on a spline, Expected on the plain list of
        // knots from which a second spline is built.
        struct Edit {
            std::string Name;
            std::function<void(Spline&)> Apply;
            std::function<void(std::vector<SplineKnot>&)> Expected;
        };
        const Edit edits[] = {
            {"set first", [&](Spline& s) { s.SetKnot(0, moved); }, [&](auto& k) { k[0] = moved; }},
            {"set last", [&](Spline& s) { s.SetKnot(4, moved); }, [&](auto& k) { k[4] = moved; }},
            {"add", [&](Spline& s) { s.AddKnot(moved); }, [&](auto& k) { k.push_back(moved); }},
            {"insert", [&](Spline& s) { s.InsertKnot(2, moved); }, [&](auto& k) { k.insert(k.begin() + 2, moved); }},
            {"remove", [&](Spline& s) { s.RemoveKnot(1); }, [&](auto& k) { k.erase(k.begin() + 1); }},
        };
        for (const Edit& edit : edits) {
            // Each edit starts from the untouched base, so the indices in the table hold and no
            // edit sees the result of another.
            Spline edited(base, closed);
            edit.Apply(edited);
            std::vector<SplineKnot> expectedKnots = base;
            edit.Expected(expectedKnots);
            Spline fresh(expectedKnots, closed);
            std::string what = edit.Name + (closed ? " (closed)" : " (open)");
            EXPECT_EQ(edited, fresh) << what;
            // Length and positions are compared besides equality: lengths left over from before
            // the edit would shift them even where the knots agree.
            EXPECT_NEAR(edited.Length(), fresh.Length(), 1e-4f) << what;
            for (float t : {0.1f, 0.45f, 0.8f, 0.99f})
                ExpectNear(edited.Position(t), fresh.Position(t), 1e-4f, what);
        }
    }
    // Building knot by knot from nothing matches building at once, open and then closed.
    Spline grown;
    for (const SplineKnot& k : knots({{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {5, 3, 0}}, false))
        grown.AddKnot(k);
    Spline whole(grown.Knots(), false);
    EXPECT_NEAR(grown.Length(), whole.Length(), 1e-5f);
    grown.SetClosed(true);
    EXPECT_NEAR(grown.Length(), Spline(grown.Knots(), true).Length(), 1e-5f);
    // Closing adds the stretch from the last knot back to the first, so the length has to grow.
    EXPECT_GT(grown.Length(), whole.Length());
}

TEST(Spline, CopiesAreIndependent) {
    Spline original = CornerS();
    Spline copy = original;
    copy.SetKnot(0, {.Position = {-5, 0, 0}});
    EXPECT_NE(copy, original);
    ExpectNear(original.Position(0), {0, 0, 0}, 0, "original start");
    ExpectNear(copy.Position(0), {-5, 0, 0}, 0, "copy start");
    EXPECT_GT(copy.Length(), original.Length());
}

TEST(Spline, ReversedRunsTheSameCurveBackwards) {
    for (const Named& shape : Shapes()) {
        const Spline& forward = shape.Curve;
        Spline backward = forward.Reversed();
        EXPECT_NEAR(backward.Length(), forward.Length(), 1e-4f) << shape.Name;
        EXPECT_EQ(backward.Closed(), forward.Closed());
        for (int i = 0; i <= 20; ++i) {
            float t = static_cast<float>(i) / 20;
            SplineSample b = backward.Evaluate(t);
            // Both directions are timed by length, so the point at t one way is the point at 1 - t
            // the other way.
            SplineSample f = forward.Evaluate(1 - t);
            ExpectNear(b.Position, f.Position, 2e-3f, shape.Name);
            // At a corner knot the two sides' tangents differ; everywhere else they are opposite.
            if (std::abs(1 - t - forward.KnotT(1)) > 0.01f || shape.Name != "corner S")
                ExpectNear(b.Tangent, -f.Tangent, 2e-2f, shape.Name + " tangent");
        }
        EXPECT_EQ(backward.Reversed(), forward) << shape.Name;
    }
    Spline loop = Spline::Through(CirclePoints(5, 1), true);
    // The order becomes 0, 4, 3, 2, 1. Starting from knot 4 instead would shift every t and break
    // the match between t and 1 - t.
    ExpectNear(loop.Reversed().Knot(0).Position, loop.Knot(0).Position, 0, "a closed spline keeps its start");
}

TEST(Spline, NearestPointSearchesItsWindowOnly) {
    Spline loop = Spline::Through(CirclePoints(16, 4), true);
    struct Case {
        Vec2 Point;
        float From, Span, ExpectedT;
    };
    // From and Span set the window in t: 0.4 and 0.2 search from 0.4 to 0.6, where (-6, 0) is
    // nearest at half a turn. In the last case the window runs from 0.95 to 1.45, and the answer
    // is about 1.24, not wrapped to 0.24.
    const Case cases[] = {
        {{5, 0.1f}, 0, 1, 0.1f / (2 * Pi * 5)}, // just past the start
        {{0, 3}, 0, 1, 0.25f},
        {{-6, 0}, 0.4f, 0.2f, 0.5f},
        {{0, -2}, 0.6f, 0.3f, 0.75f},
        {{0, 5}, 0.5f, 0.2f, 0.5f},                                       // behind the window: its start is nearest
        {{4, -0.3f}, 0.95f, 0.1f, 1 - std::atan2(0.3f, 4.0f) / (2 * Pi)}, // just before the start of the loop
        {{0.3f, 4}, 0.95f, 0.5f, 1 + std::atan2(4.0f, 0.3f) / (2 * Pi)},  // a window past the end: T runs past 1
    };
    for (const Case& c : cases) {
        SplineNearest found = loop.Nearest({c.Point, 0}, c.From, c.Span, 4, 3);
        EXPECT_NEAR(found.T, c.ExpectedT, 0.004f) << c.Point.x << ", " << c.Point.y;
        EXPECT_NEAR(found.Distance, glm::length(Vec3(c.Point, 0) - found.Position), 1e-4f);
    }
    // With no rounds nothing is searched, and the answer is the same infinite distance as for an
    // empty spline.
    EXPECT_TRUE(std::isinf(loop.Nearest({1, 1, 0}, 0, 1, 4, 0).Distance));
    // More rounds only sharpen the answer.
    Vec3 point{2.9f, 2.9f, 0};
    float coarse = loop.Nearest(point, 0, 1, 4, 1).Distance;
    float fine = loop.Nearest(point, 0, 1, 4, 4).Distance;
    EXPECT_LE(fine, coarse + 1e-6f);
    // The point lies 2.9 times the root of 2, about 4.10, from the centre of a circle of radius 4,
    // so the true distance is about 0.10.
    EXPECT_NEAR(fine, glm::length(point) - 4, 0.01f);
}

TEST(Spline, SubdivisionCountGrowsWithLengthWithinBounds) {
    struct Case {
        float Length;
        int Resolution, Expected;
    };
    // The expected counts fit the square root of the length times the resolution: 4 at 4 gives 8,
    // 100 at 4 gives 40. The 640 is 10 times 64, so a resolution of 200 counts as 64. Results stay
    // between 6 and 1024, and a negative length gives the least.
    const Case cases[] = {{0, 4, 6}, {1, 4, 6}, {4, 4, 8}, {100, 4, 40}, {100, 200, 640}, {1e6f, 64, 1024}, {-3, 4, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(Spline::SubdivisionCount(c.Length, c.Resolution), c.Expected) << c.Length << " at " << c.Resolution;
}

TEST(SplineFit, PassesWithinToleranceWithFewKnots) {
    std::vector<Vec3> line;
    for (int i = 0; i < 50; ++i)
        line.emplace_back(0.2f * static_cast<float>(i), 0.1f * static_cast<float>(i), 0);
    std::vector<Vec3> zigzag{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 1.5f, 0}};
    std::vector<Vec3> circle = CirclePoints(48, 5, {1, 2});
    // The track builder's kind of outline: a straight, a quarter turn of ten points, another straight, and back.
    std::vector<Vec3> track{{0, 0, 0}, {4, 0, 0}};
    // Starts at 1 because i = 0 would repeat (4, 0), which is in the list already. The arc turns
    // about (4, 1) and ends at (5, 1), which makes 14 points with the two that follow.
    for (int i = 1; i <= 10; ++i) {
        float a = -Pi / 2 + Pi / 2 * static_cast<float>(i) / 10;
        track.emplace_back(4 + std::cos(a), 1 + std::sin(a), 0);
    }
    track.emplace_back(5, 4, 0);
    track.emplace_back(0, 4, 0);
    struct Case {
        std::string Name;
        const std::vector<Vec3>* Points;
        bool Closed;
        float Tolerance;
        int MaxKnots; // -1: every point stays a knot
    };
    // A tolerance of 0 keeps each point as a knot. Above 0, the straight line needs just its two
    // ends, while the zigzag may keep all six of its corners.
    const Case cases[] = {
        {"line, exact", &line, false, 0, -1},     {"line", &line, false, 1e-3f, 2},
        {"zigzag, exact", &zigzag, false, 0, -1}, {"zigzag", &zigzag, false, 0.01f, 6},
        {"circle", &circle, true, 0.01f, 16},     {"circle, exact", &circle, true, 0, -1},
        {"track", &track, true, 1e-4f, 14},       {"track, loose", &track, true, 0.05f, 10},
    };
    for (const Case& c : cases) {
        std::optional<Spline> fitted = FitSpline(*c.Points, c.Closed, c.Tolerance);
        // Has to be ASSERT: the lines below dereference the optional, which is undefined when it
        // is empty.
        ASSERT_TRUE(fitted) << c.Name;
        EXPECT_EQ(fitted->Closed(), c.Closed) << c.Name;
        if (c.MaxKnots < 0)
            EXPECT_EQ(fitted->KnotCount(), static_cast<int>(c.Points->size())) << c.Name;
        else
            EXPECT_LE(fitted->KnotCount(), c.MaxKnots) << c.Name;
        EXPECT_LE(WorstDistance(*fitted, *c.Points), c.Tolerance + 1e-4f) << c.Name;
        // The points come in their order: the first is the start, and the curve heads for the second.
        ExpectNear(fitted->Position(0), c.Points->front(), 1e-5f, c.Name);
        // A closed curve run backwards would still start at the first point and pass near all the
        // others, so only the heading tells the two directions apart.
        Vec3 towards = (*c.Points)[1] - c.Points->front();
        EXPECT_GT(glm::dot(fitted->Tangent(0), towards), 0) << c.Name;
    }
}

TEST(SplineFit, RefusesTooFewOrBrokenPointsAndDropsRepeats) {
    using Points = std::vector<Vec3>;
    struct Case {
        std::string Name;
        Points Input;
        bool Closed;
        int Knots; // 0: no spline
    };
    // Repeats are dropped before the points are counted: one point twice is a single point and is
    // refused, and the closed list of four ends with three knots. An open spline needs two
    // distinct points, and two are too few for a closed one.
    const Case cases[] = {
        {"nothing", {}, false, 0},
        {"one point", {{1, 1, 0}}, false, 0},
        {"one point twice", {{1, 1, 0}, {1, 1, 0}}, false, 0},
        {"two points", {{0, 0, 0}, {1, 0, 0}}, false, 2},
        {"two points closed", {{0, 0, 0}, {1, 0, 0}}, true, 0},
        {"not a number", {{0, 0, 0}, {NAN, 0, 0}, {1, 1, 0}}, false, 0},
        {"repeats", {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 1, 0}}, false, 3},
        {"closed, last repeats first", {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 0, 0}}, true, 3},
    };
    for (const Case& c : cases) {
        // The tolerance is 0, so a lower knot count can only come from dropped repeats, not from
        // simplifying.
        std::optional<Spline> fitted = FitSpline(c.Input, c.Closed, 0);
        if (c.Knots == 0) {
            EXPECT_FALSE(fitted) << c.Name;
            continue;
        }
        ASSERT_TRUE(fitted) << c.Name;
        EXPECT_EQ(fitted->KnotCount(), c.Knots) << c.Name;
        EXPECT_GT(fitted->Length(), 0) << c.Name;
    }
}

TEST(SplineFit, RefitThenReverseKeepsTheShapeAndTurnsTheDirection) {
    // What a strip does when its spline is refitted: fit through the knots, then turn it round.
    Spline original = Spline::Through(CirclePoints(10, 2), true);
    // Only positions are passed on, so the fit has to work out the tangents anew and still arrive
    // at the same shape.
    std::vector<Vec3> positions;
    for (const SplineKnot& knot : original.Knots())
        positions.push_back(knot.Position);
    std::optional<Spline> refit = FitSpline(positions, original.Closed(), 0);
    ASSERT_TRUE(refit);
    Spline turned = refit->Reversed();
    for (float t : {0.1f, 0.3f, 0.6f, 0.9f}) {
        ExpectNear(turned.Position(t), original.Position(1 - t), 1e-3f, "shape");
        // For unit tangents a dot product below -0.99 means opposite directions to within about 8
        // degrees.
        EXPECT_LT(glm::dot(turned.Tangent(t), original.Tangent(1 - t)), -0.99f);
    }
}

TEST(SplineContainer, WorldSamplesFollowTheNode) {
    Node root("Map");
    Node& holder = root.AddChild("Road");
    // The root moves after the child was added, so the world samples must take in the parent's
    // position as it is now. The holder's origin lands at (10, 0, 0) + (0, 5, 1) = (10, 5, 1).
    root.SetLocalPosition(Vec3(10, 0, 0));
    holder.SetLocalPosition(Vec3(0, 5, 1));
    holder.SetRotationZ(90);
    holder.SetLocalScale(Vec3(2, 2, 1));
    std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    auto& container = holder.Add<SplineContainer>(Spline::Through(points, false));
    SplineSample start = container.EvaluateWorld(0, 0);
    ExpectNear(start.Position, {10, 5, 1}, 1e-4f, "start");
    SplineSample end = container.EvaluateWorld(0, 1);
    // The local end (3, 0, 0) is doubled to 6 and turned to y, so y is 5 + 6 = 11.
    ExpectNear(end.Position, {10, 11, 1}, 1e-4f, "end: 3 along local x, turned to y, doubled");
    // The tangent is turned by the node but stays unit length, in spite of the scale of 2.
    ExpectNear(end.Tangent, {0, 1, 0}, 1e-4f, "tangent");
    ExpectNear(end.Up, {0, 0, 1}, 1e-4f, "up");
    // The container has no spline at index 3, so the answer is the node's own world position.
    ExpectNear(container.EvaluateWorld(3, 0.5f).Position, {10, 5, 1}, 1e-4f, "missing spline");
    EXPECT_EQ(container.First().KnotCount(), 3);
    SplineContainer& bare = holder.Add<SplineContainer>();
    // The order of these three checks matters: FirstOrNone only looks and gives null, while First
    // adds an empty spline if there is none, after which FirstOrNone finds it.
    EXPECT_EQ(bare.FirstOrNone(), nullptr);
    EXPECT_EQ(bare.First().KnotCount(), 0);
    EXPECT_NE(bare.FirstOrNone(), nullptr);
}
