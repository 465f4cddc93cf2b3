#include "Platform/Web/CanvasSize.hpp"
#include "Platform/Web/FingerIds.hpp"
#include "Platform/Web/FramePacer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Platform::Web;

namespace {
// Feeds a pacer `seconds` of animation frames at `hertz`, each timestamp off by up to `jitterMs` in a fixed pattern,
// and returns the frames run per callback.
std::vector<int> Pace(FramePacer& pacer, double hertz, double seconds, double jitterMs = 0, double startMs = 1000) {
    std::vector<int> perCallback;
    const int callbacks = static_cast<int>(std::lround(hertz * seconds));
    const double pattern[] = {0.0, 0.7, -0.9, 0.4, -0.3, 1.0, -1.0, 0.2};
    for (int i = 0; i < callbacks; ++i)
        perCallback.push_back(pacer.Advance(startMs + i * 1000.0 / hertz + jitterMs * pattern[i % 8]));
    return perCallback;
}
int Sum(const std::vector<int>& counts) {
    int sum = 0;
    for (int count : counts)
        sum += count;
    return sum;
}
} // namespace

TEST(FramePacer, RunsSixtyFramesASecondAtAnyRefreshRate) {
    struct Case {
        double Hertz;
        double JitterMs;
    };
    for (const Case& c : {Case{60, 0}, Case{60, 1}, Case{50, 0}, Case{90, 0.5}, Case{120, 0}, Case{120, 0.5},
                          Case{144, 0.3}, Case{165, 0}}) {
        FramePacer pacer;
        const auto frames = Pace(pacer, c.Hertz, 10, c.JitterMs);
        EXPECT_NEAR(Sum(frames), 600, 2) << c.Hertz << " Hz";
        for (int count : frames)
            EXPECT_LE(count, 2) << c.Hertz << " Hz: a steady display never needs a catch-up";
    }
}

TEST(FramePacer, OneFramePerCallbackAtSixtyHertzAndEveryOtherAtOneTwenty) {
    FramePacer sixty;
    const auto atSixty = Pace(sixty, 60, 5, 1.0);
    for (size_t i = 0; i < atSixty.size(); ++i)
        ASSERT_EQ(atSixty[i], 1) << "callback " << i << ": jitter must not skip or double a frame";

    FramePacer oneTwenty;
    const auto atOneTwenty = Pace(oneTwenty, 120, 5, 0.5);
    for (size_t i = 2; i < atOneTwenty.size(); ++i)
        ASSERT_EQ(atOneTwenty[i] + atOneTwenty[i - 1], 1) << "callback " << i << ": frames should alternate";
}

TEST(FramePacer, CatchesUpAHitchButNotAPause) {
    FramePacer pacer;
    Pace(pacer, 60, 1, 0, 0);
    double now = 1000.0 - 1000.0 / 60;
    // A 100 ms hitch owes six frames: four now, and the rest is dropped rather than carried into the next callbacks.
    now += 100;
    EXPECT_EQ(pacer.Advance(now), FramePacer::MaxFramesPerCallback);
    now += FramePacer::FrameMs;
    EXPECT_EQ(pacer.Advance(now), 1);
    // Three seconds hidden: one frame to show the page again, and nothing owed after it.
    now += 3000;
    EXPECT_EQ(pacer.Advance(now), 1);
    now += FramePacer::FrameMs;
    EXPECT_EQ(pacer.Advance(now), 1);
    // A clock that steps back runs nothing and owes nothing.
    EXPECT_EQ(pacer.Advance(now - 500), 0);
    EXPECT_EQ(pacer.Advance(now - 500 + FramePacer::FrameMs), 1);
}

TEST(FramePacer, ASlowDisplayKeepsRealTimeInsteadOfSlowMotion) {
    // Below 15 frames a second a callback owes more than the hitch cap: the game must still run 60 frames for each
    // second that passes, or a match's timers (a result's buttons, a countdown) come late.
    struct Case {
        double Hertz;
        double JitterMs;
    };
    for (const Case& c : {Case{14, 0}, Case{12, 3}, Case{8, 5}, Case{5, 10}, Case{2, 20}}) {
        FramePacer pacer;
        const auto frames = Pace(pacer, c.Hertz, 20, c.JitterMs);
        // From the third callback on, when the pacer has seen the display's pace: 60 frames a second of real time.
        const int run = Sum(frames) - frames[0] - frames[1];
        const double expected = 60.0 * (static_cast<double>(frames.size()) - 2) / c.Hertz;
        EXPECT_NEAR(run, expected, expected * 0.02) << c.Hertz << " Hz";
    }
    // A display that turns slow is caught up from its second slow frame on.
    FramePacer pacer;
    Pace(pacer, 60, 1, 0, 0);
    double now = 1000.0 - 1000.0 / 60;
    int run = 0;
    for (int i = 0; i < 10; ++i)
        run += pacer.Advance(now += 125);
    EXPECT_GE(run, 75 - 4) << "only the first slow frame may drop what it owes past the cap";
}

