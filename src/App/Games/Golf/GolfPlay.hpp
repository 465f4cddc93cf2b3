#pragma once
// The player's side of golf: the camera that frames the ball, the aim (a circle over the ball to pull back like a
// slingshot, the line and ring under the finger, the arrow at the ball), the orbit drag, the scenery that hides when
// it blocks the view, and the centre-screen message.

#include "App/Games/Golf/GolfRules.hpp"
#include "Engine/Physics3D/Physics3D.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Tween/Ease.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Events.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/TextView.hpp"

#include <functional>
#include <string>
#include <vector>

namespace Zintworks::Duomino::Golf {

class GolfLevelController;
class GolfCameraFadingBlock;

// Places the world's camera: at `point - distance + offset`, looking along `distance`, rolled half a turn when
// upside down (the players at the top of the phone), at once or over a timed move.
//
// With the match's canvas given, its view keeps the course at one size beside the canvas's widgets on every screen:
// `FieldOfView` is the vertical field of a canvas 1920 units tall (the 9:16 phone's and the wider screens'), and a
// taller canvas (a taller phone) widens it to the same units per degree. So the ball stands as large in its aim
// circle everywhere.
class GolfCamera final : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> View;
    Engine::Ref<Engine::Ui::Canvas> Canvas;
    float FieldOfView = 44;
    // What the last placement that took effect was given.
    Engine::Vec3 Point{0}, Distance{0, 0, 1}, Offset{0};
    bool UpsideDown = false;

    // Immediate with a duration of 0 (and none returned); otherwise a timeline that stores the arguments as it begins
    // and then moves and turns the camera together, for the caller to play or append.
    Engine::Timeline* LookAt(Engine::Vec3 point, Engine::Vec3 distance, Engine::Vec3 offset, bool upsideDown,
                             float duration, Engine::Ease ease = Engine::DefaultEase);
    // The camera's roll on the screen in degrees: 180 while upside down.
    float Roll() const;

    static Engine::Vec3 PositionFor(Engine::Vec3 point, Engine::Vec3 distance, Engine::Vec3 offset);
    static Engine::Quat RotationFor(Engine::Vec3 distance, bool upsideDown);
    // The vertical field of view in degrees for a canvas `canvasHeight` units tall.
    static float FieldOfViewFor(float degrees, float canvasHeight);
    // Fits the view's field to the canvas now; every frame does it too.
    void Fit();

protected:
    void OnStart() override;
    void OnFrame() override;
};

// The arrow at the ball, lying on the ground in the shot's direction: it fades in with the first tenth of the
// strength and pulses between white and the strength's colour.
class GolfAimArrow final : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> Sprite;
    Engine::Color TargetColor = Engine::Colors::White;
    float TargetAlpha = 0;

    void SetStrength(float strength);
    void Show(bool shown);
    // The shot's direction: the arrow's forward, on the ground.
    Engine::Vec3 Forward() const;

protected:
    void OnEnable() override;
    void OnFrame() override;
};

// The input area over the whole screen. A press on the aim circle (over the current ball) starts an aim that follows
// that finger alone; a press elsewhere drags the camera round the ball. Releasing an aim beyond the dead zone, after
// more than 0.2 s, shoots once; presses count only while input is enabled and the match runs.
class GolfInput final : public Engine::Component,
                        public Engine::Ui::PointerDownHandler,
                        public Engine::Ui::InitializeDragHandler,
                        public Engine::Ui::DragHandler,
                        public Engine::Ui::PointerUpHandler {
public:
    static constexpr float AimCircleWidth = 200;

    Engine::Ref<Engine::Node> AimCircle;
    Engine::Ref<Engine::Ui::ImageView> Circle;
    Engine::Ref<Engine::Node> PointerCircle;
    Engine::Ref<Engine::Ui::ImageView> PointerCircleImage;
    Engine::Ref<Engine::Node> PointerLine;
    Engine::Ref<Engine::Ui::ImageView> PointerLineScroll;
    Engine::Ref<Engine::Ui::Canvas> Canvas;
    // Whether the match runs; presses and moves count only then.
    std::function<bool()> Running;

    void Init(GolfLevelController& level, std::function<void(Engine::Vec3 direction, float strength)> onShoot);
    bool InputEnabled() const { return inputEnabled_; }
    void SetInputEnabled(bool enabled) { inputEnabled_ = enabled; }
    // Shows or hides the aim widgets as input is enabled: the circle over the ball at full size, the finger's ring
    // and line gone.
    void ShowAimInput();
    void SetEnabled(bool enabled);
    bool Aiming() const { return aimFinger_ >= 0; }
    float AimStrength() const { return aimStrength_; }

    void OnPointerDown(Engine::Ui::PointerEvent& event) override;
    void OnInitializeDrag(Engine::Ui::PointerEvent& event) override;
    void OnDrag(Engine::Ui::PointerEvent& event) override;
    void OnPointerUp(Engine::Ui::PointerEvent& event) override;

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    Engine::Vec2 ToLocal(const Engine::Ui::PointerEvent& event) const;
    // The current ball on the input area, or none.
    bool BallOnArea(Engine::Vec2& local) const;
    void UpdateAimInputPosition();
    void UpdateAimArrow(Engine::Vec2 pointer);
    void EndAim(bool shoot);
    void UpdateCamera(Engine::Vec2 pointer);
    void TurnCamera(float degrees);
    bool Live() const;

    Engine::Ref<GolfLevelController> level_;
    std::function<void(Engine::Vec3, float)> onShoot_;
    bool inputEnabled_ = false;
    int aimFinger_ = -1, cameraFinger_ = -1;
    float aimStrength_ = 0;
    double aimStartTime_ = 0;
    Engine::Vec2 aimPointer_{0};
    float lineScrollOffset_ = 0;
    bool cameraFirstDelta_ = true;
    Engine::Vec2 cameraLastPointer_{0};
    float spin_ = 0;
};

// Hides, frame by frame, the scenery that stands between the current ball and the camera.
class GolfCameraFadingBlockManager final : public Engine::Component {
public:
    Engine::Ref<GolfLevelController> Level;

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    // The one buffer of hits, made once.
    std::vector<Engine::Hit3D> hits_;
    std::vector<Engine::Ref<GolfCameraFadingBlock>> hidden_;
};

// The centre-screen message ("HOLE IN 3!"), turned to read upright for the player whose turn it is.
class GolfMessage final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::TextView> Label;
    Engine::Ref<GolfCamera> Camera;

    void ShowMessage(const std::string& message, float duration);
    bool Showing() const;

protected:
    void OnLateFrame() override;

private:
    Engine::Ref<Engine::Timeline> active_;
};

} // namespace Zintworks::Duomino::Golf
