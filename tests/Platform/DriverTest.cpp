/*
 * Drives a headless Driver through JSON requests and direct calls, then checks the answers, the
 * clock and what the app logged. Small components, registered as named scenes, turn touches,
 * clicks, events and random draws into log lines that the tests read back. The fixture builds one
 * driver with a fixed seed for each test and registers the scenes after it. The DriverRuns tests
 * build their own drivers, because a second one cannot start while the first lives. Reading the
 * log, sounds, stats or events empties them, so the order of reads matters within a test.
 */
#include "Platform/Headless/Driver.hpp"
#include "Platform/Headless/Script.hpp"

#include "Engine/Audio/Audio.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Tasks.hpp"
#include "Engine/Device/Services.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Runtime/App.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Build.hpp"
#include "Support/ScratchName.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

using namespace Platform;
using Engine::Node;

namespace {

// The tests compare these words literally, so changing one breaks their expected lists. The final
// "?" answers for a value outside the listed phases.
const char* PhaseName(Engine::TouchPhase phase) {
    switch (phase) {
    case Engine::TouchPhase::Began: return "began";
    case Engine::TouchPhase::Moved: return "moved";
    case Engine::TouchPhase::Stationary: return "still";
    case Engine::TouchPhase::Ended: return "ended";
    case Engine::TouchPhase::Canceled: return "canceled";
    }
    return "?";
}

// Logs every touch of every frame, so a test reads what the app saw through the "log" request.
class TouchLogger final : public Engine::Component {
protected:
    // Writes one line per touch per frame, such as "touch 2 began 100,200". TouchLog filters on
    // the "touch " prefix, and positions are rounded to whole numbers so that the expected texts
    // stay simple.
    void OnFrame() override {
        for (const Engine::Touch& touch : Engine::Input::Touches())
            Engine::Log::Info("touch {} {} {:.0f},{:.0f}", touch.FingerId, PhaseName(touch.Phase), touch.Position.x,
                              touch.Position.y);
    }
};

// Loads `next` after `frames` frames.
class LoadLater final : public Engine::Component {
public:
    LoadLater(int frames, std::string next) : frames_(frames), next_(std::move(next)) {}

protected:
    void OnFrame() override {
        // Comparing with exactly zero makes the load happen once: a count of 30 loads in the 30th
        // call and then goes negative. A count that starts at 0 drops to -1 and does not load.
        if (--frames_ == 0)
            Engine::SceneManager::Load(next_);
    }

private:
    int frames_;
    std::string next_;
};

// A bot-like search: starts background work at its first frame and logs the frame its result is first seen in.
class Search final : public Engine::Component {
protected:
    void OnFrame() override {
        ++frame_;
        if (!started_) {
            started_ = true;
            // The worker gets its own shared pointer, so the number stays alive even if the
            // component is destroyed before the work ends.
            auto slot = result_;
            Engine::Tasks::Run([slot] {
                // The sleep makes the result late on purpose. Without a frame that waits for
                // background work, the next frame would most likely still read 0.
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                slot->store(42);
            });
        } else if (!seen_ && result_->load() == 42) {
            // Remembering this keeps the result to one log line. The check sits in the else
            // branch, so frame 2 is the earliest that can report it.
            seen_ = true;
            Engine::Log::Info("result seen at frame {}", frame_);
        }
    }

private:
    std::shared_ptr<std::atomic<int>> result_ = std::make_shared<std::atomic<int>>(0);
    bool started_ = false, seen_ = false;
    int frame_ = 0;
};

// Logs a draw from the shared generator and plays a sound when it starts.
class Starter final : public Engine::Component {
protected:
    void OnStart() override {
        // The drawn number shows where the shared generator stands, which lets tests compare it
        // with a generator of the same seed.
        Engine::Log::Info("random {}", Engine::Random::Shared().NextU32());
        auto clip = std::make_shared<Engine::Clip>(Engine::ClipData{.Name = "Pop"});
        // Both values are exact in binary floating point, so they can be compared for equality
        // after the trip through JSON.
        Engine::Audio::Play(clip, {.Volume = 0.5f, .Pitch = 1.25f});
    }
};

// Sends an analytics event at its 10th and 20th frames.
class Reporter final : public Engine::Component {
protected:
    void OnFrame() override {
        // The count goes up first, so the first frame is 1. Frames 10 and 20 pass both conditions,
        // and frame 30 fails the second, so a third event never comes.
        if (++frame_ % 10 == 0 && frame_ <= 20)
            Engine::Device::Services::Get().Analytics->LogEvent(
                "GAME_COMPLETED", {{"game", std::string("CHESS")}, {"moves", 31LL}, {"seconds", 12.5}});
    }

private:
    int frame_ = 0;
};

// A menu: a card with a title and two buttons that log their clicks.
void BuildMenu(Node& root) {
    namespace Ui = Engine::Ui;
    // The node names and button texts set below are what tap, until and spare requests look up,
    // and the click lines are how a test learns which button was hit.
    auto& card = Ui::Card(Ui::CanvasRoot(root), {.Size = {860, 0}});
    Ui::Title(card, "MENU");
    auto& row = Ui::Row(card, {.Spacing = 30});
    auto& play = Ui::TextButton(row, "Play", Engine::Ui::Style::Primary);
    play.GetNode().SetName("PlayButton");
    play.OnClick = [] { Engine::Log::Info("play clicked"); };
    auto& pause = Ui::TextButton(row, "Pause", Engine::Ui::Style::Secondary);
    pause.GetNode().SetName("PauseButton");
    pause.OnClick = [] { Engine::Log::Info("pause clicked"); };
}

// Runs after a driver exists, in SetUp and in MonkeyRun. The node names given here are used by the
// tests' requests.
void RegisterTestScenes() {
    Engine::SceneManager::Register("Menu", BuildMenu);
    Engine::SceneManager::Register("Reporter", [](Node& root) { root.AddChild("R").Add<Reporter>(); });
    Engine::SceneManager::Register("Touches", [](Node& root) { root.AddChild("Logger").Add<TouchLogger>(); });
    Engine::SceneManager::Register("First", [](Node& root) {
        // The loader acts in its 30th frame, half a second of game time, which the until and
        // monkey tests count on.
        root.AddChild("Loader").Add<LoadLater>(30, "Second");
        Node& marker = root.AddChild("Marker");
        // Gives the until test a node that exists in the scene but is inactive.
        marker.SetActive(false);
        // An active node to find. Its count of 1000 is far beyond the 30 frames after which
        // "Second" replaces this scene.
        root.AddChild("Shows").Add<LoadLater>(1000, "First");
    });
    Engine::SceneManager::Register("Second", [](Node& root) {
        // Three nodes, A, B inside A, and C. The stats test counts them, so adding one here
        // changes its expected number.
        root.AddChild("A").AddChild("B");
        root.AddChild("C");
    });
    Engine::SceneManager::Register("Search", [](Node& root) { root.AddChild("Bot").Add<Search>(); });
    Engine::SceneManager::Register("Starter", [](Node& root) { root.AddChild("S").Add<Starter>(); });
}

// Gives each test a fresh driver with the scenes registered, and helpers to send requests and read
// the log. The helpers that read the log also empty it.
class DriverTest : public testing::Test {
protected:
    void SetUp() override {
        // The log test seeds its own generator with the same 11 to predict the first draw, so the
        // two numbers must change together.
        driver_.emplace(DriverOptions{.Seed = 11});
        RegisterTestScenes();
        // Kept because some tests replace the provider with a fake screen, and TearDown has to put
        // this one back.
        screen_ = DriverRegistry::Inventory();
    }
    void TearDown() override {
        DriverRegistry::SetInventory(screen_); // the UI layer's, after a test's stand-in
        // Ends the driver here, so that the next test's SetUp can start its own; two at once
        // throw.
        driver_.reset();
    }

