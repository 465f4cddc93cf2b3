#include "App/Core/AppConfig.hpp"
#include "App/Games/Contract/MatchScene.hpp"
#include "App/Games/Parts/ClearOfPlay.hpp"
#include "App/Games/Parts/OverlayCamera.hpp"
#include "App/Games/Stacks/Stacks.hpp"
#include "App/Games/Stacks/StacksConfig.hpp"
#include "App/Match/MatchArt.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Render/MeshRenderer.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Rect.hpp"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Zintworks::Duomino::Stacks {

using namespace Engine;
using MatchArt::DisplayText;
using MatchArt::Element;

namespace {

constexpr float SlabSize = 3.2f;
constexpr float SlabHeight = 0.5f;
constexpr float ColumnHeight = 26;
// Where the camera looks, the top face of the base slab, and from where: a little above the isometric diagonal.
constexpr Vec3 Focus{0, 0.25f, 0};
const Vec3 ViewFrom = glm::normalize(Vec3(-1, 1.05f, 1));
constexpr float CameraDistance = 40;

// Sprite units are the picture's; 1/100 makes the perfect frame's line a tenth of a unit whatever the slab's size.
constexpr float PictureScale = 0.01f;

const Color Ground = Color::Hex("#2A2660");
const Color Divider = Color::Hex("#1C1943");

// A seat: whose tower, where on the screen (fractions from the bottom left: x, y, width, height), and whether its
// player sits across the table at the top.
struct Seat {
    PlayerColor Player;
    Vec4 Viewport;
    bool Top;
};

std::vector<Seat> SeatsFor(int players) {
    constexpr PlayerColor B = PlayerColor::Blue, R = PlayerColor::Red, G = PlayerColor::Green, Y = PlayerColor::Yellow;
    switch (players) {
    case 3: return {{B, {0, 0, 0.5f, 0.5f}, false}, {G, {0.5f, 0, 0.5f, 0.5f}, false}, {R, {0, 0.5f, 1, 0.5f}, true}};
    case 4:
        return {{B, {0, 0, 0.5f, 0.5f}, false},
                {G, {0.5f, 0, 0.5f, 0.5f}, false},
                {Y, {0, 0.5f, 0.5f, 0.5f}, true},
                {R, {0.5f, 0.5f, 0.5f, 0.5f}, true}};
    default: return {{B, {0, 0, 1, 0.5f}, false}, {R, {0, 0.5f, 1, 0.5f}, true}};
    }
}

Color Darker(Color color, float factor) {
    return Color::Rgba(color.R * factor, color.G * factor, color.B * factor, 1);
}

// A lit box of the tower: a unit box scaled to its size.
MeshRenderer& Box(Node& node, const std::shared_ptr<const Mesh3D>& mesh, int layer, Vec3 size, Color tint) {
    node.SetLayer(layer);
    node.SetLocalScale(size);
    auto& renderer = node.Add<MeshRenderer>();
    renderer.Mesh = mesh;
    renderer.Tint = tint;
    return renderer;
}

// The flash of a landing and the frame that rings a perfect one, on the slab's top face.
void AddDropEffects(Stack& stack, int layer) {
    Node& frameNode = stack.GetNode().AddChild("PerfectFrame");
    frameNode.SetLayer(layer);
    frameNode.SetLocalEuler({-90, 0, 0});
    auto& frame = frameNode.Add<SpriteRenderer>();
    frame.SetSprite(Assets::Sprite("StacksPerfectFrame"));
    frame.Mode = SpriteMode::Sliced;
    frame.SortingOrder = 5;
    frameNode.SetActive(false);
    Ref<Node> frameRef = frameNode;
    Ref<SpriteRenderer> frameSprite = frame;
    stack.OnDropEffect = [frameRef, frameSprite](StackCube& cube, DropOutcome::Kind kind) {
        Ref<StackCube> slab = cube;
        if (kind == DropOutcome::Kind::Cut) {
            // A quick light flash: the slab answers the tap at once.
            const Color color = cube.Color;
            auto set = [slab](const Color& c) {
                if (slab)
                    slab->MeshRenderer->Tint = c;
            };
            Tweens::Sequence(cube)
                .Append(Tweens::FromTo(cube, color, color.Lerp(Colors::White, 0.45f), 0.06f, set))
                .Append(Tweens::FromTo(cube, color.Lerp(Colors::White, 0.45f), color, 0.14f, set));
        }
        if (kind != DropOutcome::Kind::Perfect || !frameRef || !frameSprite)
            return;
        Node& node = *frameRef;
        SpriteRenderer& sprite = *frameSprite;
        const Vec3 at = cube.GetNode().LocalPosition();
        const Vec3 size = cube.GetNode().LocalScale();
        Tweens::Kill(node);
        Tweens::Kill(sprite);
        node.SetActive(true);
        node.SetLocalPosition(at + Vec3(0, size.y / 2 + 0.02f, 0));
        node.SetLocalScale(PictureScale);
        sprite.Size = Vec2(size.x + 0.35f, size.z + 0.35f) / PictureScale;
        sprite.Alpha = 1;
        Tweens::Scale(node, PictureScale * 1.3f, 0.5f).Ease(Ease::OutQuad);
        Ref<SpriteRenderer> spriteRef = sprite;
        Tweens::FromTo(sprite, 1.0f, 0.0f, 0.5f, [spriteRef](const float& alpha) {
            if (spriteRef)
                spriteRef->Alpha = alpha;
        }).OnComplete([frameRef] {
            if (frameRef)
                frameRef->SetActive(false);
        });
    };
}

// One tower in the world: its base slab on a column, its camera for its part of the screen and the sky behind.
Stack& BuildTower(Node& setupWorld, const Seat& seat, int index, Vec3 origin,
                  const std::shared_ptr<const Mesh3D>& mesh) {
    const int layer = 1 + index;
    const Color color = AppConfig::Instance().GetColor(seat.Player);
    Node& environment = setupWorld.AddChild(ToString(seat.Player) + "Environment");
    environment.SetLocalPosition(origin);

    Node& stackNode = environment.AddChild("Stack");
    Node& base = stackNode.AddChild("BaseSlab");
    auto& baseCube = base.Add<StackCube>();
    baseCube.MeshRenderer = Box(base, mesh, layer, {SlabSize, SlabHeight, SlabSize}, color);
    Node& column = stackNode.AddChild("Column");
    column.SetLocalPosition({0, -SlabHeight / 2 - ColumnHeight / 2, 0});
    Box(column, mesh, layer, {SlabSize, ColumnHeight, SlabSize}, Darker(color, 0.78f));
    auto& stack = stackNode.Add<Stack>();
    // A touch over opaque, so the cycle's darkest step stays a solid slab.
    stack.BaseColor = color.WithAlpha(1.1f);
    stack.CubeHeight = SlabHeight;
    stack.RenderLayer = layer;
    AddDropEffects(stack, layer);

    Node& cameraNode = environment.AddChild("Camera");
    cameraNode.SetLocalPosition(Focus + ViewFrom * CameraDistance);
    Quat look = glm::quatLookAt(-ViewFrom, Vec3(0, 1, 0));
    if (seat.Top)
        look = look * glm::angleAxis(Pi, Vec3(0, 0, 1));
    cameraNode.SetLocalRotation(look);
    auto& camera = cameraNode.Add<Camera>();
    camera.Orthographic = true;
    camera.Viewport = seat.Viewport;
    camera.LayerMask = 1u << layer;
    camera.Background = Ground;
    camera.Depth = 1 + index;

    Node& sky = cameraNode.AddChild("Sky");
    sky.SetLayer(layer);
    sky.SetLocalPosition({0, 0, -2 * CameraDistance});
    auto& skySprite = sky.Add<SpriteRenderer>();
    skySprite.SetSprite(Assets::Sprite("StacksSky"));
    skySprite.SortingOrder = -100;
    auto& fit = cameraNode.Add<StacksCameraFit>();
    fit.Sky = skySprite;
    fit.Base = cameraNode.LocalPosition();
    // Up on the screen, whichever way the seat faces, so that the tower sits toward its player's edge.
    fit.Up = glm::quatLookAt(-ViewFrom, Vec3(0, 1, 0)) * Vec3(0, 1, 0);
    return stack;
}

// A seat's part of the screen: the tap zone, and what faces the player: the score at the far edge, the perfect
// label and the hint under it, above the tower, and the out label.
StackController& BuildZone(Node& setupZones, Node& controllerParent, const Seat& seat, Stack& stack) {
    const Ui::Swatch swatch = MatchArt::SwatchOf(seat.Player);
    Node& zone = Element(setupZones, ToString(seat.Player) + "Zone");
    Ui::Rect& rect = Ui::RectOf(zone);
    rect.SetAnchors({seat.Viewport.x, seat.Viewport.y},
                    {seat.Viewport.x + seat.Viewport.z, seat.Viewport.y + seat.Viewport.w});
    rect.SetSizeDelta({0, 0});
    rect.SetPosition({0, 0});
    auto& hit = zone.Add<Ui::ImageView>();
    hit.SetSprite(Assets::Sprite("White"));
    hit.PreserveAspect = false;
    hit.Tint = Colors::Clear;
    auto& button = zone.Add<StacksInputButton>();

    Node& content = Element(zone, "Content");
    Ui::RectOf(content).Fill();
    if (seat.Top)
        content.SetRotationZ(180);

    auto& score = DisplayText(content, "ScoreText", "0", 150, Ui::Theme::Light, {420, 170});
    score.ShadowColor = Divider;
    score.ShadowOffset = {0, -10};
    Ui::Place(score.GetNode(), Ui::Anchor::Top, {0, -150});

    Node& perfect = Element(content, "Perfect", {560, 130});
    Ui::Place(perfect, Ui::Anchor::Top, {0, -330});
    auto& perfectGroup = perfect.Add<Ui::Group>();
    perfectGroup.BlocksTouches = false;
    auto& perfectText = DisplayText(perfect, "PerfectText", "PERFECT!", 92, Ui::Theme::Yellow.Face, {560, 130});
    perfectText.ShadowColor = Ui::Theme::Yellow.Lip;
    perfectText.ShadowOffset = {0, -8};

    StackController& controller =
        controllerParent.AddChild(ToString(seat.Player) + "StackController").Add<StackController>();
    Node& hint = Element(content, "Hint", {460, 100});
    // Under the score: it goes with the first drop, before any perfect label takes its place.
    Ui::Place(hint, Ui::Anchor::Top, {0, -330});
    auto& hintGroup = hint.Add<Ui::Group>();
    hintGroup.BlocksTouches = false;
    Ui::Pill(hint, "TAP TO DROP", {.Face = Ui::Theme::Ink.WithAlpha(0.7f), .TextSize = 46});
    controller.HintGroup = hintGroup;

    Node& out = Element(content, "Out");
    Ui::RectOf(out).Fill();
    auto& outGroup = out.Add<Ui::Group>();
    outGroup.BlocksTouches = false;
    auto& dim = MatchArt::Image(out, "Dim", Ui::Picture("White"), {10, 10}, Ui::Theme::Ink.WithAlpha(0.45f), true);
    Ui::RectOf(dim.GetNode()).Fill();
    auto& outText = DisplayText(out, "OutText", "OUT!", 120, Ui::Theme::Light, {460, 150});
    outText.ShadowColor = swatch.Lip;
    outText.ShadowOffset = {0, -10};
    Ui::Place(outText.GetNode(), Ui::Anchor::Center, {0, -40});

    controller.InputButton = button;
    controller.ScoreText = score;
    controller.PerfectText = perfectText;
    controller.PerfectGroup = perfectGroup;
    controller.OutGroup = outGroup;
    controller.Player = seat.Player;
    controller.PlayerEnvironment = *stack.GetNode().Parent();
    return controller;
}

// The lines between the parts of the screen.
void BuildDividers(Node& setupZones, int players) {
    auto line = [&](Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta) {
        Node& node = Element(setupZones, "Divider");
        Ui::Rect& rect = Ui::RectOf(node);
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetSizeDelta(sizeDelta);
        rect.SetPosition({0, 0});
        auto& image = node.Add<Ui::ImageView>();
        image.SetSprite(Assets::Sprite("White"));
        image.PreserveAspect = false;
        image.Tint = Divider;
        image.HitTarget = false;
    };
    line({0, 0.5f}, {1, 0.5f}, {0, 12});
    if (players >= 3)
        line({0.5f, 0}, {0.5f, 0.5f}, {12, 0});
    if (players >= 4)
        line({0.5f, 0.5f}, {0.5f, 1}, {12, 0});
}

StacksMatch MatchOf(const MatchScene& scene) {
    StacksMatch match;
    match.State = [game = Ref<Game>(*scene.Game)] { return game ? game->State() : GameState::Over; };
    match.PlayerCount = std::max(2, GameModeMethods::GetPlayerCount(scene.Setup.Mode));
    match.IsBotMode = scene.Setup.AgainstBot;
    return match;
}

} // namespace

