#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Games/Contract/MatchScene.hpp"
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

// Steps 2 and 5 of both entries: the board of the saved size, and the options in the match-started event.
void SetUpBoard(TicTacToeGameController& controller) {
    const BoardSize& size = TicTacToeOptions::CurrentBoardSize();
    controller.Init(size.Rows, size.Cols, size.K);
    if (auto& event = FlowController::GameStartedAnalyticsEvent) {
        event->AddParam("TIC_TAC_TOE_BOARD_SIZE", TicTacToePersistence::BoardSize().Value());
        event->AddParam("TIC_TAC_TOE_THEME", TicTacToePersistence::Theme().Value());
    }
}

} // namespace

void BuildScene(Node& root, bool leagues) {
    const Theme& theme = TicTacToeOptions::CurrentTheme();
    MatchSceneOptions options{.Ground = theme.Ground, .AutoStart = false};
    MatchScene scene = leagues ? BuildLeaguesMatchScene(root, options) : BuildMatchScene(root, options);
    const bool isBotMode = GameModeMethods::IsBot(FlowController::CurrentGameMode) || leagues;

    Wiring wiring;
    Node& play = scene.Hud->AddChild("TicTacToePlay");
    Ui::RectOf(play).Fill();
    play.SetSiblingIndex(0); // under the bars and the pause button

    // Soft dots on the ground, in the theme's colour, spread over whatever shape the screen has.
    for (int i = 0; i < 14; ++i) {
        Node& dot = play.AddChild("GroundDot");
        const float size = 60.0f + static_cast<float>((i * 37) % 90);
        auto& image = dot.Add<Ui::ImageView>();
        image.SetSprite(Assets::Sprite("Dot"));
        image.Tint = theme.GroundDots;
        image.HitTarget = false;
        Ui::Rect& rect = Ui::RectOf(dot);
        const Vec2 at{static_cast<float>((i * 7 + 3) % 14) / 13.0f, static_cast<float>(i) / 13.0f};
        rect.SetAnchors(at, at);
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSize({size, size});
        rect.SetPosition({0, 0});
    }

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
    controller.Match = MatchOf(*scene.Bars, isBotMode);

    Node& entry = scene.Root->AddChild(leagues ? "TicTacToeLeagues" : "TicTacToe");
    if (leagues)
        entry.Add<TicTacToeLeagues>().GameController = controller;
    else
        entry.Add<TicTacToe>().GameController = controller;
}

void TicTacToe::OnCreate() {
    if (!GameController)
        return;
    TicTacToeGameController& controller = *GameController;
    StartWithTheMatch(controller);
    SetUpBoard(controller);
    controller.OnGameOver = [](PlayerColor winner) {
        if (Game* game = Game::Instance())
            game->Win(winner, 1.5f);
    };
    if (GameModeMethods::IsBot(FlowController::CurrentGameMode) && Game::Instance())
        controller.SetBotDifficulty(
            TicTacToeDifficulty::ForBot(Game::Instance()->GetBotDifficulty(), Random::Shared().Value()));
}

void TicTacToe::OnStart() {
    if (Game* game = Game::Instance())
        game->StartGame();
}

void TicTacToeLeagues::OnCreate() {
    if (!GameController)
        return;
    TicTacToeGameController& controller = *GameController;
    StartWithTheMatch(controller);
    SetUpBoard(controller);
    controller.OnGameOver = [](PlayerColor winner) {
        if (LeaguesGame* leagues = LeaguesGame::Instance())
            leagues->GameOver(winner);
    };
    if (LeaguesGame* leagues = LeaguesGame::Instance())
        controller.SetBotDifficulty(TicTacToeDifficulty::ForLeagues(leagues->GetLeaguesDifficultyId()));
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
