// Contact and trigger events: their order and data, what handlers may do, triggers Box2D leaves out, and teardown.
#include "PhysicsFixture.hpp"

using namespace Physics2DTesting;

namespace {
// Brings colliders together and apart and checks which events their listeners hear, in what order
// and with what data. Listener components add to the shared list heard, whose lines read receiver,
// event, other, as in "Ground Begin Ball". Journal gives all the lines in order, Count the number
// of equal ones, and Find the first match or null. Tests clear the list between phases, so a
// pointer from Find or a reference to an entry must be used before that. Events arrive with a
// step, so a change to the scene is followed by Steps before the list is read.
const Heard* Find(const std::string& line) {
    for (const Heard& h : heard)
        if (h.Line() == line)
            return &h;
    return nullptr;
}
} // namespace

TEST_F(PhysicsTest, ContactsBeginStayAndEndWithNormalsTowardsTheReceiver) {
    Box("Ground", {0, -0.5f}, {20, 1}).Add<Listener>();
    Box("Shelf", {30, -0.5f}, {4, 1}).Add<Listener>();
    Node& ball = Ball("Ball", {0, 1}, 0.5f, BodyType2D::Dynamic);
    ball.Add<Listener>();
    ball.Get<Rigidbody2D>()->SetVelocity({0, -3});

    // Stopping right after the step of the first contact keeps Stay events out of the journal.
    while (heard.empty())
        Steps(1);
    // Both sides after the same step, the older collider first.
    ASSERT_EQ(Journal(), (std::vector<std::string>{"Ground Begin Ball", "Ball Begin Ground"}));
    const Contact2D& ground = heard[0].Contact;
    const Contact2D& onBall = heard[1].Contact;
    // The two sides see the same contact mirrored: the normal points from the other collider to
    // the receiver, so it is down for the ground and up for the ball.
    EXPECT_NEAR(ground.Normal.y, -1, 1e-4f);
    EXPECT_NEAR(onBall.Normal.y, 1, 1e-4f);
    EXPECT_NEAR(onBall.Point.x, 0, 0.02f);
    EXPECT_NEAR(onBall.Point.y, 0, 0.02f);
    EXPECT_GT(onBall.RelativeSpeed(), 3) << "the speed it came in at, not what is left after the impact";
    // Relative velocity is the other's minus the receiver's own. The ball falls at a little over
    // 3, as gravity has added to its start, so it reads 0 - (-3) or more for the ball and the
    // reverse for the ground.
    EXPECT_GT(onBall.RelativeVelocity.y, 3) << "the ground comes up at the ball";
    EXPECT_LT(ground.RelativeVelocity.y, -3);
    EXPECT_EQ(onBall.OtherBody, nullptr);
    EXPECT_EQ(ground.OtherBody, ball.Get<Rigidbody2D>());

    // At rest, asleep, it still stays, every step.
    heard.clear();
    Steps(100);
    EXPECT_FALSE(ball.Get<Rigidbody2D>()->IsAwake());
    // Stay must not depend on the solver still working on the pair, since the ball falls asleep
    // within these steps. The total of 200 below rules out an End or a second Begin.
    EXPECT_EQ(Count("Ground Stay Ball"), 100);
    EXPECT_EQ(Count("Ball Stay Ground"), 100);
    EXPECT_EQ(heard.size(), 200u);

    // Moved onto the shelf: the old pair ends before the new one begins.
    heard.clear();
    // The shelf's top is also at y = 0, so the ball touches it as soon as it is placed and one
    // step reports both changes.
    ball.SetWorldPosition(Vec2(30, 0.5f));
    Steps(1);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"Ground End Ball", "Ball End Ground", "Shelf Begin Ball", "Ball Begin Shelf"}));
}

