#pragma once
// A player's ball on the course and the hole it aims for. The ball runs its own physics rules (freezing at rest,
// damping, the stop test, sand) each physics step and reports what happens to it; the level controller decides what
// follows. The hole makes a ball that reaches its mouth drop through the course into the cup.

#include "App/Core/GameModes.hpp"
#include "App/Games/Golf/GolfRules.hpp"
#include "Engine/Physics3D/Physics3D.hpp"
#include "Engine/Scene/Component.hpp"

#include <functional>
#include <vector>

namespace Engine {
class MeshRenderer;
class TrailRenderer;
} // namespace Engine

namespace Zintworks::ZintTools {
class SoundQueue;
}

namespace Zintworks::Duomino::Golf {

class GolfConfetti;

enum class GolfBallState { Still = 0, InShot = 1, InReset = 2, InHole = 3 };

class GolfBall final : public Engine::Component, public Engine::ContactListener3D {
public:
    Engine::Ref<Engine::Rigidbody3D> Body;
    Engine::Ref<Engine::SphereCollider3D> Collider;
    Engine::Ref<Engine::MeshRenderer> Renderer;
    Engine::Ref<Engine::TrailRenderer> Trail;
    PlayerColor Color = PlayerColor::None;

    // Raised only while the ball is in a shot: it came to rest, it touched a reset object, it reached the cup's
    // bottom. A ball at rest, being reset or holed reports nothing, so a holed ball jiggling in the cup or a second
    // touch of the water never ends a turn again.
    std::function<void()> OnBallStopped, OnResetBall, OnBallHoled;

    GolfBallState CurrentState() const { return state_; }
    bool IsInSandtrap() const { return sandtraps_ > 0; }
    // Contacts with anything that is not a ball.
    int TouchCount() const { return touches_; }
    void SetDamping(GolfDamping damping) { motion_.Damping = damping; }

    void SetState(GolfBallState state);
    // Enabled: a dynamic body with its collider on. Disabled: kinematic, collider off (a reset moves it so).
    void SetPhysicsEnabled(bool enabled);
    void SetAlpha(float alpha);
    // The holed ball: it keeps its physics and settles in the cup.
    void MarkHoled();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnDestroy() override;

    void OnContactBegin(const Engine::Contact3D& contact) override;
    void OnContactEnd(const Engine::Contact3D& contact) override;
    void OnTriggerBegin(const Engine::Contact3D& contact) override;
    void OnTriggerEnd(const Engine::Contact3D& contact) override;

private:
    GolfBallState state_ = GolfBallState::Still;
    GolfBallMotion motion_;
    int touches_ = 0;
    int sandtraps_ = 0;
    Engine::Ref<ZintTools::SoundQueue> sounds_;
    bool trailMoved_ = false;
};

// The hole: it sits on the trigger area round the cup's mouth. A ball entering it stops colliding with the course
// (it drops through the ground) and keeps only the cup; while it stays it is pulled down; leaving it gives the
// course back. Balls keep their pairs with each other as the match set them.
class GolfHole final : public Engine::Component, public Engine::ContactListener3D {
public:
    Engine::Ref<Engine::Collider3D> HoleCollider;
    Engine::Ref<Engine::Collider3D> HoleTrigger;
    Engine::Ref<GolfConfetti> Particles;
    void PlayBallInHoleParticles();

protected:
    void OnTriggerBegin(const Engine::Contact3D& contact) override;
    void OnTriggerStay(const Engine::Contact3D& contact) override;
    void OnTriggerEnd(const Engine::Contact3D& contact) override;

private:
    // Every collider of the course that a ball in the mouth passes through: all but the cup, the in-hole trigger,
    // the mouth itself and the balls.
    void Gather();
    void Ignore(Engine::Collider3D& ball, bool ignore);
    std::vector<Engine::Collider3D*> colliders_;
};

} // namespace Zintworks::Duomino::Golf
