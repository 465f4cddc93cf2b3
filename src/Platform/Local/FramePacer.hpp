#pragma once
// Turns real time into whole engine frames of exactly 1/60 s, whatever the display's refresh rate: the host adds the
// real seconds that passed and runs as many frames as are due. After a stall only a few frames are caught up and
// the rest is dropped, so a slow moment never turns into a long burst of frames.

namespace Platform {

class FramePacer {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;
    // At most this many frames for one call; more than that is dropped.
    static constexpr int MaxCatchUpFrames = 4;

    // Adds `realSeconds` (negative counts as 0) and returns how many frames to run now.
    int Advance(double realSeconds);
    // Seconds until the next frame is due (0 when one is due now).
    double UntilNextFrame() const;
    // Forgets what was owed (after a pause, so the first frame back is not a burst).
    void Reset() { owed_ = 0; }

private:
    double owed_ = 0;
};

} // namespace Platform