StacksPlay BuildPlay(Node& world, Node& zones, Node& controllerParent) {
    StacksPlay play;
    Assets::SetHandle assets = Assets::Load("Stacks");
    auto mesh = std::make_shared<const Mesh3D>(Mesh3D::Box({1, 1, 1}));
    Node& gameWorld = world.AddChild("GameWorld");
    play.GameWorld = &gameWorld;
    auto& controller = controllerParent.AddChild("StacksGameController").Add<StacksGameController>();
    controller.GameWorld = gameWorld;
    controller.StacksAi = controllerParent.AddChild("StacksAi").Add<StacksBot>();
    for (int players = 2; players <= 4; ++players) {
        const std::string name = "Game" + std::to_string(players) + "PSetup";
        Node& setupWorld = gameWorld.AddChild(name);
        // Every layout's towers stand far apart; each camera sees only its own tower's layer anyway.
        setupWorld.SetLocalPosition({1000.0f * static_cast<float>(players), 0, 0});
        Node& setupZones = Element(zones, "Game" + std::to_string(players) + "PZones");
        Ui::RectOf(setupZones).Fill();
        BuildDividers(setupZones, players);
        const std::vector<Seat> seats = SeatsFor(players);
        for (int i = 0; i < static_cast<int>(seats.size()); ++i) {
            Stack& stack = BuildTower(setupWorld, seats[static_cast<std::size_t>(i)], i,
                                      {100.0f * static_cast<float>(i), 0, 0}, mesh);
            BuildZone(setupZones, *stack.GetNode().Parent(), seats[static_cast<std::size_t>(i)], stack);
        }
        (players == 2   ? controller.Game2PSetup
         : players == 3 ? controller.Game3PSetup
                        : controller.Game4PSetup) = setupWorld;
        (players == 2   ? controller.Game2PZones
         : players == 3 ? controller.Game3PZones
                        : controller.Game4PZones) = setupZones;
    }
    controller.KeepAssets(std::move(assets));
    play.Controller = &controller;
    return play;
}

