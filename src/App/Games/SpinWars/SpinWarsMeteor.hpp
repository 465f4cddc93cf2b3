#pragma once
// The meteor: every 5 s, once started, a rock falls from beyond the arena onto a random point of it while a shadow
// grows where it will land (shown only over the arena), then strikes: dust, a bang, a shake of the camera, and OnHit
// with the point, where the controller throws nearby tops outward.

#include "App/Games/SpinWars/SpinWarsEffects.hpp"
#include "Engine/Physics2D/Colliders2D.hpp"
#include "Engine/Render/SpriteMask.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Scene/Component.hpp"
#include "Systems/SafeEvent.hpp"

namespace Zintworks::Duomino::SpinWars {

class SpinWarsMeteor final : public Engine::Component {
public:
    static constexpr float WAIT_DURATION = 2.5f;
    static constexpr float FALL_DURATION = 2.5f;
    static constexpr float START_DISTANCE = 15;

    Engine::Ref<Engine::SpriteRenderer> MeteorSpriteRenderer;
    Engine::Ref<Engine::SpriteMask> ShadowSpriteMask;
    Engine::Ref<Engine::SpriteRenderer> ShadowSpriteRenderer;
    Engine::Ref<SpinWarsBurst> HitParticles;
    ZintTools::SafeEvent<Engine::Vec3> OnHit;

    void Spawn(Engine::Vec3 startPosition, Engine::Vec3 endPosition, float startAngle);
    void Despawn();
    // Starts the endless cycle over the arena: wait, fall, strike.
    void StartAnimation(Engine::PolygonCollider2D& arenaCollider);

    // Where a strike at `end` falls from: 15 units out along end's direction from the centre, or the centre.
    static Engine::Vec3 StartFor(Engine::Vec3 end);

private:
    void Fall(Engine::Vec3 start, Engine::Vec3 end, float startAngle, float endAngle, float t);
    void Strike(Engine::Vec3 end);
};

} // namespace Zintworks::Duomino::SpinWars
