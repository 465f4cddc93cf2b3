/*
 * Turns touches into shots and keeps the view and the screen's widgets in step with the ball. A
 * press on the aim circle or elsewhere claims one finger for an aim or a camera drag; each frame
 * the held aim is turned into a strength and an arrow direction, and the release passes both to
 * the shoot callback. The aim is worked out relative to the camera, which in turn may swing with
 * the aim through GolfCamera::LookAt. Scenery hiding and the message's roll run in the late frame
 * and read the ball and camera from there.
 */
#include "App/Games/Golf/GolfPlay.hpp"

#include "App/Games/Golf/Golf.hpp"
#include "App/Games/Golf/GolfCourseKit.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Scene/Node.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Ui/Rect.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino::Golf {

using namespace Engine;

namespace {

constexpr Vec3 Up{0, 1, 0};

// Drops the height and returns a unit vector, or zero for a vector that is zero or vertical.
// Callers test the length of the result for that case.
Vec3 Flat(Vec3 v) {
    const Vec3 flat{v.x, 0, v.z};
    const float length = glm::length(flat);
    return length > 0.00001f ? flat / length : Vec3(0);
}

// Brings an angle into [-180, 180): 270 becomes 450, then 90 after fmod, and returns as -90. The
// correction is needed because fmod keeps the sign of a negative input.
float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0)
        degrees += 360;
    return degrees - 180;
}

} // namespace

// --- Camera
// ------------------------------------------------------------------------------------------------------------

Vec3 GolfCamera::PositionFor(Vec3 point, Vec3 distance, Vec3 offset) {
    // The distance runs from the camera to the point, so it is subtracted: a point at the origin
    // with distance (0, -5, 10) puts the camera at (0, 5, -10).
    return point - distance + offset;
}

// The look direction ignores the offset, so an offset shifts the view without turning it.
Quat GolfCamera::RotationFor(Vec3 distance, bool upsideDown) {
    const float length = glm::length(distance);
    const Vec3 look = length > 0.00001f ? distance / length : Vec3(0);
    return LookRotation(look, upsideDown ? -Up : Up);
}

// Scales the tangent of the half angle, not the angle, since the visible height grows with the
// tangent. For 44 degrees on a 2400 unit canvas, tall is 1.25 and the result is about 53.6.
// Canvases shorter than the reference stay at 44.
float GolfCamera::FieldOfViewFor(float degrees, float canvasHeight) {
    const float tall = std::max(1.0f, canvasHeight / Ui::Canvas::DefaultReference.y);
    return 2 * std::atan(std::tan(degrees * DegToRad / 2) * tall) * RadToDeg;
}

// Without a view or a canvas the view's own field is left as it was.
void GolfCamera::Fit() {
    Camera* view = View.Get();
    const Ui::Canvas* canvas = Canvas.Get();
    if (view && canvas)
        view->FieldOfView = FieldOfViewFor(FieldOfView, canvas->Size().y);
}

void GolfCamera::OnStart() {
    Fit();
}

void GolfCamera::OnFrame() {
    Fit();
}

float GolfCamera::Roll() const {
    return UpsideDown ? 180.0f : 0.0f;
}

Timeline* GolfCamera::LookAt(Vec3 point, Vec3 distance, Vec3 offset, bool upsideDown, float duration, Ease ease) {
    const Vec3 position = PositionFor(point, distance, offset);
    const Quat rotation = RotationFor(distance, upsideDown);
    // Written as a negation so that a NaN duration also places the camera at once.
    if (!(duration > 0)) {
        GetNode().SetWorldPosition(position);
        GetNode().SetLocalRotation(rotation);
        Point = point;
        Distance = distance;
        Offset = offset;
        UpsideDown = upsideDown;
        return nullptr;
    }
    Ref<GolfCamera> self = *this;
    // Shared by both callbacks below: the first fills it when the flight begins, the second reads
    // it on every step. Taking the pose here instead would make a flight appended after another
    // one jump back to where the camera stood when it was built.
    auto from = std::make_shared<std::pair<Vec3, Quat>>(Vec3(0), Quat(1, 0, 0, 0));
    Timeline& flight = Tweens::Sequence(*this);
    flight.AppendCallback([self, from, point, distance, offset, upsideDown] {
        if (!self)
            return;
        *from = {self->GetNode().WorldPosition(), self->GetNode().LocalRotation()};
        // The fields take the target's values at the start of the flight, so a LookAt built from
        // them midway works from the destination, and Roll() flips at once.
        self->Point = point;
        self->Distance = distance;
        self->Offset = offset;
        self->UpsideDown = upsideDown;
    });
    flight.Append(Tweens::FromTo(*this, 0.0f, 1.0f, duration, [self, from, position, rotation](const float& t) {
                      if (!self)
                          return;
                      self->GetNode().SetWorldPosition(glm::mix(from->first, position, t));
                      self->GetNode().SetLocalRotation(glm::slerp(from->second, rotation, t));
                  }).Ease(ease));
    return &flight;
}

