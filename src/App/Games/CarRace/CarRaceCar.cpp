/*
 * Builds a race car as a tree of nodes and runs it through the match. In each physics step the
 * throttle and wished heading go through CarPhysics, and the resulting force, velocity and angle
 * are written back to the body and node. Contacts feed the same car: other cars raise an event,
 * wall lines start a push-off clock, and lap triggers go to the lap counter. The sound and skid
 * mark components only read the car's speed and drift once per frame and smooth or delay what they
 * make of them. The drawing orders set at build time are repeated when the car changes road
 * height, so the two places must agree.
 */
#include "App/Games/CarRace/CarRaceCar.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Core/Persistence.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/Tweens.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino::CarRace {

using namespace Engine;

namespace {
// Makes one trail that starts switched off; CarRaceSkidMarks turns it on. Both ends share one
// colour and differ only in alpha, so a mark fades out without changing hue.
TrailRenderer& SkidTrail(Node& parent, const char* name, Vec2 at) {
    Node& node = parent.AddChild(name);
    node.SetLocalPosition(Vec3(at, 0));
    auto& trail = node.Add<TrailRenderer>();
    trail.Seconds = 1.6f;
    trail.MinDistance = 0.04f;
    trail.Emitting = false;
    trail.Style.StartWidth = trail.Style.EndWidth = 0.06f;
    trail.Style.StartColor = Color::Rgba(0.08f, 0.08f, 0.1f, 0.38f);
    trail.Style.EndColor = Color::Rgba(0.08f, 0.08f, 0.1f, 0);
    trail.SortingOrder = 5;
    return trail;
}
} // namespace

// --- Lap tracker --------------------------------------------------------------------------------------------------

CarRaceCar* CarRaceLapTracker::Car() const {
    return Get<CarRaceCar>();
}

// The counter judges the entry from the collider's index and world position. A wrong-way result
// carries the forward direction, which is passed on to the listener. Both callbacks are optional,
// and the wrong-way one runs before the lap one.
void CarRaceLapTracker::Enter(const CarRaceLapCollider& collider) {
    const auto result = laps_.Enter(collider.Index, Vec2(collider.GetNode().WorldPosition()));
    if (result.WrongWay) {
        Log::Info("<color=red>OPPOSITE DIRECTION</color>");
        if (OnOppositeDirectionDetected)
            OnOppositeDirectionDetected(*this, *result.WrongWay);
    }
    if (result.LapCompleted && OnLapCompleted)
        OnLapCompleted(*this);
}

void CarRaceLapTracker::OnTriggerBegin(const Contact2D& contact) {
    if (!contact.Other)
        return;
    // Triggers without a CarRaceLapCollider on their node are ignored.
    if (auto* collider = contact.Other->GetNode().Get<CarRaceLapCollider>())
        Enter(*collider);
}

// --- Car ----------------------------------------------------------------------------------------------------------

