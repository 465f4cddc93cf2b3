// Eases, single tweens, loops, clocks, delayed calls, and the manager's kills, pauses and lifetimes.
#include "TweenFixture.hpp"

#include <cmath>
#include <optional>
#include <stdexcept>

using namespace Engine;
using namespace TweenTesting;

TEST(Ease, EndsAreExactAndShapesAreTheirOwn) {
    // The bound is the enumerator InOutBounce, so an ease declared after it would escape this
    // loop, and the cast needs the values from 0 up to it to be contiguous.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-6) << ToString(ease);
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-6) << ToString(ease);
        // Out of range time is clamped, never extrapolated.
        EXPECT_EQ(Evaluate(ease, -3), Evaluate(ease, 0)) << ToString(ease);
        EXPECT_EQ(Evaluate(ease, 7), Evaluate(ease, 1)) << ToString(ease);
        // Every ease must survive the trip to text and back. ParseEase returns an optional, and an
        // empty one compares unequal to any ease, so a name that fails to parse fails here too.
        EXPECT_EQ(ParseEase(ToString(ease)), ease) << ToString(ease);
    }
    struct Case {
        Ease Curve;
        float T, Expected;
    };
    // Each value follows from the curve's formula. InOutQuint at 0.75 is in its second half: 1 -
    // (2 * 0.25)^5 / 2 = 1 - 0.03125 / 2 = 0.984375. InExpo at 0.5 is 2^(10 * (0.5 - 1)) = 2^-5 =
    // 1/32. OutBounce first touches 1 at t = 1 / 2.75, where 7.5625 * t * t is 1.
    for (const Case& c :
         {Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::InQuad, 0.5f, 0.25f}, Case{Ease::OutQuad, 0.5f, 0.75f},
          Case{Ease::InOutQuad, 0.25f, 0.125f}, Case{Ease::InCubic, 0.5f, 0.125f}, Case{Ease::OutQuart, 0.5f, 0.9375f},
          Case{Ease::InOutQuint, 0.75f, 0.984375f}, Case{Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
          Case{Ease::OutSine, 0.5f, std::sqrt(0.5f)}, Case{Ease::InOutSine, 0.5f, 0.5f},
          Case{Ease::InExpo, 0.5f, 1.0f / 32}, Case{Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
          Case{Ease::OutBounce, 1 / 2.75f, 1}, Case{Ease::InOutBack, 0.5f, 0.5f}})
        EXPECT_NEAR(Evaluate(c.Curve, c.T), c.Expected, 1e-5) << ToString(c.Curve) << " at " << c.T;

    // Back pulls past its ends, by the overshoot asked; with none it is a plain cubic.
    float peak = 0;
    // Adding 0.01 in floats drifts, so the last sample may miss 1 exactly. That does no harm,
    // since the peak lies inside the range and the tolerance below allows for the coarse sampling.
    for (float t = 0; t <= 1; t += 0.01f)
        peak = std::max(peak, Evaluate(Ease::OutBack, t));
    EXPECT_NEAR(peak, 1.1f, 0.005f);
    float strongPeak = 0;
    for (float t = 0; t <= 1; t += 0.01f)
        strongPeak = std::max(strongPeak, Evaluate(Ease::OutBack, t, 5));
    EXPECT_GT(strongPeak, peak + 0.2f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0);
    // The third argument is the overshoot. At 0 the back term drops out, which leaves 1 - 0.6^3 =
    // 0.784 at 0.4 for both curves.
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.4f, 0), Evaluate(Ease::OutCubic, 0.4f), 1e-6);
}

TEST(Ease, NamesInAnyCase) {
    // Case, hyphens, underscores and spaces make no difference to a name.
    for (const char* name : {"OutBack", "outback", "OUTBACK", "out-back", "Out_Back", "out back"})
        EXPECT_EQ(ParseEase(name), Ease::OutBack) << name;
    EXPECT_EQ(ParseEase("inoutsine"), Ease::InOutSine);
    EXPECT_EQ(ParseEase("linear"), Ease::Linear);
    // The whole name has to match: a part of one, its words in another order, or an extra letter
    // at the end gives an empty optional rather than a nearest guess. "--" holds nothing but
    // separators.
    for (const char* name : {"", "out", "backout", "OutBackX", "Flash", "--"})
        EXPECT_FALSE(ParseEase(name).has_value()) << name;
}

