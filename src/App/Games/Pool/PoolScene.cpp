// The pool table and the scene around it, and the two scenes' entry.
#include "App/Games/Contract/MatchScene.hpp"
#include "App/Games/Parts/ClearOfPlay.hpp"
#include "App/Games/Pool/Pool.hpp"
#include "App/Games/Pool/PoolCueSprite.hpp"
#include "App/Match/MatchArt.hpp"
#include "Engine/Physics2D/Colliders2D.hpp"
#include "Engine/Scene/Node.hpp"
#include "Engine/Ui/Theme.hpp"

namespace Zintworks::Duomino::Pool {

using namespace Engine;
using L = PoolLayout;

namespace {

// Drawing order in the world.
enum Order {
    TableOrder = 0,
    ShadowOrder = 2,
    LineOrder = 7,
    GhostOrder = 8,
    CueOrder = 9,
    RailOrder = 1,
    HintOrder = 12
};

LineRenderer& Line(Node& parent, const char* name, float width, Color colour, int order) {
    Node& node = parent.AddChild(name);
    auto& line = node.Add<LineRenderer>();
    line.WorldSpace = true;
    line.Style.StartWidth = line.Style.EndWidth = width;
    line.Style.StartColor = line.Style.EndColor = colour;
    line.SortingOrder = order;
    line.Points = {Vec3(0), Vec3(0)};
    return line;
}

} // namespace

void BuildScene(Node& root, bool leagues) {
    static constexpr Color Ground = Ui::Theme::Rgb(0x2A2660);
    MatchSceneOptions options{.Ground = Ground, .HalfHeight = 22, .MaxHalfHeight = 28};
    MatchScene scene = leagues ? BuildLeaguesMatchScene(root, options) : BuildMatchScene(root, options);
    Assets::SetHandle art = Assets::Load("Pool");
    const PoolTableSpec spec;
    const Vec2 h = spec.HalfSize;
    const float r = spec.BallRadius;

    // The balls roll on a plane of their own: no gravity but the table's pressure, in steps of 0.01 s, as found
    // again when the scene goes.
    auto& physics = scene.World->AddChild("PoolPhysics").Add<PhysicsSettings3D>();
    physics.Gravity = Vec3(0);
    physics.Step = 0.01f;
    physics.Apply();

    MatchArt::WorldArt(*scene.World, "TableArt", Assets::Sprite("PoolTable"), {2 * (h.x + L::Rim), 2 * (h.y + L::Rim)},
                       TableOrder);
    Node& table = BuildTable(*scene.World, spec);
    Node& views = scene.World->AddChild("BallViews");

    // The aiming cue at the cue ball, its tip a little behind the ball at power 0.
    Node& cueNode = scene.World->AddChild("AimingCue");
    auto& cue = cueNode.Add<PoolCue>();
    SpriteRenderer& cueArt =
        MatchArt::WorldArt(cueNode, "CueArt", PoolCueSprite(PlayerColor::Blue), {L::CueLength, L::CueWidth}, CueOrder);
    cue.CueSprite = cueArt.GetNode();
    cue.MinPowerAnchorX = r + L::CueGap + L::CueLength / 2;
    cue.MaxPowerAnchorX = cue.MinPowerAnchorX + L::CuePullBack;
    cue.SetPower(0);
    MatchArt::WorldArt(cueNode, "CueShadow", Assets::Sprite("PoolCueShadow"), {L::CueLength, 0.9f}, ShadowOrder)
        .GetNode()
        .SetParent(cueArt.GetNode(), false);

    // The prediction: the cue ball's path, the ghost where it meets something, the struck ball's line.
    Node& predictorNode = scene.World->AddChild("ShotPredictor");
    auto& predictor = predictorNode.Add<PoolShotPredictor>();
    const Color dark = Color::Rgba(0.08f, 0.06f, 0.2f, 0.55f);
    predictor.BlackLine = Line(predictorNode, "BlackLine", 0.34f, dark, LineOrder);
    predictor.WhiteLine = Line(predictorNode, "WhiteLine", 0.16f, Colors::White, LineOrder + 1);
    predictor.BounceBlackLine = Line(predictorNode, "BounceBlackLine", 0.34f, dark, LineOrder);
    predictor.BounceWhiteLine = Line(predictorNode, "BounceWhiteLine", 0.16f, Colors::White, LineOrder + 1);
    predictor.Circle =
        MatchArt::WorldArt(predictorNode, "Ghost", Assets::Sprite("PoolGhost"), {2 * r, 2 * r}, GhostOrder);
    predictor.MinPowerColor = Colors::White;
    predictor.MaxPowerColor = Ui::Theme::Rgb(0xFFC22E);
    predictor.SetVisible(false);

    // The camera widens with the power, on top of the height that keeps the table clear of the chrome.
    auto& zoom = scene.Camera->GetNode().Add<PoolCameraController>();
    zoom.Camera = *scene.Camera;
    auto& clear = scene.Camera->GetNode().Add<ClearOfPlay>();
    clear.Scene(scene);
    clear.PlayHalfSize = {L::PowerX + 1.0f, h.y + L::Rim};
    clear.MinHalfHeight = 22;
    clear.MaxHalfHeight = 40;
    Ref<PoolCameraController> zoomRef = zoom;
    clear.OnFitted = [zoomRef](float halfHeight) {
        if (zoomRef)
            zoomRef->BaseHalfHeight = halfHeight;
    };

    auto& aim = scene.World->AddChild("AimController").Add<PoolAimController>();
    aim.Cue = cue;
    aim.ShotPredictor = predictor;
    aim.CameraZoom = zoom;

    // The aiming area: the whole table.
    Node& areaNode = scene.World->AddChild("PoolTouchArea");
    areaNode.Add<BoxCollider2D>().SetSize({2 * (h.x + L::Rim), 2 * (h.y + L::Rim)});
    auto& areaButton = areaNode.Add<ColliderButton>();
    areaButton.UseTouchInput = true;
    areaButton.InvokeOnPointerUpOutsideCollider = true;
    auto& area = areaNode.Add<PoolBallTouchArea>();
    area.Button = areaButton;
    area.AimController = aim;

    // The power control beside the right rim: its local +x runs down the screen, towards Blue (mirrored for Red and
    // Yellow, towards them).
    Node& powerPivot = scene.World->AddChild("PoolPowerPivot");
    powerPivot.SetLocalPosition(Vec2{L::PowerX, 0});
    powerPivot.SetRotationZ(-90);
    Node& powerNode = powerPivot.AddChild("PoolPowerControl");
    auto& powerBox = powerNode.Add<BoxCollider2D>();
    // From the rim to beyond the screen's edge, so that a finger anywhere beside the table takes the cue.
    powerBox.SetSize({L::CueLength + 2 * L::PowerTravel + 2, 2.6f});
    powerBox.SetOffset({0, 0.4f});
    auto& powerButton = powerNode.Add<ColliderButton>();
    powerButton.UseTouchInput = true;
    powerButton.InvokeOnPointerUpOutsideCollider = true;
    // The picture is mirrored for Red and Yellow; the area that takes the finger stays as it is.
    Node& mirror = powerNode.AddChild("Mirror");
    MatchArt::WorldArt(mirror, "Rail", Assets::Sprite("PoolPowerRail"), {L::CueLength + L::PowerTravel + 1.2f, 1.5f},
                       RailOrder)
        .GetNode()
        .SetLocalPosition(Vec2{L::PowerTravel / 2, 0});
    SpriteRenderer& powerCue =
        MatchArt::WorldArt(mirror, "PowerCue", PoolCueSprite(PlayerColor::Blue), {L::CueLength, L::CueWidth}, CueOrder);
    auto& power = powerNode.Add<PoolPowerController>();
    power.Button = powerButton;
    power.CueSprite = powerCue.GetNode();
    power.Cue = cue;
    power.CueLocalPosXWhenFullPower = L::PowerTravel;

    // The first match's hints.
    Node& aimHintNode = scene.World->AddChild("PoolAimHint");
    auto& aimHint = aimHintNode.Add<PoolAimHint>();
    aimHint.Hand = MatchArt::WorldArt(aimHintNode, "Hand", Assets::Sprite("PoolHand"), {3.2f, 3.2f}, HintOrder);
    aimHintNode.SetActive(false);
    Node& shootHintNode = scene.World->AddChild("PoolShootHint");
    shootHintNode.SetLocalPosition(Vec2{L::PowerX, 0});
    auto& shootHint = shootHintNode.Add<PoolShootHint>();
    shootHint.Hand = MatchArt::WorldArt(shootHintNode, "Hand", Assets::Sprite("PoolHand"), {3.2f, 3.2f}, HintOrder);
    shootHint.TopAnchor = {0.2f, -L::CueLength / 2 + 1.2f};
    shootHint.BottomAnchor = shootHint.TopAnchor - Vec2{0, L::PowerTravel};
    shootHintNode.SetActive(false);

    Node& controllerNode = scene.Root->AddChild("PoolGameController");
    auto& sounds = controllerNode.Add<PoolSounds>();
    auto& controller = controllerNode.Add<PoolGameController>();
    controller.Bars = *scene.Bars;
    controller.Match = scene.Setup;
    controller.Spec = spec;
    controller.Table = table;
    controller.Views = views;
    controller.AimController = aim;
    controller.PowerController = power;
    controller.TouchArea = area;
    controller.Sounds = sounds;
    controller.AimHint = aimHint;
    controller.ShootHint = shootHint;
    controller.Art = std::move(art);
    controller.Init();

    scene.AddEntry<Pool>("Pool").GameController = controller;
}

void Pool::OnMatch(const MatchSetup& match) {
    if (!GameController)
        return;
    StartWithTheMatch(*GameController);
    GameController->OnGameOver = [match](PlayerColor winner) { match.End(winner, 1.5f); };
    if (match.Leagues) {
        const int id = match.LeaguesDifficultyId;
        GameController->SetBotDifficulty(id == 0   ? BotDifficulty::Easy
                                         : id == 1 ? BotDifficulty::Medium
                                                   : BotDifficulty::Hard);
    } else {
        GameController->SetBotDifficulty(match.BotLevel);
    }
}

} // namespace Zintworks::Duomino::Pool
