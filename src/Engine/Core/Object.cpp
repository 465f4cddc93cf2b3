/*
 * Ids start at 1, and the atomic increment keeps them unique across threads.
 */
#include "Engine/Core/Object.hpp"

#include <atomic>

namespace Engine {

std::uint64_t Object::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace Engine
