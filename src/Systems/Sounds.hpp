#pragma once
// Sounds: every short sound of the game plays through here, as a one-shot at a volume and a pitch, unless sound is
// switched off. Each playing voice carries its own pitch, so random pitches cost nothing that lasts.
// SoundQueue plays bursts (collisions) at most one per interval, dropping the oldest waiting sound when too many wait.

#include "Engine/Audio/Audio.hpp"
#include "Engine/Scene/Component.hpp"

#include <deque>
#include <memory>
#include <string>

namespace Zintworks::ZintTools {

using ClipRef = std::shared_ptr<Engine::Clip>;

class SoundQueue;

class Sounds {
public:
    static bool Enabled();
    static void SetEnabled(bool enabled);
    // Once per process: the default queue (0.01 s, 8 entries). Play and PlayInQueue call it.
    static void Init();
    static Engine::Voice Play(const ClipRef& clip, float volume = 1, float pitch = 1);
    static void PlayInQueue(const ClipRef& clip, SoundQueue* queue = nullptr, float volume = 1, float pitch = 1);
    // A node of that name, kept across loads, with a new queue on it; the caller calls its Init.
    static SoundQueue& CreateQueue(const std::string& name);
    static void Reset();
};

struct SoundQueueEntry {
    ClipRef Clip;
    float Volume = 1;
    float Pitch = 1;
};

class SoundQueue final : public Engine::Component {
public:
    float Interval = 0.01f;
    int MaxEntriesInQueue = 8;

    void Init(float interval, int maxEntriesInQueue);
    // Queues a sound; when the queue is full the oldest waiting one is dropped unplayed.
    void Play(const ClipRef& clip, float volume, float pitch);
    int Waiting() const { return static_cast<int>(waiting_.size()); }

protected:
    void OnEnable() override;

private:
    Engine::Routine PlayLoop();
    std::deque<SoundQueueEntry> waiting_;
    bool initialised_ = false;
};

} // namespace Zintworks::ZintTools
