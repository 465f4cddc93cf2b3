#pragma once
// One blob shooter match: the tanks on the map, their targets, the pickups, hits, kills and the end, with the pools
// of projectiles, damage texts and bomb crosshairs, the sounds and the blast effect. The controller runs its rules
// only while the match it was handed is Started; the scene's entry (BlobShooter) starts it with the match and hands its
// end to the match.
#include "App/Games/BlobShooter/BlobShooterConfig.hpp"
#include "App/Games/BlobShooter/BlobShooterPlayer.hpp"
#include "App/Games/Contract/MatchSetup.hpp"
#include "App/Match/PlayerBars.hpp"
#include "Engine/Audio/Audio.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Text/TextRenderer.hpp"

#include <array>
#include <deque>
#include <functional>
#include <memory>

namespace Zintworks::Duomino::BlobShooter {

class BlobShooterBot;
class BlobShooterMapView;

// The circle cast that the controller and the bot share: every collider, triggers included, nearest first, written
// into one list that the next cast overwrites.
struct BlobShooterUtils {
    static const std::vector<Engine::Hit2D>& CircleCast(Engine::Vec2 origin, float radius, Engine::Vec2 direction,
                                                        float distance);
};

// A pool of scene objects made from a template: items come out active and go back inactive; it never shrinks.
template <class T>
class BlobShooterObjectPool {
public:
    using Prefab = std::function<T&(Engine::Node& parent)>;
    BlobShooterObjectPool() = default;
    BlobShooterObjectPool(Prefab prefab, Engine::Node& parentTransform, int initialCount, std::string namePrefix,
                          Engine::Node* activeParent = nullptr)
        : prefab_(std::move(prefab)), namePrefix_(std::move(namePrefix)) {
        Engine::Node& pool = parentTransform.AddChild(namePrefix_ + "Pool");
        transform_ = pool;
        activeParent_ = activeParent ? activeParent : &parentTransform;
        for (int i = 0; i < initialCount; ++i)
            AddNew();
    }
    void AddNew() {
        Engine::Node* pool = transform_.Get();
        if (!pool || !prefab_)
            return;
        T& item = prefab_(*pool);
        item.GetNode().SetName(namePrefix_ + "_" + std::to_string(totalCount_));
        item.GetNode().SetActive(false);
        pool_.push_back(item);
        ++totalCount_;
    }
    T* Get() {
        std::erase_if(pool_, [](const Engine::Ref<T>& item) { return !item; });
        if (pool_.empty())
            AddNew();
        if (pool_.empty())
            return nullptr;
        T* item = pool_.front().Get();
        pool_.pop_front();
        if (Engine::Node* parent = activeParent_.Get())
            item->GetNode().SetParent(*parent, true);
        item->GetNode().SetActive(true);
        return item;
    }
    void Return(T& item);
    int FreeCount() const { return static_cast<int>(pool_.size()); }
    int TotalCount() const { return totalCount_; }

private:
    Prefab prefab_;
    Engine::Ref<Engine::Node> transform_;
    Engine::Ref<Engine::Node> activeParent_;
    std::string namePrefix_;
    std::deque<Engine::Ref<T>> pool_;
    int totalCount_ = 0;
};

struct BlobShooterSoundConfig {
    // One clip, or one per variant (weapon type, projectile kind): the variant's, or the last for a later one.
    std::vector<std::string> Clips;
    float Volume = 1;
    float MaxPitchOffset = 0.05f;
};

struct BlobShooterSounds {
    std::string PlayerMoveSoundClip = "BlobMoveLoop";
    float PlayerMoveMaxVolume = 0.35f;
    BlobShooterSoundConfig ShotSoundConfig, ProjectileHitSoundConfig, PlayerKilledSoundConfig, PickupSpawnedSoundConfig,
        PickupCollectedSoundConfig;

