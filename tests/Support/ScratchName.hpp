#pragma once
// A tag for the names of a test's scratch files and folders that no other test process running at the same time
// shares, and that stays the same for the whole process. The pid alone is not enough: under Node.js (the phone's
// toolchain) every process has the same one, and its tests run side by side.
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include <unistd.h>

namespace TestSupport {

inline const std::string& ProcessTag() {
    static const std::string tag = [] {
        std::random_device entropy;
        const std::uint64_t bits = (std::uint64_t{entropy()} << 32) ^ entropy();
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
        return std::to_string(::getpid()) + "-" + text;
    }();
    return tag;
}

// A test's name as part of a file name: a parameterised test's "/" becomes "-".
inline std::string FileSafe(std::string name) {
    for (char& c : name)
        if (c == '/')
            c = '-';
    return name;
}

} // namespace TestSupport
