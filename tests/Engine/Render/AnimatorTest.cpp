#include "Engine/Render/Animator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// A clip of `count` frames, each told apart by its size.
AnimationClip Clip(int count, float fps, bool loop, std::vector<std::pair<int, std::string>> events = {}) {
    AnimationClip clip;
    for (int i = 0; i < count; ++i) {
        SpriteFrame frame;
        frame.Size = {static_cast<float>(i), 0};
        clip.Frames.push_back(frame);
    }
    clip.FramesPerSecond = fps;
    clip.Loop = loop;
    clip.Events = std::move(events);
    return clip;
}

struct Fixture {
    AnimationController controller;
    std::vector<std::string> events;
    Fixture() {
        controller.OnEvent = [this](std::string_view e) { events.emplace_back(e); };
        controller.AddState("Idle", Clip(4, 10, true, {{2, "blink"}}));
        controller.AddState("Run", Clip(2, 10, true));
        controller.AddState("Jump", Clip(3, 10, false, {{0, "takeoff"}, {2, "land"}}));
        controller.AddTransition({"Idle", "Run", {{"speed", AnimationTest::Greater, 0.5f}}});
        controller.AddTransition({"Run", "Idle", {{"speed", AnimationTest::Less, 0.5f}}});
        controller.AddTransition({"", "Jump", {{"jump", AnimationTest::Triggered}}});
        controller.AddTransition({"Jump", "Idle", {}, true});
    }
};

} // namespace

TEST(Animation, FramesAdvanceLoopAndSendTheirEvents) {
    Fixture f;
    EXPECT_EQ(f.controller.State(), "Idle");
    EXPECT_EQ(f.controller.FrameIndex(), 0);
    f.controller.Update(0.25f);
    EXPECT_EQ(f.controller.FrameIndex(), 2);
    EXPECT_EQ(f.controller.Frame()->Size.x, 2);
    // A long step (to 1.05 s, the clip looping every 0.4 s) reaches frame 2 twice more, at 0.6 and 1.0 s.
    f.controller.Update(0.8f);
    EXPECT_EQ(f.controller.FrameIndex(), 2);
    EXPECT_EQ(f.events, (std::vector<std::string>{"blink", "blink", "blink"}));
    // Speed scales time; zero holds the frame.
    f.controller.Speed = 0;
    f.controller.Update(1);
    EXPECT_EQ(f.controller.FrameIndex(), 2);
    f.controller.Speed = 2;
    f.controller.Update(0.05f);
    EXPECT_EQ(f.controller.FrameIndex(), 3);
}

TEST(Animation, TransitionsFollowParametersTriggersAndClipEnds) {
    Fixture f;
    f.controller.SetFloat("speed", 1);
    f.controller.Update(0.01f);
    EXPECT_EQ(f.controller.State(), "Run");
    EXPECT_EQ(f.controller.StateTime(), 0);
    // A trigger wins from any state, is used up, and the jump's first frame sends its event.
    f.controller.SetTrigger("jump");
    f.controller.Update(0.01f);
    EXPECT_EQ(f.controller.State(), "Jump");
    EXPECT_EQ(f.events, (std::vector<std::string>{"takeoff"}));
    f.controller.Update(0.01f);
    EXPECT_EQ(f.controller.State(), "Jump");
    // A clip that does not loop holds its last frame, then leaves on its end.
    f.controller.Update(0.25f);
    EXPECT_EQ(f.controller.FrameIndex(), 2);
    EXPECT_EQ(f.events.back(), "land");
    f.controller.Update(0.1f);
    EXPECT_EQ(f.controller.State(), "Idle");
    // Back in Idle, speed is still high: one transition per update, so Run comes next time.
    f.controller.Update(0.01f);
    EXPECT_EQ(f.controller.State(), "Run");
    f.controller.SetFloat("speed", 0);
    f.controller.Update(0.01f);
    EXPECT_EQ(f.controller.State(), "Idle");
    // Unknown parameters read as zero and false; Play jumps straight to a state.
    EXPECT_FALSE(f.controller.GetBool("nothing"));
    f.controller.Play("Jump");
    EXPECT_EQ(f.controller.State(), "Jump");
    f.controller.Play("Nowhere");
    EXPECT_EQ(f.controller.State(), "Jump");
}
