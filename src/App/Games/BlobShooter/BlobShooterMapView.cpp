/*
 * Turns one map's data into scene nodes: floor, patches, border walls, obstacles, pickup pads and
 * a navigation surface. Build runs the whole job and hands each obstacle to a helper that gives it
 * a picture and a collider. The same obstacle list then goes to WalkableArea, so physics and path
 * finding come from one source but are shaped in two places that have to agree. The finished view
 * keeps a pointer to the map data, which must outlive it.
 */
#include "App/Games/BlobShooter/BlobShooterMapView.hpp"

#include "App/Games/BlobShooter/BlobShooterPlayer.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Physics2D/Physics2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"

namespace Zintworks::Duomino::BlobShooter {

using namespace Engine;
using Kind = BlobShooterObstacle::Kind;
namespace Orders = BlobShooterSortOrders;

namespace {

SpriteRenderer& Sprite(Node& node, const Assets::SpriteRecord& sprite, Vec2 size, int order,
                       Color tint = Colors::White) {
    // A sliced sprite keeps its corners at a hundredth of their drawn units, so that they stay small in the world.
    if (sprite.IsNineSlice()) {
        // The scale goes on a child, because on the node itself it would also shrink the collider
        // that callers add there.
        Node& art = node.AddChild("Art");
        art.SetLocalScale(0.01f);
        auto& sliced = art.Add<SpriteRenderer>();
        sliced.SetSprite(sprite);
        // The factor of 100 cancels the child's scale: a wall 3 units wide is set to 300 and drawn
        // at 3.
        sliced.Size = size * 100.0f;
        sliced.SortingOrder = order;
        sliced.Tint = tint;
        return sliced;
    }
    auto& renderer = node.Add<SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.Size = size;
    renderer.SortingOrder = order;
    renderer.Tint = tint;
    return renderer;
}

// Style 0 and unknown styles fall back to the meadow. SpotOf needs the same cases, or the patches
// stop matching their floor.
Assets::SpriteRecord FloorOf(int style) {
    switch (style) {
    case 1: return Assets::Sprite("BlobFloorSnow");
    case 2: return Assets::Sprite("BlobFloorSand");
    case 3: return Assets::Sprite("BlobFloorDusk");
    default: return Assets::Sprite("BlobFloorMeadow");
    }
}

Assets::SpriteRecord SpotOf(int style) {
    switch (style) {
    case 1: return Assets::Sprite("BlobSpotSnow");
    case 2: return Assets::Sprite("BlobSpotSand");
    case 3: return Assets::Sprite("BlobSpotDusk");
    default: return Assets::Sprite("BlobSpotMeadow");
    }
}

void Obstacle(Node& parent, const BlobShooterObstacle& o) {
    Node& node = parent.AddChild("Obstacle");
    node.SetLocalPosition(Vec3(o.Center, 0));
    node.SetRotationZ(o.Angle);
    // Round kinds take their radius from Size.x alone, so Size.y changes only their picture.
    // WalkableArea makes the same choice of kinds.
    const bool round = o.Type == Kind::Rock || o.Type == Kind::Tree;
    if (o.Type != Kind::Water) {
        Node& shadow = node.AddChild("Shadow");
        shadow.SetLocalPosition(Vec3(0.08f, -0.14f, 0));
        Sprite(shadow, Assets::Sprite("BlobShadow"), o.Size * 1.25f, Orders::OBSTACLE_SHADOW,
               Color::Hex("#25224A").WithAlpha(0.25f));
    }
    switch (o.Type) {
    case Kind::Wall:
        node.SetName("Wall");
        Sprite(node, Assets::Sprite("BlobWall"), o.Size + Vec2(0.1f), Orders::OBSTACLE_BOX);
        break;
    case Kind::Box:
        node.SetName("Box");
        Sprite(node, Assets::Sprite("BlobBox"), o.Size, Orders::OBSTACLE_BOX);
        break;
    case Kind::Rock:
        node.SetName("Rock");
        Sprite(node, Assets::Sprite("BlobRock"), o.Size * 1.08f, Orders::OBSTACLE_ROCK);
        break;
    case Kind::Tree:
        node.SetName("Tree");
        Sprite(node, Assets::Sprite("BlobTree"), o.Size * 1.2f, Orders::OBSTACLE_TREE);
        break;
    case Kind::Water:
        node.SetName("Water");
        Sprite(node, Assets::Sprite("BlobWater"), o.Size, Orders::WATER);
        break;
    }
    // Water collides 0.1 inside its picture on each side, so a 2 by 1 pool blocks 1.8 by 0.8. Its
    // sides must therefore stay above 0.2.
    if (round)
        node.Add<CircleCollider2D>().SetRadius(o.Size.x / 2);
    else
        node.Add<BoxCollider2D>().SetSize(o.Type == Kind::Water ? o.Size - Vec2(0.2f) : o.Size);
    // Water stops tanks only: projectiles fly over it.
    if (o.Type != Kind::Water)
        node.Add<BlobShooterShootable>();
}

} // namespace

// The arena is centred on the origin, and the border walls need no blocking because they lie
// outside this ring. Obstacles go in at full size, water included; the clearance for a tank's
// width is set on the surface in Build.
NavArea BlobShooterMapView::WalkableArea(const BlobShooterMap& map) {
    NavArea area;
    const Vec2 half = map.ArenaSize / 2.0f;
    area.Walk(NavRing{{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}});
    for (const BlobShooterObstacle& o : map.Obstacles) {
        if (o.Type == Kind::Rock || o.Type == Kind::Tree)
            area.Block(NavShape::Circle(o.Center, o.Size.x / 2));
        else
            area.Block(NavShape::Box(o.Center, o.Size, o.Angle));
    }
    return area;
}

BlobShooterMapView& BlobShooterMapView::Build(Node& parent, const BlobShooterMap& map) {
    Node& root = parent.AddChild("Map_" + map.ID);
    auto& view = root.Add<BlobShooterMapView>();
    view.Map = &map;
    const Vec2 size = map.ArenaSize;

    Node& floor = root.AddChild("Floor");
    // The extra thickness carries the floor half a wall under each border, so no gap shows along
    // the inner edge.
    Sprite(floor, FloorOf(map.Style), size + Vec2(WallThickness), Orders::GROUND);
    // A few lighter patches on the floor, laid out the same way every time for a map.
    const Vec2 half = size / 2.0f;
    for (int i = 0; i < 9; ++i) {
        Node& spot = root.AddChild("Spot");
        // Multiplying and wrapping at 100 scatters the patches without a random generator. With
        // style 1 and i = 2, fx is 85 / 100 = 0.85 and fy is 139 / 100 wrapped to 0.39. Style
        // shifts only fx.
        const float fx = static_cast<float>((i * 37 + map.Style * 11) % 100) / 100.0f;
        const float fy = static_cast<float>((i * 61 + 17) % 100) / 100.0f;
        // Patch centres stay at least 0.8 from the edges: in an arena 10 wide, fx = 0.85 gives x =
        // -5 + 0.8 + 0.85 * 8.4 = 2.94.
        spot.SetLocalPosition(Vec3(-half.x + 0.8f + fx * (size.x - 1.6f), -half.y + 0.8f + fy * (size.y - 1.6f), 0));
        const float s = 0.7f + static_cast<float>(i % 3) * 0.35f;
        Sprite(spot, SpotOf(map.Style), {s * 1.6f, s}, Orders::GROUND, Colors::White.WithAlpha(0.8f));
    }

    // The ring of walls.
    const float t = WallThickness;
    // Inner faces sit exactly on the arena's edge, and the top and bottom walls are longer by two
    // thicknesses to fill the corners. For a 10 by 6 arena with t = 1, the top wall is 12 by 1 at
    // (0, 3.5) and the right one 1 by 6 at (5.5, 0).
    const std::array<std::pair<Vec2, Vec2>, 4> walls{{{{0, half.y + t / 2}, {size.x + 2 * t, t}},
                                                      {{0, -half.y - t / 2}, {size.x + 2 * t, t}},
                                                      {{-half.x - t / 2, 0}, {t, size.y}},
                                                      {{half.x + t / 2, 0}, {t, size.y}}}};
    for (const auto& [center, wallSize] : walls) {
        Node& wall = root.AddChild("Border");
        wall.SetLocalPosition(Vec3(center, 0));
        Sprite(wall, Assets::Sprite("BlobWall"), wallSize, Orders::OBSTACLE_BOX);
        wall.Add<BoxCollider2D>().SetSize(wallSize);
        wall.Add<BlobShooterShootable>();
    }
    for (const BlobShooterObstacle& o : map.Obstacles)
        Obstacle(root, o);
    for (const BlobShooterPickupPoint& point : map.PickupPoints) {
        if (!point.Active)
            continue;
        // The pad is only a picture, with no collider, so it blocks neither tanks nor projectiles.
        Node& pad = root.AddChild("PickupPoint");
        pad.SetLocalPosition(Vec3(point.Position, 0));
        Sprite(pad, Assets::Sprite("BlobPickupPad"), {0.9f, 0.9f}, Orders::PICKUP_POINT,
               Colors::White.WithAlpha(0.55f));
    }

    auto& surface = root.Add<NavSurface>(WalkableArea(map));
    surface.Settings.AgentRadius = 0.5f;
    view.Surface = surface;
    return view;
}

} // namespace Zintworks::Duomino::BlobShooter