TEST_F(TweenTest, RunsToItsEndThenCompletesAndEnds) {
    Target target;
    // The Ref does not keep the tween alive: it turns false once the manager lets the tween go,
    // which is how the end of this test sees the removal.
    Ref<Tween> tween = Tweens::To(target, target.Value, 10.0f, 1.0f)
                           .Ease(Ease::Linear)
                           .OnComplete([&] { journal.push_back("complete " + std::to_string(target.Value)); })
                           .OnKill([&] { journal.push_back("kill"); });
    // Thirty frames are half of the one-second tween, so the linear value is halfway.
    Frames(30);
    EXPECT_NEAR(target.Value, 5, 1e-3);
    EXPECT_TRUE(tween->IsPlaying());
    Frames(30);
    // Compared exactly: the last step has to write the end value itself, not whatever sixty added
    // frame times come to.
    EXPECT_EQ(target.Value, 10);
    // The completion callback already sees the final value, and OnKill follows OnComplete on a
    // natural end. std::to_string prints a float with six decimals.
    EXPECT_EQ(journal, (std::vector<std::string>{"complete 10.000000", "kill"}));
    // Ended tweens leave at the end of the step that ended them.
    EXPECT_FALSE(tween);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Target target;
    Tweens::To(target, target.Value, 100.0f, 1.0f);
    Step(0.5f);
    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, so 75 of 100; a linear default would give 50.
    EXPECT_NEAR(target.Value, 75, 1e-3);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Target target;
    Tweens::To(target, target.Value, 10.0f, 1.0f).Delay(0.5f).Ease(Ease::Linear);
    Step(0.25f);
    EXPECT_EQ(target.Value, 0) << "nothing moves during the delay";
    target.Value = 4; // changed by someone else before the tween begins
    // The two quarter steps use up the delay exactly, so the tween has no time of its own yet and
    // still shows its start value.
    Step(0.25f);
    EXPECT_EQ(target.Value, 4);
    Step(0.5f);
    // Half of the way from 4 to 10: 4 + 6 * 0.5 = 7. A start read at creation would give 5.
    EXPECT_NEAR(target.Value, 7, 1e-4) << "from 4, not from 0";

    Target relative;
    relative.Value = 3;
    // A relative end is also worked out from the value found when the delay ends: 5 + 10 = 15,
    // where the value at creation would have led to 13.
    Tweens::To(relative, relative.Value, 10.0f, 1.0f).Relative().Delay(0.1f);
    relative.Value = 5;
    // One step covers both the delay and the whole duration; the time left over after the delay
    // goes to the tween.
    Step(2);
    EXPECT_EQ(relative.Value, 15);
}

TEST_F(TweenTest, ZeroOrNegativeDurationCompletesAtOnce) {
    for (float duration : {0.0f, -1.0f}) {
        Target target;
        int completed = 0;
        // The callback is attached after To has returned, so even a tween without length must wait
        // for the next step to complete, or the callback would be missed.
        Tweens::To(target, target.Value, 8.0f, duration).OnComplete([&] { ++completed; });
        // Even on a frame of no scaled time.
        Step(0, 1, 0);
        EXPECT_EQ(target.Value, 8) << duration;
        EXPECT_EQ(completed, 1) << duration;
        // A further step checks that the completion is not reported a second time.
        Step(1);
        EXPECT_EQ(completed, 1) << duration;
    }
}

