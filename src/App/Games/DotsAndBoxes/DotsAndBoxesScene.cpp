/*
 * Builds the match scene and connects the game controller to it. BuildScene lays a dotted ground
 * and the controller's node under the bars, gives the controller its callbacks through MatchOf and
 * hands it to the scene's entry. OnMatch then sets up each match from the saved board size and the
 * match's setup, so the controller has its bars and points before a board is made.
 */
#include "App/Core/AppConfig.hpp"
#include "App/Games/Contract/MatchScene.hpp"
#include "App/Games/DotsAndBoxes/DotsAndBoxes.hpp"
#include "App/Games/DotsAndBoxes/DotsAndBoxesOptions.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Rect.hpp"

namespace Zintworks::Duomino::DotsAndBoxes {

using namespace Engine;

namespace {
constexpr float BoardSide = 1040;

// The controller over the match's bars and points.
DotsAndBoxesMatch MatchOf(PlayerBars& bars, PointParticles* points, bool isBotMode) {
    // The shared turn part is assigned through the base, and the fields of this game are filled in
    // after it. The callbacks hold Refs and test them at each call, so they do nothing once the
    // bars are gone.
    DotsAndBoxesMatch match;
    static_cast<TurnMatch&>(match) = TurnMatch::OverBars(bars, GameState::Over);
    Ref<PlayerBars> held = bars;
    match.IsBotMode = isBotMode;
    match.ShowScores = [held] {
        if (held)
            held->Scores.ShowScores();
    };
    match.SetScores = [held](int blue, int red) {
        if (!held)
            return;
        held->Scores.SetScore(PlayerColor::Blue, blue, true);
        held->Scores.SetScore(PlayerColor::Red, red, true);
    };
    Ref<PointParticles> pointsRef = points;
    // Without points, or without a bar or score counter for the owner, the burst is left out; the
    // score itself is set separately.
    match.FlyPoint = [held, pointsRef](Vec3 from, PlayerColor owner) {
        if (!held || !pointsRef)
            return;
        if (PlayerBar* bar = held->Get(owner); bar && bar->ScoreCounter)
            pointsRef->Show(from, *bar->ScoreCounter);
    };
    match.DisableTurnIndicators = [held] {
        if (held)
            held->Turns.DisableTurnIndicators();
    };
    return match;
}
} // namespace

void BuildScene(Node& root, bool leagues) {
    MatchSceneOptions options{.Ground = Ui::Theme::Night};
    MatchScene scene = leagues ? BuildLeaguesMatchScene(root, options) : BuildMatchScene(root, options);

    Wiring wiring;
    Node& play = scene.Hud->AddChild("DotsAndBoxesPlay");
    Ui::RectOf(play).Fill();
    play.SetSiblingIndex(0); // under the bars and the pause button

    // A faint grid of small dots on the ground, over whatever shape the screen has.
    Node& ground = play.AddChild("GroundDots");
    Ui::RectOf(ground).Fill();
    for (int row = 0; row <= 14; ++row)
        for (int col = 0; col <= 6; ++col) {
            Node& dot = ground.AddChild("GroundDot");
            auto& image = dot.Add<Ui::ImageView>();
            image.SetSprite(Assets::Sprite("Dot"));
            image.Tint = Colors::White.WithAlpha(0.06f);
            image.HitTarget = false;
            Ui::Rect& rect = Ui::RectOf(dot);
            // Odd rows shift by half a step: row 1, column 0 lies at 0.5 / 6 of the width, and
            // column 6 at 6.5 / 6, past the right edge.
            const Vec2 at{(static_cast<float>(col) + (row % 2 ? 0.5f : 0.0f)) / 6.0f, static_cast<float>(row) / 14.0f};
            // Both anchors share one point, so the dot keeps its 18 x 18 size while its place
            // follows the screen's shape.
            rect.SetAnchors(at, at);
            rect.SetPivot({0.5f, 0.5f});
            rect.SetSize({18, 18});
            rect.SetPosition({0, 0});
        }

    Node& controllerNode = play.AddChild("DotsAndBoxesGameController");
    Ui::RectOf(controllerNode).Fill();
    auto& controller = controllerNode.Add<DotsAndBoxesGameController>();
    controller.BoardParent = controllerNode;
    controller.BoardSide = BoardSide;
    controller.Match = MatchOf(*scene.Bars, scene.Points, scene.Setup.AgainstBot);

    scene.AddEntry<DotsAndBoxes>("DotsAndBoxes").GameController = controller;
}

void DotsAndBoxes::OnMatch(const MatchSetup& match) {
    if (!GameController)
        return;
    DotsAndBoxesGameController& controller = *GameController;
    StartWithTheMatch(controller);
    controller.Init(DotsAndBoxesPersistence::CurrentTableSize());
    // This sends the stored text itself, so an id that is not known goes out unchanged while the
    // board plays the default size.
    if (AnalyticsEvent* event = match.StartedEvent())
        event->AddParam("DOTS_AND_BOXES_BOARD_SIZE", DotsAndBoxesPersistence::BoardSize().Value());
    // The match is captured by copy, because the callback runs after OnMatch has returned.
    controller.OnGameOver = [match](PlayerColor winner) { match.End(winner, 2.0f); };
    // Leagues come first, with their own id for the level. In a match that is neither a league's
    // nor against the bot, no level is set here.
    if (match.Leagues)
        controller.SetBotDifficulty(LeaguesBotLevel(match.LeaguesDifficultyId));
    else if (match.AgainstBot)
        controller.SetBotDifficulty(match.BotLevel);
}

} // namespace Zintworks::Duomino::DotsAndBoxes
