#pragma once
// A pool of one-shot effects placed at a point (ping pong's hit sparks). An effect shows itself in OnShow and raises
// OnHide when it is over; the controller then takes it back into its pool, so a burst of hits makes no new objects
// once the pool has grown to the largest burst. The controller's node owns the effects (made by Template under it).

#include "Engine/Scene/Component.hpp"
#include "Systems/SafeEvent.hpp"

#include <functional>
#include <vector>

namespace Zintworks::Duomino {

class SingleParticleController;

namespace SingleParticleEffect {
class SingleParticle : public Engine::Component {
public:
    // Raised by the effect, with itself, when it is over.
    ZintTools::SafeEvent<SingleParticle*> OnHide;
    // Starts the effect; the base does nothing.
    virtual void OnShow() {}

private:
    friend class Zintworks::Duomino::SingleParticleController;
    bool pooled_ = false;
    bool returns_ = false;
};
} // namespace SingleParticleEffect

class SingleParticleController final : public Engine::Component {
public:
    using Particle = SingleParticleEffect::SingleParticle;
    // Makes a new effect under the given parent (the controller's node).
    std::function<Particle&(Engine::Node& parent)> Template;

    // Shows an effect at a world position and returns it.
    Particle* ShowAt(Engine::Vec3 position);
    // A pooled effect, activated, or a new one.
    Particle* GetParticle();
    // Deactivates an effect and puts it back in the pool (once, however often it is asked).
    void PoolParticle(Particle& particle);

    const std::vector<Engine::Ref<Particle>>& Active() const { return active_; }
    const std::vector<Engine::Ref<Particle>>& Pooled() const { return pooled_; }

private:
    std::vector<Engine::Ref<Particle>> active_;
    std::vector<Engine::Ref<Particle>> pooled_;
};

} // namespace Zintworks::Duomino