    Driver& D() { return *driver_; }
    Json Ask(std::string_view line) { return D().Request(line); }
    // Opens a test scene, with the frame that builds it.
    void Open(const std::string& scene) {
        // Load by itself does not switch the scene; the frame that follows does. A failed assert
        // below returns from this helper but not from the test that called it.
        Engine::SceneManager::Load(scene);
        D().RunFrames(1);
        ASSERT_EQ(D().SceneName(), scene);
    }
    // Takes the lines out of the driver, so a second call returns just what was logged since the
    // first.
    std::vector<std::string> LogTexts() {
        std::vector<std::string> texts;
        for (const LogLine& line : D().TakeLog())
            texts.push_back(line.Text);
        return texts;
    }
    // Keeps the touch lines without their six-character prefix: "touch 0 began 5,6" becomes "0
    // began 5,6". Other lines taken in the same call are dropped, so a test that needs them must
    // read them first.
    std::vector<std::string> TouchLog() {
        std::vector<std::string> texts;
        for (const std::string& text : LogTexts())
            if (text.starts_with("touch "))
                texts.push_back(text.substr(6));
        return texts;
    }

    // Optional, so that SetUp and TearDown decide when the driver starts and ends.
    std::optional<Driver> driver_;
    InventoryProvider screen_;
};

} // namespace

// A request nested far deeper than any real one, kept for the whole run.
static const std::string& DeepRequest() {
    // Static because the case table stores a plain pointer to these characters. The 100000
    // brackets are never closed, yet the expected error is the depth, so the depth must be noticed
    // before the mismatched brace at the end.
    static const std::string deep = "{\"do\": \"wait\", \"seconds\": 1, \"x\": " + std::string(100000, '[') + "}";
    return deep;
}