CarRaceCar& CarRaceCar::Build(Node& parent, const CarSpec& spec, float grip, float speedScale) {
    Wiring wiring;
    Node& root = parent.AddChild(std::string("Car_") + spec.Id);
    auto& body = root.Add<Rigidbody2D>();
    // The track is seen from above, so gravity would drag the car down the screen.
    body.SetGravityScale(0);
    body.SetMass(1);
    // Damping alone brings a car to rest once the match stops driving it.
    body.SetDrag(0.6f);
    body.SetAngularDrag(3);
    // Drive writes the heading from Angle, so a hit must not spin the body by itself.
    body.SetFixedRotation(true);
    auto& collider = root.Add<BoxCollider2D>();
    collider.SetSize({Width, Length});
    collider.SetMaterial({.Friction = 0.2f, .Bounce = 0.3f});

    auto& car = root.Add<CarRaceCar>();
    car.Id = spec.Id;
    car.BlueCarSprite = spec.BlueSprite;
    car.RedCarSprite = spec.RedSprite;
    car.CarRating = spec.CarRating;
    // The map scales the top speed but not the acceleration. Grip works on the drift factor below:
    // at grip 0.5 a factor of 0.9 becomes 1 - 0.1 * 0.5 = 0.95, and at grip 1 it stays 0.9.
    car.MaxSpeed = spec.MaxSpeed * speedScale;
    car.Acceleration = spec.Acceleration;
    // Less grip keeps more of the sideways speed.
    car.DriftFactor = 1 - (1 - spec.DriftFactor) * grip;
    car.Body = body;
    car.Collider = collider;

    // SetZ finds this node by the name "Shadow". The layers from bottom to top are trails 5,
    // shadow 8, body sprite 10 and arrow 12, and SetZ repeats these numbers.
    Node& shadow = root.AddChild("Shadow");
    shadow.SetLocalPosition(Vec3(0.03f, -0.04f, 0));
    auto& shadowSprite = shadow.Add<SpriteRenderer>();
    shadowSprite.SetSprite(Assets::Sprite("CarRaceCarShadow"));
    shadowSprite.Size = {Width * 1.25f, Length * 1.15f};
    shadowSprite.SortingOrder = 8;

    Node& spriteNode = root.AddChild("Sprite");
    auto& sprite = spriteNode.Add<SpriteRenderer>();
    sprite.SetSprite(Assets::Sprite(spec.BlueSprite));
    sprite.Size = {Width * 1.15f, Length * 1.1f};
    sprite.SortingOrder = 10;
    car.Sprite = sprite;

    Node& front = root.AddChild("FrontAnchor");
    front.SetLocalPosition(Vec3(0, Length / 2, 0));
    car.FrontAnchor = front;

    // The arrow sits 0.57 ahead of an anchor at the car's centre, so turning the anchor swings the
    // arrow around the car.
    Node& arrowAnchor = root.AddChild("DirectionArrowAnchor");
    Node& arrowNode = arrowAnchor.AddChild("DirectionArrow");
    arrowNode.SetLocalPosition(Vec3(0, Length * 0.95f, 0));
    auto& arrow = arrowNode.Add<SpriteRenderer>();
    arrow.SetSprite(Assets::Sprite("CarRaceArrow"));
    arrow.Size = {0.22f, 0.2f};
    arrow.SortingOrder = 12;
    car.DirectionArrowAnchor = arrowAnchor;
    car.DirectionArrow = arrow;

    Node& skids = root.AddChild("SkidMarks");
    auto& marks = skids.Add<CarRaceSkidMarks>();
    marks.Line1 = SkidTrail(skids, "Line1", {-Width * 0.36f, -Length * 0.34f});
    marks.Line2 = SkidTrail(skids, "Line2", {Width * 0.36f, -Length * 0.34f});

    // The audio component looks for its car among its parents, so it has to stay below the car's
    // node.
    root.AddChild("Audio").Add<CarRaceCarAudio>();
    root.Add<CarRaceLapTracker>();
    return car;
}

// Only the body sprite changes here; the arrow takes the new colour at the next
// UpdateDirectionArrow.
void CarRaceCar::SetPlayerColor(PlayerColor color) {
    playerColor_ = color;
    if (Sprite)
        Sprite->SetSprite(Assets::Sprite(color == PlayerColor::Blue ? BlueCarSprite : RedCarSprite));
}

// Switching control off also takes the body out of the simulation. Both velocities are cleared so
// that the car does not shoot off with its old speed when it is switched on again. Angle and the
// inputs are kept.
void CarRaceCar::SetIsControllable(bool controllable) {
    controllable_ = controllable;
    if (!Body)
        return;
    Body->SetSimulated(controllable);
    if (!controllable) {
        Body->SetVelocity(Vec2(0));
        Body->SetAngularVelocity(0);
    }
}

Vec2 CarRaceCar::Velocity() const {
    return Body ? Body->Velocity() : Vec2(0);
}