TEST_F(TweenTest, LoopsOfEveryKind) {
    // Linear 0 -> 10 over 1 s per loop (start 5 -> +10 for the relative case), sampled at the times given.
    struct Case {
        const char* Name;
        int Loops;
        LoopKind Kind;
        bool Relative;
        std::vector<std::pair<float, float>> Samples; // seconds since start, value
        int CompletedLoops;
    };
    // In the yoyo case 1.25 s is a quarter into the way back: 10 - 2.5 = 7.5. Incremental loops
    // start where the last one ended, so 1.5 s is 10 + 5 = 15 and three loops end at 30. The
    // relative one starts at 5: at 1.5 s it is 5 + 10 + 5 = 20, and it ends at 25.
    const Case cases[] = {
        {"restart", 2, LoopKind::Restart, false, {{0.5f, 5}, {1.25f, 2.5f}, {2.5f, 10}}, 2},
        // Each way counts as one loop: two loops are there and back.
        {"yoyo there and back", 2, LoopKind::Yoyo, false, {{0.5f, 5}, {1.0f, 10}, {1.25f, 7.5f}, {3, 0}}, 2},
        {"yoyo odd ends away", 3, LoopKind::Yoyo, false, {{1.5f, 5}, {2.5f, 5}, {4, 10}}, 3},
        {"incremental", 3, LoopKind::Incremental, false, {{0.5f, 5}, {1.5f, 15}, {2.5f, 25}, {9, 30}}, 3},
        {"relative incremental", 2, LoopKind::Incremental, true, {{0.5f, 10}, {1.5f, 20}, {5, 25}}, 2},
    };
    for (const Case& c : cases) {
        Target target;
        target.Value = c.Relative ? 5.0f : 0.0f;
        int completed = 0;
        Ref<Tween> tween = Tweens::To(target, target.Value, 10.0f, 1.0f)
                               .Ease(Ease::Linear)
                               .Relative(c.Relative)
                               .Loops(c.Loops, c.Kind)
                               .OnComplete([&] { ++completed; });
        // Samples hold times since the start while Step takes a length, so the previous time is
        // kept and subtracted. The samples of a case must therefore be in rising order.
        float now = 0;
        for (auto [at, expected] : c.Samples) {
            // One long step per sample: a step that passes loop ends still lands on the right value.
            Step(at - now);
            now = at;
            EXPECT_NEAR(target.Value, expected, 1e-3) << c.Name << " at " << at;
        }
        // The last sample of each case lies past the end of its loops, so the tween has to be
        // complete and gone by now, and complete once only, however many loops it ran.
        EXPECT_EQ(completed, 1) << c.Name;
        EXPECT_FALSE(tween) << c.Name;
    }
}

TEST_F(TweenTest, EndlessLoopOnlyEndsWhenKilledAndCompletingItOnlyKillsIt) {
    Target target;
    Ref<Tween> pulse = Tweens::To(target, target.Value, 1.0f, 0.8f)
                           .Loops(-1, LoopKind::Yoyo)
                           .Id("PULSE")
                           .OnComplete([&] { journal.push_back("complete"); })
                           .OnKill([&] { journal.push_back("kill"); });
    // 1001 steps of 0.1 s are 100.1 s, or 125.125 loops of 0.8 s. The one step past 100 s keeps
    // the count clear of the loop boundary, where rounding could give 124.
    Step(0.1f, 1001);
    // An assertion and not an expectation, because the next line goes through the Ref.
    ASSERT_TRUE(pulse);
    EXPECT_EQ(pulse->CompletedLoops(), 125);
    const float before = target.Value;
    // The call still counts the tween it reached, although an endless loop has no end value to
    // jump to and so gets OnKill without OnComplete.
    EXPECT_EQ(Tweens::Complete("PULSE"), 1);
    Step(0.1f);
    EXPECT_EQ(journal, std::vector<std::string>{"kill"});
    EXPECT_EQ(target.Value, before) << "killing leaves the value where it stood";
    EXPECT_FALSE(pulse);
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledTweensAndNotRealOnes) {
    Target scaled, real, faster;
    Tweens::To(scaled, scaled.Value, 1.0f, 1.0f).Ease(Ease::Linear);
    Tweens::To(real, real.Value, 1.0f, 1.0f).Ease(Ease::Linear).IgnoreTimeScale();
    // A tween's own time scale multiplies the clock it runs on, so it cannot move a tween while
    // the scaled clock stands still: 2 * 0 = 0.
    Tweens::To(faster, faster.Value, 1.0f, 1.0f).Ease(Ease::Linear).TimeScale(2);
    Frames(30, 0);
    EXPECT_EQ(scaled.Value, 0);
    EXPECT_NEAR(real.Value, 0.5f, 1e-4);
    EXPECT_EQ(faster.Value, 0);
    // Fifteen frames are 0.25 s, which the doubled tween counts as 0.5 s.
    Frames(15, 1);
    EXPECT_NEAR(scaled.Value, 0.25f, 1e-4);
    EXPECT_NEAR(faster.Value, 0.5f, 1e-4);
}

