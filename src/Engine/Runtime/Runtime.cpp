/*
 * Drives one frame as a fixed sequence of lifecycle calls and hook phases over a single shared
 * state. Time is set first, and input is handled before pending starts, so what input creates can
 * start in the same frame. Physics consumes elapsed time in fixed steps and carries the remainder
 * over. Destruction waits until drawing is done, and a scene change waits until the commit hooks
 * have run.
 */
#include "Engine/Runtime/Runtime.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Scene/Lifecycle.hpp"
#include "Engine/Scene/Routine.hpp"
#include "Engine/Scene/Scene.hpp"

#include <chrono>
#include <map>
#include <vector>

namespace Engine {

namespace {
struct Hook {
    int Id;
    int Order;
    std::function<void()> Call;
};
struct RuntimeState {
    std::map<FramePhase, std::vector<Hook>> Hooks;
    int NextId = 1;
    float PhysicsStep = 0.02f;
    bool PhysicsEnabled = true;
    double PhysicsAccumulator = 0;
    bool Rasterise = true;
    Runtime::FrameTimes Times;
};
RuntimeState& State() {
    static RuntimeState state;
    return state;
}

// The steady clock cannot jump when the system time is set, so differences between two readings
// are valid durations.
double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void RunHooks(FramePhase phase) {
    auto it = State().Hooks.find(phase);
    if (it == State().Hooks.end())
        return;
    // A hook added while its phase runs is therefore first called the next time that phase runs.
    // One that throws is logged and the rest still run.
    auto snapshot = it->second; // a hook may add or remove hooks
    for (auto& hook : snapshot) {
        try {
            hook.Call();
        } catch (const std::exception& e) {
            Log::Error("Frame step failed: {}", e.what());
        } catch (...) {
            Log::Error("Frame step failed.");
        }
    }
}
} // namespace

int Runtime::AddHook(FramePhase phase, std::function<void()> hook, int order) {
    auto& state = State();
    auto& list = state.Hooks[phase];
    const int id = state.NextId++;
    // upper_bound places a new hook after those of equal order: adding order 5 to 0, 5, 10 puts it
    // between the old 5 and the 10.
    auto at = std::upper_bound(list.begin(), list.end(), order, [](int o, const Hook& h) { return o < h.Order; });
    list.insert(at, Hook{id, order, std::move(hook)});
    return id;
}

void Runtime::SetPhysicsStep(float seconds) {
    // Zero or a negative step is ignored, since the loop in Frame subtracts the step and would not
    // make progress with it.
    if (seconds > 0)
        State().PhysicsStep = seconds;
}
float Runtime::PhysicsStep() {
    return State().PhysicsStep;
}
void Runtime::SetPhysicsEnabled(bool enabled) {
    State().PhysicsEnabled = enabled;
}
void Runtime::SetRasterise(bool rasterise) {
    State().Rasterise = rasterise;
}
bool Runtime::Rasterise() {
    return State().Rasterise;
}
const Runtime::FrameTimes& Runtime::LastFrameTimes() {
    return State().Times;
}
void Runtime::AddRasteriseTime(double milliseconds) {
    State().Times.Rasterise += milliseconds;
}

void Runtime::Frame(float realSeconds) {
    auto& state = State();
    const double start = NowMs();
    // Cleared before any hook runs, because draw hooks add their rasterising time to it during the
    // frame.
    state.Times = {};

    Time::BeginFrame(realSeconds);

    Input::BeginFrame();
    RunHooks(FramePhase::Input);

    Lifecycle::RunStarts();

    if (state.PhysicsEnabled) {
        // With a step of 0.02 and frames of 1/60 s, the first frame runs no step and each of the
        // next five runs one, which brings the remainder back to about zero.
        state.PhysicsAccumulator += Time::Delta();
        int steps = 0;
        // The small tolerance lets a step run when rounding leaves the sum just under a whole
        // step.
        while (state.PhysicsAccumulator + 1e-7 >= state.PhysicsStep && steps < MaxPhysicsStepsPerFrame) {
            state.PhysicsAccumulator -= state.PhysicsStep;
            ++steps;
            Time::StepScope scope(state.PhysicsStep);
            Lifecycle::CallPhysicsStep();
            RunHooks(FramePhase::Physics);
        }
        // After a stall of 0.25 s, eight steps use 0.16 and leave 0.09, which is dropped so that
        // later frames do not have to catch up. A remainder of one step or less is kept.
        if (steps == MaxPhysicsStepsPerFrame && state.PhysicsAccumulator > state.PhysicsStep)
            state.PhysicsAccumulator = 0;
    }

    Lifecycle::CallFrame();
    Routines::ResumeAll();
    RunHooks(FramePhase::Tweens);
    Lifecycle::CallLateFrame();
    RunHooks(FramePhase::Layout);
    RunHooks(FramePhase::Draw);
    // Queued objects stay allocated up to here, so pointers to them held by the earlier steps
    // remain valid through drawing.
    Lifecycle::FlushDestroyed();
    RunHooks(FramePhase::Commit);

    const double sceneStart = NowMs();
    const bool changed = SceneManager::ApplyPendingLoad();
    // Leftover time belongs to the old scene and must not cause an early physics step in the new
    // one.
    if (changed)
        state.PhysicsAccumulator = 0;
    const double afterStart = NowMs();

    RunHooks(FramePhase::AfterFrame);
    const double end = NowMs();
    // After a change, the last hooks settle what it left (the old scene's sets are freed, the new one's taken in):
    // that is the change's own cost too.
    state.Times.SceneChange = (changed ? end : afterStart) - sceneStart;
    state.Times.Total = end - start;
}

} // namespace Engine