// --- Arrow
// -------------------------------------------------------------------------------------------------------------

void GolfAimArrow::OnEnable() {
    // Clears what the last aim left and draws it straight away, so a newly shown arrow starts
    // invisible instead of flashing its old colour.
    TargetAlpha = 0;
    TargetColor = Colors::White;
    OnFrame();
}

// Reaches full opacity at a strength of 0.1, so 0.05 gives half. The current colour is passed as
// the fallback for a strength that fits no colour range.
void GolfAimArrow::SetStrength(float strength) {
    TargetAlpha = Clamp01(strength / 0.1f);
    TargetColor = StrengthColor(strength, TargetColor);
}

void GolfAimArrow::Show(bool shown) {
    if (GetNode().ActiveSelf() != shown)
        GetNode().SetActive(shown);
}

Vec3 GolfAimArrow::Forward() const {
    return Flat(GetNode().WorldRotation() * Vec3(0, 0, -1));
}

void GolfAimArrow::OnFrame() {
    SpriteRenderer* sprite = Sprite.Get();
    if (!sprite)
        return;
    // A triangle wave from 0 up to 1 and back, repeating whenever three times the clock grows by
    // 2.
    const float t = 1 - std::abs(std::fmod(3 * static_cast<float>(Time::Now()), 2.0f) - 1);
    // The tint stays opaque because the fade is carried by the sprite's separate Alpha.
    sprite->Tint = Colors::White.Lerp(TargetColor, t).WithAlpha(1);
    sprite->Alpha = TargetAlpha;
}

// --- Input
// -------------------------------------------------------------------------------------------------------------

void GolfInput::Init(GolfLevelController& level, std::function<void(Vec3, float)> onShoot) {
    level_ = level;
    onShoot_ = std::move(onShoot);
    if (GolfAimArrow* arrow = level.AimArrow.Get())
        arrow->Show(false);
}

// The one test for whether touches count. An unset Running counts as a running match, while a
// missing level or current ball blocks input.
bool GolfInput::Live() const {
    return inputEnabled_ && (!Running || Running()) && level_ && level_->CurrentBall();
}

// Unlike SetInputEnabled, which changes only the flag, this also brings the widgets in line with
// it.
void GolfInput::SetEnabled(bool enabled) {
    inputEnabled_ = enabled;
    ShowAimInput();
}

void GolfInput::ShowAimInput() {
    const bool shown = inputEnabled_;
    for (Node* node : {AimCircle.Get(), PointerCircle.Get(), PointerLine.Get()})
        if (node && node->ActiveSelf() != shown)
            node->SetActive(shown);
    UpdateAimInputPosition();
    if (Node* circle = AimCircle.Get())
        circle->SetLocalScale(1);
    for (Node* node : {PointerCircle.Get(), PointerLine.Get()})
        if (node)
            node->SetLocalScale(0);
}

Vec2 GolfInput::ToLocal(const Ui::PointerEvent& event) const {
    return Vec2(GetNode().InverseTransformPoint(event.WorldPosition));
}

// Goes from the world to screen pixels, to the canvas plane, to this node's local space, which is
// the space ToLocal gives for touches. When it returns false, local is untouched.
bool GolfInput::BallOnArea(Vec2& local) const {
    const GolfBall* ball = level_ ? level_->CurrentBall() : nullptr;
    const GolfCamera* camera = level_ ? level_->Camera.Get() : nullptr;
    const Camera* view = camera ? camera->View.Get() : nullptr;
    const Ui::Canvas* canvas = Canvas.Get();
    if (!ball || !view || !canvas)
        return false;
    const Vec3 world = ball->GetNode().WorldPosition();
    // Behind the camera a point has no place on the screen.
    if (glm::dot(world - view->GetNode().WorldPosition(), view->GetNode().WorldRotation() * Vec3(0, 0, -1)) <= 0)
        return false;
    const Vec2 pixels = view->WorldToScreen(world);
    local = Vec2(GetNode().InverseTransformPoint(canvas->ScreenToWorld(pixels)));
    return true;
}

