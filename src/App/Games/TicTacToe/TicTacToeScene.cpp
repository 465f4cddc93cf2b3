#include "App/Core/AppConfig.hpp"
#include "App/Games/Contract/MatchScene.hpp"
#include "App/Games/Parts/GroundDots.hpp"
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

// The controller over the match's bars and Game.
TicTacToeMatch MatchOf(PlayerBars& bars, bool isBotMode) {
    TicTacToeMatch match;
    static_cast<TurnMatch&>(match) = TurnMatch::OverBars(bars, GameState::Over);
    Ref<PlayerBars> barsRef = bars;
    match.DisableTurnIndicators = [barsRef] {
        if (barsRef)
            barsRef->Turns.DisableTurnIndicators();
    };
    match.IsBotMode = isBotMode;
    return match;
}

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
    Node& hint = play.AddChild("TicTacToeTutorial");
    Ui::Rect& hintRect = Ui::RectOf(hint);
    hintRect.SetAnchor(Ui::Anchor::Center);
    hintRect.SetSize({700, 110});
    hintRect.SetPosition({0, BoardSide / 2 + 110});
    auto& hintGroup = hint.Add<Ui::Group>();
    hintGroup.BlocksTouches = false;
    Ui::TextView& pill = Ui::Pill(hint, size.K == 3 ? "Get 3 in a row!" : "Get 4 in a row!",
                                  {.Face = Ui::Theme::Ink.WithAlpha(0.75f), .TextSize = Ui::Theme::Type::Heading});
    (void)pill;
    hint.Add<TicTacToeTutorial>().Group = hintGroup;

    Node& controllerNode = play.AddChild("TicTacToeGameController");
    Ui::RectOf(controllerNode).Fill();
    auto& controller = controllerNode.Add<TicTacToeGameController>();
    controller.BoardParent = controllerNode;
    controller.BoardSide = BoardSide;
    controller.Match = MatchOf(*scene.Bars, scene.Setup.AgainstBot);

    scene.AddEntry<TicTacToe>("TicTacToe").GameController = controller;
}

void TicTacToe::OnMatch(const MatchSetup& match) {
    if (!GameController)
        return;
    TicTacToeGameController& controller = *GameController;
    StartWithTheMatch(controller);
    controller.Init(TicTacToeOptions::CurrentBoardSize().Rows);
    if (AnalyticsEvent* event = match.StartedEvent()) {
        event->AddParam("TIC_TAC_TOE_BOARD_SIZE", TicTacToePersistence::BoardSize().Value());
        event->AddParam("TIC_TAC_TOE_THEME", TicTacToePersistence::Theme().Value());
    }
    controller.OnGameOver = [match](PlayerColor winner) { match.End(winner, 1.5f); };
    if (match.Leagues)
        controller.SetBotDifficulty(TicTacToeDifficulty::ForLeagues(match.LeaguesDifficultyId));
    else if (match.AgainstBot)
        controller.SetBotDifficulty(TicTacToeDifficulty::ForBot(match.BotLevel, Random::Shared().Value()));
}

void TicTacToeTutorial::OnStart() {
    Node& node = GetNode();
    if (!Group)
        return;
    Group->Alpha = 0;
    node.SetLocalScale(0);
    Ref<Ui::Group> group = Group;
    const auto fade = [group](float alpha) {
        if (group)
            group->Alpha = alpha;
    };
    Tweens::FromTo(*this, 0.0f, 1.0f, 0.3f, fade).Delay(0.3f);
    Tweens::Scale(node, 1.0f, 0.3f).Delay(0.3f).Ease(Ease::OutBack);
    Tweens::FromTo(*this, 1.0f, 0.0f, 0.5f, fade).Delay(0.3f + 0.3f + 4.0f);
}

} // namespace Zintworks::Duomino::TicTacToe
