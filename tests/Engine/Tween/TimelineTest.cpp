// Timelines: placing steps, order within long frames, pausing and completing from inside, time scale, nesting,
// loops, and the lifetimes of steps.
#include "TweenFixture.hpp"

#include <optional>

using namespace Engine;
using namespace TweenTesting;

namespace {
Tween& Linear(Target& target, float to, float seconds) {
    return Tweens::To(target, target.Value, to, seconds).Ease(Ease::Linear);
}
} // namespace

TEST_F(TweenTest, TimelinePlacesStepsAndReadsEachStartWhenItBegins) {
    Target a, b, c, d;
    Timeline& timeline = Tweens::Sequence();
    timeline.Append(Linear(a, 1, 0.5f))
        .Join(Linear(b, 1, 0.25f))
        .Append(Linear(c, 1, 0.2f))
        .Insert(0.1f, Linear(d, 1, 0.1f))
        .AppendInterval(0.4f)
        .AppendCallback([&] { journal.push_back("end"); });
    EXPECT_NEAR(timeline.Length(), 1.1f, 1e-6);
    EXPECT_EQ(Tweens::Count(), 1) << "the steps left the manager's list";

    Step(0.15f);
    EXPECT_NEAR(a.Value, 0.3f, 1e-5);
    EXPECT_NEAR(b.Value, 0.6f, 1e-5);
    EXPECT_NEAR(d.Value, 0.5f, 1e-5);
    c.Value = 0.5f; // before c begins, so it starts from here
    Step(0.45f);
    EXPECT_EQ(a.Value, 1);
    EXPECT_EQ(b.Value, 1);
    EXPECT_NEAR(c.Value, 0.75f, 1e-5);
    EXPECT_TRUE(journal.empty());
    Step(0.6f);
    EXPECT_EQ(c.Value, 1);
    EXPECT_EQ(journal, std::vector<std::string>{"end"});
}

TEST_F(TweenTest, TimelinePassesEveryStepInTimeOrderWhateverTheFrames) {
    const std::vector<std::string> expected{"0.1", "0.2", "tween end", "0.3", "0.5", "timeline end"};
    for (float frame : {10.0f, Time::FrameSeconds, 0.3f}) {
        journal.clear();
        Target target;
        Timeline& timeline = Tweens::Sequence();
        timeline.Append(Linear(target, 1, 0.3f).OnComplete([&] { journal.push_back("tween end"); }))
            .InsertCallback(0.2f, [&] { journal.push_back("0.2"); })
            .AppendCallback([&] { journal.push_back("0.3"); })
            .AppendInterval(0.2f)
            .AppendCallback([&] { journal.push_back("0.5"); })
            .InsertCallback(0.1f, [&] { journal.push_back("0.1"); })
            .OnComplete([&] { journal.push_back("timeline end"); });
        for (int i = 0; i < 100 && Tweens::Count() > 0; ++i)
            Step(frame);
        EXPECT_EQ(journal, expected) << "frames of " << frame;
    }
}

TEST_F(TweenTest, TimelinePausedByItsOwnCallbackTakesNoFurtherStepThatFrame) {
    Target target;
    Timeline& flow = Tweens::Sequence();
    Ref<Timeline> handle = flow;
    flow.AppendInterval(0.75f)
        .AppendCallback([&] {
            journal.push_back("pause");
            handle->Pause();
            // What the flow waits for resumes it later, as a league screen does when it closes.
            Tweens::DelayedCall(1, [&] { handle->Play(); });
        })
        .AppendCallback([&] { journal.push_back("after"); })
        .Append(Linear(target, 1, 1));
    Step(5);
    EXPECT_EQ(journal, std::vector<std::string>{"pause"});
    EXPECT_EQ(target.Value, 0);
    EXPECT_NEAR(handle->Elapsed(), 0.75f, 1e-6) << "it stopped at the callback, not at the end of the frame";
    Step(0.5f);
    EXPECT_EQ(journal.size(), 1u);
    Step(0.5f); // the delayed call plays it; the flow goes on from the next frame
    Step(0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"pause", "after"}));
    EXPECT_NEAR(target.Value, 0.5f, 1e-5);
}

TEST_F(TweenTest, PauseFromANestedTimelinesCallbackStopsTheWholeTimeline) {
    Timeline& outer = Tweens::Sequence();
    Ref<Timeline> handle = outer;
    Timeline& inner = Tweens::Sequence();
    inner.AppendCallback([&] {
        journal.push_back("inner");
        handle->Pause();
    });
    inner.AppendCallback([&] { journal.push_back("inner after"); });
    outer.Append(inner).AppendCallback([&] { journal.push_back("outer after"); });
    Step(1);
    EXPECT_EQ(journal, std::vector<std::string>{"inner"});
    handle->Play();
    Step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"inner", "inner after", "outer after"}));
}

