#include "App/Games/Contract/MatchScene.hpp"
#include "App/Games/Ludo/Ludo.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Ui/Theme.hpp"

namespace Zintworks::Duomino::Ludo {

using namespace Engine;

namespace {

// A calm violet table under the board.
constexpr Color Ground = Ui::Theme::Rgb(0x2E2A63);
// The die buttons stand in the bands above and below the board, one at each base's corner.
constexpr float PadX = 1.85f, PadY = BoardWidth / 2 + 1.1f;

} // namespace

void BuildScene(Node& root, bool leagues) {
    // The board and the dice fill a 9:16 view's width; a taller screen widens the view to keep them whole.
    MatchSceneOptions options{.Ground = Ground, .HalfHeight = 5, .MaxHalfHeight = 6.7f};
    MatchScene scene = leagues ? BuildLeaguesMatchScene(root, options) : BuildMatchScene(root, options);
    Assets::SetHandle art = Assets::Load("Ludo");

    Wiring wiring;

    Node& world = scene.World->AddChild("LudoWorld");
    auto& controller = world.Add<LudoGameController>();
    controller.Art = std::move(art);
    // The dotted table, in hundredths of a unit so that a tile is two units: wide enough for any screen.
    Node& ground = world.AddChild("Ground");
    auto& groundArt = ground.Add<SpriteRenderer>();
    groundArt.SetSprite(Assets::Sprite("LudoGround"));
    groundArt.Mode = SpriteMode::Tiled;
    groundArt.Size = {1600, 1800};
    groundArt.SortingOrder = -10;
    ground.SetLocalScale(0.01f);
    Node& boardNode = world.AddChild("LudoBoard");
    auto& board = boardNode.Add<LudoBoard>();
    controller.Board = board;
    for (int base = 0; base < BASE_COUNT; ++base) {
        const Vec2 corner = board.BaseCentre(base);
        const float sx = corner.x < 0 ? -1.0f : 1.0f, sy = corner.y < 0 ? -1.0f : 1.0f;
        controller.DieButtons[static_cast<std::size_t>(base)] = LudoDieButton::Build(
            world, LudoBoardRules::Standard().GetColorByBase(base), {sx * PadX, sy * PadY}, sy > 0, -sx);
    }
    // No player bars: the live die and its arrow show whose turn it is. The match's start shows its mode's bars;
    // they go again at once.
    Ref<PlayerBars> bars = *scene.Bars;
    controller.OnStarting = [bars] {
        if (bars)
            for (const Ref<Node>& bar : {Ref<Node>(bars->BluePlayerBar ? &bars->BluePlayerBar->GetNode() : nullptr),
                                         Ref<Node>(bars->RedPlayerBar ? &bars->RedPlayerBar->GetNode() : nullptr),
                                         Ref<Node>(bars->GreenPlayerBar ? &bars->GreenPlayerBar->GetNode() : nullptr),
                                         Ref<Node>(bars->YellowPlayerBar ? &bars->YellowPlayerBar->GetNode() : nullptr),
                                         Ref<Node>(bars->BotPlayerBar ? &bars->BotPlayerBar->GetNode() : nullptr)})
                if (bar)
                    bar->SetActive(false);
    };
    controller.Seat(scene.Setup.Mode, scene.Setup.AgainstBot ? scene.Setup.Bot : PlayerColor::None);

    scene.AddEntry<Ludo>("Ludo").GameController = controller;
}

void Ludo::OnMatch(const MatchSetup& match) {
    if (!GameController)
        return;
    LudoGameController& controller = *GameController;
    StartWithTheMatch(controller);
    controller.State = [match] { return match.State(); };
    controller.OnGameOver = [match](PlayerColor winner) { match.End(winner, 2.0f); };
    if (match.Leagues)
        controller.SetBotDifficulty(BotDifficultyMethods::FromLeaguesId(match.LeaguesDifficultyId));
    else if (match.AgainstBot)
        controller.SetBotDifficulty(match.BotLevel);
    if (AnalyticsEvent* event = match.StartedEvent())
        event->AddParam("LUDO_PLAYERS",
                        static_cast<int>(controller.Match() ? controller.Match()->Players().size() : 0));
}

} // namespace Zintworks::Duomino::Ludo
