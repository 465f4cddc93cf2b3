/*
 * Runs a blob shooter match: it picks the map and weapons, builds the tanks and pools, and turns
 * hits and pickups into health, scores and the end of the game. OnCreate makes the choices that
 * OnStart builds from; after that OnFrame and OnPhysicsStep drive the tanks while the match runs.
 * Projectiles report back through OnPlayerShot, which lowers health and, once one tank is left,
 * schedules OnGameEnd. The pickup hands its effect over through a callback that also restarts the
 * spawn timer. Health lives on the tanks, and the rules work on plain standings copied from them.
 */
#include "App/Games/BlobShooter/BlobShooterGameController.hpp"

#include "App/Core/Persistence.hpp"
#include "App/Games/BlobShooter/BlobShooterBot.hpp"
#include "App/Games/BlobShooter/BlobShooterMapView.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Systems/Sounds.hpp"
#include "Systems/Util.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zintworks::Duomino::BlobShooter {

using namespace Engine;

namespace {
// A static inside a function is built on first use, so no other static can reach the reference
// before it exists.
Ref<BlobShooterGameController>& InstanceRef() {
    static Ref<BlobShooterGameController> instance;
    return instance;
}

// The slot order of the match. The same index picks a colour's weapon id, joystick and theme, so
// the theme list must keep this order too: slot 1 is Red everywhere, and it is the bot's slot in
// bot mode.
constexpr std::array<PlayerColor, 4> ColorOrder{PlayerColor::Blue, PlayerColor::Red, PlayerColor::Green,
                                                PlayerColor::Yellow};

// Gives -1 for a colour outside the four, None included; callers check or clamp it before
// indexing.
int ColorIndex(PlayerColor color) {
    for (std::size_t i = 0; i < ColorOrder.size(); ++i)
        if (ColorOrder[i] == color)
            return static_cast<int>(i);
    return -1;
}

// A vector too short to have a usable direction gives zero instead of a division by zero, so two
// tanks on the same spot yield no NaN.
Vec2 Unit(Vec2 v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Vec2(0);
}

// Prefers the physics body's position, which is the one casts have to start from, and falls back
// to the player's own when there is no body.
Vec2 BodyPosition(const BlobShooterPlayer& player) {
    return player.Body ? player.Body->Position() : player.Position();
}

// Indexed by the numeric value of the weapon type, so the order must follow the enum: Sniper is 4
// and names the fifth pool.
const std::array<const char*, WeaponTypeCount> PoolNames{"StandardProjectile", "LightProjectile",  "DualProjectile",
                                                         "ShotgunProjectile",  "SniperProjectile", "MissileProjectile",
                                                         "BombProjectile"};
} // namespace

// --- Circle cast ----------------------------------------------------------------------------------------------------

const std::vector<Hit2D>& BlobShooterUtils::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance) {
    // One shared buffer serves every call: the returned reference holds its hits only until the
    // next cast overwrites them. Copy the list before casting again inside a loop over it.
    static std::vector<Hit2D> hits;
    // A zero direction, as Unit gives for coinciding points, is cast straight up, and the largest
    // float is translated to the physics engine's own value for no limit.
    hits = Physics2D::CircleCastAll(origin, radius, direction == Vec2(0) ? Vec2(0, 1) : direction,
                                    distance == std::numeric_limits<float>::max() ? Physics2D::Unlimited : distance);
    return hits;
}

// --- Sounds ---------------------------------------------------------------------------------------------------------

BlobShooterSounds BlobShooterSounds::Default() {
    BlobShooterSounds s;
    // Clips stand in weapon type order because PlaySound indexes them by type. The two numbers
    // after them are the volume and the largest pitch offset.
    s.ShotSoundConfig = {{"BlobShotStandard", "BlobShotLight", "BlobShotDual", "BlobShotShotgun", "BlobShotSniper",
                          "BlobShotMissile", "BlobShotBomb"},
                         0.55f,
                         0.06f};
    // The first five weapons share one hit sound; the repeats are needed to keep the missile at
    // index 5 and the bomb at 6.
    s.ProjectileHitSoundConfig = {
        {"BlobHit", "BlobHit", "BlobHit", "BlobHit", "BlobHit", "BlobHitMissile", "BlobHitBomb"}, 0.6f, 0.08f};
    s.PlayerKilledSoundConfig = {{"BlobKilled"}, 0.9f, 0.05f};
    s.PickupSpawnedSoundConfig = {{"BlobPickupSpawned"}, 0.6f, 0.03f};
    s.PickupCollectedSoundConfig = {{"BlobPickupCollected"}, 0.8f, 0.03f};
    return s;
}

