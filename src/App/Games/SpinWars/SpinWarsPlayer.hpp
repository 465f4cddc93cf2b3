#pragma once
// A spinning top: its body, shadow and trail, the trigger that notices it leaving the arena, and its states. Init
// waits for the start; Active is steered and shoved; Out falls away (a life lost) and, with lives left, comes back
// through Respawn at the arena's centre 1.75 s after it left. The controller steers it and pushes it; the top tells
// the controller of each new contact with another top and of each life it loses.

#include "App/Core/GameModes.hpp"
#include "App/Games/SpinWars/SpinWarsUtils.hpp"
#include "App/UI/Input/Joystick.hpp"
#include "Engine/Physics2D/Physics2D.hpp"
#include "Engine/Render/LineRenderer.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Scene/Component.hpp"
#include "Systems/SafeEvent.hpp"

#include <functional>

namespace Zintworks::Duomino::SpinWars {

// On the small trigger a top carries: raised when it stops overlapping an arena.
class SpinWarsArenaExitTrigger final : public Engine::Component, public Engine::ContactListener2D {
public:
    ZintTools::SafeEvent<> OnArenaExit;

    void OnTriggerEnd(const Engine::Contact2D& contact) override;
};

class SpinWarsPlayer final : public Engine::Component, public Engine::ContactListener2D {
public:
    static constexpr int START_LIVES = 3;
    static constexpr float FALL_DURATION = 1.25f;
    static constexpr float RESPAWN_DELAY = 0.25f;
    static constexpr float RESPAWN_DURATION = 0.25f;

    Engine::Ref<Engine::Rigidbody2D> Body;
    Engine::Ref<Engine::Collider2D> Collider;
    Engine::Ref<Engine::SpriteRenderer> SpriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> ShadowSpriteRenderer;
    Engine::Ref<Engine::TrailRenderer> TrailRenderer;
    Engine::Ref<SpinWarsArenaExitTrigger> ExitTrigger;
    Duomino::PlayerColor PlayerColor = Duomino::PlayerColor::None;
    float StartScale = 1;
    float TrailStartWidth = 0.6f, TrailEndWidth = 0, TrailTime = 0.35f;
    float FallForceMagnitude = 150;
    // Where the shadow falls from the top, in world units; it does not turn with the top.
    Engine::Vec2 ShadowOffset{0.06f, -0.14f};

    Engine::Vec3 MoveDirection{0};
    SpinWarPlayerState State = SpinWarPlayerState::Init;
    Engine::Ref<Joysticks::Joystick> Joystick;
    bool IsBot = false;
    int Lives = START_LIVES;

    void Init(Joysticks::Joystick* joystick, Engine::Vec3 startPosition, bool isBot,
              std::function<void(PlayerCollisionInfo)> onPlayerCollision,
              std::function<void(SpinWarsPlayer&)> onLifeLost);
    void SetState(SpinWarPlayerState state);
    // As an int, for a value from outside the four states.
    void SetState(int state);

    Engine::Vec2 Position() const;
    Engine::Vec2 Velocity() const;

    void OnContactBegin(const Engine::Contact2D& contact) override;

protected:
    void OnCreate() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    void SetOrders(int top, int shadow, int trail);
    void SetTrail(float startWidth, float endWidth, float seconds);
    void KillTweens();

    std::function<void(PlayerCollisionInfo)> onPlayerCollision_;
    std::function<void(SpinWarsPlayer&)> onLifeLost_;
    int exitListener_ = 0;
};

} // namespace Zintworks::Duomino::SpinWars
