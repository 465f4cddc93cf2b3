#pragma once
// The drawable surface as the host reports it: size in pixels and the safe area (the part not under a notch or
// rounded corner), both from the top left.

#include "Engine/Core/Math.hpp"

namespace Engine {

struct SafeArea {
    float Left = 0, Top = 0, Right = 0, Bottom = 0; // insets in pixels
};

class Screen {
public:
    static Vec2 Size() { return size_; }
    static float Width() { return size_.x; }
    static float Height() { return size_.y; }
    static float Aspect() { return size_.y > 0 ? size_.x / size_.y : 1.0f; }
    static const SafeArea& Safe() { return safe_; }
    // Host side; the layout sees the change in the same frame.
    static void Set(Vec2 sizePixels, SafeArea safe = {}) {
        if (sizePixels != size_)
            ++version_;
        size_ = sizePixels;
        safe_ = safe;
    }
    // Grows whenever the size changes, so canvases can re-fit.
    static int Version() { return version_; }

private:
    static inline Vec2 size_{1080, 1920};
    static inline SafeArea safe_{};
    static inline int version_ = 0;
};

} // namespace Engine