TEST_F(TweenTest, DefaultIgnoreTimeScaleIsReadAtCreation) {
    Target before, during, after;
    Tweens::To(before, before.Value, 1.0f, 1.0f).Ease(Ease::Linear);
    // The pause: what is running stops, what the pause dialog makes from now on runs on real time.
    Tweens::PauseAll();
    Tweens::SetDefaultIgnoreTimeScale(true);
    Tweens::To(during, during.Value, 1.0f, 1.0f).Ease(Ease::Linear);
    // Set back before any step has run, so the tween made in between moves below only if it took
    // the setting when it was created.
    Tweens::SetDefaultIgnoreTimeScale(false);
    Tweens::To(after, after.Value, 1.0f, 1.0f).Ease(Ease::Linear);
    // A step with real time and no scaled time. One tween is held by the pause; the last is not
    // paused, but its clock does not advance.
    Step(0.5f, 1, 0);
    EXPECT_EQ(before.Value, 0);
    EXPECT_NEAR(during.Value, 0.5f, 1e-5) << "kept the default it was made with";
    EXPECT_EQ(after.Value, 0);
}

TEST_F(TweenTest, PlayAllPlaysEveryPausedTweenEvenThosePausedByHand) {
    Target own, other;
    Ref<Tween> pausedByHand = Tweens::To(own, own.Value, 1.0f, 1.0f).Ease(Ease::Linear);
    pausedByHand->Pause();
    Tweens::To(other, other.Value, 1.0f, 1.0f).Ease(Ease::Linear);
    Tweens::PauseAll();
    Step(0.5f);
    EXPECT_EQ(own.Value, 0);
    EXPECT_EQ(other.Value, 0);
    // A tween does not remember who paused it. Code that wants its own pause to outlast PlayAll
    // has to pause again afterwards.
    Tweens::PlayAll();
    Step(0.5f);
    EXPECT_NEAR(own.Value, 0.5f, 1e-5);
    EXPECT_NEAR(other.Value, 0.5f, 1e-5);
}

TEST_F(TweenTest, DelayedCallsRunOnRealTimeStopWithPauseAllAndRunWhenCompleted) {
    int real = 0, scaled = 0, completed = 0, killed = 0;
    Tweens::DelayedCall(0.5f, [&] { ++real; });
    Tweens::DelayedCall(0.5f, [&] { ++scaled; }).IgnoreTimeScale(false);
    Tweens::DelayedCall(9.0f, [&] { ++completed; }).Id(7);
    Tweens::DelayedCall(9.0f, [&] { ++killed; }).Id(8);

    // Only real time passes: 0.3 s counts, the next 0.3 s falls in the pause and does not, and the
    // third brings the sum to 0.6 s, past the 0.5 s delay. Without the pause the call would
    // already have run on the second step.
    Step(0.3f, 1, 0);
    Tweens::PauseAll();
    Step(0.3f, 1, 0);
    EXPECT_EQ(real, 0) << "pause-all stops delayed calls too";
    Tweens::PlayAll();
    Step(0.3f, 1, 0);
    EXPECT_EQ(real, 1) << "real time goes on at time scale 0";
    EXPECT_EQ(scaled, 0);
    Step(0.5f);
    EXPECT_EQ(scaled, 1);

    EXPECT_EQ(Tweens::Complete(7), 1);
    EXPECT_EQ(completed, 1) << "completing a delayed call runs it at once";
    EXPECT_EQ(Tweens::Kill(8), 1);
    // Long enough for both nine-second calls to come due, so it shows that the completed one does
    // not run again and the killed one does not run at all.
    Step(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 0);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, KillAndCompleteByIdOrTarget) {
    Target a, b, c;
    Tweens::To(a, a.Value, 10.0f, 1.0f).Id("MOVE");
    Tweens::To(b, b.Value, 10.0f, 1.0f).Id("MOVE");
    // Two tweens of one target, told apart only by their ids: the number 1 here and the text "1"
    // on the next.
    Tweens::To(c, c.Value, 10.0f, 1.0f).Id(1);
    Tweens::To(c, c.Value, 10.0f, 1.0f).Id("1");
    Step(0.1f);
    EXPECT_EQ(Tweens::Kill(TweenId(2)), 0);
    EXPECT_EQ(Tweens::Kill(TweenId{}), 0) << "an empty id names nothing";
    EXPECT_TRUE(Tweens::IsTweening(c));
    EXPECT_EQ(Tweens::Kill(1), 1) << "a number is not the text of that number";
    EXPECT_TRUE(Tweens::IsTweening("1"));
    // Completing by target writes the end value during the call itself, with no step needed.
    EXPECT_EQ(Tweens::Complete(a), 1);
    EXPECT_EQ(a.Value, 10);
    EXPECT_EQ(Tweens::Count(), 2) << "killed and completed tweens count no more";
    const float bBefore = b.Value;
    // Two tweens were given this id, but the one on a has already completed, so only the one on b
    // is left to count.
    EXPECT_EQ(Tweens::Kill("MOVE"), 1);
    Step(0.5f);
    EXPECT_EQ(b.Value, bBefore);
    EXPECT_FALSE(Tweens::IsTweening("MOVE"));
    EXPECT_EQ(Tweens::Count(), 1);
}

