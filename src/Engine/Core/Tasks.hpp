#pragma once
// Background work for bot searches. A task owns its inputs and its result slot (share them with a shared_ptr), so it
// may outlive the scene that started it. The driver calls WaitIdle() at the end of each frame, which makes runs with
// bots repeatable.

#include <functional>

namespace Engine {

class Tasks {
public:
    // Runs `work` on a worker thread. Exceptions are logged as errors.
    static void Run(std::function<void()> work);
    // Blocks until no task is queued or running.
    static void WaitIdle();
    // Tasks queued or running now.
    static int Pending();
    // Stops the workers at exit; queued tasks still run first.
    static void Shutdown();
};

} // namespace Engine