TEST_F(PhysicsTest, HandlersMayDisableDestroyPoolOrReparentWhatTheyTouch) {
    Node& holder = Root().AddChild("Holder");
    // Shifted and turned so that the reparent case means something: the contact lasts only if the
    // ball keeps its world position under the new parent.
    holder.SetLocalPosition(Vec2(3, 1));
    holder.SetRotationZ(30);
    struct Case {
        const char* Name;
        std::function<void(Node& ball)> Act;
        // True expects one End and no Stay. False expects the contact to last: Begin in the first
        // of five steps, then four Stays.
        bool Ends;
        std::function<void(Node& ball)> Undo;
    };
    const Case cases[] = {
        {"disable the collider", [](Node& b) { b.Get<CircleCollider2D>()->SetEnabled(false); }, true,
         [](Node& b) { b.Get<CircleCollider2D>()->SetEnabled(true); }},
        {"disable the body", [](Node& b) { b.Get<Rigidbody2D>()->SetEnabled(false); }, true, {}},
        {"destroy", [](Node& b) { b.Destroy(); }, true, {}},
        {"pool", [](Node& b) { b.SetActive(false); }, true, [](Node& b) { b.SetActive(true); }},
        {"reparent", [&](Node& b) { b.SetParent(holder, true); }, false, {}},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        heard.clear();
        x += 10;
        Node& ground = Box("Ground", {x, -0.5f}, {4, 1});
        Node& ball = Ball("Ball", {x, 0.5f}, 0.5f, BodyType2D::Dynamic);
        const Ref<Node> ballRef = ball; // the destroy case frees it
        ball.Add<Listener>();
        // This runs while the event is being delivered, so the ball is changed or destroyed in the
        // middle of the contact report.
        ground.Add<Listener>().Then = [&](const std::string& event, const Contact2D&) {
            if (event == "Begin")
                c.Act(ball);
        };
        Steps(5);
        // Once the ball is destroyed its name may be listed as "-", so both forms are added up. A
        // sum of exactly 1 also rules out a repeated event.
        EXPECT_EQ(Count("Ground Begin Ball") + Count("Ground Begin -"), 1);
        EXPECT_EQ(Count("Ground End Ball") + Count("Ground End -"), c.Ends ? 1 : 0);
        if (c.Ends)
            EXPECT_EQ(Count("Ground Stay Ball"), 0);
        else
            EXPECT_EQ(Count("Ground Stay Ball"), 4);
        if (c.Undo) { // back where it was: it reports the contact again
            // The handler goes first. Otherwise the Begin that follows the undo would make it act
            // on the ball again.
            ground.Get<Listener>()->Then = nullptr;
            c.Undo(ball);
            Steps(1);
            EXPECT_EQ(Count("Ground Begin Ball"), 2);
        }
        ground.Destroy();
        // The ball is never a child of the ground, so it needs its own removal, unless the destroy
        // case has already freed it.
        if (Ref<Node> left = ballRef; left.IsLive())
            left->Destroy();
        Steps(1);
    }
}

