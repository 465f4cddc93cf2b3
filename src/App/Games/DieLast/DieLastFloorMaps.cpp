// The maps whose danger is the floor: the shrinking spotlight, the crumbling lava tiles and the underground strip
// chased by cogs.
#include "App/Games/DieLast/DieLastConfig.hpp"
#include "App/Games/DieLast/DieLastMapBehaviours.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Systems/Sounds.hpp"
#include "Systems/Util.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zintworks::Duomino::DieLast {

using namespace Engine;

// --- Spotlight ---------------------------------------------------------------------------------------------------

float DieLastSpotlightMap::CircleShrinkDuration() const {
    // Read from the config on each call, so OnFrame follows a changed value from the next frame
    // on.
    return DieLastConfig::Instance().SpotlightShrinkDuration();
}

void DieLastSpotlightMap::OnCreate() {
    OnMatchStarted([this] {
        // The light wanders in every match, while the noise only matters to the bot's steering.
        StartRoutine(DestinationSequence());
        if (IsBotMode())
            StartRoutine(NoiseSequence());
    });
}

Routine DieLastSpotlightMap::DestinationSequence() {
    Engine::Random& random = Engine::Random::Shared();
    for (;;) {
        co_await Wait(random.Range(1.0f, 4.0f));
        // The point lies anywhere from the centre out to 7 at most, inside the ring wall at 9.1. A
        // new target can come before the light has reached the old one, and it then simply turns.
        CircleDestination = MapParts::InsideUnitCircle(random) * random.Range(3.0f, 7.0f);
    }
}

Routine DieLastSpotlightMap::NoiseSequence() {
    Engine::Random& random = Engine::Random::Shared();
    for (;;) {
        co_await Wait(random.Range(0.5f, 1.0f));
        // An offset from the light's centre, redrawn every half to one second, so the bot drifts
        // about in the light instead of sitting in the middle.
        BotNoise = MapParts::InsideUnitCircle(random) * random.Range(0.5f, 1.5f);
    }
}

void DieLastSpotlightMap::OnFrame() {
    if (!IsStarted())
        return;
    Node* anchor = SpotlightCircleAnchor.Get();
    if (!anchor)
        return;
    const float dt = Time::Delta();
    const float duration = CircleShrinkDuration();
    // Takes off the share of the whole shrink that this frame covers: with a duration of 60
    // seconds and a dt of 0.03, the scale falls by 0.0005. It stops at MinScale. A duration of
    // zero or less would divide by nothing, so the full 1 is taken off and the light goes straight
    // to its smallest.
    CircleScale = std::clamp(CircleScale - (duration > 0 ? dt / duration : 1.0f), MinScale, 1.0f);
    // The picture and the collider both hang on the anchor, so one scale shrinks what is seen and
    // what counts as lit.
    anchor->SetLocalScale(CircleScale);

    const Vec2 at(anchor->WorldPosition());
    const Vec2 offset = CircleDestination - at;
    // Within 0.05 of the target the light rests. This avoids trembling around the point and keeps
    // a zero offset away from normalize.
    if (glm::length(offset) > 0.05f)
        anchor->SetWorldPosition(at + glm::normalize(offset) * (CircleMovementSpeed * dt));

    // The victims first, then the deaths: a death takes the fighter out of the list being read.
    if (DieLastGameController* controller = GameController()) {
        std::vector<DieLastCharacter*> victims;
        for (DieLastCharacter* fighter : controller->Living())
            if (!SpotlightCollider || !SpotlightCollider->OverlapPoint(fighter->Position()))
                victims.push_back(fighter);
        for (DieLastCharacter* fighter : victims)
            fighter->Die(0);
    }

    if (!IsBotMode())
        return;
    // Asked only after the deaths above, since the bot may have been among them.
    DieLastCharacter* bot = BotCharacter();
    if (!bot || bot->IsDead())
        return;
    const Vec2 target = Vec2(anchor->WorldPosition()) + BotNoise;
    const Vec2 to = target - bot->Position();
    // Closer than 0.1 the bot is given no new direction, which also keeps normalize from a zero
    // vector.
    if (glm::length(to) > 0.1f)
        bot->SetMovementDirection(glm::normalize(to));
}

