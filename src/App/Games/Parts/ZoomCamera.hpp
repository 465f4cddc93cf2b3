#pragma once
// The zoom camera of the games that keep all their moving pieces on one screen (car race, blob shooter, bike race,
// die last). Each frame it centres the scene's orthographic camera on the mean of its targets and, while the farthest
// target lies outside an ellipse round the screen's centre, zooms out until that target sits on the ellipse:
//
//     auto& zoom = cameraNode.Add<ZoomCamera>();
//     zoom.Settings = {.BaseSize = 5.0f, .RadiusX = 3.25f, .RadiusY = 2.25f, .RadiiScaleWithSize = false};
//     zoom.SetTargets({blueCar.GetNode(), redCar.GetNode()});
//
// The ellipse's radii are given at the base size s0 (the fixed size, or the camera's size at the component's first
// frame) as rx = aspect x RadiusX (x s0 when the radii scale with it) and ry = RadiusY (x s0), each times the share of
// the screen the play takes along it where the chrome covers the rest (PlayShare). Once every target is
// back inside the base ellipse the size stays where it last was. The games differ only in the settings each hands it. A
// game whose arena fits the screen gives its Bounds, so that the view does not wander off it after the pieces. Main
// thread, once per frame (late, after the targets have moved).

#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Component.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace Zintworks::Duomino {

struct ZoomCameraSettings {
    enum class Move {
        Snap,     // straight to the wanted value
        Half,     // half of the way each frame
        PerSecond // the share clamp01(Rate x frame time) of the way each frame
    };
    // The base size; none takes the camera's size at the component's first frame.
    std::optional<float> BaseSize;
    float RadiusX = 0.65f, RadiusY = 0.55f;
    // The radii are multiplied by the base size (otherwise they are world units at the base size).
    bool RadiiScaleWithSize = true;
    Move PositionStep = Move::Snap;
    float PositionRate = 0;
    Move ZoomStep = Move::Snap;
    float ZoomRate = 0;
};

// A world rectangle, from its lower left to its upper right corner.
struct ZoomCameraArea {
    Engine::Vec2 Min{0}, Max{0};
};

class ZoomCamera final : public Engine::Component {
public:
    // Each game hands its own.
    ZoomCameraSettings Settings;
    // The camera it moves; the one on its node when unset.
    Engine::Ref<Engine::Camera> Camera;
    // Which targets may become the farthest one, besides the first of the list (the blob shooter's living tanks);
    // empty lets every target.
    std::function<bool(const Engine::Node&)> CanBeFarthest;
    // The world rectangle the view keeps to (an arena and its walls): along an axis where the view is narrower than
    // it, the view's centre stays where the view covers none of the outside; where the view is wider, it sits on the
    // rectangle's middle. None follows the targets' mean alone.
    using Area = ZoomCameraArea;
    std::optional<Area> Bounds;
    // The shares of the screen's width and height that the play takes, centred on the screen (a race's track between
    // the opaque bands of its chrome); none is the whole screen. The ellipse keeps to the same share of the play as it
    // would of a whole screen, so that as much of the world beyond the farthest target stays in sight.
    std::function<Engine::Vec2()> PlayShare;

    // Targets that are gone are skipped; no targets, no move.
    void SetTargets(std::vector<Engine::Ref<Engine::Node>> targets) { targets_ = std::move(targets); }
    const std::vector<Engine::Ref<Engine::Node>>& Targets() const { return targets_; }

    // The base size in use (after the first frame when it is read from the camera).
    float BaseSize() const { return baseSize_; }
    // The base ellipse's radii on the current screen (and in its play).
    Engine::Vec2 BaseRadii() const;

    // One frame of the camera's work with the frame time `dt`; the late frame calls it.
    void Step(float dt);
    void SetCameraPosition(Engine::Vec2 centre, float dt);
    // The centre the view may take at that half-height on the current screen, by Bounds.
    Engine::Vec2 KeepInBounds(Engine::Vec2 centre, float halfHeight) const;

    static bool IsPointInEllipse(float px, float py, float centerX, float centerY, float radiusX, float radiusY);
    // The ellipse's radius in the direction at that angle: rx ry / sqrt((rx sin)^2 + (ry cos)^2).
    static float GetEllipseRadiusAtAngle(float angleRadians, float radiusX, float radiusY);

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    Engine::Camera* Target() const;
    static float Approach(float from, float to, ZoomCameraSettings::Move step, float rate, float dt);

    std::vector<Engine::Ref<Engine::Node>> targets_;
    float baseSize_ = 5;
    bool baseRead_ = false;
};

} // namespace Zintworks::Duomino
