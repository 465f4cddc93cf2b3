#pragma once
// Particles drawn in canvas order: confetti over a result, coins flying to a counter. The simulation is a plain value
// (ParticleSim) that a test can step without a scene; the Particles component runs one on its node, in the node's
// local space (canvas units), and draws it where the node stands in the canvas.
//
// An attractor pulls particles towards a node after a delay and takes them when they reach it; OnLastParticle is
// raised once the system has stopped emitting and its last particle is gone.

#include "Engine/Core/Random.hpp"
#include "Engine/Render/DrawList.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Signal.hpp"

#include <vector>

namespace Engine::Ui {

struct ParticleSettings {
    // Seconds of emission; a looping system starts again at the end.
    float Duration = 1;
    bool Loop = false;
    // Particles per second over the duration, and counts emitted at moments of it.
    float Rate = 0;
    struct Burst {
        float Time = 0;
        int Count = 10;
    };
    std::vector<Burst> Bursts;
    int MaxParticles = 300;

    // Ranges are [min, max], drawn uniformly for each particle.
    Vec2 Lifetime{1, 1};        // seconds
    Vec2 Speed{200, 400};       // units a second
    float Direction = 90;       // degrees, 0 to the right, 90 up
    float Spread = 360;         // degrees across the cone
    Vec2 EmitArea{0, 0};        // a box around the node that particles start in
    Vec2 StartSize{20, 30};     // units
    float EndSizeFactor = 1;    // the size at the end of life, as a factor of the start
    Vec2 StartRotation{0, 360}; // degrees
    Vec2 Spin{0, 0};            // degrees a second
    // Each particle takes one of these colours (white when empty), fading out over the last FadeOut of its life.
    std::vector<Color> Colors;
    float FadeOut = 0.2f;
    Vec2 Gravity{0, 0}; // units a second squared
    float Drag = 0;     // the fraction of velocity lost per second

    // The attractor: after AttractDelay seconds of its life a particle accelerates towards the target at Attraction
    // units a second squared (and loses sideways speed), and is taken within ArriveRadius of it.
    float Attraction = 0;
    float AttractDelay = 0;
    float ArriveRadius = 20;
};

struct ParticleState {
    Vec2 Position{0}, Velocity{0};
    float Age = 0, Lifetime = 1;
    float Size = 1, StartSize = 1;
    float Rotation = 0, Spin = 0;
    Color Tint = Colors::White;
    float Alpha = 1;
};

class ParticleSim {
public:
    ParticleSettings Settings;

    void Play(std::uint64_t seed);
    // Stops emitting; what is alive lives on.
    void Stop() { emitting_ = false; }
    // Stops and removes every particle.
    void Clear();
    // Advances by `seconds`. `target` is the attractor's position in the same space, if there is one. Returns how
    // many particles reached the attractor in this step.
    int Step(float seconds, const Vec2* target = nullptr);

    bool IsEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    const std::vector<ParticleState>& Live() const { return particles_; }
    // The live particles as a particles draw takes them, each faded by its alpha, in place of what `out` held.
    void Collect(std::vector<Particle>& out) const;
    void Emit(int count);

private:
    std::vector<ParticleState> particles_;
    Random random_;
    float time_ = 0;
    float owed_ = 0; // fractional particles the rate has earned
    std::size_t nextBurst_ = 0;
    bool emitting_ = false;
};

class Particles final : public Graphic {
public:
    // Particles never catch touches.
    Particles() { HitTarget = false; }

    // What each particle shows, at its size and rotation, tinted by its colour (a flat square without a texture).
    SpriteFrame Sprite;
    ParticleSettings& Settings() { return sim_.Settings; }
    Ref<Node> Attractor;
    // Real time goes on during a pause; off, particles stand still at time scale 0.
    bool UseRealTime = true;
    bool PlayOnEnable = true;
    // Raised once emission has ended and the last particle is gone.
    Signal<> OnLastParticle;
    // Raised for every particle the attractor takes (a coin landing on the counter), with how many arrived.
    Signal<int> OnArrived;

    void Play();
    void Stop() { sim_.Stop(); }
    void Clear() { sim_.Clear(); }
    bool IsAlive() const { return sim_.IsAlive(); }
    // Advances by `seconds` (OnFrame does this each frame).
    void Advance(float seconds);
    void Draw(DrawContext& context, float alpha) override;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    ParticleSim sim_;
    bool wasAlive_ = false;
};

} // namespace Engine::Ui
