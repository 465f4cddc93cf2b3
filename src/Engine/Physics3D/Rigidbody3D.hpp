#pragma once
// Rigidbody3D: makes the collider on its node a moving body of the 3D physics. A dynamic body moves under gravity,
// forces and contacts and writes its pose back to the node after each step; moving the node moves (teleports) the
// body at once, keeping its velocity. A kinematic body is moved by its node alone, pushes dynamic bodies it is
// moved into, is pushed by nothing and reads a velocity of 0. Setting values works at any time, also before the body
// is in a world. Units: world units, seconds, kilograms; angular velocity in radians per second about its axis.
// Every body is swept along its motion each step, so a fast one does not pass through what lies in its path.

#include "Engine/Core/Math.hpp"
#include "Engine/Scene/Component.hpp"

namespace Engine {

class Collider3D;

enum class BodyType3D {
    Dynamic,
    Kinematic,
};

enum class ForceMode3D {
    Force,   // newtons, applied over the next step
    Impulse, // newton-seconds, applied at the next step
};

class Rigidbody3D : public Component {
public:
    BodyType3D Type() const { return type_; }
    // Switching to kinematic stops the body: it reads velocity 0 from then on.
    void SetType(BodyType3D type);
    bool IsKinematic() const { return type_ == BodyType3D::Kinematic; }

    float Mass() const { return mass_; }
    void SetMass(float kilograms);
    // Linear and angular damping per second: each step multiplies the velocity by 1 / (1 + drag * step), so any drag,
    // however large, slows a body without turning it back. Defaults 0 and 0.05.
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Frozen, the body keeps its pose whatever pushes it (its velocity reads 0); contacts and triggers still report.
    bool Frozen() const { return frozen_; }
    void SetFrozen(bool frozen);

    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 radiansPerSecond);
    Vec3 Position() const;

    // Forces and impulses through the centre add up until the next step, which applies them once. Only dynamic,
    // unfrozen bodies take them.
    void AddForce(Vec3 force, ForceMode3D mode = ForceMode3D::Force);
    void AddTorque(Vec3 torque, ForceMode3D mode = ForceMode3D::Force);

    // The collider on this node, if any.
    Collider3D* Collider() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class World3D;

    bool Moving() const { return type_ == BodyType3D::Dynamic && !frozen_; }
    void Changed();

    BodyType3D type_ = BodyType3D::Dynamic;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    bool frozen_ = false;
    // Kept while there is no body in a world; the world reads and writes its own otherwise.
    Vec3 velocity_{0}, angularVelocity_{0};
    Vec3 force_{0}, impulse_{0}, torque_{0}, angularImpulse_{0};
};

} // namespace Engine
