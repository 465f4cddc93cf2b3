// The plane geometry behind the colliders: cutting concave outlines and placing shapes through transforms.
#include "Engine/Physics2D/Geometry2D.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Engine;

namespace {
// Checks the cutting of outlines into convex pieces and the placing of shapes through a transform,
// as plain calculations with no physics world. Ellipse, Star and Reversed make the test outlines,
// the first two counter-clockwise from angle 0, and Convex judges the pieces. A positive
// SignedArea stands for counter-clockwise order, which pieces and placed polygons must have
// whichever way the input runs.
std::vector<Vec2> Ellipse(int corners, float rx, float ry) {
    std::vector<Vec2> points;
    for (int i = 0; i < corners; ++i) {
        const float a = 2 * Pi * static_cast<float>(i) / static_cast<float>(corners);
        points.push_back({rx * std::cos(a), ry * std::sin(a)});
    }
    return points;
}

// Outer and inner corners alternate, two for each tip, so five tips give ten corners 36 degrees
// apart.
std::vector<Vec2> Star(int tips, float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < tips * 2; ++i) {
        const float a = Pi * static_cast<float>(i) / static_cast<float>(tips);
        const float r = i % 2 ? inner : outer;
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return points;
}

std::vector<Vec2> Reversed(std::vector<Vec2> points) {
    return {points.rbegin(), points.rend()};
}

// Takes the cross product of each pair of neighbouring edges, wrapping round at the end. A
// negative one is a right turn, so a clockwise piece fails even if it is convex. The small slack
// lets straight corners and rounding through.
bool Convex(const std::vector<Vec2>& piece) {
    for (std::size_t i = 0, n = piece.size(); i < n; ++i) {
        const Vec2 a = piece[i], b = piece[(i + 1) % n], c = piece[(i + 2) % n];
        const Vec2 u = b - a, v = c - b;
        if (u.x * v.y - u.y * v.x < -1e-5f)
            return false;
    }
    return true;
}
} // namespace

TEST(Geometry2D, ConvexPiecesCoverTheOutlineExactly) {
    const std::vector<Vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<Vec2> ell{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    const std::vector<Vec2> cup{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    // Repeated and straight corners, which the cut must not choke on.
    const std::vector<Vec2> untidy{{0, 0}, {1, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}, {0, 0}};
    struct Case {
        std::string Name;
        std::vector<Vec2> Outline;
        // An upper limit, so a cut that finds fewer pieces still passes.
        std::size_t MostPieces;
    };
    // The star's limit is its inner pentagon plus five tips. The ellipse is already convex but has
    // too many corners for one polygon: with up to 8 a piece, each covers 6 of its 38 triangles,
    // which takes 7 pieces.
    const Case cases[] = {
        {"square", square, 1},
        {"ell", ell, 2},
        {"ell clockwise", Reversed(ell), 2},
        {"cup", cup, 3},
        {"untidy ell", untidy, 2},
        {"star", Star(5, 2, 0.8f), 6},
        {"forty-corner ellipse", Ellipse(40, 3, 2), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto pieces = ConvexPieces(c.Outline);
        ASSERT_FALSE(pieces.empty());
        EXPECT_LE(pieces.size(), c.MostPieces);
        float area = 0;
        for (const auto& piece : pieces) {
            EXPECT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), static_cast<std::size_t>(MaxPolygonVertices));
            EXPECT_TRUE(Convex(piece));
            EXPECT_GT(SignedArea(piece), 0) << "counter-clockwise";
            area += SignedArea(piece);
        }
        // Equal areas alone could hide a gap made up for by an overlap, so the samples below check
        // the coverage as well. The absolute value is for the clockwise outline, whose signed area
        // is -5.
        EXPECT_NEAR(area, std::fabs(SignedArea(c.Outline)), 1e-4f);
        // Every sample inside the outline is in some piece, and none outside is.
        for (float x = -3.05f; x < 3.1f; x += 0.1f) {
            for (float y = -3.05f; y < 3.1f; y += 0.1f) {
                // Starting at -3.05 keeps the samples off whole coordinates, where the
                // straight-sided outlines have their edges and inside or outside would be a matter
                // of rounding.
                const Vec2 p{x, y};
                bool inPiece = false;
                for (const auto& piece : pieces)
                    inPiece = inPiece || ContainsPoint(piece, p);
                ASSERT_EQ(inPiece, ContainsPoint(c.Outline, p)) << x << ", " << y;
            }
        }
    }
}

TEST(Geometry2D, OutlinesWithoutAreaGiveNoPieces) {
    // Nothing at all, too few points, points on one line, and one point repeated.
    const std::vector<std::vector<Vec2>> cases{
        {}, {{0, 0}, {1, 1}}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}};
    for (const auto& outline : cases)
        EXPECT_TRUE(ConvexPieces(outline).empty());
}