TEST_F(TweenTest, KillingAndCompletingFromInsideCallbacksIsSafe) {
    Target a, b, c;
    int bCompleted = 0, cKilled = 0, made = 0;
    // a's end kills b (made after it), completes c and kills a itself; then makes a new tween.
    Tweens::To(a, a.Value, 1.0f, 0.5f).OnComplete([&] {
        Tweens::Kill(b);
        Tweens::Complete(c);
        Tweens::Kill(a);
        Tweens::To(a, a.Value, 5.0f, 1.0f).Ease(Ease::Linear).OnUpdate([&] { ++made; });
    });
    Tweens::To(b, b.Value, 1.0f, 1.0f).OnComplete([&] { ++bCompleted; });
    Tweens::To(c, c.Value, 1.0f, 1.0f).OnKill([&] { ++cKilled; });
    // A tween that kills itself from its own update stops there.
    Target d;
    int dUpdates = 0, dCompleted = 0, dKilled = 0;
    Tweens::To(d, d.Value, 1.0f, 1.0f)
        .OnUpdate([&] {
            // The second update falls on the step that also reaches the end of the duration, so
            // the kill has to win over the completion: OnKill runs and OnComplete does not.
            if (++dUpdates == 2)
                Tweens::Kill(d);
        })
        .OnComplete([&] { ++dCompleted; })
        .OnKill([&] { ++dKilled; });
    // A callback that replaces itself while it runs.
    Target e;
    int replaced = 0;
    Ref<Tween> self = Tweens::To(e, e.Value, 1.0f, 1.0f);
    // The first update swaps in the inner callback while the outer one is still running, so the
    // running one must outlive its replacement. Only the second step counts in replaced.
    self->OnUpdate([&] { self->OnUpdate([&] { ++replaced; }); });

    Step(0.5f);
    EXPECT_EQ(c.Value, 1);
    EXPECT_EQ(cKilled, 1);
    EXPECT_EQ(made, 0) << "a tween made during the step starts on the next one";
    Step(0.5f);
    EXPECT_EQ(bCompleted, 0);
    EXPECT_EQ(b.Value, 0) << "killed before its turn in the same step";
    EXPECT_EQ(dUpdates, 2);
    EXPECT_EQ(dCompleted, 0);
    EXPECT_EQ(dKilled, 1);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(made, 1);
    // The first tween left the value at 1, and half of the linear way from there to 5 is 3.
    EXPECT_NEAR(a.Value, 1 + 4 * 0.5f, 1e-5) << "the new tween started from where the old one ended";
    EXPECT_TRUE(errors.empty());
}

