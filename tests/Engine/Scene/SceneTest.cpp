// Orders and lifetimes of the scene tree, components, routines and the frame loop.
#include "Engine/Scene/Scene.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Component.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {
// Shared by all recorders of a test, so one list holds their calls in the order they really
// happened. SetUp empties it before the scene is built and again afterwards, so a test starts with
// no entries from its own set-up or from the teardown before it.
std::vector<std::string> journal;

// Writes every call into the journal as "Name.Call".
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    // Runs inside OnFrame, after the ".Frame" entry is written, so the entry is there even when
    // the hook throws or destroys its own node. Left empty, it is skipped.
    std::function<void(Recorder&)> OnFrameDo;

protected:
    void OnCreate() override { journal.push_back(tag_ + ".Create"); }
    void OnEnable() override { journal.push_back(tag_ + ".Enable"); }
    void OnStart() override { journal.push_back(tag_ + ".Start"); }
    void OnPhysicsStep() override { journal.push_back(tag_ + ".Physics"); }
    void OnFrame() override {
        journal.push_back(tag_ + ".Frame");
        if (OnFrameDo)
            OnFrameDo(*this);
    }
    void OnLateFrame() override { journal.push_back(tag_ + ".Late"); }
    void OnDisable() override { journal.push_back(tag_ + ".Disable"); }
    void OnDestroy() override { journal.push_back(tag_ + ".Destroy"); }

private:
    std::string tag_;
};

// Overrides nothing and so leaves no trace in the journal. It serves as an owner for routines and
// as something for searches to find.
struct Quiet : Component {};

// Passes a fixed length of time instead of reading a clock, so waits and physics steps fall in the
// same frame on every run.
void Frame() {
    Runtime::Frame(Time::FrameSeconds);
}

class SceneTest : public ::testing::Test {
protected:
    // Load only takes effect at the end of a frame, so Frame() has to run before Root() can mean
    // the "Empty" scene.
    void SetUp() override {
        journal.clear();
        SceneManager::Register("Empty", [](Node&) {});
        SceneManager::Load("Empty");
        Runtime::SetPhysicsEnabled(false);
        Frame();
        // The sink captures this fixture, so it must be removed before the fixture dies. It is
        // added after the set-up frame and keeps errors only, so a test can check the exact number
        // it caused itself.
        logSink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error)
                errors_.emplace_back(text);
        });
        journal.clear();
    }
    void TearDown() override {
        // What a test leaves behind goes with it, kept nodes included: a routine still running would otherwise
        // resume in the next test with references into this one.
        Node& kept = SceneManager::Persistent().Root();
        // Counting upwards relies on Destroy being deferred: if a child left the list at once, the
        // rest would move down and every second one would be skipped.
        for (int i = 0; i < kept.ChildCount(); ++i)
            kept.Child(i).Destroy();
        SceneManager::UnloadAll();
        Log::RemoveSink(logSink_);
        // Time scale and physics are global to the process, so they are put back here even when a
        // failed ASSERT makes a test return early.
        Time::SetScale(1);
        Runtime::SetPhysicsEnabled(true);
    }
    Node& Root() { return SceneManager::Current().Root(); }
    std::vector<std::string> errors_;
    int logSink_ = 0;
};
} // namespace

TEST_F(SceneTest, TemplateIsCreatedWholeBeforeSpawnReturnsAndStartsNextFrame) {
    Node& built = Spawn(Root(), "Dialog", [](Node& node) {
        node.Add<Recorder>("A");
        Node& child = node.AddChild("Child");
        child.Add<Recorder>("B");
        EXPECT_TRUE(journal.empty()) << "nothing is created while wiring";
    });
    // Creation finishes for the whole template before the first component is enabled, so an
    // OnEnable can count on its siblings and children being created.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Create", "B.Create", "A.Enable", "B.Enable"}));
    EXPECT_EQ(built.Find("Child")->Name(), "Child");
    journal.clear();
    Frame();
    // Each phase covers the whole tree before the next begins: both starts, then both frames, then
    // both late calls, never A's three calls in a row.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Start", "B.Start", "A.Frame", "B.Frame", "A.Late", "B.Late"}));
}

