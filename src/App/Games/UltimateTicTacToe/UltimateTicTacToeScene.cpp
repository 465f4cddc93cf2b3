/*
 * Builds the match's node tree and ties the controller to the surrounding match. BuildScene
 * creates the play area, controller, layout and clearance parts and registers the entry; OnMatch
 * then sets up a fresh board, the end report and the bot's level for a match. The layout rescales
 * the board as the screen changes, using the same BoardScale that tells the clearance part how
 * much room the board takes.
 */
#include "App/Games/Contract/MatchScene.hpp"
#include "App/Games/Parts/ClearOfPlay.hpp"
#include "App/Games/UltimateTicTacToe/UltimateTicTacToe.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Engine/Ui/Theme.hpp"

#include <algorithm>
#include <cmath>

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
    // The pattern fills the play area, so it must not take taps.
    dots.HitTarget = false;

    Node& controllerNode = play.AddChild("UltimateTicTacToeGameController");
    Ui::RectOf(controllerNode).Fill();
    auto& controller = controllerNode.Add<UltimateTicTacToeGameController>();
    controller.BoardParent = controllerNode;
    controller.Match = BoardMatch::OverBars(*scene.Bars, scene.Setup.AgainstBot);
    controllerNode.Add<UltimateTicTacToeLayout>().Controller = controller;
    // The pause button and the bars in the bands the board leaves.
    auto& clear = controllerNode.Add<ClearOfPlay>();
    clear.Scene(scene);
    // Uses the layout's own scale, so the space kept clear matches the board as drawn.
    clear.HudPlay = [](Vec2 hud) { return DrawnBoard * UltimateTicTacToeLayout::BoardScale(hud); };

    scene.AddEntry<UltimateTicTacToe>("UltimateTicTacToe").GameController = controller;
}

void UltimateTicTacToe::OnMatch(const MatchSetup& match) {
    if (!GameController)
        return;
    UltimateTicTacToeGameController& controller = *GameController;
    StartWithTheMatch(controller);
    controller.Init();
    // The setup is captured by value, because the callback runs long after this call's reference
    // parameter has ended.
    controller.OnGameOver = [match](PlayerColor winner) {
        match.End(winner, UltimateTicTacToeGameController::WinDelay);
    };
    // When neither case holds, the controller keeps its present level, Medium unless it was set
    // before.
    if (match.Leagues)
        controller.SetBotDifficulty(DifficultyForLeagues(match.LeaguesDifficultyId));
    else if (match.AgainstBot)
        controller.SetBotDifficulty(match.BotLevel);
}

// The smaller ratio makes the board fit both ways. An area narrower than its margins gives a
// negative ratio, which the floor of 0.1 replaces.
float UltimateTicTacToeLayout::BoardScale(Vec2 hud) {
    const float byWidth = (hud.x - 2 * Side) / DrawnBoard.x;
    const float byHeight = (hud.y - 2 * ClearOfPlay::ChromeBand) / DrawnBoard.y;
    return std::max(std::min(byWidth, byHeight), 0.1f);
}

void UltimateTicTacToeLayout::OnLateFrame() {
    UltimateTicTacToeBigBoard* board = Controller ? Controller->Board.Get() : nullptr;
    const Vec2 area = Ui::RectOf(GetNode()).Size();
    if (!board || area.x <= 0 || area.y <= 0)
        return;
    // The controller builds the board again for each match, at scale 1.
    const float scale = BoardScale(area);
    // Sets the scale only when it really differs, so a steady screen causes no change each frame.
    if (std::abs(board->GetNode().LocalScale().x - scale) > 1e-4f)
        board->GetNode().SetLocalScale(scale);
}

} // namespace Zintworks::Duomino::UltimateTicTacToe
