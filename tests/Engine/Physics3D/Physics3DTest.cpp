// The 3D physics as the table and course games use it: a planar table of equal balls pushed into a bed, and a true
// 3D course with gravity, triggers and pairs that ignore each other. Each test builds a small scene and steps it
// frame by frame, one physics step a frame.
#include "Engine/Physics3D/Physics3D.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

std::vector<std::string> heard;

// Writes down what its node hears as "receiver event other" and hands the event on to Then, if
// set. Begins keeps the contacts themselves, for tests that check normals, points or velocities.
// Stay events of solid contacts are not recorded.
class Listener : public Component, public ContactListener3D {
public:
    std::function<void(const std::string& event, const Contact3D& contact)> Then;
    std::vector<Contact3D> Begins;

    void OnContactBegin(const Contact3D& c) override {
        // Stored before Then runs, so the copy holds the contact as it was delivered, whatever the
        // callback does to the bodies.
        Begins.push_back(c);
        Note("Begin", c);
    }
    void OnContactEnd(const Contact3D& c) override { Note("End", c); }
    void OnTriggerBegin(const Contact3D& c) override { Note("TriggerBegin", c); }
    void OnTriggerStay(const Contact3D& c) override { Note("TriggerStay", c); }
    void OnTriggerEnd(const Contact3D& c) override { Note("TriggerEnd", c); }

private:
    void Note(const std::string& event, const Contact3D& contact) {
        // A contact without an other collider is written with "-".
        heard.push_back(GetNode().Name() + " " + event + " " + (contact.Other ? contact.Other->GetNode().Name() : "-"));
        if (Then)
            Then(event, contact);
    }
};

// The table's rule before each solve: balls are pushed into the bed (+z) and never leave it upwards or sink fast.
class IntoTheBed : public Component {
public:
    void OnPhysicsStep() override {
        auto& body = *GetNode().Get<Rigidbody3D>();
        // A potted ball is made kinematic and parked; without this return it would still be pushed
        // and have its velocity set.
        if (body.IsKinematic())
            return;
        // Stands in for gravity, which the table scene sets to zero, and gives the bed something
        // to press against for friction.
        body.AddForce({0, 0, 9.81f});
        Vec3 v = body.Velocity();
        // The lower bound 0 takes away motion out of the bed, since -z is up here; the upper bound
        // 0.1 limits how hard a ball can be driven into it. Only z changes, so play across the
        // table is untouched.
        v.z = std::clamp(v.z, 0.0f, 0.1f);
        body.SetVelocity(v);
    }
};

// Counts exact matches since heard was last cleared, so "Ball Begin Bed" is not found by a shorter
// text.
int Count(const std::string& line) {
    return static_cast<int>(std::count(heard.begin(), heard.end(), line));
}

class Physics3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("Physics3D", [](Node&) {});
        SceneManager::Load("Physics3D");
        Runtime::SetPhysicsEnabled(true);
        // Opens the loaded scene without stepping it. The journal is cleared afterwards, so events
        // from the opening do not reach the test.
        Runtime::Frame(0);
        heard.clear();
        sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error)
                errors_.emplace_back(text);
        });
    }
    void TearDown() override {
        SceneManager::Register("Empty3D", [](Node&) {});
        // Replacing the scene makes its PhysicsSettings3D go, which brings the gravity back; the
        // check below therefore has to follow this load and its frame. The log sink stays until
        // then and also catches errors raised while the scene closes.
        SceneManager::Load("Empty3D");
        Runtime::Frame(0);
        Log::RemoveSink(sink_);
        EXPECT_EQ(Physics3D::Gravity(), Physics3D::DefaultGravity) << "a test left its gravity behind";
        // The check above does not stop the function, so a failing test still leaves the defaults
        // behind for the next one.
        Physics3D::SetGravity(Physics3D::DefaultGravity);
        Physics3D::SetStep(0.02f);
        EXPECT_TRUE(errors_.empty()) << errors_.front();
    }

    static Node& Root() { return SceneManager::Current().Root(); }
    static void Steps(int count = 1) {
        // A frame exactly as long as the step advances the simulation once. Step() is read each
        // time, so a step changed by the test is followed.
        for (int i = 0; i < count; ++i)
            Runtime::Frame(Physics3D::Step());
    }
    // Settings for this scene alone: they go with it.
    static void Settings(Vec3 gravity, float step) {
        auto& settings = Root().AddChild("Settings").Add<PhysicsSettings3D>();
        settings.Gravity = gravity;
        settings.Step = step;
        // The fields are filled in after the component was added, so they are applied explicitly.
        settings.Apply();
    }
    // Has no Rigidbody3D, so it is static scenery; tests use it for grounds, walls and, with the
    // trigger flag, zones.
    static Node& Box(const std::string& name, Vec3 at, Vec3 size, PhysicsMaterial3D material = {}) {
        Node& node = Root().AddChild(name);
        node.SetLocalPosition(at);
        auto& box = node.Add<BoxCollider3D>();
        box.SetSize(size);
        box.SetMaterial(material);
        return node;
    }
    // Unlike Box, this comes with a body, which is dynamic until a test changes its type.
    static Node& Ball(const std::string& name, Vec3 at, float radius, PhysicsMaterial3D material = {}) {
        Node& node = Root().AddChild(name);
        node.SetLocalPosition(at);
        node.Add<Rigidbody3D>();
        auto& sphere = node.Add<SphereCollider3D>();
        sphere.SetRadius(radius);
        sphere.SetMaterial(material);
        return node;
    }
    // Dereferences without a check: the node must have a body, so this must not be used between
    // removing one and adding another.
    static Rigidbody3D& Body(Node& node) { return *node.Get<Rigidbody3D>(); }
    // Looks the collider up by its base type, so it works for box, sphere and mesh alike.
    static Collider3D& Shape(Node& node) { return *node.Get<Collider3D>(); }

    std::vector<std::string> errors_;
    int sink_ = 0;
};