TEST_F(TweenTest, TimelineTimeScaleChangesWhileItRunsAndReachesNestedSteps) {
    // The game over pattern: a tap speeds everything up; a step halfway sets the speed back.
    Target first, nested, second;
    Timeline& show = Tweens::Sequence();
    Ref<Timeline> handle = show;
    Timeline& reward = Tweens::Sequence();
    reward.Append(Linear(nested, 1, 0.5f));
    show.Append(Linear(first, 1, 1))
        .Join(reward)
        .AppendCallback([&] { handle->TimeScale(1); })
        .Append(Linear(second, 1, 1));
    Frames(6);
    EXPECT_NEAR(first.Value, 0.1f, 1e-4);
    handle->TimeScale(5); // the tap
    Frames(6);
    EXPECT_NEAR(first.Value, 0.6f, 1e-4);
    EXPECT_EQ(nested.Value, 1) << "the nested timeline ran five times faster too";
    Frames(6);
    EXPECT_EQ(first.Value, 1);
    EXPECT_EQ(handle->TimeScale(), 1);
    // The frame that crossed the reset still ran at 5; the one after it ran at 1.
    constexpr float F = Time::FrameSeconds;
    EXPECT_NEAR(second.Value, 0.1f + 11 * 5 * F + F - 1, 1e-4);
    const float before = second.Value;
    Frames(30);
    EXPECT_NEAR(second.Value - before, 0.5f, 1e-4);
}

TEST_F(TweenTest, KillByTargetSparesStepsInsideATimeline) {
    Target inTimeline, alone, owner;
    Timeline& timeline = Tweens::Sequence();
    timeline.Append(Linear(inTimeline, 1, 1).Id("STEP")).AppendCallback([&] { journal.push_back("done"); });
    Linear(alone, 1, 1);
    Timeline& owned = Tweens::Sequence(owner);
    owned.AppendInterval(1).AppendCallback([&] { journal.push_back("owned"); });
    Step(0.25f);
    EXPECT_EQ(Tweens::Kill(inTimeline), 0);
    EXPECT_EQ(Tweens::Kill("STEP"), 0);
    EXPECT_EQ(Tweens::Kill(alone), 1) << "a tween on its own is reached";
    EXPECT_EQ(Tweens::Kill(owner), 1) << "a timeline owned by the target is the target's";
    Step(1);
    EXPECT_EQ(inTimeline.Value, 1);
    EXPECT_EQ(journal, std::vector<std::string>{"done"});
}

TEST_F(TweenTest, StepsFollowTheirTimelineOnly) {
    Target target;
    Timeline& timeline = Tweens::Sequence();
    Tween& step = Linear(target, 1, 1);
    timeline.Append(step);
    step.Pause();
    step.Kill();
    step.Complete();
    Step(0.5f);
    EXPECT_NEAR(target.Value, 0.5f, 1e-5) << "a step is controlled through its timeline";

    // A tween that already runs, one that is in a timeline, and a timeline itself cannot become steps.
    Target running;
    Tween& started = Linear(running, 1, 1);
    Step(0.1f);
    Timeline& other = Tweens::Sequence();
    errors.clear();
    other.Append(started).Append(step).Append(other);
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(other.StepCount(), 0);
    Step(0.4f);
    EXPECT_NEAR(running.Value, 0.5f, 1e-5) << "the refused tween still runs by itself";
}

TEST_F(TweenTest, CompletingATimelineRunsWhatIsLeftInOrderOnce) {
    Target target;
    int done = 0;
    Timeline& flow = Tweens::Sequence();
    flow.OnComplete([&] { ++done; });
    flow.InsertCallback(0.2f, [&] { journal.push_back("0.2"); })
        .InsertCallback(0.4f, [&] { journal.push_back("0.4"); })
        .Insert(0.1f, Linear(target, 1, 0.5f))
        .Id("FLOW");
    Step(0.3f);
    EXPECT_EQ(journal, std::vector<std::string>{"0.2"});
    flow.Pause(); // completing does not wait for play
    EXPECT_EQ(Tweens::Complete("FLOW"), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"0.2", "0.4"}));
    EXPECT_EQ(target.Value, 1);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, CompletingOrKillingFromInsideItsOwnCallback) {
    // Complete from a callback: the step in progress ends, then the rest runs in order, each once.
    Target target;
    Timeline& flow = Tweens::Sequence();
    Ref<Timeline> handle = flow;
    flow.AppendCallback([&] {
            journal.push_back("first");
            handle->Complete();
        })
        .AppendCallback([&] { journal.push_back("second"); })
        .Append(Linear(target, 1, 5))
        .AppendCallback([&] { journal.push_back("last"); })
        .OnComplete([&] { journal.push_back("complete"); })
        .OnKill([&] { journal.push_back("kill"); });
    Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "last", "complete", "kill"}));
    EXPECT_EQ(target.Value, 1);
    Step(10);
    EXPECT_EQ(journal.size(), 5u);

    // Kill from a callback: nothing after it runs, and OnKill runs once for the timeline and its steps.
    journal.clear();
    Timeline& killed = Tweens::Sequence();
    Ref<Timeline> killedHandle = killed;
    killed.AppendCallback([&] { killedHandle->Kill(); })
        .AppendCallback([&] { journal.push_back("never"); })
        .Append(Tweens::DelayedCall(0, [&] { journal.push_back("never"); }).OnKill([&] { journal.push_back("step"); }))
        .OnKill([&] { journal.push_back("timeline"); });
    Step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"step", "timeline"}));
}