// An index past the end falls back to the last clip, so a list with one clip serves every variant:
// Bomb is 6, and min(6, 0) plays clip 0. An offset of 0.06 draws a pitch between 0.94 and 1.06.
void BlobShooterSounds::PlaySound(const BlobShooterSoundConfig& config, BlobShooterWeaponType variant) {
    if (config.Clips.empty())
        return;
    const std::size_t index = std::min(static_cast<std::size_t>(variant), config.Clips.size() - 1);
    const float pitch = Random::Shared().Range(1 - config.MaxPitchOffset, 1 + config.MaxPitchOffset);
    // Each voice carries its own pitch, so random pitches leave nothing behind.
    ZintTools::Sounds::Play(Assets::Sound(config.Clips[index]), config.Volume, pitch);
}

// Stops the earlier loop first, so calling this twice never leaves two voices running. The loop
// starts silent, and UpdatePlayerMoveVolume raises it from then on.
void BlobShooterSounds::StartMoveSound() {
    moveVoice_.Stop();
    moveVolume_ = 0;
    moveVoice_ = Audio::Play(Assets::Sound(PlayerMoveSoundClip), {.Volume = 0, .Loop = true});
}

// Maps the summed speed of the tanks to a volume on a logarithmic curve. Speeds from 1 to 10
// become x from 0 to 1, and log10(x) + 1 is cut off at 0, so nothing is heard up to a speed of
// 1.9. At 5.5, x is 0.5 and the volume about 0.7 of the maximum; from 10 upwards it is the full
// maximum.
float BlobShooterSounds::MoveVolumeFor(float totalSpeed, float maxVolume) {
    const float x = std::clamp((totalSpeed - 1) / 9, 0.0f, 1.0f);
    // The logarithm of 0 is minus infinity, so a still scene leaves before it.
    if (x <= 0)
        return 0;
    return std::max(0.0f, std::log10(x) + 1) * maxVolume;
}

void BlobShooterSounds::UpdatePlayerMoveVolume(float totalSpeed, bool running) {
    // The loop follows the sound switch, and is silent in a pause and after the end.
    moveVolume_ = running && ZintTools::Sounds::Enabled() ? MoveVolumeFor(totalSpeed, PlayerMoveMaxVolume) : 0.0f;
    moveVoice_.SetVolume(moveVolume_);
}

void BlobShooterSounds::StopMoveSound() {
    moveVoice_.Stop();
    moveVolume_ = 0;
}

// --- Pickup ---------------------------------------------------------------------------------------------------------

void BlobShooterPickup::Init(const BlobShooterPickupConfig& config, Vec2 position) {
    config_ = config;
    spawnTime_ = Time::Now();
    if (SpriteRenderer* icon = IconSpriteRenderer.Get()) {
        icon->SetSprite(Assets::Sprite(config.Sprite));
        icon->Tint = Colors::White;
    }
    GetNode().SetWorldPosition(Vec3(position, 0));
    GetNode().SetActive(true);
    // Ends a scale tween left from an earlier spawn before the new one starts, so that its
    // completion cannot switch the collider on too early.
    Tweens::Kill(GetNode());
    if (Collider2D* collider = Collider.Get())
        collider->SetEnabled(false);
    GetNode().SetLocalScale(0);
    Ref<BlobShooterPickup> self = *this;
    Tweens::Scale(GetNode(), 1.0f, 0.5f).Ease(Ease::OutBack).Overshoot(5).OnComplete([self] {
        if (self && self->Collider)
            self->Collider->SetEnabled(true);
    });
    if (BlobShooterGameController* controller = BlobShooterGameController::Instance())
        controller->Sounds.PlaySound(controller->Sounds.PickupSpawnedSoundConfig);
}

void BlobShooterPickup::OnFrame() {
    if (SpriteRenderer* icon = IconSpriteRenderer.Get()) {
        // The negative half of the cosine is clamped to 0, so the icon rests at plain white for
        // half of each cycle and swells to the full animation colour at the peak of the other
        // half.
        const float k =
            std::clamp(static_cast<float>(std::cos((Time::Now() + spawnTime_) * AnimationSpeed)), 0.0f, 1.0f);
        icon->Tint = Colors::White.Lerp(AnimationColor, k);
    }
}

