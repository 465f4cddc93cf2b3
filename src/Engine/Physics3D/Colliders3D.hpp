#pragma once
// The 3D colliders: a shape centred on its node, in the node's own space, so that it follows the node's position,
// rotation and scale. A collider with a Rigidbody3D on the same node moves with that body; without one it is static.
// A trigger detects overlaps and pushes nothing. Sizes are in the node's units before its scale (a sphere takes the
// largest axis of the scale).

#include "Engine/Core/Math.hpp"
#include "Engine/Scene/Component.hpp"

#include <cstdint>
#include <vector>

namespace Engine {

class Rigidbody3D;
class World3D;
struct Collider3DState;

// How a surface slides, rolls and bounces. Two touching colliders take the geometric mean of their frictions and
// rolling frictions and the larger bounce.
struct PhysicsMaterial3D {
    float Friction = 0.5f;
    // Resistance to rolling, as a friction coefficient on the spin (0: a ball rolls on for ever).
    float RollingFriction = 0;
    float Bounce = 0;
};

class Collider3D : public Component {
public:
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    const PhysicsMaterial3D& Material() const { return material_; }
    void SetMaterial(PhysicsMaterial3D material);

    // The body on this node, when there is one and it is enabled.
    Rigidbody3D* AttachedBody() const;
    // Whether it is in a world now (enabled in an open scene).
    bool HasShape() const { return state_ != nullptr; }

protected:
    Collider3D() = default;
    // Subclasses call this when their shape changes.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class World3D;
    friend class Rigidbody3D;

    bool trigger_ = false;
    PhysicsMaterial3D material_;
    World3D* world_ = nullptr;
    Collider3DState* state_ = nullptr; // owned by the world while enabled
};

class SphereCollider3D final : public Collider3D {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

private:
    friend class World3D;
    float radius_ = 0.5f;
};

class BoxCollider3D final : public Collider3D {
public:
    Vec3 Size() const { return size_; }
    void SetSize(Vec3 size);

private:
    Vec3 size_{1, 1, 1};
};

// Triangles, for static ground and walls only: solid from both sides, without bumps where triangles meet. On a
// dynamic or kinematic body it stands as static.
class MeshCollider3D final : public Collider3D {
public:
    const std::vector<Vec3>& Positions() const { return positions_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    // Indices by three; a triangle with an index out of range is left out.
    void SetTriangles(std::vector<Vec3> positions, std::vector<std::uint32_t> indices);

private:
    friend class World3D;
    std::vector<Vec3> positions_;
    std::vector<std::uint32_t> indices_;
    std::vector<float> scaled_; // the positions times the node's scale, as the world's shape reads them
};

} // namespace Engine