void BuildScene(Node& root, bool leagues) {
    MatchSceneOptions options{.Ground = Ground};
    MatchScene scene = leagues ? BuildLeaguesMatchScene(root, options) : BuildMatchScene(root, options);
    // The skeleton's camera paints the ground and stays the main one (the canvases fill its view); the towers'
    // cameras draw their own layers over it, and a copy of it draws the match's UI over them all.
    scene.Camera->LayerMask = 0;
    AddOverlayCamera(*scene.Camera);
    // Each tower rises from its seat's edge: the pause button and the bars stand on the split, clear of them.
    auto& clear = scene.Camera->GetNode().Add<ClearOfPlay>();
    clear.Scene(scene);
    clear.OnSplit = true;

    Wiring wiring;
    Node& wrapper = *scene.Hud->Parent();
    Node& zones = Element(wrapper, "StacksZones");
    Ui::RectOf(zones).Fill();
    zones.SetSiblingIndex(0); // under the bars and the pause button
    StacksPlay play = BuildPlay(*scene.World, zones, *scene.Root);
    play.Controller->Match = MatchOf(scene);
    play.Controller->ShowLayout();

    scene.AddEntry<Stacks>("Stacks").GameController = *play.Controller;
}

void Stacks::OnMatch(const MatchSetup& match) {
    if (!GameController)
        return;
    StacksGameController& controller = *GameController;
    StartWithTheMatch(controller);
    if (!match.Leagues) {
        controller.OnGameOver = [match](PlayerColor winner) { match.End(winner, 1.5f); };
        if (match.AgainstBot)
            controller.SetBotDifficulty(match.BotLevel);
        return;
    }
    // The leagues bot's target score follows the player's recent results, which each end records (the rule reports
    // the end to the leagues).
    Ref<StacksGameController> held = controller;
    const PlayerColor user = match.User;
    controller.OnGameOver = [held, user](PlayerColor winner) {
        const int score = held ? held->GetPlayerScore(user) : 0;
        StacksDynamicDifficulty(StacksConfig::Read()).GameOver(winner, score);
    };
    const StacksConfig config = StacksConfig::Read();
    if (config.DDA_Enabled)
        controller.SetBotDifficultyAsTargetScore(StacksDynamicDifficulty(config).Compute());
    else
        controller.SetBotDifficulty(match.LeaguesDifficultyId);
}

void StacksCameraFit::OnLateFrame() {
    auto* camera = Get<Camera>();
    if (!camera)
        return;
    const Vec2 screen = Screen::Size();
    const float width = camera->Viewport.z * screen.x;
    const float height = camera->Viewport.w * screen.y;
    const float aspect = height > 0 ? width / height : 1;
    camera->HalfHeight = std::max(MinHalfHeight, NeedHalfWidth / aspect);
    GetNode().SetLocalPosition(Base + Up * (camera->HalfHeight * TopBelowMiddle));
    if (SpriteRenderer* sky = Sky.Get()) {
        const Vec2 native = sky->Frame.Size;
        const Vec2 cover{2.2f * camera->HalfHeight * aspect, 2.2f * camera->HalfHeight};
        const float scale = std::max(cover.x / std::max(native.x, 1e-3f), cover.y / std::max(native.y, 1e-3f));
        sky->GetNode().SetLocalScale(scale);
    }
}

} // namespace Zintworks::Duomino::Stacks