// --- The table ---------------------------------------------------------------------------------------------------

constexpr float R = 0.5f;
// The space left between neighbouring balls in the rack, so that they start without touching.
constexpr float Gap = 0.014f;

// A bed under z = R (+z into it) and four cushions around a 20 x 10 table.
void Table(const std::function<Node&(const std::string&, Vec3, Vec3, PhysicsMaterial3D)>& box) {
    // Centre at z = 1 and thickness 1 put the bed's face at z = 0.5, so a ball of radius R centred
    // at z = 0 just rests on it.
    box("Bed", {0, 0, R + 0.5f}, {22, 12, 1}, {.Friction = 0.2f});
    const PhysicsMaterial3D cushion{.Friction = 0.2f, .Bounce = 0.8f};
    // Inner faces are at 10.1 - 0.1 = 10 and, for top and bottom, 5.1 - 0.1 = 5. The cushions run
    // past each other at the corners, leaving no opening there.
    box("Right", {10.1f, 0, 0}, {0.2f, 12, 2}, cushion);
    box("Left", {-10.1f, 0, 0}, {0.2f, 12, 2}, cushion);
    box("Top", {0, 5.1f, 0}, {22, 0.2f, 2}, cushion);
    box("Bottom", {0, -5.1f, 0}, {22, 0.2f, 2}, cushion);
}

// Builds a triangle of 1 + 2 + 3 + 4 + 5 = 15 balls with the apex, Ball0, at x = 3, pointing at
// -x.
std::vector<Node*> Rack(const std::function<Node&(const std::string&, Vec3)>& ball) {
    std::vector<Node*> balls;
    // The distance between neighbours is 1.014. Rows lie 1.014 x 0.866 (the sine of 60 degrees)
    // apart and are shifted by half a ball, so neighbours in adjacent rows are 1.014 apart as
    // well.
    const float step = 2 * R + Gap;
    for (int row = 0; row < 5; ++row)
        for (int i = 0; i <= row; ++i)
            balls.push_back(&ball("Ball" + std::to_string(balls.size()),
                                  {3 + row * step * 0.8660254f, (i - row * 0.5f) * step, 0}));
    return balls;
}

// Smallest distance between two centres; below 2 * R the balls overlap. With fewer than two balls
// it returns 1e9.
float ClosestPair(const std::vector<Node*>& balls) {
    float closest = 1e9f;
    for (std::size_t i = 0; i < balls.size(); ++i)
        for (std::size_t j = i + 1; j < balls.size(); ++j)
            closest = std::min(closest, glm::distance(balls[i]->WorldPosition(), balls[j]->WorldPosition()));
    return closest;
}

class Table3DTest : public Physics3DTest {
protected:
    void SetUp() override {
        // The base must open the scene first: Settings and Table add their nodes to the current
        // root.
        Physics3DTest::SetUp();
        // No gravity: IntoTheBed on each ball does the pressing.
        Settings({0, 0, 0}, 0.01f);
        Table([](const std::string& n, Vec3 at, Vec3 size, PhysicsMaterial3D m) -> Node& {
            Node& node = Box(n, at, size, m);
            // Moves the table off the balls' default layer, so the two can be told apart by layer.
            node.SetLayer(1);
            return node;
        });
    }
    static Node& TableBall(const std::string& name, Vec3 at) {
        Node& node = Ball(name, at, R, {.Friction = 0.2f, .Bounce = 0.95f});
        node.Add<IntoTheBed>();
        node.Add<Listener>();
        Body(node).SetDrag(0.2f);
        return node;
    }
};

