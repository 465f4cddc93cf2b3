#pragma once
// 2D physics: world settings, stepping and queries. Each open scene has its own world, made when its first body or
// collider is enabled and gone with the scene; the scene of nodes kept across loads has one too. The frame loop steps
// the worlds at every physics step (after OnPhysicsStep). Units are world units, seconds and kilograms; angles are
// degrees. Queries see the scene as it is now, transform changes included, and search the open scene and the kept one.

#include "Engine/Core/Math.hpp"
#include "Engine/Physics2D/Colliders2D.hpp"
#include "Engine/Physics2D/Contact2D.hpp"
#include "Engine/Physics2D/Rigidbody2D.hpp"
#include "Engine/Physics2D/TargetJoint2D.hpp"

#include <cstdint>
#include <limits>
#include <vector>

namespace Engine {

// Which colliders a query sees: those on the layers of the mask (bit n for Node::Layer() n), and triggers unless
// excluded.
struct QueryFilter2D {
    std::uint32_t LayerMask = ~0u;
    bool IncludeTriggers = true;

    bool Accepts(const Collider2D& collider) const;
};

// One hit of a cast. The pointer is valid until the end of the frame. A cast that starts inside a collider hits it at
// distance 0, at the start point, with the normal against the direction of travel.
struct Hit2D {
    Collider2D* Collider = nullptr;
    Vec2 Point{0};  // where the cast shape first touches the collider
    Vec2 Normal{0}; // the collider's surface normal there, pointing back at the cast
    float Distance = 0;

    Rigidbody2D* Body() const;
    explicit operator bool() const { return Collider != nullptr; }
};

class Physics2D {
public:
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();

    // --- Settings (process-wide; every world follows them) ------------------------------------------------------
    static constexpr Vec2 DefaultGravity{0, -9.81f};
    static constexpr float DefaultFriction = 0.4f;
    static constexpr float DefaultBounce = 0;
    static constexpr float DefaultBounceThreshold = 1; // units per second
    static constexpr float DefaultAngularDrag = 0.05f;

    static Vec2 Gravity();
    static void SetGravity(Vec2 gravity);
    // Impacts slower than this (units per second) do not bounce, whatever the bounce.
    static float BounceThreshold();
    static void SetBounceThreshold(float speed);
    // The fixed step in seconds (the frame loop's; 0.02 by default).
    static float Step();
    static void SetStep(float seconds);
    // Whether the frame loop steps the 2D worlds (on by default). Off, nothing moves or reports until Simulate is
    // called or it is switched on again; OnPhysicsStep still runs.
    static bool AutoSimulation();
    static void SetAutoSimulation(bool on);
    // Steps every 2D world once by `seconds`, with its events, now. Not from inside an event.
    static void Simulate(float seconds);

    // --- Pairs ----------------------------------------------------------------------------------------------------
    // The two colliders pass through each other and report nothing to each other, until told otherwise.
    static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    static bool IsIgnoring(const Collider2D& a, const Collider2D& b);

    // --- Queries (nearest first; a distance of 0 tests the start alone) --------------------------------------------
    static Hit2D Raycast(Vec2 origin, Vec2 direction, float distance = Unlimited, QueryFilter2D filter = {});
    static std::vector<Hit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = Unlimited,
                                         QueryFilter2D filter = {});
    static Hit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = Unlimited,
                            QueryFilter2D filter = {});
    static std::vector<Hit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance = Unlimited,
                                            QueryFilter2D filter = {});
    // A box of `size` turned by `degrees`, centred at `origin`.
    static Hit2D BoxCast(Vec2 origin, Vec2 size, float degrees, Vec2 direction, float distance = Unlimited,
                         QueryFilter2D filter = {});
    static std::vector<Hit2D> BoxCastAll(Vec2 origin, Vec2 size, float degrees, Vec2 direction,
                                         float distance = Unlimited, QueryFilter2D filter = {});

    // Overlaps, oldest collider first.
    static Collider2D* OverlapPoint(Vec2 point, QueryFilter2D filter = {});
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, QueryFilter2D filter = {});
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, QueryFilter2D filter = {});
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float degrees, QueryFilter2D filter = {});
};

} // namespace Engine