TEST_F(TweenTest, TweenEndsSilentlyWithItsOwner) {
    // An optional lets the test destroy the owner at a chosen moment.
    std::optional<Target> owner;
    owner.emplace();
    float seen = 0;
    int calls = 0;
    // The getter and setter work on a local and not on a member of the owner, so a setter called
    // after the owner's end would show in seen instead of touching a destroyed object.
    Tweens::To(
        *owner, [&] { return seen; }, [&](float v) { seen = v; }, 1.0f, 1.0f)
        .OnUpdate([&] { ++calls; })
        .OnComplete([&] { ++calls; })
        .OnKill([&] { ++calls; });
    // Due at 0.5 s, which is exactly the step after the owner has gone.
    Tweens::DelayedCall(*owner, 0.5f, [&] { ++calls; });
    Step(0.25f);
    // The one call so far is the tween's OnUpdate.
    EXPECT_EQ(calls, 1);
    const float before = seen;
    owner.reset();
    Step(0.25f);
    EXPECT_EQ(seen, before) << "no setter runs once the owner is gone";
    EXPECT_EQ(calls, 1) << "no callback runs either, not even OnKill";
    EXPECT_EQ(Tweens::Count(), 0);
    // Killing or completing what is left of it by id does not reach it either.
    EXPECT_EQ(Tweens::KillAll(true), 0);
}

TEST_F(TweenTest, OwnerDestroyedByAnotherTweensCallbackStopsAtOnce) {
    std::optional<Target> owner;
    owner.emplace();
    float* value = &owner->Value;
    int updates = 0;
    // The first tween's end frees the owner of the second in the same step.
    Target other;
    Tweens::To(other, other.Value, 1.0f, 0.1f).OnComplete([&] { owner.reset(); });
    // Made second, so its turn comes after the callback that destroys its owner. The check for a
    // living owner must therefore be made at each tween's turn and not once per step, or the
    // setter would write into the destroyed Target.
    Tweens::To(*owner, *value, 1.0f, 1.0f).OnUpdate([&] { ++updates; });
    Step(0.2f);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, ExceptionsFromCallbacksAreLoggedAndTheFrameGoesOn) {
    Target a, b, c;
    int killed = 0;
    Tweens::To(a, a.Value, 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("boom"); }).OnKill([&] { ++killed; });
    Tweens::To(
        b, [] { return 0.0f; }, [](float) { throw std::runtime_error("setter"); }, 1.0f, 1.0f);
    // Made last, so it moves only if the step carries on past both exceptions: 0.1 of 0.2 s is
    // 0.5.
    Tweens::To(c, c.Value, 1.0f, 0.2f).Ease(Ease::Linear);
    Step(0.1f);
    // The fixture's sink collects messages of level Error. They arrive in the order the tweens
    // were made, and the size is asserted because both are indexed next.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_NE(errors[1].find("setter"), std::string::npos);
    EXPECT_EQ(killed, 1) << "the tween still ended after its failing callback";
    EXPECT_NEAR(c.Value, 0.5f, 1e-5);
    EXPECT_EQ(Tweens::Count(), 1) << "a tween whose setter fails is ended";
}

TEST_F(TweenTest, ScenesEndTheirTweensUnlessProcessWide) {
    Target a, b, c;
    int calls = 0;
    Tweens::SetScene(7);
    Ref<Tween> scene = Tweens::To(a, a.Value, 1.0f, 1.0f).OnKill([&] { ++calls; });
    Ref<Tween> wide = Tweens::To(b, b.Value, 1.0f, 1.0f).ProcessWide();
    Ref<Tween> call = Tweens::DelayedCall(1, [&] { ++calls; });
    // Changing the scene only decides where later tweens belong; those of scene 7 go on until
    // EndScene names it.
    Tweens::SetScene(8);
    Ref<Tween> next = Tweens::To(c, c.Value, 1.0f, 1.0f);
    Tweens::EndScene(7);
    // Ended tweens turn inactive at once but stay reachable through their Refs until the next
    // step, so these checks have to come before it.
    EXPECT_FALSE(scene->IsActive());
    EXPECT_FALSE(call->IsActive());
    EXPECT_TRUE(wide->IsActive());
    EXPECT_TRUE(next->IsActive());
    // Past the delayed call's one second and the full length of the tweens, so a call that had
    // survived its scene would be counted.
    Step(2);
    EXPECT_EQ(calls, 0) << "ending a scene is silent";
    EXPECT_EQ(b.Value, 1);
    EXPECT_EQ(c.Value, 1);
}

