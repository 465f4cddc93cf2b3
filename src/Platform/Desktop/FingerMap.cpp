/*
 * Keeps one small id for each touch that is down, and frees it when the touch ends.
 */
#include "Platform/Desktop/FingerMap.hpp"

#include <set>

namespace Platform {

int FingerMap::Press(Key key) {
    if (auto found = Find(key))
        return *found;
    std::set<int> used;
    for (const auto& [k, id] : ids_)
        used.insert(id);
    // Starting past Mouse keeps touches off the mouse's id. With 1 and 3 in use, the next finger
    // gets 2.
    int id = Mouse + 1;
    while (used.count(id))
        ++id;
    ids_[key] = id;
    return id;
}

std::optional<int> FingerMap::Find(Key key) const {
    auto it = ids_.find(key);
    if (it == ids_.end())
        return std::nullopt;
    return it->second;
}

std::optional<int> FingerMap::Release(Key key) {
    auto it = ids_.find(key);
    if (it == ids_.end())
        return std::nullopt;
    const int id = it->second;
    ids_.erase(it);
    return id;
}

} // namespace Platform
