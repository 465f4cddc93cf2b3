// Persisted values, events, the action queue, waits, the rewarded-ad controller and sounds.
#include "Engine/Storage/SaveStore.hpp"
#include "Support/EngineFixture.hpp"
#include "Support/ScratchName.hpp"
#include "Systems/DevelopmentSources.hpp"
#include "Systems/GlobalActionQueue.hpp"
#include "Systems/PersistedValue.hpp"
#include "Systems/SafeEvent.hpp"
#include "Systems/Sounds.hpp"
#include "Systems/Waits.hpp"

#include <filesystem>
#include <thread>

#include <unistd.h>

using namespace Zintworks::ZintTools;
using Zintworks::Duomino::PersistedValue;

namespace {
// Gives each test an empty save store in a folder of its own process. The folder is cleared before
// opening as well as after closing, so that a run that was cut short leaves no values behind for
// the next.
struct ToolkitTest : TestSupport::EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        folder = std::filesystem::temp_directory_path() / ("duomino-toolkit-" + TestSupport::ProcessTag());
        std::filesystem::remove_all(folder);
        std::string error;
        ASSERT_TRUE(Engine::SaveStore::Open(folder.string(), error)) << error;
    }
    void TearDown() override {
        // The store is closed before its folder goes, so that it does not hold files in a folder
        // being deleted.
        Engine::SaveStore::Close();
        std::filesystem::remove_all(folder);
        EngineFixture::TearDown();
    }
    std::filesystem::path folder;
};

enum class Level { Easy, Medium, Hard };
} // namespace

TEST_F(ToolkitTest, PersistedValueReadsItsDefaultWithoutWritingAndKeepsWhatItRead) {
    PersistedValue<int> coins("COINS", 50);
    EXPECT_EQ(coins.Value(), 50);
    EXPECT_FALSE(Engine::SaveStore::Has("COINS"));
    // Served from memory after the first read.
    Engine::SaveStore::Set("COINS", 7);
    EXPECT_EQ(coins.Value(), 50);
    // A second object over the same key sees the store at its own first read.
    PersistedValue<int> other("COINS", 0);
    EXPECT_EQ(other.Value(), 7);
}

TEST_F(ToolkitTest, PersistedValueWritesRaiseEventsAndTransactionsReportOldAndNew) {
    PersistedValue<int> coins("COINS", 10);
    int events = 0;
    coins.AddListener([&] { ++events; });
    coins.Set(10);
    coins.Set(10);
    EXPECT_EQ(events, 2) << "an equal value saves and raises again";
    // The second argument says whether listeners are told. The count stays at 2 here and becomes 3
    // with the next transaction.
    auto quiet = coins.MakeTransaction(25, false);
    EXPECT_EQ(quiet.OldValue, 10);
    EXPECT_EQ(quiet.NewValue, 25);
    EXPECT_EQ(events, 2);
    coins.MakeTransaction(30, true);
    EXPECT_EQ(events, 3);
    EXPECT_EQ(*Engine::SaveStore::Get("COINS"), 30);
}

TEST_F(ToolkitTest, PersistedListsEditInPlaceAndForceSaveLoadsFirst) {
    Engine::SaveStore::Set("PLAYED", Engine::Json::array({"CHESS"}));
    PersistedValue<std::vector<std::string>> played("PLAYED", {});
    // Saving the value in memory without loading first would put the empty default over the stored
    // CHESS.
    played.ForceSave(); // never read: loads first, so nothing stored is lost
    EXPECT_EQ(*Engine::SaveStore::Get("PLAYED"), Engine::Json::array({"CHESS"}));
    // Edit gives access to the list in memory, so the store still holds one element until
    // ForceSave.
    played.Edit().push_back("POOL");
    EXPECT_EQ(Engine::SaveStore::Get("PLAYED")->size(), 1u) << "an in-place edit is stored only by ForceSave";
    played.ForceSave();
    EXPECT_EQ(Engine::SaveStore::Get("PLAYED")->size(), 2u);
}

