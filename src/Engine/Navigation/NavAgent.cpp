/*
 * Walks a point along a planned path and keeps a scene node in step with it. Each frame takes in
 * an outside move of the node, then steps, then writes the node; writing first would overwrite the
 * outside move before it was noticed. Setting a destination or warping just raises planWanted_,
 * and the planning waits for Step, which asks the surface for a turn. The path is held as corners_
 * with nextCorner_, the index of the corner being walked to.
 */
#include "Engine/Navigation/NavAgent.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Navigation/NavSurface.hpp"

#include <cmath>

namespace Engine {

namespace {
// A destination that moves less than this keeps the path; a node that moves less than this was not moved.
constexpr float Hair = 1e-4f;

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

NavSurface* NavAgent::Surface() const {
    if (NavSurface* given = surface_.Get())
        return given->IsActiveAndEnabled() && !given->IsDestroying() ? given : nullptr;
    return NavSurface::Active();
}

void NavAgent::OnEnable() {
    position_ = Vec2(GetNode().WorldPosition());
    written_ = position_;
    hasWritten_ = FollowNode;
}

void NavAgent::Warp(Vec2 position) {
    if (!Finite(position))
        return;
    position_ = position;
    velocity_ = Vec2(0);
    corners_.clear();
    nextCorner_ = 0;
    status_ = NavPathStatus::NoPath;
    planWanted_ = hasDestination_;
    WriteNode();
}

bool NavAgent::SetDestination(Vec2 destination) {
    if (!Finite(destination) || !Surface())
        return false;
    // The comparison is with the destination last accepted, which small moves leave as it is, so a
    // slow drift still asks for a new path once it adds up to more than Hair.
    if (hasDestination_ && glm::length(destination - destination_) <= Hair)
        return true;
    destination_ = destination;
    hasDestination_ = true;
    planWanted_ = true;
    return true;
}

void NavAgent::ResetPath() {
    hasDestination_ = false;
    planWanted_ = false;
    corners_.clear();
    nextCorner_ = 0;
    status_ = NavPathStatus::NoPath;
}

Vec2 NavAgent::SteeringTarget() const {
    return nextCorner_ < corners_.size() ? corners_[nextCorner_] : position_;
}

float NavAgent::RemainingDistance() const {
    if (!hasDestination_)
        return 0;
    if (!HasPath())
        return std::numeric_limits<float>::infinity();
    float distance = 0;
    Vec2 at = position_;
    for (std::size_t i = nextCorner_; i < corners_.size(); ++i) {
        distance += glm::length(corners_[i] - at);
        at = corners_[i];
    }
    return distance;
}

NavPath NavAgent::CalculatePath(Vec2 target, const NavPathOptions& options) const {
    NavSurface* surface = Surface();
    if (!surface)
        return {};
    return surface->FindPath(position_, target, Radius, options);
}

void NavAgent::Plan(NavSurface& surface) {
    // An agent that cannot reach its destination goes as near as it can.
    NavPath path = surface.FindPath(position_, destination_, Radius, {.AllowPartial = true});
    status_ = path.Status;
    corners_ = std::move(path.Corners);
    // Corner 0 is where the agent stands, so walking starts towards corner 1. An empty path gives
    // 0, which is already past the end.
    nextCorner_ = corners_.size() > 1 ? 1 : corners_.size();
    plannedVersion_ = surface.Version();
    planWanted_ = false;
}

void NavAgent::Step(float seconds) {
    Vec2 before = position_;
    NavSurface* surface = Surface();
    if (surface && hasDestination_) {
        // Asking for the mesh also rebuilds it when obstacles moved; a new mesh may put a wall across the path.
        surface->Mesh(Radius);
        if (surface->Version() != plannedVersion_)
            planWanted_ = true;
        // The turn is asked for last, so an agent with nothing to plan does not ask. An agent
        // refused a turn keeps planWanted_ set and tries again at its next step.
        if (planWanted_ && surface->TakePlanTurn())
            Plan(*surface);
    }
    if (!surface || !hasDestination_ || IsStopped || !(seconds > 0) || !HasPath()) {
        velocity_ = Vec2(0);
        return;
    }
    float budget = Speed * seconds;
    float remaining = RemainingDistance();
    if (remaining - StoppingDistance < budget)
        budget = std::max(0.0f, remaining - StoppingDistance);
    // Movement left over at a corner carries on towards the next: with a budget of 0.35 and a
    // corner 0.2 away, the agent lands on the corner and goes 0.15 further. The division is
    // reached only with length above a positive budget, so it cannot be by zero.
    while (budget > 0 && nextCorner_ < corners_.size()) {
        Vec2 toCorner = corners_[nextCorner_] - position_;
        float length = glm::length(toCorner);
        if (length <= budget) {
            position_ = corners_[nextCorner_++];
            budget -= length;
        } else {
            position_ += toCorner * (budget / length);
            budget = 0;
        }
    }
    velocity_ = (position_ - before) / seconds;
}

void NavAgent::TakeNodeMove() {
    if (!FollowNode)
        return;
    Vec2 at = Vec2(GetNode().WorldPosition());
    if (hasWritten_ && glm::length(at - written_) > Hair)
        Warp(at);
}

void NavAgent::WriteNode() {
    if (!FollowNode || !IsActiveAndEnabled())
        return;
    Node& node = GetNode();
    node.SetWorldPosition(Vec3(position_, node.WorldPosition().z));
    // Read back from the node rather than copied from position_, so that rounding in the node's
    // transform is not taken for an outside move by TakeNodeMove.
    written_ = Vec2(node.WorldPosition());
    hasWritten_ = true;
}

void NavAgent::OnFrame() {
    TakeNodeMove();
    Step(Time::Delta());
    WriteNode();
}

} // namespace Engine