TEST_F(SceneTest, PhysicsStepsComeBetweenStartAndFrameAndCatchUpBounded) {
    Runtime::SetPhysicsEnabled(true);
    Runtime::SetPhysicsStep(0.02f);
    Root().AddChild().Add<Recorder>("P");
    // Adding to an active node creates and enables the component at once. Those entries are
    // dropped so that the first one left is "P.Start".
    journal.clear();
    // Three frames of 1/60 s hold two and a half steps of 0.02 s: two steps.
    for (int i = 0; i < 3; ++i)
        Frame();
    // 3/60 s is 0.05 s; two steps use 0.04 s and 0.01 s is carried over to the next frame.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "P.Physics"), 2);
    EXPECT_EQ(journal[0], "P.Start");
    // A stall is clamped: at most 0.1 s of game time, so five steps, not fifty.
    journal.clear();
    Runtime::Frame(1.0f);
    // The 0.01 s carried over and the clamped 0.1 s make 0.11 s. Five steps use 0.10 s, and the
    // rest is too short for a sixth.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "P.Physics"), 5);
}

TEST_F(SceneTest, InactiveNodeIsCreatedAtFirstActivation) {
    Node& node = Root().AddChild("Hidden");
    // Must come before Add: on an active node the component would be created straight away.
    node.SetActive(false);
    node.Add<Recorder>("H");
    Frame();
    EXPECT_TRUE(journal.empty());
    node.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"H.Create", "H.Enable"}));
    node.SetActive(false);
    node.SetActive(true);
    EXPECT_EQ(journal.back(), "H.Enable");
    // Switching off and on again repeats Enable but not Create, which happens once in a
    // component's life.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "H.Create"), 1);
}

TEST_F(SceneTest, DestructionIsDeferredAndRefsReadNoneAfterwards) {
    Node& node = Root().AddChild("Doomed");
    auto& recorder = node.Add<Recorder>("D");
    node.AddChild("Kid").Add<Recorder>("K");
    // After the frame the plain references to the node and its recorder no longer name live
    // objects, so the later checks go through these refs and the journal.
    Ref<Recorder> ref(recorder);
    Ref<Node> nodeRef(node);
    Frame();
    journal.clear();

    // The node is destroyed from within its own component's call, so the component has to stay
    // alive until that call has returned.
    recorder.OnFrameDo = [](Recorder& self) {
        self.GetNode().Destroy();
        self.GetNode().Destroy(); // twice is harmless
    };
    Frame();
    // Still there for the rest of the frame, but searches skip it.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(nodeRef);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "D.Destroy"), 1);
    // The child was never destroyed by name; it goes with its parent, and also once.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "K.Destroy"), 1);
    // OnDisable comes before OnDestroy.
    auto disable = std::find(journal.begin(), journal.end(), "D.Disable");
    auto destroy = std::find(journal.begin(), journal.end(), "D.Destroy");
    // A missing "D.Disable" fails here too, because find then returns the end, which is not before
    // the destroy entry.
    EXPECT_LT(disable, destroy);
    EXPECT_EQ(Root().ChildCount(), 0);
}

TEST_F(SceneTest, SearchesSkipWhatIsBeingDestroyed) {
    Node& a = Root().AddChild("A");
    a.Add<Quiet>();
    Node& b = Root().AddChild("B");
    auto& second = b.Add<Quiet>();
    a.Destroy();
    // A comes first in the hierarchy, so a search that did not skip it would return A's component
    // instead of B's.
    EXPECT_EQ(Root().GetInChildren<Quiet>(), &second);
    EXPECT_EQ(Root().Find("A"), nullptr);
    EXPECT_EQ(Root().GetAllInChildren<Quiet>().size(), 1u);
    Frame();
    // Only the frame takes A out of the child list; until then it is merely hidden from searches.
    EXPECT_EQ(Root().ChildCount(), 1);
}

