/*
 * Keeps a body's settings and pending forces in the component and passes changes on to its Box2D
 * body while there is one. Enabling only lists the component in its scene's world; that world's
 * next Sync makes the b2Body from the stored fields, so values set earlier are not lost. Mass is
 * not passed on directly: massDirty_ is raised and World2D::ApplyMass does the work. Forces are
 * only summed here, to wait for a step.
 */
#include "Engine/Physics2D/Rigidbody2D.hpp"

#include "Engine/Physics2D/World2D.hpp"

#include <cmath>

namespace Engine {

namespace {
float CrossZ(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}
} // namespace

void Rigidbody2D::OnEnable() {
    if (World2D* world = World2D::For(GetNode()))
        world->Add(*this);
}

void Rigidbody2D::OnDisable() {
    if (world_)
        world_->Remove(*this);
}

void Rigidbody2D::SetType(BodyType2D type) {
    if (type == type_)
        return;
    type_ = type;
    if (body_) {
        // Box2D moves the centre of mass in SetType, which shifts the velocity of a turning body,
        // and a body made static loses its velocity. So it is read first; ApplyMass puts it back
        // on a dynamic body and drops it for the other types.
        if (!velocityKept_) {
            keptVelocity_ = Velocity();
            velocityKept_ = true;
        }
        body_->SetType(type == BodyType2D::Dynamic     ? b2_dynamicBody
                       : type == BodyType2D::Kinematic ? b2_kinematicBody
                                                       : b2_staticBody);
        body_->SetAwake(true);
    }
    massDirty_ = true;
}

void Rigidbody2D::SetMass(float kilograms) {
    // NaN and infinity become 1, zero and negative values 1e-6. Box2D would take a mass of 0 as 1
    // kg.
    mass_ = std::max(1e-6f, Finite(kilograms, 1));
    massDirty_ = true;
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = std::max(0.0f, Finite(drag, 0));
    if (body_)
        body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, Finite(drag, 0));
    if (body_)
        body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = Finite(scale, 1);
    if (body_) {
        body_->SetGravityScale(gravityScale_);
        body_->SetAwake(true);
    }
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (body_) {
        // A change of the flag also stops the spin and weighs the body by its fixtures' areas,
        // until ApplyMass sets mass_ again.
        body_->SetFixedRotation(fixed); // resets the mass data
        massDirty_ = true;
    }
}

void Rigidbody2D::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (body_)
        body_->SetBullet(bullet);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (body_)
        body_->SetEnabled(simulated);
}

Vec2 Rigidbody2D::Velocity() const {
    if (!body_)
        return velocity_;
    const b2Vec2& v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    velocityKept_ = false; // what is set now wins over what a change of shape kept
    if (body_)
        body_->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::AngularVelocity() const {
    return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * RadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond * DegToRad;
    if (body_)
        body_->SetAngularVelocity(angularVelocity_);
}

Vec2 Rigidbody2D::Position() const {
    return Vec2(GetNode().WorldPosition());
}

// The body's own turn; the node's may count the other way under a mirrored parent.
float Rigidbody2D::Rotation() const {
    if (body_ && GetNode().TransformVersion() == syncedVersion_)
        return body_->GetAngle() * RadToDeg;
    return GetNode().WorldRotationZ();
}

Vec2 Rigidbody2D::WorldCenterOfMass() const {
    if (!body_)
        return Position();
    if (GetNode().TransformVersion() != syncedVersion_ || massDirty_)
        world_->Sync(); // moved or reshaped since the last step
    const b2Vec2& center = body_->GetWorldCenter();
    return {center.x, center.y};
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // One NaN would stay in the sum, so such input is dropped whole.
    if (!std::isfinite(force.x) || !std::isfinite(force.y))
        return;
    (mode == ForceMode2D::Force ? centerForce_ : centerImpulse_) += force;
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!std::isfinite(force.x) || !std::isfinite(force.y) || !std::isfinite(worldPoint.x) ||
        !std::isfinite(worldPoint.y))
        return;
    if (mode == ForceMode2D::Force) {
        pointForce_ += force;
        // The moment is taken about the world origin, so it does not depend on where the centre of
        // mass will be at the step. A force (0, 10) at (3, 2) adds 30; about a centre c the moment
        // is pointMoment_ - CrossZ(c, pointForce_), here 30 - 10 = 20 for c = (1, 2).
        pointMoment_ += CrossZ(worldPoint, force);
    } else {
        pointImpulse_ += force;
        pointImpulseMoment_ += CrossZ(worldPoint, force);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!std::isfinite(torque))
        return;
    (mode == ForceMode2D::Force ? torque_ : angularImpulse_) += torque;
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

} // namespace Engine
