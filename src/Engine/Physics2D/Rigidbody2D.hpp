#pragma once
// Rigidbody2D: makes its node a body of the 2D physics. The colliders on the node and below it (down to the next
// body) are its shape; without a body a collider is static. A dynamic body moves under gravity, forces and contacts
// and writes its pose back to the node after each step; moving the node moves the body at once. Setting values works
// at any time, also before the body is in a world. Units: world units, seconds, kilograms; angles in degrees. The
// solver moves a body at most 2 units and a quarter turn per step (100 units and 4500 degrees a second at 0.02 s).

#include "Engine/Core/Math.hpp"
#include "Engine/Scene/Component.hpp"

#include <vector>

class b2Body;

namespace Engine {

class Collider2D;
class World2D;

enum class BodyType2D {
    Dynamic,   // moved by the solver
    Kinematic, // moved by its velocity or its node; pushes dynamic bodies and is not pushed
    Static,    // moved only by its node
};

enum class ForceMode2D {
    Force,   // newtons, applied over the next step
    Impulse, // newton-seconds, applied at the next step
};

class Rigidbody2D : public Component {
public:
    BodyType2D Type() const { return type_; }
    void SetType(BodyType2D type);
    bool IsDynamic() const { return type_ == BodyType2D::Dynamic; }

    // The whole body's mass, spread over its solid colliders' areas (triggers weigh nothing). Default 1.
    float Mass() const { return mass_; }
    void SetMass(float kilograms);
    // Linear and angular damping, per second (defaults 0 and 0.05).
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    void SetAngularDrag(float drag);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    void SetFixedRotation(bool fixed);
    // Continuous collision against other moving bodies too (against static ones it is always on).
    bool Bullet() const { return bullet_; }
    void SetBullet(bool bullet);
    // Off takes the body and its colliders out of the simulation: they stay in place, touch nothing and are not
    // found by queries.
    void SetSimulated(bool simulated);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    Vec2 Position() const;
    float Rotation() const;
    Vec2 WorldCenterOfMass() const;

    // Forces and impulses add up until the next step, which applies them once and clears them. Only dynamic bodies
    // take them. Torque is in newton-metres (the body turns by torque / inertia, in radians per second squared).
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class World2D;
    friend class Collider2D;

    BodyType2D type_ = BodyType2D::Dynamic;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    bool fixedRotation_ = false;
    bool bullet_ = false;
    bool simulated_ = true;
    Vec2 velocity_{0};          // kept while there is no body
    float angularVelocity_ = 0; // radians per second, kept while there is no body

    // Forces waiting for the next step: through the centre, and at points (with their moment about the origin).
    Vec2 centerForce_{0}, pointForce_{0}, centerImpulse_{0}, pointImpulse_{0};
    float pointMoment_ = 0, pointImpulseMoment_ = 0, torque_ = 0, angularImpulse_ = 0;

    // Owned by the world while enabled.
    World2D* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    std::uint32_t syncedVersion_ = 0;
    Vec2 lastPosition_{0};
    float lastAngle_ = 0;
    bool massDirty_ = true;
    // Box2D keeps the velocity of the body's origin when its centre of mass moves; the centre's is kept instead.
    Vec2 keptVelocity_{0};
    bool velocityKept_ = false;
};

} // namespace Engine
