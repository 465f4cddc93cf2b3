#include "Platform/Web/FramePacer.hpp"

#include <algorithm>
#include <cmath>

namespace Platform::Web {

int FramePacer::Advance(double nowMs) {
    if (!started_) {
        started_ = true;
        last_ = nowMs;
        owed_ = 0;
        previousGap_ = FrameMs;
        return 1;
    }
    double elapsed = nowMs - last_;
    last_ = nowMs;
    if (elapsed < 0)
        elapsed = 0;
    if (elapsed > PauseMs) {
        // Coming back from a pause shows one frame at once and owes nothing.
        owed_ = 0;
        previousGap_ = FrameMs;
        return 1;
    }
    // The display's pace is the shorter of the last two gaps: a lone hitch after quick frames keeps the small cap,
    // while a display that is slow every time may run what its gaps hold, with half as much again for their jitter.
    const double pace = std::min(elapsed, previousGap_);
    previousGap_ = elapsed;
    const int allowed = std::max(MaxFramesPerCallback, static_cast<int>(std::ceil(1.5 * pace / FrameMs)));
    owed_ += elapsed;
    int frames = 0;
    while (owed_ >= FrameMs - SlackMs && frames < allowed) {
        owed_ -= FrameMs;
        ++frames;
    }
    if (owed_ >= FrameMs - SlackMs)
        owed_ = 0;
    return frames;
}

} // namespace Platform::Web
