#pragma once
// A list of listeners that a UI element calls when something happens (a scroll view's position changed, a text
// field was submitted). Listeners are kept by id; one may remove itself or others while being called.

#include <functional>
#include <utility>
#include <vector>

namespace Engine::Ui {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Listener listener) {
        listeners_.push_back({next_, std::move(listener)});
        return next_++;
    }
    void Remove(int id) {
        for (auto& entry : listeners_)
            if (entry.Id == id)
                entry.Call = nullptr;
    }
    void Clear() {
        for (auto& entry : listeners_)
            entry.Call = nullptr;
    }
    bool Empty() const {
        for (auto& entry : listeners_)
            if (entry.Call)
                return false;
        return true;
    }

    // Calls every listener that was added before the call began.
    void operator()(Args... args) {
        ++depth_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!listeners_[i].Call)
                continue;
            auto call = listeners_[i].Call; // the listener may remove itself
            call(args...);
        }
        if (--depth_ == 0)
            std::erase_if(listeners_, [](const Entry& entry) { return !entry.Call; });
    }

private:
    struct Entry {
        int Id;
        Listener Call;
    };
    std::vector<Entry> listeners_;
    int next_ = 1;
    int depth_ = 0;
};

} // namespace Engine::Ui
