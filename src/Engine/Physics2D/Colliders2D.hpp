#pragma once
// The 2D colliders: a shape on a node, in the node's own space, so that it follows the node's position, rotation and
// scale (through moving parents, down to nothing, or mirrored). A collider belongs to the nearest Rigidbody2D on its
// node or above; without one it is static. A trigger detects overlaps and pushes nothing. Sizes are in the node's
// units before its scale.

#include "Engine/Core/Math.hpp"
#include "Engine/Physics2D/Geometry2D.hpp"
#include "Engine/Scene/Component.hpp"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace Engine {

class Rigidbody2D;
class World2D;
class ContactListener2D;

// How a surface slides and bounces. Two touching colliders take the geometric mean of their frictions and the larger
// bounce.
struct PhysicsMaterial2D {
    float Friction = 0.4f;
    float Bounce = 0;
};

// World-space bounds.
struct Bounds2D {
    Vec2 Min{0}, Max{0};
    Vec2 Center() const { return (Min + Max) * 0.5f; }
    Vec2 Size() const { return Max - Min; }
};

class Collider2D : public Component {
public:
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    // Moves the shape within the node, in the node's units.
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    const PhysicsMaterial2D& Material() const { return material_; }
    void SetMaterial(PhysicsMaterial2D material);

    // The body this collider belongs to now, or null when it is static or not in a world.
    Rigidbody2D* AttachedBody() const;
    // Whether it has a shape in the world now (enabled, in a simulated body, not scaled to nothing).
    bool HasShape() const;
    // Whether the world point lies in the shape (edges contain nothing).
    bool OverlapPoint(Vec2 worldPoint) const;
    // The bounds of the shape as placed now; empty bounds at the node when it has none.
    Bounds2D Bounds() const;

protected:
    Collider2D() = default;
    // The outline in the node's space, offset included.
    virtual void Describe(LocalShape2D& shape) const = 0;
    // Subclasses call this when their outline changes.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class World2D;
    friend class Physics2D;

    bool trigger_ = false;
    Vec2 offset_{0};
    PhysicsMaterial2D material_;

    // Owned by the world while enabled.
    World2D* world_ = nullptr;
    Rigidbody2D* body_ = nullptr; // the body it is attached to
    b2Body* ownBody_ = nullptr;   // its own static body when it has no Rigidbody2D
    std::vector<b2Fixture*> fixtures_;
    Affine2 placement_; // node space to body space, as the fixtures were made
    std::uint32_t syncedVersion_ = 0;
    bool shapeDirty_ = true;

    // Listeners on the node and the body's node, looked up again when listeners come or go or the body changes.
    struct Listener {
        ContactListener2D* Listener;
        Ref<Component> Owner;
    };
    std::vector<Listener> listeners_;
    std::uint64_t listenerGeneration_ = ~0ull;
    Ref<Node> listenerBodyNode_;
};

class CircleCollider2D final : public Collider2D {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void Describe(LocalShape2D& shape) const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider2D final : public Collider2D {
public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void Describe(LocalShape2D& shape) const override;

private:
    Vec2 size_{1, 1};
};

enum class CapsuleDirection2D { Vertical, Horizontal };

// A box with round ends along its direction; as wide as it is long, it is a circle.
class CapsuleCollider2D final : public Collider2D {
public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);
    CapsuleDirection2D Direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

protected:
    void Describe(LocalShape2D& shape) const override;

private:
    Vec2 size_{0.5f, 1};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

// A line through points, solid from both sides; Loop closes it. Lines have no area: they weigh nothing and contain
// no point.
class EdgeCollider2D final : public Collider2D {
public:
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);

protected:
    void Describe(LocalShape2D& shape) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
    bool loop_ = false;
};

// A simple polygon, concave or not, in either winding; it is cut into convex pieces once per change of points.
class PolygonCollider2D final : public Collider2D {
public:
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void Describe(LocalShape2D& shape) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    std::vector<std::vector<Vec2>> pieces_ = ConvexPieces(points_);
};

} // namespace Engine
