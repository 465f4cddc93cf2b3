/*
 * Checks the pieces used when the program runs on a local machine: frame pacing, a frame-driven
 * clock, option parsing and the data folder. Most tests feed a table of inputs to one function and
 * compare the results. The pacer and the clock keep state between calls, so in their tests each
 * step builds on the ones before it. The folder test works on real files inside a temporary
 * folder.
 */
#include "Platform/Local/Clocks.hpp"
#include "Platform/Local/DataFolder.hpp"
#include "Platform/Local/FramePacer.hpp"
#include "Platform/Local/Options.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace Platform;

// Frames per second of game time for a display refreshing at `hertz`, over ten seconds of presented pictures.
static int FramesOver10Seconds(double hertz, double jitter = 0) {
    // One pacer for the whole run, because it has to carry leftover time from picture to picture.
    FramePacer pacer;
    int frames = 0;
    // Cuts off a partial picture: 59.94 Hz gives 599.4, so 599 pictures are shown.
    const int pictures = static_cast<int>(10 * hertz);
    // Odd pictures come late and even ones early by the same amount. Each pair cancels out, so
    // jitter does not change the total time.
    for (int i = 0; i < pictures; ++i)
        frames += pacer.Advance(1.0 / hertz + ((i % 2) ? jitter : -jitter));
    return frames;
}

TEST(FramePacer, GivesSixtyFramesASecondOnAnyDisplay) {
    struct Case {
        double Hertz, Jitter;
    };
    // The rates cover each relation to 60: at 120 Hz a frame falls on every second picture, at 30
    // Hz each picture needs two, and at 75 Hz 750 pictures share 600 frames.
    for (const Case c : {Case{60, 0}, Case{60, 0.0015}, Case{120, 0}, Case{120, 0.001}, Case{144, 0.0005}, Case{75, 0},
                         Case{30, 0}, Case{59.94, 0}}) {
        SCOPED_TRACE(testing::Message() << c.Hertz << " Hz");
        // One frame of slack, because the last one may fall just before or just after the end.
        EXPECT_NEAR(FramesOver10Seconds(c.Hertz, c.Jitter), 600, 1);
        // On a 60 Hz display every picture gets exactly one frame, jitter or not.
        if (c.Hertz == 60) {
            FramePacer pacer;
            // Checks picture by picture, since a total of 600 could hide a picture with no frame
            // followed by one with two.
            for (int i = 0; i < 600; ++i)
                ASSERT_EQ(pacer.Advance(1.0 / 60 + ((i % 2) ? c.Jitter : -c.Jitter)), 1) << i;
        }
    }
}

TEST(FramePacer, CatchesUpOnlyAFewFramesAfterAStall) {
    FramePacer pacer;
    // Two seconds are worth 120 frames, but a single call hands out no more than the limit.
    EXPECT_EQ(pacer.Advance(2.0), FramePacer::MaxCatchUpFrames);
    // The rest of the stall is dropped, not owed.
    EXPECT_EQ(pacer.Advance(0), 0);
    // After the stall nearly a whole frame is still to wait, so hardly any time was carried over.
    EXPECT_GT(pacer.UntilNextFrame(), FramePacer::FrameSeconds * 0.8);
    // A clock that goes back owes nothing.
    EXPECT_EQ(pacer.Advance(-1), 0);
    // If the negative step had been stored as a debt, this full frame would give 0.
    EXPECT_EQ(pacer.Advance(FramePacer::FrameSeconds), 1);
    const double full = FramePacer().UntilNextFrame();
    pacer.Advance(FramePacer::FrameSeconds / 2);
    EXPECT_LT(pacer.UntilNextFrame(), full);
    pacer.Reset();
    // A reset forgets the half frame, so the wait is that of a new pacer again.
    EXPECT_EQ(pacer.UntilNextFrame(), full);
}

TEST(VirtualClock, MovesOnlyByWholeFramesAndKeepsTheCalendarExact) {
    // One second before midnight, so that 60 frames cross into the next day.
    VirtualClock clock(Engine::DateTime::FromCivil(2026, 1, 15, 23, 59, 59));
    EXPECT_EQ(clock.MonotonicSeconds(), 0);
    clock.Advance(3);
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 0.05);
    // Three frames are 3 / 60 = 1 / 20 of a second, compared in whole ticks so that rounding
    // cannot hide an error.
    EXPECT_EQ(clock.LocalNow().Ticks - clock.StartedAt().Ticks, Engine::DateTime::TicksPerSecond / 20);
    clock.Advance(57);
    // 3 + 57 = 60 frames make exactly one second, so this comparison allows no tolerance.
    EXPECT_EQ(clock.MonotonicSeconds(), 1.0);
    const Engine::DateTime now = clock.LocalNow();
    EXPECT_EQ(now.ToIso(), Engine::DateTime::FromCivil(2026, 1, 16).ToIso()); // past midnight
    clock.Advance(-5);
    // Going back is ignored: the count stays at 60 and does not become 55.
    EXPECT_EQ(clock.Ticks(), 60);
}

