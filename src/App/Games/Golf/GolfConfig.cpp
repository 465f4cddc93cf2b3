/*
 * Keeps one tuning document for the whole process, read at first use, and the saved course choice
 * beside it.
 */
#include "App/Games/Golf/GolfConfig.hpp"

#include "App/Games/Contract/RemoteDocument.hpp"
#include "Engine/Core/Log.hpp"

#include <optional>

namespace Zintworks::Duomino::Golf {

namespace {
std::optional<GolfConfig>& Cached() {
    static std::optional<GolfConfig> config;
    return config;
}
} // namespace

GolfConfig GolfConfig::GetDefault() {
    GolfConfig config{};
    config.GravityFactor = 4;
    config.BallMaxShootForce = 110;
    config.BallStopSpeed = 0.2f;
    config.BallDampingGrounded = 0.1f;
    config.BallDampingNotGrounded = 0.05f;
    config.DisableCollisionsBetweenBalls = true;
    config.SetTurnCameraMoveDuration = 1.5f;
    config.RandomMapOrder = {"FOREST"};
    return config;
}

const GolfConfig& GolfConfig::Instance() {
    if (!Cached())
        Cached() = ReadRemoteDocument<GolfConfig>(KEY);
    return *Cached();
}

// Empties the value that Instance() handed out by reference; whoever needs the tuning beyond this
// keeps a copy, as GolfLevelController's Config does.
void GolfConfig::Forget() {
    Cached().reset();
}

float GolfConfig::ShotImpulse() const {
    if (BallMaxShootForce > 0)
        return BallMaxShootForce;
    // Reached by 0 and by the negative values the remote range allows: -50 logs and gives 110.
    Engine::Log::Warning("golf: a shot impulse of {} moves no ball; using {}", BallMaxShootForce,
                         GetDefault().BallMaxShootForce);
    return GetDefault().BallMaxShootForce;
}

PersistedValue<std::string>& GolfPersistence::Course() {
    // Built at the first call, so no other static's start-up order matters.
    static PersistedValue<std::string> value{"GOLF_COURSE", RANDOM_COURSE};
    return value;
}

} // namespace Zintworks::Duomino::Golf