void GolfInput::UpdateAimInputPosition() {
    Vec2 local;
    if (Node* circle = AimCircle.Get(); circle && BallOnArea(local))
        circle->SetLocalPosition(Vec3(local, 0));
}

void GolfInput::OnPointerDown(Ui::PointerEvent& event) {
    // One finger at a time: while an aim or a camera drag is held, further presses are ignored.
    if (!Live() || aimFinger_ >= 0 || cameraFinger_ >= 0)
        return;
    const Vec2 p = ToLocal(event);
    Node* circle = AimCircle.Get();
    if (circle && circle->ActiveInHierarchy() &&
        glm::distance(p, Vec2(circle->LocalPosition())) <= AimCircleWidth / 2) {
        aimFinger_ = event.FingerId;
        aimStartTime_ = Time::RealNow();
        // Shown before UpdateAimArrow, because enabling the arrow resets the alpha and colour that
        // the update then sets.
        if (GolfAimArrow* arrow = level_->AimArrow.Get())
            arrow->Show(true);
        aimPointer_ = p;
        UpdateAimArrow(p);
        return;
    }
    cameraFinger_ = event.FingerId;
    lineScrollOffset_ = 0;
    cameraFirstDelta_ = true;
}

void GolfInput::OnInitializeDrag(Ui::PointerEvent& event) {
    // Without the threshold the pull follows the finger from its first movement.
    event.UseDragThreshold = false;
}

void GolfInput::OnDrag(Ui::PointerEvent& event) {
    if (!Live())
        return;
    // An aim only stores the position. OnFrame does the work, so a finger held still keeps the
    // line scrolling and the camera swinging.
    if (event.FingerId == aimFinger_)
        aimPointer_ = ToLocal(event);
    else if (event.FingerId == cameraFinger_)
        UpdateCamera(ToLocal(event));
}

void GolfInput::OnPointerUp(Ui::PointerEvent& event) {
    // Not gated by Live(), so a finger lifted while paused still gives up its claim; EndAim checks
    // Live() before it shoots.
    if (event.FingerId == aimFinger_) {
        EndAim(true);
    } else if (event.FingerId == cameraFinger_) {
        cameraFinger_ = -1;
        cameraFirstDelta_ = true;
    }
}

void GolfInput::OnDisable() {
    if (aimFinger_ >= 0)
        EndAim(false);
    cameraFinger_ = -1;
}

void GolfInput::EndAim(bool shoot) {
    // Strength and hold time are read before the state is cleared, and the state is cleared before
    // onShoot_ runs, so code called from there already sees no aim.
    const float strength = aimStrength_;
    const double held = Time::RealNow() - aimStartTime_;
    aimFinger_ = -1;
    aimStrength_ = 0;
    GolfAimArrow* arrow = level_ ? level_->AimArrow.Get() : nullptr;
    // Comes from the arrow as last updated; the release position itself is not used.
    const Vec3 direction = arrow ? arrow->Forward() : Vec3(0);
    if (arrow)
        arrow->Show(false);
    // The direction is either a unit vector or zero, so 0.5 merely tells the two apart. A shot
    // returns without resetting the widgets; a refused one puts them back to rest below.
    if (shoot && Live() && strength > 0 && held > 0.2 && glm::length(direction) > 0.5f && onShoot_) {
        onShoot_(direction, strength);
        return;
    }
    ShowAimInput();
}