// Ignores contacts before the first Init and while the node is inactive. The collider may sit on a
// child node, so the tank is looked up through the parents; anything without a tank above it, such
// as a projectile, leaves the pickup in place.
void BlobShooterPickup::OnTriggerBegin(const Contact2D& contact) {
    if (!config_ || !contact.Other || !GetNode().ActiveInHierarchy())
        return;
    BlobShooterPlayer* player = contact.Other->GetNode().GetInParents<BlobShooterPlayer>();
    if (!player)
        return;
    // A copy, so the config handed to the callback stays valid whatever the callback does to this
    // pickup.
    const BlobShooterPickupConfig config = *config_;
    if (OnCollected)
        OnCollected(config, *player);
    // Runs after the callback, so a handler must not call Init at once: the fresh pickup would be
    // hidden again here. The controller only arms a timer for the next one.
    GetNode().SetActive(false);
    GetNode().SetLocalScale(0);
    if (BlobShooterGameController* controller = BlobShooterGameController::Instance())
        controller->Sounds.PlaySound(controller->Sounds.PickupCollectedSoundConfig);
}

// --- Rules
// ------------------------------------------------------------------------------------------------------------

int BlobShooterRules::AfterHit(int health, int damage) {
    // Health never drops below 0: a hit of 5 on 2 hearts leaves 0, which the other rules read as
    // dead.
    return std::max(0, health - damage);
}

int BlobShooterRules::AfterHeal(int health, int amount, int maxHealth) {
    // Healing stops at the maximum: 14 hearts plus 3 with a maximum of 15 gives 15.
    return std::min(maxHealth, health + amount);
}

int BlobShooterRules::Alive(const std::vector<BlobShooterStanding>& standings) {
    return static_cast<int>(std::count_if(standings.begin(), standings.end(),
                                          [](const BlobShooterStanding& standing) { return standing.Health > 0; }));
}

// The first tank with health left, in list order, or None when all are dead. It names a real
// winner only once at most one tank is alive; with several alive it simply returns the earliest.
PlayerColor BlobShooterRules::Winner(const std::vector<BlobShooterStanding>& standings) {
    for (const BlobShooterStanding& standing : standings)
        if (standing.Health > 0)
            return standing.Player;
    return PlayerColor::None;
}

// --- Controller -----------------------------------------------------------------------------------------------------

BlobShooterGameController* BlobShooterGameController::Instance() {
    // Null before a controller is created and after it is destroyed, so callers test the result.
    return InstanceRef().Get();
}

bool BlobShooterGameController::IsBotMode() const {
    return GameModeMethods::IsBot(Mode);
}

bool BlobShooterGameController::IsRunning() const {
    return Match.Started();
}

// Returns a reference, so an unknown colour needs a string that outlives the call: the static
// empty one.
const std::string& BlobShooterGameController::WeaponIdOf(PlayerColor color) const {
    static const std::string none;
    const int index = ColorIndex(color);
    return index < 0 ? none : weaponIds_[static_cast<std::size_t>(index)];
}

// Decides what the match is made of, before OnStart builds it. The map and the weapon ids are
// fixed here, and the analytics events later report these same values.
void BlobShooterGameController::OnCreate() {
    InstanceRef() = *this;
    if (BlobShooterPickup* pickup = Pickup.Get()) {
        Ref<BlobShooterGameController> self = *this;
        pickup->OnCollected = [self](const BlobShooterPickupConfig& config, BlobShooterPlayer& player) {
            if (self)
                self->OnPickupCollected(config, player);
        };
    }
    if (const BlobShooterMap* map = Config.GetRandomMap(Mode)) {
        mapId_ = map->ID;
        // Keeps a pointer and not a copy, so the map that GetRandomMap returned has to stay in
        // place for as long as the controller uses it.
        mapData_ = map;
    }
    // A saved weapon that this version does not know plays as the default.
    for (std::size_t i = 0; i < ColorOrder.size(); ++i) {
        const std::string saved = BlobShooterPersistence::WeaponOf(ColorOrder[i])->Value();
        weaponIds_[i] = Config.FindWeapon(saved) ? saved : BlobShooterPersistence::WEAPON_DEFAULT_VALUE;
    }
    // The bot plays Red, so in bot mode a random weapon replaces Red's saved choice for this
    // match; the saved value itself is not written.
    if (IsBotMode() && !Config.WeaponConfigs.empty())
        weaponIds_[1] = Config
                            .WeaponConfigs[static_cast<std::size_t>(
                                Random::Shared().Range(0, static_cast<int>(Config.WeaponConfigs.size())))]
                            .ID;
}

