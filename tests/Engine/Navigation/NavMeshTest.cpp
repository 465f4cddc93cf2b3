// Path finding as plain values: baking walkable areas with obstacles, paths and their corners, no path, nearest
// points and the baker's cached area.
#include "Engine/Navigation/NavMesh.hpp"
#include "Engine/Core/Random.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <queue>
#include <string>
#include <vector>

using namespace Engine;

namespace {

NavRing Rect(Vec2 min, Vec2 max) {
    return {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
}

// A 10 x 10 room centred on the origin.
NavArea Room() {
    NavArea area;
    area.Walk(Rect({-5, -5}, {5, 5}));
    return area;
}

// Projects p onto the line through a and b and holds the result between the two ends. A segment of
// no length would divide by zero, so it counts as the point a.
float SegmentDistance(Vec2 a, Vec2 b, Vec2 p) {
    Vec2 ab = b - a;
    float t = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    return glm::length(a + ab * t - p);
}

// Twice the signed area of the triangle: positive when c lies to the left of the way from a to b,
// negative to the right, 0 on the line.
float Side(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// True only for a real crossing, where the ends of each segment lie strictly on opposite sides of
// the other. Touching at an end or running along a line doesn't count, which lets sight lines in
// ShortestLength pass through the corners of outlines.
bool Crosses(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Side(c, d, a), d2 = Side(c, d, b), d3 = Side(a, b, c), d4 = Side(a, b, d);
    return ((d1 > 1e-6f && d2 < -1e-6f) || (d1 < -1e-6f && d2 > 1e-6f)) &&
           ((d3 > 1e-6f && d4 < -1e-6f) || (d3 < -1e-6f && d4 > 1e-6f));
}

// The distance between two segments: 0 when they cross.
float SegmentsDistance(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    if (Crosses(a, b, c, d))
        return 0;
    // Two segments that don't cross are nearest at one of their four ends, so four point distances
    // are enough. Segments that only touch also come out as 0 here.
    return std::min(
        {SegmentDistance(a, b, c), SegmentDistance(a, b, d), SegmentDistance(c, d, a), SegmentDistance(c, d, b)});
}

// How close a path comes to the outline of a ring.
float Clearance(const NavPath& path, const NavRing& ring) {
    // A path with fewer than two corners leaves this at infinity and would pass any lower bound,
    // so the status has to be checked before the clearance.
    float nearest = INFINITY;
    for (std::size_t i = 1; i < path.Corners.size(); ++i)
        for (std::size_t k = 0; k < ring.size(); ++k)
            nearest = std::min(
                nearest, SegmentsDistance(path.Corners[i - 1], path.Corners[i], ring[k], ring[(k + 1) % ring.size()]));
    return nearest;
}

// Whether every point of the path (from its second corner on, the first may be off the mesh) lies on the mesh.
bool StaysOnMesh(const NavMesh& mesh, const NavPath& path) {
    // The leg from corner 0 to corner 1 is skipped as a whole. For a path of just two corners
    // nothing is sampled and the answer is true.
    for (std::size_t i = 2; i < path.Corners.size(); ++i)
        for (int k = 0; k <= 16; ++k) {
            Vec2 p = glm::mix(path.Corners[i - 1], path.Corners[i], static_cast<float>(k) / 16);
            if (!mesh.Contains(p))
                return false;
        }
    return true;
}

// The true shortest path over the mesh's outlines, by a visibility graph and Dijkstra: the yardstick for paths.
float ShortestLength(const NavMesh& mesh, Vec2 from, Vec2 to) {
    // The two ends come first, so index 0 is the start and index 1 the goal throughout, followed
    // by every corner of the mesh's outlines. A shortest way among straight-sided obstacles bends
    // only at such corners.
    std::vector<Vec2> points{from, to};
    for (const NavRing& ring : mesh.Outlines())
        points.insert(points.end(), ring.begin(), ring.end());
    // Crossing no outline isn't enough: the diagonal between two corners of a blocked box only
    // touches its outline, yet runs through the inside. The three samples along the line catch
    // that case.
    auto sees = [&](Vec2 a, Vec2 b) {
        for (const NavRing& ring : mesh.Outlines())
            for (std::size_t k = 0; k < ring.size(); ++k)
                if (Crosses(a, b, ring[k], ring[(k + 1) % ring.size()]))
                    return false;
        for (float t : {0.25f, 0.5f, 0.75f})
            if (!mesh.Contains(glm::mix(a, b, t)))
                return false;
        return true;
    };
    std::vector<float> best(points.size(), INFINITY);
    std::vector<bool> done(points.size(), false);
    best[0] = 0;
    // Each round settles the nearest open point by looking through all of them. That is slow for
    // large meshes but needs no queue, and the test layouts are small.
    for (std::size_t round = 0; round < points.size(); ++round) {
        std::size_t u = points.size();
        for (std::size_t i = 0; i < points.size(); ++i)
            if (!done[i] && (u == points.size() || best[i] < best[u]))
                u = i;
        // An infinite best means that nothing still open can be reached. If the goal is among
        // those points the result stays infinite, which the caller reads as no path being
        // possible.
        if (u == points.size() || std::isinf(best[u]))
            break;
        done[u] = true;
        // The length is compared first because sees() goes through all the outlines; it runs only
        // for a point that would get a shorter way.
        for (std::size_t v = 0; v < points.size(); ++v)
            if (!done[v] && best[u] + glm::length(points[v] - points[u]) < best[v] && sees(points[u], points[v]))
                best[v] = best[u] + glm::length(points[v] - points[u]);
    }
    return best[1];
}

std::string Describe(const NavPath& path) {
    std::string text;
    for (Vec2 c : path.Corners)
        text += "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ") ";
    return text;
}

} // namespace

TEST(NavMesh, AnOpenRoomIsOneCellAndAStraightLine) {
    NavMesh mesh = NavMesh::Build(Room(), {}, {.AgentRadius = 0.5f});
    // The room is convex and stays so when drawn in by the radius, so a single cell can hold it
    // and any two points in it see each other.
    EXPECT_EQ(mesh.CellCount(), 1);
    EXPECT_EQ(mesh.IslandCount(), 1);
    EXPECT_NEAR(mesh.Area(), 81.0f, 0.01f); // the room less half a unit all round
    NavPath path = mesh.FindPath({-3, -2}, {4, 1});
    EXPECT_EQ(path.Status, NavPathStatus::Complete);
    ASSERT_EQ(path.Corners.size(), 2u);
    EXPECT_NEAR(path.Length(), glm::length(Vec2(7, 3)), 1e-4f);
    // The mesh ends at 5 - 0.5 = 4.5 on each side: 4.49 is just inside, even in the corner, and
    // 4.6 is outside.
    EXPECT_TRUE(mesh.Contains({4.49f, 4.49f}));
    EXPECT_FALSE(mesh.Contains({4.6f, 0}));
}

TEST(NavMesh, PathsTurnExactlyAtTheCornersOfWhatIsInTheWay) {
    struct Case {
        std::string Name;
        std::vector<NavRing> Walls;
        std::vector<NavShape> Obstacles;
        Vec2 From, To;
        std::vector<Vec2> Corners; // between From and To; empty: only the length is known
        // Read only when Corners is empty; otherwise the expected length is worked out from the
        // corners, which is why those cases leave it at 0.
        float Length;
    };
    // The first box can be passed above or below at equal cost, so only its length is known:
    // sqrt(3 * 3 + 1 * 1) to a corner, 2 along the side and sqrt(10) again. The turned box avoids
    // such a tie by starting at y 0.001, which makes its upper corner at sqrt(2) the nearer one.
    // The tall box reaches from y -3 to 3, so from 0.5 the way over the top is shorter.
    const Case cases[] = {
        {"box in the way", {}, {NavShape::Box({0, 0}, {2, 2})}, {-4, 0}, {4, 0}, {}, 2 * std::sqrt(10.0f) + 2},
        {"wall with a gap at the top",
         {Rect({-0.25f, -5}, {0.25f, 3})},
         {},
         {-3, -3},
         {3, -3},
         {{-0.25f, 3}, {0.25f, 3}},
         0},
        {"staggered walls",
         {Rect({-2.25f, -5}, {-1.75f, 2}), Rect({1.75f, -2}, {2.25f, 5})},
         {},
         {-4, -4},
         {4, 4},
         {{-2.25f, 2}, {-1.75f, 2}, {1.75f, -2}, {2.25f, -2}},
         0},
        {"a box turned square to the way",
         {},
         {NavShape::Box({0, 0}, {2, 2}, 45)},
         {-4, 0.001f},
         {4, 0.001f},
         {{0, std::sqrt(2.0f)}},
         0},
        {"a tall box, passed over its nearer end",
         {},
         {NavShape::Box({2, 0}, {1, 6})},
         {0, 0.5f},
         {4, 0.5f},
         {{1.5f, 3}, {2.5f, 3}},
         0},
    };
    for (const Case& c : cases) {
        NavArea area = Room();
        for (const NavRing& wall : c.Walls)
            area.Block(wall);
        // A radius of 0 leaves the obstacles ungrown, so paths must turn at the very corners
        // listed above.
        NavMesh mesh = NavMesh::Build(area, c.Obstacles, {.AgentRadius = 0});
        NavPath path = mesh.FindPath(c.From, c.To);
        ASSERT_EQ(path.Status, NavPathStatus::Complete) << c.Name;
        float expected = c.Length;
        if (!c.Corners.empty()) {
            std::vector<Vec2> corners{c.From};
            corners.insert(corners.end(), c.Corners.begin(), c.Corners.end());
            corners.push_back(c.To);
            // Has to stop the test on a mismatch, since the loop below reads both lists by the
            // same index.
            ASSERT_EQ(path.Corners.size(), corners.size()) << c.Name << ": " << Describe(path);
            for (std::size_t i = 0; i < corners.size(); ++i)
                EXPECT_NEAR(glm::length(path.Corners[i] - corners[i]), 0.0f, 2e-3f) << c.Name << " corner " << i;
            expected = NavPath{NavPathStatus::Complete, corners}.Length();
        }
        EXPECT_NEAR(path.Length(), expected, 2e-3f) << c.Name << ": " << Describe(path);
    }
}

TEST(NavMesh, AgentsKeepTheirRadiusClearOfWallsAndObstacles) {
    NavArea area = Room();
    NavRing wall = Rect({-0.25f, -5}, {0.25f, 2.5f});
    area.Block(wall);
    std::vector<NavShape> obstacles{NavShape::Circle({2.5f, 0}, 0.75f), NavShape::Box({-2.5f, 1}, {1.5f, 0.5f}, 30)};
    for (float radius : {0.1f, 0.3f, 0.6f}) {
        NavMesh mesh = NavMesh::Build(area, obstacles, {.AgentRadius = radius});
        // The first pair has the wall between its ends, so the path must climb over the wall's top
        // at 2.5. The others add the turned box and the circle.
        for (auto [from, to] : {std::pair{Vec2(-4, -4), Vec2(4, -4)}, std::pair{Vec2(-2.5f, -1), Vec2(2.5f, 2)},
                                std::pair{Vec2(4, 3), Vec2(-4, 3)}}) {
            NavPath path = mesh.FindPath(from, to);
            ASSERT_EQ(path.Status, NavPathStatus::Complete) << radius;
            // Round corners are drawn with chords of 16 to a turn, which cut in by 2 % of the radius.
            float slack = radius * 0.02f + 0.002f;
            // With 16 chords to a turn, the middle of a chord lies at cos(pi / 16) = 0.981 of the
            // radius. For a radius of 0.6 the slack is 0.014, so a clearance of 0.586 still
            // passes.
            EXPECT_GE(Clearance(path, wall), radius - slack) << radius << ": " << Describe(path);
            for (const NavShape& obstacle : obstacles)
                EXPECT_GE(Clearance(path, InnerRing(obstacle, 64)), radius - slack) << radius << ": " << Describe(path);
            EXPECT_GE(Clearance(path, Rect({-5, -5}, {5, 5})), radius - slack) << radius;
            EXPECT_TRUE(StaysOnMesh(mesh, path)) << radius << ": " << Describe(path);
        }
    }
    // Wider agents need wider gaps: a gap of 1 lets a radius of 0.4 through and stops one of 0.6.
    NavArea gap = Room();
    gap.Block(Rect({-0.25f, -5}, {0.25f, 2})).Block(Rect({-0.25f, 3}, {0.25f, 5}));
    EXPECT_TRUE(NavMesh::Build(gap, {}, {.AgentRadius = 0.4f}).FindPath({-3, 0}, {3, 0}).Found());
    EXPECT_FALSE(NavMesh::Build(gap, {}, {.AgentRadius = 0.6f}).FindPath({-3, 0}, {3, 0}).Found());
}

TEST(NavMesh, PathsAreNearlyTheShortestAmongManyObstacles) {
    // A fixed seed repeats the same numbers on each run, so a failure can be found again by the
    // layout and query in its message.
    Random random(7);
    for (int layout = 0; layout < 12; ++layout) {
        std::vector<NavShape> obstacles;
        for (int i = 0; i < 14; ++i) {
            Vec2 at{random.Range(-4.0f, 4.0f), random.Range(-4.0f, 4.0f)};
            if (random.Chance(0.5f))
                obstacles.push_back(
                    NavShape::Box(at, {random.Range(0.3f, 2.0f), random.Range(0.3f, 2.0f)}, random.Range(0.0f, 90.0f)));
            else
                obstacles.push_back(NavShape::Circle(at, random.Range(0.2f, 0.8f)));
        }
        NavMesh mesh = NavMesh::Build(Room(), obstacles, {.AgentRadius = 0.2f});
        for (int query = 0; query < 10; ++query) {
            Vec2 from{random.Range(-4.8f, 4.8f), random.Range(-4.8f, 4.8f)};
            Vec2 to{random.Range(-4.8f, 4.8f), random.Range(-4.8f, 4.8f)};
            // Points that fall on an obstacle are passed over. FindPath would move them to the
            // mesh first, while ShortestLength takes them as they are, and the two lengths would
            // no longer compare.
            if (!mesh.Contains(from) || !mesh.Contains(to))
                continue;
            NavPath path = mesh.FindPath(from, to);
            float shortest = ShortestLength(mesh, from, to);
            std::string what = "layout " + std::to_string(layout) + " query " + std::to_string(query);
            // Both ends are on the mesh but on separate islands, and FindPath must then find
            // nothing, since no partial path was asked for.
            if (std::isinf(shortest)) {
                EXPECT_FALSE(path.Found()) << what;
                continue;
            }
            ASSERT_EQ(path.Status, NavPathStatus::Complete) << what;
            EXPECT_TRUE(StaysOnMesh(mesh, path)) << what << ": " << Describe(path);
            // A path shorter than the shortest would have to cut through something, so this side
            // guards correctness and the next one quality. With a shortest way of 8, anything up
            // to 8.81 passes.
            EXPECT_GE(path.Length(), shortest - 2e-3f) << what << ": " << Describe(path);
            EXPECT_LE(path.Length(), shortest * 1.1f + 0.01f) << what << ": " << Describe(path);
            EXPECT_LT(glm::length(path.Corners.back() - to), 1e-4f) << what;
        }
    }
}

TEST(NavMesh, GoalsOutOfReachGiveNoPathOrAPartialOne) {
    NavArea area = Room();
    // A closed pen in the top right corner: walls 0.2 thick round (2, 2)..(5, 5).
    area.Block(Rect({1.8f, 1.8f}, {5, 2})).Block(Rect({1.8f, 1.8f}, {2, 5}));
    NavMesh mesh = NavMesh::Build(area, {}, {.AgentRadius = 0.25f});
    // The two walls close the pen against the room's own sides. With the radius taken off, its
    // inside is an island from 2.25 to 4.75 on both axes.
    EXPECT_EQ(mesh.IslandCount(), 2);
    EXPECT_FALSE(mesh.Connected({-3, -3}, {3.5f, 3.5f}));
    EXPECT_TRUE(mesh.Connected({-3, -3}, {3.5f, -3}));
    struct Case {
        std::string Name;
        Vec2 To;
        NavPathStatus Strict, Lenient;
        Vec2 End; // where the lenient path ends
    };
    // The reachable mesh ends at 1.8 - 0.25 = 1.55 beside the pen and at -4.75 at the room's left
    // side. A goal a little off the mesh is moved onto it and still counts as complete: (-4.9, 0)
    // is 0.15 away. The goal in the pen's wall is about 0.35 from the mesh on both sides, and the
    // side that can be reached has to be chosen.
    const Case cases[] = {
        {"inside the pen", {3, 4}, NavPathStatus::NoPath, NavPathStatus::Partial, {1.55f, 4}},
        {"far outside the room", {-20, 0}, NavPathStatus::NoPath, NavPathStatus::Partial, {-4.75f, 0}},
        {"in the wall's margin", {-4.9f, 0}, NavPathStatus::Complete, NavPathStatus::Complete, {-4.75f, 0}},
        {"inside the pen's wall", {1.9f, 3}, NavPathStatus::Complete, NavPathStatus::Complete, {1.55f, 3}},
    };
    for (const Case& c : cases) {
        NavPath strict = mesh.FindPath({-3, -3}, c.To);
        NavPath lenient = mesh.FindPath({-3, -3}, c.To, {.AllowPartial = true});
        EXPECT_EQ(strict.Status, c.Strict) << c.Name;
        // NoPath goes with an empty list of corners, and any other status with a filled one.
        EXPECT_EQ(strict.Corners.empty(), c.Strict == NavPathStatus::NoPath) << c.Name;
        ASSERT_EQ(lenient.Status, c.Lenient) << c.Name;
        EXPECT_NEAR(glm::length(lenient.Corners.back() - c.End), 0.0f, 0.02f) << c.Name << ": " << Describe(lenient);
    }
    // AllowPartial doesn't help without a mesh to walk on or with a coordinate that is not finite;
    // these calls report no path.
    EXPECT_FALSE(NavMesh().FindPath({0, 0}, {1, 1}, {.AllowPartial = true}).Found());
    EXPECT_FALSE(mesh.FindPath({NAN, 0}, {1, 1}, {.AllowPartial = true}).Found());
    EXPECT_FALSE(mesh.FindPath({0, 0}, {INFINITY, 1}, {.AllowPartial = true}).Found());
    // Nothing walkable at all: no area, or an area that the radius eats up.
    NavArea thin;
    thin.Walk(Rect({0, 0}, {10, 0.4f}));
    // The strip is 0.4 high and loses 0.25 from above and from below, so nothing of it is left.
    EXPECT_TRUE(NavMesh::Build(thin, {}, {.AgentRadius = 0.25f}).Empty());
    EXPECT_TRUE(NavMesh::Build(NavArea{}, {}, {}).Empty());
}

TEST(NavMesh, AStartInsideAnObstacleLeavesByTheNearestPoint) {
    NavMesh mesh = NavMesh::Build(Room(), std::vector{NavShape::Box({0, 0}, {2, 2})}, {.AgentRadius = 0});
    // The start is 0.2 from the box's right side and 0.8 from its top, so the way out is (1, 0.2).
    // The path keeps the start as its first corner and the way out as its second.
    NavPath path = mesh.FindPath({0.8f, 0.2f}, {4, 0});
    ASSERT_EQ(path.Status, NavPathStatus::Complete);
    ASSERT_GE(path.Corners.size(), 3u);
    EXPECT_NEAR(glm::length(path.Corners[0] - Vec2(0.8f, 0.2f)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(path.Corners[1] - Vec2(1, 0.2f)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(path.Corners.back() - Vec2(4, 0)), 0.0f, 1e-4f);
}

TEST(NavMesh, NearestPoints) {
    NavMesh mesh = NavMesh::Build(Room(), std::vector{NavShape::Box({0, 0}, {2, 2})}, {.AgentRadius = 0.5f});
    struct Case {
        Vec2 Point;
        float MaxDistance;
        bool Found;
        Vec2 Expected;
    };
    // The box's side at 1 grows by the radius to 1.5, so (0.3, 0) is 1.2 from the mesh: within 2
    // but not within 1. From (7, 7) to the corner (4.5, 4.5) is 2.5 * sqrt(2) = 3.54, which lies
    // between the limits 3.6 and 3.5.
    const Case cases[] = {
        {{2, 2}, 1, true, {2, 2}},          // on the mesh: itself
        {{0.3f, 0}, 2, true, {1.5f, 0}},    // inside the grown obstacle: out to its edge
        {{0.3f, 0}, 1, false, {}},          // but not within 1
        {{6, 0}, 2, true, {4.5f, 0}},       // outside the room
        {{7, 7}, 3.6f, true, {4.5f, 4.5f}}, // diagonally outside, to the corner
        {{7, 7}, 3.5f, false, {}},          {{NAN, 0}, 100, false, {}},
    };
    for (const Case& c : cases) {
        std::optional<Vec2> found = mesh.Nearest(c.Point, c.MaxDistance);
        ASSERT_EQ(found.has_value(), c.Found) << c.Point.x << ", " << c.Point.y;
        if (found) {
            EXPECT_NEAR(glm::length(*found - c.Expected), 0.0f, 0.02f) << c.Point.x << ", " << c.Point.y;
        }
    }
    EXPECT_FALSE(NavMesh().Nearest({0, 0}));
}

TEST(NavMesh, TheBakerGivesWhatBuildingAnewGives) {
    NavArea area = Room();
    area.Block(Rect({-1, -5}, {1, -2}));
    NavBuildSettings settings{.AgentRadius = 0.3f};
    // One baker serves all the rounds below, so anything left over from an earlier set of
    // obstacles would show as a difference from the mesh built anew. Area and settings are given
    // once; each Bake call takes only the obstacles.
    NavMeshBaker baker(area, settings);
    for (float x : {-3.0f, -1.0f, 0.5f, 2.0f, 3.5f}) {
        // Each round moves both shapes and turns the box by x * 20 degrees, from -60 to 70, so no
        // two rounds cut the area in the same way.
        std::vector<NavShape> obstacles{NavShape::Box({x, 1}, {1.5f, 0.4f}, x * 20), NavShape::Circle({-x, 3}, 0.5f)};
        NavMesh cached = baker.Bake(obstacles);
        NavMesh fresh = NavMesh::Build(area, obstacles, settings);
        EXPECT_EQ(cached.CellCount(), fresh.CellCount()) << x;
        EXPECT_NEAR(cached.Area(), fresh.Area(), 1e-3f) << x;
        EXPECT_NEAR(cached.FindPath({-4, -4}, {4, 4}).Length(), fresh.FindPath({-4, -4}, {4, 4}).Length(), 1e-4f);
        // The obstacle is where it was asked to be: its centre is off the mesh, its side at the radius is on it.
        EXPECT_FALSE(cached.Contains({x, 1})) << x;
    }
    // Obstacles take their space from the area: an obstacle less, a bigger area.
    EXPECT_GT(baker.Bake().Area(), baker.Bake(std::vector{NavShape::Circle({3, -3}, 0.5f)}).Area() + 1);
}
