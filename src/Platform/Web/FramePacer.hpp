#pragma once
// Turns the display's animation frames into game frames of a fixed 1/60 s: one per callback on a 60 Hz screen, one
// every other callback on a 120 Hz screen, and a bounded catch-up after a hitch. Times are the browser's animation
// timestamps, in milliseconds. A plain value that the host owns, one per page.

namespace Platform::Web {

class FramePacer {
public:
    static constexpr double FrameMs = 1000.0 / 60.0;
    // A frame runs once this much of it is owed, so vsync jitter never skips or doubles a frame at 60 Hz.
    static constexpr double SlackMs = 2.0;
    // After a hitch, at most this many frames run in one callback; the rest of the time is dropped.
    static constexpr int MaxFramesPerCallback = 4;
    // A gap longer than this (the page was hidden, the tab was throttled) is no time owed at all.
    static constexpr double PauseMs = 250.0;

    // How many game frames to run for the animation frame at `nowMs`. The first call runs one.
    int Advance(double nowMs);

private:
    double last_ = 0;
    double owed_ = 0;
    bool started_ = false;
};

} // namespace Platform::Web
