/*
 * Runs queued functions in first-in, first-out order on a small set of worker threads. The Tasks
 * functions forward to one process-wide pool, whose mutex guards the queue and the pending count.
 * Workers sleep on one condition variable until work or a stop arrives, and WaitIdle sleeps on the
 * other until the count falls to zero.
 */
#include "Engine/Core/Tasks.hpp"

#include "Engine/Core/Log.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

namespace {
class Pool {
public:
    void Run(std::function<void()> work) {
        std::unique_lock lock(mutex_);
        // Threads start with the first task, and start anew if a task comes after Shutdown has
        // cleared them.
        if (workers_.empty())
            Start();
        queue_.push_back(std::move(work));
        // Counts queued and running tasks alike: it drops only after the work returns, so an empty
        // queue alone does not release WaitIdle.
        ++pending_;
        wake_.notify_one();
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return pending_ == 0; });
    }

    int Pending() {
        std::lock_guard lock(mutex_);
        return pending_;
    }

    void Shutdown() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            wake_.notify_all();
        }
        // Joined with the mutex released, since workers need it to drain the queue and leave.
        for (auto& worker : workers_)
            worker.join();
        workers_.clear();
        stopping_ = false;
    }

    ~Pool() { Shutdown(); }

private:
    void Start() {
        // hardware_concurrency may report 0; the bounds give 2 to 4 threads.
        const unsigned count = std::max(2u, std::min(4u, std::thread::hardware_concurrency()));
        for (unsigned i = 0; i < count; ++i)
            workers_.emplace_back([this] { Loop(); });
    }

    void Loop() {
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                // Empty here means stopping, so remaining tasks are run before a worker exits.
                if (queue_.empty())
                    return;
                work = std::move(queue_.front());
                queue_.pop_front();
            }
            // The lock is released while the task runs. An exception leaving a thread function
            // would end the process, and would also skip the decrement below.
            try {
                work();
            } catch (const std::exception& e) {
                Log::Error("Background task failed: {}", e.what());
            } catch (...) {
                Log::Error("Background task failed.");
            }
            std::lock_guard lock(mutex_);
            if (--pending_ == 0)
                idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> workers_;
    int pending_ = 0;
    bool stopping_ = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}
} // namespace

void Tasks::Run(std::function<void()> work) {
    ThePool().Run(std::move(work));
}
void Tasks::WaitIdle() {
    ThePool().WaitIdle();
}
int Tasks::Pending() {
    return ThePool().Pending();
}
void Tasks::Shutdown() {
    ThePool().Shutdown();
}

} // namespace Engine