// The order matters: remote tuning goes into Config before the tanks read their health and weapon
// from it, the tanks exist before they are placed on spawn points, and both tanks and map exist
// before the bot receives them.
void BlobShooterGameController::OnStart() {
    Node& root = WorldRoot ? *WorldRoot : GetNode();
    // Pools.
    for (int type = 0; type < WeaponTypeCount; ++type) {
        auto prefab = ProjectilePrefab;
        // Each weapon type gets its own pool, so a returned projectile is reused only for the type
        // it was built for. Without a prefab the pool is created with size 0.
        projectilePools_[static_cast<std::size_t>(type)] =
            std::make_unique<BlobShooterObjectPool<BlobShooterProjectile>>(
                [prefab, type](Node& parent) -> BlobShooterProjectile& {
                    return prefab(parent, static_cast<BlobShooterWeaponType>(type));
                },
                root, ProjectilePrefab ? ProjectilePoolSize : 0, PoolNames[static_cast<std::size_t>(type)]);
    }
    floatingTextPool_ = std::make_unique<BlobShooterObjectPool<TextRenderer>>(
        FloatingTextPrefab, root, FloatingTextPrefab ? 100 : 0, "FloatingText");
    crosshairPool_ = std::make_unique<BlobShooterObjectPool<SpriteRenderer>>(CrosshairPrefab, root,
                                                                             CrosshairPrefab ? 10 : 0, "Crosshair");

    const int count = GameModeMethods::GetPlayerCount(Mode);
    const bool bot = IsBotMode();
    if (Bars) {
        Bars->SetPlayerCount(count, bot);
        Bars->Scores.ShowScores();
        Bars->Scores.ShowScoreIcons(Bars->HeartScoreIcon);
    }
    Config.InitRemoteConfig(BlobShooterRemoteConfig::Instance());

    // The cap of four matches the number of colour slots. A tank whose weapon is missing from the
    // config is skipped and does not join players_.
    for (int i = 0; i < count && i < 4; ++i) {
        const PlayerColor color = ColorOrder[static_cast<std::size_t>(i)];
        if (!PlayerPrefab)
            break;
        BlobShooterPlayer& player = PlayerPrefab(root);
        const std::string& id = weaponIds_[static_cast<std::size_t>(i)];
        const BlobShooterWeaponConfig* weapon = Config.FindWeapon(id);
        if (!weapon) {
            Log::Error("BlobShooter: cannot find weapon config for ID {}", id);
            continue;
        }
        const BlobShooterWeaponType type = weapon->Type;
        auto weaponPrefab = WeaponPrefab;
        if (!weaponPrefab)
            Log::Error("BlobShooter: cannot find weapon prefab for type {0}", static_cast<int>(type));
        const BlobShooterPlayerThemeConfig& theme = Config.PlayerThemeConfigs[static_cast<std::size_t>(i)];
        player.Init(
            color, theme, Joysticks[static_cast<std::size_t>(i)].Get(), *weapon,
            [weaponPrefab, type](Node& parent) -> BlobShooterWeapon& { return weaponPrefab(parent, type); },
            Config.MaxHealth, i == 1 && bot);
        if (Bars)
            Bars->Scores.SetScore(color, Config.MaxHealth, true);
        players_.push_back(player);
    }

    if (mapData_ && MapPrefab) {
        BlobShooterMapView& view = MapPrefab(root, *mapData_);
        view.GetNode().SetAsFirstSibling();
        map_ = view;
        // A copy, because each point taken is erased from it and the map's own list must stay
        // whole. A player draws at random among the free points marked with its colour for this
        // player count; with none, the tank stays where the prefab put it.
        std::vector<BlobShooterSpawnPoint> free = count < 3 ? mapData_->SpawnPoints2P : mapData_->SpawnPoints34P;
        for (auto& player : players_) {
            std::vector<std::size_t> candidates;
            for (std::size_t k = 0; k < free.size(); ++k)
                if ((count < 3 ? free[k].PlayerColor2P : free[k].PlayerColor34P) == player->Color)
                    candidates.push_back(k);
            if (candidates.empty())
                continue;
            const std::size_t pick =
                candidates[static_cast<std::size_t>(Random::Shared().Range(0, static_cast<int>(candidates.size())))];
            player->GetNode().SetWorldPosition(Vec3(free[pick].Position, 0));
            free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
        }
    }
    if (SetCameraCharacters)
        SetCameraCharacters(players_);

    if (BlobShooterPickup* pickup = Pickup.Get())
        pickup->GetNode().SetActive(false);
    pickupTimer_ = Config.PickupDelayStart;
    pickupIndex_ = 0;
    // Also a copy, since it is shuffled in place while the config keeps its order.
    pickupList_ = Config.PickupConfigs;
    ZintTools::ShuffleUtil::ShuffleListFisherYates(pickupList_, 0, -1);

    if (BlobShooterBot* b = Bot.Get())
        b->Init(players_.size() > 1 ? players_[1].Get() : nullptr, bot, map_.Get());
    Sounds.StartMoveSound();
    if (SpriteRenderer* circle = BlastCircleSpriteRenderer.Get())
        circle->SetEnabled(false);
}

