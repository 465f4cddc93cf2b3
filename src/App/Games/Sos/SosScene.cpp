/*
 * Builds the match scene of the S-O-S game on the shared match shell and ties its controller to
 * the bars, the point bursts and the match's end. BuildScene lays out the play area, the hint and
 * the picker layer, then hands the controller a SosMatch made of callbacks. The entry takes over
 * from there: OnMatch sizes the board, sets the bot and routes the result back to the match, and
 * OnStart begins the turns of a standard match.
 */
#include "App/Core/AppConfig.hpp"
#include "App/Games/Contract/MatchScene.hpp"
#include "App/Games/Parts/GroundDots.hpp"
#include "App/Games/Sos/Sos.hpp"
#include "App/Games/Sos/SosOptions.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Group.hpp"

namespace Zintworks::Duomino::Sos {

using namespace Engine;

namespace {

// The controller over the match's bars, their point bursts and Game.
SosMatch MatchOf(PlayerBars& bars, PointParticles* points, bool isBotMode) {
    SosMatch match;
    // This replaces the whole TurnMatch part of the object, so it comes before the members set
    // below.
    static_cast<TurnMatch&>(match) = TurnMatch::OverBars(bars, GameState::Over);
    match.IsBotMode = isBotMode;
    // The callbacks keep Refs and test them on each call, so one that arrives after the bars are
    // gone does nothing. A null points leaves burst empty, and ShowPoint then returns early.
    Ref<PlayerBars> held = bars;
    match.ShowScores = [held] {
        if (held)
            held->Scores.ShowScores();
    };
    match.SetScore = [held](PlayerColor color, int score) {
        if (held)
            held->Scores.SetScore(color, score, true);
    };
    match.DisableTurnIndicators = [held] {
        if (held)
            held->Turns.DisableTurnIndicators();
    };
    Ref<PointParticles> burst = points;
    match.ShowPoint = [held, burst](Vec3 from, PlayerColor scorer) {
        if (!held || !burst)
            return;
        if (PlayerBar* bar = held->Get(scorer); bar && bar->ScoreCounter)
            burst->Show(from, *bar->ScoreCounter);
    };
    return match;
}

// A hint between the top bars and the grid: it pops in, stays four seconds and fades.
void Hint(Node& play, float gridTop) {
    Node& hint = play.AddChild("SosHint");
    Ui::Rect& rect = Ui::RectOf(hint);
    rect.SetAnchor(Ui::Anchor::Center);
    rect.SetSize({700, 110});
    rect.SetPosition({0, gridTop + 100});
    auto& group = hint.Add<Ui::Group>();
    // The node stays in place after its fade, so it must let touches through even when it can no
    // longer be seen.
    group.BlocksTouches = false;
    group.Alpha = 0;
    Ui::Pill(hint, "Spell S-O-S to score!",
             {.Face = Ui::Theme::Ink.WithAlpha(0.75f), .TextSize = Ui::Theme::Type::Heading});
    hint.SetLocalScale(0);
    Ref<Ui::Group> held = group;
    const auto fade = [held](float alpha) {
        if (held)
            held->Alpha = alpha;
    };
    Tweens::FromTo(hint, 0.0f, 1.0f, 0.3f, fade).Delay(0.3f);
    Tweens::Scale(hint, 1.0f, 0.3f).Delay(0.3f).Ease(Ease::OutBack);
    // The pop ends at 0.3 + 0.3 = 0.6 s; four seconds later, at 4.6 s, the fade begins.
    Tweens::FromTo(hint, 1.0f, 0.0f, 0.5f, fade).Delay(4.6f);
}

} // namespace

void BuildScene(Node& root, bool leagues) {
    MatchSceneOptions options{.Ground = SosLook::Ground};
    MatchScene scene = leagues ? BuildLeaguesMatchScene(root, options) : BuildMatchScene(root, options);

    Wiring wiring;
    Node& play = scene.Hud->AddChild("SosPlay");
    Ui::RectOf(play).Fill();
    play.SetSiblingIndex(0); // under the bars and the pause button

    ScatterGroundDots(play, SosLook::GroundDots);

    const int n = SosOptions::CurrentSide();
    // The play area is centred, so half the grid's extent plus the slab's padding is the height of
    // its top edge. It follows the chosen side n, which must match the one OnMatch passes to Init.
    Hint(play, SosGrid::GridExtent(n) / 2 + SosGrid::SlabPadding);

    Node& controllerNode = play.AddChild("SosGameController");
    Ui::RectOf(controllerNode).Fill();
    // The picker opens over everything of the match, the bars included: a tap beside it only closes it.
    Node& pickerLayer = scene.Hud->AddChild("SosPickerLayer");
    Ui::RectOf(pickerLayer).Fill();
    auto& controller = controllerNode.Add<SosGameController>();
    controller.BoardParent = controllerNode;
    controller.PickerParent = pickerLayer;
    controller.Match = MatchOf(*scene.Bars, scene.Points, scene.Setup.AgainstBot);

    scene.AddEntry<SOS>("SOS").GameController = controller;
}

void SOS::OnMatch(const MatchSetup& match) {
    if (!GameController)
        return;
    SosGameController& controller = *GameController;
    if (match.Leagues)
        StartWithTheMatch(controller);
    controller.Init(SosOptions::CurrentSide());
    if (AnalyticsEvent* event = match.StartedEvent())
        event->AddParam("SOS_BOARD_SIZE", SosPersistence::BoardSize().Value());
    // The match is captured by copy, because the game ends long after this call has returned.
    controller.OnGameOver = [match](PlayerColor winner) { match.End(winner, SosGameController::WinDelay); };
    // Leagues is tested first, so a league match takes its level from the league's id even if
    // AgainstBot is set too. With neither flag the controller keeps the difficulty it has.
    if (match.Leagues)
        controller.SetBotDifficulty(BotDifficultyMethods::FromLeaguesId(match.LeaguesDifficultyId));
    else if (match.AgainstBot)
        controller.SetBotDifficulty(match.BotLevel);
}

void SOS::OnStart() {
    // A standard match's turns begin with the scene, while its countdown runs; letters wait for the match.
    if (GameController && !Setup().Leagues)
        GameController->StartGame();
}

} // namespace Zintworks::Duomino::Sos
