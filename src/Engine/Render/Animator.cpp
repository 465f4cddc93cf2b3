/*
 * Plays clips of frames as a small state machine and copies the current frame to a sprite.
 * Animator's frame callback passes a time step to the controller's Update, which advances the clip
 * time, sends the events of the frames passed, then takes at most one transition. Changes of state
 * go through Enter, which resets the time and the finished flag. Transitions read named parameters
 * that the setters write.
 */
#include "Engine/Render/Animator.hpp"

#include "Engine/Core/Time.hpp"
#include "Engine/Render/SpriteRenderer.hpp"

#include <cmath>

namespace Engine {

void AnimationController::AddState(std::string name, AnimationClip clip) {
    // Read before the insertion, which makes the map non-empty. Adding a name again replaces its
    // clip without restarting playback.
    const bool first = states_.empty();
    states_[name] = std::move(clip);
    // This already sends frame 0's events, so OnEvent has to be set before the first AddState for
    // them to be heard.
    if (first)
        Enter(name);
}

void AnimationController::AddTransition(AnimationTransition transition) {
    transitions_.push_back(std::move(transition));
}

void AnimationController::SetBool(std::string_view name, bool value) {
    // Bools and floats share one Value, so SetBool(true) reads back as 1 from GetFloat.
    parameters_[std::string(name)].Value = value ? 1.0f : 0.0f;
}
void AnimationController::SetFloat(std::string_view name, float value) {
    parameters_[std::string(name)].Value = value;
}
void AnimationController::SetTrigger(std::string_view name) {
    parameters_[std::string(name)].Trigger = true;
}
bool AnimationController::GetBool(std::string_view name) const {
    return GetFloat(name) != 0;
}
float AnimationController::GetFloat(std::string_view name) const {
    auto it = parameters_.find(std::string(name));
    return it == parameters_.end() ? 0.0f : it->second.Value;
}

const AnimationClip* AnimationController::Clip() const {
    auto it = states_.find(current_);
    return it == states_.end() ? nullptr : &it->second;
}

int AnimationController::FrameIndex() const {
    const AnimationClip* clip = Clip();
    if (!clip || clip->Frames.empty())
        return -1;
    const int count = static_cast<int>(clip->Frames.size());
    const int frame = static_cast<int>(std::floor(time_ * clip->FramesPerSecond));
    // The second modulo keeps a negative frame in range: with 4 frames, -1 gives 3.
    if (clip->Loop)
        return ((frame % count) + count) % count;
    return std::clamp(frame, 0, count - 1);
}

const SpriteFrame* AnimationController::Frame() const {
    const int index = FrameIndex();
    return index < 0 ? nullptr : &Clip()->Frames[static_cast<std::size_t>(index)];
}

void AnimationController::Enter(const std::string& state) {
    current_ = state;
    time_ = 0;
    finished_ = false;
    // The first frame's events are sent as it is reached.
    if (const AnimationClip* clip = Clip(); clip && OnEvent)
        for (const auto& [frame, name] : clip->Events)
            if (frame == 0)
                OnEvent(name);
}

void AnimationController::Play(std::string_view state) {
    if (states_.count(std::string(state)))
        Enter(std::string(state));
}

bool AnimationController::Holds(const AnimationTransition& t) const {
    // Without this, an any-state transition whose conditions stay true would restart its own state
    // at each update. One that names the state in From may re-enter it.
    if (t.To == current_ && t.From.empty())
        return false;
    if (!t.From.empty() && t.From != current_)
        return false;
    if (t.AtEnd && !finished_)
        return false;
    for (const AnimationCondition& c : t.Conditions) {
        auto it = parameters_.find(c.Parameter);
        // A parameter that was never set counts as 0 with no trigger.
        const Parameter p = it == parameters_.end() ? Parameter{} : it->second;
        const bool ok = c.Test == AnimationTest::IsTrue    ? p.Value != 0
                        : c.Test == AnimationTest::IsFalse ? p.Value == 0
                        : c.Test == AnimationTest::Greater ? p.Value > c.Threshold
                        : c.Test == AnimationTest::Less    ? p.Value < c.Threshold
                                                           : p.Trigger;
        if (!ok)
            return false;
    }
    return true;
}

void AnimationController::Update(float seconds) {
    const AnimationClip* clip = Clip();
    if (!clip)
        return;
    // A step of zero or less moves no time, so a negative Speed holds the frame, but transitions
    // are still tested.
    const float step = seconds * Speed;
    if (step > 0 && clip->FramesPerSecond > 0 && !clip->Frames.empty()) {
        const int count = static_cast<int>(clip->Frames.size());
        // With 4 looping frames at 12 per second, going from 0.30 to 0.40 seconds moves from frame
        // 3 to 4; 4 % 4 sends frame 0's events again.
        const auto before = static_cast<long>(std::floor(time_ * clip->FramesPerSecond));
        time_ += step;
        auto after = static_cast<long>(std::floor(time_ * clip->FramesPerSecond));
        if (!clip->Loop)
            after = std::min<long>(after, count - 1);
        // Stays set until Enter, so a loop counts as finished from its first full round on.
        if (time_ >= clip->Seconds())
            finished_ = true;
        // Events of every frame reached, in order, loops included.
        if (OnEvent && !clip->Events.empty())
            for (long frame = before + 1; frame <= after; ++frame)
                for (const auto& [index, name] : clip->Events)
                    if (index == static_cast<int>(frame % count))
                        OnEvent(name);
    }
    // Any-state transitions come first, then the current state's, each in the order added.
    for (int pass = 0; pass < 2; ++pass)
        for (const AnimationTransition& t : transitions_) {
            if (t.From.empty() != (pass == 0) || !Holds(t) || !states_.count(t.To))
                continue;
            // Cleared before Enter, so a trigger that an event handler sets during Enter is kept
            // for the next update.
            for (const AnimationCondition& c : t.Conditions)
                if (c.Test == AnimationTest::Triggered)
                    parameters_[c.Parameter].Trigger = false;
            Enter(t.To);
            return;
        }
}

void Animator::OnStart() {
    Show();
}

void Animator::OnFrame() {
    Controller.Update(UnscaledTime ? Time::RealDelta() : Time::Delta());
    Show();
}

void Animator::Show() {
    if (auto* sprite = Get<SpriteRenderer>())
        if (const SpriteFrame* frame = Controller.Frame())
            sprite->Frame = *frame;
}

} // namespace Engine
