#pragma once
// The answer slot of one bot search that runs as a background task. A game's search object derives from it and owns
// everything else the search reads (its bot, its copy of the position, its sizes and limits); the controller holds it
// through a shared_ptr, hands a copy of that pointer to Engine::Tasks::Run, and polls Answer() on the main thread:
//
//     auto search = std::make_shared<C4Search>(position, difficulty);
//     Engine::Tasks::Run([search] { search->Run(); });
//     ...
//     if (const auto column = search->Answer()) ...   // none yet, or none at all once Finished() (a failed search)
//     search->Cancel();                                // a quit or a timeout: the search ends soon, its answer unread
//
// A search that outlives its match touches nothing of it; its late answer is simply never read. Any thread.

#include <atomic>
#include <exception>
#include <optional>

namespace Zintworks::Duomino {

template <class Result>
class BotSearch {
public:
    using ResultType = Result;

    // Asks the search to stop soon; it still finishes with an answer (a shallower one), which whoever cancelled drops.
    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    // The search has ended, with an answer or without one (it failed, or the position had no move).
    bool Finished() const { return finished_.load(std::memory_order_acquire); }
    // The answer once the search has ended with one; none before, and none after a failed search.
    std::optional<Result> Answer() const { return Finished() ? result_ : std::nullopt; }

    // The cancellation flag, for bots that poll it in their nodes.
    const std::atomic<bool>& CancelFlag() const { return cancelled_; }

protected:
    // Runs `search` (on the task) and publishes what it returns (a Result, or an optional one); an exception ends
    // the search without an answer and goes on to the task runner, which logs it.
    template <class F>
    void Publish(F&& search) {
        try {
            result_ = search();
        } catch (...) {
            result_.reset();
            finished_.store(true, std::memory_order_release);
            throw;
        }
        finished_.store(true, std::memory_order_release);
    }

private:
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> finished_{false};
    std::optional<Result> result_;
};

} // namespace Zintworks::Duomino