TEST_F(Table3DTest, ARackSettlesWithoutOverlapAndABreakScattersItWithoutTunnelling) {
    std::vector<Node*> balls = Rack([](const std::string& n, Vec3 at) -> Node& { return TableBall(n, at); });
    std::vector<Vec3> racked;
    for (Node* ball : balls)
        racked.push_back(ball->WorldPosition());
    // One second at 0.01 a step, in which the rack must neither creep nor close its gaps.
    Steps(100);
    for (std::size_t i = 0; i < balls.size(); ++i)
        EXPECT_LT(glm::distance(balls[i]->WorldPosition(), racked[i]), 0.002f) << balls[i]->Name();
    // At least nine tenths of the gap must remain: 1 + 0.0126.
    EXPECT_GT(ClosestPair(balls), 2 * R + Gap * 0.9f);
    for (const std::string& line : heard)
        EXPECT_EQ(line.find("Ball", line.find(' ') + 1), std::string::npos) << "racked balls touched: " << line;

    // The break: the cue ball at the top speed, timed to arrive at the end of a step.
    Node& cue = TableBall("Cue", {-6, 0.02f, 0});
    // Appended last, so indices 0 to 14 still match racked while the checks on the table's limits
    // include the cue ball.
    balls.push_back(&cue);
    Body(cue).SetVelocity({75, 0, 0});
    float closest = 1e9f;
    for (int i = 0; i < 300; ++i) {
        Steps();
        closest = std::min(closest, ClosestPair(balls));
        for (Node* ball : balls) {
            const Vec3 p = ball->WorldPosition();
            // A centre can get to 10 - 0.5 = 9.5 along x and 4.5 along y; 0.05 is allowed for
            // sinking into a cushion. Checked after each step, so a ball that slips out and
            // returns is still caught.
            ASSERT_TRUE(std::abs(p.x) < 10 - R + 0.05f && std::abs(p.y) < 5 - R + 0.05f)
                << ball->Name() << " left the table at step " << i << ": " << p.x << ", " << p.y;
            ASSERT_LT(std::abs(p.z), 0.05f) << ball->Name() << " left the bed";
        }
    }
    // Taken over the whole run, not just at the end: at no step may two centres have come nearer
    // than 0.9, a tenth of a ball's width.
    EXPECT_GT(closest, 2 * R - 0.1f) << "balls sank into each other";
    int moved = 0;
    // Runs over racked, which leaves the cue ball out of the count.
    for (std::size_t i = 0; i < racked.size(); ++i)
        moved += glm::distance(balls[i]->WorldPosition(), racked[i]) > 1.0f;
    EXPECT_GE(moved, 10) << "the rack did not scatter";
    EXPECT_EQ(Count("Cue Begin Ball0"), 1) << "the cue ball strikes the apex once";
    for (Node* ball : balls)
        EXPECT_EQ(Count(ball->Name() + " Begin Bed") - Count(ball->Name() + " End Bed"), 1) << ball->Name();
}

TEST_F(Table3DTest, AFastBallAgainstACushionNeverTunnels) {
    struct Case {
        Vec3 Velocity;
        float Step;
        const char* Cushion;
    };
    // Each velocity times its step gives the distance covered in one step. For the angled shot, y
    // reaches 4.5 after 0.1 s and x reaches 9.5 only after 0.158 s, so Top must be met first.
    const Case cases[] = {
        {{75, 0, 0}, 0.01f, "Right"},   // 0.75 a step: more than the cushion is thick
        {{-75, 0, 0}, 0.02f, "Left"},   // 1.5 a step: more than the ball is wide
        {{60, 45, 0}, 0.01f, "Top"},    // at an angle, into the top cushion first
        {{0, -150, 0}, 0.01f, "Bottom"} // twice the top speed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Cushion);
        heard.clear();
        // Overrides the step set for the scene, case by case; TearDown sets it back.
        Physics3D::SetStep(c.Step);
        Node& ball = TableBall("Ball", {0, 0, 0});
        Body(ball).SetVelocity(c.Velocity);
        for (int i = 0; i < 40; ++i) {
            Steps();
            const Vec3 p = ball.WorldPosition();
            ASSERT_TRUE(std::abs(p.x) < 10 - R + 0.05f && std::abs(p.y) < 5 - R + 0.05f)
                << "through the cushion at step " << i << ": " << p.x << ", " << p.y;
        }
        std::vector<std::string> cushions;
        for (const std::string& line : heard)
            if (line.find("Begin") != std::string::npos && line.find("Bed") == std::string::npos)
                cushions.push_back(line);
        ASSERT_FALSE(cushions.empty());
        EXPECT_EQ(cushions.front(), std::string("Ball Begin ") + c.Cushion) << "it bounced off the first it met";
        // The step after the destruction clears the table before the next case places its ball on
        // the same spot.
        ball.Destroy();
        Steps();
    }
}