TEST_F(SceneTest, ExceptionsAreLoggedAndTheFrameGoesOn) {
    // T stands before U in the tree, so "U.Frame" can only appear if the loop carries on after T
    // has thrown.
    auto& thrower = Root().AddChild("T").Add<Recorder>("T");
    Root().AddChild("U").Add<Recorder>("U");
    thrower.OnFrameDo = [](Recorder&) { throw std::runtime_error("boom"); };
    Frame();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("boom"), std::string::npos);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "U.Frame"), journal.end());
}

namespace {
// The parameters are references held across the waits, so the caller's variables must outlive
// every later resume. The same goes for the routines below.
Routine Counter(std::vector<int>& out, bool& done) {
    out.push_back(1);
    co_await NextFrame();
    out.push_back(2);
    co_await Wait(0); // never resumes twice in one frame
    out.push_back(3);
    done = true;
}
Routine Inner(std::vector<int>& out) {
    out.push_back(10);
    co_await NextFrame();
    out.push_back(11);
}
// Awaits the same routine twice, to show that the second call starts in the very frame in which
// the first one ends.
Routine Outer(std::vector<int>& out) {
    co_await Inner(out);
    out.push_back(12);
    co_await Inner(out);
    out.push_back(13);
}
// The co_return is what makes this a coroutine; it finishes without ever waiting for a frame.
Routine Instant(std::vector<int>& out) {
    out.push_back(20);
    co_return;
}
Routine ChainOfInstants(std::vector<int>& out) {
    for (int i = 0; i < 1000; ++i)
        co_await Instant(out); // deep chains must not grow the stack
    out.push_back(21);
}
// Waits first so that the exception comes out of a resume by the frame loop and not out of
// StartRoutine.
Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("routine broke");
}
// Counts before it waits, so starting it gives one tick and each frame in which it is resumed
// gives one more.
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}
// The real wait comes first, so at time scale zero the routine gets past it and then stays in the
// scaled one.
Routine ScaledAndReal(bool& scaled, bool& real) {
    co_await WaitReal(0.05f);
    real = true;
    co_await Wait(0.05f);
    scaled = true;
}
} // namespace

TEST_F(SceneTest, RoutineRunsAtOnceThenAtMostOnceAFrame) {
    auto& owner = Root().AddChild().Add<Quiet>();
    std::vector<int> out;
    bool done = false;
    owner.StartRoutine(Counter(out, done));
    // The part before the first wait has already run inside StartRoutine, with no frame in
    // between.
    EXPECT_EQ(out, (std::vector<int>{1}));
    Frame();
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
    Frame();
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(done);
}

TEST_F(SceneTest, AwaitedRoutineRunsInsideItsCaller) {
    auto& owner = Root().AddChild().Add<Quiet>();
    std::vector<int> out;
    owner.StartRoutine(Outer(out));
    EXPECT_EQ(out, (std::vector<int>{10}));
    Frame();
    // One frame resumes the first Inner (11), returns to Outer (12) and goes straight into the
    // second Inner (10), which stops at its own NextFrame.
    EXPECT_EQ(out, (std::vector<int>{10, 11, 12, 10}));
    Frame();
    EXPECT_EQ(out, (std::vector<int>{10, 11, 12, 10, 11, 13}));
    EXPECT_EQ(Routines::Count(), 0);
}

TEST_F(SceneTest, AwaitedRoutineThatNeverWaitsContinuesAtOnce) {
    auto& owner = Root().AddChild().Add<Quiet>();
    std::vector<int> out;
    owner.StartRoutine(ChainOfInstants(out));
    // A thousand entries from Instant and the closing 21, all before StartRoutine returns.
    EXPECT_EQ(out.size(), 1001u);
    EXPECT_EQ(out.back(), 21);
    EXPECT_EQ(Routines::Count(), 0);
}

