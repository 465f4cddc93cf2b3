/*
 * Builds the match scene for the saved size and theme, then connects the game's controller to the
 * match once one is handed over. BuildScene adds the hint and the controller to the HUD and gives
 * the controller to the scene's entry; OnMatch later uses that reference to size the board, report
 * the choices, and set the end callback and the bot's level.
 */
#include "App/Core/AppConfig.hpp"
#include "App/Games/Contract/MatchScene.hpp"
#include "App/Games/Parts/GroundDots.hpp"
#include "App/Games/Parts/MatchHint.hpp"
#include "App/Games/TicTacToe/TicTacToe.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"

namespace Zintworks::Duomino::TicTacToe {

using namespace Engine;

namespace {
constexpr float BoardSide = 940;

} // namespace

void BuildScene(Node& root, bool leagues) {
    const Theme& theme = TicTacToeOptions::CurrentTheme();
    MatchSceneOptions options{.Ground = theme.Ground};
    MatchScene scene = leagues ? BuildLeaguesMatchScene(root, options) : BuildMatchScene(root, options);

    Wiring wiring;
    Node& play = scene.Hud->AddChild("TicTacToePlay");
    Ui::RectOf(play).Fill();
    play.SetSiblingIndex(0); // under the bars and the pause button

    ScatterGroundDots(play, theme.GroundDots);

    // The hint between the top bars and the board.
    const BoardSize& size = TicTacToeOptions::CurrentBoardSize();
    // Chosen by the marks needed and not by the board's side: 5 x 5 and 7 x 7 both have K 4 and
    // share the second text.
    Node& hint = MatchHint::Build(play, "TicTacToeTutorial", size.K == 3 ? "Get 3 in a row!" : "Get 4 in a row!");
    // Half the board is 470, so the hint sits 580 above the centre, 110 clear of the board's top
    // edge.
    Ui::RectOf(hint).SetPosition({0, BoardSide / 2 + 110});

    Node& controllerNode = play.AddChild("TicTacToeGameController");
    Ui::RectOf(controllerNode).Fill();
    auto& controller = controllerNode.Add<TicTacToeGameController>();
    controller.BoardParent = controllerNode;
    controller.BoardSide = BoardSide;
    controller.Match = BoardMatch::OverBars(*scene.Bars, scene.Setup.AgainstBot);

    scene.AddEntry<TicTacToe>("TicTacToe").GameController = controller;
}

void TicTacToe::OnMatch(const MatchSetup& match) {
    if (!GameController)
        return;
    TicTacToeGameController& controller = *GameController;
    StartWithTheMatch(controller);
    controller.Init(TicTacToeOptions::CurrentBoardSize().Rows);
    // There may be no event to fill. The parameters carry the stored text, not the entry it
    // resolves to.
    if (AnalyticsEvent* event = match.StartedEvent()) {
        event->AddParam("TIC_TAC_TOE_BOARD_SIZE", TicTacToePersistence::BoardSize().Value());
        event->AddParam("TIC_TAC_TOE_THEME", TicTacToePersistence::Theme().Value());
    }
    // The match is captured by value because the callback runs after OnMatch has returned.
    controller.OnGameOver = [match](PlayerColor winner) { match.End(winner, 1.5f); };
    // Leagues are tested first, so a leagues match takes its level from the leagues id whatever
    // AgainstBot says. With neither flag no difficulty is set.
    if (match.Leagues)
        controller.SetBotDifficulty(TicTacToeDifficulty::ForLeagues(match.LeaguesDifficultyId));
    else if (match.AgainstBot)
        controller.SetBotDifficulty(TicTacToeDifficulty::ForBot(match.BotLevel, Random::Shared().Value()));
}

} // namespace Zintworks::Duomino::TicTacToe
