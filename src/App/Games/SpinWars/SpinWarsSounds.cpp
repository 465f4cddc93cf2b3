/*
 * Plays the game's one-shot clips at fixed or hit-dependent volumes and keeps one looping hum
 * whose volume is set each frame. Creation publishes the component through a file-level pointer,
 * which Instance hands out and destruction clears.
 */
#include "App/Games/SpinWars/SpinWarsSounds.hpp"

#include "App/Core/AppConfig.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Random.hpp"
#include "Systems/Sounds.hpp"

#include <algorithm>

namespace Zintworks::Duomino::SpinWars {

using namespace Engine;
using ZintTools::Sounds;

namespace {
SpinWarsSounds* instance = nullptr;

void PlayShared(const std::string& name, float volume) {
    Sounds::Play(Assets::Sound(name), volume, 1);
}
} // namespace

SpinWarsSounds* SpinWarsSounds::Instance() {
    return instance;
}

void SpinWarsSounds::OnCreate() {
    instance = this;
    // The hum starts silent; OnFrame raises it while the match runs.
    BuzzSound = Audio::Play(Assets::Sound("SpinWarsHum"), {.Volume = 0, .Loop = true});
}

void SpinWarsSounds::OnDestroy() {
    BuzzSound.Stop();
    // Only the current holder clears the pointer, so a late destruction leaves a newer component's
    // registration in place.
    if (instance == this)
        instance = nullptr;
}

void SpinWarsSounds::OnFrame() {
    // Silence is a volume of 0 rather than a stop, so the same voice can be raised again on a
    // later frame.
    BuzzSound.SetVolume(Match.Started() && Sounds::Enabled() ? BuzzVolume : 0.0f);
}

float SpinWarsSounds::HitVolume(float hitIntensity, float intensityMin, float intensityMax, float volumeMin,
                                float volumeMax) {
    // Equal bounds would divide by zero below.
    if (intensityMax == intensityMin)
        return volumeMin;
    // With the default bounds a hit of 780 gives t = 0.5 and a volume of 0.675; hits outside 360
    // to 1200 get the nearer end's volume.
    const float t = std::clamp((hitIntensity - intensityMin) / (intensityMax - intensityMin), 0.0f, 1.0f);
    return volumeMin + t * (volumeMax - volumeMin);
}

void SpinWarsSounds::PlayPlayerHit(float hitIntensity) {
    const AppConfig& config = AppConfig::Instance();
    const std::string& clip = Random::Shared().Value() > 0.5f ? config.SpikesHit1 : config.SpikesHit2;
    PlayShared(clip, HitVolume(hitIntensity, PlayerHitIntensityMin, PlayerHitIntensityMax, PlayerHitVolumeMin,
                               PlayerHitVolumeMax));
}

void SpinWarsSounds::PlayPlayerOut() {
    PlayShared(AppConfig::Instance().SwooshSound1, 0.3f);
}

void SpinWarsSounds::PlayPlayerRespawn() {
    PlayShared(AppConfig::Instance().NegativeFeedbackSound, 1);
}

void SpinWarsSounds::PlayMeteorSpawn() {
    PlayShared(AppConfig::Instance().PoofSound, 0.4f);
}

void SpinWarsSounds::PlayMeteorHit() {
    PlayShared(AppConfig::Instance().SmallExplosionSound, 1);
}

} // namespace Zintworks::Duomino::SpinWars