TEST_F(DriverTest, AnswersEveryRequestWithOkTimeAndSceneAndAnErrorWhenItCannot) {
    // Error is a part of the expected message, and Advances is how many seconds the clock must
    // move. Left out, Advances is 0, which is what refused requests are held to.
    struct Case {
        const char* Request;
        const char* Error; // nullptr: ok
        double Advances = 0;
    };
    // The cases share one driver, so a request that wrongly left a finger down or moved the clock
    // could upset later ones. The number 1e999 is too large for a double, and it is refused even
    // in "note", a field the wait does not need. Seconds are tried at 0, which passes, and at -1
    // and 1e9, which lie outside the range.
    const Case cases[] = {
        {"not json", "bad JSON"},
        {"", "bad JSON"},
        {"{\"do\":\"wait\",", "bad JSON"},
        {R"({"do": "wait", "seconds": 1, "note": 1e999})", "a number is out of range"},
        {R"({"do": "wait", "seconds": 1e999})", "a number is out of range"},
        {DeepRequest().c_str(), "nests deeper than 32 levels"},
        {"[1, 2]", "a request is one JSON object"},
        {"\"wait\"", "a request is one JSON object"},
        {"{}", "'do' is missing"},
        {R"({"do": 5})", "'do' must be a text"},
        {R"({"do": "fly"})", "unknown request 'fly'"},
        {R"({"do": "wait"})", "'seconds' is missing"},
        {R"({"do": "wait", "seconds": "2"})", "'seconds' must be a number"},
        {R"({"do": "wait", "seconds": -1})", "seconds must be from 0 to 86400"},
        {R"({"do": "wait", "seconds": 1e9})", "seconds must be from 0 to 86400"},
        {R"({"do": "wait", "seconds": 0.5})", nullptr, 0.5},
        {R"({"do": "wait", "seconds": 0})", nullptr, 0},
        {R"({"do": "until", "within": 1})", "say what to wait for: one of 'event', 'node', 'scene', 'text'"},
        {R"({"do": "until", "scene": "A", "node": "B"})", "not both"},
        {R"({"do": "until", "scene": ""})", "'scene' must be a text"},
        {R"({"do": "until", "scene": 3})", "'scene' must be a text"},
        {R"({"do": "until", "scene": "Touches", "within": "soon"})", "'within' must be a number"},
        {R"({"do": "until", "event": ""})", "'event' must be a text"},
        {R"({"do": "touch", "phase": "press", "x": 1, "y": 1})", "'phase' must be down, move, up or cancel"},
        {R"({"do": "touch", "x": 1, "y": 1})", "'phase' is missing"},
        {R"({"do": "touch", "phase": "down"})", "'x' and 'y' are missing"},
        {R"({"do": "touch", "phase": "down", "x": 1})", "'y' is missing"},
        {R"({"do": "touch", "phase": "up"})", "finger 0 is not down"},
        {R"({"do": "touch", "finger": -1, "phase": "down", "x": 1, "y": 1})", "'finger' must be a whole number"},
        {R"({"do": "touch", "finger": 1.5, "phase": "down", "x": 1, "y": 1})", "'finger' must be a whole number"},
        {R"({"do": "tap"})", "say where to tap"},
        {R"({"do": "tap", "x": 1})", "'y' is missing"},
        {R"({"do": "tap", "text": "Play"})", "no text 'Play' shows"},
        {R"({"do": "tap", "node": "PlayButton"})", "no node named 'PlayButton' shows"},
        {R"({"do": "monkey"})", "'seconds' is missing"},
        {R"({"do": "monkey", "seconds": 1, "fingers": 11})", "'fingers' must be a whole number from 1 to 10"},
        {R"({"do": "monkey", "seconds": 1, "spare": "PauseButton"})", "'spare' must be a list"},
        {R"({"do": "monkey", "seconds": 1, "until": 4})", "'until' must be an event name or an object"},
        {R"({"do": "shot"})", "'file' is missing"},
        {R"({"do": "nodes"})", nullptr},
        {R"({"do": "wait", "seconds": 1, "id": "w1"})", nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Request);
        const double before = D().Time();
        const Json answer = Ask(c.Request);
        // Holds for refused input too: text that is not JSON still gets an object as its answer.
        ASSERT_TRUE(answer.is_object());
        // ok, time and scene lead every answer, in that order.
        auto it = answer.begin();
        // Walks the keys in order, which works because this JSON type keeps them as inserted. The
        // asserts also prove that the three keys exist before the const lookups below, which
        // require it.
        ASSERT_EQ(it.key(), "ok");
        ASSERT_EQ((++it).key(), "time");
        ASSERT_EQ((++it).key(), "scene");
        EXPECT_EQ(answer["scene"], D().SceneName());
        EXPECT_EQ(answer["ok"], c.Error == nullptr);
        // Exact equality works because the table's steps are 0, 0.5 and 1, which add up without
        // rounding.
        EXPECT_EQ(answer["time"].get<double>(), before + c.Advances);
        if (c.Error) {
            ASSERT_TRUE(answer.contains("error"));
            // Looks for the text anywhere in the message, so a message may say more than the table
            // does.
            EXPECT_NE(answer["error"].get<std::string>().find(c.Error), std::string::npos) << answer["error"];
        } else {
            EXPECT_FALSE(answer.contains("error"));
        }
    }
    // The id comes back as it was sent, here as a number and not as a text.
    EXPECT_EQ(Ask(R"({"do": "wait", "seconds": 0, "id": 7})")["id"], 7);
}

TEST_F(DriverTest, WaitRunsWholeFramesAndTimeIsExact) {
    // Pairs of seconds and the frames they take. A part of a frame counts as a whole one: 1.001 s
    // is 60.06 frames and runs 61. Exact multiples get no extra frame, so 0.05 s runs 3, and 0
    // runs none.
    const std::pair<double, std::int64_t> cases[] = {{2, 120}, {1.0 / 60, 1}, {0.01, 1},  {0.5, 30},
                                                     {0, 0},   {0.05, 3},     {1.001, 61}};
    std::int64_t total = 0;
    for (const auto& [seconds, frames] : cases) {
        SCOPED_TRACE(seconds);
        const std::int64_t before = D().FramesRun();
        D().Wait(seconds);
        EXPECT_EQ(D().FramesRun() - before, frames);
        total += frames;
        // The expected time is one division of the frame count. A clock that added up sixtieths
        // could differ in the last bits and fail here.
        EXPECT_EQ(D().Time(), double(total) / 60);
    }
    // A minute of frames reads as exactly sixty seconds, with no drift from adding fractions.
    D().Wait(60 - D().Time());
    // The table ran 216 frames, or 3.6 s, so the wait above covers the other 3384 to reach 3600. A
    // wait of 0 reads the clock without moving it.
    EXPECT_EQ(Ask(R"({"do": "wait", "seconds": 0})")["time"].get<double>(), 60.0);
    // The engine's clocks are the driver's: wall seconds and the calendar move with the frames.
    EXPECT_EQ(Engine::Time::WallSeconds(), 60.0);
    EXPECT_EQ(Engine::Time::WallNow().SecondsSince(DriverOptions::DefaultNow()), 60.0);
}

