// What pool draws and plays: the balls rolling, shrinking into pockets and pulsing, the cues, the prediction's
// lines, the camera's zoom, the hints and the sounds.
#include "App/Games/Pool/Pool.hpp"

#include "App/Match/MatchArt.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Scene/Node.hpp"
#include "Systems/Sounds.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino::Pool {

using namespace Engine;

namespace {

constexpr float Pi = 3.14159265f;

SpriteRenderer* ArtOf(const Ref<Node>& node) {
    return node ? node->Get<SpriteRenderer>() : nullptr;
}

} // namespace

Color BallTint(BallColor color) {
    switch (color) {
    case BallColor::Red: return MatchArt::SwatchOf(PlayerColor::Red).Face;
    case BallColor::Blue: return MatchArt::SwatchOf(PlayerColor::Blue).Face;
    case BallColor::Green: return MatchArt::SwatchOf(PlayerColor::Green).Face;
    case BallColor::Yellow: return MatchArt::SwatchOf(PlayerColor::Yellow).Face;
    case BallColor::Black: return Color::Rgba(0, 0, 0, 1);
    case BallColor::White: return Color::Rgba(1, 1, 1, 1);
    }
    // Reached only by a value outside the cases above; the magenta makes it stand out.
    return Color::Rgba(1, 0, 1, 1);
}

// --- The balls ------------------------------------------------------------------------------------------------------

void PoolBallView::Fall(Vec2 pocket) {
    // A second call during a fall is ignored, so the fall neither restarts nor changes pocket.
    if (falling_ || !Ball)
        return;
    falling_ = true;
    fallTime_ = 0;
    // Kept because the falling view moves between this point and the pocket and no longer follows
    // the ball.
    fallFrom_ = Vec2(Ball->GetNode().WorldPosition());
    pocket_ = pocket;
}

// Ends a fall, running or finished. The direct OnLateFrame call puts the view at the ball's
// present place and full size at once, so the ball should be back on its spot before this is
// called.
void PoolBallView::Restore() {
    falling_ = false;
    GetNode().SetActive(true);
    GetNode().SetLocalScale(1);
    OnLateFrame();
}

void PoolBallView::ShowHighlight(PlayerColor player) {
    if (!Ring)
        return;
    Ring->SetActive(true);
    if (SpriteRenderer* ring = ArtOf(Ring))
        ring->Tint = MatchArt::SwatchOf(player).Face;
    // Zero starts the ring's clock, or restarts it if the ring is already showing; OnLateFrame
    // runs it from there.
    ringTime_ = 0;
}

void PoolBallView::OnLateFrame() {
    // The view outlives its ball by at most one late frame: with the ball gone it removes its own
    // node.
    if (!Ball) {
        GetNode().Destroy();
        return;
    }
    const float dt = Time::Delta();
    const float r = Ball->Radius();
    Vec2 at{Ball->GetNode().WorldPosition()};
    float scale = 1;
    if (falling_) {
        fallTime_ += dt;
        const float t = std::min(1.0f, fallTime_ / FallSeconds);
        scale = 1 - t;
        // The position runs 1.6 times as fast as the shrinking: the view reaches the pocket at t =
        // 0.625, still at 0.375 of its size, and shrinks away there.
        at = glm::mix(fallFrom_, pocket_, std::min(1.0f, 1.6f * t));
        if (t >= 1) {
            // The fall is closed and the node hidden before OnFallen, so a callback that calls
            // Restore has the last word.
            falling_ = false;
            GetNode().SetActive(false);
            if (OnFallen)
                OnFallen(*Ball);
            return;
        }
    } else if (r > 0) {
        // Rolling on the bed (+z) without slipping: the side facing the camera runs ahead of the centre.
        const Vec3 v = Ball->Body().Velocity();
        // The turning rate in radians per second about an axis across the motion: v = (0, 5.5)
        // with r = 0.55 gives 10 about x.
        const Vec3 spin{v.y / r, -v.x / r, 0};
        // The threshold avoids dividing by a zero rate for a resting ball. Normalizing each time
        // keeps rounding errors from building up in turn_.
        if (const float rate = glm::length(spin); rate > 1e-4f)
            turn_ = glm::normalize(glm::angleAxis(rate * dt, spin / rate) * turn_);
    }
    GetNode().SetWorldPosition(Vec3(at, 0));
    if (Body)
        Body->SetLocalScale(scale);
    if (Shine)
        Shine->SetLocalScale(scale);
    if (Shadow) {
        // Lit from above the table's centre: the shadow falls outwards.
        const float out = glm::length(at);
        const Vec2 away = out > 0.00001f ? at / out : Vec2(0);
        // The outward part grows from 0.05 near the centre to 0.13 at 18 units, on top of a fixed
        // offset. At (0, 18) the shadow sits at (0.06, 0.03).
        Shadow->SetLocalPosition(Vec3((0.05f + 0.08f * out / 18.0f) * away + Vec2(0.06f, -0.1f), 0));
        Shadow->SetLocalScale(scale);
    }
    PlaceMarks(at, r, scale);

    // A negative ringTime_ means no ring. t starts at -0.4, so the ring holds scale 1.5 at full
    // alpha for 0.5 s, then grows to 2.5 while fading, and is switched off at 1.75 s.
    if (ringTime_ >= 0 && Ring) {
        ringTime_ += dt;
        const float t = (ringTime_ - 0.5f) / 1.25f;
        if (t >= 1) {
            ringTime_ = -1;
            Ring->SetActive(false);
        } else {
            Ring->SetLocalScale(1.5f + std::max(0.0f, t));
            if (SpriteRenderer* ring = ArtOf(Ring))
                ring->Alpha = 1 - std::max(0.0f, t);
        }
    }
}

