// Text fields, particles and frame sequences.
#include "UiFixture.hpp"

#include "Engine/Ui/FrameSequence.hpp"
#include "Engine/Ui/Particles.hpp"
#include "Engine/Ui/TextField.hpp"
#include "Engine/Ui/TextView.hpp"

using namespace UiTest;

// Decoding has no failure to report: bad bytes are left out and the good text around them
// survives.
TEST(Utf8, BadBytesAreDroppedAndGoodOnesKept) {
    struct Case {
        const char* Name;
        std::string In;
        std::u32string Out;
    };
    // Some literals are split because a hex escape takes in the hex digits after it, so \x80b
    // would be read as one escape. C0 AF spells a slash in two bytes, ED A0 80 is the surrogate
    // U+D800, and F4 90 80 80 is U+110000, one past the last code point. A lead byte without its
    // continuation must go alone and leave the A after it.
    const std::vector<Case> cases = {
        {"ascii", "Ab1", U"Ab1"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB2", U"\u00E9\u20AC\U0001F3B2"},
        {"stray continuation",
         "a\x80"
         "b",
         U"ab"},
        {"overlong slash",
         "\xC0\xAF"
         "x",
         U"x"},
        {"surrogate",
         "\xED\xA0\x80"
         "y",
         U"y"},
        {"past U+10FFFF",
         "\xF4\x90\x80\x80"
         "z",
         U"z"},
        {"cut short at the end", "ok\xE2\x82", U"ok"},
        {"lead without its continuation",
         "\xE2"
         "A",
         U"A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ui::Utf8::Decode(c.In), c.Out) << c.Name;
}

class WidgetsTest : public UiFixture {};

TEST_F(WidgetsTest, TextFieldTakesTypedTextSafelyAndLetsGoOnAPressElsewhere) {
    Node& node = Element(CanvasNode(), "Name", {540, 600}, {800, 120});
    auto& field = node.Add<TextField>();
    field.MaxLength = 5;
    std::vector<bool> host;
    Keyboard::SetHostListener([&](bool shown) { host.push_back(shown); });
    std::vector<std::string> changes;
    field.OnChanged.Add([&](const std::string& text) { changes.push_back(text); });

    Keyboard::Type("ignored"); // nothing has focus
    EXPECT_EQ(field.Text(), "");
    Down(0, {540, 600});
    Up(0, {540, 600});
    EXPECT_TRUE(field.IsFocused());
    // Seven bytes go in and three characters in four bytes stay, which leaves room for two more
    // under the MaxLength of 5.
    Keyboard::Type("a\nb\x01\x7F\xC3\xA9");
    EXPECT_EQ(field.Text(), "ab\xC3\xA9") << "line breaks and control characters are dropped";
    // c and d take the last two places; the rest is cut off, and the text is not refused as a
    // whole.
    Keyboard::Type("cdefg");
    EXPECT_EQ(field.Text(), "ab\xC3\xA9"
                            "cd")
        << "five characters, not five bytes";
    EXPECT_EQ(field.Length(), 5);
    Keyboard::Backspace();
    EXPECT_EQ(field.Text(), "ab\xC3\xA9"
                            "c");
    // The first press takes c, the second both bytes of the accented letter.
    Keyboard::Backspace();
    Keyboard::Backspace();
    EXPECT_EQ(field.Text(), "ab") << "a two-byte character goes at once";
    EXPECT_EQ(changes.back(), "ab");

    field.Accept = [](char32_t c) { return c >= '0' && c <= '9'; };
    // Text set by code goes through the filter too: the a is dropped and the digits stay.
    field.SetText("4a2");
    EXPECT_EQ(field.Text(), "42");

    Down(0, {540, 1500}); // elsewhere
    Up(0, {540, 1500});
    EXPECT_FALSE(field.IsFocused());
    // One call when the field gains focus and one when it loses it; the typing in between adds
    // none.
    EXPECT_EQ(host, (std::vector<bool>{true, false}));
    // The listener holds a local by reference, so it has to be taken off before the test returns.
    Keyboard::SetHostListener(nullptr);
}

TEST_F(WidgetsTest, TextFieldShowsPlainTextAPlaceholderAndABlinkingCaret) {
    Node& node = Element(CanvasNode(), "Name", {540, 600}, {800, 120});
    auto& field = node.Add<TextField>();
    auto& label = node.AddChild("Label").Add<TextView>();
    field.Label = label;
    field.Placeholder = "Your name";
    // A frame runs between a change and the reading of the label, to give the field its turn to
    // write it.
    Frame();
    EXPECT_EQ(label.Text(), "Your name");
    EXPECT_EQ(label.Tint, field.PlaceholderColor);
    field.Focus();
    Keyboard::Type("<b>Al");
    Frame();
    EXPECT_EQ(label.Text(), "<b>Al|") << "typed tags are shown as typed";
    EXPECT_FALSE(label.Settings.Rich);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(label.Text(), "<b>Al") << "the caret is off for the next half second";
    field.Blur();
    Frame();
    EXPECT_EQ(label.Text(), "<b>Al");
    // The field is not empty, so losing focus brings back neither the placeholder nor its colour.
    EXPECT_EQ(label.Tint, field.TextColor);
}

TEST_F(WidgetsTest, ParticlesBurstFallFadeAndReachTheirAttractor) {
    ParticleSim sim;
    sim.Settings.Duration = 0.5f;
    sim.Settings.Bursts = {{0, 20}, {0.25f, 10}};
    sim.Settings.Rate = 40; // 20 over the half second
    sim.Settings.Lifetime = {1, 1};
    sim.Settings.Gravity = {0, -1000};
    sim.Settings.Speed = {0, 0};
    sim.Play(7);
    sim.Step(0.1f);
    // 20 from the burst at 0 and 40 x 0.1 = 4 from the rate; the burst at 0.25 is still to come.
    EXPECT_EQ(sim.Live().size(), 24u) << "the first burst and 0.1 s of rate";
    sim.Step(0.4f);
    // Both bursts and the full rate: 20 + 10 + 40 x 0.5 = 50. With a life of 1 s none has died
    // yet.
    EXPECT_EQ(sim.Live().size(), 50u);
    EXPECT_FALSE(sim.IsEmitting());
    // Half a second of free fall at 1000 is 125 down, so the limit leaves room for the error of
    // two coarse steps.
    EXPECT_LT(sim.Live().front().Position.y, -100) << "gravity pulls them down";
    sim.Step(0.45f);
    EXPECT_LT(sim.Live().back().Alpha, 1.0f) << "fading at the end of life";
    sim.Step(0.2f);
    EXPECT_FALSE(sim.IsAlive());

    // A looping system bursts once a cycle, however the frames fall.
    ParticleSim loop;
    loop.Settings.Loop = true;
    loop.Settings.Duration = 0.1f;
    loop.Settings.Bursts = {{0, 1}};
    // Longer than the 0.65 s this system runs, so the live count is also the count of bursts.
    loop.Settings.Lifetime = {10, 10};
    loop.Play(1);
    for (int i = 0; i < 6; ++i)
        loop.Step(0.05f);
    // 0.3 s in steps of half a cycle, with bursts at 0, 0.1 and 0.2.
    EXPECT_EQ(loop.Live().size(), 3u);
    loop.Step(0.35f);
    // At 0.65 s the bursts at 0.3, 0.4, 0.5 and 0.6 have been added: 3 + 4 = 7.
    EXPECT_EQ(loop.Live().size(), 7u) << "three cycles in one long step, plus the one it began";

    // Coins flying to a counter: every one arrives, then the last-particle event.
    Node& counter = Element(CanvasNode(), "Counter", {900, 100}, {100, 100});
    Node& source = Element(CanvasNode(), "Source", {540, 1200}, {10, 10});
    auto& coins = source.Add<Particles>();
    coins.PlayOnEnable = false;
    coins.Settings().Bursts = {{0, 12}};
    coins.Settings().Lifetime = {5, 5};
    coins.Settings().Attraction = 6000;
    coins.Settings().AttractDelay = 0.2f;
    coins.Attractor = counter;
    int arrived = 0, last = 0;
    // The event carries a number, which is summed, so coins that land together count in full.
    coins.OnArrived.Add([&](int n) { arrived += n; });
    coins.OnLastParticle.Add([&] { ++last; });
    coins.Play();
    // The limit of 180 frames makes a coin that does not arrive a failed count and not an endless
    // loop.
    for (int i = 0; i < 180 && coins.IsAlive(); ++i)
        Frame();
    EXPECT_EQ(arrived, 12);
    EXPECT_EQ(last, 1);
    Frame();
    EXPECT_EQ(last, 1) << "once";
    EXPECT_FALSE(coins.HitTarget) << "particles never catch touches";
}

TEST_F(WidgetsTest, FrameSequencePlaysOnceOrLoops) {
    Node& node = CanvasNode().AddChild("Video");
    auto& video = node.Add<FrameSequence>();
    std::vector<int> shown;
    int finished = 0;
    video.FrameCount = 4;
    video.FramesPerSecond = 10;
    video.Loop = false;
    video.OnShow = [&](int frame) { shown.push_back(frame); };
    video.OnFinished.Add([&] { ++finished; });
    video.Stop();
    video.Play();
    video.Advance(0.15f);
    video.Advance(0.1f);
    // At 10 frames a second 0.15 s is frame 1 and 0.25 s is frame 2. This step reaches 1.25 s,
    // past the end at 0.4 s, so the last frame is shown once and playback finishes.
    video.Advance(1);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(video.IsPlaying());
    video.Loop = true;
    video.Play();
    video.Advance(0.25f);
    EXPECT_EQ(video.CurrentFrame(), 2) << "starts again from the top";
    // Four frames last 0.4 s, so 1.05 wraps to 1.05 - 2 x 0.4 = 0.25, which is frame 2.
    video.Seek(1.05f);
    EXPECT_EQ(video.CurrentFrame(), 2);
    // Still the count from the run without Loop; neither the restart nor the seek adds to it.
    EXPECT_EQ(finished, 1);
}
