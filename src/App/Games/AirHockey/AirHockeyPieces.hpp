#pragma once
// The pieces on the air hockey table, each a component on its own node of the table:
// - AirHockeyPaddle: a dynamic circle dragged by a target joint towards where its player asks, its target held
//   between MinY and MaxY so that each paddle keeps to its own half; the walls hold it sideways.
// - AirHockeyPuck: a dynamic circle that slides between the walls, never faster than MaxSpeed (checked each frame),
//   pushed off a wall it presses against, sounding its hits through its own queue (one every 0.1 s, the newest
//   waiting), and telling the controller when it touches a paddle or enters a goal.
// - AirHockeyGoal: the trigger area behind a goal mouth, with the colour of the player who defends it.
// - AirHockeyWall: marks the table's walls.
// - AirHockeyInputButton: one player's half of the screen; while a finger holds it, the finger's world position goes
//   to OnUpdatePosition every frame, and its hint goes away at the first touch.
// World units, seconds. Main thread.

#include "App/Core/GameModes.hpp"
#include "App/Games/Parts/HoldableInputButton.hpp"
#include "Engine/Physics2D/Physics2D.hpp"
#include "Systems/Sounds.hpp"

#include <functional>

namespace Zintworks::Duomino::AirHockey {

class AirHockeyPaddle final : public Engine::Component {
public:
    Engine::Ref<Engine::Rigidbody2D> Body;
    Engine::Ref<Engine::CircleCollider2D> Collider;
    Engine::Ref<Engine::TargetJoint2D> Joint;
    float MinY = 0, MaxY = 0;
    PlayerColor Color = PlayerColor::None;

    // The collider's radius at the paddle's scale.
    float Radius() const;
    Engine::Vec2 Position() const;
    // Pulls the paddle towards (x, y clamped to MinY..MaxY).
    void SetTargetPosition(Engine::Vec2 position);
    // Puts the paddle at rest at `position` with its target there (a new match).
    void PlaceAt(Engine::Vec2 position);
};

class AirHockeyPuck final : public Engine::Component, public Engine::ContactListener2D {
public:
    static constexpr float WallPushImpulse = 1;
    // The table's surface is crowned along the centre line: a puck left anywhere drifts gently towards the middle
    // (units per second squared), where either paddle reaches it, so a player who never serves cannot stall the
    // match. At play's speeds it is not felt.
    static constexpr float CentreDrift = 0.2f;
    // The drift's reach from the centre line: up to the goal lines.
    float DriftHalfHeight = 0;

    Engine::Ref<Engine::Rigidbody2D> Body;
    Engine::Ref<Engine::CircleCollider2D> Collider;
    Engine::Ref<ZintTools::SoundQueue> SoundQueue;
    ZintTools::ClipRef HitSound1; // a paddle's hit
    ZintTools::ClipRef HitSound2; // a wall's
    float MaxSpeed = 15;
    std::function<void(PlayerColor goalColor)> OnGoalEntered;
    std::function<void(AirHockeyPaddle& paddle)> OnPaddleTouched;
    // Every hit, with where it was and how hard (0 to 1, as loud as its sound), for the table's effects.
    std::function<void(Engine::Vec2 point, float strength)> OnHit;

    // Stops it dead (velocity and spin).
    void ResetPhysics();
    float Radius() const;
    Engine::Vec2 Position() const;

    void OnContactBegin(const Engine::Contact2D& contact) override;
    void OnContactStay(const Engine::Contact2D& contact) override;
    void OnTriggerBegin(const Engine::Contact2D& contact) override;

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnFrame() override;

private:
    void PushOffWall(const Engine::Contact2D& contact);
};

class AirHockeyGoal final : public Engine::Component {
public:
    PlayerColor Color = PlayerColor::None; // who defends it
};

class AirHockeyWall final : public Engine::Component {};

class AirHockeyInputButton final : public HoldableInputButton {
public:
    Engine::Ref<Engine::Node> Tutorial;
    std::function<void(Engine::Vec3 position)> OnUpdatePosition;

    void HideTutorial();

protected:
    void OnInputUpdated(Engine::Vec3 pointerPosition) override;
};

} // namespace Zintworks::Duomino::AirHockey
