#pragma once
// The air hockey bot: it moves the Red paddle, defending on its goal line in the puck's shadow and, when the puck is
// in its half, attacking it. An attack tries seven shots around the line to the puck (-7.5 to +7.5 degrees), casts
// where each would send the puck, and drives for the one that goes into the person's goal, else for one that sends
// the puck into the person's half, else at the puck's centre. A puck coming fast at the bot's goal is met on its line
// instead, and a puck between the paddle and the bot's own goal is gone round, never struck in. An attack lasts at
// most 2.5 s and is followed by 1.5 s of defence; every touch of its paddle on the puck makes it fall back for a
// quarter second. Its strength is one difficulty from 0 to 1 that blends every tuning value (AirHockeyBotTuning).
//
// The controller calls Init when a bot-mode match starts; from then on the bot runs every frame for the life of the
// scene. World units, seconds. Main thread.

#include "App/Games/AirHockey/AirHockeyConfig.hpp"
#include "App/Games/AirHockey/AirHockeyPieces.hpp"
#include "Engine/Scene/Routine.hpp"

#include <optional>

namespace Zintworks::Duomino::AirHockey {

class AirHockeyGameController;

class AirHockeyBot final : public Engine::Component {
public:
    static constexpr float MaxAttackSeconds = 2.5f;
    static constexpr float AttackCooldownSeconds = 1.5f;
    static constexpr float HitCooldownSeconds = 0.25f;

    void Init(AirHockeyGameController& gameController, AirHockeyPaddle& paddle, AirHockeyPuck& puck,
              AirHockeyGoal& botGoal, AirHockeyGoal& playerGoal, float botDifficulty);
    // One frame's step of the paddle towards `position`, faster the nearer the puck.
    void MoveTo(Engine::Vec3 position);
    bool IsPuckInBotsHalf() const;

    const AirHockeyBotTuning& Tuning() const { return tuning_; }
    bool Attacking() const { return attacking_; }
    float AttackModeCooldown() const { return attackModeCooldown_; }
    float AttackModeDuration() const { return attackModeDuration_; }

private:
    Engine::Routine Run();
    void Step(float seconds);
    // Where the attack drives this frame: towards the best of the seven shots.
    Engine::Vec2 AttackTarget() const;
    // `target`, unless the puck lies between the paddle and the bot's goal, where any touch would send it in: then a
    // point beside the puck and past it, so that the paddle goes round to the goal's side of it.
    Engine::Vec2 RoundThePuck(Engine::Vec2 target) const;
    // Where the paddle meets a puck coming fast at the bot's goal, on the puck's line at the paddle's height; none
    // for a slower puck or one already level with the paddle.
    std::optional<Engine::Vec2> Blocking() const;

    Engine::Ref<AirHockeyGameController> gameController_;
    Engine::Ref<AirHockeyPaddle> botPaddle_;
    Engine::Ref<AirHockeyPuck> puck_;
    Engine::Ref<AirHockeyGoal> botGoal_, playerGoal_;
    Engine::Vec3 paddleInitialPosition_{0};
    Engine::Vec3 currentDefensePositionNoise_{0};
    float attackModeDuration_ = 0;
    float attackModeCooldown_ = 0;
    AirHockeyBotTuning tuning_;
    bool attacking_ = false;
    bool running_ = false;
};

} // namespace Zintworks::Duomino::AirHockey