TEST_F(ToolkitTest, PersistedValuesOfEveryKindRoundTripAndWrongTypesReadAsDefault) {
    PersistedValue<Level> level("LEVEL", Level::Easy);
    PersistedValue<Engine::DateTime> when("WHEN", Engine::DateTime::MinValue());
    // The third argument names a separate file. The same key without it, in the next line, must
    // not see these scores.
    PersistedValue<std::vector<float>> scores("SCORES", {}, "extras");
    PersistedValue<int> sameKeyDefault("SCORES", 3);
    level.Set(Level::Hard);
    // A fraction of a second with seven digits, to show that nothing is rounded away on the way
    // through the file.
    when.Set(Engine::DateTime::FromCivil(2026, 12, 29, 23, 59, 59).AddSeconds(0.1234567));
    scores.Set({1.5f, -2});
    EXPECT_EQ(sameKeyDefault.Value(), 3) << "a named file is a key space of its own";
    // Closing and opening again, then reading through new objects, makes the values come from disk
    // and not from what the first objects remember.
    Engine::SaveStore::Commit();
    Engine::SaveStore::Flush();
    Engine::SaveStore::Close();
    std::string error;
    ASSERT_TRUE(Engine::SaveStore::Open(folder.string(), error));
    EXPECT_EQ(PersistedValue<Level>("LEVEL", Level::Easy).Value(), Level::Hard);
    EXPECT_EQ(PersistedValue<Engine::DateTime>("WHEN", {}).Value(), when.Value());
    EXPECT_EQ((PersistedValue<std::vector<float>>("SCORES", {}, "extras").Value()), (std::vector<float>{1.5f, -2}));

    Engine::SaveStore::Set("FLAG", "not a bool");
    Engine::SaveStore::Set("KEEP", 5);
    PersistedValue<bool> flag("FLAG", true);
    EXPECT_TRUE(flag.Value());
    EXPECT_TRUE(Contains(warnings, "FLAG"));
    // A value of the wrong type under one key leaves its neighbours readable.
    EXPECT_EQ(*Engine::SaveStore::Get("KEEP"), 5);
}

TEST_F(ToolkitTest, SafeEventCallsEveryListenerAndSurvivesReentry) {
    SafeEvent<int> event;
    std::vector<std::string> calls;
    ListenerId self = 0;
    // Added first, so that each listener after it proves that a throw does not end the invocation.
    event.Add([&](int) { throw std::runtime_error("listener broke"); });
    self = event.Add([&](int) {
        calls.push_back("self");
        // Removes itself while the event is still going through its listeners; those after it must
        // be called all the same.
        event.Remove(self);
    });
    const ListenerId twice = event.Add([&](int value) {
        calls.push_back("twice " + std::to_string(value));
        if (value == 1)
            event.Invoke(2); // nested: a snapshot of its own
    });
    event.Add([&](int value) { calls.push_back("last " + std::to_string(value)); });
    event.Invoke(1);
    // Invoke(1) runs self, which removes itself, then twice, which invokes 2 before returning.
    // That inner round no longer has self in it and reaches last with 2 before the outer round
    // reaches last with 1.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "twice 1", "twice 2", "last 2", "last 1"}));
    // The throwing listener was met by the outer round and by the nested one.
    EXPECT_EQ(errors.size(), 2u) << "logged once per invocation that met it";
    calls.clear();
    event.Remove(twice);
    event.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"last 3"}));
}

TEST_F(ToolkitTest, ActionsPostedFromAnyThreadRunOnTheMainThreadInOrder) {
    // Reached on the main thread first, before the poster thread has anything to do with the
    // queue.
    GlobalActionQueue::Instance();
    std::vector<int> order;
    const auto mainThread = std::this_thread::get_id();
    bool onMain = true;
    std::thread poster([&] {
        for (int i = 0; i < 5; ++i)
            GlobalActionQueue::AddToUpdateQueue([&, i] {
                // Runs when the queue is drained, not when it is posted, so `i` is captured by
                // value; the loop's own variable is gone by then.
                onMain = onMain && std::this_thread::get_id() == mainThread;
                order.push_back(i);
                if (i == 4)
                    GlobalActionQueue::AddToUpdateQueue([&] { order.push_back(99); });
            });
    });
    // With the poster finished, its five actions are in the queue before the frame runs, and the
    // order checked below does not depend on timing.
    poster.join();
    GlobalActionQueue::AddToLateUpdateQueue([&] { order.push_back(100); });
    GlobalActionQueue::AddToUpdateQueue([] { throw std::runtime_error("action broke"); });
    Frames();
    // 99 was posted by an action that was already running and still ran in the same frame. 100
    // comes last although it was queued before that frame began, because late updates follow
    // updates; the throwing action did not stop it.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 99, 100}));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(errors.size(), 1u);
}

