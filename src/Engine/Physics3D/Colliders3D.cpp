/*
 * Holds the colliders' settings and passes changes on to the world. A changed shape or trigger
 * flag marks the world's record dirty, and the Bullet object is rebuilt at the next sync, not in
 * the setter. Enabling joins the scene's world and disabling leaves it; destruction drops the
 * ignored pairs.
 */
#include "Engine/Physics3D/Colliders3D.hpp"

#include "Engine/Physics3D/Rigidbody3D.hpp"
#include "Engine/Physics3D/World3D.hpp"
#include "Engine/Scene/Node.hpp"

#include <cmath>

namespace Engine {

void Collider3D::SetTrigger(bool trigger) {
    if (trigger_ == trigger)
        return;
    trigger_ = trigger;
    ShapeChanged();
}

void Collider3D::SetMaterial(PhysicsMaterial3D material) {
    material_ = material; // the world applies it at its next sync
}

Rigidbody3D* Collider3D::AttachedBody() const {
    Rigidbody3D* body = GetNode().Get<Rigidbody3D>();
    return body && body->Enabled() ? body : nullptr;
}

void Collider3D::ShapeChanged() {
    // A disabled collider has no record to mark; its fields keep the change until it is enabled
    // again.
    if (state_)
        state_->Dirty = true;
}

void Collider3D::OnEnable() {
    if (World3D* world = World3D::For(GetNode()))
        world->Add(*this);
}

void Collider3D::OnDisable() {
    // Null when the scene's world was closed first: Abandon has already cut the link.
    if (world_)
        world_->Remove(*this);
}

void Collider3D::OnDestroy() {
    World3D::Forget(*this);
}

void SphereCollider3D::SetRadius(float radius) {
    // NaN, infinity and negatives all become 0, so a radius of -2 gives 0, not 2.
    radius = std::isfinite(radius) ? std::max(0.0f, radius) : 0.0f;
    if (radius_ == radius)
        return;
    radius_ = radius;
    ShapeChanged();
}

void BoxCollider3D::SetSize(Vec3 size) {
    for (int i = 0; i < 3; ++i)
        size[i] = std::isfinite(size[i]) ? std::abs(size[i]) : 0.0f;
    if (size_ == size)
        return;
    size_ = size;
    ShapeChanged();
}

void MeshCollider3D::SetTriangles(std::vector<Vec3> positions, std::vector<std::uint32_t> indices) {
    positions_ = std::move(positions);
    indices_ = std::move(indices);
    ShapeChanged();
}

} // namespace Engine
