/*
 * Maps browser keys to slots of a fixed array, where a slot's index is the finger id, by short
 * scans that match held slots only.
 */
#include "Platform/Web/FingerIds.hpp"

namespace Platform::Web {

int FingerIds::Press(std::int64_t key) {
    if (const int held = Find(key); held >= 0)
        return held;
    // With 0 and 2 held, a new key gets 1.
    for (int id = 0; id < MaxFingers; ++id) {
        if (!slots_[id].Held) {
            slots_[id] = {true, key};
            return id;
        }
    }
    return -1;
}

int FingerIds::Find(std::int64_t key) const {
    for (int id = 0; id < MaxFingers; ++id)
        if (slots_[id].Held && slots_[id].Key == key)
            return id;
    return -1;
}

int FingerIds::Release(std::int64_t key) {
    const int id = Find(key);
    if (id >= 0)
        slots_[id] = {};
    return id;
}

void FingerIds::Clear() {
    slots_.fill({});
}

} // namespace Platform::Web
