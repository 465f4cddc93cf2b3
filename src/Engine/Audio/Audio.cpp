/*
 * Plays clips through a fixed table of slots held in one static state, where each slot pairs an
 * OpenAL source with the clip it is sounding. Playing a clip fills a slot and returns a handle of
 * slot index and generation; releasing the slot raises the generation, so old handles stop
 * matching. Volume and pitch are kept in the slot and pushed to the source on change. Without a
 * device the same bookkeeping runs against real time. A clip gets its device buffer only if the
 * device is already open when it is constructed.
 */
#include "Engine/Audio/Audio.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Runtime/Runtime.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace Engine {

namespace {
struct Slot {
    unsigned Source = 0;
    std::uint32_t Generation = 0;
    // Shared ownership keeps the clip, and so its device buffer, alive while the source uses it.
    std::shared_ptr<Clip> Playing;
    std::string Group;
    float Volume = 1, Pitch = 1;
    bool Loop = false;
    double StartedAt = 0; // real seconds, for the silent clock
    std::uint64_t Order = 0;
};

struct AudioState {
    ALCdevice* Device = nullptr;
    ALCcontext* Context = nullptr;
    bool Started = false;
    bool Paused = false;
    Slot Slots[Audio::MaxVoices];
    float Master = 1;
    // Holds only groups whose gain has been set.
    std::map<std::string, float> GroupDb;
    std::uint64_t NextOrder = 1;
    std::vector<std::pair<int, std::function<void(const std::string&, float, float)>>> Listeners;
    int NextListener = 1;
};
AudioState& State() {
    static AudioState state;
    return state;
}

float Effective(const Slot& slot) {
    auto& state = State();
    const auto group = state.GroupDb.find(slot.Group);
    const float groupGain = group == state.GroupDb.end() ? 1.0f : DecibelsToGain(group->second);
    return std::clamp(slot.Volume, 0.0f, 1.0f) * groupGain * state.Master;
}

void Apply(Slot& slot) {
    if (!State().Device || !slot.Source)
        return;
    alSourcef(slot.Source, AL_GAIN, Effective(slot));
    alSourcef(slot.Source, AL_PITCH, std::clamp(slot.Pitch, 0.05f, 8.0f));
}

// A paused source still counts as playing, so a pause does not let its slot be collected or
// reused.
bool SlotPlaying(const Slot& slot) {
    if (!slot.Playing)
        return false;
    auto& state = State();
    if (state.Device && slot.Source) {
        ALint status = AL_STOPPED;
        alGetSourcei(slot.Source, AL_SOURCE_STATE, &status);
        return status == AL_PLAYING || status == AL_PAUSED || status == AL_INITIAL;
    }
    // Without a device a sound lasts as long as it would have sounded.
    if (slot.Loop)
        return true;
    // Pitch is a playback rate, so a 2 second clip at pitch 0.5 lasts 4 seconds. The floor matches
    // the one in Apply and keeps a zero pitch from dividing by zero.
    const double length = slot.Playing->Seconds() / std::max(0.05f, slot.Pitch);
    return Time::RealNow() - slot.StartedAt < length;
}

// The source lets go of its buffer before the clip is reset, because the reset may destroy the
// clip and OpenAL refuses to delete a buffer that is still attached.
void Release(Slot& slot) {
    if (State().Device && slot.Source) {
        alSourceStop(slot.Source);
        alSourcei(slot.Source, AL_BUFFER, 0);
    }
    slot.Playing.reset();
    ++slot.Generation;
}

// Turns a handle into its slot, or null if the slot was released since. A default Voice has index
// -1 and fails the range check. An ended sound still resolves until Update collects it, which is
// why IsPlaying also asks SlotPlaying.
Slot* Resolve(int index, std::uint32_t generation) {
    if (index < 0 || index >= Audio::MaxVoices)
        return nullptr;
    Slot& slot = State().Slots[index];
    return slot.Generation == generation && slot.Playing ? &slot : nullptr;
}
} // namespace

