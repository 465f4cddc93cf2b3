// The scene of a spin wars match: the world (ground, arenas, tops, meteor, sparks), the joysticks at the seats'
// corners, and the entries that join the controller to the match.
#include "App/Core/AppConfig.hpp"
#include "App/Games/Contract/MatchScene.hpp"
#include "App/Games/SpinWars/SpinWars.hpp"
#include "App/Match/MatchArt.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Render/AtlasTextures.hpp"
#include "Engine/Ui/Rect.hpp"

#include <string>

namespace Zintworks::Duomino::SpinWars {

using namespace Engine;

namespace {

// The order matters: the controller's tops and joysticks are filled from this list, so the same
// index means the same seat in both.
constexpr PlayerColor Seats[4] = {PlayerColor::Blue, PlayerColor::Red, PlayerColor::Green, PlayerColor::Yellow};
// The picture is 1.22 wide, a half width of 0.61, so it reaches 0.11 past this radius and two
// touching tops overlap a little on screen.
constexpr float TopRadius = 0.5f;

// Adds a child node with a sprite of the given world size, and returns the renderer so the caller
// can keep it or reach its node.
SpriteRenderer& WorldSprite(Node& parent, std::string name, std::string_view sprite, Vec2 size, int order) {
    Node& node = parent.AddChild(std::move(name));
    auto& renderer = node.Add<SpriteRenderer>();
    renderer.SetSprite(Assets::Sprite(sprite));
    renderer.Size = size;
    renderer.SortingOrder = order;
    return renderer;
}

// Soft dots scattered over the night ground, wide enough for any screen shape.
void BuildGround(Node& world) {
    Node& ground = world.AddChild("Ground");
    // A fixed seed of its own gives the same scatter for each match and takes no draws from the
    // shared generator.
    Random random(11);
    for (int i = 0; i < 60; ++i) {
        const Vec2 at{random.Range(-7.5f, 7.5f), random.Range(-11.5f, 11.5f)};
        const float size = random.Range(0.08f, 0.2f);
        auto& dot = WorldSprite(ground, "GroundDot", "Dot", {size, size}, SpinWarsUtils::SORT_ORDER_BACKGROUND);
        dot.Tint = Color::Hex("#4A4490");
        dot.GetNode().SetLocalPosition(Vec3(at, 0));
    }
}

SpinWarsArena& BuildArena(Node& world, const SpinWarsArenaShape& shape) {
    Node& node = world.AddChild(shape.Name);
    auto& arena = node.Add<SpinWarsArena>();
    arena.Type = shape.Type;
    arena.SpriteRenderer =
        WorldSprite(node, "Picture", shape.Sprite, shape.PictureSize, SpinWarsUtils::SORT_ORDER_ARENA);
    // The outline goes on the same node as the arena component, because the tops' exit trigger
    // looks for that component on the node of the collider it stopped touching.
    auto& collider = node.Add<PolygonCollider2D>();
    collider.SetPoints(shape.Outline);
    // As a trigger the arena blocks nothing: tops slide over its edge, and the end of the overlap
    // is what costs a life.
    collider.SetTrigger(true);
    arena.Collider = collider;
    arena.SpawnPoints2P = shape.Spawns2P;
    arena.SpawnPoints3P = shape.Spawns3P;
    arena.SpawnPoints4P = shape.Spawns4P;
    return arena;
}

Color TrailColor(PlayerColor color) {
    switch (color) {
    case PlayerColor::Red: return Color::Hex("#FF95A0");
    case PlayerColor::Green: return Color::Hex("#7FE0A8");
    case PlayerColor::Yellow: return Color::Hex("#FFE08A");
    // Blue takes this colour, as does any value not named above.
    default: return Color::Hex("#7DB8FF");
    }
}

// Builds one top with its body, pictures, trail and exit trigger. Its place, lives and callbacks
// come later, through the top's Init.
SpinWarsPlayer& BuildTop(Node& world, PlayerColor color, int pips) {
    const std::string seat = ToString(color);
    Node& node = world.AddChild("Top" + seat);
    auto& body = node.Add<Rigidbody2D>();
    // The arena is seen from above, so gravity must not pull tops down the screen.
    body.SetGravityScale(0);
    body.SetMass(1);
    // Drag wears off the speed gained from shoves, so a top that is no longer pushed slows down.
    body.SetDrag(1.3f);
    // With no angular drag, the spin is not slowed by the body itself.
    body.SetAngularDrag(0);
    auto& collider = node.Add<CircleCollider2D>();
    collider.SetRadius(TopRadius);
    collider.SetMaterial({.Friction = 0.15f, .Bounce = 0.55f});

    auto& top = node.Add<SpinWarsPlayer>();
    top.Body = body;
    top.Collider = collider;
    top.PlayerColor = color;
    const std::string sprite = "SpinWarsTop" + seat;
    top.SpriteRenderer = WorldSprite(node, "Sprite", sprite, {1.22f, 1.22f}, SpinWarsUtils::SORT_ORDER_PLAYER_DEFAULT);
    const std::string pipsName = "SpinWarsPips" + std::to_string(pips);
    // The pips hang under the top's picture rather than beside it, so they follow whatever moves
    // or turns that picture.
    WorldSprite(top.SpriteRenderer->GetNode(), "Pips", pipsName, {0.56f, 0.56f},
                SpinWarsUtils::SORT_ORDER_PLAYER_DEFAULT);
    top.ShadowSpriteRenderer =
        WorldSprite(node, "Shadow", "SpinWarsTopShadow", {1.5f, 1.5f}, SpinWarsUtils::SORT_ORDER_PLAYER_SHADOW_DEFAULT);

    Node& trailNode = node.AddChild("Trail");
    auto& trail = trailNode.Add<TrailRenderer>();
    trail.SortingOrder = SpinWarsUtils::SORT_ORDER_PLAYER_TRAIL_DEFAULT;
    trail.MinDistance = 0.04f;
    trail.Style.StartColor = TrailColor(color);
    // The same colour with no opacity, so the tail fades out without shifting its hue.
    trail.Style.EndColor = TrailColor(color).WithAlpha(0);
    trail.Style.Alpha = 0.45f;
    top.TrailRenderer = trail;
    // These go on the top and not on the renderer, since entering Init or Respawn copies them
    // there and would overwrite widths set directly.
    top.TrailStartWidth = 0.8f;
    top.TrailEndWidth = 0.1f;
    top.TrailTime = 0.6f;

    Node& exit = node.AddChild("ExitTrigger");
    auto& exitCollider = exit.Add<CircleCollider2D>();
    // Much smaller than the top itself, so the fall is decided near the top's centre: its rim may
    // hang almost half a unit over the edge before the trigger is clear, 0.05 past it.
    exitCollider.SetRadius(0.05f);
    exitCollider.SetTrigger(true);
    top.ExitTrigger = exit.Add<SpinWarsArenaExitTrigger>();
    top.FallForceMagnitude = 150;
    return top;
}

// The reach is the greatest distance at which a strike still throws tops, and it sets the size of
// the warning shadow.
SpinWarsMeteor& BuildMeteor(Node& world, float reach) {
    Node& node = world.AddChild("Meteor");
    auto& meteor = node.Add<SpinWarsMeteor>();
    meteor.MeteorSpriteRenderer =
        WorldSprite(node, "Rock", "SpinWarsMeteor", {1.5f, 1.5f}, SpinWarsUtils::SORT_ORDER_METEOR);
    // Hung under the rock, so it is drawn along the rock's path and not from the still meteor
    // node.
    auto& trail = meteor.MeteorSpriteRenderer->GetNode().AddChild("Trail").Add<TrailRenderer>();
    trail.SortingOrder = SpinWarsUtils::SORT_ORDER_METEOR_TRAIL;
    trail.Seconds = 0.35f;
    trail.Style.StartWidth = 1.1f;
    trail.Style.EndWidth = 0.1f;
    trail.Style.StartColor = Color::Hex("#FFB347");
    trail.Style.EndColor = Color::Hex("#FF4D5E").WithAlpha(0);
    trail.Style.Alpha = 0.8f;

    Node& maskNode = node.AddChild("ShadowMask");
    auto& mask = maskNode.Add<SpriteMask>();
    // Both ends are the shadow's own order, so the mask's range holds that single layer.
    mask.OrderFrom = SpinWarsUtils::SORT_ORDER_METEOR_SHADOW;
    mask.OrderTo = SpinWarsUtils::SORT_ORDER_METEOR_SHADOW;
    meteor.ShadowSpriteMask = mask;
    // A child of the mask node, so when Spawn and Despawn switch the mask on and off the shadow
    // goes with it. Its width is 85% of the full reach: for 2.6 that is 2 * 2.6 * 0.85 = 4.42.
    auto& shadow = WorldSprite(maskNode, "Shadow", "SpinWarsMeteorShadow", {2 * reach * 0.85f, 2 * reach * 0.85f},
                               SpinWarsUtils::SORT_ORDER_METEOR_SHADOW);
    // Only the part inside the mask is drawn, so a shadow near the edge does not spill over the
    // ground outside.
    shadow.Mask = MaskInteraction::VisibleInside;
    meteor.ShadowSpriteRenderer = shadow;

    auto& dust = node.AddChild("HitParticles").Add<SpinWarsBurst>();
    dust.Frame = ToFrame(Assets::Sprite("SpinWarsDust"));
    dust.Settings = MeteorDustSettings();
    dust.SortingOrder = SpinWarsUtils::SORT_ORDER_HIT_PARTICLES;
    meteor.HitParticles = dust;
    return meteor;
}

// Which corners the seats of this mode take, and how wide each seat's touch area is: a seat alone at its edge
// steers from the whole edge.
struct SeatPlace {
    // Top is the upper screen edge, whose players face the other way; Left is as seen on the
    // screen, not by the seated player.
    bool Top, Left;
};
SeatPlace PlaceOf(PlayerColor color) {
    switch (color) {
    case PlayerColor::Red: return {true, false};
    case PlayerColor::Green: return {false, false};
    case PlayerColor::Yellow: return {true, true};
    default: return {false, true};
    }
}

// Builds a seat's touch area along its screen edge, with the pad, stick and tutorial hand inside
// it. The area is far larger than the pad, so a finger need not land on the ring.
Joysticks::Joystick& BuildJoystick(Node& hud, PlayerColor color, bool sharesEdge) {
    using namespace MatchArt;
    using Ui::Anchor;
    const std::string seat = ToString(color);
    const SeatPlace place = PlaceOf(color);
    constexpr float AreaHeight = 560;
    Node& node = Element(hud, "Joystick" + seat, {0, AreaHeight});
    Ui::Rect& rect = Ui::RectOf(node);
    // Along its edge: half the width when a neighbour shares it, else all of it.
    const float from = sharesEdge && !place.Left ? 0.5f : 0.0f;
    // With a shared bottom edge Blue gets 0 to 0.5 and Green 0.5 to 1, so the two areas meet
    // without overlapping.
    const float to = sharesEdge && place.Left ? 0.5f : 1.0f;
    rect.SetAnchors({from, place.Top ? 1.0f : 0.0f}, {to, place.Top ? 1.0f : 0.0f});
    rect.SetPivot({0.5f, place.Top ? 1.0f : 0.0f});
    // The width comes from the anchors, so the delta adds none; only the height is a fixed size.
    rect.SetSizeDelta({0, AreaHeight});
    rect.SetPosition({0, 0});
    node.Add<Ui::HitArea>();
    auto& joystick = node.Add<Joysticks::Joystick>();
    joystick.PlayerColor = static_cast<int>(color);

    // The pad rests at the seat's corner, facing its player; the top seats' joysticks are turned to them, so their
    // output is turned back.
    Node& pad = Element(node, "Pad", {256, 256});
    Ui::Rect& padRect = Ui::RectOf(pad);
    padRect.SetAnchor(place.Left ? Anchor::BottomLeft : Anchor::BottomRight);
    padRect.SetAnchors({place.Left ? 0.0f : 1.0f, place.Top ? 1.0f : 0.0f},
                       {place.Left ? 0.0f : 1.0f, place.Top ? 1.0f : 0.0f});
    padRect.SetPivot({0.5f, 0.5f});
    // The pad's centre is 200 in from the side and 190 from the edge. With a half size of 128 that
    // leaves 72 and 62 free around it.
    padRect.SetPosition({place.Left ? 200.0f : -200.0f, place.Top ? -190.0f : 190.0f});
    Image(pad, "Ring", Ui::Picture(std::string_view("SpinWarsPad" + seat)), {256, 256});
    Node& stick = Element(pad, "Stick", {120, 130});
    Image(stick, "Knob", Ui::Picture(std::string_view("SpinWarsKnob" + seat)), {120, 130});
    if (place.Top) {
        pad.SetRotationZ(180);
        // Goes together with the half turn of the pad: one without the other would steer the top
        // seats backwards.
        joystick.Inverted = true;
    }
    joystick.Background = pad;
    joystick.Stick = stick;

    // A child of the pad, so for the top seats the hint is turned to face the player as well.
    Node& hand = Element(pad, "Hand", {110, 138});
    hand.SetLocalPosition(Vec3(40, -70, 0));
    Image(hand, "Picture", "SpinWarsHand", {110, 138});
    auto& tutorial = node.Add<Joysticks::JoystickTutorial>();
    tutorial.Hand = hand;
    tutorial.AnimationRadius = 60;
    joystick.HandTutorial = tutorial;
    return joystick;
}

// Makes a single spark burst under the given parent. The controller holds this function as its
// prefab and calls it whenever it needs another one.
SpinWarsBurst& BuildSpark(Node& parent) {
    auto& spark = parent.AddChild("HitSparks").Add<SpinWarsBurst>();
    spark.Frame = ToFrame(Assets::Sprite("SpinWarsSpark"));
    spark.Settings = HitSparkSettings();
    spark.SortingOrder = SpinWarsUtils::SORT_ORDER_HIT_PARTICLES;
    return spark;
}

SpinWarsLifeLostAnim& BuildLifeLost(Node& parent) {
    Node& node = MatchArt::Element(parent, "LifeLostAnim", {130, 130});
    MatchArt::Image(node, "Picture", "SpinWarsLifeLost", {130, 130});
    return node.Add<SpinWarsLifeLostAnim>();
}

} // namespace

// Builds the whole scene and fills in the controller's refs. A negative arena index leaves the
// choice of arena to chance.
void BuildScene(Node& root, bool leagues, int arenaIndex) {
    // Loaded ahead of the builders below, which ask for their sprites by name.
    root.AddChild("SpinWarsArt").Add<SpinWarsArt>().Set = Assets::Load("SpinWars");
    MatchSceneOptions options{.Ground = Color::Hex("#2E2A63"), .HalfHeight = 8, .MaxHalfHeight = 11, .BarsInset = 430};
    MatchScene scene = leagues ? BuildLeaguesMatchScene(root, options) : BuildMatchScene(root, options);
    const int playerCount = GameModeMethods::GetPlayerCount(scene.Setup.Mode);

    Wiring wiring;
    Node& world = *scene.World;
    BuildGround(world);

    Node& controllerNode = root.AddChild("SpinWarsGameController");
    auto& sounds = root.AddChild("SpinWarsSounds").Add<SpinWarsSounds>();
    sounds.Match = scene.Setup;
    auto& controller = controllerNode.Add<SpinWarsGameController>();
    controller.ArenaIndexOverride = arenaIndex;
    controller.Match = scene.Setup;
    controller.Mode = scene.Setup.Mode;
    controller.PlayerBars = *scene.Bars;
    controller.SpinWarsSounds = sounds;
    // All arenas are built, in the order of the shape list; the controller picks the one to play
    // on.
    for (const SpinWarsArenaShape& shape : SpinWarsArenaShapes())
        controller.Arenas.push_back(BuildArena(world, shape));
    Node& hud = *scene.Hud;
    Node& controls = hud.AddChild("SpinWarsControls");
    Ui::RectOf(controls).Fill();
    controls.SetSiblingIndex(0); // under the bars and the pause button
    // All four seats get a top and a joystick whatever the mode, which keeps the indexes fixed;
    // the controller then seats those the mode needs.
    for (int i = 0; i < 4; ++i) {
        controller.AllPlayers.push_back(BuildTop(world, Seats[i], i + 1));
        // Blue and Green share the bottom edge from three players, Red and Yellow the top at four.
        const PlayerColor color = Seats[i];
        const bool bottom = color == PlayerColor::Blue || color == PlayerColor::Green;
        const bool shares = bottom ? playerCount >= 3 : playerCount >= 4;
        controller.AllJoysticks.push_back(BuildJoystick(controls, color, shares));
    }
    // The reach is read from the controller here, once, so a distance changed later does not
    // resize the shadow.
    controller.Meteor = BuildMeteor(world, controller.MeteorHitMaxDistance);
    Node& sparks = world.AddChild("HitParticles");
    controller.HitParticlesParent = sparks;
    // A builder is handed over instead of a finished node, so sparks are made on demand under the
    // parent set above.
    controller.HitParticlesPrefab = BuildSpark;
    Node& pops = hud.AddChild("LifeLostAnims");
    Ui::RectOf(pops).Fill();
    controller.LifeLostAnimParent = pops;
    controller.LifeLostAnimPrefab = BuildLifeLost;

    scene.AddEntry<SpinWars>("SpinWars").GameController = controller;
}

void SpinWars::OnMatch(const MatchSetup& match) {
    if (!GameController)
        return;
    StartWithTheMatch(*GameController);
    // The setup is captured by copy because the callback runs long after this call, when the
    // reference may be gone. A winner of None passes on a draw.
    GameController->OnGameOver = [match](PlayerColor winner) { match.End(winner, WIN_DELAY); };
    // The two branches call different overloads: a leagues id is a number scaled by ten, so 7
    // gives 0.7, while a bot level maps to 0, 0.5 or 1.
    if (match.Leagues)
        GameController->SetBotDifficulty(match.LeaguesDifficultyId);
    else
        GameController->SetBotDifficulty(match.BotLevel);
}

} // namespace Zintworks::Duomino::SpinWars
