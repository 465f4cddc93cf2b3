/*
 * Assembles a golf match's node tree on top of the shared match skeleton: a perspective world with
 * camera, sun, aim arrow and level, then the touch area and message on the HUD, then the game
 * controller. References run from the freshly made components into the level controller and the
 * game controller, so each part is built before the one that points to it. The course is chosen
 * once the controller has its level, and the match entry receives the controller last.
 */
#include "App/Core/Persistence.hpp"
#include "App/Games/Contract/MatchScene.hpp"
#include "App/Games/Golf/Golf.hpp"
#include "App/Games/Parts/OverlayCamera.hpp"
#include "App/Match/MatchArt.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/Rect.hpp"

namespace Zintworks::Duomino::Golf {

using namespace Engine;
using MatchArt::Element;

namespace {

// The aim's widgets on the input area: the line from the finger to the ball, the ring under the finger, the circle
// over the ball.
void BuildAimWidgets(GolfInput& input) {
    Node& area = input.GetNode();
    Node& line = Element(area, "PointerLine", {46, 100});
    auto& scroll = line.Add<Ui::ImageView>();
    scroll.SetSprite(Assets::Sprite("GolfAimLine"));
    scroll.Mode = Ui::ImageMode::Tiled;
    // The line, ring and circle lie over the area that takes the drag, so all three give up hit
    // testing; otherwise a widget under the finger could take the touch meant for the input.
    scroll.HitTarget = false;
    input.PointerLine = line;
    input.PointerLineScroll = scroll;

    Node& ring = Element(area, "PointerCircle", {120, 120});
    auto& ringImage = ring.Add<Ui::ImageView>();
    ringImage.SetSprite(Assets::Sprite("GolfAimPointer"));
    ringImage.HitTarget = false;
    input.PointerCircle = ring;
    input.PointerCircleImage = ringImage;

    Node& circle = Element(area, "AimCircle", {GolfInput::AimCircleWidth, GolfInput::AimCircleWidth});
    auto& circleImage = circle.Add<Ui::ImageView>();
    circleImage.SetSprite(Assets::Sprite("GolfAimCircle"));
    circleImage.HitTarget = false;
    input.AimCircle = circle;
    input.Circle = circleImage;
}

GolfMessage& BuildMessage(Node& hud) {
    Node& holder = Element(hud, "Message", {900, 400});
    Ui::Place(holder, Ui::Anchor::Center, {0, 0});
    auto& group = holder.Add<Ui::Group>();
    // The holder spans 900 by 400 units in the middle of the HUD, above the input area, so it has
    // to let drags through to the aim.
    group.BlocksTouches = false;
    auto& label = MatchArt::DisplayText(holder, "MessageText", "", 118, Ui::Theme::Light, {900, 330});
    label.ShadowColor = Ui::Theme::Ink.WithAlpha(0.6f);
    label.ShadowOffset = {0, -10};
    // The label starts hidden while its holder, which carries the GolfMessage, stays active.
    label.GetNode().SetActive(false);
    auto& message = holder.Add<GolfMessage>();
    message.Label = label;
    return message;
}

} // namespace

void BuildScene(Node& root, bool leagues) {
    // Golf has no leagues; a leagues scene asked for all the same plays as the standard one.
    (void)leagues;
    MatchScene scene = BuildMatchScene(root, {.BotHasLevels = false});
    // The skeleton's camera stays the main one (the canvases fill its view) and draws nothing itself; the world's
    // camera draws the course in perspective over it, and a copy of it draws the match's UI over them both.
    scene.Camera->LayerMask = 0;
    AddOverlayCamera(*scene.Camera);

    Wiring wiring;
    // The handle is a local until KeepAssets moves it into the controller, which ties the loaded
    // set to the controller and not to this function.
    Assets::SetHandle assets = Assets::Load("Golf");
    Node& world = scene.Root->AddChild("GolfWorld");
    Node& cameraNode = world.AddChild("GolfCamera");
    auto& view = cameraNode.Add<Camera>();
    view.Orthographic = false;
    view.Near = 0.2f;
    view.Far = 400;
    // This camera draws a single layer, so a world node left on another one does not show in it;
    // the arrow and its child sprite each set the layer for that reason.
    view.LayerMask = 1u << WorldLayer;
    view.Depth = 1;
    auto& golfCamera = cameraNode.Add<GolfCamera>();
    golfCamera.View = view;
    golfCamera.Canvas = *scene.Canvas;

    Node& sunNode = world.AddChild("Sun");
    sunNode.SetLocalRotation(LookRotation(glm::normalize(Vec3(-0.45f, -1, 0.6f))));
    auto& sun = sunNode.Add<DirectionalLight>();
    sun.Ambient = Color::Rgba(0.4f, 0.42f, 0.47f);

    Node& arrowNode = world.AddChild("AimArrow");
    arrowNode.SetLayer(WorldLayer);
    Node& arrowSprite = arrowNode.AddChild("Sprite");
    arrowSprite.SetLayer(WorldLayer);
    // The flat tilt and the offset sit on the child, which leaves arrowNode's own rotation free to
    // swing the arrow about its origin.
    arrowSprite.SetLocalEuler({-90, 0, 0});
    arrowSprite.SetLocalPosition({0, 0, -0.35f});
    arrowSprite.SetLocalScale(0.01f);
    auto& sprite = arrowSprite.Add<SpriteRenderer>();
    sprite.SetSprite(Assets::Sprite("GolfAimArrow"));
    sprite.SortingOrder = 20;
    auto& arrow = arrowNode.Add<GolfAimArrow>();
    arrow.Sprite = sprite;

    Node& levelNode = world.AddChild("Level");
    auto& level = levelNode.Add<GolfLevelController>();
    level.Config = GolfConfig::Instance();
    level.Camera = golfCamera;
    level.AimArrow = arrow;
    level.Sun = sun;
    level.SkyCamera = *scene.Camera;
    world.AddChild("Scenery").Add<GolfCameraFadingBlockManager>().Level = level;

    Node& inputNode = Element(*scene.Hud, "GolfInput");
    Ui::RectOf(inputNode).Fill();
    inputNode.SetSiblingIndex(0); // under the bars and the pause button
    inputNode.Add<Ui::HitArea>();
    auto& input = inputNode.Add<GolfInput>();
    input.Canvas = *scene.Canvas;
    BuildAimWidgets(input);
    level.Input = input;

    GolfMessage& message = BuildMessage(*scene.Hud);
    message.Camera = golfCamera;
    // The input takes index 0 first and the message index 1 after it. In the reverse order,
    // inserting the input at 0 would push the message up to 2.
    message.GetNode().SetSiblingIndex(1);

    auto& controller = scene.Root->AddChild("GolfGameController").Add<GolfGameController>();
    controller.Bars = *scene.Bars;
    controller.Level = level;
    controller.Message = message;
    controller.KeepAssets(std::move(assets));
    controller.ChooseCourse(GolfPersistence::Course().Value(), GamesPersistence::Get(GAME_ID).GameStarts.Value());

    scene.AddEntry<Golf>("Golf").GameController = controller;
}

} // namespace Zintworks::Duomino::Golf
