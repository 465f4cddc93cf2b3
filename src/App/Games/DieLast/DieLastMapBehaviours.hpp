#pragma once
// The behaviours of die last's hazard maps: each runs its hazard while the match is Started and, in the bot modes,
// steers the bot's fighter (all but the underground map).

#include "App/Games/DieLast/DieLastMaps.hpp"
#include "Engine/Render/LineRenderer.hpp"
#include "Engine/Tween/Tween.hpp"

#include <array>
#include <vector>

namespace Zintworks::Duomino::DieLast {

// A wandering circle of light that shrinks; every fighter outside it dies.
class DieLastSpotlightMap final : public DieLastBehaviour {
public:
    static constexpr float CircleMovementSpeed = 0.75f;
    static constexpr float MinScale = 0.28f;
    Engine::Ref<Engine::Node> SpotlightCircleAnchor;
    Engine::Ref<Engine::Collider2D> SpotlightCollider;
    float CircleScale = 1;
    Engine::Vec2 CircleDestination{0};
    Engine::Vec2 BotNoise{0};
    float CircleShrinkDuration() const;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    Engine::Routine DestinationSequence();
    Engine::Routine NoiseSequence();
};

class DieLastLavaHexTile final : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> TileSprite;
    Engine::Ref<Engine::Collider2D> TileCollider;
    std::vector<DieLastLavaHexTile*> Neighbours;
    bool IsSpawnTile = false;
    float MaxLifetime = 1.5f;
    float Lifetime = 1.5f;
    bool TouchedThisFrame = false;

    void TouchedByPlayed();
    void UpdateLifetime(float frameSeconds);
    float GetRadius() const;
    void SetTileSprites(std::vector<Engine::Assets::SpriteRecord> tileSprites);
    Engine::Vec2 Center() const { return Engine::Vec2(GetNode().WorldPosition()); }
    // The sprite number for a life fraction over `count` sprites: 0 intact, count - 1 crumbled.
    static int SpriteIndex(float lifetime, float maxLifetime, int count);

protected:
    void OnCreate() override;

private:
    std::vector<Engine::Assets::SpriteRecord> sprites_;
    Engine::Ref<Engine::Tween> shake_;
    int shownSprite_ = -1;
};

// A field of hexagonal tiles that crumble while stood on; the lava beneath kills.
class DieLastLavaMap final : public DieLastBehaviour {
public:
    Engine::Ref<DieLastLavaHexTile> InitialTile;
    std::vector<Engine::Assets::SpriteRecord> TileSprites;
    Engine::Ref<MapParts::LoopSound> BackgroundSound;
    std::vector<DieLastLavaHexTile*> Tiles;

    static std::vector<Engine::Vec2> GenerateCircularHexGrid(int radiusInTiles, float hexRadius);
    static Engine::Vec2 AxialToWorld(int q, int r, float hexRadius);
    DieLastLavaHexTile* GetNearestTile(Engine::Vec2 point) const;
    // Lays the tiles out and moves the spawn points onto them (at creation).
    void Generate();

protected:
    void OnCreate() override;
    void OnFrame() override;
};

// Platforms that grow to the right while cogs advance; whoever is not on a platform dies.
class DieLastUndergroundMap final : public DieLastBehaviour {
public:
    Engine::Ref<Engine::Node> Cogs;
    float CogsMovementSpeed = 1.1f;

protected:
    void OnFrame() override;
};

// Marks the row of cogs.
class DieLastUndergroundCogs final : public Engine::Component {};

class DieLastUndergroundPlatform final : public Engine::Component {
public:
    Engine::Ref<Engine::BoxCollider2D> BoundingBox;
};

class DieLastUndergroundPlatformController final : public Engine::Component {
public:
    std::vector<std::function<DieLastUndergroundPlatform&(Engine::Node&)>> PlatformPrefabs;
    std::vector<Engine::Ref<DieLastUndergroundPlatform>> Platforms;

protected:
    void OnStart() override;
    void OnFrame() override;
};

// A beam along its node's up axis, drawn to what it hits first.
class DieLastLaser : public Engine::Component {
public:
    std::uint32_t RaycastLayerMask = ~0u;
    Engine::Ref<Engine::LineRenderer> Line;
    Engine::Ref<Engine::NavObstacle> Obstacle;
    Engine::Ref<DieLastBurst> LaserParticles;
    // The nearest hit of this frame, or none.
    Engine::Hit2D RaycastLaser();
    // The line's visibility.
    float Alpha() const;
    void SetAlpha(float alpha);
};

class DieLastSpinningLaser final : public DieLastLaser {
public:
    Engine::Ref<MapParts::LoopSound> LaserSound;
    float ExtraVolume = 0;

protected:
    void OnFrame() override;

private:
    Engine::Ref<Engine::Collider2D> lastHit_;
};

class DieLastSpinningLaserShield final : public Engine::Component {
public:
    std::function<void(DieLastSpinningLaserShield&)> OnShieldDestroy;
    bool HitOnce = false, HitThisFrame = false, Going = false;
    void HitByLaser();
    void DestroyShield();

protected:
    void OnLateFrame() override;
};

class DieLastSpinningLaserMap final : public DieLastBehaviour {
public:
    Engine::Ref<Engine::Node> LaserOriginAnchor;
    Engine::Ref<Engine::NavSurface> Surface;
    Engine::Ref<Engine::NavAgent> Agent;
    float LaserRotationSpeed = 30;
    float LaserAngle = -90;
    std::vector<Engine::Ref<DieLastSpinningLaserShield>> Shields;
    Engine::Vec2 BotDestination{0};

