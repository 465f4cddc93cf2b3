#pragma once
// Events and callbacks of the chess engine.
// An Event is a multicast list of handlers run synchronously, in the order added, on the raising thread. Events are
// re-entrant: a handler may raise the same or another event, add handlers (they run from the next raise on) or remove
// them (a removed handler is not called again, not even later in a raise that is under way). An exception from a
// handler stops the raise and reaches the caller. A callback answers through its last, by-reference argument.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

namespace ChessEngine::Delegates {

// A callback that answers through its one argument.
template <typename T>
using ActionRef = std::function<void(T&)>;

namespace Detail {
template <typename Tuple, typename Sequence>
struct ValueActionRefOf;
template <typename... Ts, std::size_t... I>
struct ValueActionRefOf<std::tuple<Ts...>, std::index_sequence<I...>> {
    using Last = std::tuple_element_t<sizeof...(Ts) - 1, std::tuple<Ts...>>;
    using Type = std::function<void(std::tuple_element_t<I, std::tuple<Ts...>>..., Last&)>;
};
} // namespace Detail

// A callback with n arguments by value and a last one by reference, through which it answers:
// ValueActionRef<Pawn, TileIndex, bool> is std::function<void(Pawn, TileIndex, bool&)>.
template <typename... Ts>
using ValueActionRef =
    typename Detail::ValueActionRefOf<std::tuple<Ts...>, std::make_index_sequence<sizeof...(Ts) - 1>>::Type;

using ListenerId = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Returns the id that removes this handler again.
    ListenerId Add(Handler pHandler) {
        auto listener = std::make_shared<Listener>();
        listener->id = m_NextId++;
        listener->handler = std::move(pHandler);
        m_Listeners.push_back(listener);
        return listener->id;
    }

    // False when no handler has that id (any more).
    bool Remove(ListenerId pId) {
        for (auto it = m_Listeners.begin(); it != m_Listeners.end(); ++it) {
            if ((*it)->id == pId) {
                (*it)->alive = false;
                m_Listeners.erase(it);
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (auto& listener : m_Listeners)
            listener->alive = false;
        m_Listeners.clear();
    }

    bool HasListeners() const { return !m_Listeners.empty(); }
    std::size_t ListenerCount() const { return m_Listeners.size(); }

    void Invoke(Args... pArgs) const {
        if (m_Listeners.empty())
            return;
        // The handlers run from a copy of the list, so that they may change the list, or end the object that holds
        // this event, while it is being raised.
        const auto raised = m_Listeners;
        for (const auto& listener : raised) {
            if (listener->alive)
                listener->handler(pArgs...);
        }
    }

    void operator()(Args... pArgs) const { Invoke(pArgs...); }

private:
    struct Listener {
        ListenerId id = 0;
        Handler handler;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Listener>> m_Listeners;
    ListenerId m_NextId = 1;
};

// An event that any thread may raise, add to or remove from. Raising with no handler costs one atomic load. A handler
// removed on one thread may still run once on another thread that was already raising the event.
template <typename... Args>
class SharedEvent {
public:
    using Handler = std::function<void(Args...)>;

    ListenerId Add(Handler pHandler) {
        std::lock_guard lock(m_Mutex);
        auto listener = std::make_shared<Listener>();
        listener->id = m_NextId++;
        listener->handler = std::move(pHandler);
        m_Listeners.push_back(listener);
        m_Count.store(m_Listeners.size(), std::memory_order_release);
        return listener->id;
    }

    bool Remove(ListenerId pId) {
        std::lock_guard lock(m_Mutex);
        for (auto it = m_Listeners.begin(); it != m_Listeners.end(); ++it) {
            if ((*it)->id == pId) {
                (*it)->alive.store(false);
                m_Listeners.erase(it);
                m_Count.store(m_Listeners.size(), std::memory_order_release);
                return true;
            }
        }
        return false;
    }

    void Clear() {
        std::lock_guard lock(m_Mutex);
        for (auto& listener : m_Listeners)
            listener->alive.store(false);
        m_Listeners.clear();
        m_Count.store(0, std::memory_order_release);
    }

    bool HasListeners() const { return m_Count.load(std::memory_order_acquire) != 0; }

    void Invoke(Args... pArgs) const {
        if (!HasListeners())
            return;
        std::vector<std::shared_ptr<Listener>> raised;
        {
            std::lock_guard lock(m_Mutex);
            raised = m_Listeners;
        }
        for (const auto& listener : raised) {
            if (listener->alive.load())
                listener->handler(pArgs...);
        }
    }

private:
    struct Listener {
        ListenerId id = 0;
        Handler handler;
        std::atomic<bool> alive{true};
    };
    mutable std::mutex m_Mutex;
    std::vector<std::shared_ptr<Listener>> m_Listeners;
    std::atomic<std::size_t> m_Count{0};
    ListenerId m_NextId = 1;
};

} // namespace ChessEngine::Delegates
