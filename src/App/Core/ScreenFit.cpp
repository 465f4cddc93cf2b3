/*
 * Computes how canvas and camera adapt to a screen's aspect, without keeping state.
 */
#include "App/Core/ScreenFit.hpp"

#include <algorithm>

namespace Zintworks::Duomino {

bool ScreenFit::CanvasMatchesHeight(float aspect, float threshold) {
    return aspect > threshold;
}

std::optional<float> ScreenFit::CameraOrthoSize(float aspect, float defaultOrthoSize, float maxOrthoSize,
                                                float threshold) {
    if (!(aspect < threshold))
        return std::nullopt;
    // With the default threshold, an aspect of 0.48125 gives 0.08125 / 0.1625 = 0.5, so sizes 5
    // and 7 yield 6.
    const float t = std::clamp((threshold - aspect) / (threshold - 0.4f), 0.0f, 1.0f);
    return defaultOrthoSize + (maxOrthoSize - defaultOrthoSize) * t;
}

} // namespace Zintworks::Duomino
