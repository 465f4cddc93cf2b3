#pragma once
// SafeEvent: a multicast event whose invocation calls every listener even when one of them throws; the exception is
// logged and never reaches the code that raised the event. Listeners added or removed during an invocation count from
// the next one; an invocation from inside a listener takes its own snapshot and leaves the outer one intact.
//
//     SafeEvent<PlayerColor> OnTurnStart;
//     auto id = OnTurnStart.Add([this](PlayerColor color) { ... });
//     OnTurnStart.Invoke(PlayerColor::Blue);
//     OnTurnStart.Remove(id);

#include "Engine/Core/Log.hpp"

#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace Zintworks::ZintTools {

// Identifies one added listener, for Remove. The same callable added twice has two ids.
using ListenerId = int;

template <class... Args>
class SafeEvent {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId Add(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    // Removes that listener; nothing happens when it is not there.
    void Remove(ListenerId id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
    }
    void Clear() { listeners_.clear(); }
    int Count() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) {
        // The snapshot list is reused when no invocation is running, so the common case allocates nothing.
        std::vector<Entry> local;
        std::vector<Entry>& snapshot = invoking_ ? local : snapshot_;
        snapshot.assign(listeners_.begin(), listeners_.end());
        const bool outer = !invoking_;
        invoking_ = true;
        for (auto& [id, listener] : snapshot) {
            if (!listener)
                continue;
            try {
                listener(args...);
            } catch (const std::exception& e) {
                Engine::Log::Error("{}", e.what());
            } catch (...) {
                Engine::Log::Error("An event listener failed.");
            }
        }
        if (outer) {
            invoking_ = false;
            snapshot_.clear();
        }
    }

private:
    using Entry = std::pair<ListenerId, Listener>;
    std::vector<Entry> listeners_;
    std::vector<Entry> snapshot_;
    ListenerId nextId_ = 1;
    bool invoking_ = false;
};

} // namespace Zintworks::ZintTools
