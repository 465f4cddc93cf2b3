/*
 * Keeps a body's settings and routes its velocities either to its Bullet object or, while there is
 * none, to its own fields. ObjectOf makes that choice for the getters and setters. Type and mass
 * need a rebuilt object; drag, gravity scale and freezing are read by the world at its next sync
 * or step. Forces gather here until the world's BeforeSolve applies and clears them.
 */
#include "Engine/Physics3D/Rigidbody3D.hpp"

#include "Engine/Physics3D/Colliders3D.hpp"
#include "Engine/Physics3D/World3D.hpp"
#include "Engine/Scene/Node.hpp"

#include <cmath>

namespace Engine {

using namespace Detail;

namespace {
float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}
Vec3 Finite(Vec3 value) {
    for (int i = 0; i < 3; ++i)
        value[i] = Finite(value[i], 0);
    return value;
}
// The Bullet object of the collider on this body's node, when the world has built it for this body.
btRigidBody* ObjectOf(const Rigidbody3D& body) {
    const Collider3D* collider = body.Collider();
    if (!collider || !collider->HasShape())
        return nullptr;
    const auto* state = World3D::StateOf(*collider);
    // The record must name this very body. A mesh collider's record names none, so a body beside
    // one works on its own fields, as does a body that was just disabled.
    return state && state->Body == &body ? state->Object.get() : nullptr;
}
} // namespace

Collider3D* Rigidbody3D::Collider() const {
    return GetNode().Get<Collider3D>();
}

void Rigidbody3D::Changed() {
    // Mass, inertia and the kinematic flag are given to the Bullet object when it is built, so
    // changing them takes a new one.
    if (Collider3D* collider = Collider())
        World3D::Rebuild(*collider);
}

void Rigidbody3D::SetType(BodyType3D type) {
    if (type_ == type)
        return;
    type_ = type;
    // type_ is already set, so Moving() is false and both the fields and the object get 0. A later
    // switch back to dynamic therefore starts from rest.
    if (type == BodyType3D::Kinematic) {
        SetVelocity(Vec3(0));
        SetAngularVelocity(Vec3(0));
    }
    Changed();
}

void Rigidbody3D::SetMass(float kilograms) {
    // NaN or infinity sets 1 kg, while 0 or -3 leaves the present mass as it is.
    kilograms = Finite(kilograms, 1);
    if (kilograms <= 0 || kilograms == mass_)
        return;
    mass_ = kilograms;
    Changed();
}

void Rigidbody3D::SetDrag(float drag) {
    drag_ = std::max(0.0f, Finite(drag, 0));
}
void Rigidbody3D::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, Finite(drag, 0));
}
void Rigidbody3D::SetGravityScale(float scale) {
    gravityScale_ = Finite(scale, 1);
}

void Rigidbody3D::SetFrozen(bool frozen) {
    if (frozen_ == frozen)
        return;
    frozen_ = frozen;
    if (frozen) {
        SetVelocity(Vec3(0));
        SetAngularVelocity(Vec3(0));
    }
}

Vec3 Rigidbody3D::Velocity() const {
    if (!Moving())
        return Vec3(0);
    const btRigidBody* object = ObjectOf(*this);
    return object ? FromBt(object->getLinearVelocity()) : velocity_;
}

void Rigidbody3D::SetVelocity(Vec3 velocity) {
    velocity_ = Finite(velocity);
    // The object of a kinematic or frozen body is given 0 whatever was asked for.
    if (btRigidBody* object = ObjectOf(*this))
        object->setLinearVelocity(ToBt(Moving() ? velocity_ : Vec3(0)));
}

Vec3 Rigidbody3D::AngularVelocity() const {
    if (!Moving())
        return Vec3(0);
    const btRigidBody* object = ObjectOf(*this);
    return object ? FromBt(object->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody3D::SetAngularVelocity(Vec3 radiansPerSecond) {
    angularVelocity_ = Finite(radiansPerSecond);
    if (btRigidBody* object = ObjectOf(*this))
        object->setAngularVelocity(ToBt(Moving() ? angularVelocity_ : Vec3(0)));
}

Vec3 Rigidbody3D::Position() const {
    const btRigidBody* object = ObjectOf(*this);
    return object ? FromBt(object->getWorldTransform().getOrigin()) : GetNode().WorldPosition();
}

// Calls add up: two forces of 3 along x reach the next step as 6. What a kinematic or frozen body
// gathers is cleared in that step without being applied.
void Rigidbody3D::AddForce(Vec3 force, ForceMode3D mode) {
    (mode == ForceMode3D::Force ? force_ : impulse_) += Finite(force);
}

void Rigidbody3D::AddTorque(Vec3 torque, ForceMode3D mode) {
    (mode == ForceMode3D::Force ? torque_ : angularImpulse_) += Finite(torque);
}

void Rigidbody3D::OnEnable() {
    Changed();
}

void Rigidbody3D::OnDisable() {
    // The collider stands static from the next sync; until then its object forgets this body, which may go now.
    if (Collider3D* collider = Collider())
        if (auto* state = World3D::StateOf(*collider); state && state->Body == this) {
            if (state->Object) {
                // Saved here because the next build no longer knows this body; enabling it again
                // resumes with these velocities.
                velocity_ = FromBt(state->Object->getLinearVelocity());
                angularVelocity_ = FromBt(state->Object->getAngularVelocity());
            }
            state->Body = nullptr;
        }
    Changed();
}

} // namespace Engine
