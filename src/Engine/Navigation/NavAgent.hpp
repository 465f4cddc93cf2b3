#pragma once
// NavAgent: a walker on a NavSurface. It keeps its own position in the plane, plans a path to its destination and
// walks it at its speed each frame; a game steers its character towards the agent's position. It plans again when the
// destination moves, when it is warped, and when the surface's mesh changes. With FollowNode it writes its position
// to its node, and a move of the node by anyone else counts as a warp. World units, seconds of game time.

#include "Engine/Navigation/NavMesh.hpp"
#include "Engine/Scene/Component.hpp"

#include <cstdint>
#include <limits>
#include <vector>

namespace Engine {

class NavSurface;

class NavAgent : public Component {
public:
    // Units a second along the path.
    float Speed = 3.5f;
    // Picks the surface's mesh for this size: the agent keeps this far from walls and obstacles.
    float Radius = 0.25f;
    // The agent stops when the rest of its path is this short.
    float StoppingDistance = 0;
    // A stopped agent keeps its path and destination but does not move.
    bool IsStopped = false;
    bool FollowNode = true;

    // The surface it walks: the one given while it lives (none while it is disabled), else the first enabled one.
    void SetSurface(NavSurface* surface) { surface_ = surface; }
    NavSurface* Surface() const;

    Vec2 Position() const { return position_; }
    // Puts the agent at `position` at once. The destination stays, and the path is planned again from there.
    void Warp(Vec2 position);

    // Asks for a path to `destination`, planned at the agent's next step. A destination within a hair of the
    // current one keeps the current path. False, and nothing asked, without a surface or for a point that is not
    // finite.
    bool SetDestination(Vec2 destination);
    bool HasDestination() const { return hasDestination_; }
    // Forgets the destination and the path: the agent stands.
    void ResetPath();

    // Whether a new path has been asked for and not yet planned. The agent walks its old path meanwhile.
    bool PathPending() const { return hasDestination_ && planWanted_; }
    bool HasPath() const { return status_ != NavPathStatus::NoPath && !corners_.empty(); }
    NavPathStatus PathStatus() const { return status_; }
    // The corners of the current path, the first being where the agent stood when it was planned.
    const std::vector<Vec2>& Corners() const { return corners_; }
    // The corner the agent walks towards now (its position when it has arrived or has no path).
    Vec2 SteeringTarget() const;
    // The length of the rest of the path from the agent's position: 0 without a destination, +infinity while there
    // is a destination but no path to walk (none planned yet, or none to be had).
    float RemainingDistance() const;
    // The last step's movement over its time, units a second.
    Vec2 Velocity() const { return velocity_; }

    // A path from the agent's position on its surface, found now and not kept.
    NavPath CalculatePath(Vec2 target, const NavPathOptions& options = {}) const;

    // One frame's worth: plan when needed and allowed, then walk `seconds`. OnFrame calls it with the frame time.
    void Step(float seconds);

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void Plan(NavSurface& surface);
    void TakeNodeMove();
    void WriteNode();

    Ref<NavSurface> surface_;
    Vec2 position_{0};
    Vec2 destination_{0};
    bool hasDestination_ = false;
    bool planWanted_ = false;
    NavPathStatus status_ = NavPathStatus::NoPath;
    std::vector<Vec2> corners_;
    std::size_t nextCorner_ = 0;
    std::uint64_t plannedVersion_ = 0;
    Vec2 velocity_{0};
    Vec2 written_{0};
    bool hasWritten_ = false;
};

} // namespace Engine
