#pragma once
// How canvases and world cameras fit screens other than 9:16. Every caller passes the threshold 0.5625 (9:16); the
// aspect is the screen's width over its height. The canvas and camera code applies these answers.

#include <optional>

namespace Zintworks::Duomino {

struct ScreenFit {
    static constexpr float Threshold = 0.5625f;
    // A screen wider than the threshold makes the canvas match its height; otherwise the canvas keeps its setting.
    static bool CanvasMatchesHeight(float aspect, float threshold = Threshold);
    // A screen narrower than the threshold widens the camera's orthographic size from the default at the threshold
    // to the maximum at an aspect of 0.4 and below; none (unchanged) otherwise.
    static std::optional<float> CameraOrthoSize(float aspect, float defaultOrthoSize, float maxOrthoSize,
                                                float threshold = Threshold);
};

} // namespace Zintworks::Duomino