// Projects the velocity on the heading. A car facing (0, 1) and moving at (1, 2) has a forward
// part of (0, 2) and a sideways part of (1, 0).
Vec2 CarRaceCar::GetForwardVelocity() const {
    const Vec2 forward = Forward();
    return forward * glm::dot(forward, Velocity());
}

Vec2 CarRaceCar::GetOrthogonalVelocity() const {
    const Vec2 right = Right();
    return right * glm::dot(right, Velocity());
}

// Ranges from 0 (straight ahead or backwards) to 1 (fully sideways); a velocity of (1, 2) facing
// (0, 1) gives 1 / 2.24, about 0.45. The test for speed avoids dividing by zero at rest.
float CarRaceCar::GetDriftAmount() const {
    const float speed = Speed();
    return speed > 0 ? glm::length(GetOrthogonalVelocity()) / speed : 0.0f;
}

// Takes the node's rotation over into Angle, wrapped to a positive turn: -90 becomes 270 and 450
// becomes 90. Drive steers from Angle and overwrites the node's rotation, so after turning the
// node from outside call this, or the next step snaps the car back.
void CarRaceCar::ResetAngle() {
    float angle = std::fmod(GetNode().WorldRotationZ(), 360.0f);
    if (angle < 0)
        angle += 360;
    Angle = angle;
}

// The anchor is turned in world space, so the arrow shows the wished heading whatever way the car
// points. The arrow art lies along +Y while atan2 counts from +X, hence the 90 degrees taken off:
// a wish of (0, 1) gives 90 - 90 = 0. A wish of almost no length has no direction and hides the
// arrow.
void CarRaceCar::UpdateDirectionArrow() {
    if (DirectionArrowAnchor) {
        const Vec2 d = SteeringDirection;
        const bool steering = glm::dot(d, d) > 1e-10f;
        if (steering)
            DirectionArrowAnchor->SetWorldRotationZ(std::atan2(d.y, d.x) * RadToDeg - 90);
        DirectionArrowAnchor->SetActive(steering);
    }
    if (DirectionArrow)
        DirectionArrow->Tint = AppConfig::Instance().GetColor(playerColor_);
}

void CarRaceCar::SetActiveRoadColliders(Collider2D* c1, Collider2D* c2, Collider2D* c3, Collider2D* c4) {
    if (!Collider)
        return;
    // The old lines are switched off before the new ones are switched on, so a line in both sets
    // ends up solid. Lines never passed in here keep the collision setting they had.
    for (auto& old : roadColliders_)
        if (old)
            Physics2D::IgnoreCollision(*Collider, *old, true);
    Collider2D* next[4] = {c1, c2, c3, c4};
    for (int i = 0; i < 4; ++i) {
        roadColliders_[static_cast<std::size_t>(i)] = next[i] ? Ref<Collider2D>(*next[i]) : Ref<Collider2D>();
        if (next[i])
            Physics2D::IgnoreCollision(*Collider, *next[i], false);
    }
}

// Moves only the sprite in depth and lifts all drawn parts by the same amount, which keeps their
// order among themselves. At z = -0.5 the trails go to 25, the shadow to 28, the body to 30 and
// the arrow to 32; at z = 0 they return to the values from Build.
void CarRaceCar::SetZ(float z) {
    if (!Sprite)
        return;
    Node& node = Sprite->GetNode();
    const Vec3 at = node.LocalPosition();
    node.SetLocalPosition(Vec3(at.x, at.y, z));
    // Raised road draws over the ground, so a car on it must too.
    const int lift = z < -0.1f ? 20 : 0;
    Sprite->SortingOrder = 10 + lift;
    if (DirectionArrow)
        DirectionArrow->SortingOrder = 12 + lift;
    if (auto* marks = GetInChildren<CarRaceSkidMarks>()) {
        if (marks->Line1)
            marks->Line1->SortingOrder = 5 + lift;
        if (marks->Line2)
            marks->Line2->SortingOrder = 5 + lift;
    }
    if (Node* shadow = GetNode().Find("Shadow"))
        if (auto* sprite = shadow->Get<SpriteRenderer>())
            sprite->SortingOrder = 8 + lift;
}

