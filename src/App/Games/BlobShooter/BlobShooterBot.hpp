#pragma once
// The blob shooter's bot: it drives the second tank (Red) in the bot modes. Aiming and firing are the tank's own;
// the bot only moves the stick. It walks a path-finding agent towards its target until it is within three quarters
// of its weapon's range and in sight, then strafes sideways, flipping at random intervals. One difficulty from 0
// (easy) to 1 (hard) blends its four pairs of tuning values.
#include "App/Games/BlobShooter/BlobShooterPlayer.hpp"
#include "Engine/Navigation/NavAgent.hpp"

namespace Zintworks::Duomino::BlobShooter {

class BlobShooterMapView;

class BlobShooterBot final : public Engine::Component {
public:
    Engine::Ref<Engine::NavAgent> Agent;
    // Easy and hard values: target refreshes a second, the sideways push, and the range of time between flips.
    float UpdateTargetFrequencyEasy = 1.2f, UpdateTargetFrequencyHard = 5;
    float StrafeMagnitudeEasy = 0.25f, StrafeMagnitudeHard = 1.6f;
    float StrafeIntervalMinEasy = 1.4f, StrafeIntervalMinHard = 0.35f;
    float StrafeIntervalMaxEasy = 2.6f, StrafeIntervalMaxHard = 0.9f;

    Engine::Ref<BlobShooterPlayer> Player;
    float Difficulty = 0;

    float UpdateTargetFrequency() const { return Blend(UpdateTargetFrequencyEasy, UpdateTargetFrequencyHard); }
    float StrafeMagnitude() const { return Blend(StrafeMagnitudeEasy, StrafeMagnitudeHard); }
    float StrafeIntervalMin() const { return Blend(StrafeIntervalMinEasy, StrafeIntervalMinHard); }
    float StrafeIntervalMax() const { return Blend(StrafeIntervalMaxEasy, StrafeIntervalMaxHard); }
    float TargetDistance() const;

    void Init(BlobShooterPlayer* player, bool isEnabled, BlobShooterMapView* map = nullptr);
    void OnUpdate();
    void UpdateTarget();

    Engine::Vec2 TargetPosition() const { return targetPosition_; }
    bool CanSeeTarget() const { return canSeeTarget_; }
    float StrafeSign() const { return strafeSign_; }
    Engine::Vec2 StrafeOffset() const { return strafeOffset_; }

private:
    float Blend(float easy, float hard) const;
    float targetTimer_ = 0;
    Engine::Vec2 targetPosition_{0};
    bool canSeeTarget_ = false;
    float strafeTimer_ = 0;
    float strafeSign_ = 1;
    Engine::Vec2 strafeOffset_{0};
};

} // namespace Zintworks::Duomino::BlobShooter
