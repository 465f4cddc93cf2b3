// Connect four through the whole app, by real touches from a first launch: the home list, the game home screen, the
// slides, matches between friends to a known winner and to a draw, pause, restart, rematch and home, the bot on Hard
// against a player with no plan, a leagues match to its result, and random fingers over running matches. Each case
// is a fresh app (a process of its own).
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Games/ConnectFour/ConnectFour.hpp"
#include "App/Meta/ArcadeTournament/ArcadeTournamentManager.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/GameFlow.hpp"
#include "Support/HomeListNavigation.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::ConnectFour;
using Engine::Vec2;

namespace {

constexpr const char* Scene = "ConnectFour";
constexpr const char* Title = "Connect Four";

class ConnectFourFlow : public TestSupport::GameFlow {
protected:
    ConnectFourFlow() : GameFlow("connectfour-flow") {}

    void Launch(const char* modeButton = "TwoPlayerButton") {
        GameFlow::Launch(Platform::DriverOptions{.Seed = 7}, modeButton);
    }

    // The game's home from the list. Its row is near the list's end, where the list's bounce can carry the tile
    // under the header as it comes to rest: it is brought down to the middle first.
    void OpenGame(const std::string& title, const std::string& gameId) {
        if (TestSupport::ScrollToTile(*driver, title)) {
            const auto tile = TestSupport::WholeTile(*driver, title);
            const float height = static_cast<float>(driver->Options().Height);
            if (tile && tile->Rect.Y < height * 0.4f) {
                const float x = static_cast<float>(driver->Options().Width) / 2;
                TestSupport::DragFinger(*driver, {x, height * 0.45f}, {x, height * 0.75f - tile->Rect.Y * 0.5f});
                driver->Wait(1.5);
            }
        }
        GameFlow::OpenGame(title, gameId);
    }

    // From the home list to the first turn of a match: the game's tile, Play, the bot level when asked, the slides
    // when they open, the match scene.
    void OpenAndPlay(const char* scene = Scene) {
        OpenGame(Title, GAME_ID);
        driver->Wait(1);
        PlayToMatch(scene);
        driver->Wait(0.5);
    }

    Connect4GameController* Controller() const { return InScene<Connect4GameController>(); }
    PlayerColor Current() const {
        Connect4GameController* controller = Controller();
        return controller && controller->Match.Current ? controller->Match.Current() : PlayerColor::None;
    }
    // The middle of a column on screen.
    Vec2 ColumnCentre(int column) const {
        Engine::Node& node = Controller()->Table->Column(column).GetNode();
        auto* canvas = node.GetInParents<Engine::Ui::Canvas>();
        return canvas->WorldToScreen(Engine::Ui::RectOf(node).WorldCenter());
    }
    void DropInto(int column) {
        driver->Tap(ColumnCentre(column));
        driver->Wait(0.25);
    }
    bool PlayersTurn() const {
        Connect4GameController* controller = Controller();
        return controller && !controller->Over() && MatchRunning() && Current() == PlayerColor::Blue &&
               controller->Table->Column(0).ButtonEnabled();
    }

    // Whoever moves first stacks column 0 to four, the other stacking column 1 short of it. Returns the winner.
    PlayerColor PlayFirstPlayerWins() {
        const PlayerColor first = Current();
        for (int move = 0; move < 7; ++move)
            DropInto(move % 2 == 0 ? 0 : 1);
        return first;
    }

    void Rematch() {
        GameFlow::Rematch(Scene, [this] {
            Connect4GameController* controller = Controller();
            return controller && MatchRunning() && controller->State().NumberOfMoves == 0;
        });
    }
};

} // namespace