void CarRaceCar::OnStart() {
    // Without this the first Drive would start from angle 0 instead of the rotation the car was
    // placed with.
    ResetAngle();
}

void CarRaceCar::OnPhysicsStep() {
    if (!controllable_ || !(IsMatchRunning ? IsMatchRunning() : Match.Started()))
        return;
    Drive();
}

// Angle is the running heading: it goes into the step and comes back turned, and the node follows
// it. Velocity and angle are updated even with no throttle, so a coasting car still steers and
// loses sideways speed.
void CarRaceCar::Drive() {
    if (!Body)
        return;
    const CarPhysics physics{MaxSpeed, Acceleration, DriftFactor};
    const auto step =
        physics.Run(Body->Velocity(), Angle, Body->Mass(), AccelerationInput, SteeringDirection, RubberbandingMaxSpeed);
    if (AccelerationInput != 0)
        Body->AddForce(step.Force);
    Body->SetVelocity(step.Velocity);
    Angle = step.Angle;
    GetNode().SetWorldRotationZ(Angle);
}

// A hit on a car is reported and leaves the wall clock alone. Touching a new wall line restarts
// the clock, even while another line is still touched.
void CarRaceCar::OnContactBegin(const Contact2D& contact) {
    if (!contact.Other)
        return;
    if (auto* other = contact.Other->GetNode().Get<CarRaceCar>()) {
        OnCollisionWithCar.Invoke(other);
        return;
    }
    if (dynamic_cast<EdgeCollider2D*>(contact.Other))
        wallCollisionEnterTime_ = Time::RealNow();
}

// Pushes the car from the contact point towards its centre, at most once per WallPushSeconds. With
// a touch at 10.0 s the first push comes just after 10.5 s, and the restarted clock allows the
// next one half a second later.
void CarRaceCar::OnContactStay(const Contact2D& contact) {
    if (!contact.Other || !Body || !dynamic_cast<EdgeCollider2D*>(contact.Other))
        return;
    const double now = Time::RealNow();
    if (now - wallCollisionEnterTime_ <= WallPushSeconds)
        return;
    const Vec2 away = Vec2(GetNode().WorldPosition()) - contact.Point;
    const float length = glm::length(away);
    // A contact point right on the centre gives no direction and would divide by zero.
    if (length > 1e-5f)
        Body->AddForce(away / length * WallPushForce);
    wallCollisionEnterTime_ = now;
}

// --- Audio --------------------------------------------------------------------------------------------------------

void CarRaceCarAudio::OnCreate() {
    car_ = GetInParents<CarRaceCar>() ? Ref<CarRaceCar>(*GetInParents<CarRaceCar>()) : Ref<CarRaceCar>();
    if (car_) {
        // The car's event keeps this handler, so it holds a Ref and checks it in case the
        // component is gone by then.
        Ref<CarRaceCarAudio> self = *this;
        car_->OnCollisionWithCar.Add([self](CarRaceCar* other) {
            if (self)
                self->OnCarCollision(other);
        });
    }
}

// Both loops start silent and keep running; OnFrame sets their volumes from then on.
void CarRaceCarAudio::OnStart() {
    UpdateVolume();
    PlayOptions loop{.Volume = 0, .Pitch = enginePitch_, .Loop = true, .Group = Group};
    engine_ = Audio::Play(Assets::Sound("CarRaceEngine"), loop);
    loop.Pitch = 1;
    drift_ = Audio::Play(Assets::Sound("CarRaceDrift"), loop);
}

// Loops do not end on their own, so they have to be stopped with the car.
void CarRaceCarAudio::OnDestroy() {
    engine_.Stop();
    drift_.Stop();
    collision_.Stop();
}

