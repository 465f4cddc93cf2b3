/*
 * Plays seeded random gestures on a 1080 by 1920 screen and checks the stream of finger events
 * that comes out. Play drives a Monkey frame by frame, gathers what each Step and the closing
 * LiftAll produce, and counts the presses that land on targets. The tests then examine that record
 * for order, bounds, spared areas, aim and repeatability. One of them also compares runs that see
 * the whole screen with runs given only what LooksAt asks for.
 */
#include "Platform/Headless/Monkey.hpp"

#include <gtest/gtest.h>

#include <map>

using namespace Platform;
using Engine::FingerEvent;

namespace {
struct Played {
    std::vector<MonkeyEvent> Events;
    // A press inside two overlapping targets adds one to DownsOnTargets, so that count can't
    // exceed Downs.
    int Downs = 0, DownsOnTargets = 0;
};

// With `onlyWhenLooking`, each Step is given only what it looks at, as the driver does.
Played Play(std::uint64_t seed, int fingers, int frames, const std::vector<ScreenRect>& targets,
            const std::vector<ScreenRect>& spared, bool onlyWhenLooking = false) {
    Monkey monkey(seed, {1080, 1920}, fingers);
    Played run;
    std::vector<MonkeyEvent> frame;
    for (int i = 0; i < frames; ++i) {
        frame.clear();
        // LooksAt is asked before the Step of the same frame, because its answer decides which
        // lists that Step receives.
        const Monkey::Look look = onlyWhenLooking ? monkey.LooksAt(!spared.empty()) : Monkey::Look::Everything;
        if (look == Monkey::Look::Nothing)
            monkey.Step({}, {}, frame);
        else if (look == Monkey::Look::Spared)
            monkey.Step({}, spared, frame);
        else
            monkey.Step(targets, spared, frame);
        run.Events.insert(run.Events.end(), frame.begin(), frame.end());
    }
    frame.clear();
    // The last frame may cut gestures short. Their closing events join the record too, so a reader
    // of Events sees every finger come up.
    monkey.LiftAll(frame);
    run.Events.insert(run.Events.end(), frame.begin(), frame.end());
    EXPECT_EQ(monkey.FingersDown(), 0);
    for (const MonkeyEvent& event : run.Events)
        if (event.Event == FingerEvent::Down) {
            ++run.Downs;
            for (const ScreenRect& target : targets)
                if (target.Contains(event.Position)) {
                    ++run.DownsOnTargets;
                    break;
                }
        }
    return run;
}
} // namespace

TEST(Monkey, NeverTouchesWhatIsSparedAndLiftsEveryFinger) {
    // A pause button in a corner, a banner across the middle, and targets partly under both.
    const std::vector<ScreenRect> spared{{900, 0, 180, 180}, {0, 800, 1080, 300}};
    // The second target, y 850 to 1050, lies wholly inside the banner at y 800 to 1100. The first
    // sticks out of the corner button on its left and below, and the third is free.
    const std::vector<ScreenRect> targets{{850, 50, 200, 200}, {100, 850, 300, 200}, {400, 1500, 300, 200}};
    for (int fingers : {1, 4, 10}) {
        SCOPED_TRACE(fingers);
        const Played run = Play(99, fingers, 6000, targets, spared);
        // Without a fair number of presses the loop below would pass with little or nothing to
        // check.
        ASSERT_GT(run.Downs, 100);
        // A finger not seen before reads as false here, so its first event has to be Down.
        std::map<int, bool> down;
        for (const MonkeyEvent& event : run.Events) {
            ASSERT_GE(event.Finger, 0);
            ASSERT_LT(event.Finger, fingers);
            ASSERT_GE(event.Position.x, 0);
            ASSERT_GE(event.Position.y, 0);
            ASSERT_LT(event.Position.x, 1080);
            ASSERT_LT(event.Position.y, 1920);
            // An Up is exempt from the spared check; Down and Move are not.
            if (event.Event != FingerEvent::Up) {
                for (const ScreenRect& rect : spared)
                    ASSERT_FALSE(rect.Contains(event.Position)) << event.Position.x << "," << event.Position.y;
            }
            // Each finger goes down, maybe moves, and comes up, in that order.
            if (event.Event == FingerEvent::Down)
                ASSERT_FALSE(down[event.Finger]);
            else
                ASSERT_TRUE(down[event.Finger]);
            down[event.Finger] = event.Event == FingerEvent::Down || event.Event == FingerEvent::Move;
        }
        for (const auto& [finger, isDown] : down)
            EXPECT_FALSE(isDown) << finger;
    }
}

