/*
 * Builds the match scene and runs the race in it. Touches reach TemplateController::Tap through
 * the tap areas, and the bot's taps reach it through OnFrame, so both pass the same checks before
 * they count. OnMatch has to supply Running first, and StartGame has to run, or taps are dropped.
 * The controller's TapRace holds the score, and the bars are given a copy of each new count.
 */
#include "App/Games/Contract/MatchScene.hpp"
#include "App/Games/Template/Template.hpp"
#include "App/Match/MatchArt.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Graphic.hpp"

#include <string>

namespace Zintworks::Duomino::Template {

using namespace Engine;

namespace {

// A seat's half: its colour faintly over the ground, the hint turned to face its player.
void TapArea(Node& play, PlayerColor seat, bool top, TemplateController& controller) {
    Node& node = MatchArt::Element(play, ToString(seat) + "TapArea");
    Ui::Rect& rect = Ui::RectOf(node);
    // Blue's anchors cover heights 0 to 0.5 and Red's 0.5 to 1, so the halves meet at the middle
    // without overlapping.
    rect.SetAnchors({0, top ? 0.5f : 0.0f}, {1, top ? 1.0f : 0.5f});
    rect.SetSizeDelta({0, 0});
    node.Add<Ui::HitArea>();
    auto& area = node.Add<TemplateTapArea>();
    area.Seat = seat;
    area.Controller = controller;
    MatchArt::Image(node, "Tint", "Dot", {600, 600}, MatchArt::SwatchOf(seat).Face.WithAlpha(0.25f));
    Node& hint = Ui::Pill(node, "TAP FAST!", {.Face = Ui::Theme::Ink.WithAlpha(0.75f)}).GetNode();
    if (top)
        hint.SetRotationZ(180);
}

} // namespace

void BuildScene(Node& root, bool leagues) {
    MatchScene scene = leagues ? BuildLeaguesMatchScene(root) : BuildMatchScene(root);

    Wiring wiring;
    Node& play = scene.Hud->AddChild("TemplatePlay");
    Ui::RectOf(play).Fill();
    play.SetSiblingIndex(0); // under the bars and the pause button
    auto& controller = play.Add<TemplateController>();
    controller.Bars = *scene.Bars;
    TapArea(play, PlayerColor::Blue, false, controller);
    // The bot taps through the controller, so its match gets no upper touch area.
    if (!scene.Setup.AgainstBot)
        TapArea(play, PlayerColor::Red, true, controller);

    scene.AddEntry<Template>("Template").Controller = controller;
}

void Template::OnMatch(const MatchSetup& match) {
    if (!Controller)
        return;
    TemplateController& controller = *Controller;
    StartWithTheMatch(controller);
    // Both callbacks capture the setup by value, because they are called after this method and its
    // reference parameter are gone.
    controller.Running = [match] { return match.Started(); };
    controller.OnGameOver = [match](PlayerColor winner) { match.End(winner, 1.5f); };
    if (match.AgainstBot) {
        controller.BotSeat = match.Bot;
        controller.BotTapSeconds =
            match.Leagues ? LeaguesBotTapSeconds(match.LeaguesDifficultyId) : BotTapSeconds(match.BotLevel);
    }
}

void TemplateController::StartGame() {
    started_ = true;
    if (PlayerBars* bars = Bars.Get())
        bars->Scores.ShowScores();
}

void TemplateController::Tap(PlayerColor seat) {
    // The winner test also keeps OnGameOver to a single call, since no tap gets past it after the
    // winning one.
    if (!started_ || !Running || !Running() || race_.Winner() != PlayerColor::None)
        return;
    const PlayerColor winner = race_.Tap(seat);
    if (PlayerBars* bars = Bars.Get())
        bars->Scores.SetScore(seat, race_.Taps(seat), true);
    if (winner != PlayerColor::None && OnGameOver)
        OnGameOver(winner);
}

void TemplateController::OnFrame() {
    if (BotSeat == PlayerColor::None || !started_)
        return;
    botClock_ += Time::Delta(); // nothing while paused: time stands still
    if (botClock_ >= BotTapSeconds) {
        // Subtracting keeps the remainder, so the pace does not drift: at 0.3 seconds, a clock of
        // 0.31 taps and goes on from 0.01. A long frame still gives one tap, and the rest follow
        // on later frames.
        botClock_ -= BotTapSeconds;
        Tap(BotSeat);
    }
}

void TemplateTapArea::OnPointerDown(Ui::PointerEvent&) {
    if (TemplateController* controller = Controller.Get(); controller && Seat != PlayerColor::None)
        controller->Tap(Seat);
}

} // namespace Zintworks::Duomino::Template
