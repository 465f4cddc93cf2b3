#pragma once
// Routines: waiting that reads top to bottom.
//
//     Routine Countdown::Run() {
//         for (auto label : {"3", "2", "1"}) {
//             Pop(label);
//             co_await Wait(0.5f);
//         }
//     }
//
// A routine is started by Component::StartRoutine (or Routines::Start with any owner object), runs at once up to
// its first wait, resumes at most once a frame (at the routines step), and ends silently when its owner is destroyed
// or when it is stopped. A routine may co_await another routine, which then runs inside it. An exception out of a
// routine is logged as an error and ends that routine.

#include "Engine/Core/Coroutine.hpp"
#include "Engine/Core/Object.hpp"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace Engine {

namespace Detail {
struct RoutineEntry;
} // namespace Detail

class Routine {
public:
    struct promise_type {
        Detail::RoutineEntry* Entry = nullptr;
        Co::coroutine_handle<promise_type> Continuation;

        Routine get_return_object() { return Routine(Co::coroutine_handle<promise_type>::from_promise(*this)); }
        Co::suspend_always initial_suspend() noexcept { return {}; }
        // A finished routine stays suspended at its end; the scheduler then resumes whatever awaited it. Control
        // never passes straight from one coroutine to another, which the phone's toolchain cannot do without tail
        // calls.
        Co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = Co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it inside the awaiting one, which continues when it is done (at once, if it never
    // waits).
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    bool await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

    Handle Release() {
        Handle handle = handle_;
        handle_ = {};
        return handle;
    }

private:
    Handle handle_;
};

// Stops a started routine; harmless once it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Detail::RoutineEntry> entry) : entry_(std::move(entry)) {}
    void Stop();
    bool IsRunning() const;

private:
    std::weak_ptr<Detail::RoutineEntry> entry_;
};

// What a routine can wait for. Each resumes at the routines step of a later frame, never the same frame.
struct WaitCondition {
    enum class Kind { NextFrame, Frames, ScaledSeconds, RealSeconds, Predicate };
    Kind Type = Kind::NextFrame;
    double Until = 0;       // absolute time for the timed kinds
    std::int64_t Frame = 0; // absolute frame for Frames
    std::function<bool()> Done;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) noexcept;
    void await_resume() const noexcept {}
};

// Scaled seconds: stands still while the time scale is 0.
WaitCondition Wait(float seconds);
// Unscaled seconds: goes on during a pause.
WaitCondition WaitReal(float seconds);
WaitCondition NextFrame();
WaitCondition WaitFrames(int frames);
WaitCondition WaitUntil(std::function<bool()> done);
WaitCondition WaitWhile(std::function<bool()> busy);

class Routines {
public:
    // Starts `routine` owned by `owner`; with `node` set, it stands still while that node is inactive.
    static RoutineHandle Start(const Object& owner, Routine routine, const class Node* node = nullptr);
    static void StopAll(const Object& owner);
    // The runtime's routines step.
    static void ResumeAll();
    // Ends the routines whose owner is being destroyed; the runtime calls it before freeing objects.
    static void EndOrphans();
    static int Count();
};

} // namespace Engine