void GolfInput::UpdateAimArrow(Vec2 p) {
    Node* circle = AimCircle.Get();
    GolfAimArrow* arrow = level_ ? level_->AimArrow.Get() : nullptr;
    GolfCamera* camera = level_ ? level_->Camera.Get() : nullptr;
    GolfBall* ball = level_ ? level_->CurrentBall() : nullptr;
    if (!circle || !arrow || !camera || !ball)
        return;
    const Vec2 c(circle->LocalPosition());
    const float length = glm::distance(c, p);
    aimStrength_ = Duomino::Golf::AimStrength(length, AimCircleWidth);
    circle->SetLocalScale(AimCircleScale(length));

    // The arrow points away from the finger as the player sees it: a finger straight below the ball aims straight
    // ahead of the camera. The rolled view of the players at the top turns the drag round with it.
    const Vec3 forward = Flat(camera->GetNode().WorldRotation() * Vec3(0, 0, -1));
    const Vec3 right = glm::length(forward) > 0 ? glm::normalize(glm::cross(forward, Up)) : Vec3(1, 0, 0);
    // Points from the finger to the circle's centre, as a slingshot does. A finger 150 below gives
    // (0, 1), hence theta 90, yaw 0 and a shot along the camera's forward. With no pull the
    // direction is undefined, so straight ahead stands in.
    Vec2 v = length > 1e-3f ? (c - p) / length : Vec2(0, 1);
    if (camera->UpsideDown)
        v = -v;
    const float theta = std::atan2(v.y, v.x) * RadToDeg;
    Vec3 direction = right * v.x + forward * v.y;
    if (glm::length(direction) < 1e-4f)
        direction = forward;
    const Vec3 at = ball->GetNode().WorldPosition();
    // Lowers the arrow from the ball's centre to 0.03 above its underside, which keeps it just
    // clear of the ground.
    arrow->GetNode().SetWorldPosition(at - Vec3(0, GolfCourseKit::BallRadius - 0.03f, 0));
    arrow->GetNode().SetLocalRotation(LookRotation(glm::normalize(direction), Up));
    arrow->SetStrength(aimStrength_);

    const float eased = Clamp01(Evaluate(Ease::InSine, Clamp01(aimStrength_)));
    const float ringScale = 0.75f + 0.25f * eased;
    // Read after SetStrength, which has just set TargetColor for this strength.
    const Color colour = arrow->TargetColor.WithAlpha(0.75f);
    if (Node* ring = PointerCircle.Get()) {
        ring->SetLocalPosition(Vec3(p, 0));
        ring->SetLocalScale(ringScale);
        if (Ui::ImageView* image = PointerCircleImage.Get())
            image->Tint = colour;
    }
    if (Node* line = PointerLine.Get()) {
        line->SetLocalScale(Vec3(ringScale, 1, 1));
        // The line is centred between finger and circle and made as tall as their distance, so it
        // joins the two. It stands upright at theta 90, hence the -90; the extra half turn undoes
        // the flip of v for an upside-down camera.
        line->SetLocalPosition(Vec3((p + c) * 0.5f, 0));
        Ui::RectOf(*line).SetHeight(length);
        line->SetRotationZ(theta - 90 + (camera->UpsideDown ? 180.0f : 0.0f));
        lineScrollOffset_ += Time::Delta() * 1.25f * Clamp01(aimStrength_);
        if (Ui::ImageView* scroll = PointerLineScroll.Get()) {
            scroll->ScrollOffset = {0, -lineScrollOffset_};
            scroll->Tint = colour;
        }
    }

    // Aiming far to the side swings the camera round behind the aim.
    const float yaw = WrapDegrees(90 - theta);
    if (std::abs(yaw) > 25 && aimStrength_ > 0.1f) {
        // Grows from 0 at 25 degrees to 1 at 180. An aim 90 degrees to the side gives about 0.42,
        // a turn of some 50 degrees per second. The arrow is set relative to the camera, so the
        // swing goes on while the finger stays there.
        const float k = Clamp01((std::abs(yaw) - 25) / 155);
        if (k > 0.05f)
            TurnCamera((yaw > 0 ? 1.0f : -1.0f) * k * 120 * Time::Delta());
    }
}

// Orbits Point by turning the distance about the vertical axis, which keeps the camera's height
// and range. The zero duration applies it at once, so turns add up from frame to frame.
void GolfInput::TurnCamera(float degrees) {
    GolfCamera* camera = level_ ? level_->Camera.Get() : nullptr;
    if (!camera)
        return;
    // Positive turns clockwise seen from above: the view swings to the right.
    const Vec3 turned = glm::angleAxis(-degrees * DegToRad, Up) * camera->Distance;
    camera->LookAt(camera->Point, turned, camera->Offset, camera->UpsideDown, 0);
}

