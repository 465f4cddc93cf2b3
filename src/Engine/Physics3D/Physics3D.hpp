#pragma once
// 3D physics: world settings, stepping, pairs and queries. Each open scene has its own world, made when its first
// collider is enabled and gone with the scene. The frame loop steps the worlds at every physics step, after
// OnPhysicsStep (the place for forces, damping, velocity writes and freezes); contact events follow the solve. Units
// are world units, seconds and kilograms. Queries see the scene as it is now (moved nodes, colliders switched on or
// off) and search the open scene and the kept one.

#include "Engine/Core/Math.hpp"
#include "Engine/Physics3D/Colliders3D.hpp"
#include "Engine/Physics3D/Contact3D.hpp"
#include "Engine/Physics3D/Rigidbody3D.hpp"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace Engine {

// Which colliders a query sees: those on the layers of the mask (bit n for Node::Layer() n), and triggers unless
// excluded.
struct QueryFilter3D {
    std::uint32_t LayerMask = ~0u;
    bool IncludeTriggers = true;

    bool Accepts(const Collider3D& collider) const;
};

// One hit of a query; the pointer is valid until the end of the frame.
struct Hit3D {
    Collider3D* Collider = nullptr;
    Vec3 Point{0};  // where the ray or the cast sphere first touches the collider
    Vec3 Normal{0}; // the collider's surface normal there, pointing back at the cast
    float Distance = 0;

    Rigidbody3D* Body() const;
    explicit operator bool() const { return Collider != nullptr; }
};

class Physics3D {
public:
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();
    static constexpr Vec3 DefaultGravity{0, -9.81f, 0};

    // --- Settings (process-wide; every world follows them) ------------------------------------------------------
    static Vec3 Gravity();
    static void SetGravity(Vec3 gravity);
    // The fixed step in seconds: the frame loop's, shared with the 2D physics.
    static float Step();
    static void SetStep(float seconds);
    // Whether the frame loop steps the 3D worlds (on by default).
    static bool AutoSimulation();
    static void SetAutoSimulation(bool on);
    // Steps every 3D world once by `seconds`, with its events, now. Not from inside an event.
    static void Simulate(float seconds);

    // --- Pairs ----------------------------------------------------------------------------------------------------
    // The two colliders pass through each other and report nothing to each other, until told otherwise. It holds
    // while either is disabled and is forgotten when one is destroyed; a pair touching now ends at the next step.
    static void IgnoreCollision(Collider3D& a, Collider3D& b, bool ignore = true);
    static bool IsIgnoring(const Collider3D& a, const Collider3D& b);

    // --- Queries (nearest first) -----------------------------------------------------------------------------------
    static Hit3D Raycast(Vec3 origin, Vec3 direction, float distance = Unlimited, QueryFilter3D filter = {});
    // One hit per collider, at most `maxHits` of the nearest.
    static std::vector<Hit3D> RaycastAll(Vec3 origin, Vec3 direction, float distance = Unlimited,
                                         QueryFilter3D filter = {}, int maxHits = 8);
    // The same into a buffer of the caller's, which keeps its memory from one call to the next (a query every frame
    // allocates nothing once the buffer has grown); returns the count.
    static int RaycastAll(Vec3 origin, Vec3 direction, float distance, QueryFilter3D filter, std::vector<Hit3D>& into,
                          int maxHits = 8);
    // The nearest collider a sphere moved from `origin` along `direction` touches. Colliders the sphere starts
    // inside are passed through; the sphere's centre at the hit is origin + direction * Distance.
    static Hit3D SphereCast(Vec3 origin, float radius, Vec3 direction, float distance = Unlimited,
                            QueryFilter3D filter = {});
    // Colliders overlapping the sphere, oldest first.
    static std::vector<Collider3D*> OverlapSphere(Vec3 center, float radius, QueryFilter3D filter = {});
};

// Settings for the life of a scene's component: while it is enabled the world runs with its gravity and step, and
// the values it found come back when it is disabled or destroyed (with its scene, say). Set the fields before it is
// enabled, or call Apply() after changing them.
class PhysicsSettings3D : public Component {
public:
    std::optional<Vec3> Gravity;
    std::optional<float> Step;

    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool applied_ = false;
    Vec3 savedGravity_{0};
    float savedStep_ = 0;
};

} // namespace Engine