void BlobShooterGameController::OnDestroy() {
    Sounds.StopMoveSound();
    // Clears the instance only if it is still this controller: when a new one was created before
    // this one was destroyed, the new one stays registered.
    if (InstanceRef().Get() == this)
        InstanceRef() = nullptr;
}

// Picks the nearest living tank in sight, or the nearest living one when none is in sight. A
// visible tank 6 units away is chosen over a hidden one at 3. With no living opponent the target
// becomes null.
void BlobShooterGameController::ChooseTarget(BlobShooterPlayer& p) {
    BlobShooterPlayer* nearestVisible = nullptr;
    BlobShooterPlayer* nearest = nullptr;
    float visibleDistance = std::numeric_limits<float>::max();
    float nearestDistance = std::numeric_limits<float>::max();
    const Vec2 from = BodyPosition(p);
    for (auto& q : players_) {
        if (!q || q.Get() == &p || q->Health < 1)
            continue;
        // In sight when the first thing a thin cast meets, past the tank itself and any projectile, is that tank.
        bool visible = false;
        const Vec2 direction = Unit(BodyPosition(*q) - from);
        // The loop relies on the hits coming nearest first, since it stops at the first one that
        // counts. The shared hit buffer is not cast into again before the loop ends.
        for (const Hit2D& hit : BlobShooterUtils::CircleCast(from, 0.1f, direction, Physics2D::Unlimited)) {
            if (!hit.Collider || hit.Collider == p.Collider.Get())
                continue;
            if (hit.Collider->GetNode().GetInParents<BlobShooterProjectile>())
                continue;
            visible = hit.Collider == q->Collider.Get();
            break;
        }
        const float d = glm::distance(p.Position(), q->Position());
        if (visible && d < visibleDistance) {
            visibleDistance = d;
            nearestVisible = q.Get();
        }
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = q.Get();
        }
    }
    p.TargetPlayer = nearestVisible ? nearestVisible : nearest;
}

// Each tank's target is chosen just before its own update, so it aims with this frame's choice,
// and the bot runs after all tanks. Outside a running match only the move sound is touched, which
// also freezes the pickup timer.
void BlobShooterGameController::OnFrame() {
    const bool running = IsRunning();
    if (!running) {
        Sounds.UpdatePlayerMoveVolume(0, false);
        return;
    }
    float total = 0;
    for (auto& p : players_) {
        if (!p)
            continue;
        // Speeds are summed over the tanks: two of them at 4.5 give 9, about 0.95 of the loudest
        // move sound.
        if (p->Body)
            total += glm::length(p->Body->Velocity());
    }
    // Target choice and each tank's update, in list order.
    for (auto& p : players_) {
        if (!p)
            continue;
        ChooseTarget(*p);
        p->OnUpdate();
    }
    Sounds.UpdatePlayerMoveVolume(total, true);
    if (IsBotMode())
        if (BlobShooterBot* bot = Bot.Get())
            bot->OnUpdate();
    // The timer fires once, when it crosses 0, and then stays at or below 0. Collecting the pickup
    // is what arms it again, so there is never a second spawn while one is still lying on the map.
    if (pickupTimer_ > 0) {
        pickupTimer_ -= Time::Delta();
        if (pickupTimer_ <= 0)
            SpawnPickup();
    }
}

// Walks through the shuffled list and reshuffles at its end, so every pickup config appears once
// per round; the same one can still come twice in a row, last in one round and first in the next.
void BlobShooterGameController::SpawnPickup() {
    BlobShooterPickup* pickup = Pickup.Get();
    if (!pickup || pickupList_.empty() || !mapData_)
        return;
    std::vector<Vec2> usable;
    for (const BlobShooterPickupPoint& point : mapData_->PickupPoints)
        if (point.Active)
            usable.push_back(point.Position);
    if (usable.empty())
        return; // a map without pickup points gets none
    const Vec2 at = usable[static_cast<std::size_t>(Random::Shared().Range(0, static_cast<int>(usable.size())))];
    pickup->Init(pickupList_[static_cast<std::size_t>(pickupIndex_)], at);
    if (++pickupIndex_ >= static_cast<int>(pickupList_.size())) {
        pickupIndex_ = 0;
        ZintTools::ShuffleUtil::ShuffleListFisherYates(pickupList_, 0, -1);
    }
}