TEST_F(TweenTest, RestartingTimelineRewindsItsStepsEachPass) {
    // Two moves in a row and a callback, three times: each pass starts from the first move's start again.
    Target target;
    Timeline& jumps = Tweens::Sequence();
    jumps.Append(Linear(target, 1, 0.5f))
        .Append(Linear(target, 2, 0.5f))
        .AppendCallback([&] { journal.push_back("pass"); })
        .Loops(3);
    const std::pair<float, float> samples[] = {{0.25f, 0.5f}, {0.75f, 1.5f}, {1.25f, 0.5f}, {2.75f, 1.5f}};
    float now = 0;
    for (auto [at, expected] : samples) {
        Step(at - now);
        now = at;
        EXPECT_NEAR(target.Value, expected, 1e-4) << at;
    }
    EXPECT_EQ(journal.size(), 2u);
    Step(10);
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_EQ(target.Value, 2);

    // One frame that covers all three passes runs each pass's callback.
    journal.clear();
    Timeline& fast = Tweens::Sequence();
    fast.AppendInterval(0.1f).AppendCallback([&] { journal.push_back("pass"); }).Loops(3);
    Step(1);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(TweenTest, IncrementalTimelineGoesOnFromWhereEachPassEnded) {
    // A clock hand: a quarter turn, a rest, forever.
    Target hand;
    Timeline& clock = Tweens::Sequence(hand);
    clock.Append(Linear(hand, -90, 0.5f)).AppendInterval(0.3f).Loops(-1, LoopKind::Incremental);
    Step(0.8f * 3 + 0.25f);
    EXPECT_NEAR(hand.Value, -315, 1e-3);
    Step(0.8f * 10);
    EXPECT_NEAR(hand.Value, -1215, 1e-2);
}

TEST_F(TweenTest, YoyoTimelinePlaysBackAndCallsBackOnlyForwards) {
    Target target;
    Timeline& swing = Tweens::Sequence();
    swing.Append(Linear(target, 1, 0.5f))
        .AppendCallback([&] { journal.push_back("at end"); })
        .Append(Linear(target, 3, 0.5f))
        .Loops(3, LoopKind::Yoyo);
    Step(0.75f);
    EXPECT_NEAR(target.Value, 2, 1e-4);
    Step(0.5f); // 0.25 s into the way back
    EXPECT_NEAR(target.Value, 2, 1e-4);
    Step(0.5f); // 0.75 s back: the first move, reversed
    EXPECT_NEAR(target.Value, 0.5f, 1e-4);
    EXPECT_EQ(journal.size(), 1u);
    Step(0.5f); // forward again
    EXPECT_NEAR(target.Value, 0.5f, 1e-4);
    Step(5);
    EXPECT_EQ(target.Value, 3);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(TweenTest, StepWhoseOwnerIsDestroyedIsPassedOver) {
    std::optional<Target> icon;
    icon.emplace();
    float value = 0;
    int setterCalls = 0;
    Target rest;
    Timeline& reveal = Tweens::Sequence();
    // The icon grows, and is destroyed when the step after it ends; the timeline goes on.
    reveal
        .Append(Tweens::To(
            *icon, [&] { return value; },
            [&](float v) {
                value = v;
                ++setterCalls;
            },
            5.0f, 1.0f))
        .Insert(0.5f, Linear(rest, 1, 0.1f).OnComplete([&] { icon.reset(); }))
        .AppendCallback([&] { journal.push_back("after"); });
    Step(0.7f);
    const int callsBefore = setterCalls;
    Step(1);
    EXPECT_EQ(setterCalls, callsBefore);
    EXPECT_EQ(rest.Value, 1);
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
    EXPECT_TRUE(errors.empty());
}
