#pragma once
// Turns the display's animation frames into game frames of a fixed 1/60 s: one per callback on a 60 Hz screen, one
// every other callback on a 120 Hz screen, and a bounded catch-up after a hitch. Times are the browser's animation
// timestamps, in milliseconds. A plain value that the host owns, one per page.
//
// A lone long frame (a scene change, a hitch) catches up at most MaxFramesPerCallback frames and drops the rest, so
// that a new scene does not start with a leap. A display that is slow frame after frame (software drawing, a weak
// phone below 15 frames a second) gets every frame it owes, up to PauseMs of them, so the game keeps real time
// rather than running in slow motion.

namespace Platform::Web {

class FramePacer {
public:
    static constexpr double FrameMs = 1000.0 / 60.0;
    // A frame runs once this much of it is owed, so vsync jitter never skips or doubles a frame at 60 Hz.
    static constexpr double SlackMs = 2.0;
    // After a lone hitch, at most this many frames run in one callback; the rest of the time is dropped.
    static constexpr int MaxFramesPerCallback = 4;
    // A gap longer than this (the page was hidden, the tab was throttled) is no time owed at all.
    static constexpr double PauseMs = 1000.0;

    // How many game frames to run for the animation frame at `nowMs`. The first call runs one.
    int Advance(double nowMs);

private:
    double last_ = 0;
    double owed_ = 0;
    // The gap before the last callback: two long gaps in a row are a slow display, not a hitch.
    double previousGap_ = FrameMs;
    bool started_ = false;
};

} // namespace Platform::Web
