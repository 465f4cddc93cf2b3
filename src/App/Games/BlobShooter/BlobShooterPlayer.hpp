#pragma once
// The moving parts of a blob shooter match: the tank (BlobShooterPlayer) with its weapon and guns, the projectiles
// (straight bullets, homing missiles and lobbed bombs) and the hit marker (BlobShooterShootable) that tanks,
// projectiles and obstacles carry. The match controller (BlobShooterGameController) builds and drives them: it calls
// each tank's OnUpdate and OnFixedUpdate while the match runs, picks each tank's target, owns the projectile pools
// and applies the damage.
#include "App/Core/GameModes.hpp"
#include "App/Games/BlobShooter/BlobShooterConfig.hpp"
#include "App/UI/Input/Joystick.hpp"
#include "Engine/Physics2D/Physics2D.hpp"
#include "Engine/Render/LineRenderer.hpp"
#include "Engine/Render/SpriteRenderer.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace Zintworks::Duomino::BlobShooter {

class BlobShooterGameController;
class BlobShooterProjectile;
class BlobShooterBurst;

// What projectiles hit. A tank's handler applies the hit; an obstacle has none, so a projectile just stops there.
class BlobShooterShootable final : public Engine::Component {
public:
    std::optional<PlayerColor> Color; // the owner's; none for obstacles
    std::function<void(BlobShooterProjectile&, BlobShooterShootable&)> OnShot;
};

// One barrel of a weapon: its sprite, its reload fill and its muzzle.
class BlobShooterGun final : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> Sprite;
    Engine::Ref<Engine::SpriteRenderer> ReloadSpriteRenderer;
    Engine::Ref<Engine::Node> ProjectileSpawnPoint;
    std::string DefaultReloadSprite = "BlobReloadFill";
    float RecoilOffset = 0.12f;
    float RecoilDuration = 0.06f;
    Engine::Ref<BlobShooterBurst> Blast;

    void Init(const std::string& gunSprite, const std::string& reloadFillSprite, Engine::Color accentColor);
    // The fill grows upward from its bottom edge.
    void UpdateReload(float fillAmount);
    Engine::Vec3 InitialPosition{0};
};

// The weapon on a tank's turret: reload, alternating guns, bursts and the aim line.
class BlobShooterWeapon final : public Engine::Component {
public:
    BlobShooterWeaponType Type = BlobShooterWeaponType::Standard;
    std::vector<Engine::Ref<BlobShooterGun>> Guns;
    Engine::Ref<Engine::LineRenderer> AimLineRenderer;
    Engine::Ref<Engine::SpriteRenderer> MissileSpriteRenderer;

    const BlobShooterWeaponConfig* Config = nullptr;
    PlayerColor Color = PlayerColor::None;
    const BlobShooterPlayerThemeConfig* ThemeConfig = nullptr;
    float ReloadDurationMultiplier = 1;

    void Init(const BlobShooterWeaponConfig& config, PlayerColor color, const BlobShooterPlayerThemeConfig& theme);
    void OnUpdate(Engine::Vec2 aim, bool shouldShoot, bool shouldCharge, class BlobShooterPlayer* target);
    float ReloadTimer() const { return reloadTimer_; }
    int CurrentGunIndex() const { return gunIndex_; }

private:
    int gunIndex_ = 0;
    float reloadTimer_ = 0;
};

class BlobShooterPlayer final : public Engine::Component, public Engine::ContactListener2D {
public:
    // The template's parts.
    Engine::Ref<Engine::Rigidbody2D> Body;
    Engine::Ref<Engine::Collider2D> Collider;
    Engine::Ref<BlobShooterShootable> Shootable;
    float WheelAnimationSpeed = 6;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> WheelSpriteRenderers;
    Engine::Ref<Engine::SpriteRenderer> BaseSpriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> TurretSpriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> ShadowSpriteRenderer;
    Engine::Ref<Engine::Node> TurretTransform;
    Engine::Ref<Engine::Node> PickupSpritesParent;
    Engine::Ref<Engine::Node> PickupSpriteMaskTransform;
    Engine::Ref<Engine::SpriteRenderer> PickupInSpriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> PickupOutSpriteRenderer;
    Engine::Ref<BlobShooterBurst> Particles;
    Engine::Ref<BlobShooterBurst> TankCollisionParticles;
    Engine::Ref<BlobShooterBurst> TrailParticles;
    float MoveDirectionLerpSpeed = 9;
    float AimDirectionLerpSpeed = 12;
    float PlayerBounceForce = 260;
    float PlayerBounceDuration = 0.25f;

    // Run-time.
    PlayerColor Color = PlayerColor::None;
    const BlobShooterPlayerThemeConfig* ThemeConfig = nullptr;
    bool IsBot = false;
    Engine::Ref<BlobShooterWeapon> Weapon;
    int Health = 0;
    bool IsAlive() const { return Health > 0; }
    bool HasShield = false;
    Engine::Ref<BlobShooterPlayer> TargetPlayer;
    Engine::Vec2 BotJoystickDirection{0};