TEST_F(Table3DTest, APottedBallSwitchedToKinematicReadsZeroAndStaysPut) {
    Node& ball = TableBall("Ball", {0, 0, 0});
    Body(ball).SetVelocity({20, 0, 0});
    Steps(5);
    // Bed friction and drag have taken some of the 20, but the ball must still be clearly moving,
    // or the zero read below would prove nothing.
    ASSERT_GT(Body(ball).Velocity().x, 15);
    Body(ball).SetType(BodyType3D::Kinematic);
    // Read with no step in between: the change of type itself drops the velocity.
    EXPECT_EQ(Body(ball).Velocity(), Vec3(0)) << "at once";
    ball.SetWorldPosition(Vec3(-8, 4, 0)); // parked in the tray
    Steps(20);
    EXPECT_EQ(Body(ball).Velocity(), Vec3(0));
    // Compared exactly: nothing may move a kinematic body that has no velocity, not even
    // IntoTheBed, which skips it.
    EXPECT_EQ(ball.WorldPosition(), Vec3(-8, 4, 0));

    // Respotted: dynamic again, at rest where it was put, then a centre impulse moves it by impulse / mass.
    ball.SetWorldPosition(Vec3(-5, 0, 0));
    Body(ball).SetType(BodyType3D::Dynamic);
    Steps();
    // Not exactly zero, because IntoTheBed may leave up to 0.1 along z.
    EXPECT_LT(glm::length(Body(ball).Velocity()), 0.11f);
    Body(ball).SetMass(2);
    Body(ball).AddForce({6, 0, 0}, ForceMode3D::Impulse);
    Steps();
    // Impulse 6 over mass 2 gives a speed of 3; the tolerance covers one step of friction and
    // drag.
    EXPECT_NEAR(Body(ball).Velocity().x, 3, 0.05f);
    EXPECT_NEAR(Body(ball).Velocity().y, 0, 0.01f);
}

TEST_F(Table3DTest, ContactBeginGoesToBothBallsAfterTheSolveAndMayStopThem) {
    Node& a = TableBall("A", {-2, 0, 0});
    Node& b = TableBall("B", {2, 0, 0});
    Body(a).SetVelocity({10, 0, 0});
    // Both stop dead whatever the solver gave them.
    for (Node* ball : {&a, &b})
        ball->Get<Listener>()->Then = [ball](const std::string& event, const Contact3D& contact) {
            // Bed and cushions have no body, so OtherBody is null for them and only a meeting with
            // the other ball stops this one. The pointer is captured by value, so each closure
            // keeps its own ball.
            if (event == "Begin" && contact.OtherBody) {
                // Holds only because the event comes after the solve, which would otherwise write
                // its own result over these zeros.
                Body(*ball).SetVelocity(Vec3(0));
                Body(*ball).SetAngularVelocity(Vec3(0));
            }
        };
    // A has 3 units to go before the surfaces meet, about 30 steps at speed 10, so 60 leave time
    // to see that both stay stopped.
    Steps(60);
    EXPECT_EQ(Count("A Begin B"), 1);
    EXPECT_EQ(Count("B Begin A"), 1);
    const auto& begins = a.Get<Listener>()->Begins;
    // A's first begin may well be with the bed, so the entry wanted is the first whose other side
    // has a body.
    auto ball = std::find_if(begins.begin(), begins.end(), [](const Contact3D& c) { return c.OtherBody; });
    ASSERT_NE(ball, begins.end());
    const Contact3D& hit = *ball;
    EXPECT_NEAR(hit.Normal.x, -1, 0.01f) << "from the other towards the receiver";
    // Sliding, then rolling on the bed has taken a little of A's speed.
    EXPECT_NEAR(hit.RelativeVelocity.x, -9, 1) << "B's velocity relative to A's before the solve";
    // The balls touch when A's centre is at x = 1, half a unit short of the contact point at 1.5.
    EXPECT_NEAR(hit.Point.x, 1.5f, 0.1f);
    EXPECT_LT(glm::length(Body(a).Velocity()), 0.15f);
    EXPECT_LT(glm::length(Body(b).Velocity()), 0.15f);
    // B keeps its place up to the little it moved before the callback stopped it.
    EXPECT_NEAR(b.WorldPosition().x, 2, 0.1f);
}

// --- Queries -----------------------------------------------------------------------------------------------------

