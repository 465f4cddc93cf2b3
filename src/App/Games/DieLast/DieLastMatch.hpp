#pragma once
// Die last's match: the fighters, the map a match is played on, the controller that spawns and steers the fighters
// and decides the last one standing, the joystick bindings, and the small parts that maps are built from.
//
// A map is a template (DieLastMapTemplate) whose root carries a DieLastMap (id, title, explainer, spawn points) and
// one map behaviour derived from DieLastBehaviour, which starts its hazards on Game::OnGameStarted and, in the bot
// modes, steers the bot's fighter through DieLastCharacter::SetMovementDirection:
//
//     controller.LoadMap("LAVA"); // the map under the controller, then a fighter per colour on its spawn points
//
// Everything runs on the main thread; physics contacts arrive after each step.

#include "App/Core/GameModes.hpp"
#include "App/Games/Contract/MatchSetup.hpp"
#include "App/UI/Input/Joystick.hpp"
#include "Engine/Physics2D/Physics2D.hpp"
#include "Engine/Render/Animator.hpp"
#include "Engine/Render/Renderer.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Particles.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Zintworks::Duomino::DieLast {

class DieLastGameController;
class DieLastCamera;

// A burst of particles in the world (death puffs, sparks, blasts), drawn with the world's sprites.
class DieLastBurst final : public Engine::Renderer {
public:
    Engine::SpriteFrame Sprite;
    Engine::Ui::ParticleSettings& Settings() { return sim_.Settings; }
    // Real time keeps a puff going while the match is frozen.
    bool UseRealTime = false;
    void Play();
    void Stop() { sim_.Stop(); }
    bool IsAlive() const { return sim_.IsAlive(); }
    void Draw(Engine::DrawList& list) override;

protected:
    void OnFrame() override;

private:
    Engine::Ui::ParticleSim sim_;
    std::vector<Engine::Particle> drawn_;
};

// Where the fighter of a colour starts: the node's position and rotation.
class DieLastCharacterSpawnPoint final : public Engine::Component {
public:
    Duomino::PlayerColor PlayerColor = Duomino::PlayerColor::None;
};

// The root of a map template.
class DieLastMap final : public Engine::Component {
public:
    std::string Id;
    std::string Title;
    std::string ExplainerGraphic; // sprite name
    std::string ExplainerMessage;
    // The colour round the arena.
    Engine::Color Ground = Engine::Color::Hex("#1B1530");
    // What must stand whole on the screen, round the world's origin (the lava's hexagons, a round arena with its
    // wall, the ship's deck).
    static constexpr Engine::Vec2 ArenaHalfSize{3.4f, 3.4f};
    Engine::Vec2 PlayHalfSize = ArenaHalfSize;
    // The view follows the fighters beyond the play (the wandering light, the path that runs right); otherwise it
    // keeps to the play.
    bool ViewFollows = false;

    // Every spawn point below the map, collected at the first request and then kept.
    const std::vector<DieLastCharacterSpawnPoint*>& GetSpawnPoints();
    DieLastCharacterSpawnPoint* GetSpawnPoint(PlayerColor playerColor);

private:
    std::vector<DieLastCharacterSpawnPoint*> spawnPoints_;
    bool collected_ = false;
};

// A map as the list of maps holds it: its id and the builder of its tree under a parent.
struct DieLastMapTemplate {
    std::string Id;
    std::function<DieLastMap&(Engine::Node& parent)> Build;
};

// One player's fighter, seen from above: it faces along its local up axis.
class DieLastCharacter final : public Engine::Component, public Engine::ContactListener2D {
public:
    static constexpr float Radius = 0.3f;
    Duomino::PlayerColor PlayerColor = Duomino::PlayerColor::None;
    std::function<void(DieLastCharacter&)> OnDeathStarted;
    std::function<void(DieLastCharacter&)> OnDeathEnded;
    float MovementForce = 540;

    Engine::Ref<Engine::Rigidbody2D> Body;
    Engine::Ref<Engine::Collider2D> Collider;
    Engine::Ref<Engine::Animator> Animation;
    Engine::Ref<Engine::SpriteRenderer> BodySprite;
    Engine::Ref<Engine::SpriteRenderer> HeadSprite;
    Engine::Ref<Engine::Node> LeftArm;
    Engine::Ref<Engine::Node> RightArm;
    Engine::Ref<DieLastBurst> DeathParticles;

    bool IsDead() const { return isDead_; }
    float MaxMovementSpeed() const;
    float PunchForce() const;