void PoolBallView::PlaceMarks(Vec2, float r, float scale) {
    // The two marks of the ball's texture sit at opposite poles; each shows while its pole faces the camera (-z),
    // foreshortened towards the rim.
    for (std::size_t k = 0; k < Marks.size(); ++k) {
        Node* mark = Marks[k].Get();
        if (!mark)
            continue;
        const Vec3 pole = turn_ * Vec3(0, 0, k == 0 ? -1.0f : 1.0f);
        // The small margin hides a mark just before it is edge-on, when its width would be next to
        // nothing.
        const bool facing = pole.z < -0.05f;
        if (mark->ActiveSelf() != facing)
            mark->SetActive(facing);
        if (!facing)
            continue;
        const Vec2 flat{pole.x, pole.y};
        // The direction from the ball's centre to the mark. With the pole at the centre there is
        // no such direction, so 0 is used.
        const float radial = glm::length(flat) > 1e-5f ? std::atan2(flat.y, flat.x) * 180 / Pi : 0;
        mark->SetLocalPosition(Vec3(0.92f * r * scale * flat, 0));
        mark->SetRotationZ(radial);
        // The node's x axis has been turned to point outwards, so squeezing x flattens the mark
        // towards the rim. A pole at (0.6, 0, -0.8) sits 0.552 r from the centre at 0.8 of its
        // width.
        mark->SetLocalScale(Vec3(-pole.z * scale, scale, 1));
        // The mark's own turn about its pole, seen from the camera.
        const Vec3 up = turn_ * Vec3(0, k == 0 ? 1.0f : -1.0f, 0);
        // An unturned mark has its up at 90 degrees, so subtracting 90 gives the turn away from
        // upright.
        const float upAngle = std::atan2(up.y, up.x) * 180 / Pi - 90;
        if (Node* art = mark->ChildCount() > 0 ? &mark->Child(0) : nullptr) {
            // The parent already turns by radial for the squeeze; taking it off here leaves the
            // picture turned by upAngle in all.
            art->SetRotationZ(upAngle - radial);
            // Full alpha until -pole.z drops below a third, then a fade, so the mark does not
            // vanish abruptly at the rim.
            if (auto* sprite = art->Get<SpriteRenderer>())
                sprite->Alpha = std::clamp(-pole.z * 3.0f, 0.0f, 1.0f);
        }
    }
}

// --- The cues, the prediction and the camera ---------------------------------------------------------------------

void PoolCue::SetPower(float power) {
    // Clamped first, so the cue sprite never slides past either anchor.
    power_ = std::clamp(power, 0.0f, 1.0f);
    if (CueSprite)
        CueSprite->SetLocalPosition(Vec2{glm::mix(MinPowerAnchorX, MaxPowerAnchorX, power_), 0});
}

void PoolCue::SetFocusOnBall(const PoolBall& ball) {
    GetNode().SetWorldPosition(Vec2(ball.GetNode().WorldPosition()));
}

void PoolShotPredictor::SetVisible(bool visible) {
    // Remembered for UpdateBouncePoints, which may run while the predictor is hidden and must not
    // switch its lines on. The bounce lines show only when both flags are set.
    visible_ = visible;
    for (LineRenderer* line : {WhiteLine.Get(), BlackLine.Get()})
        if (line)
            line->SetEnabled(visible);
    for (LineRenderer* line : {BounceWhiteLine.Get(), BounceBlackLine.Get()})
        if (line)
            line->SetEnabled(visible && bounceVisible_);
    if (Circle)
        Circle->SetEnabled(visible);
}