TEST_F(Physics3DTest, SphereCastsFindTheNearestColliderPastThoseTheyStartIn) {
    Settings({0, 0, 0}, 0.01f);
    Node& start = Ball("Start", {0, 0, 0}, 0.5f);
    Node& target = Ball("Target", {5, 0, 0}, 0.5f);
    Node& pocket = Box("Pocket", {3, 0, 0}, {0.2f, 4, 4});
    Shape(pocket).SetTrigger(true);
    pocket.SetLayer(2);
    // The bed's face is at z = 0.5, just touching the cast sphere along its whole way, so only the
    // layer mask keeps it out of the results.
    Node& bed = Box("Bed", {0, 0, 1}, {40, 40, 1});
    bed.SetLayer(3);
    // Balls stay on the default layer 0.
    const QueryFilter3D balls{.LayerMask = 1u << 0};
    const QueryFilter3D ballsAndPockets{.LayerMask = (1u << 0) | (1u << 2)};

    Hit3D hit = Physics3D::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, Physics3D::Unlimited, balls);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Collider, &Shape(target)) << "the ball it starts in and the bed off the mask are passed";
    // Centres 5 apart, less both radii: 5 - 0.5 - 0.5 = 4.
    EXPECT_NEAR(hit.Distance, 4, 0.01f);
    EXPECT_NEAR(hit.Point.x, 4.5f, 0.01f);
    EXPECT_NEAR(hit.Normal.x, -1, 0.01f);
    EXPECT_EQ(hit.Body(), &Body(target));

    hit = Physics3D::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, Physics3D::Unlimited, ballsAndPockets);
    EXPECT_EQ(hit.Collider, &Shape(pocket)) << "triggers are hit";
    // The pocket's near face is at 3 - 0.1 = 2.9, and the sphere's centre stops 0.5 before it, at
    // 2.4.
    EXPECT_NEAR(hit.Distance, 2.4f, 0.01f);
    hit = Physics3D::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, Physics3D::Unlimited,
                                {.LayerMask = ballsAndPockets.LayerMask, .IncludeTriggers = false});
    // The mask still admits the pocket; leaving out triggers removes it and the ball behind it is
    // found again.
    EXPECT_EQ(hit.Collider, &Shape(target));
    // The target needs 4 units of travel, so 3.9 falls just short.
    EXPECT_FALSE(Physics3D::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, 3.9f, balls)) << "out of reach";

    // Toggles and teleports are seen at once, with no step between.
    target.SetWorldPosition(Vec3(8, 0, 0));
    // Now 8 - 0.5 - 0.5 = 7.
    EXPECT_NEAR(Physics3D::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, Physics3D::Unlimited, balls).Distance, 7, 0.01f);
    Shape(target).SetEnabled(false);
    EXPECT_FALSE(Physics3D::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, Physics3D::Unlimited, balls));
    (void)start;
    EXPECT_FALSE(Physics3D::SphereCast({0, 0, 0}, 0.5f, {0, 0, 0}, 1, balls)) << "no direction";
}

TEST_F(Physics3DTest, RaysReportEachColliderOnceNearestFirstUpToTheirLimit) {
    // Ten walls in a row along -z, centred at -2, -4 and so on, each 0.5 thick, so wall i shows
    // its face at 2(i + 1) - 0.25.
    for (int i = 0; i < 10; ++i)
        Box("Wall" + std::to_string(i), {0, 0, -2.0f * static_cast<float>(i + 1)}, {1, 1, 0.5f});
    const auto hits = Physics3D::RaycastAll({0, 0, 0}, {0, 0, -1});
    // Without a limit of its own the call stops at 8 hits. The names checked below show that these
    // are the nearest eight, in order.
    ASSERT_EQ(hits.size(), 8u);
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].Collider->GetNode().Name(), "Wall" + std::to_string(i));
        EXPECT_NEAR(hits[i].Distance, 2.0f * static_cast<float>(i + 1) - 0.25f, 0.01f);
        EXPECT_NEAR(hits[i].Normal.z, 1, 0.01f);
    }
    // Faces lie at 1.75, 3.75 and 5.75, so a length of 5 reaches two and the length of 7 used
    // below reaches three.
    EXPECT_EQ(Physics3D::RaycastAll({0, 0, 0}, {0, 0, -1}, 5).size(), 2u);
    EXPECT_EQ(Physics3D::Raycast({0, 0, 0}, {0, 0, 1}).Collider, nullptr);
    EXPECT_EQ(Physics3D::Raycast({0, 0, 0}, {0, 0, -1}).Collider->GetNode().Name(), "Wall0");
    // Into the caller's buffer: what it held goes, its memory stays.
    std::vector<Hit3D> buffer(3);
    // The three entries placed in the buffer beforehand must be replaced, not added to: the
    // returned count and the buffer's size are both 3.
    EXPECT_EQ(Physics3D::RaycastAll({0, 0, 0}, {0, 0, -1}, 7, {}, buffer, 8), 3);
    ASSERT_EQ(buffer.size(), 3u);
    EXPECT_EQ(buffer[2].Collider->GetNode().Name(), "Wall2");
    const Hit3D* memory = buffer.data();
    EXPECT_EQ(Physics3D::RaycastAll({0, 0, 0}, {0, 0, -1}, 5, {}, buffer, 8), 2);
    // The shorter result fits into the memory already held, so the buffer must not be reallocated;
    // callers can reuse one buffer frame after frame.
    EXPECT_EQ(buffer.data(), memory);
}

