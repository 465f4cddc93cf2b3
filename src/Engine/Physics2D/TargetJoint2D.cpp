#include "Engine/Physics2D/TargetJoint2D.hpp"

#include "Engine/Physics2D/World2D.hpp"

#include <cmath>

namespace Engine {

void TargetJoint2D::OnEnable() {
    if (World2D* world = World2D::For(GetNode()))
        world->Add(*this);
}

void TargetJoint2D::OnDisable() {
    if (world_)
        world_->Remove(*this);
}

Vec2 TargetJoint2D::Target() const {
    return targetSet_ ? target_ : Vec2(GetNode().TransformPoint(Vec3(anchor_, 0)));
}

void TargetJoint2D::SetTarget(Vec2 worldPoint) {
    if (!std::isfinite(worldPoint.x) || !std::isfinite(worldPoint.y))
        return;
    target_ = worldPoint;
    targetSet_ = true;
    if (joint_) // at once, so a body asleep at its old target wakes
        static_cast<b2MouseJoint*>(joint_)->SetTarget({worldPoint.x, worldPoint.y});
}

void TargetJoint2D::SetAnchor(Vec2 localPoint) {
    anchor_ = localPoint;
    dirty_ = true; // the joint is made again around the new point
}

void TargetJoint2D::SetMaxForce(float newtons) {
    maxForce_ = std::max(0.0f, newtons);
}

void TargetJoint2D::SetFrequency(float hertz) {
    frequency_ = std::max(0.0f, hertz);
}

void TargetJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = std::max(0.0f, ratio);
}

} // namespace Engine
