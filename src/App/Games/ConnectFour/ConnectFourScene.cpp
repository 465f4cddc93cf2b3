/*
 * Lays out the connect four scene, joins it to the match and keeps the table fitted to the screen.
 * BuildScene adds a play layer with ground dots, table, controller and hint to the match skeleton,
 * then gives the controller to the entry. OnMatch sets the start, the ending and the bot's level,
 * and ConnectFourLayout rescales the table on late frames.
 */
#include "App/Games/ConnectFour/ConnectFour.hpp"
#include "App/Games/Contract/MatchScene.hpp"
#include "App/Games/Parts/GroundDots.hpp"
#include "App/Games/Parts/MatchHint.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Ui/Build.hpp"

#include <algorithm>

namespace Zintworks::Duomino::ConnectFour {

using namespace Engine;

namespace {
constexpr float TableWidth = 1000;
constexpr Color Ground = Ui::Theme::Rgb(0xD3F1EA);
constexpr Color GroundDots = Ui::Theme::Rgb(0xBFE8DE);

} // namespace

void BuildScene(Node& root, bool leagues) {
    MatchSceneOptions options{.Ground = Ground};
    MatchScene scene = leagues ? BuildLeaguesMatchScene(root, options) : BuildMatchScene(root, options);

    Wiring wiring;
    Node& play = scene.Hud->AddChild("ConnectFourPlay");
    Ui::RectOf(play).Fill();
    play.SetSiblingIndex(0); // under the bars and the pause button

    ScatterGroundDots(play, GroundDots);

    Node& controllerNode = play.AddChild("Connect4GameController");
    Ui::RectOf(controllerNode).Fill();
    auto& controller = controllerNode.Add<Connect4GameController>();
    // TableWidth is a starting size; ConnectFourLayout sets the scale anew.
    C4Table& table = C4Table::Build(controllerNode, TableWidth);
    controller.Table = table;
    controller.Match = BoardMatch::OverBars(*scene.Bars, scene.Setup.AgainstBot);

    // The hint above the table.
    Node& hint = MatchHint::Build(play, "ConnectFourHint", "Get 4 in a row!");

    auto& layout = controllerNode.Add<ConnectFourLayout>();
    layout.Table = table;
    layout.Hint = hint;

    scene.AddEntry<Connect4>("Connect4").GameController = controller;
}

void Connect4::OnMatch(const MatchSetup& match) {
    if (!GameController)
        return;
    Connect4GameController& controller = *GameController;
    StartWithTheMatch(controller);
    controller.OnGameOver = [match](PlayerColor winner) { match.End(winner, 1.5f); };
    if (match.Leagues)
        controller.SetBotDifficulty(LeaguesBotDifficulty(match.LeaguesDifficultyId));
    else if (match.AgainstBot)
        controller.SetBotDifficulty(match.BotLevel);
}

void ConnectFourLayout::OnLateFrame() {
    if (!Table)
        return;
    const Vec2 area = Ui::RectOf(GetNode()).Size();
    if (area.x <= 0 || area.y <= 0)
        return;
    // The tighter direction decides. In an area of 1080 by 1920 the table may take 1000 by 1160,
    // and the floor of 0.1 keeps the scale positive when the bands alone exceed the height.
    const float scale =
        std::max(0.1f, std::min((area.x - 2 * Margin) / C4Table::Width, (area.y - BarBands) / C4Table::Height));
    Table->GetNode().SetLocalScale(scale);
    // Half the scaled height reaches the table's top edge, and 70 more lifts the hint above it.
    if (Hint)
        Ui::RectOf(*Hint).SetPosition({0, C4Table::Height * scale / 2 + 70});
}

} // namespace Zintworks::Duomino::ConnectFour
