// Agents, obstacles and surfaces in a running scene: walking, arriving, warping, planning turns, and obstacles that
// move, grow and go.
#include "Engine/Navigation/NavAgent.hpp"
#include "Engine/Core/Tasks.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Navigation/NavObstacle.hpp"
#include "Engine/Navigation/NavSurface.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace Engine;

namespace {

// Gives the corners counter-clockwise from the lower left, which holds only while min is below max
// on both axes.
NavRing Rect(Vec2 min, Vec2 max) {
    return {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
}

// An L of corridors 1.2 wide: along the bottom from x 0 to 8, then up the right side to y 8.
NavArea Corridor() {
    NavArea area;
    // The two strips overlap in the square from x 6.8 to 8 and y 0 to 1.2, which joins them into
    // one walkable L.
    area.Walk(Rect({0, 0}, {8, 1.2f})).Walk(Rect({6.8f, 0}, {8, 8}));
    return area;
}

// Every test starts from an empty scene with physics off, and the helpers hang their nodes
// directly under its root. The scene and the physics switch are reached through static calls, so
// they outlive a fixture object and have to be put back in TearDown.
class NavAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("Navigation", [](Node&) {});
        SceneManager::Load("Navigation");
        Runtime::SetPhysicsEnabled(false);
        Frame();
    }
    void TearDown() override {
        SceneManager::UnloadAll();
        Runtime::SetPhysicsEnabled(true);
    }

    // A frame as the driver runs it: background work is waited for at its end.
    static void Frame(int count = 1) {
        // Waiting inside the loop, not after it, finishes the background work of one frame before
        // the next begins. Frame counts in the tests therefore don't depend on how fast a bake's
        // thread runs.
        for (int i = 0; i < count; ++i) {
            Runtime::Frame(Time::FrameSeconds);
            Tasks::WaitIdle();
        }
    }
    Node& Root() { return SceneManager::Current().Root(); }

    NavSurface& AddSurface(NavArea area) {
        Node& node = Root().AddChild("Surface");
        return node.Add<NavSurface>(std::move(area));
    }
    NavAgent& AddAgent(Vec2 at, float speed = 2, float radius = 0.25f) {
        Node& node = Root().AddChild("Agent");
        // The depth of 0.5 is there to be checked: walking moves only x and y, and the first test
        // expects z to come through unchanged.
        node.SetLocalPosition(Vec3(at, 0.5f));
        NavAgent& agent = node.Add<NavAgent>();
        agent.Speed = speed;
        agent.Radius = radius;
        return agent;
    }
    NavObstacle& AddObstacle(NavShape shape, Vec2 at) {
        Node& node = Root().AddChild("Obstacle");
        node.SetLocalPosition(Vec3(at, 0));
        return node.Add<NavObstacle>(shape);
    }

    // Frames until the agent has no way left to go, at most `limit`; the frames taken.
    static int WalkUntilArrived(NavAgent& agent, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frame();
            // Complete is required because an agent at the end of a partial path may also have
            // nothing left to walk without having reached its destination. The 1e-4 takes up
            // rounding in the remaining distance.
            if (!agent.PathPending() && agent.PathStatus() == NavPathStatus::Complete &&
                agent.RemainingDistance() <= agent.StoppingDistance + 1e-4f)
                return frame;
        }
        return -1;
    }
};

} // namespace