TEST_F(SceneTest, RoutineEndsWithItsOwnerAndWhenStopped) {
    auto& owner = Root().AddChild().Add<Quiet>();
    int ticks = 0;
    owner.StartRoutine(Forever(ticks));
    Frame();
    // One tick from the start and one from the frame.
    EXPECT_EQ(ticks, 2);
    owner.GetNode().Destroy();
    Frame();
    Frame();
    // The routine is not resumed even in the frame that carries out the destruction.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(Routines::Count(), 0);

    auto& other = Root().AddChild().Add<Quiet>();
    int more = 0;
    RoutineHandle handle = other.StartRoutine(Forever(more));
    EXPECT_TRUE(handle.IsRunning());
    handle.Stop();
    Frame();
    // Stop works at once: the next frame adds nothing to the tick made at the start. The handle
    // can still be asked afterwards.
    EXPECT_EQ(more, 1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(SceneTest, RoutineStandsStillWhileItsNodeIsInactive) {
    Node& node = Root().AddChild();
    auto& owner = node.Add<Quiet>();
    int ticks = 0;
    owner.StartRoutine(Forever(ticks));
    node.SetActive(false);
    Frame();
    Frame();
    EXPECT_EQ(ticks, 1);
    node.SetActive(true);
    Frame();
    // The routine was paused, not ended, and the two frames it missed are not made up for: one
    // tick before, one after.
    EXPECT_EQ(ticks, 2);
}

TEST_F(SceneTest, RoutineExceptionIsLoggedAndEndsIt) {
    auto& owner = Root().AddChild().Add<Quiet>();
    owner.StartRoutine(Throws());
    Frame();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("routine broke"), std::string::npos);
    // A routine that threw is dropped, not kept for another try.
    EXPECT_EQ(Routines::Count(), 0);
}

TEST_F(SceneTest, ScaledWaitsStandStillAtTimeScaleZero) {
    auto& owner = Root().AddChild().Add<Quiet>();
    bool scaled = false, real = false;
    Time::SetScale(0);
    owner.StartRoutine(ScaledAndReal(scaled, real));
    // Thirty frames are about 0.5 s of real time, ten times the real wait, yet they add nothing to
    // the scaled one.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    Time::SetScale(1);
    // Four frames are about 0.067 s, just enough for the scaled wait of 0.05 s, which only begins
    // to run down now.
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_TRUE(scaled);
}

TEST_F(SceneTest, LoadTakesEffectAtFrameEndAndKeptNodesSurvive) {
    std::vector<std::string> order;
    SceneManager::Register("Second", [&](Node& root) {
        order.push_back("build second, children before: " + std::to_string(root.ChildCount()));
        root.AddChild("Fresh").Add<Recorder>("S");
    });
    // Old and Kept start as equal siblings, so the KeepAcrossLoads call alone accounts for their
    // different fates.
    Node& old = Root().AddChild("Old");
    old.Add<Recorder>("O");
    Node& kept = Root().AddChild("Kept");
    kept.Add<Recorder>("K");
    SceneManager::KeepAcrossLoads(kept);
    Ref<Node> keptRef(kept), oldRef(old);
    journal.clear();

    SceneManager::Load("Second");
    EXPECT_EQ(SceneManager::Current().Name(), "Empty") << "a load waits for the end of the frame";
    Frame();
    EXPECT_EQ(SceneManager::Current().Name(), "Second");
    EXPECT_FALSE(oldRef);
    EXPECT_TRUE(keptRef);
    // The old scene is wholly gone before the new one is built.
    auto destroyed = std::find(journal.begin(), journal.end(), "O.Destroy");
    auto created = std::find(journal.begin(), journal.end(), "S.Create");
    ASSERT_NE(destroyed, journal.end());
    EXPECT_LT(destroyed, created);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "K.Destroy"), 0);
    // A kept node outlives loads, so it is destroyed by hand, and the frame after it carries that
    // out while the test's variables still exist.
    kept.Destroy();
    Frame();
}