TEST_F(DriverTest, UntilMeetsWhatShowsAndTimesOutExactly) {
    Open("First");
    // Later times are measured from here, because opening the scene has already run one frame.
    const double start = D().Time();
    // Already there: met without a frame.
    Json answer = Ask(R"({"do": "until", "scene": "First", "within": 5})");
    EXPECT_EQ(answer["met"], true);
    EXPECT_EQ(answer["time"].get<double>(), start);
    // The inactive marker does not show.
    answer = Ask(R"({"do": "until", "node": "Marker", "within": 0.1})");
    EXPECT_EQ(answer["met"], false);
    // The limit of 0.1 s is six frames, and all of them run because the condition is not met.
    EXPECT_EQ(answer["time"].get<double>(), start + 6.0 / 60);
    // With a limit of 0 the condition is checked on the spot, and no frame runs.
    EXPECT_TRUE(D().UntilNode("Shows", 0));
    // The loader asks in its 30th frame after the scene was built, which changes at the end of that frame.
    answer = Ask(R"({"do": "until", "scene": "Second", "within": 10})");
    EXPECT_EQ(answer["met"], true);
    EXPECT_EQ(answer["scene"], "Second");
    // The six frames spent on the marker count too, so this wait stops after 24 more, long before
    // its ten seconds are over.
    EXPECT_EQ(answer["time"].get<double>(), start + 30.0 / 60);
    // Never: runs out the time it was given, to the frame.
    answer = Ask(R"({"do": "until", "scene": "Nowhere", "within": 0.5})");
    // Running out of time is a normal answer: ok stays true and met tells the outcome.
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["met"], false);
    // 30 frames had passed since the start, and half a second adds 30 more.
    EXPECT_EQ(answer["time"].get<double>(), start + 60.0 / 60);
    // B lies inside A, so the name is found below the top level as well.
    EXPECT_TRUE(D().UntilNode("B", 0));
}

TEST_F(DriverTest, TouchesReachTheAppInTheirFramesWithTheirPhases) {
    Open("Touches");
    ASSERT_TRUE(Ask(R"({"do": "touch", "finger": 2, "phase": "down", "x": 100, "y": 200})")["ok"]);
    EXPECT_TRUE(TouchLog().empty()); // queued, not yet seen
    D().RunFrames(1);
    ASSERT_TRUE(Ask(R"({"do": "touch", "finger": 2, "phase": "move", "x": 150, "y": 250})")["ok"]);
    // Two frames, so the finger is seen once as moved and once as still at the same place.
    D().RunFrames(2);
    EXPECT_FALSE(Ask(R"({"do": "touch", "finger": 2, "phase": "down", "x": 1, "y": 1})")["ok"]); // already down
    ASSERT_TRUE(Ask(R"({"do": "touch", "finger": 2, "phase": "up"})")["ok"]);                    // where it last was
    // The second frame shows that an ended touch is not reported again. The refused second down
    // must leave no trace in the list either.
    D().RunFrames(2);
    EXPECT_EQ(TouchLog(),
              (std::vector<std::string>{"2 began 100,200", "2 moved 150,250", "2 still 150,250", "2 ended 150,250"}));

    // A tap: a down and an up in the next frame, both run.
    const double before = D().Time();
    EXPECT_TRUE(Ask(R"({"do": "tap", "x": 540, "y": 960})")["ok"]);
    // The tap runs its own two frames before it answers, so the log can be read at once.
    EXPECT_EQ(D().Time(), before + 2.0 / 60);
    EXPECT_EQ(TouchLog(), (std::vector<std::string>{"0 began 540,960", "0 ended 540,960"}));

    // Down and up sent together still fall in different frames.
    Ask(R"({"do": "touch", "phase": "down", "x": 5, "y": 6})");
    Ask(R"({"do": "touch", "phase": "cancel"})");
    // The down and the cancel take one frame each, and the third shows that nothing follows.
    D().RunFrames(3);
    EXPECT_EQ(TouchLog(), (std::vector<std::string>{"0 began 5,6", "0 canceled 5,6"}));
}