    // Builds the weapon from `weaponTemplate` under the turret.
    using WeaponTemplate = std::function<BlobShooterWeapon&(Engine::Node& parent)>;
    void Init(PlayerColor color, const BlobShooterPlayerThemeConfig& theme, Joysticks::Joystick* joystick,
              const BlobShooterWeaponConfig& weaponConfig, const WeaponTemplate& weaponTemplate, int health,
              bool isBot);
    void OnUpdate();
    void OnFixedUpdate();
    void OnShot(BlobShooterProjectile& projectile, BlobShooterShootable& shootable);
    void ApplyPickupEffect(const BlobShooterPickupConfig& pickup);
    void ClearPickupEffects();
    void PlayPickupCollectedAnimation(const std::string& sprite, bool fadeOut);
    void SetPickupSprite(const std::string& sprite);
    void ResetPickupSpriteColors();
    void PlayHitAnimation();
    void OnKilled();
    void OnGameOver();
    void SetTint(Engine::Color color);
    void SetWheelTextureOffset(float offsetY);

    Engine::Vec2 Position() const;
    Engine::Vec2 MoveDirection() const { return moveDirection_; }
    Engine::Vec2 AimDirection() const { return aimDirection_; }
    float MoveSpeedFactor() const { return moveSpeedFactor_; }
    float HitSpeedFactor() const { return hitSpeedFactor_; }
    float PickupTimer() const { return pickupTimer_; }
    bool Bouncing() const { return bouncing_; }
    Joysticks::Joystick* GetJoystick() const { return joystick_.Get(); }

    void OnContactBegin(const Engine::Contact2D& contact) override;

private:
    Engine::Ref<Joysticks::Joystick> joystick_;
    Engine::Vec2 moveDirection_{0};
    Engine::Vec2 aimDirection_{0, 1};
    float moveSpeedFactor_ = 1;
    float hitSpeedFactor_ = 1;
    float pickupTimer_ = 0;
    Engine::Vec3 pickupMaskSize_{1};
    Engine::Vec3 pickupMaskPosition_{0};
    float wheelOffset_ = 0;
    bool bouncing_ = false;
    int hitSerial_ = 0;
};

class BlobShooterProjectile final : public Engine::Component, public Engine::ContactListener2D {
public:
    Engine::Ref<BlobShooterShootable> Shootable;
    Engine::Ref<Engine::SpriteRenderer> Sprite;
    Engine::Ref<Engine::TrailRenderer> Trail;
    Engine::Ref<Engine::Rigidbody2D> Body;
    Engine::Ref<Engine::Collider2D> Collider;
    Engine::Ref<BlobShooterBurst> Particles;
    Engine::Ref<BlobShooterBurst> Blast;

    const BlobShooterProjectileConfig* Config = nullptr;
    PlayerColor Color = PlayerColor::None;
    BlobShooterWeaponType WeaponType = BlobShooterWeaponType::Standard;
    bool IsActive = false;
    Engine::Ref<BlobShooterPlayer> Target;
    Engine::Vec2 TargetPosition{0}, StartPosition{0}, PreviousPosition{0};
    float Travelled = 0;
    Engine::Ref<Engine::SpriteRenderer> Crosshair;

    void Init(PlayerColor color, Engine::Color trailColor, Engine::Vec3 position, Engine::Vec2 direction,
              const std::string& projectileSprite, const BlobShooterProjectileConfig& config,
              BlobShooterPlayer* target);
    void Deinit();
    void OnFixedUpdate();
    void OnHit(BlobShooterShootable& shootable);

    void OnTriggerBegin(const Engine::Contact2D& contact) override;

protected:
    void OnPhysicsStep() override { OnFixedUpdate(); }

private:
    void Stop();
};

// A small burst of round particles in the world: sparks, smoke, dust and muzzle flashes. Plays on its node and draws
// in one go.
class BlobShooterBurst final : public Engine::Renderer {
public:
    int Count = 10;
    float Duration = 0.45f; // each particle's life
    float SpeedMin = 1, SpeedMax = 4;
    float SizeMin = 0.08f, SizeMax = 0.2f;
    float EndSize = 0;  // factor of the start size at the end of life
    float Spread = 360; // degrees around the node's up
    float Drag = 4;     // per second
    std::vector<Engine::Color> Colors{Engine::Colors::White};
    std::string SpriteName = "BlobDot";
    bool WorldSpace = true; // particles stay where they were emitted when the node moves
    Engine::Vec3 Scale{1};  // the node's scale read at play

    void Play();
    void Stop();
    float Seconds() const { return Duration; }
    bool IsPlaying() const { return !particles_.empty(); }
    // Emits without clearing what flies (tread dust).
    void Emit(int count);
    void Draw(Engine::DrawList& list) override;

protected:
    void OnFrame() override;

private:
    struct P {
        Engine::Vec2 Position, Velocity;
        float Age, Life, Size;
        Engine::Color Color;
    };
    std::vector<P> particles_;
    std::vector<Engine::Particle> drawn_;
    Engine::SpriteFrame frame_;
    bool hasFrame_ = false;
};

} // namespace Zintworks::Duomino::BlobShooter