    static BlobShooterSounds Default();
    void PlaySound(const BlobShooterSoundConfig& config,
                   BlobShooterWeaponType variant = BlobShooterWeaponType::Standard);
    // Starts the move loop (silent until the tanks move).
    void StartMoveSound();
    // The loop's volume from the tanks' summed speed; silent unless sound is on and the match runs.
    void UpdatePlayerMoveVolume(float totalSpeed, bool running);
    void StopMoveSound();
    float MoveVolume() const { return moveVolume_; }
    static float MoveVolumeFor(float totalSpeed, float maxVolume);

private:
    Engine::Voice moveVoice_;
    float moveVolume_ = 0;
};

// The pickup of the scene: one at a time, on a random pickup point.
class BlobShooterPickup final : public Engine::Component, public Engine::ContactListener2D {
public:
    Engine::Ref<Engine::Collider2D> Collider;
    Engine::Ref<Engine::SpriteRenderer> IconSpriteRenderer;
    float AnimationSpeed = 4;
    Engine::Color AnimationColor = Engine::Color::Hex("#FFE27A");
    std::function<void(const BlobShooterPickupConfig&, BlobShooterPlayer&)> OnCollected;

    void Init(const BlobShooterPickupConfig& config, Engine::Vec2 position);
    const BlobShooterPickupConfig* Current() const { return config_ ? &*config_ : nullptr; }
    void OnTriggerBegin(const Engine::Contact2D& contact) override;

protected:
    void OnFrame() override;

private:
    std::optional<BlobShooterPickupConfig> config_;
    double spawnTime_ = 0;
};

// One tank's health, the match's score, as its bar shows it.
struct BlobShooterStanding {
    PlayerColor Player = PlayerColor::None;
    int Health = 0;
};

// The score and the win rule as plain values: a hit takes its damage down to 0, a health pickup adds up to the most;
// when a kill leaves one tank alive the match is decided (the controller ends it after its buffer), and at the end
// the first tank alive in seat order wins, or nobody (a draw) when none is.
struct BlobShooterRules {
    static int AfterHit(int health, int damage);
    static int AfterHeal(int health, int amount, int maxHealth);
    static int Alive(const std::vector<BlobShooterStanding>& standings);
    static PlayerColor Winner(const std::vector<BlobShooterStanding>& standings);
};

class BlobShooterGameController final : public Engine::Component {
public:
    static BlobShooterGameController* Instance();

    // The scene's parts.
    std::array<Engine::Ref<Joysticks::Joystick>, 4> Joysticks;
    Engine::Ref<PlayerBars> Bars;
    BlobShooterConfig Config = BlobShooterConfig::Instance();
    BlobShooterSounds Sounds = BlobShooterSounds::Default();
    std::function<BlobShooterPlayer&(Engine::Node& parent)> PlayerPrefab;
    std::function<BlobShooterWeapon&(Engine::Node& parent, BlobShooterWeaponType type)> WeaponPrefab;
    std::function<BlobShooterProjectile&(Engine::Node& parent, BlobShooterWeaponType type)> ProjectilePrefab;
    std::function<Engine::TextRenderer&(Engine::Node& parent)> FloatingTextPrefab;
    std::function<Engine::SpriteRenderer&(Engine::Node& parent)> CrosshairPrefab;
    std::function<BlobShooterMapView&(Engine::Node& parent, const BlobShooterMap& map)> MapPrefab;
    Engine::Ref<Engine::Node> WorldRoot; // where the map, tanks and pools go
    Engine::Ref<BlobShooterBot> Bot;
    Engine::Ref<Engine::SpriteRenderer> BlastCircleSpriteRenderer;
    Engine::Ref<BlobShooterBurst> BombExplosion;
    Engine::Ref<BlobShooterPickup> Pickup;
    // The camera that frames the tanks, given them at the first frame.
    std::function<void(const std::vector<Engine::Ref<BlobShooterPlayer>>&)> SetCameraCharacters;
    std::function<void(float seconds, float strength)> CameraShake;
    // The match the scene was handed (its state, its analytics events), and its mode.
    MatchSetup Match;
    GameMode Mode = GameMode::Standard2Player;
    // How many projectiles each pool makes at the first frame.
    int ProjectilePoolSize = 50;