float DecibelsToGain(float decibels) {
    return decibels <= -80.0f ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

// The samples stay in memory after the upload, since Seconds() is worked out from their count. If
// the upload fails the buffer stays 0, and Play then starts no source for the clip.
Clip::Clip(ClipData data) : data_(std::move(data)) {
    if (!State().Device || data_.Samples.empty())
        return;
    alGenBuffers(1, &buffer_);
    const ALenum format = data_.Channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer_, format, data_.Samples.data(),
                 static_cast<ALsizei>(data_.Samples.size() * sizeof(std::int16_t)), data_.SampleRate);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("Sound '{}' could not be loaded into the device.", data_.Name);
        alDeleteBuffers(1, &buffer_);
        buffer_ = 0;
    }
}

Clip::~Clip() {
    if (buffer_ && State().Device)
        alDeleteBuffers(1, &buffer_);
}

bool Audio::Start(bool withDevice) {
    auto& state = State();
    if (state.Started)
        return state.Device != nullptr;
    // Set before the device is tried, so later calls report the first outcome instead of trying
    // again until Shutdown clears it.
    state.Started = true;
    // A function-local static registers the hook once per process, even if audio is shut down and
    // started again.
    static const int hook = Runtime::AddHook(FramePhase::AfterFrame, [] { Audio::Update(); });
    (void)hook;
    if (!withDevice)
        return false;
    state.Device = alcOpenDevice(nullptr);
    if (!state.Device) {
        Log::Info("No sound device; playing silently.");
        return false;
    }
    state.Context = alcCreateContext(state.Device, nullptr);
    if (!state.Context || !alcMakeContextCurrent(state.Context)) {
        Log::Warning("The sound device could not be opened; playing silently.");
        if (state.Context)
            alcDestroyContext(state.Context);
        alcCloseDevice(state.Device);
        state.Device = nullptr;
        state.Context = nullptr;
        return false;
    }
    for (Slot& slot : state.Slots)
        alGenSources(1, &slot.Source);
    return true;
}

void Audio::Shutdown() {
    auto& state = State();
    // Voices must be released while the device is still set, because Release skips its OpenAL
    // calls without one. The sources, the context and the device then go in that order.
    StopAll();
    if (state.Device) {
        for (Slot& slot : state.Slots)
            if (slot.Source)
                alDeleteSources(1, &slot.Source);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(state.Context);
        alcCloseDevice(state.Device);
    }
    state.Device = nullptr;
    state.Context = nullptr;
    state.Started = false;
}

bool Audio::HasDevice() {
    return State().Device != nullptr;
}

Voice Audio::Play(const std::shared_ptr<Clip>& clip, const PlayOptions& options) {
    auto& state = State();
    if (!clip)
        return {};
    // A free voice, else the oldest one-shot, else the oldest loop.
    int chosen = -1;
    for (int i = 0; i < MaxVoices && chosen < 0; ++i)
        if (!SlotPlaying(state.Slots[i]))
            chosen = i;
    // Reached with nothing chosen only when all slots are playing. One-shots are given up first,
    // so a loop is cut only when every slot loops.
    for (bool loops : {false, true}) {
        if (chosen >= 0)
            break;
        std::uint64_t oldest = UINT64_MAX;
        for (int i = 0; i < MaxVoices; ++i)
            if (state.Slots[i].Loop == loops && state.Slots[i].Order < oldest) {
                oldest = state.Slots[i].Order;
                chosen = i;
            }
    }
    Slot& slot = state.Slots[chosen];
    // The slot may hold a sound that is being cut off or one that ended and was not yet collected.
    // Either way its old handles must stop matching before the new clip moves in.
    if (slot.Playing)
        Release(slot);
    slot.Playing = clip;
    slot.Group = options.Group;
    slot.Volume = options.Volume;
    slot.Pitch = options.Pitch;
    slot.Loop = options.Loop;
    slot.StartedAt = Time::RealNow();
    slot.Order = state.NextOrder++;
    if (state.Device && slot.Source && clip->Buffer()) {
        alSourcei(slot.Source, AL_BUFFER, static_cast<ALint>(clip->Buffer()));
        alSourcei(slot.Source, AL_LOOPING, options.Loop ? AL_TRUE : AL_FALSE);
        Apply(slot);
        alSourcePlay(slot.Source);
        // A sound started during a pause is held at once, so that Resume starts it with the
        // others.
        if (state.Paused)
            alSourcePause(slot.Source);
    }
    // Listeners are told even when there is no device, and get the requested volume before group
    // and master gain. They must not add or remove listeners from inside the call, as that would
    // change the vector being walked.
    for (auto& [id, listener] : state.Listeners)
        listener(clip->Name(), options.Volume, options.Pitch);
    return Voice(chosen, slot.Generation);
}

