/*
 * Drives a tank, its weapon, its projectiles and their particle bursts. A tank's OnUpdate blends
 * stick or bot input into a move and an aim direction and hands the aim to its weapon, which
 * reloads and asks the game controller to spawn projectiles; OnFixedUpdate turns the move
 * direction into body velocity. A projectile flies until a trigger hit, its range or, for a bomb,
 * its target point ends it, then calls OnShot on what it struck and is handed back to the
 * controller. Init must run first on tank, weapon and projectile, since the later steps read the
 * configs and rest poses it stores.
 */
#include "App/Games/BlobShooter/BlobShooterPlayer.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Games/BlobShooter/BlobShooterGameController.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Render/AtlasTextures.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Systems/Sounds.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino::BlobShooter {

using namespace Engine;

namespace {

// Zero degrees lies along +x and angles grow counter-clockwise. Callers that turn a node subtract
// 90 because the art points up at rotation zero: an aim of (0, 1) gives 90 - 90 = 0.
float AngleDegrees(Vec2 v) {
    return glm::degrees(std::atan2(v.y, v.x));
}

// A vector too short to have a direction gives zero instead of a division by almost nothing, so
// two bodies at the same spot yield no push and no NaN.
Vec2 Unit(Vec2 v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Vec2(0);
}

// Turns counter-clockwise for positive degrees: (0, 1) by 90 becomes (-1, 0).
Vec2 Rotate(Vec2 v, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// An empty name means "show nothing" and switches the renderer off. A real name switches it on
// again, which a reused projectile needs because its sprite was disabled when it last burst.
void ShowSprite(SpriteRenderer* renderer, const std::string& name) {
    if (!renderer)
        return;
    if (name.empty()) {
        renderer->SetEnabled(false);
        return;
    }
    renderer->SetSprite(Assets::Sprite(name));
    renderer->SetEnabled(true);
}

// Looked up on each use and null when there is no controller, so every caller checks the result or
// falls back to a default.
BlobShooterGameController* Controller() {
    return BlobShooterGameController::Instance();
}

} // namespace

// --- Gun ------------------------------------------------------------------------------------------------------------

void BlobShooterGun::Init(const std::string& gunSprite, const std::string& reloadFillSprite, Color accentColor) {
    // A theme without a fill sprite gets the default one, tinted with the accent colour. A theme's
    // own fill is drawn in white tint so that its colours stay as painted.
    ShowSprite(Sprite.Get(), gunSprite);
    if (SpriteRenderer* fill = ReloadSpriteRenderer.Get()) {
        if (!reloadFillSprite.empty()) {
            ShowSprite(fill, reloadFillSprite);
            fill->Tint = Colors::White;
        } else {
            ShowSprite(fill, DefaultReloadSprite);
            fill->Tint = accentColor;
        }
        fill->Fill = FillMethod::Vertical;
    }
    UpdateReload(0);
    // This is the rest pose that recoil returns to, so it has to be taken while the gun is not
    // kicked back.
    InitialPosition = GetNode().LocalPosition();
}

// 0 is an empty bar just after a shot, 1 a gun ready to fire; values outside that range are
// clamped.
void BlobShooterGun::UpdateReload(float fillAmount) {
    if (SpriteRenderer* fill = ReloadSpriteRenderer.Get())
        fill->FillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
}

// --- Weapon ---------------------------------------------------------------------------------------------------------

void BlobShooterWeapon::Init(const BlobShooterWeaponConfig& config, PlayerColor color,
                             const BlobShooterPlayerThemeConfig& theme) {
    // The config and theme are kept as pointers, so both must outlive the weapon.
    Config = &config;
    Color = color;
    ThemeConfig = &theme;
    gunIndex_ = 0;
    // The timer counts down from a full reload, so a new weapon has to charge once before its
    // first shot.
    reloadTimer_ = config.ReloadDuration;
    GetNode().SetLocalPosition(Vec3(0));
    GetNode().SetLocalEuler(Vec3(0));
    GetNode().SetLocalScale(1);
    // Weapon types other than bomb and shotgun pass an empty fill name, which makes the gun fall
    // back to its default reload sprite in the accent colour.
    const std::string fill = config.Type == BlobShooterWeaponType::Bomb      ? theme.BombFillSprite
                             : config.Type == BlobShooterWeaponType::Shotgun ? theme.ShotgunFillSprite
                                                                             : std::string();
    for (auto& gun : Guns)
        if (gun)
            gun->Init(theme.GetGunSprite(config.Type), fill, theme.AccentColor);
    if (LineRenderer* line = AimLineRenderer.Get()) {
        // Stays hidden until the first OnUpdate that finds a gun and can place its end points.
        line->SetEnabled(false);
        line->Style.StartColor = theme.AccentColor.WithAlpha(0.75f);
        line->Style.EndColor = theme.AccentColor.WithAlpha(0.75f);
    }
    if (SpriteRenderer* missile = MissileSpriteRenderer.Get())
        ShowSprite(missile, theme.MissileProjectileSprite);
}

// Runs one frame of the weapon: draws the aim line, advances the reload if shouldCharge is set,
// and fires if shouldShoot is set and the reload is done. `aim` must have unit length, because it
// is multiplied by the range to place the line's end. The target is only passed on to the
// projectiles.
void BlobShooterWeapon::OnUpdate(Vec2 aim, bool shouldShoot, bool shouldCharge, BlobShooterPlayer* target) {
    if (!Config || Guns.empty())
        return;
    // Guns fire in turn; the reload timer is shared, so it paces the weapon as a whole and not
    // each barrel.
    BlobShooterGun* gun = Guns[static_cast<std::size_t>(gunIndex_) % Guns.size()].Get();
    if (!gun)
        return;
    // The multiplier comes from a pickup and can change in the middle of a reload. The running
    // timer is not rescaled, so the ratios below are clamped: 0.8 s left of a reload cut to 0.5 s
    // reads as an empty bar, not a negative one.
    const float reload = Config->ReloadDuration * ReloadDurationMultiplier;
    Node* spawn = gun->ProjectileSpawnPoint.Get();
    const Vec3 muzzle = spawn ? spawn->WorldPosition() : gun->GetNode().WorldPosition();

    if (LineRenderer* line = AimLineRenderer.Get()) {
        line->SetEnabled(true);
        const float range = Config->ProjectileConfig.Range;
        // Without an obstacle the line runs the full range. The loop cuts it at the first hit that
        // belongs to a shootable and passes over other colliders.
        Vec2 end = Vec2(muzzle) + aim * range;
        for (const Hit2D& hit : BlobShooterUtils::CircleCast(Vec2(muzzle), 0.1f, aim, range))
            if (hit.Collider && hit.Collider->GetNode().GetInParents<BlobShooterShootable>()) {
                end = hit.Point;
                break;
            }
        line->WorldSpace = true;
        line->Points = {Vec3(Vec2(gun->GetNode().WorldPosition()), 0), Vec3(end, 0)};
        // The line fades in as the shot comes ready.
        const float r = reload > 0 ? std::clamp(reloadTimer_ / reload, 0.0f, 1.0f) : 0.0f;
        line->Style.Alpha = 1 - r * 0.8f;
    }

    // Without charging the timer holds its value, and no shot leaves even if the reload had
    // finished.
    if (!shouldCharge)
        return;
    // The timer stops falling once it reaches zero or less, so waiting with a loaded gun does not
    // save up extra shots.
    if (reloadTimer_ > 0)
        reloadTimer_ -= Time::Delta();
    gun->UpdateReload(reload > 0 ? std::clamp(1 - reloadTimer_ / reload, 0.0f, 1.0f) : 1.0f);
    if (!shouldShoot || reloadTimer_ > 0)
        return;

    gun->UpdateReload(0);
    // Adding the reload instead of assigning it keeps the overshoot of the last frame, so the rate
    // of fire does not depend on frame length: a timer at -0.006 with a 1 s reload restarts at
    // 0.994.
    reloadTimer_ += reload;
    // Moves on to the next barrel now; `gun` still points to the one that fired, which the recoil
    // and blast below need.
    gunIndex_ = (gunIndex_ + 1) % static_cast<int>(Guns.size());
    BlobShooterGameController* controller = Controller();
    if (controller && ThemeConfig) {
        const int n = Config->ProjectilesPerShot;
        if (n <= 1) {
            controller->SpawnProjectile(Color, *Config, *ThemeConfig, muzzle, aim, target);
        } else {
            const float o = Config->BurstSpreadMaxPositionOffset;
            const float a = Config->BurstSpreadMaxAngleOffset;
            const Vec2 left = Rotate(aim, -a), right = Rotate(aim, a);
            for (int i = 0; i < n; ++i) {
                // Spreads the shots evenly from one edge of the fan to the other: three
                // projectiles get u = 0, 0.5 and 1. The division is sound because a single shot
                // took the branch above. A mixed direction can be shorter than one unit, and the
                // projectile normalises it before setting its velocity.
                const float u = std::clamp(static_cast<float>(i) / static_cast<float>(n - 1), 0.0f, 1.0f);
                const Vec3 position = glm::mix(muzzle + Vec3(-o, 0, 0), muzzle + Vec3(o, 0, 0), u);
                controller->SpawnProjectile(Color, *Config, *ThemeConfig, position, glm::mix(left, right, u), target);
            }
        }
    }

    // Recoil: the barrel kicks back along its length and returns.
    Node& gunNode = gun->GetNode();
    // A recoil still running is ended and the barrel put back first; otherwise quick shots would
    // each start from a displaced gun and it would creep away from its rest position.
    Tweens::Kill(gunNode);
    gunNode.SetLocalPosition(gun->InitialPosition);
    const Vec3 rest = gun->InitialPosition;
    Ref<Node> gunRef = gunNode;
    // The two yoyo loops are one move back and one move forward. The completion sets the exact
    // rest position, and the Ref guards against a gun destroyed meanwhile.
    Tweens::LocalMoveY(gunNode, rest.y - gun->RecoilOffset, gun->RecoilDuration)
        .Loops(2, LoopKind::Yoyo)
        .OnComplete([gunRef, rest] {
            if (gunRef)
                gunRef->SetLocalPosition(rest);
        });
    if (BlobShooterBurst* blast = gun->Blast.Get())
        blast->Play();

    if (SpriteRenderer* missile = MissileSpriteRenderer.Get()) {
        Node& node = missile->GetNode();
        Tweens::Kill(node);
        // The missile shown on the launcher jumps back to 0.4, waits 0.35 s, then slides to 0.7 in
        // another 0.35 s, so it looks reloaded 0.7 s after the shot.
        node.SetLocalPosition(Vec3(0, 0.4f, 0));
        Tweens::LocalMoveY(node, 0.7f, 0.35f).Delay(0.35f);
    }
    if (controller)
        controller->Sounds.PlaySound(controller->Sounds.ShotSoundConfig, Config->Type);
}

// --- Tank -----------------------------------------------------------------------------------------------------------

void BlobShooterPlayer::Init(PlayerColor color, const BlobShooterPlayerThemeConfig& theme,
                             Joysticks::Joystick* joystick, const BlobShooterWeaponConfig& weaponConfig,
                             const WeaponTemplate& weaponTemplate, int health, bool isBot) {
    GetNode().SetName("Player_" + ToString(color));
    Color = color;
    ThemeConfig = &theme;
    Health = health;
    IsBot = isBot;
    HasShield = false;
    // Red and yellow start facing down, the other colours up. The aim below has to match, as the
    // turret is turned from the aim and not from the body.
    GetNode().SetRotationZ(color == PlayerColor::Red || color == PlayerColor::Yellow ? 180.0f : 0.0f);
    aimDirection_ = color == PlayerColor::Red || color == PlayerColor::Yellow ? Vec2(0, -1) : Vec2(0, 1);
    if (Node* turret = TurretTransform.Get()) {
        // The template creates the weapon under the turret, so turning the turret also turns the
        // guns. The world rotation is set afterwards so that it overrides what the turret inherits
        // from the body.
        BlobShooterWeapon& weapon = weaponTemplate(*turret);
        weapon.Init(weaponConfig, color, theme);
        Weapon = weapon;
        turret->SetWorldRotationZ(AngleDegrees(aimDirection_) - 90);
    }
    joystick_ = joystick;
    // A bot gets no visible stick; its input comes from BotJoystickDirection.
    if (joystick)
        joystick->GetNode().SetActive(!isBot);
    moveDirection_ = Vec2(0);
    moveSpeedFactor_ = hitSpeedFactor_ = 1;
    bouncing_ = false;
    TargetPlayer = nullptr;
    BotJoystickDirection = Vec2(0);
    ShowSprite(BaseSpriteRenderer.Get(), theme.BaseSprite);
    ShowSprite(TurretSpriteRenderer.Get(), theme.TurretSprite);
    SetTint(Colors::White);
    SetWheelTextureOffset(0);
    SetPickupSprite({});
    ResetPickupSpriteColors();
    if (Node* mask = PickupSpriteMaskTransform.Get()) {
        // OnUpdate resizes and moves the mask every frame, so its full size and position are
        // stored here and the bar is computed from them, not from the mask's current state.
        pickupMaskSize_ = mask->LocalScale();
        pickupMaskPosition_ = mask->LocalPosition();
    }
    if (BlobShooterShootable* shootable = Shootable.Get()) {
        shootable->Color = color;
        // The callback holds a Ref and tests it, so a hit reported after the tank is gone does
        // nothing.
        Ref<BlobShooterPlayer> self = *this;
        shootable->OnShot = [self](BlobShooterProjectile& projectile, BlobShooterShootable& hit) {
            if (self)
                self->OnShot(projectile, hit);
        };
    }
}

// World position on the plane, with depth dropped.
Vec2 BlobShooterPlayer::Position() const {
    return Vec2(GetNode().WorldPosition());
}

// Runs the tank's frame in order: input, move direction, aim, turret, weapon, pickup bar, treads
// and dust. A tank without health skips it all, its pickup countdown included.
void BlobShooterPlayer::OnUpdate() {
    if (Health <= 0)
        return;
    BlobShooterGameController* controller = Controller();
    const float dt = Time::Delta();
    Joysticks::Joystick* joystick = joystick_.Get();
    Vec2 input{0};
    if (IsBot)
        input = BotJoystickDirection;
    else if (joystick && joystick->Power() > 0.1f)
        input = joystick->Direction();

    // Closes a share of the gap to the input each frame. With a lerp speed of 10 and a 0.02 s
    // frame that is a fifth; the clamp keeps a long frame from overshooting the input.
    moveDirection_ += (input - moveDirection_) * std::clamp(dt * MoveDirectionLerpSpeed, 0.0f, 1.0f);
    const bool autoAim = controller ? controller->Config.UseAutoAim : true;
    // The aim follows the driving direction unless auto aim is on and a target is set.
    Vec2 goal = moveDirection_;
    if (autoAim && TargetPlayer)
        goal = Unit(TargetPlayer->Position() - Position());
    Vec2 aim = aimDirection_ + (goal - aimDirection_) * std::clamp(dt * AimDirectionLerpSpeed, 0.0f, 1.0f);
    // The blend of two directions is shorter than one unit and can cancel out to zero. It is
    // scaled back to unit length, and a zero result leaves the previous aim standing, so the
    // weapon always receives a usable direction.
    const float length = glm::length(aim);
    aim = length > 1e-5f ? aim / length : Vec2(0);
    if (aim != Vec2(0))
        aimDirection_ = aim;
    if (Node* turret = TurretTransform.Get())
        turret->SetWorldRotationZ(AngleDegrees(aimDirection_) - 90);

    // Without a controller the tank charges by itself but shoots only while the stick is pushed.
    // With auto shoot and auto charge both off, a released stick also pauses the reload.
    const bool autoShoot = controller && controller->Config.UseAutoShoot;
    const bool autoCharge = !controller || controller->Config.UseAutoCharge;
    const bool pushed = glm::dot(input, input) >= 1e-10f;
    if (BlobShooterWeapon* weapon = Weapon.Get())
        weapon->OnUpdate(aimDirection_, autoShoot || pushed, autoShoot || autoCharge || pushed, TargetPlayer.Get());

    // The timed pickup's bar shrinks from the right and stays upright.
    const float duration = controller ? controller->Config.PickupDuration : 1.0f;
    // The bar keeps its left edge while it shrinks. With a mask 2 wide and 3 of 6 seconds left,
    // the width is 1 and the centre sits at -1 + 0.5 = -0.5 from the tank, so the bar spans -1 to
    // 0. With no pickup running the width stays full.
    float width = pickupMaskSize_.x;
    if (pickupTimer_ > 0) {
        width = pickupMaskSize_.x * pickupTimer_ / duration;
        pickupTimer_ -= dt;
        if (pickupTimer_ <= 0)
            ClearPickupEffects();
    }
    if (Node* mask = PickupSpriteMaskTransform.Get()) {
        mask->SetLocalScale(Vec3(width, pickupMaskSize_.y, pickupMaskSize_.z));
        const Vec3 at = GetNode().WorldPosition();
        // Placed in world space so that the bar stays level over the tank while the body turns.
        mask->SetWorldPosition(Vec3(at.x - pickupMaskSize_.x / 2 + width / 2, at.y + pickupMaskPosition_.y, at.z));
        mask->SetWorldRotationZ(0);
    }
    if (Node* pickups = PickupSpritesParent.Get())
        pickups->SetWorldRotationZ(0);

    for (std::size_t i = 0; i < WheelSpriteRenderers.size(); ++i)
        SetWheelTextureOffset(wheelOffset_ - dt * glm::length(moveDirection_) * WheelAnimationSpeed);
    // The chance scales with the frame time, which gives about 18 puffs a second at any frame
    // rate: at 60 frames a second it is 0.3 per frame. Slow crawling raises no dust.
    if (BlobShooterBurst* dust = TrailParticles.Get())
        if (glm::length(moveDirection_) > 0.3f && Random::Shared().Chance(dt * 18))
            dust->Emit(1);

    // The slightest push hides the tutorial hand, even one below the 0.1 power that starts to
    // drive the tank.
    if (joystick && joystick->Power() > 0)
        if (Joysticks::JoystickTutorial* hint = joystick->HandTutorial.Get())
            if (Node* hand = hint->Hand.Get(); hand && hand->ActiveSelf())
                hand->SetActive(false);
}

// Writes the velocity directly on each physics step. It must stay out while the tank bounces, or
// the next step would overwrite the push from the collision.
void BlobShooterPlayer::OnFixedUpdate() {
    if (Health <= 0 || bouncing_)
        return;
    Rigidbody2D* body = Body.Get();
    if (!body)
        return;
    const BlobShooterWeapon* weapon = Weapon.Get();
    // The weapon sets the base speed; the pickup and hit factors multiply it. A base of 4.5 with
    // factors 1.5 and 0.5 gives 3.375.
    const float speed =
        (weapon && weapon->Config ? weapon->Config->MoveSpeed : 4.5f) * moveSpeedFactor_ * hitSpeedFactor_;
    const Vec2 velocity = moveDirection_ * speed;
    body->SetVelocity(velocity);
    body->SetAngularVelocity(0);
    // A nearly still tank keeps its last heading, since a tiny velocity has no meaningful angle.
    if (glm::length(velocity) > 0.1f)
        GetNode().SetRotationZ(AngleDegrees(velocity) - 90);
}

// Pushes this tank away from another one it ran into. Only this body is changed; the other tank
// bounces through its own contact call. Contacts with walls and other things that are not tanks
// are ignored.
void BlobShooterPlayer::OnContactBegin(const Contact2D& contact) {
    if (bouncing_ || Health <= 0 || !contact.OtherBody)
        return;
    BlobShooterPlayer* other = contact.OtherBody->GetNode().Get<BlobShooterPlayer>();
    if (!other || other == this)
        return;
    Rigidbody2D* body = Body.Get();
    if (!body)
        return;
    // The old velocity is cleared first so that the push does not depend on how fast the tanks
    // met.
    body->SetVelocity(Vec2(0));
    body->AddForce(Unit(body->Position() - contact.OtherBody->Position()) * PlayerBounceForce);
    // Suspends steering in OnFixedUpdate and ignores further tank contacts until the delay has
    // passed.
    bouncing_ = true;
    Ref<BlobShooterPlayer> self = *this;
    Tweens::DelayedCall(*this, PlayerBounceDuration, [self] {
        if (self)
            self->bouncing_ = false;
    });
    if (BlobShooterBurst* sparks = TankCollisionParticles.Get()) {
        sparks->GetNode().SetWorldPosition(Vec3(contact.Point, 0));
        sparks->Play();
    }
    const AppConfig& app = AppConfig::Instance();
    ZintTools::Sounds::Play(Assets::Sound(Random::Shared().Value() > 0.5f ? app.SpikesHit1 : app.SpikesHit2), 1, 1);
}

// A shield spares the tank the slow-down only. The hit is reported to the controller in either
// case, so the effect on health is decided there.
void BlobShooterPlayer::OnShot(BlobShooterProjectile& projectile, BlobShooterShootable&) {
    BlobShooterGameController* controller = Controller();
    if (!HasShield && controller) {
        hitSpeedFactor_ = controller->Config.OnShotSpeedMultiplier;
        const int serial = ++hitSerial_;
        (void)serial;
        Ref<BlobShooterPlayer> self = *this;
        // Each hit schedules its own return, so a second hit does not lengthen the slow-down.
        Tweens::DelayedCall(*this, controller->Config.OnShotSlowdownDuration, [self] {
            if (self)
                self->hitSpeedFactor_ = 1;
        });
    }
    if (controller)
        controller->OnPlayerShot(projectile, *this);
}

// All timed effects share one timer, and nothing is cleared here: if a shield is still up when a
// speed pickup is applied, both last until the restarted timer runs out.
void BlobShooterPlayer::ApplyPickupEffect(const BlobShooterPickupConfig& pickup) {
    const BlobShooterGameController* controller = Controller();
    pickupTimer_ = controller ? controller->Config.PickupDuration : 6.0f;
    SetPickupSprite(pickup.Sprite);
    // Shows the full bar at once, before the next OnUpdate starts to shrink it.
    if (Node* mask = PickupSpriteMaskTransform.Get()) {
        mask->SetLocalScale(pickupMaskSize_);
        mask->SetLocalPosition(pickupMaskPosition_);
    }
    switch (pickup.Type) {
    // The value multiplies the reload duration, so 0.5 doubles the rate of fire.
    case BlobShooterPickupType::ShootSpeed:
        if (Weapon)
            Weapon->ReloadDurationMultiplier = pickup.Value;
        break;
    case BlobShooterPickupType::MoveSpeed: moveSpeedFactor_ = pickup.Value; break;
    case BlobShooterPickupType::Shield: HasShield = true; break;
    // Changes no state of the tank here beyond the icon and timer set above.
    case BlobShooterPickupType::Health: break;
    }
}

// Resets every effect without asking which pickup was active, which also covers several running
// together.
void BlobShooterPlayer::ClearPickupEffects() {
    SetPickupSprite({});
    HasShield = false;
    moveSpeedFactor_ = 1;
    if (Weapon)
        Weapon->ReloadDurationMultiplier = 1;
}

// An empty name hides the whole icon group and leaves the two renderers' sprites as they were.
void BlobShooterPlayer::SetPickupSprite(const std::string& sprite) {
    if (Node* parent = PickupSpritesParent.Get())
        parent->SetActive(!sprite.empty());
    if (!sprite.empty()) {
        ShowSprite(PickupInSpriteRenderer.Get(), sprite);
        ShowSprite(PickupOutSpriteRenderer.Get(), sprite);
    }
}

// The inner icon is opaque and the outer one a quarter visible. Also undoes a fade that left
// either alpha at zero or part of the way there.
void BlobShooterPlayer::ResetPickupSpriteColors() {
    if (SpriteRenderer* in = PickupInSpriteRenderer.Get())
        in->Tint = Colors::White;
    if (SpriteRenderer* out = PickupOutSpriteRenderer.Get())
        out->Tint = Colors::White.WithAlpha(0.25f);
}

// Pops the icon up from nothing and, with fadeOut, lets it fade over the following second. Both
// renderers are needed; if one is missing nothing plays.
void BlobShooterPlayer::PlayPickupCollectedAnimation(const std::string& sprite, bool fadeOut) {
    SpriteRenderer* in = PickupInSpriteRenderer.Get();
    SpriteRenderer* out = PickupOutSpriteRenderer.Get();
    if (!in || !out)
        return;
    // Scale tweens belong to the node and fade tweens to the renderer, so both are ended. The
    // colours are reset only after that, as a running fade would otherwise write its alpha over
    // them.
    for (SpriteRenderer* r : {in, out}) {
        Tweens::Kill(r->GetNode());
        Tweens::Kill(*r);
        r->GetNode().SetLocalScale(0);
    }
    ResetPickupSpriteColors();
    SetPickupSprite(sprite);
    Ref<BlobShooterPlayer> self = *this;
    for (SpriteRenderer* r : {in, out}) {
        Tween& grow = Tweens::Scale(r->GetNode(), 1.0f, 0.5f).Ease(Ease::OutBack).Overshoot(3);
        if (!fadeOut)
            continue;
        Ref<SpriteRenderer> ref = *r;
        const bool isIn = r == in;
        grow.OnComplete([self, ref, isIn] {
            if (!ref)
                return;
            // Each icon fades from its own alpha, 1 for the inner and 0.25 for the outer.
            const float from = ref->Tint.A;
            Tweens::FromTo(*ref, from, 0.0f, 1.0f, [ref](float a) {
                if (ref)
                    ref->Tint = ref->Tint.WithAlpha(a);
            }).OnComplete([self, isIn] {
                // Only the inner icon's fade cleans up, so this happens once for the pair. The
                // icon stays on show if a timed pickup is still running, because it then marks
                // that effect.
                if (self && isIn) {
                    self->ResetPickupSpriteColors();
                    if (self->pickupTimer_ <= 0)
                        self->SetPickupSprite({});
                }
            });
        });
    }
}

// Turns the tank grey and fades it back to white over one second. The tween id is built from the
// colour, so a new hit replaces the fade in progress instead of two of them fighting over the
// tint. Halfway through, a channel stands at about (0.41 + 1) / 2 = 0.71.
void BlobShooterPlayer::PlayHitAnimation() {
    const std::string id = "BLOB_SHOOTER_PLAYER_HIT_" + ToString(Color);
    Tweens::Kill(TweenId(id));
    const Engine::Color grey = Color::Rgba(105 / 255.0f, 105 / 255.0f, 105 / 255.0f, 1);
    SetTint(grey);
    Ref<BlobShooterPlayer> self = *this;
    Tweens::FromTo(*this, 0.0f, 1.0f, 1.0f,
                   [self, grey](float t) {
                       if (self)
                           self->SetTint(grey.Lerp(Colors::White, std::clamp(t, 0.0f, 1.0f)));
                   })
        .Id(TweenId(id))
        .Ease(Ease::Linear)
        .OnComplete([self] {
            if (self)
                self->SetTint(Colors::White);
        });
}

// Hides the tank piece by piece and leaves its own node active, so the explosion and the delayed
// shake can still run. Health is not changed here; the update methods stop only once it is zero or
// less.
void BlobShooterPlayer::OnKilled() {
    if (Rigidbody2D* body = Body.Get()) {
        body->SetVelocity(Vec2(0));
        body->SetAngularVelocity(0);
    }
    // With its collider off the wreck no longer blocks tanks or catches projectiles.
    if (Collider2D* collider = Collider.Get())
        collider->SetEnabled(false);
    if (SpriteRenderer* base = BaseSpriteRenderer.Get())
        base->SetEnabled(false);
    if (SpriteRenderer* shadow = ShadowSpriteRenderer.Get())
        shadow->SetEnabled(false);
    for (auto& wheel : WheelSpriteRenderers)
        if (wheel)
            wheel->SetEnabled(false);
    if (Node* turret = TurretTransform.Get())
        turret->SetActive(false);
    if (SpriteRenderer* turretSprite = TurretSpriteRenderer.Get())
        turretSprite->SetEnabled(false);
    if (Node* pickups = PickupSpritesParent.Get())
        pickups->SetActive(false);
    if (BlobShooterBurst* particles = Particles.Get())
        particles->Play();
    BlobShooterGameController* controller = Controller();
    if (controller)
        controller->Sounds.PlaySound(controller->Sounds.PlayerKilledSoundConfig);
    if (Joysticks::Joystick* joystick = joystick_.Get())
        joystick->GetNode().SetActive(false);
    moveDirection_ = Vec2(0);
    // Captures nothing and looks the controller up again, since it may be gone by the time the
    // delay ends.
    Tweens::DelayedCall(*this, 0.1f, [] {
        if (BlobShooterGameController* c = BlobShooterGameController::Instance())
            c->ShakeCamera(0.15f, 0.075f);
    });
}

// Takes the stick away and drops the smoothed direction at once, so the tank does not coast while
// the blend runs down.
void BlobShooterPlayer::OnGameOver() {
    if (Joysticks::Joystick* joystick = joystick_.Get())
        joystick->GetNode().SetActive(false);
    moveDirection_ = Vec2(0);
}

// Tints the base and turret only; wheels, shadow and guns keep their colours.
void BlobShooterPlayer::SetTint(Engine::Color color) {
    if (SpriteRenderer* base = BaseSpriteRenderer.Get())
        base->Tint = color;
    if (SpriteRenderer* turret = TurretSpriteRenderer.Get())
        turret->Tint = color;
}

void BlobShooterPlayer::SetWheelTextureOffset(float offsetY) {
    // The offset falls below zero as the tank drives, hence the absolute value before the
    // remainder. Each half unit switches the look: 0.25 shows the plain wheel, 0.75 the flipped
    // one.
    wheelOffset_ = offsetY;
    // Two tread frames stand in for a scrolling texture: the treads step as the tank rolls.
    const bool second = std::fmod(std::fabs(offsetY), 1.0f) >= 0.5f;
    for (auto& wheel : WheelSpriteRenderers)
        if (SpriteRenderer* w = wheel.Get())
            w->FlipY = second;
}

// --- Projectile -----------------------------------------------------------------------------------------------------

void BlobShooterProjectile::Init(PlayerColor color, Engine::Color trailColor, Vec3 position, Vec2 direction,
                                 const std::string& projectileSprite, const BlobShooterProjectileConfig& config,
                                 BlobShooterPlayer* target) {
    // Prepares a new or reused projectile, so each state that a previous flight may have changed
    // is set again. The config is kept as a pointer and must outlive the flight.
    Config = &config;
    Color = color;
    Target = target;
    IsActive = true;
    StartPosition = Vec2(position);
    // The offset to the target point, cut to the range: with a range of 10 and a target at (0, 14)
    // it becomes (0, 10). It fixes where a bomb bursts; the velocity below comes from `direction`.
    Vec2 v = direction;
    if (target && target->Body)
        v = target->Body->Position() - StartPosition;
    if (glm::length(v) > config.Range)
        v = Unit(v) * config.Range;
    Travelled = 0;
    PreviousPosition = Vec2(position);
    TargetPosition = StartPosition + v;

    // The node is moved before the trail is cleared, so no streak is drawn from where the
    // projectile last was.
    GetNode().SetWorldPosition(Vec3(Vec2(position), 0));
    GetNode().SetActive(true);
    if (TrailRenderer* trail = Trail.Get()) {
        trail->Clear();
        trail->Style.StartColor = trailColor;
        trail->Style.EndColor = trailColor.WithAlpha(0);
        trail->SetEnabled(true);
    }
    if (BlobShooterBurst* particles = Particles.Get())
        particles->Colors = {trailColor, Colors::White};
    ShowSprite(Sprite.Get(), projectileSprite);
    // A bomb flies over everything in its way, so it has no collider and bursts by distance
    // travelled.
    if (Collider2D* collider = Collider.Get())
        collider->SetEnabled(config.Type != BlobShooterProjectileType::Bomb);
    const Vec2 unit = Unit(direction);
    if (Rigidbody2D* body = Body.Get()) {
        GetNode().SetRotationZ(AngleDegrees(v) - 90);
        body->SetVelocity(unit * config.Speed);
    }
    const BlobShooterGameController* controller = Controller();
    if (BlobShooterShootable* shootable = Shootable.Get()) {
        shootable->Color = color;
        // Other projectiles can hit this one only when the config allows it, since OnTriggerBegin
        // skips disabled shootables.
        shootable->SetEnabled(controller && controller->Config.CanBulletsCollide);
    }
    // Ends any scale tween left from an earlier flight, such as the shrink at the end of its
    // range, before the new one grows it from nothing.
    Tweens::Kill(GetNode());
    GetNode().SetLocalScale(0);
    Tweens::Scale(GetNode(), 1.0f, 0.1f);
    Crosshair = nullptr;
    if (config.Type == BlobShooterProjectileType::Bomb)
        if (BlobShooterGameController* c = Controller())
            Crosshair = c->SpawnCrosshair(color, Vec3(TargetPosition, 0),
                                          config.Speed > 0 ? glm::length(v) / config.Speed : 0.0f);
}

// Puts the projectile to rest with its node inactive. Clearing Config and IsActive makes
// OnFixedUpdate return early until the next Init.
void BlobShooterProjectile::Deinit() {
    IsActive = false;
    Config = nullptr;
    Target = nullptr;
    TargetPosition = StartPosition = PreviousPosition = Vec2(0);
    Travelled = 0;
    GetNode().SetActive(false);
    GetNode().SetRotationZ(0);
    if (Rigidbody2D* body = Body.Get())
        body->SetVelocity(Vec2(0));
    if (BlobShooterBurst* particles = Particles.Get())
        particles->Stop();
    if (BlobShooterBurst* blast = Blast.Get())
        blast->Stop();
    if (TrailRenderer* trail = Trail.Get())
        trail->Clear();
}

// Ends the flight but, unlike Deinit, keeps the node active and Config set, so that hit effects
// can play and OnShot handlers can still read the config. With IsActive false, later triggers and
// physics steps are ignored.
void BlobShooterProjectile::Stop() {
    IsActive = false;
    if (Collider2D* collider = Collider.Get())
        collider->SetEnabled(false);
    if (Rigidbody2D* body = Body.Get())
        body->SetVelocity(Vec2(0));
}

void BlobShooterProjectile::OnFixedUpdate() {
    if (!IsActive || !Config)
        return;
    Rigidbody2D* body = Body.Get();
    if (!body)
        return;
    BlobShooterGameController* controller = Controller();
    if (!controller)
        return;
    const Vec2 now = body->Position();
    // Adds up the path actually flown, not the distance from the start, so a curving missile uses
    // up its range too.
    Travelled += glm::length(now - PreviousPosition);
    PreviousPosition = now;
    Vec2 velocity = body->Velocity();

    const bool bomb = Config->Type == BlobShooterProjectileType::Bomb;
    if (Config->Type == BlobShooterProjectileType::Missile && Target) {
        // Bends the flight direction towards the target and keeps the speed. With a blend of 0.1,
        // a missile heading (0, 1) to a target along (1, 0) turns by about 6 degrees in one step.
        // If the target is gone it flies straight on.
        const Vec2 desired = Unit(Target->Body ? Target->Body->Position() - now : Target->Position() - now);
        const Vec2 current = Unit(velocity);
        const Vec2 turned =
            Unit(current + (desired - current) * std::clamp(Time::Delta() * Config->MissileLerpSpeed, 0.0f, 1.0f));
        velocity = turned * glm::length(velocity);
        body->SetVelocity(velocity);
    } else if (bomb) {
        // The lob is drawn: the bomb swells to twice its size at mid-flight; its path stays straight.
        const float half = glm::length(TargetPosition - StartPosition) / 2;
        const float k = half > 0 ? std::clamp(1 - std::fabs(Travelled - half) / half, 0.0f, 1.0f) : 0.0f;
        GetNode().SetLocalScale(1 + k);
        if (TrailRenderer* trail = Trail.Get())
            trail->Style.StartWidth = trail->Style.EndWidth = 0.24f + 0.24f * k;
    }
    if (glm::length(velocity) > 0)
        GetNode().SetRotationZ(AngleDegrees(velocity) - 90);

    // A bomb whose target lies where it started has no way to go: it bursts at once.
    if (bomb && IsActive && Travelled >= glm::length(TargetPosition - StartPosition)) {
        const Vec2 at = body->Position();
        // A cast of almost no length serves as an overlap test of the blast circle. Shootables are
        // gathered once each, so one with several colliders is not hit repeatedly. Those of the
        // bomb's own colour are left out, while those with no colour count.
        std::vector<BlobShooterShootable*> hits;
        for (const Hit2D& hit : BlobShooterUtils::CircleCast(at, Config->BlastRadius, {0, 1}, 0.01f))
            if (hit.Collider)
                if (auto* shootable = hit.Collider->GetNode().GetInParents<BlobShooterShootable>())
                    if (shootable->IsActiveAndEnabled() && shootable->Color != std::optional(Color) &&
                        std::find(hits.begin(), hits.end(), shootable) == hits.end())
                        hits.push_back(shootable);
        // Read before the callbacks run, because Deinit would set Config to null.
        const float radius = Config->BlastRadius;
        for (BlobShooterShootable* shootable : hits)
            if (shootable->OnShot)
                shootable->OnShot(*this, *shootable);
        Stop();
        if (SpriteRenderer* sprite = Sprite.Get())
            sprite->SetEnabled(false);
        if (TrailRenderer* trail = Trail.Get()) {
            trail->Clear();
            trail->SetEnabled(false);
        }
        controller->PlayBombBlastAnimation(Vec3(at, 0), radius);
        if (SpriteRenderer* crosshair = Crosshair.Get())
            controller->DespawnCrosshair(*crosshair);
        Crosshair = nullptr;
        controller->Sounds.PlaySound(controller->Sounds.ProjectileHitSoundConfig, WeaponType);
        // Comes last, after everything that still needs this projectile's state.
        controller->DespawnProjectile(*this);
        return;
    }
    if (!bomb && IsActive && (Travelled > Config->Range || glm::length(velocity) < 1)) {
        // The projectile has flown its range or slowed to under one unit a second. Stop clears
        // IsActive, so this branch runs once; the projectile then shrinks for half a second, doing
        // no more harm, before it is returned.
        Stop();
        Ref<BlobShooterProjectile> self = *this;
        Tweens::Scale(GetNode(), 0.0f, 0.5f).OnComplete([self] {
            if (!self)
                return;
            if (SpriteRenderer* sprite = self->Sprite.Get())
                sprite->SetEnabled(false);
            if (TrailRenderer* trail = self->Trail.Get()) {
                trail->Clear();
                trail->SetEnabled(false);
            }
            if (BlobShooterGameController* c = BlobShooterGameController::Instance())
                c->DespawnProjectile(*self);
        });
    }
}

// Looks for a shootable on the collider's node or above it, and ignores disabled ones and the
// projectile's own. Bombs do not come this way, as their collider is off.
void BlobShooterProjectile::OnTriggerBegin(const Contact2D& contact) {
    if (!IsActive || !contact.Other)
        return;
    BlobShooterShootable* shootable = contact.Other->GetNode().GetInParents<BlobShooterShootable>();
    if (!shootable || !shootable->Enabled() || shootable == Shootable.Get())
        return;
    if (shootable->Color && *shootable->Color == Color)
        return; // own tank, own projectiles
    OnHit(*shootable);
}

// Stops the projectile before anything else so that a second trigger in the same step cannot count
// as another hit. The sprite and trail vanish at once while the node stays for the particles.
void BlobShooterProjectile::OnHit(BlobShooterShootable& shootable) {
    Stop();
    if (SpriteRenderer* sprite = Sprite.Get())
        sprite->SetEnabled(false);
    if (TrailRenderer* trail = Trail.Get()) {
        trail->Clear();
        trail->SetEnabled(false);
    }
    if (BlobShooterBurst* particles = Particles.Get())
        particles->Play();
    if (BlobShooterBurst* blast = Blast.Get())
        blast->Play();
    BlobShooterGameController* controller = Controller();
    if (controller)
        controller->Sounds.PlaySound(controller->Sounds.ProjectileHitSoundConfig, WeaponType);
    Ref<BlobShooterProjectile> self = *this;
    // The return waits for the particles to finish, because Deinit would cut them off.
    const float wait = Particles ? Particles->Seconds() : 0.3f;
    Tweens::DelayedCall(*this, wait, [self] {
        if (BlobShooterGameController* c = BlobShooterGameController::Instance(); c && self)
            c->DespawnProjectile(*self);
    });
    // Called with the projectile stopped but its Config still set, so the handler can read it.
    if (shootable.OnShot)
        shootable.OnShot(*this, shootable);
}

// --- Burst ----------------------------------------------------------------------------------------------------------

void BlobShooterBurst::Play() {
    particles_.clear();
    Emit(Count);
}

void BlobShooterBurst::Stop() {
    particles_.clear();
}

// Adds particles to those already alive, which lets the dust trail emit one at a time.
void BlobShooterBurst::Emit(int count) {
    Random& random = Random::Shared();
    const Vec3 at = GetNode().WorldPosition();
    // The burst is centred on the node's up direction: at rotation 0 and a spread of 60, angles
    // run from 60 to 120 degrees.
    const float up = GetNode().WorldRotationZ() + 90;
    const float scale = GetNode().WorldScale().x;
    for (int i = 0; i < count; ++i) {
        const float angle = glm::radians(up + random.Range(-Spread / 2, Spread / 2));
        const float speed = random.Range(SpeedMin, SpeedMax) * scale;
        P p;
        // World-space particles stay where they were born when the node moves on; the others start
        // at the node's origin and follow it.
        p.Position = WorldSpace ? Vec2(at) : Vec2(0);
        p.Velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.Age = 0;
        // Lives differ by up to 30 percent, so a burst thins out instead of vanishing in one
        // frame.
        p.Life = Duration * random.Range(0.7f, 1.0f);
        p.Size = random.Range(SizeMin, SizeMax) * scale;
        p.Color = Colors.empty() ? Colors::White
                                 : Colors[static_cast<std::size_t>(random.Range(0, static_cast<int>(Colors.size())))];
        particles_.push_back(p);
    }
}

void BlobShooterBurst::OnFrame() {
    // Effects play on in the real time of a frame, so sparks settle while the result shows.
    const float dt = Time::RealDelta() > 0 ? std::min(Time::RealDelta(), 0.1f) : 0.0f;
    // A full pause, with a time scale of zero, freezes the particles; slow motion does not slow
    // them.
    if (Time::Scale() == 0)
        return;
    for (P& p : particles_) {
        p.Age += dt;
        p.Position += p.Velocity * dt;
        // The floor at zero keeps strong drag from reversing a particle: a drag of 12 over 0.1 s
        // would otherwise give a factor of -0.2.
        p.Velocity *= std::max(0.0f, 1 - Drag * dt);
    }
    std::erase_if(particles_, [](const P& p) { return p.Age >= p.Life; });
}

void BlobShooterBurst::Draw(DrawList& list) {
    if (particles_.empty())
        return;
    // The sprite is looked up on the first draw that has particles and then kept, so a later
    // change of SpriteName has no effect while hasFrame_ is set.
    if (!hasFrame_) {
        frame_ = ToFrame(Assets::Sprite(SpriteName));
        hasFrame_ = true;
    }
    drawn_.clear();
    for (const P& p : particles_) {
        // Runs from 0 at birth to 1 at death. A particle with no life counts as finished and is
        // drawn fully transparent.
        const float t = p.Life > 0 ? p.Age / p.Life : 1;
        Particle d;
        d.Position = Vec3(p.Position, 0);
        // A particle's size counts in the frame's own size.
        d.Size = p.Size * glm::mix(1.0f, EndSize, t) / std::max(frame_.Size.x, 1e-3f);
        // The square holds the colour for longer and drops it late: at half its life a particle
        // still has 75 percent of its alpha.
        d.Tint = p.Color.WithAlpha(p.Color.A * (1 - t * t));
        drawn_.push_back(d);
    }
    ParticlesDraw draw;
    draw.Frame = frame_;
    draw.Particles = drawn_;
    // World-space positions are final and need no transform; local ones take the node's matrix as
    // it is now.
    draw.World = WorldSpace ? Mat4(1) : GetNode().WorldMatrix();
    list.Particles(draw, Order());
}

} // namespace Zintworks::Duomino::BlobShooter