TEST_F(DriverTest, TheBackgroundStopsFramesAndTouchesButNotTheClock) {
    Open("Touches");
    std::vector<bool> heard;
    // The listener writes to a local variable by reference, so it has to be removed before the
    // test ends.
    const int listener = Engine::AppState::OnPauseChanged([&](bool paused) { heard.push_back(paused); });
    Ask(R"({"do": "touch", "phase": "down", "x": 10, "y": 10})");
    D().RunFrames(1);
    // Throws away the "began" line, so that the later comparison sees just what going to the
    // background caused.
    TouchLog();

    EXPECT_TRUE(Ask(R"({"do": "background"})")["ok"]);
    EXPECT_TRUE(Ask(R"({"do": "background"})")["ok"]); // already there: nothing more happens
    const std::int64_t frames = D().FramesRun();
    const double before = D().Time();
    EXPECT_TRUE(Ask(R"({"do": "wait", "seconds": 3})")["ok"]);
    // Three seconds pass on the clock without a single frame, unlike a wait in the foreground,
    // which would run 180.
    EXPECT_EQ(D().FramesRun(), frames);
    EXPECT_EQ(D().Time(), before + 3);
    EXPECT_EQ(Engine::Time::WallSeconds(), D().Time());
    // These need frames to deliver their touches, so they are refused with a reason instead of
    // being queued for later.
    for (const char* request :
         {R"({"do": "tap", "x": 1, "y": 1})", R"({"do": "touch", "finger": 3, "phase": "down", "x": 1, "y": 1})",
          R"({"do": "monkey", "seconds": 1})"}) {
        const Json answer = Ask(request);
        EXPECT_EQ(answer["ok"], false) << request;
        EXPECT_NE(answer["error"].get<std::string>().find("in the background"), std::string::npos);
    }

    EXPECT_TRUE(Ask(R"({"do": "foreground"})")["ok"]);
    // The first frame can deliver the cancelled touch and the second shows that nothing comes
    // after it.
    D().RunFrames(2);
    // The held finger was cancelled by going away, and is free again.
    EXPECT_EQ(TouchLog(), (std::vector<std::string>{"0 canceled 10,10"}));
    EXPECT_TRUE(Ask(R"({"do": "touch", "phase": "down", "x": 1, "y": 1})")["ok"]);
    EXPECT_TRUE(Ask(R"({"do": "touch", "phase": "up"})")["ok"]);
    D().RunFrames(2);
    // One true and one false: the repeated background request did not notify a second time.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    Engine::AppState::RemoveListener(listener);
}

TEST_F(DriverTest, AFrameWaitsForBackgroundSearches) {
    // However slow the worker, the result is there the frame after the search started.
    Open("Search");
    // Frame 1 of the component starts the work and frame 2 should see it. The text below is
    // matched whole, so a result one frame late would fail.
    D().RunFrames(3);
    const auto texts = LogTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "result seen at frame 2"), texts.end());
}

TEST_F(DriverTest, LogSoundsAndStatsAreSinceLastAsked) {
    Open("Starter");
    D().RunFrames(1);
    // The next frame waits for this worker, so its warning is in the log before the error is
    // written and the order is fixed.
    Engine::Tasks::Run([] { Engine::Log::Warning("from a worker"); });
    D().RunFrames(1);
    Engine::Log::Error("an error");

    Json answer = Ask(R"({"do": "log"})");
    Json expected = Json::array();
    // A new generator with the fixture's seed predicts the number, which holds as long as nothing
    // draws from the shared generator before the component starts.
    expected.push_back({{"level", "info"}, {"text", fmt::format("random {}", Engine::Random(11).NextU32())}});
    expected.push_back({{"level", "warning"}, {"text", "from a worker"}});
    expected.push_back({{"level", "error"}, {"text", "an error"}});
    EXPECT_EQ(answer["log"], expected);
    // The first request emptied the log, so the second gets an empty list and not a missing or
    // null field.
    EXPECT_EQ(Ask(R"({"do": "log"})")["log"], Json::array());

    answer = Ask(R"({"do": "sounds"})");
    EXPECT_EQ(answer["sounds"], (Json::parse(R"([{"name": "Pop", "volume": 0.5, "pitch": 1.25}])")));
    EXPECT_EQ(Ask(R"({"do": "sounds"})")["sounds"], Json::array());

    // The answer is ignored; asking makes the counts below begin here.
    Ask(R"({"do": "stats"})");
    Open("Second"); // a scene change, then three plain frames
    D().RunFrames(3);
    answer = Ask(R"({"do": "stats"})");
    // One frame from opening the scene and three plain ones.
    EXPECT_EQ(answer["frames"], 4);
    const Json& ms = answer["frame_ms"];
    // Real durations differ from run to run, so just their order and sign are checked.
    EXPECT_LE(ms["p50"].get<double>(), ms["p99"].get<double>());
    EXPECT_LE(ms["p99"].get<double>(), ms["max"].get<double>());
    EXPECT_GE(ms["p50"].get<double>(), 0);
    EXPECT_GE(answer["scene_ms"].get<double>(), 0);
    // A, A/B and C, besides what the app keeps across loads.
    int kept = 0;
    // The callback counts the nodes it is given and returns true each time, since the count is at
    // least 1 after the increment.
    Engine::SceneManager::Persistent().Root().Walk(true, [&](const Engine::Node&) { return ++kept > 0; });
    // If the walk counts 5 nodes, the answer must be 3 + 5 - 1 = 7.
    EXPECT_EQ(answer["nodes"], 3 + kept - 1);
    EXPECT_GT(answer["rss_bytes"].get<std::int64_t>(), 1 << 20);
    answer = Ask(R"({"do": "stats"})");
    // Nothing ran since the last request, so the frame count is 0 and the longest time is a plain
    // zero.
    EXPECT_EQ(answer["frames"], 0);
    EXPECT_EQ(answer["frame_ms"]["max"], 0.0);
}