void Audio::StopAll() {
    for (Slot& slot : State().Slots)
        if (slot.Playing)
            Release(slot);
}

void Audio::SetMasterVolume(float volume) {
    State().Master = std::clamp(volume, 0.0f, 1.0f);
    for (Slot& slot : State().Slots)
        Apply(slot);
}

void Audio::SetGroupGain(const std::string& group, float decibels) {
    State().GroupDb[group] = decibels;
    for (Slot& slot : State().Slots)
        Apply(slot);
}

// A group that was never set reads as 0 dB, which means unchanged, not silent.
float Audio::GroupGain(const std::string& group) {
    const auto it = State().GroupDb.find(group);
    return it == State().GroupDb.end() ? 0.0f : it->second;
}

void Audio::Pause() {
    auto& state = State();
    state.Paused = true;
    if (!state.Device)
        return;
    for (Slot& slot : state.Slots)
        if (slot.Playing && slot.Source)
            alSourcePause(slot.Source);
}

void Audio::Resume() {
    auto& state = State();
    state.Paused = false;
    if (!state.Device)
        return;
    // Playing a paused OpenAL source continues from where it was held.
    for (Slot& slot : state.Slots)
        if (slot.Playing && slot.Source)
            alSourcePlay(slot.Source);
}

int Audio::PlayingCount() {
    int count = 0;
    for (const Slot& slot : State().Slots)
        count += SlotPlaying(slot) ? 1 : 0;
    return count;
}

int Audio::OnPlayed(std::function<void(const std::string&, float, float)> listener) {
    auto& state = State();
    state.Listeners.emplace_back(state.NextListener, std::move(listener));
    return state.NextListener++;
}

void Audio::RemoveListener(int id) {
    std::erase_if(State().Listeners, [id](const auto& entry) { return entry.first == id; });
}

// Dropping the clip reference here lets a clip that nobody else holds be freed once its sound is
// over.
void Audio::Update() {
    for (Slot& slot : State().Slots)
        if (slot.Playing && !SlotPlaying(slot))
            Release(slot);
}

bool Voice::IsPlaying() const {
    const Slot* slot = Resolve(slot_, generation_);
    return slot && SlotPlaying(*slot);
}

void Voice::Stop() {
    if (Slot* slot = Resolve(slot_, generation_))
        Release(*slot);
}

void Voice::SetVolume(float volume) {
    if (Slot* slot = Resolve(slot_, generation_)) {
        slot->Volume = volume;
        Apply(*slot);
    }
}

void Voice::SetPitch(float pitch) {
    if (Slot* slot = Resolve(slot_, generation_)) {
        slot->Pitch = pitch;
        Apply(*slot);
    }
}

// Gives the volume set on this voice, without group or master gain, and 0 once the handle no
// longer matches.
float Voice::Volume() const {
    const Slot* slot = Resolve(slot_, generation_);
    return slot ? slot->Volume : 0.0f;
}

} // namespace Engine
