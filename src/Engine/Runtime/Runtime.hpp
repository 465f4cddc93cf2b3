#pragma once
// The frame loop. A host calls Runtime::Frame() once per 1/60 s of game time; each frame runs, in this order:
// input, pending OnStart, physics steps (OnPhysicsStep, then the physics solve and contacts), OnFrame, routines,
// tweens, OnLateFrame, layout, drawing, destruction, save commit, scene change.
// Engine modules attach their work to a step with AddHook, so the loop knows none of them.

#include <functional>

namespace Engine {

enum class FramePhase {
    Input,     // after touches are polled: UI pointer events
    Physics,   // once per fixed step, after OnPhysicsStep: solve and contacts; receives the step in Time::Delta()
    Tweens,    // after routines
    Layout,    // after OnLateFrame
    Draw,      // builds the draw list (and rasterises when a picture is wanted)
    Commit,    // after destruction: the save store writes what the frame changed
    AfterFrame // after the scene change: counters, statistics
};

class Runtime {
public:
    // Hooks of a phase run by ascending order, then in the order they were added. Returns the hook's id.
    static int AddHook(FramePhase phase, std::function<void()> hook, int order = 0);

    // Fixed physics step in seconds (default 0.02) and whether the loop steps physics at all.
    static void SetPhysicsStep(float seconds);
    static float PhysicsStep();
    static void SetPhysicsEnabled(bool enabled);
    // At most this many physics steps per frame; the rest of a stall is dropped.
    static constexpr int MaxPhysicsStepsPerFrame = 8;

    // Runs one frame of `realSeconds` (clamped to Time::MaxFrameSeconds).
    static void Frame(float realSeconds);
    // Whether the draw step should rasterise this frame (hosts with a screen always; the driver only for pictures).
    static void SetRasterise(bool rasterise);
    static bool Rasterise();
    // Milliseconds of main-thread work in the last frame's steps, split so the driver can leave some out.
    struct FrameTimes {
        double Total = 0;       // the whole frame
        double Rasterise = 0;   // inside the draw step, spent rasterising
        double SceneChange = 0; // the scene-change step, and after a change the hooks that end the frame
    };
    static const FrameTimes& LastFrameTimes();
    // Draw hooks add the time they spend rasterising here.
    static void AddRasteriseTime(double milliseconds);
};

} // namespace Engine