TEST_F(SceneTest, HeldLoadWaitsForRelease) {
    SceneManager::Register("Later", [](Node&) {});
    SceneManager::Load("Later", {.Hold = true});
    Frame();
    // A held load lets the end of the frame pass without switching; once released, it takes effect
    // at the end of the next one.
    EXPECT_EQ(SceneManager::Current().Name(), "Empty");
    SceneManager::ReleaseLoad();
    Frame();
    EXPECT_EQ(SceneManager::Current().Name(), "Later");
    SceneManager::Load("NoSuchScene");
    // An unknown name is logged as one error and leaves nothing pending, so the current scene
    // stays.
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_FALSE(SceneManager::LoadPending());
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPose) {
    Node& a = Root().AddChild("A");
    a.SetLocalPosition(Vec3(10, 0, 0));
    a.SetRotationZ(90);
    a.SetLocalScale(2);
    Node& b = Root().AddChild("B");
    b.SetLocalPosition(Vec3(1, 2, 0));
    b.SetRotationZ(30);
    const Vec3 before = b.WorldPosition();
    const float rotation = b.WorldRotationZ();
    // The local values must change for the world pose to stay: under A, B's rotation becomes 30 -
    // 90 = -60 degrees and its scale 1 / 2 = 0.5.
    b.SetParent(a, true);
    EXPECT_NEAR(glm::distance(b.WorldPosition(), before), 0, 1e-4);
    EXPECT_NEAR(DeltaAngle(b.WorldRotationZ(), rotation), 0, 1e-3);
    EXPECT_NEAR(b.WorldScale().x, 1, 1e-4);
    // A child of its own descendant is refused, with an error.
    a.SetParent(b);
    // Accepting it would make A and B each other's ancestor and cut both off from the root.
    EXPECT_EQ(a.Parent(), &Root());
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(SceneTest, SiblingOrderAndSearchesAreInHierarchyOrder) {
    Node& a = Root().AddChild("A");
    Node& b = Root().AddChild("B");
    // Makes the hierarchy order (B, A) differ from the order of creation (A, B), so the checks
    // below can tell the two apart.
    b.SetAsFirstSibling();
    EXPECT_EQ(&Root().Child(0), &b);
    EXPECT_EQ(a.SiblingIndex(), 1);
    auto& first = b.AddChild("Deep").Add<Quiet>();
    a.Add<Quiet>();
    // The search goes depth first: B's whole subtree comes before A, although A's component lies
    // less deep.
    EXPECT_EQ(Root().GetInChildren<Quiet>(), &first);
    EXPECT_EQ(Root().FindDeep("Deep"), &first.GetNode());
    // The search upwards begins at the component's own node, so it finds itself.
    EXPECT_EQ(first.GetInParents<Quiet>(), &first);
}

// The frame's calls follow every change of the tree made between frames: the list of what is live is kept only while
// nothing changes.
TEST_F(SceneTest, FrameCallsFollowTheTreeAsItChanges) {
    // Change is applied to a running tree of three siblings; Frames lists the ".Frame" entries
    // expected once it has settled, in order.
    struct Case {
        const char* Name;
        std::function<void(Node& a, Node& b, Node& c)> Change;
        std::vector<std::string> Frames;
    };
    const std::vector<Case> cases{
        {"nothing", [](Node&, Node&, Node&) {}, {"A.Frame", "B.Frame", "C.Frame"}},
        {"sibling moved", [](Node&, Node&, Node& c) { c.SetAsFirstSibling(); }, {"C.Frame", "A.Frame", "B.Frame"}},
        {"reparented", [](Node& a, Node&, Node& c) { a.SetParent(c); }, {"B.Frame", "C.Frame", "A.Frame"}},
        {"deactivated", [](Node&, Node& b, Node&) { b.SetActive(false); }, {"A.Frame", "C.Frame"}},
        {"reactivated",
         [](Node&, Node& b, Node&) {
             b.SetActive(false);
             // This frame runs with B left out, so the case covers both its removal from the calls
             // and its return to its old place.
             Frame();
             b.SetActive(true);
         },
         {"A.Frame", "B.Frame", "C.Frame"}},
        {"disabled", [](Node&, Node& b, Node&) { b.Get<Recorder>()->SetEnabled(false); }, {"A.Frame", "C.Frame"}},
        {"enabled again",
         [](Node&, Node& b, Node&) {
             b.Get<Recorder>()->SetEnabled(false);
             Frame();
             b.Get<Recorder>()->SetEnabled(true);
         },
         {"A.Frame", "B.Frame", "C.Frame"}},
        {"destroyed", [](Node& a, Node&, Node&) { a.Destroy(); }, {"B.Frame", "C.Frame"}},
        {"component destroyed", [](Node&, Node&, Node& c) { c.Get<Recorder>()->Destroy(); }, {"A.Frame", "B.Frame"}},
        {"component added",
         [](Node& a, Node&, Node&) { a.Add<Recorder>("D"); },
         // D starts in the frame after it is added, and runs after A's first component.
         {"A.Frame", "D.Frame", "B.Frame", "C.Frame"}},
        {"child added",
         [](Node&, Node& b, Node&) { b.AddChild("E").Add<Recorder>("E"); },
         {"A.Frame", "B.Frame", "E.Frame", "C.Frame"}},
    };
    for (const Case& c : cases) {
        Node& a = Root().AddChild("A");
        a.Add<Recorder>("A");
        Node& b = Root().AddChild("B");
        b.Add<Recorder>("B");
        Node& n = Root().AddChild("C");
        n.Add<Recorder>("C");
        // The first frame starts the recorders and the second runs with nothing changed, so the
        // change meets a list already in use.
        Frame();
        Frame();
        c.Change(a, b, n);
        Frame(); // what changed takes effect
        journal.clear();
        Frame();
        std::vector<std::string> frames;
        // Only the frame calls are compared; late calls are in the journal as well and would
        // double every expected list.
        for (const std::string& line : journal)
            if (line.ends_with(".Frame"))
                frames.push_back(line);
        EXPECT_EQ(frames, c.Frames) << c.Name;
        for (int i = Root().ChildCount() - 1; i >= 0; --i)
            Root().Child(i).Destroy();
        // Carries out the destruction, so the next case builds its A, B and C under an empty root.
        Frame();
    }
}

TEST(InputTest, TapBeginAndEndFallInDifferentFramesAndEndedIsListedOnce) {
    Input::Queue(3, FingerEvent::Down, {10, 20});
    // Both events arrive before a single BeginFrame. The Up is held back for the next one;
    // otherwise a quick tap would never be seen as begun.
    Input::Queue(3, FingerEvent::Up, {10, 20});
    Input::BeginFrame();
    ASSERT_EQ(Input::Count(), 1);
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Began);
    Input::BeginFrame();
    ASSERT_EQ(Input::Count(), 1);
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::Count(), 0);
}