// --- The course --------------------------------------------------------------------------------------------------

TEST_F(Physics3DTest, GravityAndStepComeBackWhenTheirSceneGoes) {
    Settings({0, -39.24f, 0}, 0.01f);
    EXPECT_EQ(Physics3D::Step(), 0.01f);
    // High enough to fall freely for the second that follows, about 20 units.
    Node& full = Ball("Full", {0, 100, 0}, 0.5f);
    Node& half = Ball("Half", {5, 100, 0}, 0.5f);
    Body(half).SetGravityScale(0.5f);
    Steps(100); // one second
    // After one second the speed equals the gravity, and half of it for the ball with a gravity
    // scale of 0.5.
    EXPECT_NEAR(Body(full).Velocity().y, -39.24f, 0.05f);
    EXPECT_NEAR(Body(half).Velocity().y, -19.62f, 0.05f);

    SceneManager::Register("Next3D", [](Node&) {});
    SceneManager::Load("Next3D");
    // The load takes effect in this frame, and the old scene's settings go with it.
    Runtime::Frame(0);
    EXPECT_EQ(Physics3D::Gravity(), Physics3D::DefaultGravity);
    EXPECT_EQ(Physics3D::Step(), 0.02f);
}

TEST_F(Physics3DTest, DragSlowsWithoutTurningBackAndFrozenBodiesHoldTheirPose) {
    Settings({0, 0, 0}, 0.02f);
    Node& slow = Ball("Slow", {0, 0, 0}, 0.5f);
    Body(slow).SetDrag(500); // the course's largest: ten times the step's inverse
    Body(slow).SetVelocity({10, 0, 0});
    Steps();
    // Drag divides the speed by 1 + drag x step = 1 + 500 x 0.02 = 11. Subtracting drag x step x
    // speed instead would give 10 - 100 = -90 and throw the ball backwards.
    EXPECT_NEAR(Body(slow).Velocity().x, 10.0f / 11.0f, 0.01f);
    Steps(5);
    // However often it is divided, the speed shrinks towards zero without changing sign.
    EXPECT_GT(Body(slow).Velocity().x, 0);

    Node& frozen = Ball("Frozen", {5, 0, 0}, 0.5f);
    Node& striker = Ball("Striker", {2, 0, 0}, 0.5f);
    Body(frozen).SetFrozen(true);
    Body(striker).SetVelocity({20, 0, 0});
    // Unhindered, the striker would cover 20 x 0.6 = 12 units; it has to be stopped at the frozen
    // ball.
    Steps(30);
    EXPECT_EQ(frozen.WorldPosition(), Vec3(5, 0, 0));
    EXPECT_EQ(Body(frozen).Velocity(), Vec3(0));
    // The two touch with the striker at x = 4, and 0.1 is allowed beyond that.
    EXPECT_LT(striker.WorldPosition().x, 4.1f);
}

TEST_F(Physics3DTest, ABallRollsTrueOnFrictionAndOverTheSeamsOfAMesh) {
    Settings({0, -39.24f, 0}, 0.01f);
    // A flat ground of 40 triangles: a ball rolling over their seams must not hop.
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;
    for (int i = 0; i <= 20; ++i) {
        // Each i adds two vertices, the even index at z = -2 and the odd one at z = 2, so strip i
        // uses vertices 2i to 2i + 3.
        positions.push_back({static_cast<float>(i) - 10, 0, -2});
        positions.push_back({static_cast<float>(i) - 10, 0, 2});
    }
    for (std::uint32_t i = 0; i < 20; ++i)
        for (std::uint32_t k : {0u, 1u, 2u, 1u, 3u, 2u})
            indices.push_back(2 * i + k);
    Node& ground = Root().AddChild("Ground");
    ground.Add<MeshCollider3D>().SetTriangles(positions, indices);
    Shape(ground).SetMaterial({.Friction = 0.8f});
    Node& ball = Ball("Ball", {-8, 0.25f, 0}, 0.25f, {.Friction = 0.8f});
    Body(ball).SetMass(3);
    // Lets the ball settle on the ground before it is pushed, so that settling is not taken for a
    // hop.
    Steps(10);
    Body(ball).SetVelocity({6, 0, 0});
    float highest = 0;
    // 1.5 seconds at no more than 6 cover at most 9 units, so from x = -8 the ball stays on the
    // mesh, which ends at 10.
    for (int i = 0; i < 150; ++i) {
        Steps();
        highest = std::max(highest, ball.WorldPosition().y);
    }
    // At rest the centre is at its radius, 0.25; half a thousandth is all it may rise.
    EXPECT_LT(highest, 0.2505f) << "the ball hopped on a seam";
    const float speed = Body(ball).Velocity().x;
    // The ball starts by sliding, and friction turns part of its speed into spin, so less than 6
    // is expected.
    EXPECT_GT(speed, 3);
    // Rolling: the spin about z carries the contact point at the ground's speed, 0.
    EXPECT_NEAR(Body(ball).AngularVelocity().z, -speed / 0.25f, 0.5f);
    EXPECT_NEAR(ball.WorldPosition().z, 0, 0.01f);
}