TEST_F(NavAgentTest, WalksRoundCornersAtItsSpeedAndArrives) {
    NavSurface& surface = AddSurface(Corridor());
    NavAgent& agent = AddAgent({0.5f, 0.6f}, 3);
    ASSERT_TRUE(agent.SetDestination({7.4f, 7.5f}));
    // SetDestination only asks for a path; the plan is made in a later frame. Until then the
    // remaining distance is infinite rather than 0, so a waiting agent can't be mistaken for one
    // that has arrived.
    EXPECT_TRUE(agent.PathPending());
    EXPECT_TRUE(std::isinf(agent.RemainingDistance()));
    Frame();
    ASSERT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    ASSERT_GE(agent.Corners().size(), 3u) << "the path turns the corner";
    // Measured once, now, as the yardstick for the whole walk: the corners still begin at the
    // starting point, although the agent has already taken its first step.
    float length = NavPath{NavPathStatus::Complete, agent.Corners()}.Length();
    Vec2 last = agent.Position();
    float walked = glm::length(last - Vec2(0.5f, 0.6f)); // it planned and took its first step in that frame
    float lastRemaining = agent.RemainingDistance();
    // Starts at 1 for the frame run above, whose step is already in walked, so distance and frame
    // count cover the same stretch.
    int frames = 1;
    // The walk is about 13 units, some 260 frames at speed 3, so the cap of 600 is reached only by
    // an agent that stalls. It turns an endless loop into a failed check.
    while (agent.RemainingDistance() > 1e-4f && frames < 600) {
        Frame();
        ++frames;
        float step = glm::length(agent.Position() - last);
        walked += step;
        EXPECT_LE(step, 3 * Time::FrameSeconds + 1e-4f);
        // Strictly less each frame: an agent that pauses or turns back fails here even if it
        // arrives in the end.
        EXPECT_LT(agent.RemainingDistance(), lastRemaining) << "frame " << frames;
        // 0.25 is the radius AddAgent gives by default. The mesh for that radius is already drawn
        // in from the walls, so a centre on it means the whole agent keeps clear of them.
        EXPECT_TRUE(surface.Mesh(0.25f).Contains(agent.Position())) << "frame " << frames;
        last = agent.Position();
        lastRemaining = agent.RemainingDistance();
    }
    EXPECT_NEAR(glm::length(agent.Position() - Vec2(7.4f, 7.5f)), 0.0f, 1e-4f);
    EXPECT_NEAR(walked, length, 0.01f); // chords of the frames that pass a corner cut it a little
    // At full speed all the way: the frames taken are the path's length over the speed.
    EXPECT_NEAR(static_cast<float>(frames), length / 3 / Time::FrameSeconds, 1.0f);
    // The node follows and keeps its depth; the agent stands once there.
    Vec3 node = agent.GetNode().WorldPosition();
    EXPECT_NEAR(glm::length(Vec2(node) - agent.Position()), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(node.z, 0.5f);
    Frame();
    // Checked one frame after arrival, because the arriving frame itself still moved the agent.
    EXPECT_EQ(agent.Velocity(), Vec2(0));
    EXPECT_EQ(agent.SteeringTarget(), agent.Position());
}

TEST_F(NavAgentTest, StoppingDistanceAndStoppedAgents) {
    AddSurface(Corridor());
    // The way to this destination is about 8.5 units long, so even a stopping distance of 4 leaves
    // a real walk before the agent halts.
    for (float stopping : {0.0f, 1.5f, 4.0f}) {
        NavAgent& agent = AddAgent({0.5f, 0.6f});
        agent.StoppingDistance = stopping;
        agent.SetDestination({7.4f, 3});
        ASSERT_GT(WalkUntilArrived(agent, 600), 0) << stopping;
        // The extra frames would show an agent creeping on after it came within range. The
        // remaining distance must then equal the stopping distance, not merely be below it.
        Frame(10);
        EXPECT_NEAR(agent.RemainingDistance(), stopping, 1e-3f) << stopping;
        agent.GetNode().Destroy();
        Frame();
    }
    NavAgent& agent = AddAgent({0.5f, 0.6f});
    agent.SetDestination({7.4f, 3});
    Frame(5);
    agent.IsStopped = true;
    // Compared exactly further down: a stopped agent must not drift at all. It keeps its path
    // meanwhile, so clearing IsStopped is enough to go on, with no new SetDestination.
    Vec2 held = agent.Position();
    Frame(30);
    EXPECT_EQ(agent.Position(), held);
    EXPECT_TRUE(agent.HasPath());
    agent.IsStopped = false;
    EXPECT_GT(WalkUntilArrived(agent, 600), 0);
    agent.ResetPath();
    EXPECT_FALSE(agent.HasDestination());
    // Without a destination the distance is 0, whereas infinity stands for a destination with no
    // path to it yet. Code that reads the distance alone has to keep the two apart.
    EXPECT_EQ(agent.RemainingDistance(), 0);
}

TEST_F(NavAgentTest, WarpingAndMovingTheNodePlanAgainFromThere) {
    AddSurface(Corridor());
    NavAgent& agent = AddAgent({0.5f, 0.6f});
    agent.SetDestination({7.4f, 7.5f});
    Frame(20);
    agent.Warp({7.4f, 5});
    EXPECT_EQ(agent.Position(), Vec2(7.4f, 5));
    // A warp keeps the destination but not the old plan, which began somewhere else. The node has
    // moved at once, while the new path waits for the next frame.
    EXPECT_TRUE(agent.PathPending());
    EXPECT_NEAR(glm::length(Vec2(agent.GetNode().WorldPosition()) - Vec2(7.4f, 5)), 0.0f, 1e-5f);
    Frame();
    EXPECT_EQ(agent.Corners().front(), Vec2(7.4f, 5));
    // The warp and the destination share x 7.4 in the upright corridor, so the path is just its
    // two ends.
    EXPECT_EQ(agent.Corners().size(), 2u) << "straight up from the warp";
    // From y 5 to 7.5 at 2 a second takes 1.25 seconds, or 75 frames at 60 a second. The tolerance
    // of 2 covers the step already taken in the frame above.
    EXPECT_NEAR(WalkUntilArrived(agent, 600), 75, 2) << "2.5 units at 2 a second";

    // Someone moves the node: the agent starts from there. Off the mesh, it first steps back onto it.
    agent.SetDestination({0.5f, 0.6f});
    Frame();
    agent.GetNode().SetWorldPosition(Vec3(4, -1, 0.5f));
    Frame();
    // Three corners at least: the place off the mesh, the point where the agent gets back on, and
    // the destination.
    ASSERT_GE(agent.Corners().size(), 3u);
    EXPECT_EQ(agent.Corners()[0], Vec2(4, -1));
    // The corridor's lower wall is at y 0, so for a radius of 0.25 the mesh begins at y 0.25,
    // straight above the place the node was put.
    EXPECT_NEAR(glm::length(agent.Corners()[1] - Vec2(4, 0.25f)), 0.0f, 0.01f);
    EXPECT_GT(WalkUntilArrived(agent, 600), 0);
    EXPECT_NEAR(glm::length(agent.Position() - Vec2(0.5f, 0.6f)), 0.0f, 1e-4f);
}

TEST_F(NavAgentTest, PlansBeyondTheFrameBudgetWaitAFrame) {
    NavSurface& surface = AddSurface(Corridor());
    // With room for one plan a frame, two requests made in the same frame can't both be answered
    // in it.
    surface.MaxPlansPerFrame = 1;
    NavAgent& first = AddAgent({0.5f, 0.6f});
    NavAgent& second = AddAgent({1.5f, 0.6f});
    first.SetDestination({7.4f, 7});
    second.SetDestination({7.4f, 6});
    Frame();
    // Unequal flags mean exactly one agent is still waiting. The test doesn't fix which one, so it
    // holds whatever order the agents are served in.
    EXPECT_NE(first.PathPending(), second.PathPending()) << "one planned, one waits";
    NavAgent& waiting = first.PathPending() ? first : second;
    EXPECT_TRUE(std::isinf(waiting.RemainingDistance()));
    EXPECT_EQ(waiting.Velocity(), Vec2(0));
    Frame();
    EXPECT_FALSE(first.PathPending());
    EXPECT_FALSE(second.PathPending());
    // The same destination again keeps the path; a new one asks again.
    first.SetDestination({7.4f, 7});
    // No frame has run since the call, so this shows that repeating a destination doesn't even
    // raise a new request. Code may therefore set the same target every frame without using up the
    // planning budget.
    EXPECT_FALSE(first.PathPending());
    first.SetDestination({7.4f, 6.5f});
    EXPECT_TRUE(first.PathPending());
}

TEST_F(NavAgentTest, AnObstacleThatClosesTheWayAndOpensItAgain) {
    NavSurface& surface = AddSurface(Corridor());
    NavAgent& agent = AddAgent({0.5f, 0.6f}, 3);
    agent.SetDestination({7.4f, 7.5f});
    Frame();
    // A door drops across the bottom corridor ahead of the agent.
    NavObstacle& door = AddObstacle(NavShape::Box({0, 0}, {0.4f, 3}), {4, 0.6f});
    // The door spans x 3.8 to 4.2 and y -0.9 to 2.1, sealing the corridor. The agent can get to x
    // 3.8 - 0.25 = 3.55, about 3 units from its start, and these 60 frames at speed 3 are just
    // enough to take it there.
    Frame(60);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
    EXPECT_LT(agent.Position().x, 4 - 0.2f - 0.25f + 1e-3f) << "waits before the door";
    EXPECT_GT(agent.Position().x, 3.4f) << "as near as it can get";
    // The door slides away upwards; the agent goes on.
    for (int i = 0; i < 30; ++i) {
        // The door's lower side is at 0.2 * i - 0.9, so it rises past the corridor's top at 1.2
        // from the eleventh step on. At x 4 it never touches the upright corridor, which begins at
        // 6.8.
        door.GetNode().SetLocalPosition(Vec3(4, 0.6f + 0.2f * static_cast<float>(i), 0));
        Frame();
    }
    EXPECT_GT(WalkUntilArrived(agent, 600), 0);
    EXPECT_NEAR(glm::length(agent.Position() - Vec2(7.4f, 7.5f)), 0.0f, 1e-4f);
    EXPECT_GT(surface.Version(), 2u);
}

TEST_F(NavAgentTest, AnObstacleLandingOnTheAgentDoesNotStrandIt) {
    NavArea room;
    room.Walk(Rect({-5, -5}, {5, 5}));
    NavSurface& surface = AddSurface(room);
    NavAgent& agent = AddAgent({-4, 0}, 1);
    agent.SetDestination({4, 0});
    // One second at speed 1 brings the agent to about x -3, already within the crate's width of
    // -3.6 to -1.6.
    Frame(60);
    // A crate slides down onto the agent's line and comes to rest over it, its lower side just below the agent, then
    // drifts the same way as the agent, slower.
    NavObstacle& crate = AddObstacle(NavShape::Box({0, 0}, {2, 2}), {-2.6f, 4});
    int covered = 0, longestCovered = 0;
    bool arrived = false;
    int frame = 0;
    // The remaining 7 units take about 7 seconds at speed 1. The loop allows 20 so that a late
    // arrival can be told from none, while the check below asks for less than 12.
    for (; frame < 60 * 20 && !arrived; ++frame) {
        float t = static_cast<float>(frame) * Time::FrameSeconds;
        // The crate falls from 4 at 6 a second and is held at 1 from half a second on. Its lower
        // side is then at y 0 and, grown by the agent's radius, at -0.25, so an agent walking
        // along y 0 ends up a quarter unit inside.
        float y = std::max(1.0f, 4 - 6 * t);
        // Stands still for the first second, then moves on at 0.5 a second, half the agent's
        // speed.
        float x = -2.6f + std::max(0.0f, t - 1) * 0.5f;
        crate.GetNode().SetLocalPosition(Vec3(x, y, 0));
        Frame();
        arrived = agent.PathStatus() == NavPathStatus::Complete && agent.RemainingDistance() < 1e-3f;
        // Counts frames in a row off the mesh and starts again at 0 once the agent is back on it,
        // so several short touches don't add up to one long one.
        covered = surface.Mesh(agent.Radius).Contains(agent.Position()) ? 0 : covered + 1;
        longestCovered = std::max(longestCovered, covered);
    }
    EXPECT_TRUE(arrived) << "at " << agent.Position().x << ", " << agent.Position().y;
    EXPECT_NEAR(glm::length(agent.Position() - Vec2(4, 0)), 0.0f, 1e-3f);
    EXPECT_LT(frame, 60 * 12);
    // Out from under it by the nearest side (a quarter unit down) rather than through it (most of a unit on).
    EXPECT_GT(longestCovered, 0) << "the crate did land on the agent";
    // A quarter unit at speed 1 takes 15 frames. The limit of 30 leaves time to notice the crate
    // and plan, but not to cross it.
    EXPECT_LT(longestCovered, 30);
}

TEST_F(NavAgentTest, ObstaclesRebuildOnlyForChangesPastTheirThreshold) {
    NavArea room;
    room.Walk(Rect({-5, -5}, {5, 5}));
    NavSurface& surface = AddSurface(room);
    // With no interval and no background bake, a change that counts shows in the very next Mesh()
    // call, so each step below can be judged on its own.
    surface.RebuildInterval = 0;
    surface.BakeInBackground = false;
    float open = surface.Mesh().Area();
    NavObstacle& obstacle = AddObstacle(NavShape::Box({0, 0}, {1, 1}), {0, 0});
    obstacle.MoveThreshold = 0.1f;
    Frame();
    float carved = surface.Mesh().Area();
    EXPECT_LT(carved, open - 1);
    std::uint64_t version = surface.Version();
    // A change to make and whether it must lead to a rebuild. The steps run in order on one
    // obstacle, each starting from what the last one left: the slight turn, for example, happens
    // at x 0.2.
    struct Step {
        std::string Name;
        std::function<void(Node&, NavObstacle&)> Change;
        bool Rebuilds;
    };
    // The threshold is 0.1, so a shift of 0.05 is let pass and one of 0.2 is not. For turns, a
    // corner of the 1 x 1 box lies 0.71 from its centre and travels about 0.06 at 5 degrees but
    // 0.25 at 20.
    const Step steps[] = {
        {"a nudge", [](Node& n, NavObstacle&) { n.SetLocalPosition(Vec3(0.05f, 0, 0)); }, false},
        {"a move", [](Node& n, NavObstacle&) { n.SetLocalPosition(Vec3(0.2f, 0, 0)); }, true},
        {"a slight turn", [](Node& n, NavObstacle&) { n.SetRotationZ(5); }, false},
        {"a turn", [](Node& n, NavObstacle&) { n.SetRotationZ(20); }, true},
        {"a bigger box",
         [](Node&, NavObstacle& o) {
             o.SetBox({3, 1});
         },
         true},
        {"scaled up", [](Node& n, NavObstacle&) { n.SetLocalScale(Vec3(1.5f, 1.5f, 1)); }, true},
        {"turned off", [](Node& n, NavObstacle&) { n.SetActive(false); }, true},
        {"turned on", [](Node& n, NavObstacle&) { n.SetActive(true); }, true},
        {"a circle", [](Node&, NavObstacle& o) { o.SetCircle(0.5f); }, true},
    };
    for (const Step& step : steps) {
        step.Change(obstacle.GetNode(), obstacle);
        Frame();
        surface.Mesh();
        // Checks both ways: a needless rebuild fails as surely as a missed one. The version is
        // then taken afresh so that each step is compared with the one before it.
        EXPECT_EQ(surface.Version() != version, step.Rebuilds) << step.Name;
        version = surface.Version();
    }
    obstacle.GetNode().SetActive(false);
    EXPECT_NEAR(surface.Mesh().Area(), open, 1e-3f);
    // A scaled box is cut at its world size: 3 x 1 scaled by 1.5, grown by the radius.
    obstacle.GetNode().SetActive(true);
    obstacle.SetBox({3, 1});
    surface.Mesh();
    // The box still stands at (0.2, 0), turned by 20 degrees. Scaled, it reaches 3 * 1.5 / 2 =
    // 2.25 along its length, so a point at 2.4 is covered only by the scaled box plus the radius;
    // unscaled it would end at 1.5.
    EXPECT_FALSE(
        surface.Mesh().Contains(Vec2(0.2f, 0) + Vec2(std::cos(20 * DegToRad), std::sin(20 * DegToRad)) * 2.4f));
    obstacle.GetNode().Destroy();
    Frame();
    EXPECT_NEAR(surface.Mesh().Area(), open, 1e-3f);
}

TEST_F(NavAgentTest, RebuildsWaitForTheirInterval) {
    NavArea room;
    room.Walk(Rect({-5, -5}, {5, 5}));
    NavSurface& surface = AddSurface(room);
    surface.RebuildInterval = 0.5f;
    surface.BakeInBackground = false;
    surface.Mesh();
    NavObstacle& obstacle = AddObstacle(NavShape::Circle({0, 0}, 0.5f), {0, 0});
    Frame();
    surface.Mesh();
    std::uint64_t version = surface.Version();
    // Two seconds over an interval of 0.5 make 4 rebuilds. One more or less is accepted, because
    // the loop may begin anywhere within an interval.
    int rebuilds = 0;
    for (int i = 0; i < 120; ++i) {
        obstacle.GetNode().SetLocalPosition(Vec3(std::sin(static_cast<float>(i) * 0.1f) * 3, 0, 0));
        Frame();
        surface.Mesh();
        rebuilds += surface.Version() != version;
        version = surface.Version();
    }
    // Two seconds of an obstacle moving every frame: one rebuild each half second.
    EXPECT_GE(rebuilds, 3);
    EXPECT_LE(rebuilds, 5);
}

TEST_F(NavAgentTest, EachRadiusHasItsOwnMesh) {
    NavArea area;
    // The two blocks form one wall with an opening from y 2 to 3. A radius of 0.3 leaves 0.4 of it
    // to walk through, while 0.7 would need an opening of 1.4.
    area.Walk(Rect({-5, -5}, {5, 5})).Block(Rect({-0.25f, -5}, {0.25f, 2})).Block(Rect({-0.25f, 3}, {0.25f, 5}));
    AddSurface(area);
    NavAgent& small = AddAgent({-3, 0}, 4, 0.3f);
    NavAgent& large = AddAgent({-3, 0}, 4, 0.7f);
    small.SetDestination({3, 0});
    large.SetDestination({3, 0});
    EXPECT_GT(WalkUntilArrived(small, 600), 0) << "a gap of 1 lets a radius of 0.3 through";
    Frame(60);
    EXPECT_EQ(large.PathStatus(), NavPathStatus::Partial) << "but not one of 0.7";
    // The wall's near side is at x -0.25, so this agent can get no closer than -0.95; the bound
    // allows a little more.
    EXPECT_LT(large.Position().x, -0.9f);
}

TEST_F(NavAgentTest, WithoutAnEnabledSurfaceAgentsStand) {
    NavAgent& agent = AddAgent({0.5f, 0.6f});
    EXPECT_FALSE(agent.SetDestination({7, 7})) << "no surface";
    EXPECT_FALSE(agent.CalculatePath({7, 7}).Found());
    NavSurface& surface = AddSurface(Corridor());
    // Found without a frame in between, and for an agent that is older than the surface: the order
    // in which the two are added doesn't matter.
    EXPECT_EQ(agent.Surface(), &surface);
    EXPECT_TRUE(agent.SetDestination({7.4f, 7}));
    // CalculatePath answers at once, without waiting for a frame as SetDestination does.
    EXPECT_TRUE(agent.CalculatePath({7.4f, 7}).Found());
    // A destination that isn't a number is refused and the previous one stays, which is why the
    // agent can still arrive further down.
    EXPECT_FALSE(agent.SetDestination({NAN, 7}));
    Frame(10);
    Vec2 at = agent.Position();
    surface.SetEnabled(false);
    EXPECT_EQ(agent.Surface(), nullptr);
    Frame(10);
    EXPECT_EQ(agent.Position(), at);
    surface.SetEnabled(true);
    // No destination is set again after the surface comes back: the agent kept its own while it
    // had nothing to walk on.
    EXPECT_GT(WalkUntilArrived(agent, 600), 0);
    // The area can be changed and built again.
    surface.Area = NavArea{};
    surface.Build();
    EXPECT_TRUE(surface.Mesh().Empty());
    agent.SetDestination({0.5f, 0.6f});
    Frame();
    // An empty mesh has no nearest point to offer, so not even a partial path comes back. The
    // distance stays infinite, which keeps this from looking like an arrival.
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::NoPath);
    EXPECT_TRUE(std::isinf(agent.RemainingDistance()));
}