TEST(InputTest, MovesStationaryMultiTouchAndCancel) {
    Input::Queue(0, FingerEvent::Down, {0, 0});
    Input::Queue(1, FingerEvent::Down, {5, 5});
    Input::BeginFrame();
    Input::Queue(0, FingerEvent::Move, {3, 4});
    Input::BeginFrame();
    EXPECT_EQ(Input::Find(0)->Phase, TouchPhase::Moved);
    // The finger went from (0, 0) to (3, 4) since the last frame. Finger 1 sent nothing, so it
    // counts as stationary, not as gone.
    EXPECT_EQ(Input::Find(0)->Delta, Vec2(3, 4));
    EXPECT_EQ(Input::Find(1)->Phase, TouchPhase::Stationary);
    Input::CancelAll();
    Input::BeginFrame();
    // Cancelled touches are listed for one frame, so that readers can react, and are gone in the
    // next.
    EXPECT_EQ(Input::Find(0)->Phase, TouchPhase::Canceled);
    Input::BeginFrame();
    EXPECT_EQ(Input::Count(), 0);

    Input::SetMultiTouch(false);
    Input::Queue(0, FingerEvent::Down, {0, 0});
    Input::Queue(1, FingerEvent::Down, {5, 5});
    Input::BeginFrame();
    // With multi-touch off, the second finger's Down is ignored while the first is held.
    EXPECT_EQ(Input::Count(), 1);
    Input::SetMultiTouch(true);
    Input::Queue(0, FingerEvent::Cancel, {0, 0});
    // The first call lists finger 0 as cancelled and the second drops it, so the last check starts
    // from an empty list.
    Input::BeginFrame();
    Input::BeginFrame();
    // Negative ids are never taken.
    Input::Queue(-1, FingerEvent::Down, {0, 0});
    Input::BeginFrame();
    EXPECT_EQ(Input::Count(), 0);
}
