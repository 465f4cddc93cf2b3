#include "App/Core/AppConfig.hpp"
#include "App/Games/Contract/MatchScene.hpp"
#include "App/Games/NumberMemory/NumberMemory.hpp"
#include "App/Games/Parts/GroundDots.hpp"
#include "App/Match/MatchArt.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Rect.hpp"

#include <algorithm>

namespace Zintworks::Duomino::NumberMemory {

using namespace Engine;

namespace {

constexpr Color Ground = Ui::Theme::Rgb(0xCFE3FF);
constexpr Color GroundDots = Ui::Theme::Rgb(0xBBD5FA);
// From each edge: the keypad, the timer bar beside the bars, the display.
// At 9:16 each half is 960 tall: the keypad, the band of the bars with the timer between them, the display's well,
// and 82 to the split, where the pause button stands. A taller half gives its room to the keypad.
constexpr float EdgeMargin = 30;
constexpr float KeypadTopFromSplit = 380;
constexpr float TimerFromSplit = 305;
constexpr float WellFromSplit = 232, WellHeight = 150;
constexpr float DisplayFromSplit = 227;
constexpr float TrackWidth = 520;
// The keypad's upscaled width keeps the page margin at each side.
constexpr float KeypadSideMargin = Ui::Theme::Margin;
// A phone's half (9:16): the layout that the scene is built with, before the canvas has its size.
constexpr Vec2 PhoneHalf{1080, 960};

NumberMemoryMatch MatchOf(PlayerBars& bars, const MatchSetup& setup) {
    NumberMemoryMatch match;
    static_cast<TurnMatch&>(match) = TurnMatch::OverBars(bars, GameState::Over);
    match.IsBotMode = setup.AgainstBot;
    match.PlayerCount = static_cast<int>(setup.Seats.size());
    Ref<PlayerBars> held = bars;
    match.Seats = [held] {
        std::vector<PlayerColor> colours;
        if (held)
            for (PlayerBar* bar : held->Active())
                colours.push_back(bar->PlayerColor);
        return colours;
    };
    match.KickPlayer = [held](PlayerColor color) {
        if (held)
            held->KickPlayer(color);
    };
    match.SetTurn = [held](int index) {
        if (held)
            held->Turns.SetTurn(index);
    };
    match.CurrentIndex = [held] { return held ? held->Turns.CurrentTurnIndex() : -1; };
    return match;
}

// One side of the table: its half of the screen, turned to face the top seats when `top`.
struct Side {
    Node* Area = nullptr;
    Node* Bar = nullptr;
    NumberMemoryKeyboard* Keyboard = nullptr;
    NumberMemoryNumber* Number = nullptr;
    Ui::TextView* Hint = nullptr;
};

// Moves a rect's resting place up or down to `y`, keeping its x.
void SetY(Node* node, float y) {
    if (node)
        if (Ui::Rect* rect = node->Get<Ui::Rect>())
            rect->SetPosition({rect->Position().x, y});
}

void PlaceSide(Node& area, const SideLayout& layout) {
    SetY(area.Find("NumberMemoryWell"), layout.WellBottom);
    SetY(area.Find("TimerTrack"), layout.TimerY - 13);
    SetY(area.Find("TimerBar"), layout.TimerY - 13);
    SetY(area.Find("NumberMemoryNumber"), layout.DisplayBottom);
    SetY(area.Find("NumberMemoryHint"), layout.HintY);
    if (Node* keypad = area.Find("NumberMemoryKeyboard")) {
        SetY(keypad, layout.KeypadBottom);
        if (auto* keyboard = keypad->Get<NumberMemoryKeyboard>())
            keyboard->Scale = layout.KeypadScale;
        Tweens::Complete(*keypad);
        keypad->SetLocalScale(layout.KeypadScale);
    }
    if (Node* out = area.Find("NumberMemoryOut"))
        SetY(out, layout.OutY);
}

Side BuildSide(Node& play, bool top) {
    const SideLayout layout = LayoutSide(PhoneHalf);
    Side side;
    Node& area = MatchArt::Element(play, top ? "TopSide" : "BottomSide");
    Ui::Rect& rect = Ui::RectOf(area);
    rect.SetAnchors({0, top ? 0.5f : 0.0f}, {1, top ? 1.0f : 0.5f});
    rect.SetSizeDelta({0, 0});
    if (top)
        area.SetRotationZ(180);
    side.Area = &area;

    // The display's well, the timer's track and its fill.
    Ui::ImageView& well =
        MatchArt::Image(area, "NumberMemoryWell", "NumberMemoryWell", {1000, WellHeight}, Ui::Theme::Paper, true);
    Ui::RectOf(well.GetNode()).SetAnchor(Ui::Anchor::Bottom);
    Ui::RectOf(well.GetNode()).SetPosition({0, layout.WellBottom});
    Ui::ImageView& track =
        MatchArt::Image(area, "TimerTrack", "NumberMemoryBar", {TrackWidth, 26}, Ui::Theme::Ink.WithAlpha(0.18f), true);
    Ui::RectOf(track.GetNode()).SetAnchor(Ui::Anchor::Bottom);
    Ui::RectOf(track.GetNode()).SetPosition({0, layout.TimerY - 13});
    Ui::ImageView& fill =
        MatchArt::Image(area, "TimerBar", "NumberMemoryBar", {TrackWidth, 26}, Ui::Theme::PrimaryAction.Face, true);
    Ui::Rect& fillRect = Ui::RectOf(fill.GetNode());
    fillRect.SetAnchor(Ui::Anchor::BottomLeft);
    fillRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    fillRect.SetPivot({0, 0});
    fillRect.SetPosition({-TrackWidth / 2, layout.TimerY - 13});
    side.Bar = &fill.GetNode();

    side.Number = &NumberMemoryNumber::Build(area, layout.DisplayBottom);
    side.Keyboard = &NumberMemoryKeyboard::Build(area, layout.KeypadBottom);
    Ui::TextView& hint =
        MatchArt::DisplayText(area, "NumberMemoryHint", "", Ui::Theme::Type::Title, Ui::Theme::Ink, {900, 110});
    Ui::RectOf(hint.GetNode()).SetAnchor(Ui::Anchor::Bottom);
    Ui::RectOf(hint.GetNode()).SetPosition({0, layout.HintY});
    hint.GetNode().SetActive(false);
    side.Hint = &hint;
    return side;
}

} // namespace

SideLayout LayoutSide(Vec2 half) {
    SideLayout layout;
    layout.TimerY = half.y - TimerFromSplit;
    layout.WellBottom = half.y - WellFromSplit;
    layout.DisplayBottom = half.y - DisplayFromSplit;
    // The keypad fills the room between the edge's margin and the bars' band, as far as the width lets it grow; the
    // room it leaves goes round it evenly.
    const Vec2 keypad = NumberMemoryKeyboard::Size;
    const float room = half.y - KeypadTopFromSplit - EdgeMargin;
    const float byWidth = (half.x - 2 * KeypadSideMargin) / keypad.x;
    layout.KeypadScale = std::max(std::min(room / keypad.y, byWidth), 0.5f);
    const float height = keypad.y * layout.KeypadScale;
    layout.KeypadBottom = EdgeMargin + std::max(room - height, 0.0f) / 2;
    const float centre = layout.KeypadBottom + height / 2;
    layout.HintY = centre + 60;
    layout.OutY = centre - 105;
    return layout;
}

void NumberMemoryLayout::OnLateFrame() {
    Node* sides[] = {BottomSide.Get(), TopSide.Get()};
    Ui::Rect* rect = sides[0] ? sides[0]->Get<Ui::Rect>() : nullptr;
    if (!rect || rect->Width() <= 0 || rect->Height() <= 0 || rect->Size() == placedFor_)
        return;
    placedFor_ = rect->Size();
    const SideLayout layout = LayoutSide(rect->Size());
    for (Node* side : sides)
        if (side)
            PlaceSide(*side, layout);
    // Each bar beside its side's timer.
    if (Bars)
        for (PlayerBar* bar : Bars->All())
            if (Ui::Rect* barRect = bar ? bar->GetNode().Get<Ui::Rect>() : nullptr)
                barRect->SetPosition(
                    {barRect->Position().x, barRect->AnchorMin().y > 0.5f ? -layout.TimerY : layout.TimerY});
}

int LeaguesFailLength(int difficultyId) {
    return difficultyId;
}

void BuildScene(Node& root, bool leagues) {
    // The bars stand beside the timer bars; the pause button between the displays.
    MatchSceneOptions options{.Ground = Ground, .BarsInset = LayoutSide(PhoneHalf).TimerY};
    MatchScene scene = leagues ? BuildLeaguesMatchScene(root, options) : BuildMatchScene(root, options);
    if (scene.PauseButton)
        if (Ui::Rect* rect = scene.PauseButton->GetNode().Get<Ui::Rect>()) {
            rect->SetAnchor(Ui::Anchor::Center);
            rect->SetPosition({0, 0});
        }

    Wiring wiring;
    Node& play = scene.Hud->AddChild("NumberMemoryPlay");
    Ui::RectOf(play).Fill();
    play.SetSiblingIndex(0); // under the bars and the pause button
    ScatterGroundDots(play, GroundDots);

    const Side bottom = BuildSide(play, false);
    const Side top = BuildSide(play, true);

    Node& controllerNode = play.AddChild("NumberMemoryGameController");
    auto& timer = controllerNode.Add<NumberMemoryTimer>();
    timer.TopBar = *top.Bar;
    timer.BottomBar = *bottom.Bar;
    timer.TrackWidth = TrackWidth;
    auto& controller = controllerNode.Add<NumberMemoryGameController>();
    controller.Timer = timer;
    controller.TopKeyboard = *top.Keyboard;
    controller.BottomKeyboard = *bottom.Keyboard;
    controller.TopNumber = *top.Number;
    controller.BottomNumber = *bottom.Number;
    controller.TopSide = *top.Area;
    controller.BottomSide = *bottom.Area;
    controller.TopHint = *top.Hint;
    controller.BottomHint = *bottom.Hint;
    controller.Match = MatchOf(*scene.Bars, scene.Setup);
    auto& layout = controllerNode.Add<NumberMemoryLayout>();
    layout.TopSide = *top.Area;
    layout.BottomSide = *bottom.Area;
    layout.Bars = *scene.Bars;

    scene.AddEntry<NumberMemory>("NumberMemory").GameController = controller;
}

void NumberMemory::OnMatch(const MatchSetup& match) {
    if (!GameController)
        return;
    NumberMemoryGameController& controller = *GameController;
    // Play starts with the match, after its count or the leagues' pre-match dialog: never before keys are taken.
    StartWithTheMatch(controller);
    controller.Init();
    controller.OnGameOver = [match](PlayerColor winner) { match.End(winner, NumberMemoryGameController::WinDelay); };
    if (match.Leagues)
        controller.SetBotDifficulty(LeaguesFailLength(match.LeaguesDifficultyId));
    else if (match.AgainstBot)
        controller.SetBotDifficulty(NumberMemoryRules::FailLengthFor(match.BotLevel, Random::Shared()));
}

} // namespace Zintworks::Duomino::NumberMemory