TEST_F(NavAgentTest, BackgroundBakesKeepTheOldMeshUntilTheNewOneIsReady) {
    NavArea room;
    room.Walk(Rect({-5, -5}, {5, 5}));
    NavSurface& surface = AddSurface(room);
    surface.RebuildInterval = 0;
    // This reference is held across the bakes and read again after them, so the surface has to put
    // a new result into the same mesh object instead of handing out another one.
    const NavMesh& mesh = surface.Mesh();
    float open = mesh.Area();
    std::uint64_t version = surface.Version();
    NavObstacle& crate = AddObstacle(NavShape::Box({0, 0}, {2, 2}), {1, 1});
    // Asking for the mesh is what starts the bake. Frame() can't be used here, since it waits for
    // background work and the bake would be over before it could be seen.
    surface.Mesh();
    EXPECT_TRUE(surface.Baking());
    EXPECT_EQ(surface.Version(), version) << "the old mesh stays in use meanwhile";
    EXPECT_NEAR(mesh.Area(), open, 1e-3f);
    Tasks::WaitIdle();
    // With the background work done, asking again lets the surface take up the result, which
    // counts as exactly one new version.
    surface.Mesh();
    EXPECT_FALSE(surface.Baking());
    EXPECT_EQ(surface.Version(), version + 1);
    std::vector<NavShape> crates{NavShape::Box({1, 1}, {2, 2})};
    // The crate's shape is centred on its own node, which stands at (1, 1), so a direct build with
    // the box placed there must give the same area.
    EXPECT_NEAR(mesh.Area(), NavMesh::Build(room, crates, surface.Settings).Area(), 1e-3f);
    // A second radius joins with the same obstacles.
    EXPECT_FALSE(surface.Mesh(0.6f).Contains({1, 1}));
    // A surface may go while its bake runs; and Build() drops a bake under way.
    crate.GetNode().SetLocalPosition(Vec3(-2, -2, 0));
    surface.Mesh();
    EXPECT_TRUE(surface.Baking());
    // Build() finishes before it returns and uses the crate's present place, so the mesh is
    // already cut at (-2, -2) in the check below.
    surface.Build();
    EXPECT_FALSE(surface.Baking());
    EXPECT_FALSE(surface.Mesh().Contains({-2, -2}));
    crate.GetNode().SetLocalPosition(Vec3(2, -2, 0));
    surface.Mesh();
    // Nothing is checked after this: the test passes if the running bake gets through the end of
    // its surface without a crash.
    surface.GetNode().Destroy();
    Frame(2);
}

TEST_F(NavAgentTest, AGivenSurfaceIsTheOneWalked) {
    NavSurface& corridor = AddSurface(Corridor());
    NavArea far;
    far.Walk(Rect({20, 0}, {30, 10}));
    NavSurface& room = AddSurface(far);
    NavAgent& agent = AddAgent({22, 5});
    // The agent stands in the second area, yet the corridor is chosen: the default goes by order,
    // not by where the agent is.
    EXPECT_EQ(agent.Surface(), &corridor) << "the first enabled surface by default";
    agent.SetSurface(&room);
    agent.SetDestination({28, 5});
    EXPECT_GT(WalkUntilArrived(agent, 600), 0);
    EXPECT_EQ(agent.Corners().size(), 2u);
    room.SetEnabled(false);
    EXPECT_EQ(agent.Surface(), nullptr) << "a disabled surface is not swapped for another";
    room.GetNode().Destroy();
    // The destroyed surface is looked for only after a frame, which gives the removal time to take
    // effect.
    Frame();
    EXPECT_EQ(agent.Surface(), &corridor) << "once it is gone, the first enabled one";
}