DieLastMap& BuildSpotlightMap(Node& parent) {
    DieLastMap& map = MapParts::Root(parent, MapIds::Spotlight, "Spotlight", "DieLastExplainSpotlight",
                                     "Stay in the light! It wanders and shrinks: whoever is left in the dark is out.");
    map.Ground = Color::Hex("#0E0B1A");
    map.ViewFollows = true;
    Node& node = map.GetNode();
    MapParts::Sprite(node, "Stage", Assets::Sprite("DieLastSpotlightStage"), {19, 19}, {0, 0}, 0);
    MapParts::RingWall(node, 9.1f, 64);
    Node& anchor = node.AddChild("SpotlightCircleAnchor");
    MapParts::Sprite(anchor, "Light", Assets::Sprite("DieLastSpotlightLight"), {5.6f, 5.6f}, {0, 0}, 2);
    auto& collider = anchor.Add<CircleCollider2D>();
    // A little less than the picture's half width of 2.8, so the faint rim of the light no longer
    // counts as lit. At a scale of 0.5 the radius is 1.3.
    collider.SetRadius(2.6f);
    collider.SetTrigger(true);
    anchor.SetLayer(MapParts::HazardLayer);
    auto& behaviour = node.Add<DieLastSpotlightMap>();
    behaviour.SpotlightCircleAnchor = anchor;
    behaviour.SpotlightCollider = collider;
    MapParts::SpawnPoints(node, {{0, 1.3f}, {0, -1.3f}, {1.3f, 0}, {-1.3f, 0}});
    return map;
}

// --- Lava --------------------------------------------------------------------------------------------------------

int DieLastLavaHexTile::SpriteIndex(float lifetime, float maxLifetime, int count) {
    // A tile with no life to lose reads as spent rather than dividing nothing by nothing.
    const float f = maxLifetime <= 0 ? 0.0f : std::clamp(lifetime / maxLifetime, 0.0f, 1.0f);
    // Spreads the sprites over the life lost, rounding down. With 4 sprites a full tile shows 0,
    // half a life gives floor(1.5) = 1, a tenth gives floor(2.7) = 2, and only a spent tile shows
    // 3. A count of 0 also gives 0, so the caller must check for an empty list before indexing.
    return std::clamp(static_cast<int>(std::floor((1 - f) * static_cast<float>(count - 1))), 0, std::max(0, count - 1));
}

void DieLastLavaHexTile::OnCreate() {
    // About half the tiles are mirrored, so the same few pictures look less regular.
    if (Engine::Random::Shared().Chance(0.5f))
        if (SpriteRenderer* sprite = TileSprite.Get()) {
            Vec3 scale = sprite->GetNode().LocalScale();
            scale.x = -scale.x;
            sprite->GetNode().SetLocalScale(scale);
        }
}

// The hexagon stands on a corner, so its height is twice its radius and half the height is the
// answer. An outline reaching from -0.42 to 0.42 gives 0.42 at a world scale of 1. With no
// collider the radius is 0.
float DieLastLavaHexTile::GetRadius() const {
    Collider2D* collider = TileCollider.Get();
    if (!collider)
        return 0;
    if (collider->HasShape())
        return collider->Bounds().Size().y * 0.5f;
    // Before the collider is in the world (the map is still being made): its outline's height.
    if (auto* polygon = dynamic_cast<PolygonCollider2D*>(collider)) {
        // Both start at 0, which works because the outline lies around the node's own origin.
        float low = 0, high = 0;
        for (const Vec2& point : polygon->Points()) {
            low = std::min(low, point.y);
            high = std::max(high, point.y);
        }
        return (high - low) * 0.5f * collider->GetNode().WorldScale().y;
    }
    return 0;
}

