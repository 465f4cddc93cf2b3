#pragma once
// Gives the system's touch ids (large, device-scoped numbers) the small non-negative finger ids the engine uses.
// The mouse is always finger 0; touches take the smallest free id from 1, so that a finger lifted and put down
// again reuses its number as on a phone.

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace Platform {

class FingerMap {
public:
    static constexpr int Mouse = 0;
    // A touch is known by its device and its finger on that device.
    using Key = std::pair<std::int64_t, std::int64_t>;

    // A finger going down. A key that is already down keeps its id.
    int Press(Key key);
    std::optional<int> Find(Key key) const;
    // A finger going up: its id, now free.
    std::optional<int> Release(Key key);
    // Every touch ends (the app went to the background).
    void Clear() { ids_.clear(); }
    int Count() const { return static_cast<int>(ids_.size()); }

private:
    std::map<Key, int> ids_;
};

} // namespace Platform
