#pragma once
// Writing what is on screen to a PNG file, for development tools. The host that can read its pixels back installs
// the capture (the driver does); elsewhere a capture reports that it is not available.

#include <functional>
#include <string>

namespace Engine {

class ScreenCapture {
public:
    using Capture = std::function<bool(const std::string& path, std::string& error)>;
    static void Install(Capture capture) { capture_ = std::move(capture); }
    // Writes the current picture to `path`; false, with the reason, when it could not.
    static bool Save(const std::string& path, std::string& error) {
        if (!capture_) {
            error = "this host cannot capture its screen";
            return false;
        }
        return capture_(path, error);
    }

private:
    static inline Capture capture_;
};

} // namespace Engine