TEST(Monkey, AimsAboutHalfItsGesturesAtTargetsAndRepeatsBySeed) {
    // Targets covering 2% of the screen: unaimed fingers would rarely find them.
    const std::vector<ScreenRect> targets{{100, 100, 144, 144}, {700, 1600, 144, 144}};
    const Played run = Play(5, 4, 20000, targets, {});
    // If half the presses are aimed and the rest hit the 2% by chance, about 0.5 + 0.5 * 0.02 =
    // 0.51 land on targets. The bounds leave room for chance around that. A run with no presses
    // gives 0 / 0, which fails both comparisons.
    const double aimed = double(run.DownsOnTargets) / run.Downs;
    EXPECT_GT(aimed, 0.40);
    EXPECT_LT(aimed, 0.62);
    // Taps, holds and drags all happen.
    int moves = 0;
    for (const MonkeyEvent& event : run.Events)
        moves += event.Event == FingerEvent::Move;
    EXPECT_GT(moves, run.Downs);

    const Played again = Play(5, 4, 20000, targets, {});
    ASSERT_EQ(again.Events.size(), run.Events.size());
    for (std::size_t i = 0; i < run.Events.size(); ++i) {
        EXPECT_EQ(again.Events[i].Finger, run.Events[i].Finger);
        EXPECT_EQ(again.Events[i].Event, run.Events[i].Event);
        EXPECT_EQ(again.Events[i].Position, run.Events[i].Position);
    }
    const Played other = Play(6, 4, 20000, targets, {});
    // Starting from the size comparison keeps the loop from indexing past the end of the shorter
    // run.
    bool same = other.Events.size() == run.Events.size();
    for (std::size_t i = 0; same && i < run.Events.size(); ++i)
        same = other.Events[i].Position == run.Events[i].Position;
    EXPECT_FALSE(same);
}

// The screen is read only in the frames that need it, and the gestures are those of reading it every frame.
TEST(Monkey, LooksAtTheScreenOnlyWhenAGestureNeedsIt) {
    const std::vector<ScreenRect> spared{{900, 0, 180, 180}, {0, 800, 1080, 300}};
    const std::vector<ScreenRect> targets{{850, 50, 200, 200}, {100, 850, 300, 200}, {400, 1500, 300, 200}};
    for (const bool withSpared : {false, true}) {
        const std::vector<ScreenRect> none;
        const Played always = Play(17, 4, 6000, targets, withSpared ? spared : none);
        const Played lazily = Play(17, 4, 6000, targets, withSpared ? spared : none, true);
        ASSERT_GT(always.Downs, 100);
        // Both runs share a seed, so a Step denied a list it needed would show up as a different
        // event from there on.
        ASSERT_EQ(lazily.Events.size(), always.Events.size()) << withSpared;
        for (std::size_t i = 0; i < always.Events.size(); ++i) {
            ASSERT_EQ(lazily.Events[i].Finger, always.Events[i].Finger) << i;
            ASSERT_EQ(lazily.Events[i].Event, always.Events[i].Event) << i;
            ASSERT_EQ(lazily.Events[i].Position, always.Events[i].Position) << i;
        }
    }
    // Most frames need no look at the targets.
    Monkey monkey(3, {1080, 1920}, 4);
    std::vector<MonkeyEvent> frame;
    int looks = 0;
    for (int i = 0; i < 6000; ++i) {
        looks += monkey.LooksAt(true) == Monkey::Look::Everything;
        monkey.Step(targets, spared, frame);
    }
    // Fewer than 1500 of the 6000 frames may ask for the targets.
    EXPECT_LT(looks, 6000 / 4);
}

TEST(Monkey, RestsWhenNothingButSparedScreenIsLeft) {
    // One spared rectangle covers the full screen, so there is no point left to press, and every
    // Step still has to return.
    const std::vector<ScreenRect> everything{{0, 0, 1080, 1920}};
    const Played run = Play(1, 4, 600, {}, everything);
    EXPECT_EQ(run.Downs, 0);
}