TEST(Options, ReadsKnownOptionsAndRejectsEverythingElse) {
    // The false marks an option that takes no value; the other two need one.
    static constexpr OptionSpec known[] = {{"--seed"}, {"--size"}, {"--help", false}};
    struct Case {
        std::vector<std::string> Args;
        std::string Error; // empty: understood
    };
    // A value may follow as its own argument or after "=". A known option that comes next is not
    // taken as the value, so "--seed --help" is an error, as is an empty value after "=".
    const Case cases[] = {
        {{}, ""},
        {{"--seed", "4", "--size=10x20", "--help"}, ""},
        {{"--colour", "red"}, "unknown option '--colour'"},
        {{"--colour=red"}, "unknown option '--colour'"},
        {{"seed"}, "unexpected argument 'seed'"},
        {{"--"}, "unexpected argument '--'"},
        {{"--seed"}, "'--seed' needs a value"},
        {{"--seed", "--help"}, "'--seed' needs a value"},
        {{"--seed="}, "'--seed' needs a value"},
        {{"--seed", "1", "--seed", "2"}, "'--seed' is given twice"},
        {{"--help=yes"}, "'--help' takes no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Args));
        const ParsedOptions parsed = ParseOptions(c.Args, known);
        EXPECT_EQ(parsed.Error, c.Error);
    }
    const std::vector<std::string> args{"--seed", "4", "--size=10x20", "--help"};
    const ParsedOptions parsed = ParseOptions(args, known);
    // An assert, because the result is dereferenced on the next line.
    ASSERT_TRUE(parsed.Find("--size"));
    EXPECT_EQ(*parsed.Find("--size"), "10x20");
    EXPECT_EQ(*parsed.Find("--seed"), "4");
    EXPECT_TRUE(parsed.Has("--help"));
}

TEST(Options, ParsesSizesAndSeeds) {
    struct SizeCase {
        const char* Text;
        bool Ok;
        int W, H;
    };
    // Both ends of the range are allowed: 16 and 16384 pass, 15 and 16385 fail. The refused cases
    // leave W and H at 0, and nobody looks at them. The long number does not fit an int and must
    // be refused, not wrapped.
    for (const SizeCase c :
         {SizeCase{"1080x1920", true, 1080, 1920}, SizeCase{"16x16384", true, 16, 16384}, SizeCase{"15x100", false},
          SizeCase{"100x16385", false}, SizeCase{"1080", false}, SizeCase{"x1920", false}, SizeCase{"1080x", false},
          SizeCase{"-1080x1920", false}, SizeCase{"1080X1920", false}, SizeCase{"1080x1920x2", false},
          SizeCase{"99999999999x100", false}}) {
        SCOPED_TRACE(c.Text);
        int w = 0, h = 0;
        EXPECT_EQ(ParseSize(c.Text, w, h), c.Ok);
        if (c.Ok) {
            EXPECT_EQ(w, c.W);
            EXPECT_EQ(h, c.H);
        }
    }
    std::uint64_t seed = 0;
    // The largest 64-bit value still fits. The list below holds the number one above it, which
    // must fail.
    EXPECT_TRUE(ParseUnsigned("18446744073709551615", seed));
    EXPECT_EQ(seed, UINT64_MAX);
    // Signs, spaces, exponents and trailing letters are refused, so the whole text has to be
    // digits.
    for (const char* bad : {"", "-1", "+1", "1e3", "12a", "18446744073709551616", " 1"})
        EXPECT_FALSE(ParseUnsigned(bad, seed)) << bad;
}

TEST(DataFolder, IsMadeWhenMissingAndRefusedWhenItIsAFile) {
    std::filesystem::path root;
    {
        TemporaryFolder temporary;
        root = temporary.Path();
        ASSERT_TRUE(std::filesystem::is_directory(root));
        std::string error;
        // Neither level exists yet, so both have to be made in one call.
        EXPECT_TRUE(PrepareDataFolder(root / "a" / "b", error)) << error;
        EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b"));
        EXPECT_TRUE(PrepareDataFolder(root / "a", error)); // already there

        std::ofstream(root / "file") << "x";
        EXPECT_FALSE(PrepareDataFolder(root / "file", error));
        EXPECT_NE(error.find("is not a folder"), std::string::npos);
        // A path that leads through a file cannot become a folder, and the failure is returned
        // instead of thrown.
        EXPECT_FALSE(PrepareDataFolder(root / "file" / "below", error));
        EXPECT_FALSE(PrepareDataFolder("", error));
    }
    // The temporary folder goes with everything in it.
    EXPECT_FALSE(std::filesystem::exists(root));
}
