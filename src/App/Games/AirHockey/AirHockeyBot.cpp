#include "App/Games/AirHockey/AirHockeyBot.hpp"

#include "App/Games/AirHockey/AirHockeyGameController.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Time.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino::AirHockey {

using namespace Engine;

namespace {

constexpr float ShotStepDegrees = 2.5f;
constexpr float FullSpeedGap = 0.5f; // edge to edge: nearer than this the paddle speeds up to its attack speed
// Going round a puck that lies between the paddle and the bot's goal: the puck counts as there once its centre is
// less than this share of the paddle's and the puck's radii in front of the paddle's centre; the paddle passes it
// this far clear, on a line this far on the goal's side of it, and keeps this far from the side walls' centre line.
constexpr float BehindMargin = 0.3f;
constexpr float RoundGap = 0.3f;
constexpr float RoundLead = 0.6f;
constexpr float SideRoom = 1.7f;
constexpr float IncomingSpeed = 4; // units a second towards the bot's goal

Vec2 UnitOrZero(Vec2 v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : Vec2(0);
}

Vec2 Turned(Vec2 v, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A random direction: the normalised uniform point of the unit disc.
Vec2 RandomDirection() {
    Random& random = Random::Shared();
    for (int tries = 0; tries < 16; ++tries) {
        const Vec2 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        const float length = glm::length(p);
        if (length <= 1 && length > 0.00001f)
            return p / length;
    }
    return {1, 0};
}

} // namespace

void AirHockeyBot::Init(AirHockeyGameController& gameController, AirHockeyPaddle& paddle, AirHockeyPuck& puck,
                        AirHockeyGoal& botGoal, AirHockeyGoal& playerGoal, float botDifficulty) {
    gameController_ = gameController;
    botPaddle_ = paddle;
    puck_ = puck;
    botGoal_ = botGoal;
    playerGoal_ = playerGoal;
    paddleInitialPosition_ = paddle.GetNode().WorldPosition();

    Ref<AirHockeyBot> self = *this;
    Ref<AirHockeyPaddle> own = paddle;
    puck.OnPaddleTouched = [self, own](AirHockeyPaddle& touched) {
        // After each of its hits the bot falls back for a quarter second.
        if (self && own.Get() == &touched)
            self->attackModeCooldown_ = HitCooldownSeconds;
    };

    tuning_ = AirHockeyBotTuning::Blend(AirHockeyConfig::Read(), botDifficulty);
    Log::Info("air hockey bot difficulty {}", tuning_.Difficulty);
    if (!running_) {
        running_ = true;
        StartRoutine(Run());
    }
}

Routine AirHockeyBot::Run() {
    co_await WaitFrames(2);
    while (true) {
        Step(Time::Delta());
        co_await NextFrame();
    }
}

bool AirHockeyBot::IsPuckInBotsHalf() const {
    return puck_ && puck_->GetNode().LocalPosition().y >= 0;
}

void AirHockeyBot::Step(float seconds) {
    if (!botPaddle_ || !puck_ || !gameController_)
        return;
    const bool scored = gameController_->PlayerScored;
    if (!IsPuckInBotsHalf() || attackModeCooldown_ > 0 || scored) {
        attacking_ = false;
        const Vec3 noise = currentDefensePositionNoise_;
        const Vec2 defence{puck_->Position().x * tuning_.FollowPuckXFactor + noise.x,
                           paddleInitialPosition_.y + noise.y};
        MoveTo(Vec3(scored ? defence : RoundThePuck(defence), noise.z));
        attackModeDuration_ = 0;
        attackModeCooldown_ -= seconds;
        return;
    }
    attacking_ = true;
    attackModeDuration_ += seconds;
    if (attackModeDuration_ > MaxAttackSeconds) {
        // This frame still attacks; then the bot defends for a while.
        attackModeDuration_ = 0;
        attackModeCooldown_ = AttackCooldownSeconds;
    }
    MoveTo(Vec3(RoundThePuck(Blocking().value_or(AttackTarget())), 0));
    currentDefensePositionNoise_ = Vec3(RandomDirection() * tuning_.DefensePosNoise, 0);
}

std::optional<Vec2> AirHockeyBot::Blocking() const {
    const Vec2 paddle = botPaddle_->Position();
    const Vec2 puck = puck_->Position();
    const Vec2 velocity = puck_->Body ? puck_->Body->Velocity() : Vec2(0);
    // A puck still short of the paddle and coming at the goal faster than a strike would meet it is met on its way.
    if (velocity.y < IncomingSpeed || puck.y >= paddle.y)
        return std::nullopt;
    const float x = puck.x + velocity.x * (paddle.y - puck.y) / velocity.y;
    return Vec2{std::clamp(x, -SideRoom, SideRoom), paddle.y};
}

Vec2 AirHockeyBot::RoundThePuck(Vec2 target) const {
    const Vec2 paddle = botPaddle_->Position();
    const Vec2 puck = puck_->Position();
    const float reach = botPaddle_->Radius() + puck_->Radius();
    // Only a puck in the bot's half, level with the paddle or nearer the bot's goal, would go in off the paddle.
    if (puck.y < 0 || puck.y < paddle.y - BehindMargin * reach)
        return target;
    // Round it on the side with room for the paddle: the paddle's own side, unless that is against a side wall.
    float side = paddle.x < puck.x ? -1.0f : 1.0f;
    if (std::abs(puck.x + side * (reach + RoundGap)) > SideRoom)
        side = -side;
    return {puck.x + side * (reach + RoundGap), puck.y + RoundLead};
}

Vec2 AirHockeyBot::AttackTarget() const {
    const Vec2 paddlePosition = botPaddle_->Position();
    const Vec2 puckPosition = puck_->Position();
    const Collider2D* ownCollider = botPaddle_->Collider.Get();
    const Collider2D* puckCollider = puck_->Collider.Get();
    const Vec2 toPuck = UnitOrZero(puckPosition - paddlePosition);

    // The search leaves the bot's own paddle out of every cast, and the puck out of the cast that follows it.
    Vec2 target = puckPosition;
    bool goalShot = false;
    for (int i = -3; i <= 3; ++i) {
        const Vec2 direction = Turned(toPuck, static_cast<float>(i) * ShotStepDegrees);
        if (direction == Vec2(0))
            continue;
        for (const Hit2D& hit : Physics2D::CircleCastAll(paddlePosition, botPaddle_->Radius(), direction)) {
            if (hit.Collider != puckCollider)
                continue;
            // Where the puck would go: away from the paddle along the hit's normal.
            for (const Hit2D& next : Physics2D::CircleCastAll(puckPosition, puck_->Radius(), -hit.Normal)) {
                if (next.Collider == puckCollider || next.Collider == ownCollider)
                    continue;
                const auto* goal = next.Collider->GetNode().GetInParents<AirHockeyGoal>();
                if (goal && goal == playerGoal_.Get()) {
                    goalShot = true;
                    target = hit.Point;
                } else if (next.Point.y < 0 && !goalShot) {
                    target = hit.Point;
                }
                break;
            }
            break;
        }
    }
    return target;
}

void AirHockeyBot::MoveTo(Vec3 position) {
    if (!botPaddle_ || !puck_)
        return;
    const Vec2 paddlePosition = botPaddle_->Position();
    const float gap = glm::distance(paddlePosition, puck_->Position()) - (botPaddle_->Radius() + puck_->Radius());
    const float t = std::clamp(gap / FullSpeedGap, 0.0f, 1.0f);
    const float speed = tuning_.DefenseSpeed + (tuning_.AttackSpeed - tuning_.DefenseSpeed) * (1 - t);
    const Vec2 toward = Vec2(position) - paddlePosition;
    const float step = std::min(Time::Delta() * speed, glm::length(toward));
    botPaddle_->SetTargetPosition(paddlePosition + step * UnitOrZero(toward));
}

} // namespace Zintworks::Duomino::AirHockey