TEST_F(DriverTest, UntilAnEventWaitsForTheNextOneAndEventsComeTyped) {
    Open("Reporter");
    const double start = D().Time();
    Json answer = Ask(R"({"do": "until", "event": "GAME_COMPLETED", "within": 1})");
    EXPECT_EQ(answer["met"], true);
    // The component sends in its 10th frame, and the frame that built the scene came before the
    // start time.
    EXPECT_EQ(answer["time"].get<double>(), start + 10.0 / 60);
    // One already sent does not count: the next comes ten frames later.
    answer = Ask(R"({"do": "until", "event": "GAME_COMPLETED", "within": 1})");
    EXPECT_EQ(answer["time"].get<double>(), start + 20.0 / 60);
    // The component stops after its second event, so this wait runs its full second in vain.
    EXPECT_FALSE(D().UntilEvent("GAME_COMPLETED", 1));
    EXPECT_FALSE(D().UntilEvent("GAME_STARTED", 0.1));

    answer = Ask(R"({"do": "events"})");
    // Both events are still listed, so waiting for an event does not take it out of the list.
    ASSERT_EQ(answer["events"].size(), 2u);
    const Json& first = answer["events"][0];
    EXPECT_EQ(first["name"], "GAME_COMPLETED");
    EXPECT_EQ(first["time"].get<double>(), start + 10.0 / 60);
    // The whole number stays 31 and the fraction stays 12.5, where sending them as texts would put
    // quotes around them.
    EXPECT_EQ(first["params"].dump(), R"({"game":"CHESS","moves":31,"seconds":12.5})"); // in order, typed
    EXPECT_EQ(Ask(R"({"do": "events"})")["events"], Json::array());

    // A monkey can stop at an event too.
    Open("Reporter");
    // Opening the scene again makes a new component that counts from zero, so its event comes
    // after ten frames, well within the ten seconds.
    answer = Ask(R"({"do": "monkey", "seconds": 10, "until": "GAME_COMPLETED"})");
    EXPECT_EQ(answer["met"], true);
}

TEST(DriverRuns, TheServicesBehaveAsTheOptionsSay) {
    // Declared before the driver, so it is destroyed after it and the file exists for the driver's
    // whole life.
    TemporaryFolder folder;
    const auto remote = folder.Path() / "remote.json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // driver starts.
    std::ofstream(remote) << R"({"COINS_START": 50})";
    DriverOptions options;
    options.RemoteFile = remote.string();
    options.Services["ads"] = "no-fill";
    Driver driver(options);
    const auto& services = Engine::Device::Services::Get();
    // An assert, because the pointers are used right below.
    ASSERT_TRUE(services.RemoteConfig && services.Ads && services.Analytics);
    bool fetched = false;
    services.RemoteConfig->Fetch([&](bool ok) { fetched = ok; });
    driver.RunFrames(1); // a frame waits for the fetch in the background
    EXPECT_TRUE(fetched);
    // Fetching alone is not relied on for new values: the test activates them before it reads one.
    services.RemoteConfig->Activate([](bool) {});
    EXPECT_EQ(services.RemoteConfig->Value("COINS_START"), std::optional<nlohmann::json>(50));
    // No fill: a loaded ad reports an error.
    std::optional<std::string> error;
    services.Ads->Initialize([] {});
    services.Ads->Load(Engine::Device::AdsService::Kind::Interstitial, "unit",
                       [&](int, Engine::Device::Error failed) { error = failed; });
    driver.RunFrames(2);
    EXPECT_TRUE(error.has_value());
}

namespace {
// A screen as a UI layer would describe it, back to front.
std::vector<ScreenNode> FakeScreen() {
    return {
        {"Canvas/Panel", "Panel", {0, 0, 1080, 1920}, "", false},
        {"Canvas/Panel/PlayButton", "PlayButton", {100, 100, 200, 100}, "Play", true},
        {"Canvas/Panel/Row/OtherPlay", "OtherPlay", {100, 400, 200, 100}, "Play", true},
        {"Canvas/Panel/Help", "Help", {500, 1000, 400, 100}, "Play better", true},
        {"Canvas/PauseButton", "PauseButton", {900, 0, 180, 180}, "", true},
        {"Canvas/PauseButton/Icon", "Icon", {920, 20, 140, 140}, "", false},
    };
}
} // namespace

TEST_F(DriverTest, TapsByTextAndNodeAtTheTopmostMatch) {
    Open("Touches");
    // Requests now look up this made-up screen, while the touches still reach the logger in the
    // open scene.
    DriverRegistry::SetInventory(FakeScreen);
    EXPECT_TRUE(Ask(R"({"do": "tap", "text": "Play"})")["ok"]);
    // The centre of OtherPlay is 100 + 200 / 2 = 200 and 400 + 100 / 2 = 450. "Play better" comes
    // later in the list, but exact matches go first.
    EXPECT_EQ(TouchLog(), (std::vector<std::string>{"0 began 200,450", "0 ended 200,450"})); // the later one
    EXPECT_TRUE(Ask(R"({"do": "tap", "text": "better"})")["ok"]); // a part of a text, when no text is exactly it
    // The centre of Help: 500 + 400 / 2 = 700 and 1000 + 100 / 2 = 1050.
    EXPECT_EQ(TouchLog().front(), "0 began 700,1050");
    EXPECT_TRUE(Ask(R"({"do": "tap", "node": "PlayButton"})")["ok"]);
    // Found by its name this time, so the earlier of the two "Play" buttons is hit.
    EXPECT_EQ(TouchLog().front(), "0 began 200,150");
    Json answer = Ask(R"({"do": "tap", "node": "Nothing"})");
    EXPECT_EQ(answer["error"], "no node named 'Nothing' shows");
    EXPECT_EQ(Ask(R"({"do": "tap", "text": "Quit"})")["error"], "no text 'Quit' shows");
    EXPECT_TRUE(D().UntilText("Play better", 0));
    EXPECT_FALSE(D().UntilText("Quit", 0.05));

    answer = Ask(R"({"do": "nodes"})");
    // Nodes without text and nodes that cannot be tapped are listed as well.
    ASSERT_EQ(answer["nodes"].size(), 6u);
    EXPECT_EQ(answer["nodes"][1], Json::parse(R"({"path": "Canvas/Panel/PlayButton", "name": "PlayButton",
        "rect": [100.0, 100.0, 200.0, 100.0], "text": "Play", "tappable": true})"));
}

