/*
 * Describes chess to the app and builds its two scenes, the plain match and the leagues match.
 * Both take the same path: a match skeleton is made with the theme's ground colour, BuildTable
 * puts the chess controller on it, and an entry component receives a reference to that controller.
 * On creation the entry ties the controller to the start of the match, to the bot's level and to a
 * result callback. The scenes differ in where the result and the bot's level come from and go to:
 * Game for the one, LeaguesGame for the other.
 */
#include "App/Games/Chess/Chess.hpp"

#include "App/Core/FlowController.hpp"
#include "App/Games/Chess/ChessLeagues.hpp"
#include "App/Games/Contract/GameDescription.hpp"
#include "App/Games/Contract/MatchScene.hpp"
#include "App/Home/GameHome/CustomizationDialogs.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"

namespace Zintworks::Duomino::Chess {

using namespace Engine;

namespace {

// The match's turns and state as the controller reads them.
ChessMatch MatchOf(PlayerBars& bars) {
    ChessMatch match;
    // The cast makes this assign only the TurnMatch part. Mode belongs to ChessMatch itself and is
    // filled in by the next statement.
    static_cast<TurnMatch&>(match) = TurnMatch::OverBars(bars, GameState::None);
    // GameMode::None means that no mode was chosen, and the match then falls back to two players
    // on one phone. Any other mode passes through unchanged, so the controller does not get None
    // from here.
    match.Mode =
        FlowController::CurrentGameMode == GameMode::None ? GameMode::Standard2Player : FlowController::CurrentGameMode;
    return match;
}

// Shared by both scenes. The table goes under the skeleton's Hud, and the seats' turns come from
// its player bars.
ChessGameController& BuildTable(const MatchScene& scene) {
    ChessGameController& controller = ChessGameController::Build(*scene.Hud, MatchOf(*scene.Bars));
    // Under the seats' bars and the pause button.
    controller.GetNode().SetAsFirstSibling();
    return controller;
}

MatchSceneOptions Options() {
    MatchSceneOptions options;
    // Read once, while the scene is being built. The controller tints its own background from the
    // same theme when it lays the board out.
    options.Ground = ChessConfig::Default().GetCurrentTheme().BackgroundColor;
    return options;
}

} // namespace

void BuildChessScene(Node& root) {
    MatchScene scene = BuildMatchScene(root, Options());
    ChessGameController& controller = BuildTable(scene);
    // The entry does its work only if Controller is set when OnCreate runs, so the table is built
    // first and its reference handed over here.
    scene.Root->AddChild("ChessEntry").Add<ChessEntry>().Controller = controller;
}

void ChessEntry::OnCreate() {
    Game* game = Game::Instance();
    if (game == nullptr || !Controller)
        return;
    started_ = StartWithTheMatch(*Controller);
    // Captures nothing and looks the Game up again when the match ends, so no pointer taken at
    // creation is kept. A draw arrives as PlayerColor::None and is passed on like any winner.
    Controller->OnGameOver = [](PlayerColor winner) {
        if (Game* running = Game::Instance())
            running->Win(winner, WIN_DELAY);
    };
    // The controller reads this level when StartGame sets up the bot, so a change made after that
    // does not reach the running bot.
    Controller->SetBotDifficulty(game->GetBotDifficulty());
}

void ChessEntry::OnDestroy() {
    StopStartingWithTheMatch(started_);
}

GameData Describe() {
    // The thumbnail and the theme swatches show on the home screens, so they stay loaded for the whole run.
    GameData data = DescribeGame(
        {.Id = GAME_ID,
         .Name = "Chess",
         .SceneName = "Chess",
         .BuildScene = [](Node& root,
                          bool leagues) { leagues ? Leagues::BuildChessLeaguesScene(root) : BuildChessScene(root); },
         .Thumbnail = "ChessThumbnail",
         .ThumbAccentColor = Color::Hex("#1D6B41"),
         .ThumbTitleLightColor = false,
         .KeptSets = {"ChessHome"}});
    CustomizationData theme = ChessConfig::Default().ThemeCustomizationData();
    // Stored returns a reference to the one persisted value that GetCurrentTheme() also reads, so
    // a choice made in the option is the theme the next board is built with.
    UseStandardCustomization(theme,
                             {.Title = "BOARD",
                              .Stored = []() -> PersistedValue<std::string>& { return ChessPersistence::Theme(); },
                              .DefaultId = std::string(ChessPersistence::THEME_DEFAULT_VALUE)});
    data.Customizations.push_back(std::move(theme));
    data.HowToPlaySlides = [](Node& parent) -> Node& {
        return HowToPlay::BuildSlides(
            parent, {{.Picture = "ChessSlide1", .Sentence = "Drag one of your pieces to a marked square."},
                     {.Picture = "ChessSlide2", .Sentence = "Land on a ringed piece to take it."},
                     {.Picture = "ChessSlide3", .Sentence = "Trap the other king so it cannot escape!"}});
    };
    data.LeaguesDifficultyDefault = LeaguesDifficultyDefault;
    return data;
}

} // namespace Zintworks::Duomino::Chess

namespace Zintworks::Duomino::Leagues {

using namespace Engine;

// Options and BuildTable sit in an unnamed namespace and can be reached as Chess:: only within
// this source file, which is why the leagues scene is defined here too.
void BuildChessLeaguesScene(Node& root) {
    MatchScene scene = BuildLeaguesMatchScene(root, Chess::Options());
    auto& controller = Chess::BuildTable(scene);
    scene.Root->AddChild("ChessLeagues").Add<ChessLeagues>().Controller = controller;
}

void ChessLeagues::OnCreate() {
    Game* game = Game::Instance();
    LeaguesGame* leagues = LeaguesGame::Instance();
    if (game == nullptr || leagues == nullptr || !Controller)
        return;
    started_ = StartWithTheMatch(*Controller);
    Controller->OnGameOver = [](PlayerColor winner) {
        if (LeaguesGame* running = LeaguesGame::Instance())
            running->GameOver(winner);
    };
    // The level comes from the league's difficulty id, not from Game::GetBotDifficulty() as in the
    // plain match.
    Controller->SetBotDifficulty(Chess::LeaguesBotDifficulty(leagues->GetLeaguesDifficultyId()));
}

void ChessLeagues::OnDestroy() {
    StopStartingWithTheMatch(started_);
}

} // namespace Zintworks::Duomino::Leagues
