#pragma once
// TargetJoint2D: pulls a point of its node's dynamic body towards a world target with a damped spring of limited
// force, as a finger drags a piece. It needs a Rigidbody2D on the same node and acts while both are enabled.

#include "Engine/Core/Math.hpp"
#include "Engine/Scene/Component.hpp"

class b2Joint;

namespace Engine {

class World2D;

class TargetJoint2D : public Component {
public:
    // The world point the anchor is pulled to. Until set, the anchor's own position (so the body does not jump).
    Vec2 Target() const;
    void SetTarget(Vec2 worldPoint);
    // The pulled point, in the node's space (default its origin).
    Vec2 Anchor() const { return anchor_; }
    void SetAnchor(Vec2 localPoint);
    // The largest pull in newtons (default 10000).
    void SetMaxForce(float newtons);
    // The spring's frequency in hertz (default 5) and damping ratio (default 1, no overshoot).
    void SetFrequency(float hertz);
    void SetDampingRatio(float ratio);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class World2D;

    Vec2 target_{0};
    bool targetSet_ = false;
    Vec2 anchor_{0};
    float maxForce_ = 10000;
    float frequency_ = 5;
    float dampingRatio_ = 1;

    World2D* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    bool dirty_ = true;
};

} // namespace Engine
