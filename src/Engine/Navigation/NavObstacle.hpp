#pragma once
// NavObstacle: a box or a circle that follows its node and is cut out of every enabled NavSurface's mesh while the
// obstacle is enabled. Moving, turning or resizing it rebuilds the meshes once some point of its outline has moved
// by more than its threshold. Sizes are in the node's local units (its world scale applies); the threshold is in world
// units.

#include "Engine/Navigation/NavArea.hpp"
#include "Engine/Scene/Component.hpp"

#include <cstdint>
#include <vector>

namespace Engine {

class NavObstacle : public Component {
public:
    NavObstacle() = default;
    explicit NavObstacle(NavShape shape) : Shape(shape) {}
    ~NavObstacle() override;

    // The footprint in the node's local space: centre offset, box size and turn, or circle radius.
    NavShape Shape = NavShape::Box({0, 0}, {1, 1});
    // Changes that move no point of the outline further than this leave the meshes as they are, so a jittering
    // obstacle costs nothing.
    float MoveThreshold = 0.05f;

    void SetBox(Vec2 size, Vec2 center = {0, 0}) { Shape = NavShape::Box(center, size); }
    void SetCircle(float radius, Vec2 center = {0, 0}) { Shape = NavShape::Circle(center, radius); }

    // The footprint in world space now.
    NavShape WorldShape() const;
    // Whether some point of `now` lies further than the threshold from where it was in `carved`.
    bool Differs(const NavShape& carved, const NavShape& now) const;

    // The enabled obstacles, in the order they were enabled, and a count that grows whenever that list changes.
    static const std::vector<NavObstacle*>& Enabled();
    static std::uint64_t EnabledVersion();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();
    bool listed_ = false;
};

} // namespace Engine
