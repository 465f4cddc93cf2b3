/*
 * Keeps a playback time and turns it into a frame index, which Show applies only when it differs
 * from the one shown. OnFrame feeds Advance while playing; Play, Stop and Seek set or use the same
 * time directly.
 */
#include "Engine/Ui/FrameSequence.hpp"

#include "Engine/Core/Time.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Picture.hpp"

#include <cmath>

namespace Engine::Ui {

void FrameSequence::OnEnable() {
    if (PlayOnEnable)
        Play();
}

void FrameSequence::OnFrame() {
    if (playing_)
        Advance(UseRealTime ? Time::RealDelta() : Time::Delta());
}

void FrameSequence::AddFrame(std::string_view name) {
    // Lines the patches up with the new frame's index, even if Frames was filled without them.
    Patches.resize(Frames.size());
    Frames.push_back(Picture(name).Frame());
    Patches.push_back(Assets::SpritePatches(name));
}

void FrameSequence::Play() {
    // A finished single play starts over, while a paused one resumes where it was.
    if (time_ >= Length() && !Loop)
        time_ = 0;
    playing_ = Count() > 0 && FramesPerSecond > 0;
    Show(static_cast<int>(time_ * FramesPerSecond));
}

void FrameSequence::Stop() {
    playing_ = false;
    time_ = 0;
    Show(0);
}

void FrameSequence::Seek(float seconds) {
    const float length = Length();
    if (length <= 0)
        return;
    // With a length of 2 seconds, 5 wraps to 1 when looping and stops at 2 otherwise.
    time_ = Loop ? std::fmod(std::max(0.0f, seconds), length) : std::clamp(seconds, 0.0f, length);
    // At the very end the product equals Count (2 s at 24 gives 48), so it is held to the last
    // index, 47.
    Show(std::min(Count() - 1, static_cast<int>(time_ * FramesPerSecond)));
}

void FrameSequence::Advance(float seconds) {
    const float length = Length();
    if (length <= 0 || seconds < 0)
        return;
    time_ += seconds;
    if (time_ >= length) {
        if (Loop) {
            time_ = std::fmod(time_, length);
        } else {
            time_ = length;
            // State is settled before OnFinished, so a listener may call Play to start again.
            playing_ = false;
            Show(Count() - 1);
            OnFinished();
            return;
        }
    }
    Show(std::min(Count() - 1, static_cast<int>(time_ * FramesPerSecond)));
}

void FrameSequence::Show(int frame) {
    if (Count() <= 0)
        return;
    frame = std::clamp(frame, 0, Count() - 1);
    if (frame == shown_)
        return;
    shown_ = frame;
    if (!Frames.empty())
        if (ImageView* image = GetNode().Get<ImageView>()) {
            const auto index = static_cast<std::size_t>(frame);
            image->Sprite = Frames[index];
            if (index < Patches.size())
                image->Patches = Patches[index];
            else
                image->Patches.clear();
        }
    if (OnShow)
        OnShow(frame);
}

} // namespace Engine::Ui
