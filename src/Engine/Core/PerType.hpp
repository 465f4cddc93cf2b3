#pragma once
// A value decided once per dynamic type: what a cast along a deep class hierarchy tells about an object (is it a
// renderer, does it take taps) costs much when asked for thousands of objects each frame, and an object's type never
// changes. Main thread.

#include <typeinfo>
#include <unordered_map>

namespace Engine {

template <class Value>
class PerType {
public:
    // The value for `object`'s dynamic type: `decide(object)` the first time that type is met, the kept value after.
    template <class T, class Decide>
    Value Of(T& object, Decide&& decide) {
        const std::type_info* type = &typeid(object);
        if (type == lastType_)
            return lastValue_;
        auto found = values_.find(type);
        if (found == values_.end())
            found = values_.emplace(type, decide(object)).first;
        lastType_ = type;
        lastValue_ = found->second;
        return lastValue_;
    }

private:
    std::unordered_map<const std::type_info*, Value> values_;
    const std::type_info* lastType_ = nullptr;
    Value lastValue_{};
};

} // namespace Engine
