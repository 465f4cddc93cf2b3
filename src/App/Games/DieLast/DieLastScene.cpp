#include "App/Core/AppConfig.hpp"
#include "App/Games/Contract/MatchScene.hpp"
#include "App/Games/DieLast/DieLast.hpp"
#include "App/Games/DieLast/DieLastCamera.hpp"
#include "App/Games/DieLast/DieLastConfig.hpp"
#include "App/Games/DieLast/DieLastMaps.hpp"
#include "App/Games/Parts/ClearOfPlay.hpp"
#include "App/Match/MatchArt.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Physics2D/Physics2D.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Popup.hpp"

#include <algorithm>

namespace Zintworks::Duomino::DieLast {

using namespace Engine;
using namespace Engine::Ui;

namespace {
// Holds the match's art and sounds for as long as the scene stands.
class DieLastAssets final : public Component {
public:
    Assets::SetHandle Set;
};

// One seat's joystick: the seat's share of the screen takes its touches; the pad rests near the seat's corner.
// The band a resting pad needs above and below the play, and the pads' size where two share a side.
constexpr float PadBand = 290;
constexpr float SharedPadScale = 0.8f;

Node& BuildJoystick(Node& parent, PlayerColor color, int players) {
    const bool top = color == PlayerColor::Red || color == PlayerColor::Yellow;
    const bool left = color == PlayerColor::Blue || color == PlayerColor::Yellow;
    Node& node = MatchArt::Element(parent, "Joystick" + ToString(color));
    Rect& rect = RectOf(node);
    if (players <= 2)
        rect.SetAnchors(top ? Vec2(0, 0.5f) : Vec2(0, 0), top ? Vec2(1, 1) : Vec2(1, 0.5f));
    else
        rect.SetAnchors(Vec2(left ? 0 : 0.5f, top ? 0.5f : 0), Vec2(left ? 0.5f : 1, top ? 1 : 0.5f));
    rect.SetSizeDelta({0, 0});
    node.Add<HitArea>();
    auto& joystick = node.Add<Joysticks::Joystick>();
    joystick.PlayerColor = static_cast<int>(color);

    Node& pad = MatchArt::Element(node, "Pad", {230, 230});
    Rect& padRect = RectOf(pad);
    const Vec2 corner = players <= 2 ? Vec2(0.5f, top ? 0.6f : 0.4f) : Vec2(0.5f, top ? 0.55f : 0.45f);
    padRect.SetAnchors(corner, corner);
    padRect.SetPosition({0, 0});
    const Color tint = AppConfig::Instance().GetColor(color);
    MatchArt::Image(pad, "Ring", Picture("DieLastJoystickPad"), {230, 230}, tint.WithAlpha(0.55f));
    Node& stick = MatchArt::Element(pad, "Stick", {110, 110});
    MatchArt::Image(stick, "Knob", Picture("DieLastJoystickKnob"), {110, 110}, tint);
    joystick.Background = pad;
    joystick.Stick = stick;

    Node& hand = MatchArt::Element(pad, "Hand", {110, 130});
    // A seat at the top reads the hand from its own side of the table.
    hand.SetLocalPosition(top ? Vec3(-30, 40, 0) : Vec3(30, -40, 0));
    if (top)
        hand.SetRotationZ(180);
    MatchArt::Image(hand, "Art", Picture("DieLastHand"), {110, 130});
    auto& tutorial = pad.Add<Joysticks::JoystickTutorial>();
    tutorial.Hand = hand;
    tutorial.AnimationRadius = 60;
    joystick.HandTutorial = tutorial;
    return node;
}
} // namespace

void FreezeMatch() {
    Time::SetScale(0);
    Tweens::PauseAll();
    Tweens::SetDefaultIgnoreTimeScale(true);
}

void UnfreezeMatch() {
    Time::SetScale(1);
    Tweens::SetDefaultIgnoreTimeScale(false);
    Tweens::PlayAll();
}

void BuildScene(Node& root, bool leagues) {
    root.AddChild("DieLastAssets").Add<DieLastAssets>().Set = Assets::Load("DieLast");
    // The bot is the map's own, with no levels: its bar shows the plain face, not the difficulty the home saved.
    MatchSceneOptions options{.Ground = Color::Hex("#1B1530"), .AutoStart = false, .BotHasLevels = false};
    MatchScene scene = leagues ? BuildLeaguesMatchScene(root, options) : BuildMatchScene(root, options);
    const GameMode mode = scene.Setup.Mode;
    const int players = std::max(2, GameModeMethods::GetPlayerCount(mode));

    Wiring wiring;
    Node& controls = MatchArt::Element(*scene.Hud, "DieLastJoysticks");
    RectOf(controls).Fill();
    controls.SetSiblingIndex(0); // under the bars and the pause button
    // Only the seats in play show a stick, from the first frame on (in leagues the map, which sorts them, loads only
    // once the pre-match dialog has named the opponent); the bot's seat has none.
    // Every map stands whole between bands that hold the pads, the bars and the pause button; the zoom may widen the
    // view from there. With two players each pad rests where its bar leaves room; with more, a side's pads share it.
    auto& clear = scene.Camera->GetNode().Add<ClearOfPlay>();
    clear.Scene(scene);
    clear.PlayHalfSize = DieLastMap::ArenaHalfSize; // until the map, which sets its own, loads
    clear.Band = PadBand;
    const auto inPlay = GameModeMethods::GetPlayerColors(mode);
    for (PlayerColor color : {PlayerColor::Blue, PlayerColor::Red, PlayerColor::Green, PlayerColor::Yellow}) {
        Node& joystick = BuildJoystick(controls, color, players);
        const bool seated = std::find(inPlay.begin(), inPlay.end(), color) != inPlay.end();
        joystick.SetActive(seated && !(scene.Setup.AgainstBot && color == scene.Setup.Bot));
        const bool top = color == PlayerColor::Red || color == PlayerColor::Yellow;
        const bool left = color == PlayerColor::Blue || color == PlayerColor::Yellow;
        if (Node* pad = joystick.Find("Pad")) {
            if (players > 2)
                pad->SetLocalScale(Vec3(SharedPadScale, SharedPadScale, 1));
            clear.Controls.push_back({pad, players > 2 ? (left ? 0.335f : 0.665f) : (top ? 0.3f : 0.5f), top});
        }
    }

    auto& camera = scene.Camera->GetNode().Add<DieLastCamera>();
    // The zoom widens the view from the size that stands the play whole.
    Ref<DieLastCamera> zoomed = camera;
    clear.OnFitted = [zoomed](float halfHeight) {
        if (ZoomCamera* zoom = zoomed ? zoomed->Zoom() : nullptr)
            zoom->Settings.BaseSize = halfHeight;
    };
    Node& controllerNode = scene.World->AddChild("DieLastGameController");
    auto& controller = controllerNode.Add<DieLastGameController>();
    controller.JoysticksParent = controls;
    controller.Camera = camera;
    controller.Match = scene.Setup;
    controller.Mode = mode;

    auto& entry = scene.AddEntry<DieLast>("DieLast");
    entry.GameController = controller;
    entry.Canvas = *scene.Canvas;
}

void SetUpMatch(DieLastGameController& controller, const MatchSetup& match, Ui::Canvas* canvas) {
    const GameMode mode = match.Mode;
    controller.Mode = mode;
    std::string mapId = DieLastMapChoice::Choose(mode, Engine::Random::Shared());
    if (!controller.LoadMap(mapId))
        return;
    if (DieLastMap* map = controller.Map.Get()) {
        if (Camera* camera = Camera::Main() ? Camera::Main() : nullptr)
            camera->Background = map->Ground;
        // The view stands the map's play whole and, unless it follows the fighters beyond it, keeps to it.
        if (DieLastCamera* camera = controller.Camera.Get()) {
            if (auto* clear = camera->Get<ClearOfPlay>()) {
                clear->PlayHalfSize = map->PlayHalfSize;
                clear->Refit();
            }
            if (ZoomCamera* zoom = camera->Zoom()) {
                if (map->ViewFollows)
                    zoom->Bounds.reset();
                else
                    zoom->Bounds = ZoomCameraArea{-map->PlayHalfSize, map->PlayHalfSize};
            }
        }
    }
    FreezeMatch();
    if (!canvas || !controller.Map)
        return;
    DieLastMapExplainerDialog& explainer = DieLastMapExplainerDialog::Build(canvas->GetNode());
    explainer.Match = match;
    explainer.Show(*controller.Map);
}

void DieLast::OnMatch(const MatchSetup& match) {
    DieLastGameController* controller = GameController.Get();
    if (!controller)
        return;
    controller->OnGameOver = [match](PlayerColor winner) { match.End(winner, 2); };
    if (!match.Leagues) {
        SetUpMatch(*controller, match, Canvas.Get());
        return;
    }
    // In the leagues the map loads once the pre-match dialog has named the opponent.
    ZintTools::SafeEvent<const std::string&>* named = match.OnOpponentNamed();
    if (!named)
        return;
    Ref<DieLastGameController> ref = *controller;
    Ref<Ui::Canvas> canvas = Canvas;
    named->Add([ref, canvas, match](const std::string&) {
        if (ref && !ref->Map)
            SetUpMatch(*ref, match, canvas.Get());
    });
}

void DieLast::OnDestroy() {
    UnfreezeMatch();
}

// --- Explainer ---------------------------------------------------------------------------------------------------

DieLastMapExplainerDialog& DieLastMapExplainerDialog::Build(Node& parent) {
    Wiring wiring;
    Node& dialog = Ui::Dialog(parent);
    dialog.SetName("DieLastMapExplainerDialog");
    auto& explainer = dialog.Add<DieLastMapExplainerDialog>();
    explainer.CanvasGroup = dialog.GetOrAdd<Group>();
    Node& card = Ui::Card(dialog, {.Size = {880, 0}, .Header = "HOW TO SURVIVE", .HeaderStyle = Style::Red});
    explainer.Title = Ui::Title(card, "");
    explainer.Graphic = Ui::Image(card, Picture("DieLastExplainSpotlight"), {.Size = {600, 600}});
    explainer.ExplainerMessage = Ui::Label(card, "", {.Width = 760});
    Ui::Spacer(card, 10);
    Button& start = Ui::TextButton(card, "START", Style::Primary, {.Width = 520});
    start.GetNode().SetName("StartButton");
    explainer.StartButton = start;
    return explainer;
}

void DieLastMapExplainerDialog::OnCreate() {
    if (Button* start = StartButton.Get())
        start->OnClick = [this] { OnStartPressed(); };
}

void DieLastMapExplainerDialog::Show(DieLastMap& map) {
    Map = map;
    if (TextView* title = Title.Get())
        title->SetText(map.Title);
    if (TextView* message = ExplainerMessage.Get())
        message->SetText(map.ExplainerMessage);
    if (ImageView* graphic = Graphic.Get())
        graphic->SetSprite(Assets::Sprite(map.ExplainerGraphic));
    if (Group* group = CanvasGroup.Get()) {
        group->Alpha = 0;
        group->Interactable = true;
        group->BlocksTouches = true;
    }
    waitingFor_.clear();
    fading_ = false;
    if (Node* canvas = GetNode().Parent())
        for (Popup* other : canvas->GetAllInChildren<Popup>(false))
            if (&other->GetNode() != &GetNode())
                waitingFor_.emplace_back(other->GetNode());
    OnFrame();
}

void DieLastMapExplainerDialog::OnFrame() {
    if (fading_ || !Map)
        return;
    for (const Ref<Node>& other : waitingFor_)
        if (other && !other->IsDestroying())
            return;
    FadeIn();
}

void DieLastMapExplainerDialog::FadeIn() {
    fading_ = true;
    if (Group* group = CanvasGroup.Get())
        Tweens::To(*group, group->Alpha, 1.0f, 0.5f).Delay(FadeInDelay).IgnoreTimeScale(true);
}

void DieLastMapExplainerDialog::OnStartPressed() {
    if (started_)
        return;
    started_ = true;
    UnfreezeMatch();
    Hide();
    if (AnalyticsEvent* event = Match.StartedEvent())
        event->AddParam("DIE_LAST_MAP_ID", Map ? Map->Id : std::string());
    Match.Start();
}

void DieLastMapExplainerDialog::Hide() {
    GetNode().Destroy();
}

} // namespace Zintworks::Duomino::DieLast