void GolfInput::UpdateCamera(Vec2 pointer) {
    // The first move of a drag only records where the finger is; otherwise the view would jump by
    // the gap from the previous drag's last position.
    if (cameraFirstDelta_) {
        cameraFirstDelta_ = false;
        cameraLastPointer_ = pointer;
        return;
    }
    const GolfCamera* camera = level_ ? level_->Camera.Get() : nullptr;
    // A drag of 100 units turns the view by 20 degrees, with the sign reversed for an upside-down
    // view.
    float angle = (pointer.x - cameraLastPointer_.x) * 0.2f;
    if (camera && camera->UpsideDown)
        angle = -angle;
    TurnCamera(angle);
    cameraLastPointer_ = pointer;
}

void GolfInput::OnFrame() {
    if (!Live()) {
        // Paused, or no longer the players' aim: a held aim is let go without a shot, a drag is dropped.
        if (aimFinger_ >= 0)
            EndAim(false);
        cameraFinger_ = -1;
        return;
    }
    // The ball or the camera may have moved, so the circle is placed first; the aim below measures
    // the pull from its position.
    UpdateAimInputPosition();
    if (aimFinger_ >= 0) {
        UpdateAimArrow(aimPointer_);
    } else if (Node* circle = AimCircle.Get()) {
        spin_ = std::fmod(spin_ + 30 * Time::Delta(), 360.0f);
        circle->SetRotationZ(spin_);
    }
}

// --- Scenery in the way
// ------------------------------------------------------------------------------------------------

void GolfCameraFadingBlockManager::OnCreate() {
    hits_.reserve(8);
    hidden_.reserve(8);
}

void GolfCameraFadingBlockManager::OnLateFrame() {
    GolfLevelController* level = Level.Get();
    GolfCamera* camera = level ? level->Camera.Get() : nullptr;
    GolfBall* ball = level ? level->CurrentBall() : nullptr;
    // Last frame's scenery is shown again before the early returns, so nothing stays hidden once
    // the ball or camera is gone. What still blocks the view is hidden again below.
    for (const Ref<GolfCameraFadingBlock>& block : hidden_)
        if (block)
            block->SetShown(true);
    hidden_.clear();
    if (!camera || !ball)
        return;
    const Vec3 from = ball->GetNode().WorldPosition();
    const Vec3 to = camera->GetNode().WorldPosition();
    const float distance = glm::distance(from, to);
    if (!(distance > 0.001f))
        return;
    // Casts from the ball to slightly past the camera, taking up to 8 hits into the reused buffer.
    Physics3D::RaycastAll(from, (to - from) / distance, distance * 1.05f, {}, hits_, 8);
    for (const Hit3D& hit : hits_) {
        if (!hit.Collider)
            continue;
        // The collider may sit on a child of the block. A block with several colliders can enter
        // the list more than once, which only repeats the same SetShown call.
        if (auto* block = hit.Collider->GetNode().GetInParents<GolfCameraFadingBlock>(); block) {
            block->SetShown(false);
            hidden_.emplace_back(*block);
        }
    }
}

// --- Message
// -----------------------------------------------------------------------------------------------------------

void GolfMessage::ShowMessage(const std::string& message, float duration) {
    Ui::TextView* label = Label.Get();
    if (!label)
        return;
    // Stops the earlier message first, or its closing callback would hide the new one partway
    // through.
    if (Timeline* running = active_.Get())
        running->Kill();
    Node& node = label->GetNode();
    label->SetText(message);
    node.SetActive(true);
    node.SetLocalScale(0);
    Ref<Node> held = node;
    Timeline& show = Tweens::Sequence(*this);
    // The duration counts only the time at full size: with 2 the message is on screen for 3,
    // including half a unit each to grow and shrink.
    show.Append(Tweens::Scale(node, 1.0f, 0.5f).Ease(Ease::OutBack))
        .AppendInterval(duration)
        .Append(Tweens::Scale(node, 0.0f, 0.5f))
        .AppendCallback([held] {
            if (held)
                held->SetActive(false);
        });
    active_ = show;
}

// Stays true through the growing and shrinking, until the final callback switches the node off.
bool GolfMessage::Showing() const {
    const Ui::TextView* label = Label.Get();
    return label && label->GetNode().ActiveSelf();
}

void GolfMessage::OnLateFrame() {
    // The roll goes on the label's parent, apart from the scale that ShowMessage animates on the
    // label itself.
    if (Ui::TextView* label = Label.Get())
        label->GetNode().Parent()->SetRotationZ(Camera ? Camera->Roll() : 0.0f);
}

} // namespace Zintworks::Duomino::Golf
