#pragma once
// The car of the car race: a top-down car on a 2D body driven by a throttle and a wished heading. Each physics step
// of a running match it pushes itself forward, holds its speed limit (with the rubber-band bonus the match sets),
// bleeds off sideways speed (drift) and turns toward the heading at a rate that grows with its speed. It is pushed off
// a wall it keeps touching, meets only the wall lines of the road layer it is on, and carries its engine, drift and
// collision sounds, two skid trails, its steering arrow and the lap tracker.
//
//     CarRaceCar& car = CarRaceCar::Build(spawnPoint, CarRaceConfig::CarOrDefault("CAR_3"), map.Grip, map.SpeedScale);
//     car.SetPlayerColor(PlayerColor::Red);
//     car.SteeringDirection = {0, 1};
//     car.AccelerationInput = 1;
//
// Main thread; contacts and the physics step come from the frame loop.

#include "App/Core/GameModes.hpp"
#include "App/Games/CarRace/CarRaceOptions.hpp"
#include "App/Games/CarRace/CarRaceRules.hpp"
#include "App/Games/Contract/MatchSetup.hpp"
#include "Engine/Audio/Audio.hpp"
#include "Engine/Physics2D/Physics2D.hpp"
#include "Engine/Render/LineRenderer.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Scene/Component.hpp"
#include "Systems/SafeEvent.hpp"

#include <array>
#include <functional>
#include <string>

namespace Zintworks::Duomino::CarRace {

class CarRaceCar;

// A numbered trigger laid across the road.
class CarRaceLapCollider final : public Engine::Component {
public:
    int Index = 0;
    Engine::Vec2 ForwardDirection{0};
};

// Counts a car's laps and notices when it drives the wrong way, from the lap colliders it enters.
class CarRaceLapTracker final : public Engine::Component, public Engine::ContactListener2D {
public:
    std::function<void(CarRaceLapTracker&, Engine::Vec2 forward)> OnOppositeDirectionDetected;
    std::function<void(CarRaceLapTracker&)> OnLapCompleted;

    void Init(int lapCollidersCount) { laps_.Init(lapCollidersCount); }
    int LapsCompleted() const { return laps_.LapsCompleted(); }
    const LapCounter& Laps() const { return laps_; }
    CarRaceCar* Car() const;
    // What entering a lap collider does (the trigger callback calls it).
    void Enter(const CarRaceLapCollider& collider);

    void OnTriggerBegin(const Engine::Contact2D& contact) override;

private:
    LapCounter laps_;
};

class CarRaceCar final : public Engine::Component, public Engine::ContactListener2D {
public:
    static constexpr float Length = 0.6f, Width = 0.33f;
    static constexpr float WallPushForce = 100;
    static constexpr double WallPushSeconds = 0.5;

    std::string Id;
    std::string BlueCarSprite, RedCarSprite;
    int CarRating = 1;
    Engine::Ref<Engine::Rigidbody2D> Body;
    Engine::Ref<Engine::BoxCollider2D> Collider;
    Engine::Ref<Engine::SpriteRenderer> Sprite;
    Engine::Ref<Engine::Node> FrontAnchor;
    Engine::Ref<Engine::Node> DirectionArrowAnchor;
    Engine::Ref<Engine::SpriteRenderer> DirectionArrow;

    float MaxSpeed = 2.5f;
    float Acceleration = 2;
    float DriftFactor = 0.9f;
    float RubberbandingMaxSpeed = 0;
    float AccelerationInput = 0;
    Engine::Vec2 SteeringDirection{0};
    float Angle = 0;
    // Raised with the other car when this one hits it.
    ZintTools::SafeEvent<CarRaceCar*> OnCollisionWithCar;
    // The match the car races in (handed by the controller): it drives while it is Started, and its sounds hold
    // while it is Paused.
    MatchSetup Match;
    // Whether the match is running, so the car drives; the match's state when unset.
    std::function<bool()> IsMatchRunning;

    // The car's nodes under `parent`: body, collider, sprite, anchors, arrow, sounds and skid trails, with the
    // template's handling adjusted to the map's grip and speed.
    static CarRaceCar& Build(Engine::Node& parent, const CarSpec& spec, float grip = 1, float speedScale = 1);

    PlayerColor GetPlayerColor() const { return playerColor_; }
    void SetPlayerColor(PlayerColor color);
    bool IsControllable() const { return controllable_; }
    void SetIsControllable(bool controllable);
    Engine::Vec2 Forward() const { return CarPhysics::ForwardOf(GetNode().WorldRotationZ()); }
    Engine::Vec2 Right() const { return CarPhysics::RightOf(GetNode().WorldRotationZ()); }
    Engine::Vec2 Velocity() const;
    float Speed() const { return glm::length(Velocity()); }
    Engine::Vec2 GetForwardVelocity() const;
    Engine::Vec2 GetOrthogonalVelocity() const;
    // Sideways speed over speed; 0 at rest.
    float GetDriftAmount() const;
    void ResetAngle();
    void UpdateDirectionArrow();
    // The four wall lines the car collides with from now on; the ones before are switched off.
    void SetActiveRoadColliders(Engine::Collider2D* c1, Engine::Collider2D* c2, Engine::Collider2D* c3,
                                Engine::Collider2D* c4);
    const std::array<Engine::Ref<Engine::Collider2D>, 4>& ActiveRoadColliders() const { return roadColliders_; }
    // The drawn depth (the body stays on the plane).
    void SetZ(float z);
    // The physics step's driving, also run by tests without a match.
    void Drive();
    // Where the wall-push clock stands (seconds of the host's clock).
    double WallCollisionEnterTime() const { return wallCollisionEnterTime_; }

    void OnContactBegin(const Engine::Contact2D& contact) override;
    void OnContactStay(const Engine::Contact2D& contact) override;

protected:
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    PlayerColor playerColor_ = PlayerColor::Blue;
    bool controllable_ = true;
    std::array<Engine::Ref<Engine::Collider2D>, 4> roadColliders_;
    double wallCollisionEnterTime_ = 0;
};

// The engine hum, the tyre squeal of a drift and the knock of a hit, on the car race's own sound group.
class CarRaceCarAudio final : public Engine::Component {
public:
    static constexpr const char* Group = "CarRace";

    void UpdateVolume();
    void UpdateEngineAudio(float dt);
    void UpdateDriftAudio(float dt);
    void OnCarCollision(CarRaceCar* other);
    float EngineVolume() const { return engineVolume_; }
    float EnginePitch() const { return enginePitch_; }
    float DriftVolume() const { return driftVolume_; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    Engine::Ref<CarRaceCar> car_;
    Engine::Voice engine_, drift_, collision_;
    bool soundsEnabled_ = true;
    bool applied_ = false;
    float engineVolume_ = 0.1f, enginePitch_ = 0.5f, driftVolume_ = 0;
};

// Two trails behind the rear wheels that draw while the car slides.
class CarRaceSkidMarks final : public Engine::Component {
public:
    static constexpr float DriftThreshold = 0.32f;
    Engine::Ref<Engine::TrailRenderer> Line1, Line2;

    void SetEmitting(bool emitting);
    bool IsEmitting() const { return emitting_; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    Engine::Ref<CarRaceCar> car_;
    bool emitting_ = false;
};

} // namespace Zintworks::Duomino::CarRace