TEST_F(PhysicsTest, TriggersFireBetweenAnyBodiesHoweverTheyMove) {
    Physics2D::SetGravity({0, 0});
    struct Case {
        const char* Name;
        bool TriggerA;
        // Empty means a collider without any Rigidbody2D, which is a different case from a body of
        // static type.
        std::optional<BodyType2D> BodyA;
        bool TriggerB;
        std::optional<BodyType2D> BodyB;
    };
    // In the first six rows neither side is dynamic, and Box2D makes no contacts between such
    // bodies. These overlaps have to be found another way, yet must give the same events as the
    // two rows with a dynamic body.
    const Case cases[] = {
        {"static trigger, static collider", true, {}, false, {}},
        {"static-body trigger, static collider", true, BodyType2D::Static, false, {}},
        {"kinematic trigger, static collider", true, BodyType2D::Kinematic, false, {}},
        {"static trigger, kinematic collider", true, {}, false, BodyType2D::Kinematic},
        {"two kinematic triggers", true, BodyType2D::Kinematic, true, BodyType2D::Kinematic},
        {"two static triggers", true, {}, true, {}},
        {"dynamic trigger, static collider", true, BodyType2D::Dynamic, false, {}},
        {"static trigger, dynamic collider", true, {}, false, BodyType2D::Dynamic},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        heard.clear();
        x += 10;
        Node& a = Box("A", {x, 5}, {1, 1}, c.BodyA);
        a.Get<BoxCollider2D>()->SetTrigger(c.TriggerA);
        a.Add<Listener>();
        Node& b = Ball("B", {x, 0}, 0.5f, c.BodyB);
        b.Get<CircleCollider2D>()->SetTrigger(c.TriggerB);
        b.Add<Listener>();
        Steps(2);
        EXPECT_TRUE(heard.empty());

        // At y = 0.6 the box reaches down to 0.1 and the ball up to 0.5, a clear overlap.
        a.SetWorldPosition(Vec2(x, 0.6f)); // moved by its node alone
        Steps(1);
        // Both sides hear it, also where only A is a trigger, and the collider made first is told
        // first.
        EXPECT_EQ(Journal(), (std::vector<std::string>{"A TriggerBegin B", "B TriggerBegin A"}));
        Steps(2);
        EXPECT_EQ(Count("A TriggerStay B"), 2);
        EXPECT_EQ(Count("B TriggerStay A"), 2);
        heard.clear();
        a.SetWorldPosition(Vec2(x, 5));
        Steps(1);
        EXPECT_EQ(Journal(), (std::vector<std::string>{"A TriggerEnd B", "B TriggerEnd A"}));

        // Enabled where it already overlaps: it reports the overlap.
        heard.clear();
        // Disabled before the move, so that arriving reports nothing and the Begin can come only
        // from enabling.
        a.Get<BoxCollider2D>()->SetEnabled(false);
        a.SetWorldPosition(Vec2(x, 0.6f));
        Steps(2);
        EXPECT_TRUE(heard.empty());
        a.Get<BoxCollider2D>()->SetEnabled(true);
        Steps(1);
        EXPECT_EQ(Journal(), (std::vector<std::string>{"A TriggerBegin B", "B TriggerBegin A"}));
        a.Destroy();
        b.Destroy();
        Steps(1);
    }
}

