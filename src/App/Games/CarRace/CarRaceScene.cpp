#include "App/Core/AppConfig.hpp"
#include "App/Games/CarRace/CarRace.hpp"
#include "App/Games/Contract/MatchScene.hpp"
#include "App/Games/Parts/ClearOfPlay.hpp"
#include "App/Match/MatchArt.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Engine/Ui/Theme.hpp"

namespace Zintworks::Duomino::CarRace {

using namespace Engine;

namespace {

Node& Element(Node& parent, std::string name) {
    Node& node = parent.AddChild(std::move(name));
    Ui::RectOf(node);
    return node;
}

Ui::ImageView& Image(Node& parent, std::string name, const Assets::SpriteRecord& sprite, Vec2 size, Color tint) {
    Node& node = Element(parent, std::move(name));
    Ui::Rect& rect = Ui::RectOf(node);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSize(size);
    rect.SetPosition({0, 0});
    auto& image = node.Add<Ui::ImageView>();
    image.SetSprite(sprite);
    image.Tint = tint;
    image.HitTarget = false;
    return image;
}

// One player's joystick: the touch area over its half of the screen, the pad resting near that player's edge, the
// knob, and the hand that shows the way off the start line.
Joysticks::Joystick& Joystick(Node& parent, PlayerColor color, Vec2 anchorMin, Vec2 anchorMax, float padY) {
    Node& area = Element(parent, color == PlayerColor::Blue ? "BlueJoystick" : "RedJoystick");
    Ui::Rect& rect = Ui::RectOf(area);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta({0, 0});
    rect.SetPosition({0, 0});
    area.Add<Ui::HitArea>();
    auto& joystick = area.Add<Joysticks::Joystick>();
    joystick.PlayerColor = static_cast<int>(color);

    Node& pad = Element(area, "Pad");
    Ui::Rect& padRect = Ui::RectOf(pad);
    padRect.SetAnchors({0.5f, padY}, {0.5f, padY});
    padRect.SetPivot({0.5f, 0.5f});
    padRect.SetSize({260, 260});
    padRect.SetPosition({0, 0});
    const Color tint = AppConfig::Instance().GetColor(color);
    Image(pad, "PadRing", Assets::Sprite("CarRaceJoystickPad"), {260, 260}, tint.WithAlpha(0.85f));
    // The knob is the seat's: its colour and its pips, read from the seat's side.
    Ui::ImageView& knob = Image(pad, "Stick", Assets::Sprite("CarRaceJoystickKnob"), {120, 120}, tint);
    Ui::ImageView& pips = MatchArt::Image(knob.GetNode(), "Pips", MatchArt::PipsOf(color), {56, 56});
    pips.GetNode().SetLocalPosition(Vec3(0, 2, 0));
    if (color == PlayerColor::Red)
        pips.GetNode().SetRotationZ(180);
    Ui::ImageView& hand = Image(pad, "Hand", Assets::Sprite("CarRaceHand"), {130, 150}, Colors::White);
    // Red sits at the top of the table: its hand points down at the knob, as seen from that side.
    const bool top = color == PlayerColor::Red;
    hand.GetNode().SetLocalPosition(Vec3(0, top ? 20 : -20, 0));
    if (top)
        hand.GetNode().SetRotationZ(180);

    auto& tutorial = pad.Add<Joysticks::JoystickTutorial>();
    tutorial.Hand = hand.GetNode();
    tutorial.Animate = false;
    joystick.Background = pad;
    joystick.Stick = knob.GetNode();
    joystick.HandTutorial = tutorial;
    return joystick;
}

// The grounds of the bands at the screen's top and bottom, under the pads, the bars and the pause button: the track
// runs under every spot of the view, and there it stays out of sight, so that no finger covers it.
void BuildBands(Node& hud, float height) {
    Node& bands = Element(hud, "TrackBands");
    Ui::RectOf(bands).Fill();
    bands.SetSiblingIndex(0); // under the joysticks
    for (const bool top : {false, true}) {
        Node& band = Element(bands, "Band");
        Ui::Rect& rect = Ui::RectOf(band);
        rect.SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
        rect.SetPivot({0.5f, top ? 1.0f : 0.0f});
        rect.SetSizeDelta({0, height});
        rect.SetPosition({0, 0});
        auto& ground = band.Add<Ui::ImageView>();
        ground.SetSprite(Assets::Sprite("White"));
        ground.PreserveAspect = false;
        ground.Tint = Ui::Theme::Night;
        ground.HitTarget = false;
        // A darker edge where the band meets the track.
        Node& edge = Element(band, "Edge");
        Ui::Rect& edgeRect = Ui::RectOf(edge);
        edgeRect.SetAnchors({0, top ? 0.0f : 1.0f}, {1, top ? 0.0f : 1.0f});
        edgeRect.SetPivot({0.5f, top ? 1.0f : 0.0f});
        edgeRect.SetSizeDelta({0, 10});
        edgeRect.SetPosition({0, 0});
        auto& line = edge.Add<Ui::ImageView>();
        line.SetSprite(Assets::Sprite("White"));
        line.PreserveAspect = false;
        line.Tint = Ui::Theme::Ink.WithAlpha(0.45f);
        line.HitTarget = false;
    }
}

void AddStartParameters(const MatchSetup& match, const std::string& mapId, const CarSpec& blue, const CarSpec& red) {
    if (AnalyticsEvent* event = match.StartedEvent()) {
        event->AddParam("CAR_RACE_MAP_ID", mapId);
        event->AddParam("CAR_RACE_BLUE_CAR_ID", std::string(blue.Id));
        event->AddParam("CAR_RACE_RED_CAR_ID", std::string(red.Id));
    }
}

} // namespace

Node& BuildJoysticks(Node& hud, bool twoPlayers) {
    Node& parent = Element(hud, "Joysticks");
    Ui::RectOf(parent).Fill();
    parent.SetSiblingIndex(0); // under the bars and the pause button
    if (twoPlayers) {
        Joystick(parent, PlayerColor::Blue, {0, 0}, {1, 0.5f}, 0.3f);
        Joystick(parent, PlayerColor::Red, {0, 0.5f}, {1, 1}, 0.62f);
    } else {
        Joystick(parent, PlayerColor::Blue, {0, 0}, {1, 0.78f}, 0.22f);
        Joystick(parent, PlayerColor::Red, {0, 0.78f}, {1, 1}, 0.5f); // the bot's: switched off by the map load
    }
    return parent;
}

void BuildScene(Node& root, bool leagues) {
    MatchScene scene = leagues ? BuildLeaguesMatchScene(root) : BuildMatchScene(root);
    const bool isBotMode = scene.Setup.AgainstBot;

    Assets::SetHandle art = Assets::Load("CarRace");
    Wiring wiring;
    // The race's own camera: it follows the cars and zooms out as they part.
    Node& cameraNode = scene.Camera->GetNode();
    if (auto* fit = cameraNode.Get<MatchCameraFit>())
        fit->SetEnabled(false);
    auto& zoom = cameraNode.Add<ZoomCamera>();
    // Size 5, rx = a x 3.25, ry = 2.25 in world units; position and size set at once.
    zoom.Settings = {.BaseSize = 5.0f, .RadiusX = 3.25f, .RadiusY = 2.25f, .RadiiScaleWithSize = false};

    Node& world = *scene.World;
    Node& mapParent = world.AddChild("MapParent");
    auto& bot = world.AddChild("CarRaceBot").Add<CarRaceBot>();
    auto& controller = world.AddChild("CarRaceGameController").Add<CarRaceGameController>();
    controller.MapParent = mapParent;
    controller.Bot = bot;
    controller.CameraController = zoom;
    controller.Camera = *scene.Camera;
    controller.Match = scene.Setup;
    controller.IsBotMode = isBotMode;
    controller.Art = std::move(art);
    Node& joysticks = BuildJoysticks(*scene.Hud, !isBotMode);
    controller.JoysticksParent = joysticks;

    // The pads, the bars and the pause button stand in bands at the top and bottom of the screen, on grounds that
    // hide the track there; the zoom camera's ellipse, where it keeps the cars, stands between them at every shape.
    BuildBands(*scene.Hud, ClearOfPlay::StickBand);
    auto& clear = cameraNode.Add<ClearOfPlay>();
    clear.Scene(scene);
    clear.FixedBands = true;
    clear.Band = ClearOfPlay::StickBand;
    // The camera frames the cars in the track between the bands as it would on a whole screen, so that as much of
    // the road beyond the leading car stays in sight at every shape; across, the track runs to the screen's edges.
    zoom.PlayShare = [placed = Ref<ClearOfPlay>(clear)] {
        const ClearOfPlay::Layout* layout = placed ? &placed->Placed() : nullptr;
        if (!layout || layout->HudHeight <= 0)
            return Vec2{1, 1};
        return Vec2{1, (layout->PlayMax.y - layout->PlayMin.y) / layout->HudHeight};
    };
    // Each pad rests in the part of its band that the pause button and its bar leave free: red's at the top left,
    // blue's at the bottom right.
    for (auto* joystick : joysticks.GetAllInChildren<Joysticks::Joystick>(true))
        if (Node* pad = joystick->Background.Get()) {
            const bool top = joystick->PlayerColor == static_cast<int>(PlayerColor::Red);
            clear.Controls.push_back({pad, top ? 0.2f : 0.7f, top});
        }

    scene.AddEntry<CarRace>("CarRace").GameController = controller;
}

void CarRace::OnMatch(const MatchSetup& match) {
    if (!GameController)
        return;
    CarRaceGameController& controller = *GameController;
    StartWithTheMatch(controller);
    controller.OnGameOver = [match](PlayerColor winner) { match.End(winner, 1); };
    const MapSpec& map = CarRaceConfig::MapForMatch(CarRacePersistence::Map().Value(), match.Mode);
    const CarSpec& blue = CarRaceConfig::CarOrDefault(CarRacePersistence::BlueCar().Value());
    if (match.Leagues) {
        // The leagues bot's car is drawn by its level.
        const CarRaceBotDifficulty& difficulty = CarRaceBotDifficulty::ForLeagues(match.LeaguesDifficultyId);
        controller.SetBotDifficulty(difficulty);
        const CarSpec& red =
            CarRaceConfig::BotCar(difficulty, [](int below) { return Random::Shared().Range(0, below); });
        controller.LoadMap(map, blue, red);
        AddStartParameters(match, map.Id, blue, red);
        return;
    }
    const CarSpec& red = CarRaceConfig::CarOrDefault(CarRacePersistence::RedCar().Value());
    controller.LoadMap(map, blue, red);
    controller.SetBotDifficulty(CarRaceBotDifficulty::ForBot(static_cast<int>(match.BotLevel)));
    AddStartParameters(match, map.Id, blue, red);
}

} // namespace Zintworks::Duomino::CarRace