void DieLastLavaHexTile::SetTileSprites(std::vector<Assets::SpriteRecord> tileSprites) {
    sprites_ = std::move(tileSprites);
    // No valid index equals -1, so the next UpdateLifetime sets the sprite even if its index has
    // not changed.
    shownSprite_ = -1;
}

// Only marks the tile; UpdateLifetime does the wearing down. Several fighters on one tile in the
// same frame therefore cost it no more life than one does.
void DieLastLavaHexTile::TouchedByPlayed() {
    TouchedThisFrame = true;
    if (shake_ && shake_->IsActive())
        return;
    if (SpriteRenderer* sprite = TileSprite.Get())
        shake_ = Tweens::ShakePosition(sprite->GetNode(), 100, Vec3(0.1f, 0.1f, 0),
                                       {.Vibrato = 10, .Randomness = 90, .FadeOut = true});
}

// Meant to run once per frame after all the touches: a marked tile loses the frame's time, an
// unmarked one stops shaking, and the mark is then cleared. Called before the touches, it would
// act on those of the frame before.
void DieLastLavaHexTile::UpdateLifetime(float frameSeconds) {
    if (TouchedThisFrame)
        Lifetime -= frameSeconds;
    else if (shake_) {
        if (shake_->IsActive())
            shake_->Kill();
        shake_ = {};
    }
    // The map looks for tiles through their colliders, so switching this one off is what turns the
    // tile into a hole. The tile itself stays alive, and Tiles and Neighbours can keep plain
    // pointers to it.
    if (Lifetime <= 0)
        if (Collider2D* collider = TileCollider.Get(); collider && collider->Enabled())
            collider->SetEnabled(false);
    const float f = MaxLifetime <= 0 ? 0.0f : std::clamp(Lifetime / MaxLifetime, 0.0f, 1.0f);
    if (SpriteRenderer* sprite = TileSprite.Get()) {
        const int index = SpriteIndex(Lifetime, MaxLifetime, static_cast<int>(sprites_.size()));
        if (!sprites_.empty() && index != shownSprite_) {
            // The size is put back after the change, so each picture fills the hexagon whatever
            // its own dimensions are.
            const Vec2 size = sprite->Size;
            sprite->SetSprite(sprites_[static_cast<std::size_t>(index)]);
            sprite->Size = size;
            shownSprite_ = index;
        }
        // Over the second half of its life the tile also fades: at 0.5 it is still opaque, at 0.25
        // its alpha is 0.5, and at 0 it can't be seen.
        if (f < 0.5f) {
            sprite->Tint = Colors::White;
            sprite->Alpha = std::min(1.0f, 2 * f);
        }
    }
    TouchedThisFrame = false;
}

// Centres for hexagons standing on a corner. With a radius of 0.42, a step in q moves 0.727 to the
// right, while a step in r moves 0.364 to the right and 0.63 up.
Vec2 DieLastLavaMap::AxialToWorld(int q, int r, float hexRadius) {
    return {hexRadius * std::sqrt(3.0f) * (static_cast<float>(q) + static_cast<float>(r) / 2.0f),
            hexRadius * 1.5f * static_cast<float>(r)};
}

std::vector<Vec2> DieLastLavaMap::GenerateCircularHexGrid(int radiusInTiles, float hexRadius) {
    std::vector<Vec2> centres;
    // The limits on r keep q + r within the radius too, which cuts the slanted square down to a
    // hexagon. For a radius of 4, q = 4 allows r from -4 to 0, and the whole grid has 61 centres.
    for (int q = -radiusInTiles; q <= radiusInTiles; ++q)
        for (int r = std::max(-radiusInTiles, -q - radiusInTiles); r <= std::min(radiusInTiles, radiusInTiles - q); ++r)
            centres.push_back(AxialToWorld(q, r, hexRadius));
    return centres;
}