void PoolShotPredictor::UpdatePoints(Vec2 from, Vec2 to, float power) {
    const Color colour = MinPowerColor.Lerp(MaxPowerColor, std::clamp(power, 0.0f, 1.0f));
    for (LineRenderer* line : {WhiteLine.Get(), BlackLine.Get()})
        if (line)
            line->Points = {Vec3(from, 0), Vec3(to, 0)};
    if (WhiteLine)
        WhiteLine->Style.StartColor = WhiteLine->Style.EndColor = colour;
    // The bounce line takes its colour here because UpdateBouncePoints is not given the power. The
    // black lines keep their own colour.
    if (BounceWhiteLine)
        BounceWhiteLine->Style.StartColor = BounceWhiteLine->Style.EndColor = colour;
    if (Circle) {
        Circle->GetNode().SetWorldPosition(Vec3(to, 0));
        Circle->Tint = colour;
    }
}

void PoolShotPredictor::UpdateBouncePoints(Vec2 from, Vec2 to, bool visible) {
    // Kept so that a later SetVisible(true) does not bring back a bounce line that this aim does
    // not have.
    bounceVisible_ = visible;
    for (LineRenderer* line : {BounceWhiteLine.Get(), BounceBlackLine.Get()})
        if (line) {
            line->Points = {Vec3(from, 0), Vec3(to, 0)};
            line->SetEnabled(visible_ && visible);
        }
}

void PoolShotPredictor::SetDefaultCircle() {
    if (Circle)
        Circle->SetSprite(Assets::Sprite("PoolGhost"));
}

void PoolShotPredictor::SetXCircle() {
    if (Circle)
        Circle->SetSprite(Assets::Sprite("PoolGhostX"));
}

// Also cancels a running ZoomBack, which would otherwise overwrite the new factor in the next late
// frame.
void PoolCameraController::SetZoomOutFactor(float factor) {
    factor_ = factor;
    backTime_ = -1;
}

void PoolCameraController::ZoomBack(float seconds) {
    backFrom_ = factor_;
    // The lower bound keeps OnLateFrame from dividing by zero when asked to zoom back at once.
    backSeconds_ = std::max(0.01f, seconds);
    backTime_ = 0;
}

void PoolCameraController::OnLateFrame() {
    if (backTime_ >= 0) {
        backTime_ += Time::Delta();
        const float t = std::min(1.0f, backTime_ / backSeconds_);
        // Falls evenly from the factor held at the call: from 0.8 over 2 s it is 0.6 after 0.5 s.
        factor_ = backFrom_ * (1 - t);
        if (t >= 1)
            backTime_ = -1;
    }
    if (Camera)
        Camera->HalfHeight = BaseHalfHeight + PoolLayout::MaxZoomOut * std::clamp(factor_, 0.0f, 1.0f);
}

// --- The hints -----------------------------------------------------------------------------------------------------

void PoolAimHint::Play() {
    GetNode().SetActive(true);
    // time_ below zero means not playing. Resetting hideTime_ as well lets Play call off a fade
    // that Hide has begun.
    time_ = 0;
    hideTime_ = -1;
    if (Hand)
        Hand->Alpha = 0;
}

void PoolAimHint::Hide() {
    // Ignored when the hint is not playing or is already fading, so repeated calls do not restart
    // the fade.
    if (time_ < 0 || hideTime_ >= 0)
        return;
    hideTime_ = 0;
    // The fade starts from the present alpha, so hiding a half-visible hand causes no jump.
    hideFrom_ = Hand ? Hand->Alpha : 0;
}

void PoolAimHint::OnFrame() {
    if (time_ < 0 || !Hand)
        return;
    const float dt = Time::Delta();
    // While hiding, the hand stays where it is and only fades, over 0.5 s; then the node is
    // switched off until the next Play.
    if (hideTime_ >= 0) {
        hideTime_ += dt;
        Hand->Alpha = hideFrom_ * std::max(0.0f, 1 - hideTime_ / 0.5f);
        if (hideTime_ >= 0.5f) {
            time_ = -1;
            GetNode().SetActive(false);
        }
        return;
    }
    time_ = std::fmod(time_ + dt, 5.0f);
    // Out along the half circle below the cue ball in 2 s, back in 2 s, then a fade and a rest.
    const float t = time_;
    const float along = t < 2 ? -1 + t : t < 4 ? 1 - (t - 2) : -1;
    // Turns along from -1..1 into 180..360 degrees: the hand starts at (-3, 0), passes (0, -3) at
    // 1 s and reaches (3, 0) at 2 s.
    const float theta = along * Pi / 2 + 3 * Pi / 2;
    Hand->GetNode().SetLocalPosition(Vec2{3 * std::cos(theta), 3 * std::sin(theta)});
    // Fades in over 0.3 s, stays full until 4 s, is gone by 4.5 s and rests unseen until the loop
    // wraps at 5 s.
    Hand->Alpha = t < 0.3f ? t / 0.3f : t < 4 ? 1 : t < 4.5f ? 1 - (t - 4) / 0.5f : 0;
}

