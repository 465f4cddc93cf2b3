/*
 * Turns a tank's target into a stick direction, at two rhythms. UpdateTarget takes a snapshot of
 * where the target stands and whether it is in sight, as often as the difficulty allows, and
 * OnUpdate steers on that snapshot in the frames between. Init has to run first: it arms the
 * refresh timer, which OnUpdate counts down only while it is above zero.
 */
#include "App/Games/BlobShooter/BlobShooterBot.hpp"

#include "App/Games/BlobShooter/BlobShooterGameController.hpp"
#include "App/Games/BlobShooter/BlobShooterMapView.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Time.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino::BlobShooter {

using namespace Engine;

namespace {
Vec2 Unit(Vec2 v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Vec2(0);
}
} // namespace

float BlobShooterBot::Blend(float easy, float hard) const {
    // At difficulty 0.5 the refresh rate is 1.2 + (5 - 1.2) * 0.5 = 3.1 a second.
    return easy + (hard - easy) * std::clamp(Difficulty, 0.0f, 1.0f);
}

float BlobShooterBot::TargetDistance() const {
    const BlobShooterPlayer* player = Player.Get();
    if (!player || !player->Weapon || !player->Weapon->Config)
        return 0;
    return player->Weapon->Config->ProjectileConfig.Range * 0.75f;
}

void BlobShooterBot::Init(BlobShooterPlayer* player, bool isEnabled, BlobShooterMapView* map) {
    Player = player;
    GetNode().SetActive(isEnabled);
    if (player)
        GetNode().SetWorldPosition(Vec3(player->Position(), 0));
    if (NavAgent* agent = Agent.Get()) {
        if (map)
            agent->SetSurface(map->Surface.Get());
        if (player)
            agent->Warp(player->Position());
    }
    UpdateTarget();
    strafeTimer_ = 0;
    strafeSign_ = 1;
    strafeOffset_ = Vec2(0);
}

void BlobShooterBot::UpdateTarget() {
    const float frequency = UpdateTargetFrequency();
    targetTimer_ = frequency > 0 ? 1 / frequency : 1.0f;
    BlobShooterPlayer* player = Player.Get();
    if (!player)
        return;
    BlobShooterPlayer* target = player->TargetPlayer.Get();
    const Vec2 p = player->Position();
    targetPosition_ = target ? target->Position() : p;
    canSeeTarget_ = false;
    if (!target)
        return;
    // Only what projectiles stop blocks the bot's sight.
    const Vec2 direction = Unit(targetPosition_ - p);
    // The first hit that counts settles the sight, so the loop depends on hits coming nearest
    // first. The bot's own collider is skipped because the cast starts inside it.
    for (const Hit2D& hit : BlobShooterUtils::CircleCast(p, 0.1f, direction, Physics2D::Unlimited)) {
        if (!hit.Collider || hit.Collider == player->Collider.Get())
            continue;
        Node& node = hit.Collider->GetNode();
        if (!node.GetInParents<BlobShooterShootable>() || node.GetInParents<BlobShooterProjectile>())
            continue;
        canSeeTarget_ = hit.Collider == target->Collider.Get();
        break;
    }
}

void BlobShooterBot::OnUpdate() {
    BlobShooterPlayer* player = Player.Get();
    if (!player)
        return;
    const float dt = Time::Delta();
    if (targetTimer_ > 0) {
        targetTimer_ -= dt;
        if (targetTimer_ <= 0)
            UpdateTarget();
    }
    const Vec2 p = player->Position();
    const Vec2 toward = Unit(targetPosition_ - p);
    Vec2 stick{0};
    NavAgent* agent = Agent.Get();
    if (glm::distance(p, targetPosition_) > TargetDistance() || !canSeeTarget_) {
        if (agent) {
            agent->SetDestination(targetPosition_);
            // The agent follows the path and the tank chases the agent, so the stick bends round
            // obstacles.
            stick = Unit(agent->Position() - p);
        } else {
            stick = toward;
        }
    } else {
        if (agent)
            agent->SetDestination(p);
    }
    player->BotJoystickDirection = stick;
    if (!canSeeTarget_) {
        // A zero timer makes the bot pick a fresh strafe in the first frame the target is seen
        // again.
        strafeTimer_ = 0;
        return;
    }
    strafeTimer_ -= dt;
    if (strafeTimer_ <= 0) {
        strafeTimer_ = Random::Shared().Range(StrafeIntervalMin(), StrafeIntervalMax());
        strafeSign_ = -strafeSign_;
        const float angle = std::atan2(toward.y, toward.x) + glm::radians(strafeSign_ * 90.0f);
        // The offset is fixed until the next flip, even if the target moves round the tank.
        strafeOffset_ = Vec2(std::cos(angle), std::sin(angle)) * StrafeMagnitude();
    }
    // In range the stick is zero, so normalising gives a full sideways push at any magnitude; out
    // of range the magnitude sets how far the walk is bent.
    player->BotJoystickDirection = Unit(stick + strafeOffset_);
}

} // namespace Zintworks::Duomino::BlobShooter