void BlobShooterGameController::OnPhysicsStep() {
    if (!IsRunning())
        return;
    // The fixed step is for the tanks' physics work; targets, bot and timers belong to OnFrame.
    for (auto& p : players_)
        if (p)
            p->OnFixedUpdate();
}

void BlobShooterGameController::StartGame() {
    started_ = true;
    // The event can be null, and then nothing is reported.
    if (AnalyticsEvent* event = Match.StartedEvent()) {
        event->AddParam("BLOB_SHOOTER_BLUE_WEAPON", weaponIds_[0]);
        event->AddParam("BLOB_SHOOTER_RED_WEAPON", weaponIds_[1]);
        event->AddParam("BLOB_SHOOTER_MAP_ID", mapId_);
    }
}

void BlobShooterGameController::SetBotDifficulty(BotDifficulty difficulty) {
    BlobShooterBot* bot = Bot.Get();
    if (!bot)
        return;
    // The three named levels are points on the same scale the float overload sets directly: 0, 0.5
    // and 1.
    switch (difficulty) {
    case BotDifficulty::Easy: bot->Difficulty = 0; break;
    case BotDifficulty::Medium: bot->Difficulty = 0.5f; break;
    case BotDifficulty::Hard: bot->Difficulty = 1; break;
    }
}

void BlobShooterGameController::SetBotDifficulty(float difficulty) {
    if (BlobShooterBot* bot = Bot.Get())
        bot->Difficulty = difficulty;
}

// Null, with an error logged, for a type outside the seven and for any type before OnStart has
// built the pools.
BlobShooterObjectPool<BlobShooterProjectile>* BlobShooterGameController::GetProjectilePool(BlobShooterWeaponType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= WeaponTypeCount || !projectilePools_[static_cast<std::size_t>(index)]) {
        Log::Error("BlobShooter: cannot find projectile pool for weapon type {0}", index);
        return nullptr;
    }
    return projectilePools_[static_cast<std::size_t>(index)].get();
}

void BlobShooterGameController::SpawnProjectile(PlayerColor color, const BlobShooterWeaponConfig& weaponConfig,
                                                const BlobShooterPlayerThemeConfig& theme, Vec3 position,
                                                Vec2 direction, BlobShooterPlayer* targetPlayer) {
    auto* pool = GetProjectilePool(weaponConfig.Type);
    if (!pool)
        return;
    BlobShooterProjectile* projectile = pool->Get();
    if (!projectile)
        return;
    // The type is stored on the projectile because DespawnProjectile finds the pool to return it
    // to by this value.
    projectile->WeaponType = weaponConfig.Type;
    projectile->Init(color, theme.AccentColor, position, direction, theme.GetProjectileSprite(weaponConfig.Type),
                     weaponConfig.ProjectileConfig, targetPlayer);
}

void BlobShooterGameController::DespawnProjectile(BlobShooterProjectile& projectile) {
    // Read before Deinit, so the right pool is found whatever Deinit resets.
    const BlobShooterWeaponType type = projectile.WeaponType;
    projectile.Deinit();
    if (auto* pool = GetProjectilePool(type))
        pool->Return(projectile);
}

// Fades a crosshair in while it turns from -10 to 24 degrees, both over the given time. The caller
// owns it until it passes it to DespawnCrosshair; null means that none could be had.
SpriteRenderer* BlobShooterGameController::SpawnCrosshair(PlayerColor color, Vec3 position, float animationDuration) {
    if (!crosshairPool_)
        return nullptr;
    SpriteRenderer* crosshair = crosshairPool_->Get();
    if (!crosshair)
        return nullptr;
    Node& node = crosshair->GetNode();
    // A pooled object may still carry tweens from its last use. The turn is bound to the node and
    // the fade to the renderer, so both have to be killed.
    Tweens::Kill(node);
    Tweens::Kill(*crosshair);
    node.SetWorldPosition(position);
    node.SetRotationZ(-10);
    // A colour outside the four falls back to slot 0, Blue.
    const int index = std::max(0, ColorIndex(color));
    if (static_cast<std::size_t>(index) < Config.PlayerThemeConfigs.size())
        crosshair->SetSprite(
            Assets::Sprite(Config.PlayerThemeConfigs[static_cast<std::size_t>(index)].BombCrosshairSprite));
    crosshair->Tint = Colors::White.WithAlpha(0);
    Ref<SpriteRenderer> ref = *crosshair;
    Tweens::FromTo(*crosshair, 0.0f, 1.0f, animationDuration, [ref](float a) {
        if (ref)
            ref->Tint = Colors::White.WithAlpha(a);
    }).Ease(Ease::Linear);
    Tweens::Rotate(node, 24.0f, animationDuration).Ease(Ease::Linear);
    return crosshair;
}