TEST_F(Physics3DTest, AnIgnoredPairSurvivesDeactivationAndTheBallDropsIntoTheCup) {
    Settings({0, -39.24f, 0}, 0.02f);
    Node& ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    Node& cup = Box("Cup", {0, -3, 0}, {2, 0.2f, 2});
    Node& ball = Ball("Ball", {0, 0.3f, 0}, 0.25f);
    ball.Add<Listener>();
    Steps(20);
    EXPECT_EQ(Count("Ball Begin Ground"), 1);
    // The ground's top is at y = 0, so the centre rests one radius above it.
    EXPECT_NEAR(ball.WorldPosition().y, 0.25f, 0.02f);

    // Switched off, the ground ends the contact; the ignore is set on it while it is off and holds once back.
    Shape(ground).SetEnabled(false);
    Physics3D::IgnoreCollision(Shape(ball), Shape(ground));
    // Lifted and stopped, so the fall below starts from a known state and not from whatever the
    // ball did without ground.
    ball.SetWorldPosition(Vec3(0, 0.3f, 0));
    Body(ball).SetVelocity(Vec3(0));
    Steps();
    EXPECT_EQ(Count("Ball End Ground"), 1);
    Shape(ground).SetEnabled(true);
    Shape(ball).SetEnabled(false);
    // The ball's collider is switched off and on as well, since the ignore has to outlast this on
    // either side of the pair.
    Shape(ball).SetEnabled(true);
    // Asked with the arguments swapped: the ignore belongs to the pair, not to an order.
    EXPECT_TRUE(Physics3D::IsIgnoring(Shape(ground), Shape(ball)));
    // The fall of nearly 3 units takes about 0.39 s, or 20 steps, and the rest let the ball settle
    // in the cup.
    Steps(40);
    // Cup centre -3, half its thickness 0.1 and the ball's radius 0.25 give -2.65.
    EXPECT_NEAR(ball.WorldPosition().y, -3 + 0.1f + 0.25f, 0.03f) << "through the ground into the cup";
    // The journal is not cleared in this test, so 1 is still the first landing: passing through
    // the ground added nothing.
    EXPECT_EQ(Count("Ball Begin Ground"), 1);
    EXPECT_EQ(Count("Ball Begin Cup"), 1);
    EXPECT_EQ(Count("Ball End Cup"), 0);

    // Ignoring a pair that touches now ends it at the next step and lets the ball fall.
    Physics3D::IgnoreCollision(Shape(ball), Shape(cup));
    Steps();
    EXPECT_EQ(Count("Ball End Cup"), 1);
    // The third argument false lifts the ignore again.
    Physics3D::IgnoreCollision(Shape(ball), Shape(ground), false);
    EXPECT_FALSE(Physics3D::IsIgnoring(Shape(ball), Shape(ground)));
}

