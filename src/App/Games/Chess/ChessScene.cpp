/*
 * Builds the chess match scene and connects its controller to the match. BuildScene assembles the
 * shell, lays the table under its HUD and leaves the controller with the entry; OnMatch later
 * gives that controller its start, its ending and the bot's level.
 */
#include "App/Games/Chess/Chess.hpp"

#include "App/Games/Chess/ChessLeagues.hpp"
#include "App/Games/Contract/MatchScene.hpp"

namespace Zintworks::Duomino::Chess {

using namespace Engine;

namespace {

// The match's turns and state as the controller reads them.
ChessMatch MatchOf(PlayerBars& bars, GameMode mode) {
    ChessMatch match;
    // The assignment goes through the base reference, so it fills the turn part of the match and
    // Mode has to be set separately.
    static_cast<TurnMatch&>(match) = TurnMatch::OverBars(bars, GameState::None);
    match.Mode = mode;
    return match;
}

ChessGameController& BuildTable(const MatchScene& scene) {
    ChessGameController& controller = ChessGameController::Build(*scene.Hud, MatchOf(*scene.Bars, scene.Setup.Mode));
    // Under the seats' bars and the pause button.
    controller.GetNode().SetAsFirstSibling();
    return controller;
}

MatchSceneOptions Options() {
    MatchSceneOptions options;
    options.Ground = ChessConfig::Default().GetCurrentTheme().BackgroundColor;
    return options;
}

} // namespace

void BuildScene(Node& root, bool leagues) {
    MatchScene scene = leagues ? BuildLeaguesMatchScene(root, Options()) : BuildMatchScene(root, Options());
    ChessGameController& controller = BuildTable(scene);
    scene.AddEntry<Chess>("Chess").Controller = controller;
}

void Chess::OnMatch(const MatchSetup& match) {
    if (!Controller)
        return;
    StartWithTheMatch(*Controller);
    // The setup is captured by value, because the callback runs when this reference may be gone.
    Controller->OnGameOver = [match](PlayerColor winner) { match.End(winner, WIN_DELAY); };
    Controller->SetBotDifficulty(match.Leagues ? LeaguesBotDifficulty(match.LeaguesDifficultyId) : match.BotLevel);
}

} // namespace Zintworks::Duomino::Chess
