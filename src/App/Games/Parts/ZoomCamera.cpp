/*
 * Keeps a group of moving nodes in view by moving a camera and changing its half-height. Step does
 * the work each late frame: it settles the base size, gathers the targets that still exist, moves
 * the camera, and only then measures the farthest target against an ellipse round the camera's new
 * position. Position and zoom both pass through Approach, each with its own step mode and rate.
 */
#include "App/Games/Parts/ZoomCamera.hpp"

#include "Engine/Core/Screen.hpp"
#include "Engine/Core/Time.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino {

using namespace Engine;
using Move = ZoomCameraSettings::Move;

Camera* ZoomCamera::Target() const {
    if (Camera)
        return Camera.Get();
    return Get<Engine::Camera>();
}

Vec2 ZoomCamera::BaseRadii() const {
    const float scale = Settings.RadiiScaleWithSize ? baseSize_ : 1.0f;
    Vec2 share{1, 1};
    // The lower limit of 0.05 keeps a tiny or zero share from making a radius zero, which the
    // ellipse test divides by.
    if (PlayShare)
        share = glm::clamp(PlayShare(), Vec2(0.05f), Vec2(1));
    return Vec2(Screen::Aspect() * Settings.RadiusX, Settings.RadiusY) * share * scale;
}

float ZoomCamera::Approach(float from, float to, Move step, float rate, float dt) {
    switch (step) {
    case Move::Snap: return to;
    case Move::Half: return from + (to - from) * 0.5f;
    // The clamp stops a long frame from overshooting: at rate 5, a frame of 0.1 s covers half the
    // way and one of 0.3 s lands exactly on the goal.
    case Move::PerSecond: return from + (to - from) * std::clamp(rate * dt, 0.0f, 1.0f);
    }
    return to;
}

bool ZoomCamera::IsPointInEllipse(float px, float py, float centerX, float centerY, float radiusX, float radiusY) {
    const float dx = (px - centerX) / radiusX, dy = (py - centerY) / radiusY;
    return dx * dx + dy * dy <= 1.0f;
}

float ZoomCamera::GetEllipseRadiusAtAngle(float angleRadians, float radiusX, float radiusY) {
    const float a = radiusX * std::sin(angleRadians), b = radiusY * std::cos(angleRadians);
    return radiusX * radiusY / std::sqrt(a * a + b * b);
}

void ZoomCamera::SetCameraPosition(Vec2 centre, float dt) {
    Engine::Camera* camera = Target();
    if (!camera)
        return;
    Node& node = camera->GetNode();
    const Vec3 at = node.WorldPosition();
    const float x = Approach(at.x, centre.x, Settings.PositionStep, Settings.PositionRate, dt);
    const float y = Approach(at.y, centre.y, Settings.PositionStep, Settings.PositionRate, dt);
    node.SetWorldPosition(Vec3(x, y, at.z));
}

Vec2 ZoomCamera::KeepInBounds(Vec2 centre, float halfHeight) const {
    if (!Bounds)
        return centre;
    const Vec2 half{halfHeight * Screen::Aspect(), halfHeight};
    for (int axis = 0; axis < 2; ++axis) {
        // Bounds from -10 to 10 with a half-view of 4 allow centres from -6 to 6. A half-view of
        // 12 gives low 2 and high -2, a range std::clamp must not be given, so the middle, 0, is
        // used.
        const float low = Bounds->Min[axis] + half[axis], high = Bounds->Max[axis] - half[axis];
        centre[axis] = low >= high ? (Bounds->Min[axis] + Bounds->Max[axis]) / 2 : std::clamp(centre[axis], low, high);
    }
    return centre;
}

void ZoomCamera::OnStart() {
    if (Engine::Camera* camera = Target(); camera && !Settings.BaseSize) {
        baseSize_ = camera->HalfHeight;
        baseRead_ = true;
    }
}

void ZoomCamera::OnLateFrame() {
    Step(Time::Delta());
}

void ZoomCamera::Step(float dt) {
    Engine::Camera* camera = Target();
    if (!camera)
        return;
    if (Settings.BaseSize)
        baseSize_ = *Settings.BaseSize;
    else if (!baseRead_) {
        // Covers a camera that OnStart did not find. It is read only once, because taking an
        // already zoomed size as the base would compound the zoom.
        baseSize_ = camera->HalfHeight;
        baseRead_ = true;
    }

    std::vector<const Node*> live;
    live.reserve(targets_.size());
    for (const auto& target : targets_)
        if (target)
            live.push_back(target.Get());
    if (live.empty())
        return;

    Vec2 centre{0};
    for (const Node* target : live)
        centre += Vec2(target->WorldPosition());
    centre /= static_cast<float>(live.size());
    // The bounds use the half-height from before this step's zoom. The unclamped mean stays in
    // centre and serves the distances below.
    SetCameraPosition(KeepInBounds(centre, camera->HalfHeight), dt);

    // The first target is the first candidate; a later one at least as far replaces it.
    const Node* farthest = live.front();
    float farthestDistance = glm::length(Vec2(farthest->WorldPosition()) - centre);
    for (std::size_t i = 1; i < live.size(); ++i) {
        // The filter only bars a target from being the farthest; it has still counted in the mean.
        if (CanBeFarthest && !CanBeFarthest(*live[i]))
            continue;
        const float distance = glm::length(Vec2(live[i]->WorldPosition()) - centre);
        if (distance >= farthestDistance) {
            farthest = live[i];
            farthestDistance = distance;
        }
    }

    const Vec2 cameraAt = Vec2(camera->GetNode().WorldPosition());
    const Vec2 target = Vec2(farthest->WorldPosition());
    const Vec2 radii = BaseRadii();
    if (IsPointInEllipse(target.x, target.y, cameraAt.x, cameraAt.y, radii.x, radii.y))
        return;
    const Vec2 v = target - cameraAt;
    const float r = GetEllipseRadiusAtAngle(std::atan2(v.y, v.x), radii.x, radii.y);
    // Scaled from the base size, not the current one: a target 6 away where the ellipse's radius
    // is 3 wants twice the base, so 10 for a base of 5. The result may be below the current size,
    // so the view also narrows as the target comes closer.
    const float wanted = glm::length(v) / r * baseSize_;
    camera->HalfHeight = Approach(camera->HalfHeight, wanted, Settings.ZoomStep, Settings.ZoomRate, dt);
}

} // namespace Zintworks::Duomino