TEST(FingerIds, HandsOutTheLowestFreeIdAndKeepsItUntilRelease) {
    FingerIds ids;
    // Browsers use large or sparse identifiers; the engine sees 0, 1, 2.
    EXPECT_EQ(ids.Press(1'000'007), 0);
    EXPECT_EQ(ids.Press(42), 1);
    EXPECT_EQ(ids.Press(FingerIds::MouseKey), 2);
    EXPECT_EQ(ids.Press(42), 1) << "a repeated press keeps its finger";
    EXPECT_EQ(ids.Find(42), 1);

    EXPECT_EQ(ids.Release(1'000'007), 0);
    EXPECT_EQ(ids.Find(1'000'007), -1);
    EXPECT_EQ(ids.Release(1'000'007), -1) << "a second release frees nothing";
    EXPECT_EQ(ids.Press(7), 0) << "the lifted finger's id is the next one handed out";
    EXPECT_EQ(ids.Find(FingerIds::MouseKey), 2);

    ids.Clear();
    EXPECT_EQ(ids.Find(42), -1);
    EXPECT_EQ(ids.Press(42), 0);
}

TEST(FingerIds, AnEleventhFingerIsIgnoredUntilOneLifts) {
    FingerIds ids;
    for (int i = 0; i < FingerIds::MaxFingers; ++i)
        EXPECT_EQ(ids.Press(100 + i), i);
    EXPECT_EQ(ids.Press(500), -1);
    EXPECT_EQ(ids.Find(500), -1);
    EXPECT_EQ(ids.Release(500), -1);
    EXPECT_EQ(ids.Release(104), 4);
    EXPECT_EQ(ids.Press(500), 4);
}

TEST(CanvasSize, CapsThePixelRatioAndScalesEventsToTheBuffer) {
    struct Case {
        double CssWidth, CssHeight, Ratio;
        int Width, Height;
    };
    for (const Case& c :
         {Case{390, 844, 3, 1170, 2532}, Case{390, 844, 2, 780, 1688}, Case{412, 915, 2.625, 1082, 2402},
          Case{412, 915, 4, 1236, 2745}, Case{360, 640, 1.5, 540, 960}, Case{1280, 720, 1, 1280, 720},
          Case{1000, 500, 0.5, 500, 250}}) {
        const CanvasSize size = CanvasSize::Fit(c.CssWidth, c.CssHeight, c.Ratio);
        EXPECT_EQ(size.Width, c.Width) << c.CssWidth << "x" << c.CssHeight << " at " << c.Ratio;
        EXPECT_EQ(size.Height, c.Height) << c.CssWidth << "x" << c.CssHeight << " at " << c.Ratio;
        // The far corner of the page lands on the far corner of the buffer.
        EXPECT_NEAR(c.CssWidth * size.ScaleX, size.Width, 1e-9);
        EXPECT_NEAR(c.CssHeight * size.ScaleY, size.Height, 1e-9);
    }
    // Fractional page sizes round to whole pixels and the scale follows the rounding.
    const CanvasSize odd = CanvasSize::Fit(392.7, 830.3, 2.75);
    EXPECT_EQ(odd.Width, 1080);
    EXPECT_EQ(odd.Height, 2283);
    EXPECT_NEAR(392.7 * odd.ScaleX, 1080, 1e-9);
}

TEST(CanvasSize, SurvivesAHiddenOrBrokenPage) {
    // A canvas laid out at zero size, or a nonsense ratio, still gives a usable one-pixel buffer.
    for (const CanvasSize& size : {CanvasSize::Fit(0, 0, 2), CanvasSize::Fit(NAN, 844, 2),
                                   CanvasSize::Fit(390, 844, NAN), CanvasSize::Fit(390, 844, -1)}) {
        EXPECT_GE(size.Width, 1);
        EXPECT_GE(size.Height, 1);
        EXPECT_TRUE(std::isfinite(size.ScaleX) && size.ScaleX > 0);
        EXPECT_TRUE(std::isfinite(size.ScaleY) && size.ScaleY > 0);
    }
    EXPECT_EQ(CanvasSize::Fit(390, 844, NAN), CanvasSize::Fit(390, 844, 1));
}