    // Called each frame by a joystick binding or a bot: turns three quarters of the way to the direction and pushes
    // along it while below the speed cap.
    void SetMovementDirection(Engine::Vec2 direction);
    // An impulse of the punch force along `direction` at the hit point.
    void TakePunch(Engine::Vec2 direction, Engine::Vec2 hitPosition);
    // Once: out of the simulation, shrinks away, then reports the end; the puff after `deathParticlesDelay` real
    // seconds.
    void Die(float deathParticlesDelay);
    void SetPlayerColor(Duomino::PlayerColor playerColor);
    Engine::Vec2 Position() const;
    Engine::Vec2 Facing() const;

    // The punch counter (tests and the flow test read it).
    int PunchesThrown() const { return punches_; }

    void OnContactBegin(const Engine::Contact2D& contact) override;

protected:
    void OnFrame() override;

private:
    bool isDead_ = false;
    int punches_ = 0;
};

// Steers one human fighter from one of the shared joysticks.
class DieLastJoystick final : public Engine::Component {
public:
    Engine::Ref<Joysticks::Joystick> Joystick;
    Engine::Ref<DieLastCharacter> Character;
    void Init(Joysticks::Joystick& joystick, DieLastCharacter& character);
    void UpdateMovement();

protected:
    void OnFrame() override;
};

// The win rule: the match goes on while two or more fighters live; then the one left wins, and when the last ones
// fall together it is a draw (PlayerColor::None).
struct DieLastOutcome {
    static std::optional<Duomino::PlayerColor> Decide(const std::vector<Duomino::PlayerColor>& living);
};

// One match: the map, the fighters in spawn order, the bindings, the outcome.
class DieLastGameController final : public Engine::Component {
public:
    Engine::Ref<Engine::Node> JoysticksParent;
    Engine::Ref<DieLastCamera> Camera;
    std::function<void(Duomino::PlayerColor)> OnGameOver;
    // The match the scene was handed: its state, and its start for the maps that wait for it.
    MatchSetup Match;
    // The mode the match is played in.
    GameMode Mode = GameMode::Standard2Player;

    Engine::Ref<DieLastMap> Map;
    // The living fighters, in spawn order.
    std::vector<Engine::Ref<DieLastCharacter>> Characters;
    std::vector<Engine::Ref<DieLastJoystick>> Bindings;

    // Creates the map and a fighter per colour in play, and binds the joysticks. False when no map has the id.
    bool LoadMap(const std::string& mapId);
    // The living fighters as plain pointers, in spawn order.
    std::vector<DieLastCharacter*> Living() const;
    DieLastCharacter* FindCharacter(Duomino::PlayerColor color) const;

    void OnCharacterDeathStarted(DieLastCharacter& dead);
    void OnCharacterDeathEnded(DieLastCharacter& dead);

    // The colours in play for a mode, in spawn order: Red, Blue, then Green, then Yellow.
    static std::vector<Duomino::PlayerColor> ColorsInPlay(GameMode mode);
    // Whether the match is Started (it runs).
    bool IsStarted() const { return Match.Started(); }

private:
    void Decide();
};

// Whether the match of the controller at or above `part` runs (false outside a controller).
bool MatchStarted(const Engine::Component& part);

// The base of every map behaviour: the controller above it, whether a bot plays and the bot's fighter.
class DieLastBehaviour : public Engine::Component {
public:
    DieLastGameController* GameController();
    bool IsBotMode();
    // Whether the controller's match runs.
    bool IsStarted();
    // The first living-list fighter of the bot's colour, kept once found; none while not found.
    DieLastCharacter* BotCharacter();

protected:
    // Subscribes `start` to the match's start, guarded by this component's life.
    void OnMatchStarted(std::function<void()> start);

private:
    Engine::Ref<DieLastGameController> controller_;
    Engine::Ref<DieLastCharacter> bot_;
};

// A kill zone: a fighter whose collider enters its trigger dies.
class DieLastDeathTrigger final : public Engine::Component, public Engine::ContactListener2D {
public:
    void OnTriggerBegin(const Engine::Contact2D& contact) override;
};

// Turns its node about the screen normal by Speed degrees a second.
class DieLastRotor final : public Engine::Component {
public:
    float Speed = 90;

protected:
    void OnFrame() override;
};

// Marks the surfaces of the underground map that fighters may stand on.
class DieLastWalkable final : public Engine::Component {};

// The fighter of a collider's node or one of its parents, when it is one.
DieLastCharacter* CharacterOf(const Engine::Collider2D* collider);

} // namespace Zintworks::Duomino::DieLast
