#include "App/Games/Contract/MatchScene.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/RandomManager.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Core/ScreenFit.hpp"
#include "App/Match/MatchArt.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Graphic.hpp"

namespace Zintworks::Duomino {

using namespace Engine;
using namespace Engine::Ui;
using namespace MatchArt;

namespace {

constexpr Vec2 BarSize{300, 116};
// How far a bar's turn tab reaches beyond the bar's inner end.
constexpr float TabReach = 160;

struct BarPlace {
    bool Top;
    bool Left;
};

// A seat's tab at the screen's edge: its colour with a lip, its pips, the score (once kept), and the turn
// indicator that slides out beside it. A bar at the top is turned to face the player across the table.
PlayerBar& Bar(Node& hud, PlayerColor color, BarPlace place, float inset, bool bot, bool faceUser) {
    const Swatch swatch = SwatchOf(color);
    Node& node = Element(hud, bot ? "BotPlayerBar" : ToString(color) + "PlayerBar", BarSize);
    Rect& rect = RectOf(node);
    rect.SetAnchor(place.Top ? (place.Left ? Anchor::TopLeft : Anchor::TopRight)
                             : (place.Left ? Anchor::BottomLeft : Anchor::BottomRight));
    rect.SetPivot({0.5f, 0.5f});
    // The bar's outer end tucks past the screen's edge so that only its rounded inner end shows.
    const float x = place.Left ? BarSize.x / 2 - 40 : -(BarSize.x / 2 - 40);
    rect.SetPosition({x, place.Top ? -inset : inset});
    node.Add<LayoutElement>().IgnoreLayout = true;

    // The turn indicator: a lighter tab behind the bar that slides out beyond its inner end, by no more than keeps it
    // clear of a pause button at the top centre of the narrowest screen.
    const Vec2 tabSize{BarSize.x + TabReach, BarSize.y - 16};
    Node& indicator = Element(node, "TurnIndicator", tabSize);
    Node& indicatorArt = Element(indicator, "Art", tabSize);
    indicatorArt.SetLocalPosition(Vec3(place.Left ? TabReach / 2 : -TabReach / 2, 0, 0));
    Image(indicatorArt, "Lip", "Pill", tabSize, Theme::Ink.WithAlpha(0.35f), true)
        .GetNode()
        .SetLocalPosition(Vec3(0, -8, 0));
    Image(indicatorArt, "Face", "Pill", tabSize, Theme::Paper, true);
    const std::string turn = bot ? "BOT\nTURN" : "YOUR\nTURN";
    auto& turnText = DisplayText(indicatorArt, "TurnText", turn, 34, swatch.Lip, {150, 96});
    turnText.Settings.LineSpacing = 0.85f;
    // The words stand on the tab's part beyond the bar, a little towards its rounded end.
    const float textX = tabSize.x / 2 - 0.46f * TabReach;
    turnText.GetNode().SetLocalPosition(Vec3(place.Left ? textX : -textX, 0, 0));

    Node& art = Element(node, "Art", BarSize);
    Image(art, "Lip", "Pill", BarSize, swatch.Lip, true).GetNode().SetLocalPosition(Vec3(0, -Theme::Lip, 0));
    Image(art, "Face", "Pill", BarSize, swatch.Face, true);

    // The content sits on the visible part of the bar, read by the player it faces.
    Node& content = Element(node, "Content", {BarSize.x - 60, BarSize.y});
    content.SetLocalPosition(Vec3(place.Left ? 20 : -20, 0, 0));
    if (place.Top && !faceUser)
        content.SetRotationZ(180);

    auto& bar = node.Add<PlayerBar>();
    bar.PlayerColor = color;
    bar.OnLeft = place.Left;
    bar.TurnIndicator = &indicator;
    if (place.Top && !faceUser)
        turnText.GetNode().SetRotationZ(180);

    Node& pips = Element(content, "Pips", {84, 84});
    pips.SetLocalPosition(Vec3(-70, 4, 0));
    if (bot) {
        Node& face = Element(pips, "Bot", {96, 96});
        auto& faceImage = Image(face, "Face", "RobotHappy", {96, 96});
        Node& avatar = Element(pips, "OpponentAvatar", {92, 92});
        auto& botBar = node.Add<BotPlayerBar>();
        botBar.Bot = &face;
        botBar.Face = &faceImage;
        botBar.OpponentAvatar = &avatar;
        botBar.TurnText = &turnText;
        // A difficulty, or a leagues name on two lines.
        botBar.NameText = &DisplayText(content, "Name", "", 36, Theme::Light, {150, 100});
        botBar.NameText->Settings.LineSpacing = 0.85f;
        botBar.NameText->GetNode().SetLocalPosition(Vec3(45, 0, 0));
        bar.Icon = &botBar.NameText->GetNode();
    } else {
        // The seat's pips always show; its fellow stands beside them until scores are kept.
        Image(pips, "PipsIcon", PipsOf(color), {80, 80});
        const std::string fellowName = "Fellow" + ToString(color);
        Node& icon = Element(content, "Icon", {96, 96});
        icon.SetLocalPosition(Vec3(45, 2, 0));
        Image(icon, "Back", "Dot", {96, 96}, Theme::Paper);
        Image(icon, "Fellow", Ui::Picture(std::string_view(fellowName)), {84, 72})
            .GetNode()
            .SetLocalPosition(Vec3(0, -2, 0));
        bar.Icon = &icon;
    }

    Node& counter = Element(content, "ScoreCounter", {150, 96});
    counter.SetLocalPosition(Vec3(40, 0, 0));
    auto& scoreIcon = Image(counter, "ScoreIcon", "IconHeart", {48, 48}, Theme::Light);
    scoreIcon.GetNode().SetLocalPosition(Vec3(-48, 0, 0));
    scoreIcon.GetNode().SetActive(false);
    auto& scoreText = DisplayText(counter, "ScoreText", "0", Theme::Type::Number, Theme::Light, {110, 96});
    scoreText.GetNode().SetLocalPosition(Vec3(22, 0, 0));
    scoreText.ShadowColor = swatch.Lip;
    counter.SetActive(false);
    bar.ScoreCounter = &counter;
    bar.ScoreText = &scoreText;
    bar.ScoreIcon = &scoreIcon;
    return bar;
}

MatchScene Build(Node& root, const MatchSceneOptions& options, bool leagues) {
    RandomManager::SeedMatch(FlowController::CurrentGameData ? FlowController::CurrentGameData->Id : "");
    Wiring wiring;
    MatchScene scene;
    scene.Root = &root;

    Node& cameraNode = root.AddChild("Camera");
    auto& camera = cameraNode.Add<Camera>();
    camera.HalfHeight = options.HalfHeight;
    camera.Background = options.Ground;
    auto& fit = cameraNode.Add<MatchCameraFit>();
    fit.HalfHeight = options.HalfHeight;
    fit.MaxHalfHeight = options.MaxHalfHeight;
    scene.Camera = &camera;
    scene.World = &root.AddChild("World");

    // The match canvas: the GameWrapper over the whole screen, the match's UI inside the safe area.
    Node& canvasNode = CanvasRoot(root, {.Safe = false});
    canvasNode.SetName("MatchCanvas");
    scene.Canvas = canvasNode.Get<Ui::Canvas>();
    Node& wrapper = Element(canvasNode, "GameWrapper");
    RectOf(wrapper).Fill();
    auto& wrapperGroup = wrapper.Add<Group>();
    Node& hud = Element(wrapper, "Hud");
    RectOf(hud).Fill();
    hud.Add<FitSafeArea>();
    scene.Hud = &hud;

    const float inset = options.BarsInset;
    const bool single = false;
    auto& bars = root.AddChild("PlayerBars").Add<PlayerBars>();
    bars.BluePlayerBar = &Bar(hud, PlayerColor::Blue, {false, true}, inset, false, single);
    bars.GreenPlayerBar = &Bar(hud, PlayerColor::Green, {false, false}, inset, false, single);
    bars.RedPlayerBar = &Bar(hud, PlayerColor::Red, {true, false}, inset, false, single);
    bars.YellowPlayerBar = &Bar(hud, PlayerColor::Yellow, {true, true}, inset, false, single);
    bars.BotPlayerBar = &Bar(hud, AppConfig::Instance().BotPlayerColor, {true, false}, inset, true, true);
    if (auto* botBar = bars.BotPlayerBar->GetNode().Get<BotPlayerBar>())
        botBar->ShowsLevel = options.BotHasLevels;
    scene.Bars = &bars;

    Node& points = Element(hud, "PointParticles");
    RectOf(points).Fill();
    scene.Points = &points.Add<PointParticles>();

    if (options.ShowPauseButton) {
        auto& pause = IconButton(hud, "IconPause", Style::Paper, {.Square = true});
        pause.GetNode().SetName("PauseButton");
        Place(pause.GetNode(), Anchor::Top, {0, -Theme::Margin});
        pause.GetNode().Add<Duomino::PauseButton>();
        scene.PauseButton = &pause;
    }

    // Shared dialogs of the scene draw above the match's own (pause, result).
    Node& dialogsCanvas = CanvasRoot(root, {.SortOrder = 100, .Safe = false});
    dialogsCanvas.SetName("DialogsCanvas");
    Node& dialogs = Element(dialogsCanvas, "Dialogs");
    RectOf(dialogs).Fill();
    auto& context = root.AddChild("SceneContext").Add<SceneContext>();
    context.Canvas = dialogsCanvas.Get<Ui::Canvas>();
    context.DialogsParent = &dialogs;

    auto& game = root.AddChild("Game").Add<Game>();
    game.GameWrapper = &wrapperGroup;
    game.WinnerParticlesParent = &canvasNode;
    scene.Game = &game;

    auto& starter = root.AddChild("MatchStarter").Add<MatchStarter>();
    starter.Bars = &bars;
    starter.StartGame = options.AutoStart && !leagues;
    if (leagues) {
        scene.Leagues = &root.AddChild("LeaguesGame").Add<LeaguesGame>();
        scene.Leagues->AutoStartGame = options.AutoStart;
    }
    scene.Setup = MatchSetup::Resolve(game, scene.Leagues);
    starter.Mode = scene.Setup.Mode;
    return scene;
}

} // namespace

MatchScene BuildMatchScene(Node& root, const MatchSceneOptions& options) {
    return Build(root, options, false);
}

MatchScene BuildLeaguesMatchScene(Node& root, const MatchSceneOptions& options) {
    return Build(root, options, true);
}

void MatchStarter::OnStart() {
    if (PlayerBars* bars = Bars.Get())
        bars->SetPlayersForMode(Mode);
    if (StartGame)
        if (Game* game = Game::Instance())
            game->StartGame();
}

void MatchCameraFit::OnLateFrame() {
    auto* camera = Get<Camera>();
    if (!camera)
        return;
    const auto size = ScreenFit::CameraOrthoSize(Screen::Aspect(), HalfHeight, MaxHalfHeight);
    camera->HalfHeight = size ? *size : HalfHeight;
}

} // namespace Zintworks::Duomino
