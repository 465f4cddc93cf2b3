#pragma once
// Golf's remote tuning and its saved course.
//
//     "GOLF_CONFIG": gravity's factor (4), the impulse of a full shot (110), the balls' damping on and off the ground
//                    (0.1, 0.05), whether balls pass through each other (yes), the seconds of the camera's flight at
//                    a turn (1.5), and the courses of a player's first matches (["FOREST"]).
//     "GOLF_COURSE": the chosen course, a course id or "RANDOM".
//
// A member missing from a remote document reads as 0, false or no list. A gravity factor of 0 or less scales
// nothing; a shot impulse of 0 or less, which would leave every ball where it lies for ever, takes the built-in 110.

#include "Engine/Core/Json.hpp"
#include "Systems/PersistedValue.hpp"
#include "Systems/RemoteModel.hpp"

#include <string>
#include <vector>

namespace Zintworks::Duomino::Golf {

inline constexpr const char* GAME_ID = "GOLF";
inline constexpr const char* RANDOM_COURSE = "RANDOM";

struct GolfConfig {
    static inline const std::string KEY = "GOLF_CONFIG";
    // What a document leaves out reads as 0, false or empty; the built-in values are GetDefault()'s.
    float GravityFactor = 0;
    float BallMaxShootForce = 0;
    float BallStopSpeed = 0;
    float BallDampingGrounded = 0;
    float BallDampingNotGrounded = 0;
    bool DisableCollisionsBetweenBalls = false;
    float SetTurnCameraMoveDuration = 0;
    std::vector<std::string> RandomMapOrder;

    static GolfConfig GetDefault();
    static ZintTools::RemoteRanges Ranges() {
        return {{"GravityFactor", -10, 10},
                {"BallMaxShootForce", -1000, 400},
                {"BallStopSpeed", 0, 100},
                {"BallDamping*", 0, 50},
                {"SetTurnCameraMoveDuration", 0, 5}};
    }
    // The remote document, or the default when no remote source is registered; read once per process.
    static const GolfConfig& Instance();
    // Reads it again (a test changes the remote values).
    static void Forget();

    // The factor gravity is scaled by: 1 for a factor of 0 or less.
    float GravityScale() const { return GravityFactor > 0 ? GravityFactor : 1; }
    // The impulse of a full shot, never 0 or less.
    float ShotImpulse() const;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GolfConfig, GravityFactor, BallMaxShootForce, BallStopSpeed,
                                                BallDampingGrounded, BallDampingNotGrounded,
                                                DisableCollisionsBetweenBalls, SetTurnCameraMoveDuration,
                                                RandomMapOrder)

struct GolfPersistence {
    static PersistedValue<std::string>& Course();
};

} // namespace Zintworks::Duomino::Golf
