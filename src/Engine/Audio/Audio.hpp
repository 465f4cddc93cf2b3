#pragma once
// Sound playback over OpenAL: overlapping one-shots and loops, each voice with its own live volume and pitch, from a
// bounded pool; a gain in dB per group and a master volume. Without a sound device everything still works and is
// silent. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Decoded sound: interleaved signed 16-bit samples.
struct ClipData {
    std::string Name;
    int SampleRate = 44100;
    int Channels = 1;
    std::vector<std::int16_t> Samples;
    float Seconds() const {
        return Channels > 0 && SampleRate > 0 ? static_cast<float>(Samples.size()) / Channels / SampleRate : 0.0f;
    }
};

// A clip ready to play (its device buffer, if there is a device). Shared by everything that plays it.
class Clip {
public:
    explicit Clip(ClipData data);
    ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    const std::string& Name() const { return data_.Name; }
    float Seconds() const { return data_.Seconds(); }
    unsigned Buffer() const { return buffer_; }

private:
    ClipData data_;
    unsigned buffer_ = 0;
};

struct PlayOptions {
    float Volume = 1;  // 0..1 linear
    float Pitch = 1;   // playback rate; 0.5 is an octave down
    bool Loop = false; // until stopped
    std::string Group = "Effects";
};

// A playing voice; reads as stopped once its sound has ended or its voice was taken for another.
class Voice {
public:
    Voice() = default;
    bool IsPlaying() const;
    void Stop();
    void SetVolume(float volume);
    void SetPitch(float pitch);
    float Volume() const;

private:
    friend class Audio;
    Voice(int slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
    int slot_ = -1;
    std::uint32_t generation_ = 0;
};

class Audio {
public:
    static constexpr int MaxVoices = 32;

    // Opens the default device; returns false (and stays silent) when there is none. Called by the hosts.
    static bool Start(bool withDevice = true);
    static void Shutdown();
    static bool HasDevice();

    static Voice Play(const std::shared_ptr<Clip>& clip, const PlayOptions& options = {});
    static void StopAll();
    // Linear master volume 0..1.
    static void SetMasterVolume(float volume);
    // A group's gain in dB (0 is unchanged, -80 is silence); applies to playing voices at once.
    static void SetGroupGain(const std::string& group, float decibels);
    static float GroupGain(const std::string& group);
    // The system paused the app: every voice holds; Resume continues them.
    static void Pause();
    static void Resume();

    // Voices in use now.
    static int PlayingCount();
    // Called for every sound started: (clip name, volume, pitch). The driver's "sounds" request listens here.
    static int OnPlayed(std::function<void(const std::string&, float, float)> listener);
    static void RemoveListener(int id);
    // Frees the voices of ended sounds; the runtime calls it once a frame.
    static void Update();

private:
    friend class Voice;
};

// A value of `decibels` as a linear factor; -80 dB and below is 0.
float DecibelsToGain(float decibels);

} // namespace Engine