    void OnShieldDestroy(DieLastSpinningLaserShield& shield);
    static float GetPathLength(const Engine::NavPath& path);
    // The shortest-path candidate among the shields' shadows; a pathless one only when none has a path.
    static int PickShield(const std::vector<float>& lengths, const std::vector<bool>& hasPath);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    Engine::Routine SpawnShield();
    Engine::Routine DestinationSequence();
    DieLastSpinningLaserShield& CreateShield(Engine::Vec2 position, float angle);
    bool spawnWaiting_ = false;
};

class DieLastLaserAttackLaser final : public DieLastLaser {
public:
    bool Lethal = false;
    void TurnOn(bool instantly);
    void TurnOn() { TurnOn(false); }
    void TurnOff();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    // Whether the beam is cut out of the bot's walkable area: while it is warned or lit.
    void SetCarved(bool carved);
};

class DieLastLaserAttackMap final : public DieLastBehaviour {
public:
    Engine::Ref<Engine::Node> LasersAnchor;
    std::array<Engine::Ref<DieLastLaserAttackLaser>, 8> AllLasers; // 0, 45, ..., 315
    Engine::Ref<MapParts::LoopSound> LaserSound;
    Engine::Ref<Engine::NavSurface> Surface;
    Engine::Ref<Engine::NavAgent> Agent;
    float AnchorRotationSpeed = 0;
    int PatternId = 0;
    std::vector<int> CurrentPattern; // angles
    Engine::Vec2 BotDestination{0};

    static const std::vector<int>& Pattern(int number); // 1 to 4
    // The hub's speed for a pattern id, in degrees a second (unsigned).
    static float SpeedFor(int patternId);
    void TurnOnLasers(const std::vector<int>& angles, bool instantly);
    void TurnOffLasers(const std::vector<int>& angles);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    Engine::Routine PatternSequence();
    Engine::Routine DestinationSequence();
    DieLastLaserAttackLaser* LaserAt(int angle) const;
};

class DieLastSpikesCircle final : public DieLastBehaviour, public Engine::ContactListener2D {
public:
    Engine::Ref<DieLastBurst> HitParticles;
    Engine::Ref<MapParts::LoopSound> BuzzSound;
    Engine::Vec2 Direction{1, 0};
    float MaxSpeed = 0, RotationSpeed = 0, Speed = 0;
    bool PlayBuzzSound = false, ScaleInAnim = false, CanKill = false;
    Engine::Ref<Engine::Node> Spin;
    // The disc's picture: pale while it warms up and cannot harm anyone, solid once it can.
    Engine::Ref<Engine::SpriteRenderer> Art;
    static constexpr float WarmUpAlpha = 0.5f;
    // The stretch of floor the disc crosses in the next LaneSeconds, cut out of the bot's walkable area with the
    // disc itself, so that the bot steps out of a disc's way instead of running ahead of it.
    Engine::Ref<Engine::NavObstacle> Lane;
    static constexpr float LaneSeconds = 1.5f;
    static constexpr float Radius = 0.42f;

    // The disc is a trigger: walls and fighters are found by overlap, whatever moves them.
    void OnTriggerBegin(const Engine::Contact2D& contact) override;
    void OnTriggerStay(const Engine::Contact2D& contact) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    Engine::Routine WarmUp();
    void PlaceLane();
    float templateScale_ = 1;
    bool buzzing_ = false;
};

class DieLastSpikesMap final : public DieLastBehaviour {
public:
    static constexpr std::array<float, 6> SpawnTimes{0, 7, 20, 32, 55, 80};
    Engine::Ref<Engine::NavSurface> Surface;
    Engine::Ref<Engine::NavAgent> Agent;
    std::vector<Engine::Ref<DieLastSpikesCircle>> Circles;
    float TimeElapsed = 0;
    Engine::Vec2 BotDestination{0};
    int CirclesCount() const { return static_cast<int>(Circles.size()); }
    void SpawnCircle(bool scaleInAnim);
    // The sample with the greatest distance to any one disc (30 samples of the disc of 2.75).
    static Engine::Vec2 PickDestination(const std::vector<Engine::Vec2>& discs, Engine::Random& random);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    Engine::Routine DestinationSequence();
};

class DieLastBombardmentBomb final : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> Crosshair;
    // The blast covers a circle of this radius round the crosshair (its ring is drawn at that size).
    float BlastRadius = 0.8f;
    Engine::Ref<DieLastBurst> Particles;
    Engine::Ref<Engine::Node> Bomb;
    Engine::Ref<Engine::SpriteRenderer> Cracks;
    bool Exploded = false;
    void Blast();

protected:
    void OnStart() override;
    void OnFrame() override;
};

class DieLastBombardmentMap final : public DieLastBehaviour {
public:
    Engine::Ref<Engine::EdgeCollider2D> ShipEdgeCollider;
    // The ship's outline, shared by its walls, its deck and the bot's walkable area.
    static const std::vector<Engine::Vec2>& ShipOutline();
    Engine::Ref<Engine::NavSurface> Surface;
    Engine::Ref<Engine::NavAgent> Agent;
    Engine::Ref<Engine::Node> FirstBombPosition;
    int BombId = 0;
    Engine::Vec2 BotDestination{0};
    void DropBomb(Engine::Vec2 position);
    static float WaitFor(int bombId);
    static float AheadFor(int bombId);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    Engine::Routine BombSequence();
    Engine::Routine DestinationSequence();
};

// Drops a bomb ahead of a random fighter every 0.75 s from its first frame (no map uses it by default).
class DieLastBombardmentSpawner final : public DieLastBehaviour {
public:
    void DropBomb(Engine::Vec2 position);

protected:
    void OnStart() override;

private:
    Engine::Routine Run();
};

// Builds one bomb under `parent` at a world position.
DieLastBombardmentBomb& BuildBomb(Engine::Node& parent, Engine::Vec2 position);

} // namespace Zintworks::Duomino::DieLast