namespace {
// The predicate is taken by value and so lives in the coroutine, which outlasts the call.
// `finishedAt` is only a reference, so the caller's variable must outlive the routine.
Engine::Routine Waiting(std::function<bool()> keepWaiting, float timeout, int& finishedAt) {
    co_await WaitForPredicate("Search", std::move(keepWaiting), timeout);
    finishedAt = static_cast<int>(Engine::Time::FrameCount());
}
// Does nothing itself; routines need a component to be started on.
struct Owner : Engine::Component {};
} // namespace

TEST_F(ToolkitTest, WaitForPredicateEndsWhenTheConditionDropsOrTimesOut) {
    auto& owner = Root().AddChild().Add<Owner>();
    int doneAt = -1;
    const int start = static_cast<int>(Engine::Time::FrameCount());
    owner.StartRoutine(Waiting([] { return false; }, 1, doneAt));
    Frames();
    // A condition that is false from the start still lets go only in the next frame, not within
    // StartRoutine.
    EXPECT_EQ(doneAt, start + 1);

    int timedOut = -1;
    Engine::Time::SetScale(0);
    owner.StartRoutine(Waiting([] { return true; }, 0.1f, timedOut));
    // The predicate never drops, so only the timeout can end this wait. Twenty frames with time
    // standing still must not use any of it up, and eight with time running are enough for the 0.1
    // seconds.
    Frames(20);
    EXPECT_EQ(timedOut, -1) << "the timeout stands still at time scale 0";
    Engine::Time::SetScale(1);
    Frames(8);
    EXPECT_NE(timedOut, -1);
    EXPECT_TRUE(Contains(warnings, "Timeout: Search"));
}

TEST_F(ToolkitTest, RewardedAdControllerShowsALoadedAdAndFailsWithoutOne) {
    auto ad = std::make_shared<DummyRewardedAd>("R");
    ad->Load();
    std::vector<std::string> order;
    RewardedAdController::LoadAndShow(
        ad, [&] { order.push_back("reward"); }, [&] { order.push_back("closed"); }, [&] { order.push_back("failed"); });
    // No frame has run yet: the development ad is loaded already and answers within the call.
    EXPECT_EQ(order, (std::vector<std::string>{"reward", "closed"}));
    // Without an ad the failure callback is the one that runs; the other two may be empty.
    RewardedAdController::LoadAndShow(nullptr, {}, {}, [&] { order.push_back("failed"); });
    EXPECT_EQ(order.back(), "failed");
    // The controller's node is looked for only after a frame, which gives it the time to go.
    Frames();
    EXPECT_EQ(Root().Find("RewardedAdController"), nullptr) << "it removes itself";
}