TEST_F(DriverTest, FindsAndTapsTheUiByTextAndByNode) {
    Open("Menu");
    D().RunFrames(1); // laid out
    const Json nodes = Ask(R"({"do": "nodes"})")["nodes"];
    // Points into the list above, which must stay alive and unchanged while it is used.
    const Json* play = nullptr;
    for (const Json& node : nodes)
        if (node["name"] == "PlayButton")
            play = &node;
    // On failure the whole list is printed, which shows what the screen held instead.
    ASSERT_TRUE(play) << nodes.dump(1);
    EXPECT_EQ((*play)["tappable"], true);
    EXPECT_NE((*play)["path"].get<std::string>().find("Canvas/"), std::string::npos);
    bool titled = false;
    for (const Json& node : nodes)
        titled = titled || node["text"] == "MENU";
    EXPECT_TRUE(titled) << nodes.dump(1);

    EXPECT_TRUE(D().UntilNode("PlayButton", 0));
    EXPECT_TRUE(D().UntilNode("Canvas", 0)); // shown through what is inside it
    EXPECT_TRUE(D().UntilText("Pause", 0));
    EXPECT_FALSE(D().UntilText("Quit", 0.05));

    // Empties the log, so the comparison below sees nothing but the two clicks.
    LogTexts();
    EXPECT_TRUE(Ask(R"({"do": "tap", "text": "Play"})")["ok"]);
    EXPECT_TRUE(Ask(R"({"do": "tap", "node": "PauseButton"})")["ok"]);
    // No extra frames are needed, because each tap has already run the frames in which its button
    // reacts.
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"play clicked", "pause clicked"}));

    // The monkey, spared the pause button, presses play and never pause.
    Json answer = Ask(R"({"do": "monkey", "seconds": 20, "fingers": 2, "spare": ["PauseButton"]})");
    // The same seed is used on each run, so whether the monkey finds the play button within 20
    // seconds does not change from run to run.
    ASSERT_EQ(answer["ok"], true);
    const auto texts = LogTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "play clicked"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "pause clicked"), texts.end());
}

TEST_F(DriverTest, TheMonkeyPlaysForItsTimeAndSparesWhatItIsTold) {
    Open("Touches");
    DriverRegistry::SetInventory(FakeScreen);
    const double before = D().Time();
    Json answer = Ask(R"({"do": "monkey", "seconds": 30, "fingers": 4, "spare": ["PauseButton", "Panel"]})");
    ASSERT_EQ(answer["ok"], true) << answer;
    // The field appears in answers to requests that name something to stop at, and this one does
    // not.
    EXPECT_FALSE(answer.contains("met"));
    // The full 30 seconds pass even when there is nowhere to touch.
    EXPECT_EQ(answer["time"].get<double>(), before + 30);
    // "Panel" spares everything in it too; only the screen outside the panel and the pause button is left, and
    // the panel covers the screen, so nothing is touched.
    EXPECT_TRUE(TouchLog().empty());

    answer = Ask(R"({"do": "monkey", "seconds": 30, "fingers": 4, "spare": ["PauseButton"]})");
    const auto touches = TouchLog();
    // Makes sure the checks below look at a real amount of touches and do not pass on an empty
    // list.
    ASSERT_GT(touches.size(), 100u);
    std::set<char> fingers;
    int began = 0, ended = 0;
    for (const std::string& touch : touches) {
        // The first character is the whole finger number, as four fingers are numbered 0 to 3.
        fingers.insert(touch[0]);
        float x = 0, y = 0;
        // Reads the two numbers after the last space: for "0 began 200,450" that is 200 and 450.
        ASSERT_EQ(std::sscanf(touch.c_str() + touch.rfind(' ') + 1, "%f,%f", &x, &y), 2) << touch;
        if (touch.find("began") != std::string::npos) {
            ++began;
            // The button's rectangle is 900 to 1080 across and 0 to 180 down. Just the start of a
            // touch is checked, so a drag may pass over it.
            EXPECT_FALSE(x >= 900 && y < 180) << touch; // never on the pause button
        }
        // The comparison adds 1 for an ended touch and 0 for others.
        ended += touch.find("ended") != std::string::npos;
    }
    EXPECT_EQ(fingers, (std::set<char>{'0', '1', '2', '3'}));
    EXPECT_EQ(began, ended); // every finger is lifted by the end
    EXPECT_TRUE(Engine::Input::Touches().empty());

    // Until: stops when the scene changes.
    Open("First");
    // The object form of "until" names a scene here, where a plain text names an event.
    answer = Ask(R"({"do": "monkey", "seconds": 60, "until": {"scene": "Second"}})");
    EXPECT_EQ(answer["met"], true);
    EXPECT_EQ(answer["scene"], "Second");
    // The two runs took 60 s, opening the scene took one frame and the loader takes 30 more, so
    // the clock should read about 60.52 s after the start. Playing the full minute would end near
    // 120.
    EXPECT_LT(answer["time"].get<double>(), before + 62);
}

