#pragma once
// The size of the canvas's drawing buffer for its size on the page: the screen's own pixels, so that text and edges
// are as sharp as the screen can show them. Phones report pixel ratios up to 3 (a few claim more); past MaxPixelRatio
// the extra pixels cost fill rate and memory that nobody sees at arm's length.

#include <algorithm>
#include <cmath>

namespace Platform::Web {

struct CanvasSize {
    static constexpr double MaxPixelRatio = 3.0;

    int Width = 1;  // drawing-buffer pixels
    int Height = 1; // drawing-buffer pixels
    // Drawing-buffer pixels per CSS pixel on each axis, to turn event positions into canvas pixels.
    double ScaleX = 1;
    double ScaleY = 1;

    // For a canvas of `cssWidth` × `cssHeight` CSS pixels on a screen of `devicePixelRatio`.
    static CanvasSize Fit(double cssWidth, double cssHeight, double devicePixelRatio) {
        const bool known = std::isfinite(devicePixelRatio) && devicePixelRatio > 0;
        const double ratio = known ? std::min(devicePixelRatio, MaxPixelRatio) : 1.0;
        auto pixels = [&](double css) {
            return std::isfinite(css) ? std::max(1, static_cast<int>(std::lround(css * ratio))) : 1;
        };
        CanvasSize size;
        size.Width = pixels(cssWidth);
        size.Height = pixels(cssHeight);
        size.ScaleX = cssWidth >= 1 ? size.Width / cssWidth : ratio;
        size.ScaleY = cssHeight >= 1 ? size.Height / cssHeight : ratio;
        return size;
    }
    bool operator==(const CanvasSize&) const = default;
};

} // namespace Platform::Web