TEST_F(PhysicsTest, RescalingOrReparentingAnOverlapReportsNothingFalse) {
    Node& zone = Box("Zone", {0, 0}, {2, 2});
    zone.Get<BoxCollider2D>()->SetTrigger(true);
    zone.Add<Listener>();
    Node& left = Root().AddChild("Left");
    Node& right = Root().AddChild("Right");
    right.SetLocalPosition(Vec2(5, -3));
    right.SetRotationZ(30);
    right.SetLocalScale(2);
    Node& coin = left.AddChild("Coin");
    coin.SetLocalPosition(Vec2(0.5f, 0));
    coin.Add<Rigidbody2D>().SetType(BodyType2D::Kinematic);
    coin.Add<CircleCollider2D>().SetRadius(0.25f);
    Steps(1);
    ASSERT_EQ(Journal(), (std::vector<std::string>{"Zone TriggerBegin Coin"}));

    heard.clear();
    for (int i = 0; i < 20; ++i) {
        // The zone's half-width swings between 0.8 and 1.2, and the coin reaches no further than
        // 0.5 + 0.25 = 0.75. They overlap throughout, however often shapes are placed anew.
        zone.SetLocalScale(1 + 0.2f * std::sin(static_cast<float>(i)));
        coin.SetParent(i % 2 ? left : right, true);
        Steps(1);
    }
    EXPECT_EQ(Count("Zone TriggerStay Coin"), 20);
    // Twenty Stays and nothing else: no change of scale or parent was taken for an End and a new
    // Begin.
    EXPECT_EQ(heard.size(), 20u);

    heard.clear();
    // Scale zero leaves the zone without a shape, so this time the overlap really ends.
    zone.SetLocalScale(0);
    Steps(1);
    zone.SetLocalScale(1);
    Steps(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Zone TriggerEnd Coin", "Zone TriggerBegin Coin"}));
}

TEST_F(PhysicsTest, IgnoredPairsPassThroughEachOtherSilently) {
    Node& ground = Box("Ground", {0, -0.5f}, {20, 1});
    ground.Add<Listener>();
    Node& ghost = Ball("Ghost", {-2, 2}, 0.5f, BodyType2D::Dynamic);
    Node& ball = Ball("Ball", {2, 2}, 0.5f, BodyType2D::Dynamic);
    auto& floor = *ground.Get<BoxCollider2D>();
    Physics2D::IgnoreCollision(*ghost.Get<CircleCollider2D>(), floor);
    // Asked with the arguments swapped, because the pair has no order.
    EXPECT_TRUE(Physics2D::IsIgnoring(floor, *ghost.Get<CircleCollider2D>()));
    Steps(60);
    EXPECT_LT(ghost.WorldPosition().y, -1);
    EXPECT_NEAR(ball.WorldPosition().y, 0.5f, 0.02f);
    EXPECT_EQ(Count("Ground Begin Ghost"), 0);

    // Told while touching: the contact ends and the ball drops through.
    Physics2D::IgnoreCollision(*ball.Get<CircleCollider2D>(), floor);
    Steps(30);
    EXPECT_EQ(Count("Ground End Ball"), 1);
    // Thirty steps of free fall from rest cover about 1.82, which takes the ball from 0.5 to
    // -1.32.
    EXPECT_LT(ball.WorldPosition().y, -1);
}

TEST_F(PhysicsTest, ClosingASceneSendsNoEvents) {
    // A component that, as the scene closes, asks the physics for things: nothing breaks, nothing is made.
    struct Closer : Component {
        // Runs while the scene is being torn down. It queries the world, then adds a collider that
        // must not reach the next scene.
        void OnDisable() override {
            Physics2D::Raycast({0, 5}, {0, -1});
            GetNode().AddChild("Late").Add<CircleCollider2D>();
        }
    };
    Box("Ground", {0, -0.5f}, {20, 1}).Add<Listener>();
    Node& ball = Ball("Ball", {0, 0.5f}, 0.5f, BodyType2D::Dynamic);
    ball.Add<Listener>();
    ball.Add<Closer>();
    Node& zone = Box("Zone", {0, 0.5f}, {3, 3});
    zone.Get<BoxCollider2D>()->SetTrigger(true);
    zone.Add<Listener>();
    Steps(3);
    EXPECT_EQ(Count("Zone TriggerBegin Ball"), 1);
    EXPECT_EQ(Count("Ground Begin Ball"), 1);

    heard.clear();
    SceneManager::Load("Physics");
    Runtime::Frame(0); // the scene changes with no step before it
    Steps(3);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(heard.empty()) << heard.front().Line();
    // The ray runs down x = 0, where the ground, ball, zone and late collider all were, so
    // anything left over would be hit.
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1})) << "the new scene is empty";
}

TEST_F(PhysicsTest, ListenersOnTheBodyHearItsChildColliders) {
    Box("Ground", {0, -0.5f}, {20, 1});
    Node& car = Make("Car", {0, 2}, BodyType2D::Dynamic);
    car.Add<Listener>();
    Node& wheel = car.AddChild("Wheel");
    wheel.SetLocalPosition(Vec2(0, -1));
    wheel.Add<CircleCollider2D>().SetRadius(0.5f);
    while (heard.empty())
        Steps(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Car Begin Ground"}));
    // The contact names the receiver's own collider, here the wheel's, although the listener sits
    // on the car.
    EXPECT_EQ(heard[0].Contact.Collider, wheel.Get<CircleCollider2D>());
    // The floor, plus the wheel's radius of 0.5, plus the 1 by which the wheel hangs below the
    // car.
    EXPECT_NEAR(car.WorldPosition().y, 1.5f, 0.05f);
    // A listener made later is heard from the next step on.
    wheel.Add<Listener>();
    heard.clear();
    Steps(1);
    // The collider's own node hears the event before the node that holds the body.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Wheel Stay Ground", "Car Stay Ground"}));
    EXPECT_EQ(Find("Car Stay Ground")->Contact.OtherBody, nullptr);
}