TEST(Geometry2D, PlacingFollowsScaleMirrorAndNothing) {
    LocalShape2D shape;
    shape.Circles.push_back({{1, 0}, 0.5f});
    shape.Convex.push_back({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
    shape.Chain = {{0, 0}, {1, 0}, {1, 1}};
    shape.ChainLoop = true;

    // glm takes the matrix by columns, so this scales x by 2 and y by 3, then moves by (5, 0). The
    // circle's centre goes from (1, 0) to (7, 0), and the polygon's area from 2 to 12.
    const Affine2 uneven{glm::mat2(2, 0, 0, 3), {5, 0}};
    const PlacedShape2D scaled = PlaceShape(shape, uneven);
    ASSERT_EQ(scaled.Circles.size(), 1u);
    EXPECT_FLOAT_EQ(scaled.Circles[0].Radius, 1.5f) << "the larger scale";
    EXPECT_EQ(scaled.Circles[0].Center, Vec2(7, 0));
    ASSERT_EQ(scaled.Polygons.size(), 1u);
    EXPECT_NEAR(SignedArea(scaled.Polygons[0]), 12, 1e-4f);
    EXPECT_EQ(scaled.Segments.size(), 3u) << "closed";

    // A mirror reverses the order of the corners, so placing has to turn them round again to keep
    // the area positive.
    const Affine2 mirrored{glm::mat2(-1, 0, 0, 1), {0, 0}};
    const PlacedShape2D flipped = PlaceShape(shape, mirrored);
    ASSERT_EQ(flipped.Polygons.size(), 1u);
    EXPECT_NEAR(SignedArea(flipped.Polygons[0]), 2, 1e-4f) << "still counter-clockwise";
    EXPECT_TRUE(ContainsPoint(flipped.Polygons[0], {-1.5f, 0.5f}));
    EXPECT_FALSE(ContainsPoint(flipped.Polygons[0], {1.5f, 0.5f}));

    // A scale of 0.00001 counts as nothing too, not only an exact zero.
    for (glm::mat2 nothing : {glm::mat2(0), glm::mat2(1e-5f, 0, 0, 1e-5f)})
        EXPECT_TRUE(PlaceShape(shape, {nothing, {1, 1}}).Empty());
    // Flattened to a line: the polygon and circle remain lines or points, the solver takes neither.
    const PlacedShape2D flat = PlaceShape(shape, {glm::mat2(1, 0, 0, 0), {0, 0}});
    EXPECT_TRUE(flat.Polygons.empty());
}

TEST(Geometry2D, CapsulesKeepRoundEndsUnderScale) {
    LocalShape2D shape;
    shape.Capsules.push_back({{0, 0}, {1, 3}, true});
    const PlacedShape2D upright = PlaceShape(shape, {});
    ASSERT_EQ(upright.Circles.size(), 2u);
    EXPECT_FLOAT_EQ(upright.Circles[0].Radius, 0.5f);
    // The capsule is 1 wide and 3 high, so its end circles sit at 1.5 - 0.5 = 1 from the middle.
    // Which of them comes first is left open, hence the absolute value.
    EXPECT_NEAR(std::fabs(upright.Circles[0].Center.y), 1.0f, 1e-6f);
    ASSERT_EQ(upright.Polygons.size(), 1u);

    // Squashed along its axis until it is no longer than wide: one circle.
    const PlacedShape2D squashed = PlaceShape(shape, {glm::mat2(1, 0, 0, 0.25f), {0, 0}});
    // The height shrinks to 0.75, less than the width of 1, so no straight part is left between
    // the ends.
    ASSERT_EQ(squashed.Circles.size(), 1u);
    EXPECT_TRUE(squashed.Polygons.empty());

    // Turned a quarter: the ends lie along x.
    const PlacedShape2D turned = PlaceShape(shape, {glm::mat2(0, 1, -1, 0), {0, 0}});
    ASSERT_EQ(turned.Circles.size(), 2u);
    EXPECT_NEAR(std::fabs(turned.Circles[0].Center.x), 1.0f, 1e-6f);
    EXPECT_NEAR(turned.Circles[0].Center.y, 0.0f, 1e-6f);
}
