#include "App/Games/Contract/MatchScene.hpp"
#include "App/Games/UltimateTicTacToe/UltimateTicTacToe.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Engine/Ui/Theme.hpp"

namespace Zintworks::Duomino::UltimateTicTacToe {

using namespace Engine;

void BuildScene(Node& root, bool leagues) {
    MatchSceneOptions options{.Ground = Ui::Theme::Rgb(0x1E4F57)};
    MatchScene scene = leagues ? BuildLeaguesMatchScene(root, options) : BuildMatchScene(root, options);

    Wiring wiring;
    Node& play = scene.Hud->AddChild("UltimateTicTacToePlay");
    Ui::RectOf(play).Fill();
    play.SetSiblingIndex(0); // under the bars and the pause button

    // A soft pattern of rings and crosses on the ground, over whatever shape the screen has.
    Node& pattern = play.AddChild("Pattern");
    Ui::RectOf(pattern).Fill();
    auto& dots = pattern.Add<Ui::ImageView>();
    dots.SetSprite(Assets::Sprite("UtttGround"));
    dots.Mode = Ui::ImageMode::Tiled;
    dots.HitTarget = false;

    Node& controllerNode = play.AddChild("UltimateTicTacToeGameController");
    Ui::RectOf(controllerNode).Fill();
    auto& controller = controllerNode.Add<UltimateTicTacToeGameController>();
    controller.BoardParent = controllerNode;
    controller.Match = BoardMatch::OverBars(*scene.Bars, scene.Setup.AgainstBot);

    scene.AddEntry<UltimateTicTacToe>("UltimateTicTacToe").GameController = controller;
}

void UltimateTicTacToe::OnMatch(const MatchSetup& match) {
    if (!GameController)
        return;
    UltimateTicTacToeGameController& controller = *GameController;
    StartWithTheMatch(controller);
    controller.Init();
    controller.OnGameOver = [match](PlayerColor winner) {
        match.End(winner, UltimateTicTacToeGameController::WinDelay);
    };
    if (match.Leagues)
        controller.SetBotDifficulty(DifficultyForLeagues(match.LeaguesDifficultyId));
    else if (match.AgainstBot)
        controller.SetBotDifficulty(match.BotLevel);
}

} // namespace Zintworks::Duomino::UltimateTicTacToe
