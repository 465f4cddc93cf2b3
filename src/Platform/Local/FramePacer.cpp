#include "Platform/Local/FramePacer.hpp"

namespace Platform {

namespace {
// A frame due within this much runs now: presenting waits for the display, whose timing jitters by a millisecond or
// two, and a frame held back for that would miss its picture. What runs early is owed back by the next one.
constexpr double Slack = 0.002;
} // namespace

int FramePacer::Advance(double realSeconds) {
    if (realSeconds > 0)
        owed_ += realSeconds;
    int frames = 0;
    while (owed_ + Slack >= FrameSeconds && frames < MaxCatchUpFrames) {
        owed_ -= FrameSeconds;
        ++frames;
    }
    if (owed_ + Slack >= FrameSeconds)
        owed_ = 0; // a stall: the rest is dropped
    return frames;
}

double FramePacer::UntilNextFrame() const {
    const double left = FrameSeconds - Slack - owed_;
    return left > 0 ? left : 0;
}

} // namespace Platform