TEST_F(TweenTest, ValueKinds) {
    struct Holder : Object {
        Vec2 Position{0};
        Vec3 Angles{0};
        Color Tint = Colors::White;
    } holder;
    Tweens::To(holder, holder.Position, Vec2(2, -4), 1.0f).Ease(Ease::Linear);
    Tweens::To(holder, holder.Angles, Vec3(0, 0, 720), 1.0f).Ease(Ease::Linear);
    Tweens::To(holder, holder.Tint, Colors::Black.WithAlpha(0), 1.0f).Ease(Ease::Linear);
    // A count-up shows whole numbers from a float.
    std::vector<int> shown;
    // FromTo has no variable to read a start from: both ends are given and the value goes only to
    // the callback. The first step shows 501.5 as 501, so 500 is not seen; the steps of 0.1 s then
    // give 501.8, 502.1, 502.4, 502.7 and 503.
    Tweens::FromTo(holder, 500.0f, 503.0f, 1.0f, [&](float v) {
        if (shown.empty() || shown.back() != static_cast<int>(v))
            shown.push_back(static_cast<int>(v));
    }).Ease(Ease::Linear);
    Step(0.5f);
    EXPECT_NEAR(holder.Position.x, 1, 1e-5);
    EXPECT_NEAR(holder.Position.y, -2, 1e-5);
    EXPECT_NEAR(holder.Angles.z, 360, 1e-3);
    EXPECT_NEAR(holder.Tint.R, 0.5f, 1e-5);
    EXPECT_NEAR(holder.Tint.A, 0.5f, 1e-5);
    Step(0.1f, 5);
    EXPECT_EQ(holder.Angles.z, 720) << "past 360, not wrapped";
    EXPECT_EQ(holder.Tint, Colors::Black.WithAlpha(0));
    EXPECT_EQ(shown, (std::vector<int>{501, 502, 503}));
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndComesBackToRest) {
    Target owner;
    std::vector<Vec3> offsets;
    // The strength is set for each axis, and without the fade the swing does not shrink over time.
    Tweens::Shake(owner, 0.5f, Vec3(2, 1, 0), [&](const Vec3& offset) { offsets.push_back(offset); },
                  {.Vibrato = 20, .FadeOut = false});
    // Forty frames are about 0.67 s, past the shake's 0.5 s, so the last offset recorded is the
    // one given at its end.
    Frames(40);
    ASSERT_FALSE(offsets.empty());
    float largest = 0;
    for (const Vec3& offset : offsets) {
        EXPECT_LE(std::abs(offset.x), 2.0001f);
        EXPECT_LE(std::abs(offset.y), 1.0001f);
        // An axis of strength 0 must stay at exactly 0, while the other two get a small margin for
        // rounding.
        EXPECT_EQ(offset.z, 0);
        largest = std::max(largest, std::abs(offset.x));
    }
    EXPECT_GT(largest, 1) << "it does shake";
    // The closing offset is exactly zero, so whatever adds offsets to a rest position ends back on
    // it.
    EXPECT_EQ(offsets.back(), Vec3(0));
}

TEST_F(TweenTest, UpdateFromInsideACallbackIsRefused) {
    // Completing from outside the tweens step runs callbacks too; a step from in there would free the tween running.
    Target target;
    Tweens::To(target, target.Value, 1.0f, 1.0f).Id("SELF").OnComplete([&] {
        Tweens::Update(1, 1);
        journal.push_back("complete");
    });
    Tweens::Complete("SELF");
    // The refused step returns normally, so the rest of the callback still runs and the completion
    // goes through.
    EXPECT_EQ(journal, std::vector<std::string>{"complete"});
    // The refusal is reported as one logged error, not as an exception.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(target.Value, 1);
}
