/*
 * Hands out effects from a stack of idle ones and asks Template for another only when no live one
 * is left. ShowAt lists the effect as active, places it, hooks its end event to PoolParticle and
 * starts it; the end event then moves it back to the stack.
 */
#include "App/UI/Input/SingleParticleController.hpp"

#include <algorithm>

namespace Zintworks::Duomino {

using namespace Engine;

SingleParticleController::Particle* SingleParticleController::GetParticle() {
    while (!pooled_.empty()) {
        // References whose effect was destroyed while idle are dropped here, so the loop ends at a
        // live one or an empty pool.
        Ref<Particle> last = pooled_.back();
        pooled_.pop_back();
        if (Particle* particle = last.Get(); particle && !particle->IsDestroying()) {
            particle->pooled_ = false;
            particle->GetNode().SetActive(true);
            return particle;
        }
    }
    if (!Template)
        return nullptr;
    return &Template(GetNode());
}

SingleParticleController::Particle* SingleParticleController::ShowAt(Vec3 position) {
    Particle* particle = GetParticle();
    if (!particle)
        return nullptr;
    active_.emplace_back(*particle);
    particle->GetNode().SetWorldPosition(position);
    // Wired once per effect, and before it starts, so that an effect over at once still comes back.
    if (!particle->returns_) {
        particle->returns_ = true;
        // The handler checks this reference, so an effect that ends after its controller is gone
        // is ignored.
        Ref<SingleParticleController> self = *this;
        particle->OnHide.Add([self](Particle* hidden) {
            if (SingleParticleController* controller = self.Get(); controller && hidden)
                controller->PoolParticle(*hidden);
        });
    }
    particle->OnShow();
    return particle;
}

void SingleParticleController::PoolParticle(Particle& particle) {
    particle.GetNode().SetActive(false);
    // Dead references are swept from the active list on the same pass.
    std::erase_if(active_, [&particle](const Ref<Particle>& ref) { return ref.Get() == &particle || !ref; });
    if (particle.pooled_)
        return;
    particle.pooled_ = true;
    pooled_.emplace_back(particle);
}

} // namespace Zintworks::Duomino