    std::function<void(PlayerColor winner)> OnGameOver;

    PlayerBarsScores* Scores() const { return Bars ? &Bars->Scores : nullptr; }
    void StartGame();
    void SetBotDifficulty(BotDifficulty difficulty);
    void SetBotDifficulty(float difficulty);

    void SpawnProjectile(PlayerColor color, const BlobShooterWeaponConfig& weaponConfig,
                         const BlobShooterPlayerThemeConfig& theme, Engine::Vec3 position, Engine::Vec2 direction,
                         BlobShooterPlayer* targetPlayer);
    void DespawnProjectile(BlobShooterProjectile& projectile);
    BlobShooterObjectPool<BlobShooterProjectile>* GetProjectilePool(BlobShooterWeaponType type);
    Engine::SpriteRenderer* SpawnCrosshair(PlayerColor color, Engine::Vec3 position, float animationDuration);
    void DespawnCrosshair(Engine::SpriteRenderer& crosshair);
    void SpawnFloatingText(Engine::Vec2 projectilePosition, Engine::Vec2 hitTankPosition, int value);
    void DespawnFloatingText(Engine::TextRenderer& text);
    void OnPlayerShot(BlobShooterProjectile& projectile, BlobShooterPlayer& player);
    void OnPickupCollected(const BlobShooterPickupConfig& pickup, BlobShooterPlayer& player);
    void ApplyPickupEffect(const BlobShooterPickupConfig& pickup, BlobShooterPlayer& toPlayer);
    int GetAlivePlayerCount() const;
    std::vector<BlobShooterStanding> Standings() const;
    void OnGameEnd();
    void PlayBombBlastAnimation(Engine::Vec3 position, float radius);
    void ShakeCamera(float seconds, float strength);

    bool IsRunning() const;
    const std::vector<Engine::Ref<BlobShooterPlayer>>& Players() const { return players_; }
    const std::string& MapId() const { return mapId_; }
    const std::string& WeaponIdOf(PlayerColor color) const;
    BlobShooterMapView* Map() const { return map_.Get(); }
    float PickupTimer() const { return pickupTimer_; }
    const std::vector<BlobShooterPickupConfig>& PickupList() const { return pickupList_; }
    int PickupIndex() const { return pickupIndex_; }
    bool EndScheduled() const { return endScheduled_; }
    // The target of one tank: the nearest tank in sight, else the nearest alive (the per-frame update does it).
    void ChooseTarget(BlobShooterPlayer& player);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

private:
    void SpawnPickup();
    bool IsBotMode() const;

    std::vector<Engine::Ref<BlobShooterPlayer>> players_;
    Engine::Ref<BlobShooterMapView> map_;
    std::vector<BlobShooterPickupConfig> pickupList_;
    float pickupTimer_ = 0;
    int pickupIndex_ = 0;
    std::array<std::unique_ptr<BlobShooterObjectPool<BlobShooterProjectile>>, WeaponTypeCount> projectilePools_;
    std::unique_ptr<BlobShooterObjectPool<Engine::TextRenderer>> floatingTextPool_;
    std::unique_ptr<BlobShooterObjectPool<Engine::SpriteRenderer>> crosshairPool_;
    std::array<std::string, 4> weaponIds_;
    std::string mapId_;
    const BlobShooterMap* mapData_ = nullptr;
    bool started_ = false;
    bool endScheduled_ = false;
    bool ended_ = false;
};

template <class T>
void BlobShooterObjectPool<T>::Return(T& item) {
    Engine::Node* pool = transform_.Get();
    if (!pool)
        return;
    if (item.GetNode().Parent() == pool) {
        Engine::Log::Warning("BlobShooter: pool already contains object {}, skipping return", item.GetNode().Name());
        return;
    }
    item.GetNode().SetParent(*pool, true);
    item.GetNode().SetActive(false);
    pool_.push_back(item);
}

} // namespace Zintworks::Duomino::BlobShooter