TEST_F(Physics3DTest, ATriggerHearsEnterStayAndAnExitOnEveryWayOut) {
    Settings({0, -39.24f, 0}, 0.02f);
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    // Covers y from -0.5 to 0.5, so the ball resting on the ground with its centre at 0.25 is well
    // inside.
    Node& sand = Box("Sand", {0, 0, 0}, {4, 1, 4});
    Shape(sand).SetTrigger(true);
    sand.Add<Listener>();
    Node& ball = Ball("Ball", {0, 0.25f, 0}, 0.25f);
    ball.Add<Listener>();

    // One way to end the overlap and the way to restore it. Back must undo Out fully, since the
    // next case starts from the state it leaves.
    struct Way {
        const char* Name;
        std::function<void()> Out, Back;
    };
    const Way ways[] = {
        {"teleported out", [&] { ball.SetWorldPosition(Vec3(10, 0.25f, 0)); },
         [&] { ball.SetWorldPosition(Vec3(0, 0.25f, 0)); }},
        {"trigger off", [&] { Shape(sand).SetEnabled(false); }, [&] { Shape(sand).SetEnabled(true); }},
        {"ball off", [&] { Shape(ball).SetEnabled(false); }, [&] { Shape(ball).SetEnabled(true); }},
        {"made kinematic and moved",
         [&] {
             Body(ball).SetType(BodyType3D::Kinematic);
             // Moved only once it is kinematic, and on the way back moved before it turns dynamic,
             // so both moves happen without a dynamic body.
             ball.SetWorldPosition(Vec3(-10, 0.25f, 0));
         },
         [&] {
             ball.SetWorldPosition(Vec3(0, 0.25f, 0));
             Body(ball).SetType(BodyType3D::Dynamic);
         }},
        {"ignored", [&] { Physics3D::IgnoreCollision(Shape(ball), Shape(sand)); },
         [&] { Physics3D::IgnoreCollision(Shape(ball), Shape(sand), false); }},
    };
    // The first step brings the begin and the following ones the stays that the loop checks.
    Steps(3);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        // Checks the entry made by the steps above or, from the second case on, by the previous
        // case's Back.
        EXPECT_EQ(Count("Ball TriggerBegin Sand"), 1);
        EXPECT_EQ(Count("Sand TriggerBegin Ball"), 1);
        EXPECT_GE(Count("Ball TriggerStay Sand"), 1);
        // Leaves only what the exit causes, so that the counts below are exact.
        heard.clear();
        way.Out();
        // Two steps, so that a repeated end or a late stay would show up too.
        Steps(2);
        EXPECT_EQ(Count("Ball TriggerEnd Sand"), 1);
        EXPECT_EQ(Count("Sand TriggerEnd Ball"), 1);
        // No stay may be heard once the overlap has been ended.
        EXPECT_EQ(Count("Ball TriggerStay Sand"), 0);
        heard.clear();
        way.Back();
        Steps(3);
    }
}

TEST_F(Physics3DTest, ABodyTakenAwayLeavesItsColliderStaticAndABodyAddedMovesIt) {
    Settings({0, -10, 0}, 0.02f);
    Node& ball = Ball("Ball", {0, 5, 0}, 0.5f);
    Steps(5);
    // Until a new body is added below, Body(ball) would dereference null; only the collider may be
    // used.
    Body(ball).Destroy();
    Steps(10);
    const Vec3 left = ball.WorldPosition();
    // The ray comes straight down from y = 10. Falling is created only afterwards, as it would be
    // hit first at y = 8.
    EXPECT_EQ(Physics3D::Raycast({0, 10, 0}, {0, -1, 0}).Collider, &Shape(ball));
    Node& falling = Ball("Falling", {0, 8, 0}, 0.5f);
    Steps(40);
    EXPECT_EQ(ball.WorldPosition(), left) << "static now";
    // Dropped exactly above, it comes to rest with the centres one diameter, 1, apart.
    EXPECT_NEAR(falling.WorldPosition().y, left.y + 1, 0.02f) << "it rests on the one left behind";
    ball.Add<Rigidbody3D>();
    Steps(25);
    // Half a second of falling at gravity 10 covers about 1.25 units, so half a unit leaves ample
    // margin.
    EXPECT_LT(ball.WorldPosition().y, left.y - 0.5f) << "dynamic again, it falls";
}

TEST_F(Physics3DTest, HostileValuesAreRefusedOrClamped) {
    Settings({0, 0, 0}, 0.02f);
    Node& ball = Ball("Ball", {0, 0, 0}, 0.5f);
    const float nan = std::nanf("");
    // Only the bad component is dropped: x becomes 0 while y keeps its 1, as the positions checked
    // below show.
    Body(ball).SetVelocity({nan, 1, 0});
    Body(ball).SetMass(-3);
    Body(ball).SetDrag(nan);
    Body(ball).AddForce({std::numeric_limits<float>::infinity(), 0, 0}, ForceMode3D::Impulse);
    ball.Get<SphereCollider3D>()->SetRadius(nan);
    Physics3D::SetGravity({nan, 0, 0});
    Steps(3);
    EXPECT_EQ(Physics3D::Gravity(), Vec3(0));
    // A negative mass is refused and the body keeps the 1 it had.
    EXPECT_EQ(Body(ball).Mass(), 1);
    // Speed 1 over 3 steps of 0.02 gives 0.06, so neither the NaN drag nor the infinite impulse
    // had any effect.
    EXPECT_NEAR(ball.WorldPosition().y, 0.06f, 0.001f);
    EXPECT_EQ(ball.WorldPosition().x, 0);
    // Queries with a NaN origin or radius find nothing, although the ball lies right at the
    // queried place.
    EXPECT_FALSE(Physics3D::Raycast({nan, 0, 0}, {1, 0, 0}));
    EXPECT_TRUE(Physics3D::OverlapSphere({0, 0, 0}, nan).empty());
}

} // namespace