// Looks at every tile, spent ones included, and returns null only when there are none. On a tie
// the earlier tile stays.
DieLastLavaHexTile* DieLastLavaMap::GetNearestTile(Vec2 point) const {
    DieLastLavaHexTile* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (DieLastLavaHexTile* tile : Tiles) {
        const float d = glm::length(tile->Center() - point);
        if (d < best) {
            best = d;
            nearest = tile;
        }
    }
    return nearest;
}

namespace {
// A layer number and not a mask, despite its name: OnFrame shifts 1 by it to build the filter.
constexpr int TileLayerBit = MapParts::HazardLayer;

DieLastLavaHexTile& BuildTile(Node& parent, float radius) {
    Wiring wiring;
    Node& node = parent.AddChild("DieLastLavaHexTile");
    node.SetLayer(TileLayerBit);
    std::vector<Vec2> hex;
    for (int i = 0; i < 6; ++i) {
        // Starting at 90 degrees puts a corner at the top, which is what AxialToWorld and
        // GetRadius both count on.
        const float a = (60.0f * static_cast<float>(i) + 90.0f) * 3.14159265f / 180.0f;
        hex.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    auto& collider = node.Add<PolygonCollider2D>();
    collider.SetPoints(hex);
    collider.SetTrigger(true);
    Node& art = node.AddChild("Art");
    auto& sprite = art.Add<SpriteRenderer>();
    sprite.SetSprite(Assets::Sprite("DieLastLavaTile1"));
    // The true width and height of the hexagon, each 2 per cent larger, so neighbouring pictures
    // overlap and no seam shows.
    sprite.Size = {radius * 1.732f * 1.02f, radius * 2.04f};
    sprite.SortingOrder = 5;
    auto& tile = node.Add<DieLastLavaHexTile>();
    tile.TileSprite = sprite;
    tile.TileCollider = collider;
    return tile;
}
} // namespace

void DieLastLavaMap::OnCreate() {
    Generate();
}

// Lays out the whole floor from one sample tile: a grid of its size, random holes, links between
// neighbours, spawn points moved on to tiles, and lifetimes. The order matters, because links and
// lifetimes need the final set of tiles, and the lifetimes need the spawn marks.
void DieLastLavaMap::Generate() {
    DieLastLavaHexTile* initial = InitialTile.Get();
    if (!initial)
        return;
    const float radius = initial->GetRadius();
    std::vector<Vec2> centres = GenerateCircularHexGrid(4, radius);
    Engine::Random& random = Engine::Random::Shared();
    for (int i = 0; i < static_cast<int>(centres.size()); ++i)
        std::swap(centres[static_cast<std::size_t>(i)],
                  centres[static_cast<std::size_t>(random.Range(i, static_cast<int>(centres.size())))]);
    // After the shuffle the first 16 centres are a random choice, so dropping them leaves 45 of
    // the 61 tiles with holes in random places. The min keeps a grid smaller than that from being
    // erased past its end.
    centres.erase(centres.begin(), centres.begin() + std::min<std::ptrdiff_t>(16, std::ssize(centres)));

    Node& parent = initial->GetNode().Parent() ? *initial->GetNode().Parent() : GetNode();
    for (const Vec2& centre : centres) {
        DieLastLavaHexTile& tile = BuildTile(parent, radius);
        tile.GetNode().SetWorldPosition(Vec3(centre, 0));
        tile.SetTileSprites(TileSprites);
        Tiles.push_back(&tile);
    }
    // The sample tile only lent its radius and its parent. It is not in Tiles, so it has to go, or
    // it would lie there as an extra tile that never wears down.
    initial->GetNode().Destroy();
    InitialTile = {};

    // Touching tiles are 1.732 radii apart and the next ones 3, so 2.02 takes in direct neighbours
    // only. Each tile is also at distance 0 from itself and lands in its own list; the bot's
    // search is not affected, as it starts from the current tile anyway.
    const float reach = 2.02f * radius;
    for (DieLastLavaHexTile* a : Tiles)
        for (DieLastLavaHexTile* b : Tiles)
            if (glm::length(a->Center() - b->Center()) <= reach)
                a->Neighbours.push_back(b);

    if (DieLastMap* map = GetNode().Get<DieLastMap>())
        for (DieLastCharacterSpawnPoint* spawn : map->GetSpawnPoints())
            if (DieLastLavaHexTile* tile = GetNearestTile(Vec2(spawn->GetNode().WorldPosition()))) {
                // A random hole may lie under a spawn point, so each one is moved to the centre of
                // its nearest tile.
                spawn->GetNode().SetWorldPosition(Vec2(tile->Center()));
                tile->IsSpawnTile = true;
            }
    const float life = DieLastConfig::Instance().LavaTileLifetime();
    for (DieLastLavaHexTile* tile : Tiles) {
        // Spawn tiles last half as long again, since fighters stand on them from the first moment:
        // a life of 2 seconds becomes 3.
        tile->MaxLifetime = tile->Lifetime = tile->IsSpawnTile ? 1.5f * life : life;
    }
}

void DieLastLavaMap::OnFrame() {
    DieLastGameController* controller = GameController();
    if (!IsStarted() || !controller || controller->Living().empty())
        return;
    std::vector<DieLastCharacter*> drowning;
    const QueryFilter2D filter{.LayerMask = 1u << TileLayerBit, .IncludeTriggers = true};
    for (DieLastCharacter* fighter : controller->Living()) {
        bool onTile = false;
        // The probe is a circle and not a point, so a fighter near a seam wears down every tile it
        // touches, and is held up as long as one of them is left.
        for (Collider2D* collider : Physics2D::OverlapCircleAll(fighter->Position(), 0.25f, filter))
            if (auto* tile = collider->GetNode().Get<DieLastLavaHexTile>()) {
                tile->TouchedByPlayed();
                onTile = true;
            }
        if (!onTile)
            drowning.push_back(fighter);
    }
    // Done after the loop, since a death changes the list of the living that the loop reads.
    for (DieLastCharacter* fighter : drowning)
        fighter->Die(0);
    // Has to follow the touches above. A tile that runs out here loses its collider now, so its
    // fighter is found without footing on the next frame at the earliest.
    for (DieLastLavaHexTile* tile : Tiles)
        tile->UpdateLifetime(Time::Delta());

    if (IsBotMode())
        if (DieLastCharacter* bot = BotCharacter(); bot && !bot->IsDead())
            if (DieLastLavaHexTile* current = GetNearestTile(bot->Position())) {
                // The bot moves to the tile with the most life among its own and the direct
                // neighbours. Only a strictly longer life wins, so with equal tiles it makes for
                // the centre of the one it is on.
                DieLastLavaHexTile* best = current;
                for (DieLastLavaHexTile* tile : current->Neighbours)
                    if (tile->Lifetime > best->Lifetime)
                        best = tile;
                const Vec2 to = best->Center() - bot->Position();
                if (glm::length(to) > 0)
                    bot->SetMovementDirection(glm::normalize(to));
            }

    if (MapParts::LoopSound* sound = BackgroundSound.Get())
        sound->Approach(ZintTools::Sounds::Enabled() ? 0.5f : 0.0f);
}

DieLastMap& BuildLavaMap(Node& parent) {
    DieLastMap& map = MapParts::Root(parent, MapIds::Lava, "Lava", "DieLastExplainLava",
                                     "The tiles crumble under your feet. Keep moving and don't fall in the lava!");
    map.Ground = Color::Hex("#2A0E0A");
    Node& node = map.GetNode();
    // The pool reaches past the view's edges on every screen from 9:21 to 3:4; its rocks show only when the view
    // widens after the fighters.
    MapParts::Sprite(node, "Lava", Assets::Sprite("DieLastLavaFloor"), {19.2f, 19.2f}, {0, 0}, 0);
    MapParts::Sprite(node, "Rim", Assets::Sprite("DieLastLavaRim"), {20.8f, 20.8f}, {0, 0}, 1);
    MapParts::RingWall(node, 4.3f, 48);
    MapParts::SpawnPoints(node, {{0, 1.4f}, {0, -1.4f}, {1.4f, 0.35f}, {-1.4f, -0.35f}});
    Node& tiles = node.AddChild("Tiles");
    // This one radius sets the scale of the whole floor, as Generate reads it back for the grid
    // and for each tile it builds.
    DieLastLavaHexTile& initial = BuildTile(tiles, 0.42f);
    auto& sound = node.Add<MapParts::LoopSound>();
    sound.Clip = "DieLastLavaLoop";
    auto& behaviour = node.Add<DieLastLavaMap>();
    behaviour.InitialTile = initial;
    // Ordered from whole to spent, because SpriteIndex gives 0 for a full tile and the last index
    // for an empty one.
    behaviour.TileSprites = {Assets::Sprite("DieLastLavaTile1"), Assets::Sprite("DieLastLavaTile2"),
                             Assets::Sprite("DieLastLavaTile3"), Assets::Sprite("DieLastLavaTile4")};
    behaviour.BackgroundSound = sound;
    return map;
}

// --- Underground -------------------------------------------------------------------------------------------------

void DieLastUndergroundMap::OnFrame() {
    if (Node* cogs = Cogs.Get()) {
        Vec3 at = cogs->LocalPosition();
        at.x += CogsMovementSpeed * Time::Delta();
        cogs->SetLocalPosition(at);
    }
    DieLastGameController* controller = GameController();
    if (!controller)
        return;
    std::vector<DieLastCharacter*> falling;
    for (DieLastCharacter* fighter : controller->Living()) {
        bool standing = false;
        // Any walkable slab under the small circle will do. The pieces' bounding boxes and the
        // walls may turn up in the query as well, so the component decides and not the mere hit.
        for (Collider2D* collider : Physics2D::OverlapCircleAll(fighter->Position(), 0.12f))
            if (collider->GetNode().Get<DieLastWalkable>()) {
                standing = true;
                break;
            }
        if (!standing)
            falling.push_back(fighter);
    }
    for (DieLastCharacter* fighter : falling)
        fighter->Die(0.4f);
}

void DieLastUndergroundPlatformController::OnStart() {
    // Takes up the pieces already laid by BuildUndergroundMap. They were added from left to right,
    // and OnFrame relies on back() being the rightmost.
    for (int i = 0; i < GetNode().ChildCount(); ++i)
        if (auto* platform = GetNode().Child(i).Get<DieLastUndergroundPlatform>())
            Platforms.push_back(*platform);
}

void DieLastUndergroundPlatformController::OnFrame() {
    // Pieces that no longer exist are dropped first, so back() below refers to a living one. With
    // none left there is nothing to attach a new piece to, and the method stops.
    std::erase_if(Platforms, [](const Ref<DieLastUndergroundPlatform>& p) { return !p; });
    if (Platforms.empty() || PlatformPrefabs.empty())
        return;
    const Camera* camera = Camera::Main();
    if (!camera)
        return;
    DieLastUndergroundPlatform& last = *Platforms.back();
    if (!last.BoundingBox)
        return;
    const Bounds2D bounds = last.BoundingBox->Bounds();
    const Vec2 cameraAt(camera->GetNode().WorldPosition());
    // Nothing is added until the last piece's centre comes within 1.1 times half the view's width.
    // With a HalfHeight of 5 and an aspect of 0.5 that is 2.75 units. One piece at most is added
    // per frame.
    if (glm::length(bounds.Center() - cameraAt) >= camera->HalfHeight * Screen::Aspect() * 1.1f)
        return;
    Engine::Random& random = Engine::Random::Shared();
    const auto& prefab =
        PlatformPrefabs[static_cast<std::size_t>(random.Range(0, static_cast<int>(PlatformPrefabs.size())))];
    DieLastUndergroundPlatform* made = nullptr;
    {
        Wiring wiring;
        made = &prefab(GetNode());
    }
    const float half = made->BoundingBox ? made->BoundingBox->Size().x * 0.5f : 1.5f;
    // Sets the new piece's left edge against the right edge of the last. If that one is centred at
    // 3 and both are 3 long, the new centre is 3 + 1.5 + 1.5 = 6.
    made->GetNode().SetWorldPosition(Vec3(bounds.Center().x + bounds.Size().x * 0.5f + half, bounds.Center().y, 0));
    Platforms.push_back(*made);
}

namespace {
constexpr float StripHeight = 3.4f;

// A walkable slab of the strip, `size` at `at` within the platform.
void Slab(Node& platform, Vec2 at, Vec2 size) {
    Node& node = platform.AddChild("Walkable");
    node.SetLocalPosition(Vec3(at, 0));
    auto& box = node.Add<BoxCollider2D>();
    box.SetSize(size);
    // A trigger, so fighters pass over the slab without being stopped; it is only there to be
    // found by the map's search for footing.
    box.SetTrigger(true);
    node.Add<DieLastWalkable>();
    auto& edge = node.Add<SpriteRenderer>();
    edge.SetSprite(Assets::Sprite("White"));
    edge.Tint = Color::Hex("#7C6A58");
    // The back sprite is 0.1 larger than the slab and the face 0.12 smaller, which leaves a darker
    // rim 0.11 wide on each side. The ground that carries a fighter ends between the two.
    edge.Size = size + Vec2(0.1f, 0.1f);
    edge.SortingOrder = 6;
    Node& top = node.AddChild("Top");
    auto& face = top.Add<SpriteRenderer>();
    face.SetSprite(Assets::Sprite("White"));
    face.Tint = Color::Hex("#B39C82");
    face.Size = size - Vec2(0.12f, 0.12f);
    face.SortingOrder = 7;
}

// One piece of the strip, 3 units long: its bounding box and its slabs.
DieLastUndergroundPlatform& Platform(Node& parent, int kind) {
    Node& node = parent.AddChild("DieLastUndergroundPlatform");
    auto& bounds = node.Add<BoxCollider2D>();
    bounds.SetSize({3, StripHeight});
    bounds.SetTrigger(true);
    auto& platform = node.Add<DieLastUndergroundPlatform>();
    platform.BoundingBox = bounds;
    const float h = StripHeight;
    switch (kind) {
    case 0: // solid ground
        Slab(node, {0, 0}, {3, h});
        break;
    case 1: // two lanes round a pit
        Slab(node, {0, h * 0.5f - 0.55f}, {3, 1.1f});
        Slab(node, {0, -h * 0.5f + 0.55f}, {3, 1.1f});
        // The lanes cover y from 0.6 to 1.7 and the same below zero. This full-height bar at the
        // left end lets a fighter coming off the piece before reach either of them.
        Slab(node, {-1.2f, 0}, {0.6f, h});
        break;
    case 2: // a narrow bridge in the middle
        Slab(node, {-1.1f, 0}, {0.8f, h});
        // The bridge is 1.6 long and the gap between the end blocks 1.4, so it overlaps each by
        // 0.1 and leaves no crack to fall through.
        Slab(node, {0, 0}, {1.6f, 0.9f});
        Slab(node, {1.1f, 0}, {0.8f, h});
        break;
    default: // a zigzag
        // The way enters in the upper half, crosses over on the full-height slab in the middle,
        // and leaves in the lower half.
        Slab(node, {-0.9f, h * 0.25f}, {1.2f, h * 0.5f});
        Slab(node, {0, 0}, {0.9f, h});
        Slab(node, {0.9f, -h * 0.25f}, {1.2f, h * 0.5f});
        break;
    }
    // Lies beneath the slabs in sorting order and is a little longer than the piece, so the pits
    // of neighbouring pieces join without a gap.
    MapParts::Sprite(node, "Pit", Assets::Sprite("DieLastUndergroundPit"), {3.05f, h + 2.2f}, {0, 0}, 1);
    return platform;
}
} // namespace

DieLastMap& BuildUndergroundMap(Node& parent) {
    DieLastMap& map = MapParts::Root(parent, MapIds::Underground, "Underground", "DieLastExplainUnderground",
                                     "Run right! The cogs are coming, and whoever steps off the path falls.");
    map.Ground = Color::Hex("#16110E");
    map.ViewFollows = true;
    Node& node = map.GetNode();
    Node& strip = node.AddChild("Platforms");
    auto& controller = strip.Add<DieLastUndergroundPlatformController>();
    // Each function keeps its own copy of kind, so it still builds the right piece long after this
    // loop has ended.
    for (int kind = 0; kind < 4; ++kind)
        controller.PlatformPrefabs.push_back(
            [kind](Node& at) -> DieLastUndergroundPlatform& { return Platform(at, kind); });
    // The start: solid ground under everyone, then the first pieces.
    for (int i = 0; i < 4; ++i) {
        // Three solid pieces at -6, -3 and 0 and a two-lane one at 3. The spawn points, at -1.6
        // and -0.6, are all on solid ground, and the strip grows on from the piece at 3.
        DieLastUndergroundPlatform& piece = Platform(strip, i < 3 ? 0 : 1);
        piece.GetNode().SetLocalPosition(Vec3(-6.0f + 3.0f * static_cast<float>(i), 0, 0));
    }
    // Walls beyond the pits above and below the strip: a fighter can fall off the path, not walk out of the world.
    Node& walls = node.AddChild("Walls");
    walls.SetLayer(MapParts::WallLayer);
    for (float y : {StripHeight * 0.5f + 1.0f, -StripHeight * 0.5f - 1.0f}) {
        Node& wall = walls.AddChild("Wall");
        wall.SetLocalPosition(Vec3(0, y, 0));
        auto& edge = wall.Add<EdgeCollider2D>();
        edge.SetPoints({{-8, 0}, {4000, 0}});
    }
    Node& cogs = node.AddChild("Cogs");
    cogs.Add<DieLastUndergroundCogs>();
    cogs.SetLocalPosition(Vec3(-6.4f, 0, 0));
    for (int i = 0; i < 4; ++i) {
        Node& cog = cogs.AddChild("Cog");
        // The four cogs stand 1.3 apart from -1.95 to 1.95, every second one 0.35 further ahead,
        // and together they span the strip's height.
        cog.SetLocalPosition(Vec3(static_cast<float>(i % 2) * 0.35f, -1.95f + 1.3f * static_cast<float>(i), 0));
        MapParts::Sprite(cog, "Art", Assets::Sprite("DieLastUndergroundCog"), {1.7f, 1.7f}, {0, 0}, 20);
        // Neighbours turn opposite ways, as meshing gears do.
        cog.Add<DieLastRotor>().Speed = i % 2 == 0 ? -160.0f : 160.0f;
    }
    Node& zone = cogs.AddChild("KillZone");
    // Up to the cogs' teeth.
    zone.SetLocalPosition(Vec3(-0.9f, 0, 0));
    auto& kill = zone.Add<BoxCollider2D>();
    // The zone reaches from 2.7 behind the cogs' node to 0.9 ahead of it, so at the start its
    // front edge is at -5.5, which is 3.9 units from the nearest spawn point. Its height of 5.4
    // runs from wall to wall, leaving no way round.
    kill.SetSize({3.6f, StripHeight + 2});
    kill.SetTrigger(true);
    zone.Add<DieLastDeathTrigger>();
    auto& behaviour = node.Add<DieLastUndergroundMap>();
    behaviour.Cogs = cogs;
    MapParts::SpawnPoints(node, {{-1.6f, 0.9f}, {-1.6f, -0.9f}, {-0.6f, 0.5f}, {-0.6f, -0.5f}});
    // Everyone faces the way out.
    for (DieLastCharacterSpawnPoint* spawn : map.GetSpawnPoints())
        spawn->GetNode().SetRotationZ(-90);
    return map;
}

} // namespace Zintworks::Duomino::DieLast