void BlobShooterGameController::DespawnCrosshair(SpriteRenderer& crosshair) {
    Tweens::Kill(crosshair.GetNode());
    Tweens::Kill(crosshair);
    if (crosshairPool_)
        crosshairPool_->Return(crosshair);
}

// Shows the damage as a number that pops up near the tank's centre, drifts towards the projectile,
// fades out and returns itself to the pool.
void BlobShooterGameController::SpawnFloatingText(Vec2 projectilePosition, Vec2 hitTankPosition, int value) {
    if (!floatingTextPool_)
        return;
    TextRenderer* text = floatingTextPool_->Get();
    if (!text)
        return;
    Node& node = text->GetNode();
    Tweens::Kill(node);
    Tweens::Kill(*text);
    text->SetText("-" + std::to_string(value));
    Random& random = Random::Shared();
    const float angle = random.Range(0.0f, 6.2831853f);
    // The square root spreads the points evenly over the disc instead of crowding them at the
    // centre: a random value of 0.25 gives half the radius, and the inner half of the radius holds
    // just a quarter of the area.
    const float radius = std::sqrt(random.Value()) * 0.1f;
    const Vec2 start = hitTankPosition + Vec2(std::cos(angle), std::sin(angle)) * radius;
    node.SetWorldPosition(Vec3(start, 0));
    node.SetRotationZ(0);
    // Zero when the projectile sits exactly on the tank's position; the text then fades without
    // drifting.
    const Vec2 direction = Unit(projectilePosition - hitTankPosition);
    Ref<TextRenderer> ref = *text;
    auto setAlpha = [ref](float a) {
        if (ref)
            ref->Alpha = a;
    };
    text->Alpha = 0;
    node.SetLocalScale(0.35f);
    Ref<BlobShooterGameController> self = *this;
    Timeline& sequence = Tweens::Sequence(*text);
    sequence.Append(Tweens::FromTo(*text, 0.0f, 1.0f, 0.125f, setAlpha));
    sequence.Join(Tweens::Scale(node, 1.75f, 0.125f).Ease(Ease::OutBack).Overshoot(5));
    sequence.Join(Tweens::Move(node, Vec3(start + direction * 0.25f, 0), 0.4f).Ease(Ease::Linear));
    sequence.Append(Tweens::FromTo(*text, 1.0f, 0.0f, 0.1f, setAlpha));
    // Both references are checked, as the controller or the text may be gone by the time the
    // sequence ends.
    sequence.AppendCallback([self, ref] {
        if (self && ref)
            self->DespawnFloatingText(*ref);
    });
}

void BlobShooterGameController::DespawnFloatingText(TextRenderer& text) {
    Tweens::Kill(text.GetNode());
    text.Alpha = 0;
    if (floatingTextPool_)
        floatingTextPool_->Return(text);
}

// Applies one projectile hit. A hit on a shielded tank, or outside a running match, changes
// nothing. Health is lowered first, because the score, the kill and the count of living tanks all
// read the new value.
void BlobShooterGameController::OnPlayerShot(BlobShooterProjectile& projectile, BlobShooterPlayer& player) {
    // A dead tank takes no more hits: a second projectile in the same step must not kill it again.
    if (!IsRunning() || player.HasShield || !player.IsAlive() || !projectile.Config)
        return;
    player.Health = BlobShooterRules::AfterHit(player.Health, projectile.Config->Damage);
    player.PlayHitAnimation();
    SpawnFloatingText(Vec2(projectile.GetNode().WorldPosition()), player.Position(), projectile.Config->Damage);
    if (Bars)
        Bars->Scores.SetScore(player.Color, player.Health, true);
    if (player.Health > 0)
        return;
    player.OnKilled();
    // Each kill lowers the count by one, so with four tanks the end is scheduled at the third
    // kill. If the last tank also dies during the buffer, the count is 0 and the flag keeps the
    // first schedule; OnGameEnd then reads the standings afresh and finds no winner.
    if (GetAlivePlayerCount() == 1 && !endScheduled_) {
        endScheduled_ = true;
        Ref<BlobShooterGameController> self = *this;
        Tweens::DelayedCall(*this, Config.EndGameBufferDuration, [self] {
            if (self)
                self->OnGameEnd();
        });
    }
}