void PoolShootHint::Play() {
    GetNode().SetActive(true);
    time_ = 0;
    if (Hand)
        Hand->Alpha = 0;
}

// Destroys the node, so unlike PoolAimHint this hint cannot be played again once hidden.
void PoolShootHint::Hide() {
    time_ = -1;
    GetNode().Destroy();
}

void PoolShootHint::OnFrame() {
    if (time_ < 0 || !Hand)
        return;
    time_ = std::fmod(time_ + Time::Delta(), 5.0f);
    const float t = time_;
    Node& hand = Hand->GetNode();
    // One 5 s loop of a press, drag and release: the hand shrinks from 1.25 to 1 as it fades in at
    // the top, waits, drags down, waits at the bottom, then grows and fades as if lifted.
    if (t < 0.5f) {
        hand.SetLocalPosition(TopAnchor);
        hand.SetLocalScale(1.25f - 0.25f * t / 0.5f);
        Hand->Alpha = t / 0.5f;
    } else if (t < 1.25f) {
        hand.SetLocalPosition(TopAnchor);
        hand.SetLocalScale(1);
        Hand->Alpha = 1;
    } else if (t < 3.25f) {
        // A cubic ease-out: halfway through the 2 s drag the hand has covered 0.875 of the way.
        // Scale and alpha carry over from the hold before it.
        const float u = (t - 1.25f) / 2, eased = 1 - (1 - u) * (1 - u) * (1 - u);
        hand.SetLocalPosition(glm::mix(TopAnchor, BottomAnchor, eased));
    } else if (t < 4.0f) {
        hand.SetLocalPosition(BottomAnchor);
    } else if (t < 4.5f) {
        const float u = (t - 4) / 0.5f;
        hand.SetLocalScale(1 + 0.25f * u);
        Hand->Alpha = 1 - u;
    } else {
        Hand->Alpha = 0;
    }
}

// --- The sounds ------------------------------------------------------------------------------------------------------

namespace {

using ZintTools::Sounds;

bool Heads() {
    return Random::Shared().Chance(0.5f);
}

} // namespace

// Squaring the power makes soft shots much quieter: half power plays at a quarter of the volume.
void PoolSounds::PlayCueBallHit(float power) {
    Sounds::Play(Heads() ? Assets::Sound("PoolCueHit1") : Assets::Sound("PoolCueHit2"), power * power, 1);
}

void PoolSounds::PlayBreak() {
    Sounds::Play(Heads() ? Assets::Sound("PoolBreak1") : Assets::Sound("PoolBreak2"), 1, 1);
    // The break's clatter stands for the rack's first contacts.
    blockedFor_ = 0.45f;
}

void PoolSounds::PlayBallHit(float speed) {
    if (blockedFor_ > 0)
        return;
    // Speed 1 or less is silent and 13 or more is full volume. The cut below drops hits up to
    // about 2.2, so balls that barely touch make no sound.
    const float volume = std::clamp((speed - 1) / 12, 0.0f, 1.0f);
    if (volume <= 0.1f)
        return;
    const int pick = Random::Shared().Range(0, 3);
    Sounds::Play(pick == 0   ? Assets::Sound("PoolBallHit1")
                 : pick == 1 ? Assets::Sound("PoolBallHit2")
                             : Assets::Sound("PoolBallHit3"),
                 volume, 1);
}

void PoolSounds::PlayBallInPocket() {
    Sounds::Play(Heads() ? Assets::Sound("PoolPocket1") : Assets::Sound("PoolPocket2"), 1, 1);
}

void PoolSounds::PlayTurnSwitch() {
    Sounds::Play(Assets::Sound("PoolTurn"), 1, 1);
}

void PoolSounds::OnFrame() {
    // May end slightly below zero, which PlayBallHit treats as no longer blocked.
    if (blockedFor_ > 0)
        blockedFor_ -= Time::RealDelta();
}

} // namespace Zintworks::Duomino::Pool
