// Voices without a device: the silent clock, the bounded pool and its stealing, live volume and group gain.
#include "Engine/Audio/Audio.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Runtime/Runtime.hpp"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
// The samples are all zero, as only their number matters: it is seconds times the sample rate, cut
// to a whole number, and sets how long a voice lasts.
std::shared_ptr<Clip> MakeClip(const char* name, float seconds) {
    ClipData data;
    data.Name = name;
    data.Samples.assign(static_cast<std::size_t>(seconds * data.SampleRate), 0);
    return std::make_shared<Clip>(std::move(data));
}

// Advances the runtime by fixed steps without waiting, so voice lifetimes depend on the frame
// count and not on real time.
void Frames(int count) {
    for (int i = 0; i < count; ++i)
        Runtime::Frame(Time::FrameSeconds);
}
} // namespace

TEST(Audio, SilentVoicesLastAsLongAsTheirSoundAndLoopsUntilStopped) {
    Audio::Start(false);
    auto blip = MakeClip("blip", 0.1f);
    Voice shot = Audio::Play(blip);
    Voice slow = Audio::Play(blip, {.Pitch = 0.5f});
    Voice loop = Audio::Play(blip, {.Loop = true});
    EXPECT_TRUE(shot.IsPlaying());
    Frames(9); // 0.15 s
    EXPECT_FALSE(shot.IsPlaying());
    EXPECT_TRUE(slow.IsPlaying()) << "half pitch lasts twice as long";
    // Now 18 frames or 0.3 s in, past the 0.2 s that the 0.1 s blip lasts at half pitch.
    Frames(9);
    EXPECT_FALSE(slow.IsPlaying());
    EXPECT_TRUE(loop.IsPlaying());
    loop.Stop();
    EXPECT_FALSE(loop.IsPlaying());
    EXPECT_EQ(Audio::PlayingCount(), 0);
}

TEST(Audio, PoolIsBoundedAndStealsTheOldestOneShotBeforeAnyLoop) {
    Audio::Start(false);
    // Voices left by an earlier test would upset the exact count below.
    Audio::StopAll();
    // No frames run in this test, so a voice that stops has been stolen, not played out.
    auto hum = MakeClip("hum", 5);
    Voice loop = Audio::Play(hum, {.Loop = true});
    Voice first = Audio::Play(hum);
    std::vector<Voice> more;
    // With the two voices above this makes MaxVoices + 12 plays, so 12 one-shots must give way:
    // first and the 11 earliest in this list.
    for (int i = 0; i < Audio::MaxVoices + 10; ++i)
        more.push_back(Audio::Play(hum, {.Pitch = 1.0f + i * 0.01f}));
    EXPECT_EQ(Audio::PlayingCount(), Audio::MaxVoices);
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_FALSE(first.IsPlaying()) << "the oldest one-shot gave up its voice";
    // A stale handle does not touch the voice that took its slot.
    first.SetVolume(0);
    for (auto& voice : more) {
        if (voice.IsPlaying()) {
            EXPECT_EQ(voice.Volume(), 1.0f);
        }
    }
    Audio::StopAll();
}

TEST(Audio, ListenersHearEveryStartAndGroupGainIsInDecibels) {
    Audio::Start(false);
    std::vector<std::string> heard;
    // The listener holds heard by reference, so it must be removed before that local goes away.
    const int id = Audio::OnPlayed([&](const std::string& name, float volume, float pitch) {
        heard.push_back(name + " " + std::to_string(static_cast<int>(volume * 10)) + " " +
                        std::to_string(static_cast<int>(pitch * 10)));
    });
    Audio::Play(MakeClip("tick", 0.1f), {.Volume = 0.5f, .Pitch = 1.2f});
    Audio::RemoveListener(id);
    Audio::Play(MakeClip("unheard", 0.1f));
    EXPECT_EQ(heard, (std::vector<std::string>{"tick 5 12"}));
    EXPECT_FLOAT_EQ(DecibelsToGain(0), 1);
    EXPECT_NEAR(DecibelsToGain(-6), 0.501f, 0.001f);
    // The plain formula would give 0.0001 here; the exact zero shows that -80 dB counts as
    // silence.
    EXPECT_EQ(DecibelsToGain(-80), 0);
    Audio::SetGroupGain("Music", -80);
    EXPECT_EQ(Audio::GroupGain("Music"), -80);
    // A group that was never set reads as 0 dB, which is unity gain.
    EXPECT_EQ(Audio::GroupGain("Unknown"), 0);
    Audio::StopAll();
}
