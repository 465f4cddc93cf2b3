/*
 * Plays one-shot sounds directly or through queues that spread bursts over time. PlayInQueue puts
 * an entry in a SoundQueue, whose routine later hands it back to Sounds::Play. The on/off switch,
 * the default queue and its flag live in one shared state, and the queue is set up on first use. A
 * new queue plays nothing until its Init has run.
 */
#include "Systems/Sounds.hpp"

#include "Engine/Scene/Scene.hpp"

namespace Zintworks::ZintTools {

namespace {
struct SoundsState {
    bool Enabled = true;
    bool Initialised = false;
    Engine::Ref<SoundQueue> DefaultQueue;
};
SoundsState& State() {
    static SoundsState state;
    return state;
}
} // namespace

bool Sounds::Enabled() {
    return State().Enabled;
}
void Sounds::SetEnabled(bool enabled) {
    State().Enabled = enabled;
}

void Sounds::Init() {
    auto& state = State();
    // The reference is tested as well as the flag, so a default queue that is gone gets built
    // again.
    if (state.Initialised && state.DefaultQueue)
        return;
    state.Initialised = true;
    SoundQueue& queue = CreateQueue("DefaultQueue");
    queue.Init(0.01f, 8);
    state.DefaultQueue = &queue;
}

Engine::Voice Sounds::Play(const ClipRef& clip, float volume, float pitch) {
    Init();
    if (!State().Enabled || !clip)
        return {};
    return Engine::Audio::Play(clip, {.Volume = volume, .Pitch = pitch});
}

void Sounds::PlayInQueue(const ClipRef& clip, SoundQueue* queue, float volume, float pitch) {
    Init();
    if (!State().Enabled)
        return;
    SoundQueue* target = queue ? queue : State().DefaultQueue.Get();
    if (target)
        target->Play(clip, volume, pitch);
}

SoundQueue& Sounds::CreateQueue(const std::string& name) {
    Engine::Node& node = Engine::SceneManager::Current().Root().AddChild(name);
    return node.Add<SoundQueue>();
}

void Sounds::Reset() {
    auto& state = State();
    state.Enabled = true;
    state.Initialised = false;
    state.DefaultQueue.Reset();
}

void SoundQueue::Init(float interval, int maxEntriesInQueue) {
    Engine::SceneManager::KeepAcrossLoads(GetNode());
    Interval = interval;
    // At least 1, since with 0 Play would pop from an empty deque.
    MaxEntriesInQueue = maxEntriesInQueue < 1 ? 1 : maxEntriesInQueue;
    waiting_.clear();
    initialised_ = true;
}

void SoundQueue::Play(const ClipRef& clip, float volume, float pitch) {
    if (static_cast<int>(waiting_.size()) >= MaxEntriesInQueue)
        waiting_.pop_front();
    waiting_.push_back({clip, volume, pitch});
}

void SoundQueue::OnEnable() {
    // A reactivated node keeps its paused loop; start exactly one.
    StopAllRoutines();
    StartRoutine(PlayLoop());
}

Engine::Routine SoundQueue::PlayLoop() {
    for (;;) {
        co_await Engine::Wait(Interval);
        // At most one sound leaves per interval. The switch is tested again in Sounds::Play, so
        // entries queued before sound was switched off are used up silently.
        if (initialised_ && !waiting_.empty()) {
            SoundQueueEntry entry = std::move(waiting_.front());
            waiting_.pop_front();
            Sounds::Play(entry.Clip, entry.Volume, entry.Pitch);
        }
    }
}

} // namespace Zintworks::ZintTools
