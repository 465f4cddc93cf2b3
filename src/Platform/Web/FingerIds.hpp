#pragma once
// The browser names touches with identifiers of its own (any integers, reused at will); the engine wants small finger
// ids, never negative. A press takes the lowest free id, so the first finger down is 0 and a lifted finger's id is
// the next one handed out. The mouse is one more finger. A plain value that the host owns.

#include <array>
#include <cstdint>

namespace Platform::Web {

class FingerIds {
public:
    static constexpr int MaxFingers = 10;
    // The key under which the mouse holds its finger; browser touch identifiers are never negative.
    static constexpr std::int64_t MouseKey = -1;

    // The finger id for a press of `key`, or -1 when all fingers are held. A key already down keeps its id.
    int Press(std::int64_t key);
    // The finger id that `key` holds, or -1.
    int Find(std::int64_t key) const;
    // Frees the finger that `key` holds and returns its id, or -1 when it held none.
    int Release(std::int64_t key);
    // Frees every finger.
    void Clear();

private:
    struct Slot {
        bool Held = false;
        std::int64_t Key = 0;
    };
    std::array<Slot, MaxFingers> slots_{};
};

} // namespace Platform::Web
