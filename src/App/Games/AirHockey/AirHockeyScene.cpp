// The air hockey table and the scene around it, and the two scenes' entries.
#include "App/Core/AppConfig.hpp"
#include "App/Games/AirHockey/AirHockey.hpp"
#include "App/Games/AirHockey/AirHockeyBot.hpp"
#include "App/Games/Contract/MatchScene.hpp"
#include "App/Games/Parts/ClearOfPlay.hpp"
#include "App/Match/MatchArt.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Group.hpp"

#include <algorithm>
#include <tuple>
#include <vector>

namespace Zintworks::Duomino::AirHockey {

using namespace Engine;
using T = TableShape;

namespace {

constexpr float WallThickness = 0.5f;
constexpr float FanSize = 170;    // canvas units
constexpr float StandMargin = 36; // between a stand, the table and the screen's edge
// Drawing order in the world: the ground, the table, shadows, the puck, the paddles, the hit rings.
enum Order { GroundOrder = -1, TableOrder = 0, ShadowOrder = 1, PuckOrder = 2, PaddleOrder = 3, EffectOrder = 4 };

// The physics of the pieces: a lively puck and heavier paddles. The joint's spring, critically damped at 20 Hz, moves
// a paddle at about 60 times the distance to its target per second: at the speed the bot asks for when it sets its
// target one frame's step ahead, and a fifth of a unit behind a quick finger.
constexpr float PuckMass = 2;
constexpr float PuckDrag = 0.05f;
constexpr PhysicsMaterial2D PuckMaterial{.Friction = 0.05f, .Bounce = 0.9f};
constexpr float PaddleMass = 8;
constexpr PhysicsMaterial2D PaddleMaterial{.Friction = 0.1f, .Bounce = 0.5f};
constexpr PhysicsMaterial2D WallMaterial{.Friction = 0.05f, .Bounce = 0.85f};
constexpr PhysicsMaterial2D PocketMaterial{.Friction = 0.6f, .Bounce = 0.15f};
constexpr float JointFrequency = 20;
constexpr float JointDamping = 1;
constexpr float JointMaxForce = 16000;

Node& Wall(Node& table, const char* name, Vec2 centre, Vec2 size, PhysicsMaterial2D material = WallMaterial) {
    Node& node = table.AddChild(name);
    node.SetLocalPosition(centre);
    auto& box = node.Add<BoxCollider2D>();
    box.SetSize(size);
    box.SetMaterial(material);
    node.Add<AirHockeyWall>();
    return node;
}

// One side wall of one half, leaning from the goal line out to the centre line.
void SideWall(Node& table, const char* name, float sx, float sy) {
    Node& node = table.AddChild(name);
    auto& polygon = node.Add<PolygonCollider2D>();
    const float end = T::EndHalfWidth * sx, middle = T::HalfWidth * sx, t = WallThickness * sx;
    const float y = (T::HalfHeight + WallThickness) * sy;
    polygon.SetPoints({{end, y}, {middle, 0}, {middle + t, 0}, {end + t, y}});
    polygon.SetMaterial(WallMaterial);
    node.Add<AirHockeyWall>();
}

// A diagonal across a corner of the surface, so that no corner holds the puck.
void CornerWall(Node& table, const char* name, float sx, float sy) {
    Node& node = table.AddChild(name);
    auto& polygon = node.Add<PolygonCollider2D>();
    const float x = T::EndHalfWidth * sx, y = T::HalfHeight * sy, c = T::CornerCut;
    const float out = WallThickness;
    polygon.SetPoints({{x - sx * c, y}, {x + sx * out, y + sy * out}, {x, y - sy * c}});
    polygon.SetMaterial(WallMaterial);
    node.Add<AirHockeyWall>();
}

// One end of the table: the back wall beside the goal mouth, the pocket behind it and the goal's trigger in the
// pocket, which the puck reaches once its centre crosses the goal line.
AirHockeyGoal& End(Node& table, PlayerColor defender, float sy, float puckRadius) {
    const float h = T::HalfHeight, g = T::GoalHalfWidth, d = T::PocketDepth, t = WallThickness;
    const bool top = sy > 0;
    const float side = (T::EndHalfWidth + t - g) / 2 + g;
    Wall(table, top ? "TopLeftWall" : "BottomLeftWall", {-side, sy * (h + t / 2)}, {T::EndHalfWidth + t - g, t});
    Wall(table, top ? "TopRightWall" : "BottomRightWall", {side, sy * (h + t / 2)}, {T::EndHalfWidth + t - g, t});
    Wall(table, top ? "TopPocketLeft" : "BottomPocketLeft", {-(g + t / 2), sy * (h + d / 2)}, {t, d}, PocketMaterial);
    Wall(table, top ? "TopPocketRight" : "BottomPocketRight", {g + t / 2, sy * (h + d / 2)}, {t, d}, PocketMaterial);
    Wall(table, top ? "TopPocketBack" : "BottomPocketBack", {0, sy * (h + d + t / 2)}, {2 * g + 2 * t, t},
         PocketMaterial);

    Node& node = table.AddChild(defender == PlayerColor::Red ? "RedGoal" : "BlueGoal");
    node.SetLocalPosition(Vec2{0, sy * (h + (puckRadius + d) / 2)});
    auto& trigger = node.Add<BoxCollider2D>();
    trigger.SetSize({2 * g, d - puckRadius});
    trigger.SetTrigger(true);
    auto& goal = node.Add<AirHockeyGoal>();
    goal.Color = defender;
    return goal;
}

AirHockeyPaddle& Paddle(Node& table, PlayerColor color, float radius) {
    const bool blue = color == PlayerColor::Blue;
    Node& node = table.AddChild(blue ? "BluePaddle" : "RedPaddle");
    node.SetLocalPosition(Vec2{0, blue ? -T::PaddleStartY : T::PaddleStartY});
    auto& body = node.Add<Rigidbody2D>();
    body.SetMass(PaddleMass);
    body.SetGravityScale(0);
    body.SetFixedRotation(true);
    auto& circle = node.Add<CircleCollider2D>();
    circle.SetRadius(0.5f);
    circle.SetMaterial(PaddleMaterial);
    auto& joint = node.Add<TargetJoint2D>();
    joint.SetFrequency(JointFrequency);
    joint.SetDampingRatio(JointDamping);
    joint.SetMaxForce(JointMaxForce);
    auto& paddle = node.Add<AirHockeyPaddle>();
    paddle.Body = body;
    paddle.Collider = circle;
    paddle.Joint = joint;
    paddle.Color = color;
    // The target stays in the paddle's own half and in front of its goal line.
    paddle.MinY = blue ? -T::HalfHeight + radius : T::CentreLineGap;
    paddle.MaxY = blue ? -T::CentreLineGap : T::HalfHeight - radius;

    MatchArt::WorldArt(node, "Shadow", Assets::Sprite("AirHockeyShadow"), {1.3f, 1.3f}, ShadowOrder)
        .GetNode()
        .SetLocalPosition(Vec2{0.04f, -0.08f});
    MatchArt::WorldArt(node, "Art", blue ? Assets::Sprite("AirHockeyPaddleBlue") : Assets::Sprite("AirHockeyPaddleRed"),
                       {1.0f, 1.0f}, PaddleOrder);
    return paddle;
}

AirHockeyPuck& Puck(Node& table) {
    Node& node = table.AddChild("Puck");
    auto& body = node.Add<Rigidbody2D>();
    body.SetMass(PuckMass);
    body.SetGravityScale(0);
    body.SetDrag(PuckDrag);
    body.SetAngularDrag(1.5f);
    // Continuous against the moving paddles too, so that a fast puck never passes through one.
    body.SetBullet(true);
    auto& circle = node.Add<CircleCollider2D>();
    circle.SetRadius(0.5f);
    circle.SetMaterial(PuckMaterial);
    auto& puck = node.Add<AirHockeyPuck>();
    puck.Body = body;
    puck.Collider = circle;
    puck.DriftHalfHeight = T::HalfHeight;
    puck.HitSound1 = Assets::Sound("AirHockeyPaddleHit");
    puck.HitSound2 = Assets::Sound("AirHockeyWallHit");
    MatchArt::WorldArt(node, "Shadow", Assets::Sprite("AirHockeyShadow"), {1.25f, 1.25f}, ShadowOrder)
        .GetNode()
        .SetLocalPosition(Vec2{0.05f, -0.1f});
    MatchArt::WorldArt(node, "Art", Assets::Sprite("AirHockeyPuck"), {1.0f, 1.0f}, PuckOrder);
    return puck;
}

// A goal's banner: the scorer's colour, turned to face them.
Node& GoalBanner(Node& play, const char* name, const char* text, PlayerColor scorer, bool facesTop) {
    const Ui::Swatch swatch = MatchArt::SwatchOf(scorer);
    Node& node = MatchArt::Element(play, name, {640, 210});
    Ui::Rect& rect = Ui::RectOf(node);
    rect.SetAnchor(Ui::Anchor::Center);
    rect.SetPosition({0, facesTop ? 330.0f : -330.0f});
    if (facesTop)
        node.SetRotationZ(180);
    MatchArt::Image(node, "Lip", "Pill", {640, 190}, swatch.Lip, true).GetNode().SetLocalPosition(Vec3(0, -24, 0));
    MatchArt::Image(node, "Face", "Pill", {640, 190}, swatch.Face, true).GetNode().SetLocalPosition(Vec3(0, 0, 0));
    auto& label = MatchArt::DisplayText(node, "Text", text, Ui::Theme::Type::Display, Ui::Theme::Light, {580, 170});
    label.ShadowColor = swatch.Lip;
    node.Add<Ui::Group>().BlocksTouches = false;
    node.SetActive(false);
    return node;
}

// One player's half of the screen and its hint.
AirHockeyInputButton& InputHalf(Node& play, const char* name, bool top) {
    Node& node = MatchArt::Element(play, name);
    Ui::Rect& rect = Ui::RectOf(node);
    rect.SetAnchors({0, top ? 0.5f : 0.0f}, {1, top ? 1.0f : 0.5f});
    rect.SetSizeDelta({0, 0});
    rect.SetPosition({0, 0});
    node.Add<Ui::HitArea>();
    auto& button = node.Add<AirHockeyInputButton>();

    Node& hint = MatchArt::Element(node, "Hint", {620, 120});
    Ui::Rect& hintRect = Ui::RectOf(hint);
    // Between the paddle and its goal, off the puck's way from the serve.
    const float along = top ? 0.6f : 0.4f;
    hintRect.SetAnchors({0.5f, along}, {0.5f, along});
    hintRect.SetPosition({0, 0});
    if (top)
        hint.SetRotationZ(180);
    hint.Add<Ui::Group>().BlocksTouches = false;
    Ui::TextView& pill = Ui::Pill(hint, "Hold here to move",
                                  {.Icon = Ui::Picture("AirHockeyHand"),
                                   .Face = Ui::Theme::Ink.WithAlpha(0.78f),
                                   .TextSize = Ui::Theme::Type::Body});
    (void)pill;
    Tweens::Scale(hint, 1.06f, 0.6f).Ease(Ease::InOutSine).Loops(-1, LoopKind::Yoyo);
    button.Tutorial = hint;
    return button;
}

// One fan on a stand: a fellow on its shadow, swaying, turned to face the player across the table when `facesTop`.
Node& Fan(Node& stand, const char* name, std::string_view picture, bool facesTop, float at) {
    Node& node = MatchArt::Element(stand, name, {FanSize, FanSize});
    Ui::Rect& rect = Ui::RectOf(node);
    rect.SetAnchors({0.5f, at}, {0.5f, at});
    rect.SetPosition({0, 0});
    if (facesTop)
        node.SetRotationZ(180);
    Node& sway = MatchArt::Element(node, "Sway", {FanSize, FanSize});
    sway.SetRotationZ(-3);
    Tweens::Rotate(sway, 3.0f, 0.9f + 0.2f * at).Ease(Ease::InOutSine).Loops(-1, LoopKind::Yoyo);
    Node& art = MatchArt::Element(sway, "Art", {FanSize, FanSize});
    MatchArt::Image(art, "Shadow", "ShadowBlob", {FanSize * 0.8f, FanSize * 0.2f}, Ui::Theme::Ink.WithAlpha(0.45f))
        .GetNode()
        .SetLocalPosition(Vec3(0, -FanSize * 0.42f, 0));
    MatchArt::Image(art, "Fellow", Ui::Picture(picture), {FanSize, FanSize * 0.86f});
    return node;
}

// A stand beside the table with two fans of each side beside their side's half: Blue's below, Red's above, turned to
// face Red across the table when `redFacesTop`. Hidden until the layout finds room for it.
Node& Stand(Node& play, AirHockeyHudLayout& layout, const char* name, std::string_view redFan, bool redFacesTop) {
    Node& stand = MatchArt::Element(play, name, {FanSize + 60, 1000});
    for (auto [part, colour, offset] :
         {std::tuple{"Lip", Ui::Theme::Ink, -Ui::Theme::Lip}, std::tuple{"Face", Ui::Theme::Night, 0.0f}}) {
        Node& image = MatchArt::Image(stand, part, "Pill", {FanSize + 60, 1000}, colour, true).GetNode();
        Ui::RectOf(image).Fill();
        Ui::RectOf(image).SetPosition({0, offset});
    }
    for (const float at : {0.14f, 0.36f})
        layout.BlueFans.push_back(Fan(stand, "BlueFan", "FellowBlue", false, at));
    for (const float at : {0.64f, 0.86f})
        layout.RedFans.push_back(Fan(stand, "RedFan", redFan, redFacesTop, at));
    stand.SetActive(false);
    return stand;
}

} // namespace

void BuildScene(Node& root, bool leagues) {
    static constexpr Color Ground = Ui::Theme::Rgb(0x2A2660);
    MatchSceneOptions options{.Ground = Ground, .HalfHeight = 5.65f, .MaxHalfHeight = 6.25f};
    MatchScene scene = leagues ? BuildLeaguesMatchScene(root, options) : BuildMatchScene(root, options);
    const bool isBotMode = scene.Setup.AgainstBot;
    const AirHockeyConfig config = AirHockeyConfig::Read();
    const float puckRadius = 0.5f * config.PuckSize;
    const float paddleRadius = 0.5f * config.PuckSize * config.PaddleToPuckRatio;

    Assets::SetHandle art = Assets::Load("AirHockey");
    Wiring wiring;

    // The dotted ground, in hundredths of a unit so that a tile is 0.8 units, wide enough for any screen.
    auto& ground =
        MatchArt::WorldArt(*scene.World, "Ground", Assets::Sprite("AirHockeyGround"), {2000, 2600}, GroundOrder);
    ground.Mode = SpriteMode::Tiled;
    ground.GetNode().SetLocalScale(0.01f);

    Node& table = scene.World->AddChild("Table");
    MatchArt::WorldArt(table, "TableArt", Assets::Sprite("AirHockeyTable"),
                       {2 * (T::HalfWidth + T::Rim), 2 * (T::HalfHeight + T::PocketDepth + T::Rim)}, TableOrder);
    SideWall(table, "LeftBottomWall", -1, -1);
    SideWall(table, "LeftTopWall", -1, 1);
    SideWall(table, "RightBottomWall", 1, -1);
    SideWall(table, "RightTopWall", 1, 1);
    CornerWall(table, "TopLeftCorner", -1, 1);
    CornerWall(table, "TopRightCorner", 1, 1);
    CornerWall(table, "BottomLeftCorner", -1, -1);
    CornerWall(table, "BottomRightCorner", 1, -1);
    AirHockeyGoal& redGoal = End(table, PlayerColor::Red, 1, puckRadius);
    AirHockeyGoal& blueGoal = End(table, PlayerColor::Blue, -1, puckRadius);
    AirHockeyPaddle& bluePaddle = Paddle(table, PlayerColor::Blue, paddleRadius);
    AirHockeyPaddle& redPaddle = Paddle(table, PlayerColor::Red, paddleRadius);
    AirHockeyPuck& puck = Puck(table);
    auto& effects = table.AddChild("HitEffects").Add<AirHockeyHitEffects>();
    effects.Build();
    Ref<AirHockeyHitEffects> effectsRef = effects;
    puck.OnHit = [effectsRef](Vec2 point, float strength) {
        if (effectsRef)
            effectsRef->Show(point, strength);
    };

    // The touch halves, the hints and the banners under the bars and the pause button.
    Node& play = MatchArt::Element(*scene.Hud, "AirHockeyPlay");
    Ui::RectOf(play).Fill();
    play.SetSiblingIndex(0);
    AirHockeyInputButton& blueInput = InputHalf(play, "BlueInputButton", false);
    AirHockeyInputButton& redInput = InputHalf(play, "RedInputButton", true);
    Node& blueText = GoalBanner(play, "BlueGoalText", "GOAL!", PlayerColor::Blue, false);
    Node& redText = GoalBanner(play, "RedGoalText", isBotMode ? "BOT SCORES!" : "GOAL!", PlayerColor::Red, !isBotMode);

    // The HUD in the table's free corners, and the stands where the screen leaves room beside the table.
    auto& layout = play.Add<AirHockeyHudLayout>();
    layout.Hud = *scene.Hud;
    layout.Camera = scene.Camera->GetNode();
    layout.Bars = *scene.Bars;
    // The table with its goal housings stands between the bands of the pause button and the bars.
    auto& clear = scene.Camera->GetNode().Add<ClearOfPlay>();
    clear.Scene(scene);
    clear.PlayHalfSize = {T::HalfWidth + T::Rim, T::HalfHeight + T::PocketDepth + T::Rim};
    // The bot's fans are robots; a leagues opponent's are fellows, like the person's, all facing the person.
    const std::string_view redFan = isBotMode && !leagues ? "RobotHappy" : "FellowRed";
    layout.LeftStand = Stand(play, layout, "LeftStand", redFan, !isBotMode);
    layout.RightStand = Stand(play, layout, "RightStand", redFan, !isBotMode);

    Node& controllerNode = scene.Root->AddChild("AirHockeyGameController");
    auto& bot = controllerNode.Add<AirHockeyBot>();
    auto& controller = controllerNode.Add<AirHockeyGameController>();
    controller.PlayerBars = *scene.Bars;
    controller.Match = scene.Setup;
    controller.BluePaddle = bluePaddle;
    controller.RedPaddle = redPaddle;
    controller.BlueInputButton = blueInput;
    controller.RedInputButton = redInput;
    controller.Puck = puck;
    controller.PuckBlueStartPoint = {0, -T::PuckStartY};
    controller.PuckRedStartPoint = {0, T::PuckStartY};
    controller.RedGoal = redGoal;
    controller.BlueGoal = blueGoal;
    controller.Bot = bot;
    controller.PointParticles = *scene.Points;
    controller.BlueGoalText = blueText;
    controller.RedGoalText = redText;
    controller.CameraNode = scene.Camera->GetNode();
    controller.IsBotMode = isBotMode;
    controller.Art = std::move(art);

    scene.AddEntry<AirHockey>("AirHockey").GameController = controller;
}

void AirHockeyHudLayout::OnLateFrame() {
    Ui::Rect* hud = Hud ? Hud->Get<Ui::Rect>() : nullptr;
    if (!hud || hud->Width() <= 0)
        return;
    // The HUD's edges around the view's resting centre, so that a shaking camera moves nothing here.
    const Vec2 at = Camera ? Vec2(Camera->WorldPosition()) : Vec2(0);
    const auto corners = hud->WorldCorners();
    const float left = corners[0].x - at.x, right = corners[2].x - at.x;
    const float bottom = corners[0].y - at.y, top = corners[1].y - at.y;
    if (right <= left)
        return;
    const float perUnit = hud->Width() / (right - left); // canvas units in a world unit
    // Placed again only when the HUD's edges move (a new screen shape or safe area).
    const Vec4 edges{left, right, bottom, top};
    if (edges != placedFor_) {
        placedFor_ = edges;
        Place(left, right, perUnit);
    }

    // A fan jumps when its side scores.
    if (Bars && Bars->Scores.GetEntry(PlayerColor::Blue) && Bars->Scores.GetEntry(PlayerColor::Red)) {
        const int blue = Bars->Scores.GetScore(PlayerColor::Blue), red = Bars->Scores.GetScore(PlayerColor::Red);
        if (blue > blueScore_)
            for (const Ref<Node>& fan : BlueFans)
                Hop(fan.Get());
        if (red > redScore_)
            for (const Ref<Node>& fan : RedFans)
                Hop(fan.Get());
        blueScore_ = blue;
        redScore_ = red;
    }
}

void AirHockeyHudLayout::Place(float left, float right, float perUnit) {
    // The stands, each in the middle of the room beside the table, as long as the surface.
    for (Node* stand : {LeftStand.Get(), RightStand.Get()}) {
        if (!stand)
            continue;
        const bool onLeft = stand == LeftStand.Get();
        const float room = ((onLeft ? -left : right) - (T::HalfWidth + T::Rim)) * perUnit;
        const bool show = room >= StandRoom;
        if (stand->ActiveSelf() != show)
            stand->SetActive(show);
        if (!show)
            continue;
        if (Ui::Rect* rect = stand->Get<Ui::Rect>()) {
            rect->SetAnchor(onLeft ? Ui::Anchor::Left : Ui::Anchor::Right);
            rect->SetPivot({0.5f, 0.5f});
            rect->SetSize({std::min(room - 2 * StandMargin, FanSize + 120), 2 * T::HalfHeight * perUnit});
            rect->SetPosition({onLeft ? room / 2 : -room / 2, 0});
        }
    }
}

void AirHockeyHudLayout::Hop(Node* fan) {
    Node* art = fan ? fan->Find("Sway/Art") : nullptr;
    if (!art || !fan->ActiveInHierarchy())
        return;
    Tweens::Kill(*art);
    art->SetLocalScale(1);
    Tweens::Sequence(*art)
        .Append(Tweens::Scale(*art, 1.22f, 0.14f).Ease(Ease::OutQuad))
        .Append(Tweens::Scale(*art, 1.0f, 0.35f).Ease(Ease::OutBack));
}

void AirHockeyHitEffects::Build() {
    for (int i = 0; i < PoolSize; ++i) {
        Node& ring =
            MatchArt::WorldArt(GetNode(), "HitRing", Assets::Sprite("AirHockeyHitRing"), {1, 1}, EffectOrder).GetNode();
        ring.SetActive(false);
        pool_.push_back(ring);
    }
}

void AirHockeyHitEffects::Show(Vec2 point, float strength) {
    if (strength < 0.08f)
        return;
    Node* ring = nullptr;
    for (const Ref<Node>& pooled : pool_)
        if (pooled && !pooled->ActiveSelf()) {
            ring = pooled.Get();
            break;
        }
    if (!ring)
        return;
    ring->SetActive(true);
    ring->SetWorldPosition(point);
    ring->SetLocalScale(0.2f);
    auto* art = ring->Get<SpriteRenderer>();
    const float peak = std::min(1.0f, 0.35f + strength);
    art->Alpha = peak;
    Ref<Node> node = *ring;
    Tweens::Scale(*ring, 0.55f + 0.6f * strength, 0.25f).Ease(Ease::OutCubic);
    Tweens::FromTo(*ring, peak, 0.0f, 0.25f, [node](float alpha) {
        if (node)
            if (auto* sprite = node->Get<SpriteRenderer>())
                sprite->Alpha = alpha;
    }).OnComplete([node] {
        if (node)
            node->SetActive(false);
    });
}

void AirHockey::OnMatch(const MatchSetup& match) {
    if (!GameController)
        return;
    StartWithTheMatch(*GameController);
    if (!match.Leagues) {
        GameController->OnGameOver = [match](PlayerColor winner) { match.End(winner, 1.5f); };
        GameController->SetBotDifficulty(StandardBotDifficulty(match.BotLevel));
        return;
    }
    // In the leagues the bot follows the player's last results, from the difficulty of the last match.
    Ref<AirHockeyGameController> controller = *GameController;
    GameController->OnGameOver = [match, controller](PlayerColor winner) {
        match.End(winner, 1.5f);
        AirHockeyPersistence::Record(match.Outcome(winner), controller ? controller->BotDifficulty : 0.0f);
    };
    const float difficulty = AirHockeyDda::Next(AirHockeyConfig::Read(), AirHockeyPersistence::GetRecentBotDifficulty(),
                                                AirHockeyPersistence::GetLastOutcomes());
    GameController->SetBotDifficulty(difficulty);
    Log::Info("DDA: {}", difficulty);
}

} // namespace Zintworks::Duomino::AirHockey
