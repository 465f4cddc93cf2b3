#pragma once
// A video as a sequence of pictures: steps through its frames at FramesPerSecond and shows each on the node's image
// (or, with no Frames, tells OnShow which of FrameCount to show). It plays once or loops, on real time by default so a
// paused game's tutorial still plays, and raises OnFinished when a single play reaches its end. A frame stored as
// patches over its video's key frame (Assets::SpritePatches) is shown as the key with its patches: AddFrame takes
// both.

#include "Engine/Assets/SpritePatches.hpp"
#include "Engine/Render/DrawList.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Signal.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace Engine::Ui {

class FrameSequence final : public Component {
public:
    // The pictures; when set, FrameCount is their number and each is shown on the ImageView of this node.
    std::vector<SpriteFrame> Frames;
    // Drawn over Frames[i] on the image, by frame; a frame past its end has none.
    std::vector<std::vector<Assets::SpritePatch>> Patches;
    int FrameCount = 0;
    float FramesPerSecond = 24;
    bool Loop = true;
    bool UseRealTime = true;
    bool PlayOnEnable = true;
    std::function<void(int frame)> OnShow;
    Signal<> OnFinished;

    // Appends sprite NAME of the loaded sets as the next frame, with its patches.
    void AddFrame(std::string_view name);
    void Play();
    void Pause() { playing_ = false; }
    // Back to the first frame, paused.
    void Stop();
    void Seek(float seconds);
    bool IsPlaying() const { return playing_; }
    int CurrentFrame() const { return shown_; }
    float Seconds() const { return time_; }
    // Frames when set, else FrameCount.
    int Count() const { return Frames.empty() ? FrameCount : static_cast<int>(Frames.size()); }
    float Length() const { return FramesPerSecond > 0 ? Count() / FramesPerSecond : 0; }
    // Advances by `seconds` (OnFrame does this each frame while playing).
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void Show(int frame);

    float time_ = 0;
    int shown_ = -1;
    bool playing_ = false;
};

} // namespace Engine::Ui
