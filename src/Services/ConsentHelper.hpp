#pragma once
// The consent flow at start: update the user's consent information and show the consent form when the service
// requires one. Completion is a flag in a result that the service's callbacks co-own, so a callback that comes late,
// or on another thread, is safe.

#include <atomic>
#include <memory>

namespace Zintworks::Duomino {

class ConsentHelper {
public:
    struct Result {
        // False until the flow ends, with or without an error; never turns back.
        std::atomic<bool> Completed{false};
    };
    // Starts the flow and returns the process's one result at once.
    static std::shared_ptr<Result> Load(bool reset = false, bool debug = false);
};

} // namespace Zintworks::Duomino
