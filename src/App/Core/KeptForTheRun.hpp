#pragma once
// What a feature reads once per run of the app (a remote document kept after its first read): read again once a new
// run has begun (App::RunNumber), as when the driver starts the app anew, or a test case does.
// Main thread.

#include "App/Core/App.hpp"

#include <optional>
#include <utility>

namespace Zintworks::Duomino {

template <class T>
class KeptForTheRun {
public:
    // The value kept in this run; none before its first read.
    const T* Find() {
        if (run_ != App::RunNumber())
            value_.reset();
        return value_ ? &*value_ : nullptr;
    }
    const T& Keep(T value) {
        run_ = App::RunNumber();
        value_ = std::move(value);
        return *value_;
    }
    // The kept value, from `read` when this run has none yet.
    template <class Read>
    const T& Get(Read&& read) {
        if (const T* kept = Find())
            return *kept;
        return Keep(std::forward<Read>(read)());
    }
    void Forget() { value_.reset(); }

private:
    std::optional<T> value_;
    int run_ = -1;
};

} // namespace Zintworks::Duomino
