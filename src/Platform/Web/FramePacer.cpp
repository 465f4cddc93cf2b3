#include "Platform/Web/FramePacer.hpp"

namespace Platform::Web {

int FramePacer::Advance(double nowMs) {
    if (!started_) {
        started_ = true;
        last_ = nowMs;
        owed_ = 0;
        return 1;
    }
    double elapsed = nowMs - last_;
    last_ = nowMs;
    if (elapsed < 0)
        elapsed = 0;
    if (elapsed > PauseMs) {
        // Coming back from a pause shows one frame at once and owes nothing.
        owed_ = 0;
        return 1;
    }
    owed_ += elapsed;
    int frames = 0;
    while (owed_ >= FrameMs - SlackMs && frames < MaxFramesPerCallback) {
        owed_ -= FrameMs;
        ++frames;
    }
    if (owed_ >= FrameMs - SlackMs)
        owed_ = 0;
    return frames;
}

} // namespace Platform::Web