// Asked every frame, so the sound setting works in mid-race, but the gain is only written when it
// changes. The gain belongs to the group, which all race cars share.
void CarRaceCarAudio::UpdateVolume() {
    const bool enabled = Persistence::SoundEnabled().Value();
    // The first frame always applies the switch: the group's gain may have been left off by an earlier race.
    if (applied_ && enabled == soundsEnabled_)
        return;
    applied_ = true;
    soundsEnabled_ = enabled;
    Audio::SetGroupGain(Group, enabled ? 0.0f : -80.0f);
}

void CarRaceCarAudio::UpdateEngineAudio(float dt) {
    const float v = car_ ? car_->Speed() : 0.0f;
    engineVolume_ += (0.1f + 0.9f * Clamp01(v * 0.125f) - engineVolume_) * Clamp01(15 * dt);
    enginePitch_ += (std::clamp(v * 0.2f, 0.5f, 1.5f) - enginePitch_) * Clamp01(2 * dt);
}

// The target is twice the drift amount, so it can pass 1 and OnFrame caps it. Outside a started
// match the squeal fades out at a tenth of the usual rate.
void CarRaceCarAudio::UpdateDriftAudio(float dt) {
    if (car_ && car_->Match.Started())
        driftVolume_ += (2 * (car_ ? car_->GetDriftAmount() : 0.0f) - driftVolume_) * Clamp01(10 * dt);
    else
        driftVolume_ += (0 - driftVolume_) * Clamp01(dt);
}

// A knock still playing swallows further hits, so cars rubbing together do not stack sounds.
// Volume follows this car's speed: 4 gives 0.5.
void CarRaceCarAudio::OnCarCollision(CarRaceCar*) {
    if (collision_.IsPlaying())
        return;
    const float volume = (car_ ? car_->Speed() : 0.0f) * 0.125f;
    collision_ = Audio::Play(Assets::Sound("CarRaceCollision"), {.Volume = volume, .Group = Group});
}

void CarRaceCarAudio::OnFrame() {
    const float dt = Time::Delta();
    UpdateVolume();
    UpdateEngineAudio(dt);
    UpdateDriftAudio(dt);
    // The hum holds its breath on the pause dialog.
    const float hold = car_ && car_->Match.State() == GameState::Paused ? 0.0f : 1.0f;
    // The pause only mutes the output; the smoothed levels are left as they are, so the sound
    // comes back at its level.
    engine_.SetVolume(engineVolume_ * 0.55f * hold);
    engine_.SetPitch(enginePitch_);
    drift_.SetVolume(std::min(1.0f, driftVolume_) * 0.5f * hold);
}

// --- Skid marks ---------------------------------------------------------------------------------------------------

void CarRaceSkidMarks::OnStart() {
    if (auto* car = GetInParents<CarRaceCar>())
        car_ = *car;
    SetEmitting(false);
}

// SetEmitting is called on changes only. It restarts its delay each time, so calling it in every
// frame would keep putting the switch off at frames shorter than the delay.
void CarRaceSkidMarks::OnFrame() {
    const bool emitting = car_ && car_->GetDriftAmount() > DriftThreshold;
    if (emitting != emitting_) {
        emitting_ = emitting;
        SetEmitting(emitting);
    }
}

// Dropping the pending call first makes the last request win when the drift flickers around the
// threshold. IsEmitting therefore changes slightly ahead of the trails.
void CarRaceSkidMarks::SetEmitting(bool emitting) {
    Tweens::Kill(*this);
    Ref<CarRaceSkidMarks> self = *this;
    Tweens::DelayedCall(self, 0.02f, [self, emitting] {
        if (!self)
            return;
        if (self->Line1)
            self->Line1->Emitting = emitting;
        if (self->Line2)
            self->Line2->Emitting = emitting;
    });
}

} // namespace Zintworks::Duomino::CarRace
