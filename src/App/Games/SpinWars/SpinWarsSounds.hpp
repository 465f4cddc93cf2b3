#pragma once
// Spin wars' sounds: the shared clips for hits, falls, respawns and the meteor, and the tops' hum, a loop that sounds
// softly while the match runs and sound is on.

#include "App/Games/Contract/MatchSetup.hpp"
#include "Engine/Audio/Audio.hpp"
#include "Engine/Scene/Component.hpp"

namespace Zintworks::Duomino::SpinWars {

class SpinWarsSounds final : public Engine::Component {
public:
    // The scene's sound component, set on creation; none once it is gone.
    static SpinWarsSounds* Instance();

    // A hit's intensity maps linearly onto its volume between these bounds.
    float PlayerHitIntensityMin = 360, PlayerHitIntensityMax = 1200;
    float PlayerHitVolumeMin = 0.35f, PlayerHitVolumeMax = 1;
    // The hum's volume while the match runs.
    float BuzzVolume = 0.02f;
    // The looping hum.
    Engine::Voice BuzzSound;
    // The match whose run the hum follows.
    MatchSetup Match;

    static float HitVolume(float hitIntensity, float intensityMin, float intensityMax, float volumeMin,
                           float volumeMax);

    void PlayPlayerHit(float hitIntensity);
    void PlayPlayerOut();
    void PlayPlayerRespawn();
    void PlayMeteorSpawn();
    void PlayMeteorHit();

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
};

} // namespace Zintworks::Duomino::SpinWars