namespace {
// What the app saw during a monkey run, from a fresh driver with this seed.
std::vector<std::string> MonkeyRun(std::uint64_t seed) {
    // Local to this function, so it is gone before the next run builds another driver.
    Driver driver({.Seed = seed});
    RegisterTestScenes();
    Engine::SceneManager::Load("Touches");
    driver.Request(R"({"do": "monkey", "seconds": 10, "fingers": 3})");
    // This scene logs a draw from the shared generator, so the comparison also covers the
    // generator after the monkey has finished.
    Engine::SceneManager::Load("Starter");
    driver.RunFrames(2);
    std::vector<std::string> texts;
    for (const LogLine& line : driver.TakeLog())
        texts.push_back(line.Text);
    return texts;
}
} // namespace

TEST(DriverRuns, RepeatForTheSameSeedAndDifferForAnother) {
    const auto first = MonkeyRun(3);
    // Rules out that two runs match just because both logged next to nothing.
    ASSERT_GT(first.size(), 50u);
    EXPECT_EQ(MonkeyRun(3), first);
    EXPECT_NE(MonkeyRun(4), first);
}

TEST(DriverRuns, TheScriptAnswersEveryLine) {
    Driver driver;
    // Four lines: one ended in the Windows way, one that is no JSON, an empty one and a last good
    // one. The empty line is a request too and gets an error, not silence.
    std::istringstream input("{\"do\":\"wait\",\"seconds\":1}\r\nnonsense\n\n{\"do\":\"log\"}\n");
    std::vector<Json> answers;
    const int count = RunScript(driver, input, [&](std::string_view line) {
        // One answer must fit on one line, or a reader that goes line by line would lose its
        // place.
        EXPECT_EQ(line.find('\n'), std::string_view::npos);
        answers.push_back(Json::parse(line));
    });
    // Refused lines count as well.
    EXPECT_EQ(count, 4);
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0]["ok"], true);
    EXPECT_EQ(answers[0]["time"], 1.0);
    EXPECT_EQ(answers[1]["ok"], false);
    EXPECT_EQ(answers[2]["ok"], false);
    EXPECT_EQ(answers[3]["ok"], true);
}

TEST(DriverRuns, OneAtATimeAndTheDataFolderIsItsOwn) {
    // Declared outside the block, so the path can still be checked after the driver is gone.
    std::string folder;
    {
        Driver driver;
        folder = driver.DataFolder();
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_EQ(Engine::AppState::Start().DataFolder, folder);
        EXPECT_TRUE(Engine::AppState::Start().Headless);
        // The refused second driver throws a different type than a folder that cannot be made, so
        // a caller can tell the two apart.
        EXPECT_THROW(Driver{}, std::logic_error);
    }
    EXPECT_FALSE(std::filesystem::exists(folder)); // the fresh temporary folder goes with the run
    // Folders cannot be created under /proc, so the start fails partway. The next line would throw
    // if that attempt still counted as a running driver.
    EXPECT_THROW(Driver({.DataFolder = "/proc/no-such-place/data"}), std::runtime_error);
    Driver again; // the failed start left nothing behind
}

TEST(DriverRuns, GetAndSetReadAndWriteTheSaveStore) {
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("driver-store-" + TestSupport::ProcessTag())).string();
    // A folder given by the caller is meant to outlive the driver, so the test clears it itself.
    // Leftovers would spoil the first get, which expects no value.
    std::filesystem::remove_all(folder);
    {
        Driver driver({.DataFolder = folder});
        // A key that was never written is answered with null.
        EXPECT_EQ(driver.Request(R"({"do":"get","key":"COINS"})")["value"], Json());
        EXPECT_EQ(driver.Request(R"({"do":"set","key":"COINS","value":900})")["ok"], true);
        EXPECT_EQ(driver.Request(R"({"do":"set","key":"LIST","value":[1,2],"file":"stacks"})")["ok"], true);
        EXPECT_EQ(driver.Request(R"({"do":"get","key":"COINS"})")["value"], 900);
        // Each file has its own keys, so the value set without a file name does not show up in
        // "stacks".
        EXPECT_EQ(driver.Request(R"({"do":"get","key":"COINS","file":"stacks"})")["value"], Json());
        // A set without a value, a file name that leads out of the folder, and a get without a key
        // are all refused.
        for (const char* bad :
             {R"({"do":"set","key":"COINS"})", R"({"do":"get","key":"COINS","file":"../x"})", R"({"do":"get"})"})
            EXPECT_EQ(driver.Request(bad)["ok"], false) << bad;
    }
    {
        Driver again({.DataFolder = folder}); // written to the folder, not only kept in memory
        EXPECT_EQ(again.Request(R"({"do":"get","key":"LIST","file":"stacks"})")["value"], Json::parse("[1,2]"));
    }
    std::filesystem::remove_all(folder);
}
