/*
 * Builds the match scene in code and connects it to the match controller. BuildScene lays out the
 * joysticks and the camera, has BuildController make the controller with its pickup, bot and
 * effects, and registers the BlobShooter entry. The controller receives BuildTank, BuildWeapon,
 * BuildProjectile and the other template functions as its prefabs and calls them with a parent
 * node; they fix sizes, colliders and draw orders, while colours, themes and weapon configs arrive
 * later through the Init methods. OnMatch comes last: it ties the finished controller to one
 * match, its end and its bot difficulty. Hooks that outlive BuildScene hold Refs and test the
 * camera parts before using them.
 */
#include "App/Core/AppConfig.hpp"
#include "App/Games/BlobShooter/BlobShooter.hpp"
#include "App/Games/BlobShooter/BlobShooterBot.hpp"
#include "App/Games/BlobShooter/BlobShooterMapView.hpp"
#include "App/Games/Contract/MatchScene.hpp"
#include "App/Games/Parts/ClearOfPlay.hpp"
#include "App/Games/Parts/ZoomCamera.hpp"
#include "App/Match/MatchArt.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Text/Fonts.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Graphic.hpp"

#include <algorithm>

namespace Zintworks::Duomino::BlobShooter {

using namespace Engine;
namespace Orders = BlobShooterSortOrders;
using Type = BlobShooterWeaponType;

namespace {

// Without a sprite name the renderer gets its size and order but no picture. The tank's base,
// turret cap and guns are built that way, because their pictures depend on the player's theme.
SpriteRenderer& Sprite(Node& node, Vec2 size, int order, const char* sprite = nullptr) {
    auto& renderer = node.Add<SpriteRenderer>();
    if (sprite)
        renderer.SetSprite(Assets::Sprite(sprite));
    renderer.Size = size;
    renderer.SortingOrder = order;
    return renderer;
}

// Only sets the burst up on a child node; nothing flies until Play or Emit. Spread, Drag, EndSize
// and WorldSpace keep their defaults (all directions, 4, shrink to nothing, stay in the world)
// unless the caller changes them on the returned burst.
BlobShooterBurst& Burst(Node& parent, const char* name, int order, int count, float duration, float speedMin,
                        float speedMax, float sizeMin, float sizeMax, std::vector<Color> colors) {
    Node& node = parent.AddChild(name);
    auto& burst = node.Add<BlobShooterBurst>();
    burst.SortingOrder = order;
    burst.Count = count;
    burst.Duration = duration;
    burst.SpeedMin = speedMin;
    burst.SpeedMax = speedMax;
    burst.SizeMin = sizeMin;
    burst.SizeMax = sizeMax;
    burst.Colors = std::move(colors);
    return burst;
}

const Color Ink = Color::Hex("#25224A");

// The zoom camera's ellipse, in screen widths and heights at the starting size, and how fast it widens.
constexpr float CameraR1 = 0.86f, CameraR2 = 0.7f, CameraLerpSpeed = 3;

} // namespace

// Puts the three bot levels on the same 0 to 1 scale that LeaguesDifficultyOf uses.
float DifficultyOf(BotDifficulty difficulty) {
    switch (difficulty) {
    case BotDifficulty::Easy: return 0;
    case BotDifficulty::Medium: return 0.5f;
    case BotDifficulty::Hard: return 1;
    }
    // Reached only by a value outside the three levels, which then counts as Easy.
    return 0;
}

float LeaguesDifficultyOf(int difficultyId) {
    // The cast comes before the division so that the fraction survives: id 7 gives 0.7, where
    // whole-number division would give 0. Ids above 10 stay at 1 and negative ones at 0.
    return std::clamp(static_cast<float>(difficultyId) / 10.0f, 0.0f, 1.0f);
}

// --- Templates ------------------------------------------------------------------------------------------------------

BlobShooterPlayer& BuildTank(Node& parent) {
    Wiring wiring;
    Node& node = parent.AddChild("Player");
    auto& body = node.Add<Rigidbody2D>();
    body.SetGravityScale(0);
    // Collisions must not spin the body: the shadow, the dust and the pickup badge hang under this
    // node and would turn with it.
    body.SetFixedRotation(true);
    body.SetMass(1);
    // Drag makes the tank's speed die away when nothing renews it.
    body.SetDrag(3);
    auto& collider = node.Add<CircleCollider2D>();
    // The muzzles depend on this radius. A muzzle sits at barrel length + 0.14 from the tank's
    // centre, so the shortest barrel, the bomb's 0.44, puts it at 0.58. A radius of 0.58 or more
    // would swallow it.
    collider.SetRadius(0.45f);
    collider.SetMaterial({.Friction = 0, .Bounce = 0});
    auto& shootable = node.Add<BlobShooterShootable>();
    auto& player = node.Add<BlobShooterPlayer>();
    player.Body = body;
    player.Collider = collider;
    player.Shootable = shootable;

    Node& shadow = node.AddChild("Shadow");
    shadow.SetLocalPosition(Vec3(0.06f, -0.12f, 0));
    auto& shadowSprite = Sprite(shadow, {1.25f, 1.25f}, Orders::PLAYER_SHADOW, "BlobShadow");
    shadowSprite.Tint = Ink.WithAlpha(0.3f);
    player.ShadowSpriteRenderer = shadowSprite;
    // The tank on the weapon dialog (BlobShooterWeapons.cpp) repeats the tread, base, turret and
    // barrel measures of this file, times 66. Change them in both places, or the preview no longer
    // matches the match.
    for (float x : {-0.42f, 0.42f}) {
        Node& wheel = node.AddChild("Wheel");
        wheel.SetLocalPosition(Vec3(x, 0, 0));
        player.WheelSpriteRenderers.push_back(Sprite(wheel, {0.22f, 0.9f}, Orders::PLAYER_WHEEL_PATTERN, "BlobTread"));
    }
    Node& base = node.AddChild("Base");
    player.BaseSpriteRenderer = Sprite(base, {0.95f, 0.95f}, Orders::PLAYER_BASE);
    // The turret is a node of its own at the tank's centre, and the weapon is mounted under it, so
    // cap and barrels turn together while base and treads keep their direction.
    Node& turret = node.AddChild("Turret");
    player.TurretTransform = turret;
    Node& cap = turret.AddChild("Cap");
    player.TurretSpriteRenderer = Sprite(cap, {0.5f, 0.5f}, Orders::PLAYER_TURRET);

    // The timed pickup's badge and bar float above the tank, upright.
    Node& pickups = node.AddChild("PickupSprites");
    pickups.SetLocalPosition(Vec3(0, 0.8f, 0));
    Node& out = pickups.AddChild("PickupOut");
    player.PickupOutSpriteRenderer = Sprite(out, {0.62f, 0.62f}, Orders::PLAYER_PICKUP_SPRITE_BACKGROUND);
    Node& in = pickups.AddChild("PickupIn");
    player.PickupInSpriteRenderer = Sprite(in, {0.42f, 0.42f}, Orders::PLAYER_PICKUP_SPRITE_ICON);
    Node& bar = pickups.AddChild("PickupBar");
    bar.SetLocalPosition(Vec3(0, -0.36f, 0));
    // The sprite is one unit square and the node's scale gives it its 0.7 x 0.09 size, so the bar
    // can be shortened through its transform alone.
    bar.SetLocalScale(Vec3(0.7f, 0.09f, 1));
    auto& barSprite = Sprite(bar, {1, 1}, Orders::PLAYER_PICKUP_SPRITE_ICON, "BlobReloadFill");
    barSprite.Tint = Color::Hex("#FFF6E8");
    player.PickupSpritesParent = pickups;
    player.PickupSpriteMaskTransform = bar;

    player.Particles = Burst(node, "KillParticles", Orders::PLAYER_KILL_PARTICLES, 26, 0.8f, 1.5f, 6, 0.12f, 0.3f,
                             {Color::Hex("#FFF6E8"), Color::Hex("#FFC22E"), Ink.WithAlpha(0.8f)});
    // Hangs beside the tank, under the parent, so it does not follow the tank. It starts at the
    // parent's origin and has to be moved to where it should play.
    player.TankCollisionParticles = Burst(parent, "TankCollisionParticles", Orders::PROJECTILE_PARTICLES, 10, 0.35f, 1,
                                          3.5f, 0.06f, 0.14f, {Colors::White, Color::Hex("#FFE27A")});
    auto& dust =
        Burst(node, "TrailParticles", Orders::PLAYER_TRAIL, 1, 0.6f, 0.1f, 0.4f, 0.1f, 0.2f, {Ink.WithAlpha(0.18f)});
    dust.GetNode().SetLocalPosition(Vec3(0, -0.45f, 0));
    // Unlike the other bursts the dust grows as it ages: with an EndSize of 1.6 a puff that starts
    // at 0.2 ends at 0.32. The smaller drag lets it drift longer, within a 60 degree fan.
    dust.Spread = 60;
    dust.EndSize = 1.6f;
    dust.Drag = 2;
    player.TrailParticles = dust;
    return player;
}

// The weapon's origin is the turret's centre and its barrels point along the node's up. The type
// decides shape, recoil and extra parts here; pictures and reload times come with the config in
// Init.
BlobShooterWeapon& BuildWeapon(Node& parent, Type type) {
    Wiring wiring;
    Node& node = parent.AddChild("Weapon");
    auto& weapon = node.Add<BlobShooterWeapon>();
    weapon.Type = type;
    struct Barrel {
        float X, Width, Length;
    };
    std::vector<Barrel> barrels;
    switch (type) {
    case Type::Standard: barrels = {{0, 0.26f, 0.62f}}; break;
    case Type::Light: barrels = {{0, 0.19f, 0.52f}}; break;
    // The left barrel goes in first and so becomes Guns[0], the index a new weapon starts with.
    case Type::Dual: barrels = {{-0.14f, 0.18f, 0.56f}, {0.14f, 0.18f, 0.56f}}; break;
    case Type::Shotgun: barrels = {{0, 0.4f, 0.5f}}; break;
    case Type::Sniper: barrels = {{0, 0.17f, 0.9f}}; break;
    case Type::Missile: barrels = {{0, 0.38f, 0.58f}}; break;
    case Type::Bomb: barrels = {{0, 0.46f, 0.44f}}; break;
    }
    for (const Barrel& b : barrels) {
        Node& gunNode = node.AddChild("Gun");
        // A sprite is centred on its node, so the gun is raised by half its length to start at the
        // turret's centre: the standard barrel of 0.62 sits at 0.31 and spans 0 to 0.62.
        gunNode.SetLocalPosition(Vec3(b.X, b.Length / 2, 0));
        auto& gun = gunNode.Add<BlobShooterGun>();
        gun.Sprite = Sprite(gunNode, {b.Width, b.Length}, Orders::PLAYER_GUN);
        Node& fill = gunNode.AddChild("ReloadFill");
        // Slightly smaller than the barrel, so a rim of the gun stays visible around the fill:
        // 0.234 x 0.496 inside the standard barrel's 0.26 x 0.62.
        gun.ReloadSpriteRenderer = Sprite(fill, {b.Width * 0.9f, b.Length * 0.8f}, Orders::PLAYER_RELOAD_FILL);
        Node& muzzle = gunNode.AddChild("Muzzle");
        // The muzzle lies outside the tank's collider, so the aim line does not stop on the tank itself.
        muzzle.SetLocalPosition(Vec3(0, b.Length / 2 + 0.14f, 0));
        gun.ProjectileSpawnPoint = muzzle;
        gun.RecoilOffset = type == Type::Sniper ? 0.2f : type == Type::Light ? 0.06f : 0.12f;
        gun.RecoilDuration = type == Type::Sniper ? 0.1f : 0.06f;
        // The flash hangs on the muzzle, so it starts wherever the barrel points; in world space
        // its particles then stay put while the turret turns on. The shotgun throws twice as many,
        // over a wider fan.
        auto& blast = Burst(muzzle, "Blast", Orders::PROJECTILE_BLAST, type == Type::Shotgun ? 10 : 5, 0.18f, 1.5f, 4,
                            0.06f, 0.14f, {Colors::White, Color::Hex("#FFE27A")});
        blast.Spread = type == Type::Shotgun ? 70 : 40;
        blast.WorldSpace = true;
        gun.Blast = blast;
        weapon.Guns.push_back(gun);
    }
    // For the other types AimLineRenderer stays empty, as MissileSpriteRenderer does for all but
    // the missile launcher, so code that uses either must test it first.
    if (type == Type::Sniper) {
        Node& line = node.AddChild("AimLine");
        auto& renderer = line.Add<LineRenderer>();
        renderer.SortingOrder = Orders::PLAYER_TRAIL;
        renderer.Style.StartWidth = renderer.Style.EndWidth = 0.06f;
        weapon.AimLineRenderer = renderer;
    }
    if (type == Type::Missile) {
        Node& missile = node.AddChild("LoadedMissile");
        // The missile spans 0.49 to 0.91 along the barrel, which ends at 0.58, so its nose sticks
        // out of the muzzle.
        missile.SetLocalPosition(Vec3(0, 0.7f, 0));
        weapon.MissileSpriteRenderer = Sprite(missile, {0.24f, 0.42f}, Orders::PLAYER_RELOAD_FILL);
    }
    return weapon;
}

// The type settles only the shape, trail and sparks. Colour, picture, config and target are given
// for each shot by Init, so a projectile can be used again only for the weapon type it was built
// for.
BlobShooterProjectile& BuildProjectile(Node& parent, Type type) {
    Wiring wiring;
    Node& node = parent.AddChild("Projectile");
    auto& body = node.Add<Rigidbody2D>();
    // A kinematic body is moved by code and not pushed by contacts, and the trigger collider
    // reports a touch without blocking it, so a shot does not shove a tank by physics.
    body.SetType(BodyType2D::Kinematic);
    body.SetGravityScale(0);
    auto& collider = node.Add<CircleCollider2D>();
    collider.SetTrigger(true);
    auto& shootable = node.Add<BlobShooterShootable>();
    // The handler does nothing but must be set: a Shootable without one stands for an obstacle.
    shootable.OnShot = [](BlobShooterProjectile&, BlobShooterShootable&) {};
    auto& projectile = node.Add<BlobShooterProjectile>();
    projectile.Body = body;
    projectile.Collider = collider;
    projectile.Shootable = shootable;
    // These are the standard bullet's measures; the other types replace them in the switch.
    Vec2 size{0.26f, 0.26f};
    float trail = 0.16f;
    switch (type) {
    case Type::Standard: break;
    case Type::Light:
        size = {0.2f, 0.2f};
        trail = 0.1f;
        break;
    case Type::Dual:
        size = {0.17f, 0.3f};
        trail = 0.12f;
        break;
    case Type::Shotgun:
        size = {0.16f, 0.16f};
        trail = 0.08f;
        break;
    case Type::Sniper:
        size = {0.13f, 0.46f};
        trail = 0.1f;
        break;
    case Type::Missile:
        size = {0.26f, 0.46f};
        trail = 0.2f;
        break;
    case Type::Bomb:
        size = {0.4f, 0.4f};
        trail = 0.24f;
        break;
    }
    // The circle takes the shorter side, so a long shot hits by its middle and not by its tip. The
    // sniper's 0.13 x 0.46 bullet gets a radius of 0.065, and its picture reaches 0.165 beyond
    // that in front.
    collider.SetRadius(std::min(size.x, size.y) / 2);
    Node& spriteNode = node.AddChild("Sprite");
    projectile.Sprite = Sprite(spriteNode, size, Orders::PROJECTILE_SPRITE);
    auto& trailRenderer = node.Add<TrailRenderer>();
    trailRenderer.SortingOrder = Orders::PROJECTILE_TRAIL;
    // Trail length in time, not distance: a faster shot draws a longer trail for the same seconds.
    trailRenderer.Seconds = type == Type::Sniper ? 0.12f : type == Type::Missile ? 0.4f : 0.2f;
    trailRenderer.Style.StartWidth = trail;
    trailRenderer.Style.EndWidth = 0;
    projectile.Trail = trailRenderer;
    projectile.Particles =
        Burst(node, "HitParticles", Orders::PROJECTILE_PARTICLES, type == Type::Bomb || type == Type::Missile ? 14 : 8,
              0.35f, 1, 4, 0.05f, 0.14f, {Colors::White});
    projectile.Blast = Burst(node, "HitBlast", Orders::PROJECTILE_BLAST, 3, 0.2f, 0.2f, 0.6f, 0.25f, 0.4f,
                             {Colors::White.WithAlpha(0.7f)});
    return projectile;
}

TextRenderer& BuildFloatingText(Node& parent) {
    Node& node = parent.AddChild("FloatingText");
    auto& text = node.Add<TextRenderer>();
    text.Font = FindFont("LilitaOne");
    text.Settings.Size = 0.42f;
    text.Settings.Align = TextAlign::Center;
    text.Settings.VerticalAlign = TextVerticalAlign::Middle;
    text.Settings.Tint = Color::Hex("#FFF6E8");
    text.SortingOrder = Orders::FLOATING_TEXT;
    return text;
}

// Built without a picture, which has to be set before it can show.
SpriteRenderer& BuildCrosshair(Node& parent) {
    Node& node = parent.AddChild("Crosshair");
    return Sprite(node, {1.1f, 1.1f}, Orders::BOMB_CROSSHAIR);
}

void BlobShooterCameraShake::Shake(float seconds, float strength) {
    // Strength is multiplied by 4 for the reach on each axis, so 0.05 shakes by up to 0.2. Z stays
    // 0 to leave the camera's depth alone.
    Tweens::ShakePosition(GetNode(), seconds, Vec3(strength * 4, strength * 4, 0), {.Vibrato = 10, .Randomness = 90});
}

BlobShooterGameController& BuildController(Node& parent) {
    // The effects, the pickup and the bot are made before the controller, which takes references
    // to them at the end.
    Wiring wiring;
    Node& effects = parent.AddChild("Effects");
    Node& circleNode = effects.AddChild("BlastCircle");
    // One unit across, so the node's scale is the circle's diameter in world units.
    auto& circle = Sprite(circleNode, {1, 1}, Orders::BOMB_BLAST, "BlobBlastCircle");
    auto& explosion = Burst(effects, "BombExplosion", Orders::PROJECTILE_PARTICLES, 28, 0.55f, 0.8f, 3.2f, 0.08f, 0.18f,
                            {Color::Hex("#FFC22E"), Color::Hex("#FF8A2B"), Color::Hex("#FFF6E8")});

    Node& pickupNode = effects.AddChild("Pickup");
    auto& pickupCollider = pickupNode.Add<CircleCollider2D>();
    // A trigger, so tanks drive over the pad instead of stopping at it. With two radii of 0.45, a
    // tank touches it once the centres are 0.9 apart.
    pickupCollider.SetTrigger(true);
    pickupCollider.SetRadius(0.45f);
    Sprite(pickupNode, {0.95f, 0.95f}, Orders::PICKUP_SPRITE_BACKGROUND, "BlobPickupPad");
    Node& icon = pickupNode.AddChild("Icon");
    auto& pickup = pickupNode.Add<BlobShooterPickup>();
    pickup.Collider = pickupCollider;
    pickup.IconSpriteRenderer = Sprite(icon, {0.6f, 0.6f}, Orders::PICKUP_SPRITE_ICON);

    Node& botNode = parent.AddChild("Bot");
    auto& agent = botNode.Add<NavAgent>();
    // A little wider than the tank's 0.45, so that paths keep some room between the tank and the
    // walls. The agent lives on a node of its own, not on a tank.
    agent.Radius = 0.5f;
    agent.Speed = 5;
    auto& bot = botNode.Add<BlobShooterBot>();
    bot.Agent = agent;

    Node& node = parent.AddChild("BlobShooterGameController");
    auto& controller = node.Add<BlobShooterGameController>();
    controller.WorldRoot = parent;
    // The prefabs are plain functions: each call builds a fresh object under the parent it is
    // given.
    controller.PlayerPrefab = BuildTank;
    controller.WeaponPrefab = BuildWeapon;
    controller.ProjectilePrefab = BuildProjectile;
    controller.FloatingTextPrefab = BuildFloatingText;
    controller.CrosshairPrefab = BuildCrosshair;
    controller.MapPrefab = BlobShooterMapView::Build;
    controller.Bot = bot;
    controller.BlastCircleSpriteRenderer = circle;
    controller.BombExplosion = explosion;
    controller.Pickup = pickup;
    return controller;
}

// --- Scene ----------------------------------------------------------------------------------------------------------

namespace {

// The largest arena with its walls (11 x 16 and 0.6 of wall on each side), the band a resting pad needs above and
// below it, and the pads' size where two share a side.
constexpr Vec2 PlayHalfSize{6.1f, 8.6f};
// Leaves 30 units to spare around a pad of 280.
constexpr float PadBand = 310;
// Brings a pad from 280 down to 224.
constexpr float SharedPadScale = 0.8f;

// One seat's joystick: its share of the screen takes the touch, and the pad centres under the finger.
Joysticks::Joystick& BuildJoystick(Node& hud, PlayerColor color, int playerCount, int index) {
    Node& node = MatchArt::Element(hud, ToString(color) + "Joystick");
    Ui::Rect& rect = Ui::RectOf(node);
    // The seats by colour: Blue bottom left, Red top right, Green bottom right, Yellow top left.
    // BuildScene repeats this test for the pads, so both must change together.
    const bool top = color == PlayerColor::Red || color == PlayerColor::Yellow;
    const bool left = color == PlayerColor::Blue || color == PlayerColor::Yellow;
    const bool halves = playerCount < 3;
    // The strip from 0.45 to 0.55 of the height belongs to no seat. With two players Blue takes
    // the whole width below it and Red the whole width above; with more, Yellow takes x 0 to 0.5
    // and y 0.55 to 1.
    const float y0 = top ? 0.55f : 0.0f, y1 = top ? 1.0f : 0.45f;
    const float x0 = halves ? 0.0f : (left ? 0.0f : 0.5f), x1 = halves ? 1.0f : (left ? 0.5f : 1.0f);
    rect.SetAnchors({x0, y0}, {x1, y1});
    rect.SetSizeDelta({0, 0});
    rect.SetPosition({0, 0});
    node.Add<Ui::HitArea>();
    auto& joystick = node.Add<Joysticks::Joystick>();
    // The seat's index from 0 to 3 in the order of BuildScene's colour list, not a PlayerColor
    // value.
    joystick.PlayerColor = index;
    const Ui::Swatch swatch = MatchArt::SwatchOf(color);
    Node& pad = MatchArt::Element(node, "Pad", {280, 280});
    Ui::Rect& padRect = Ui::RectOf(pad);
    // The pad rests beside the seat's spawn, clear of its tank, until a finger centres it.
    const float ax = halves ? (top ? 0.27f : 0.73f) : (left ? 0.72f : 0.28f);
    const float ay = top ? 0.68f : 0.32f;
    padRect.SetAnchors({ax, ay}, {ax, ay});
    padRect.SetPosition({0, 0});
    MatchArt::Image(pad, "Ring", "Dot", {280, 280}, Ink.WithAlpha(0.22f));
    MatchArt::Image(pad, "Well", "Dot", {240, 240}, Colors::White.WithAlpha(0.16f));
    Node& stick = MatchArt::Element(pad, "Stick", {130, 130});
    // The lip lies 8 units lower than the face and is added before it, so it shows as a rim under
    // the knob.
    MatchArt::Image(stick, "Lip", "Dot", {130, 130}, swatch.Lip).GetNode().SetLocalPosition(Vec3(0, -8, 0));
    MatchArt::Image(stick, "Face", "Dot", {130, 130}, swatch.Face);
    MatchArt::Image(stick, "Pips", MatchArt::PipsOf(color), {64, 64});
    if (top)
        pad.SetRotationZ(180);
    joystick.Background = pad;
    joystick.Stick = stick;
    // The top seats' pads are turned to face their players; the stick still moves the tank the way the finger goes
    // on the table, so their reading is turned back.
    joystick.Inverted = top;
    return joystick;
}

} // namespace

// The sizes in the options follow from the arena's half width of 6.1. At 9:16 a half height of
// 10.9 shows 6.13 to each side; at 9:21 the same width needs about 14.2, within the limit of 15. A
// wider arena needs both raised, along with PlayHalfSize.
void BuildScene(Node& root, bool leagues) {
    // The widest arena with its walls (12.2 across) stands whole on the screen at 9:16, and, widened, at 9:21.
    MatchSceneOptions options{.Ground = Color::Hex("#35306E"), .HalfHeight = 10.9f, .MaxHalfHeight = 15.0f};
    MatchScene scene = leagues ? BuildLeaguesMatchScene(root, options) : BuildMatchScene(root, options);
    const GameMode mode = scene.Setup.Mode;
    // A mode that counts fewer than two players still gets two seats, since a match needs an
    // opponent.
    const int playerCount = std::max(2, GameModeMethods::GetPlayerCount(mode));

    Wiring wiring;
    Node& play = MatchArt::Element(*scene.Hud, "BlobShooterPlay");
    Ui::RectOf(play).Fill();
    play.SetSiblingIndex(0); // under the bars and the pause button
    std::array<Ref<Joysticks::Joystick>, 4> joysticks;
    constexpr std::array<PlayerColor, 4> colors{PlayerColor::Blue, PlayerColor::Red, PlayerColor::Green,
                                                PlayerColor::Yellow};
    for (int i = 0; i < 4; ++i) {
        Joysticks::Joystick& joystick = BuildJoystick(play, colors[static_cast<std::size_t>(i)], playerCount, i);
        // All four joysticks are built so that each slot of the array holds one; those beyond the
        // player count are switched off.
        joystick.GetNode().SetActive(i < playerCount);
        joysticks[static_cast<std::size_t>(i)] = joystick;
    }
    // The largest arena with its walls stands between bands that hold the pads, the bars and the pause button. With
    // two players each pad rests in the corner its bar leaves free; with more, the pads of a side share its middle.
    auto& clear = scene.Camera->GetNode().Add<ClearOfPlay>();
    clear.Scene(scene);
    clear.PlayHalfSize = PlayHalfSize;
    clear.Band = PadBand;
    // Only seats in play hand over their pads; the second test keeps the index inside the four
    // slots.
    for (int i = 0; i < playerCount && i < 4; ++i) {
        const PlayerColor color = colors[static_cast<std::size_t>(i)];
        const bool top = color == PlayerColor::Red || color == PlayerColor::Yellow;
        const bool left = color == PlayerColor::Blue || color == PlayerColor::Yellow;
        Node* pad = joysticks[static_cast<std::size_t>(i)]->Background.Get();
        if (!pad)
            continue;
        if (playerCount > 2)
            pad->SetLocalScale(Vec3(SharedPadScale, SharedPadScale, 1));
        const float x = playerCount > 2 ? (left ? 0.34f : 0.66f) : (top ? 0.25f : 0.7f);
        clear.Controls.push_back({pad, x, top});
    }

    BlobShooterGameController& controller = BuildController(*scene.World);
    controller.Match = scene.Setup;
    controller.Mode = mode;
    controller.Joysticks = joysticks;
    controller.Bars = *scene.Bars;
    // The match fit sizes the camera for the screen at the first frame; from the tanks' arrival on, the zoom camera
    // follows them and widens its view when they spread, from that size.
    Node& cameraNode = scene.Camera->GetNode();
    Ref<MatchCameraFit> fit = cameraNode.Get<MatchCameraFit>();
    Ref<ZoomCamera> zoom = cameraNode.Add<ZoomCamera>();
    // rx = a x r1 x s0, ry = r2 x s0; half-way moves, the size at clamp01(lerp speed x dt).
    zoom->Settings = {.RadiusX = CameraR1,
                      .RadiusY = CameraR2,
                      .PositionStep = ZoomCameraSettings::Move::Half,
                      .ZoomStep = ZoomCameraSettings::Move::PerSecond,
                      .ZoomRate = CameraLerpSpeed};
    // A destroyed tank no longer counts as the farthest, so a wreck at the edge does not hold the
    // view wide.
    zoom->CanBeFarthest = [](const Node& node) {
        const BlobShooterPlayer* player = node.Get<BlobShooterPlayer>();
        return player && player->IsAlive();
    };
    // The arena fits the screen: the view stays on it (framed whole, as at the start) rather than drifting after
    // the tanks' mean and leaving half the screen empty.
    Ref<BlobShooterGameController> controllerRef = controller;
    // The hook below runs after BuildScene has returned, so it captures Refs by value; references
    // to locals would dangle by then.
    Ref<ClearOfPlay> clearRef = clear;
    controller.SetCameraCharacters = [fit, zoom, controllerRef,
                                      clearRef](const std::vector<Ref<BlobShooterPlayer>>& players) {
        // From here on the zoom camera alone sizes the view. The start fit and ClearOfPlay's
        // camera fitting are both switched off, or they would compete with it for the same camera.
        if (fit)
            fit->SetEnabled(false);
        if (clearRef)
            clearRef->FitCamera = false;
        if (!zoom)
            return;
        // The bounds are the actual map's outer rectangle: one of 12.2 x 17.2 around the origin
        // gives -6.1 to 6.1 and -8.6 to 8.6. Without a map the bounds stay as they were, and the
        // tanks are still followed.
        if (const BlobShooterMapView* map = controllerRef ? controllerRef->Map() : nullptr; map && map->Map) {
            const Vec2 centre = Vec2(map->GetNode().WorldPosition());
            const Vec2 half = BlobShooterMapView::OuterSize(*map->Map) / 2.0f;
            zoom->Bounds = ZoomCamera::Area{centre - half, centre + half};
            // Until now the largest arena was assumed; the map in play may be smaller, which
            // leaves more room for the pads.
            if (clearRef)
                clearRef->PlayHalfSize = half;
        }
        std::vector<Ref<Node>> targets;
        for (const auto& player : players)
            if (player)
                targets.push_back(player->GetNode());
        // The whole list is replaced, and empty player references have been left out of it.
        zoom->SetTargets(std::move(targets));
    };
    Ref<BlobShooterCameraShake> shake = cameraNode.Add<BlobShooterCameraShake>();
    // Gives the controller a way to shake the view without knowing the camera; once the shake
    // component is gone, a call does nothing.
    controller.CameraShake = [shake](float seconds, float strength) {
        if (shake)
            shake->Shake(seconds, strength);
    };

    // OnMatch does nothing without this reference, so it is set as the entry is added.
    scene.AddEntry<BlobShooter>("BlobShooter").GameController = controller;
}

void BlobShooter::OnMatch(const MatchSetup& match) {
    // Without a controller there is nothing to start, and no end of the match is reported either.
    if (!GameController)
        return;
    BlobShooterGameController& controller = *GameController;
    StartWithTheMatch(controller);
    // Captures the setup by value, because the winner is known long after OnMatch has returned and
    // its parameter is gone.
    controller.OnGameOver = [match](PlayerColor winner) { match.End(winner, 1.5f); };
    // A league match takes its difficulty from the league's id, so id 3 plays at 0.3; other
    // matches use the chosen bot level.
    if (match.Leagues)
        controller.SetBotDifficulty(LeaguesDifficultyOf(match.LeaguesDifficultyId));
    else
        controller.SetBotDifficulty(match.BotLevel);
}

} // namespace Zintworks::Duomino::BlobShooter