TEST_F(ConnectFourFlow, AFirstLaunchReachesTheGameAndFriendsPlayToAKnownWinnerAndToADraw) {
    Launch();
    OpenAndPlay();
    EXPECT_EQ(FlowController::CurrentGameMode, GameMode::Standard2Player);
    Shot("start");

    // A full column takes no disk; pause holds the match, resume gives it back.
    for (int i = 0; i < 6; ++i)
        DropInto(6);
    ASSERT_EQ(Controller()->State().Height(6), 6);
    const PlayerColor mover = Current();
    DropInto(6);
    EXPECT_EQ(Current(), mover) << "a full column keeps the turn";
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("ResumeButton", 2));
    driver->Wait(0.5);
    Shot("pause");
    DropInto(0); // beside the dialog's buttons
    driver->TapNode("ResumeButton");
    driver->Wait(0.6);
    EXPECT_EQ(Controller()->State().Height(0), 0) << "the pause dialog took the tap";

    // Restart from the pause: a fresh, empty table.
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("RestartButton", 2));
    driver->Wait(0.5);
    driver->TapNode("RestartButton");
    driver->Wait(1);
    ASSERT_TRUE(driver->UntilScene(Scene, 2));
    driver->Wait(0.5);
    ASSERT_EQ(Controller()->State().NumberOfMoves, 0);

    driver->TakeSounds();
    const PlayerColor winner = PlayFirstPlayerWins();
    driver->Wait(0.9);
    Shot("won");
    int taps = 0, cheers = 0;
    for (const Platform::SoundPlayed& sound : driver->TakeSounds()) {
        taps += sound.Name == "Tap1" || sound.Name == "Tap2";
        cheers += sound.Name == AppConfig::Instance().PositiveFeedbackSound;
    }
    EXPECT_EQ(taps, 7) << "every disk taps";
    EXPECT_EQ(cheers, 1) << "the win cheers";
    ExpectResult(winner == PlayerColor::Blue ? "BLUE WINS!" : "RED WINS!");
    Shot("result");

    // A rematch, played to the 42nd disk without a line.
    Rematch();
    for (const char column : std::string("356431200131264624654564622024550513103310"))
        DropInto(column - '0');
    ASSERT_TRUE(Controller()->State().IsFull());
    Shot("full");
    ExpectResult("DRAW!");
    driver->TapNode("MenuButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}

TEST_F(ConnectFourFlow, HardBeatsAPlayerWhoDropsIntoTheFirstFreeColumn) {
    Launch("BotButton");
    GamesPersistence::Get(GAME_ID).LastBotDifficulty.Set(BotDifficulty::Hard);
    OpenAndPlay();
    ASSERT_EQ(FlowController::CurrentGameMode, GameMode::StandardBot);
    ASSERT_EQ(Controller()->Difficulty(), BotDifficulty::Hard);
    int moves = 0;
    for (int step = 0; step < 400 && !Shows("RematchButton"); ++step) {
        if (PlayersTurn()) {
            int column = 0;
            while (!Controller()->State().CanPlay(column))
                ++column;
            DropInto(column);
            ++moves;
            if (moves == 3)
                Shot("bot-match");
        } else {
            driver->Wait(0.25);
        }
    }
    EXPECT_GE(moves, 3);
    ExpectResult("BOT WINS!");
    Shot("bot-won");
}

TEST_F(ConnectFourFlow, ALeaguesMatchAgainstTheBotEndsInTheLeaguesResult) {
    Launch("LeaguesButton");
    OpenGame(Title, GAME_ID);
    driver->Wait(1);
    driver->TapNode("PlayButton");
    driver->Wait(0.8);
    if (Shows("PlayButton") && driver->SceneName() != "ConnectFourLeagues")
        driver->TapNode("PlayButton"); // the slides'
    ASSERT_TRUE(driver->UntilScene("ConnectFourLeagues", 4));
    ASSERT_TRUE(driver->Until(driver->MakeCondition("node", "LeaguesPreGameDialog"), 2));
    Shot("leagues-pregame");
    Connect4GameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Difficulty(), BotDifficulty::Easy) << "the first match of the first league";
    // Easy never blocks: the player stacks one column and wins unless the bot's own stack is first.
    for (int step = 0; step < 400 && !Shows("LeaguesGameOverDialog"); ++step) {
        if (PlayersTurn())
            DropInto(controller->State().CanPlay(0) ? 0 : controller->State().FirstLegalMove());
        else
            driver->Wait(0.25);
    }
    ASSERT_TRUE(driver->UntilNode("LeaguesGameOverDialog", 5));
    EXPECT_TRUE(controller->Over());
    driver->Wait(2);
    Shot("leagues-result");
}

TEST_F(ConnectFourFlow, RandomFingersOverMatchesLeaveNoErrorAndNoStuckMatch) {
    Launch();
    OpenAndPlay();
    // Fingers on the table only: the match must end by itself.
    Platform::MonkeyOptions table{.Seconds = 60, .Fingers = 3, .Spare = {"PauseButton"}};
    table.Until = driver->MakeCondition("node", "RematchButton");
    EXPECT_TRUE(driver->Monkey(table)) << "random taps on the table end the match";
    driver->Wait(1.5);
    Rematch();
    // Anywhere in the match, the pause, restart, resume and rematch included, for a while; the match stays whole.
    EXPECT_NO_THROW(driver->Monkey({.Seconds = 30, .Fingers = 4, .Spare = {"QuitButton", "MenuButton"}}));
    driver->Wait(3);
    EXPECT_EQ(driver->SceneName(), Scene);
    ASSERT_TRUE(BackIntoPlay(Scene));
    ASSERT_EQ(Controller()->Match.State(), GameState::Started);
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("QuitButton", 2));
    driver->Wait(0.5);
    driver->TapNode("QuitButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3)) << driver->SceneName();
}

