#pragma once
// Spin wars' shared vocabulary: the arena kinds, the tops' states, a contact between two tops, the drawing orders of
// the world and the ids of the meteor's tweens, and the random point inside an arena.

#include "Engine/Core/Math.hpp"
#include "Engine/Core/Random.hpp"

#include <functional>

namespace Engine {
class PolygonCollider2D;
}

namespace Zintworks::Duomino::SpinWars {

// The arena's kind as set on the arena; no rule reads it.
enum class SpinWarsArenaType { Circle = 0, Diamond = 1, Elipse = 2, Pentagon = 3, Square = 4 };

enum class SpinWarPlayerState { Init = 0, Respawn = 1, Active = 2, Out = 3 };

class SpinWarsPlayer;

// Two tops that began to touch. == and != hold the same two tops in either order as equal, which is what drops the
// second report of one contact; std::hash and Same compare the members in order.
struct PlayerCollisionInfo {
    SpinWarsPlayer* Player1 = nullptr;
    SpinWarsPlayer* Player2 = nullptr;

    bool Same(const PlayerCollisionInfo& other) const { return Player1 == other.Player1 && Player2 == other.Player2; }
    friend bool operator==(const PlayerCollisionInfo& a, const PlayerCollisionInfo& b) {
        return a.Same(b) || (a.Player1 == b.Player2 && a.Player2 == b.Player1);
    }
    friend bool operator!=(const PlayerCollisionInfo& a, const PlayerCollisionInfo& b) { return !(a == b); }
};

struct SpinWarsUtils {
    static constexpr int SORT_ORDER_BACKGROUND = 0;
    static constexpr int SORT_ORDER_PLAYER_OUT = 1;
    static constexpr int SORT_ORDER_ARENA = 2;
    static constexpr int SORT_ORDER_PLAYER_SHADOW_DEFAULT = 10;
    static constexpr int SORT_ORDER_PLAYER_TRAIL_DEFAULT = 11;
    static constexpr int SORT_ORDER_PLAYER_DEFAULT = 12;
    static constexpr int SORT_ORDER_PLAYER_SHADOW_RESPAWN = 20;
    static constexpr int SORT_ORDER_PLAYER_TRAIL_RESPAWN = 21;
    static constexpr int SORT_ORDER_PLAYER_RESPAWN = 22;
    static constexpr int SORT_ORDER_METEOR_SHADOW = 30;
    static constexpr int SORT_ORDER_METEOR_TRAIL = 31;
    static constexpr int SORT_ORDER_METEOR = 32;
    static constexpr int SORT_ORDER_HIT_PARTICLES = 40;
    static constexpr const char* TWEEN_ID_METEOR_ANIMATION_DELAY = "TWEEN_ID_METEOR_ANIMATION_DELAY";
    static constexpr const char* TWEEN_ID_METEOR_ANIMATION_LOOP = "TWEEN_ID_METEOR_ANIMATION_LOOP";

    // Up to 100 uniform tries in the polygon's bounds; the first inside is returned (z 0), else the bounds' centre.
    static Engine::Vec3 GetRandomPointInPolygon(const Engine::PolygonCollider2D& polygon,
                                                Engine::Random& random = Engine::Random::Shared());
    // The same over any inside test, for bounds given directly.
    static Engine::Vec3 GetRandomPointInBounds(Engine::Vec2 min, Engine::Vec2 max,
                                               const std::function<bool(Engine::Vec2)>& inside, Engine::Random& random);
    // A uniform point in the unit disc.
    static Engine::Vec2 RandomInsideUnitCircle(Engine::Random& random = Engine::Random::Shared());
};

} // namespace Zintworks::Duomino::SpinWars

template <>
struct std::hash<Zintworks::Duomino::SpinWars::PlayerCollisionInfo> {
    std::size_t operator()(const Zintworks::Duomino::SpinWars::PlayerCollisionInfo& info) const noexcept {
        const std::size_t a = std::hash<const void*>{}(info.Player1);
        const std::size_t b = std::hash<const void*>{}(info.Player2);
        return a * 31 + b;
    }
};