TEST_F(ToolkitTest, SoundQueuesDropTheOldestAndWaitWhileTimeStands) {
    Engine::Audio::Start(false);
    std::vector<std::string> heard;
    const int listener = Engine::Audio::OnPlayed([&](const std::string& name, float, float) { heard.push_back(name); });
    // Clips of 100 silent samples; only their names matter, since the listener records those.
    auto clip = [](std::string name) {
        Engine::ClipData data;
        data.Name = std::move(name);
        data.Samples.assign(100, 0);
        return std::make_shared<Engine::Clip>(std::move(data));
    };
    for (int i = 0; i < 9; ++i)
        Sounds::PlayInQueue(clip(fmt::format("s{}", i)));
    Frames(12);
    // Nine clips were queued and s0 is missing: the default queue holds eight, and the ninth
    // pushed out the oldest.
    EXPECT_EQ(heard, (std::vector<std::string>{"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8"}));

    heard.clear();
    SoundQueue& single = Sounds::CreateQueue("Puck");
    // Room for a single clip, so "second" takes the place of "first" before either has played.
    single.Init(0.1f, 1);
    Sounds::PlayInQueue(clip("first"), &single);
    Sounds::PlayInQueue(clip("second"), &single);
    Engine::Time::SetScale(0);
    Frames(20);
    // Held back rather than lost: "second" is heard once time runs again.
    EXPECT_TRUE(heard.empty());
    Engine::Time::SetScale(1);
    Frames(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"second"}));

    heard.clear();
    Sounds::PlayInQueue(clip("muted"));
    // The switch has to silence both the clip waiting in the queue and the one played directly
    // after it.
    Sounds::SetEnabled(false);
    Sounds::Play(clip("off"));
    Frames(3);
    EXPECT_TRUE(heard.empty()) << "a sound queued before the switch went off is not played";
    Sounds::SetEnabled(true);
    // The listener writes to `heard`, a local of this test, so it must be gone before the test
    // returns.
    Engine::Audio::RemoveListener(listener);
    single.GetNode().Destroy();
}

// A saved number is taken only within its type and its declared range; anything else reads as the default, says so,
// and stays in the store untouched until a real write.
TEST_F(ToolkitTest, SavedValuesOutsideTheirTypeOrRangeReadAsDefaultAndStayStored) {
    using Zintworks::Duomino::SavedRange;
    // 2147483648 is one more than the largest 32-bit int, and narrowing it would make it negative.
    // 12.0 is accepted because it loses nothing as an int, while 2.5 would.
    const struct {
        const char* what;
        Engine::Json stored;
        int read;
        bool refused;
    } cases[] = {
        {"a count", 5000, 5000, false},
        {"a whole number written as a fraction", 12.0, 12, false},
        {"text", "x", 0, true},
        {"beyond 32 bits", 1e30, 0, true},
        {"just beyond 32 bits", 2147483648LL, 0, true},
        {"below the range", -5, 0, true},
        {"a fraction", 2.5, 0, true},
        {"a list", Engine::Json::array({1}), 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::SaveStore::Set("COINS", c.stored);
        // A new object for each row, since one that has read keeps its value and would not look at
        // the store again.
        PersistedValue<int> coins("COINS", 0, {}, SavedRange{0, 2147483647});
        EXPECT_EQ(coins.Value(), c.read);
        EXPECT_EQ(coins.Refused(), c.refused);
        EXPECT_EQ(*Engine::SaveStore::Get("COINS"), c.stored) << "reading never writes";
    }
    Engine::SaveStore::Set("COINS", "x");
    PersistedValue<int> coins("COINS", 0, {}, SavedRange{0, 2147483647});
    EXPECT_TRUE(Contains(warnings, "COINS"));
    // The refused text reads as 0, so 100 is what gets stored in its place.
    coins.Set(coins.Value() + 100);
    EXPECT_EQ(*Engine::SaveStore::Get("COINS"), 100) << "a real write replaces it";
    // A fresh object now finds 100, inside the range, and refuses nothing.
    EXPECT_FALSE((PersistedValue<int>("COINS", 0, {}, SavedRange{0, 2147483647}).Refused()));

    // Lists and records: a number that does not fit its field is refused as a whole.
    Engine::SaveStore::Set("SCORES", Engine::Json::array({1, 1e30}));
    PersistedValue<std::vector<int>> scores("SCORES", {7});
    // The good 1 is not kept beside a default for the bad element: the saved list falls back to
    // {7} entirely, unlike a remote list, which is mended element by element.
    EXPECT_EQ(scores.Value(), std::vector<int>{7});
    EXPECT_TRUE(scores.Refused());
    // A number too, but far beyond what a date can hold.
    Engine::SaveStore::Set("WHEN", 1e300);
    EXPECT_EQ(PersistedValue<Engine::DateTime>("WHEN", Engine::DateTime::MinValue()).Value(),
              Engine::DateTime::MinValue());
}