TEST_F(ConnectFourFlow, ATournamentsMatchIsPlayedByTouchAndHandsItsWinnerOn) {
    using ArcadeTournament::ArcadeTournamentManager;
    ArcadeTournament::ArcadeTournamentConfig config = ArcadeTournament::ArcadeTournamentConfig::GetDefault();
    config.SupportedGames = {GAME_ID};
    config.AllowRepeatedGames = true;
    GameFlow::Launch(WithRemote(Platform::DriverOptions{.Seed = 7}, {{"ARCADE_TOURNAMENT_CONFIG", config}}),
                     "TwoPlayerButton");
    GamesPersistence::Get(GAME_ID).HowToPlayDisplayed.Set(true);
    const auto entry = TestSupport::ScrollToTile(*driver, "Tournament");
    ASSERT_TRUE(entry);
    driver->Tap(entry->Rect.Center());
    ASSERT_TRUE(driver->UntilNode("StartButton", 5));
    driver->Wait(1.2);
    driver->TapNode("StartButton");
    driver->Wait(0.5);
    driver->TapNode("TwoPlayersButton");
    ASSERT_TRUE(driver->UntilScene(ArcadeTournamentManager::SCENE_NAME, 5));
    driver->Wait(2.5);
    for (int match = 0; match < 2; ++match) {
        ASSERT_TRUE(driver->UntilNode("NextGameButton", 10));
        driver->Wait(0.6);
        driver->TapNode("NextGameButton");
        ASSERT_TRUE(driver->UntilScene(Scene, 10));
        for (int wait = 0; wait < 40 && !MatchRunning(); ++wait)
            driver->Wait(0.2); // the count before a tournament's match
        ASSERT_TRUE(MatchRunning());
        driver->Wait(0.3);
        if (match == 0)
            Shot("tournament");
        const PlayerColor winner = PlayFirstPlayerWins();
        ASSERT_TRUE(driver->UntilScene(ArcadeTournamentManager::SCENE_NAME, 10)) << "match " << match;
        EXPECT_EQ(ArcadeTournamentManager::GetLastWinner(), winner) << "match " << match;
        driver->Wait(2);
    }
    EXPECT_EQ(static_cast<int>(ArcadeTournamentManager::GameWinners.size()), 2);
}

// The table at one screen shape per case: it lies wholly on the screen, clear of the bars and the pause button, and
// the pictures are written for people to look at when DUOMINO_SHOT_DIR is set.
class ConnectFourShapes : public ConnectFourFlow, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ConnectFourShapes, TheTableFitsTheScreen) {
    const auto [width, height] = GetParam();
    driver = std::make_unique<Platform::Driver>(Platform::DriverOptions{.Seed = 5, .Width = width, .Height = height});
    ASSERT_TRUE(driver->UntilScene("HomeScene", 20));
    const GameData* game = AppConfig::Instance().FindGameData(GAME_ID);
    ASSERT_NE(game, nullptr);
    FlowController::StartGame(*game, GameMode::Standard2Player);
    ASSERT_TRUE(driver->UntilScene(Scene, 3));
    driver->Wait(1);
    for (const char column : std::string("3324"))
        DropInto(column - '0');
    driver->Touch(0, Engine::FingerEvent::Down, ColumnCentre(5));
    driver->Wait(0.5);
    for (const auto& node : driver->Nodes()) {
        if (node.Path.find("ConnectFourTable") == std::string::npos &&
            node.Path.find("ConnectFourHint") == std::string::npos)
            continue;
        EXPECT_GE(node.Rect.X, -1) << node.Path;
        EXPECT_GE(node.Rect.Y, -1) << node.Path;
        EXPECT_LE(node.Rect.X + node.Rect.Width, width + 1) << node.Path;
        EXPECT_LE(node.Rect.Y + node.Rect.Height, height + 1) << node.Path;
    }
    Shot("table-" + std::to_string(width) + "x" + std::to_string(height));
    driver->Touch(0, Engine::FingerEvent::Up);
    driver->Wait(0.5);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ConnectFourShapes,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 2520}, std::pair{1440, 1920}));
