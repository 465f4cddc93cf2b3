#pragma once
// Sprite animation. An AnimationController is plain rules: states that each play a clip of frames, parameters
// (bools, floats, triggers) and transitions between states on them, a speed, and named events at chosen frames that
// go to code. The Animator component runs one on its node's clock and shows the frame on the node's SpriteRenderer.

#include "Engine/Render/DrawList.hpp"
#include "Engine/Scene/Component.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

struct AnimationClip {
    std::vector<SpriteFrame> Frames;
    float FramesPerSecond = 12;
    bool Loop = true;
    // (frame index, event name): sent each time playback reaches that frame.
    std::vector<std::pair<int, std::string>> Events;

    float Seconds() const { return FramesPerSecond > 0 ? static_cast<float>(Frames.size()) / FramesPerSecond : 0; }
};

enum class AnimationTest : std::uint8_t { IsTrue, IsFalse, Greater, Less, Triggered };

struct AnimationCondition {
    std::string Parameter;
    AnimationTest Test = AnimationTest::IsTrue;
    float Threshold = 0;
};

struct AnimationTransition {
    // The state it leaves; empty for any state (but never into itself).
    std::string From;
    std::string To;
    // All must hold. A transition with none fires as soon as it may.
    std::vector<AnimationCondition> Conditions;
    // Only once the state's clip has played to its end (once through, for a loop).
    bool AtEnd = false;
};

class AnimationController {
public:
    // The first state added is where playback starts.
    void AddState(std::string name, AnimationClip clip);
    void AddTransition(AnimationTransition transition);

    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    // A trigger stays set until a transition that tests it fires, or it is reset.
    void SetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    // Plays from the start of a state at once, whatever the transitions say.
    void Play(std::string_view state);
    // Advances by `seconds` times Speed: events of the frames reached, then at most one transition.
    void Update(float seconds);

    float Speed = 1;
    std::function<void(std::string_view event)> OnEvent;

    const std::string& State() const { return current_; }
    // Seconds into the current state's clip, and its frame.
    float StateTime() const { return time_; }
    int FrameIndex() const;
    const SpriteFrame* Frame() const;

private:
    struct Parameter {
        float Value = 0;
        bool Trigger = false;
    };
    const AnimationClip* Clip() const;
    bool Holds(const AnimationTransition& transition) const;
    void Enter(const std::string& state);

    std::unordered_map<std::string, AnimationClip> states_;
    std::vector<AnimationTransition> transitions_;
    std::unordered_map<std::string, Parameter> parameters_;
    std::string current_;
    float time_ = 0;
    bool finished_ = false;
};

class Animator : public Component {
public:
    AnimationController Controller;
    // Real time instead of scaled time (menus that animate while the game is paused).
    bool UnscaledTime = false;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void Show();
};

} // namespace Engine
