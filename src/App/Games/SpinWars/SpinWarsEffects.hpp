#pragma once
// Spin wars' effects: bursts of particles drawn in the world (the sparks of a hit, the meteor's dust) and the pop
// over a score icon when a life is lost.

#include "App/Core/GameModes.hpp"
#include "Engine/Render/Renderer.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Particles.hpp"

#include <vector>

namespace Zintworks::Duomino::SpinWars {

// A burst of particles in the world, on its node, in world units; it steps on scaled time, so it stands still while
// the match is paused.
class SpinWarsBurst final : public Engine::Renderer {
public:
    Engine::SpriteFrame Frame;
    Engine::Ui::ParticleSettings Settings;

    // The emission's length plus the longest life: how long one play shows.
    float MainDuration() const { return Settings.Duration + Settings.Lifetime.y; }
    void Play();
    void Stop() { sim_.Clear(); }
    bool IsAlive() const { return sim_.IsAlive(); }
    int LiveCount() const { return static_cast<int>(sim_.Live().size()); }

    void Draw(Engine::DrawList& list) override;

protected:
    void OnFrame() override;

private:
    Engine::Ui::ParticleSim sim_;
    std::vector<Engine::Particle> drawn_;
    std::uint64_t plays_ = 0;
};

// The sparks of a hit: bright glints flying out from where two tops met.
Engine::Ui::ParticleSettings HitSparkSettings();
// The meteor's impact: a ring of dust and embers.
Engine::Ui::ParticleSettings MeteorDustSettings();

// The short pop over a player's score icon when a life is lost; it turns to face the seat and then goes.
class SpinWarsLifeLostAnim final : public Engine::Component {
public:
    float TemplateScale = 1;

    void Show(Engine::Vec3 position, PlayerColor playerColor);
};

} // namespace Zintworks::Duomino::SpinWars