// Arms the timer for the next pickup. This is the only place that restarts it after the opening
// delay.
void BlobShooterGameController::OnPickupCollected(const BlobShooterPickupConfig& pickup, BlobShooterPlayer& player) {
    pickupTimer_ = Random::Shared().Range(Config.PickupDelayMin, Config.PickupDelayMax);
    ApplyPickupEffect(pickup, player);
}

// Health is settled here because it needs the match's maximum and the score bar; the other effects
// are left to the tank. The cast drops fractions, so a value of 2.9 adds 2 hearts.
void BlobShooterGameController::ApplyPickupEffect(const BlobShooterPickupConfig& pickup, BlobShooterPlayer& toPlayer) {
    if (pickup.Type == BlobShooterPickupType::Health) {
        toPlayer.Health =
            BlobShooterRules::AfterHeal(toPlayer.Health, static_cast<int>(pickup.Value), Config.MaxHealth);
        toPlayer.PlayPickupCollectedAnimation(pickup.Sprite, true);
        if (Bars)
            Bars->Scores.SetScore(toPlayer.Color, toPlayer.Health, true);
        return;
    }
    toPlayer.PlayPickupCollectedAnimation(pickup.Sprite, false);
    toPlayer.ApplyPickupEffect(pickup);
}

int BlobShooterGameController::GetAlivePlayerCount() const {
    return BlobShooterRules::Alive(Standings());
}

// Copies colour and health into plain values, so the rules can count and choose without touching
// the scene's objects.
std::vector<BlobShooterStanding> BlobShooterGameController::Standings() const {
    std::vector<BlobShooterStanding> standings;
    for (const auto& p : players_)
        if (p)
            standings.push_back({p->Color, p->Health});
    return standings;
}

// Ends the match once; later calls return at the flag. The winner may be None, in which case no
// tank celebrates, but the event and the callback still carry that result.
void BlobShooterGameController::OnGameEnd() {
    if (ended_)
        return;
    ended_ = true;
    const PlayerColor winner = BlobShooterRules::Winner(Standings());
    for (auto& p : players_)
        if (p && winner != PlayerColor::None && p->Color == winner) {
            p->OnGameOver();
            break;
        }
    if (AnalyticsEvent* event = Match.CompletedEvent()) {
        event->AddParam("BLOB_SHOOTER_BLUE_WEAPON", weaponIds_[0]);
        event->AddParam("BLOB_SHOOTER_RED_WEAPON", weaponIds_[1]);
        event->AddParam("WINNER", ToString(winner));
    }
    if (OnGameOver)
        OnGameOver(winner);
}

// Both pictures are scaled to the blast's diameter: a radius of 1.5 gives a scale of 3.
void BlobShooterGameController::PlayBombBlastAnimation(Vec3 position, float radius) {
    if (BlobShooterBurst* explosion = BombExplosion.Get()) {
        explosion->GetNode().SetWorldPosition(position);
        explosion->GetNode().SetLocalScale(2 * radius);
        explosion->Play();
    }
    if (SpriteRenderer* circle = BlastCircleSpriteRenderer.Get()) {
        // There is a single circle, so a second blast during the one-second fade takes it over and
        // starts again from half opacity. Without the kill, the old fade would keep writing the
        // tint as well.
        Tweens::Kill(*circle);
        circle->SetEnabled(true);
        circle->GetNode().SetWorldPosition(position);
        circle->GetNode().SetLocalScale(2 * radius);
        circle->Tint = Colors::Black.WithAlpha(0.5f);
        Ref<SpriteRenderer> ref = *circle;
        Tweens::FromTo(*circle, 0.5f, 0.0f, 1.0f, [ref](float a) {
            if (ref)
                ref->Tint = Colors::Black.WithAlpha(a);
        });
    }
    ShakeCamera(0.2f, 0.06f);
}

// The camera hook is optional; with none set, no shake happens.
void BlobShooterGameController::ShakeCamera(float seconds, float strength) {
    if (CameraShake)
        CameraShake(seconds, strength);
}

} // namespace Zintworks::Duomino::BlobShooter
