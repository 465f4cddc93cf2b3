// The arcade tournament and the daily spin played through the whole app by real touches: a tournament from the
// home entry to the crown, skips paid and refused, the daily spin across midnight, and the extra spin's ad when it
// fails, stays silent, closes early or pays. After each, the coin ledger balances.

#include "App/Core/App.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Meta/ArcadeTournament/ArcadeTournamentManager.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "App/Meta/DailySpin/DailySpinDialog.hpp"
#include "App/Meta/DailySpin/DailySpinManager.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Device/Services.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Build.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/HomeListNavigation.hpp"
#include "Support/ScratchName.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace Zintworks::Duomino;
using ArcadeTournament::ArcadeTournamentManager;
using Engine::Node;
using Platform::Driver;

// The local services go before the process's statics: the crash reporter's log sink must not outlive the log.
struct ServicesGoFirst : ::testing::Environment {
    // An environment's TearDown runs after the last test and before static objects are destroyed,
    // which is the moment needed here.
    void TearDown() override { Engine::Device::Services::Install({}); }
};
// The variable exists only so that the call runs during static initialization, before main.
// GoogleTest owns the object and deletes it.
const auto* const servicesGoFirst = ::testing::AddGlobalTestEnvironment(new ServicesGoFirst);

// The order counts: RegisterFixtures reads its three-player flags by the same index.
const std::vector<std::string> FixtureGames{"TOURNAMENT_FIXTURE_A", "TOURNAMENT_FIXTURE_B", "TOURNAMENT_FIXTURE_C",
                                            "TOURNAMENT_FIXTURE_D"};

// A stand-in match: one button per outcome, ending the match as a game's end does in a tournament.
void BuildFixtureMatch(Node& root) {
    // The match is loaded as a scene of its own, so it has to bring its own camera and canvas.
    root.AddChild("Camera").Add<Engine::Camera>().Background = Engine::Ui::Theme::Night;
    Node& canvas = Engine::Ui::CanvasRoot(root);
    Node& column = Engine::Ui::Column(canvas, {.Spacing = 40});
    // The tests tap these labels by their text. "Draw" has a second use: PlayNextGame takes its
    // appearance as the sign that a fixture match has opened.
    const std::vector<std::pair<std::string, PlayerColor>> outcomes{{"Blue wins", PlayerColor::Blue},
                                                                    {"Red wins", PlayerColor::Red},
                                                                    {"Green wins", PlayerColor::Green},
                                                                    {"Yellow wins", PlayerColor::Yellow},
                                                                    {"Draw", PlayerColor::None}};
    for (const auto& [text, color] : outcomes) {
        // The handler runs long after this loop and its list are gone, so it keeps its own copy of
        // the colour.
        const PlayerColor winner = color;
        // GameCompleted needs a game to refer to, so a tap while no game is current does nothing.
        Engine::Ui::TextButton(column, text).OnClick = [winner] {
            if (const GameData* game = FlowController::CurrentGameData)
                ArcadeTournamentManager::GameCompleted(winner, *game);
        };
    }
}

// Registered games stay in the process-wide config from one test to the next. A game found there
// is skipped, so each test can call this without adding it twice.
void RegisterFixtures() {
    // The third fixture does not support three players, which leaves A, B and D for such a
    // tournament. Support for four is set on none of them, and the test for a missing game depends
    // on that.
    const std::vector<bool> threePlayers{true, true, false, true};
    for (std::size_t i = 0; i < FixtureGames.size(); ++i) {
        if (AppConfig::Instance().FindGameData(FixtureGames[i]))
            continue;
        GameData game;
        game.Id = FixtureGames[i];
        game.GameName = "Fixture " + std::string(1, static_cast<char>('A' + i));
        game.SceneName = FixtureGames[i] + "_SCENE";
        game.Scene = BuildFixtureMatch;
        game.Standard2PlayerSupported = true;
        game.Standard3PlayerSupported = threePlayers[i];
        AppConfig::RegisterGame(std::move(game));
    }
}

// Starts from the default tournament tuning and swaps in the fixture games. The merge replaces
// whole top-level keys: an extra "ARCADE_TOURNAMENT_CONFIG" drops the fixture list entirely, as
// the tic-tac-toe tests want, while another key simply joins it.
Engine::Json Remote(const Engine::Json& extra) {
    Engine::Json config = ArcadeTournament::ArcadeTournamentConfig::GetDefault();
    config["SupportedGames"] = FixtureGames;
    Engine::Json remote{{"ARCADE_TOURNAMENT_CONFIG", config}};
    remote.update(extra);
    return remote;
}

Platform::DriverOptions Options(Engine::DateTime now = Platform::DriverOptions::DefaultNow(), std::string ads = "ok",
                                const Engine::Json& extraRemote = Engine::Json::object()) {
    Platform::DriverOptions options;
    // The remote service reads its values from a file, as it does beside the desktop game.
    const Engine::Json remote = Remote(extraRemote);
    // The hash of the content gives each different document its own file, and the process tag
    // keeps test processes that run side by side apart.
    const auto file =
        std::filesystem::temp_directory_path() / ("tournament-flow-remote-" + TestSupport::ProcessTag() + "-" +
                                                  std::to_string(std::hash<std::string>{}(remote.dump())) + ".json");
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before a driver reads it.
    std::ofstream(file) << remote.dump();
    options.Remote = remote;
    options.RemoteFile = file.string();
    options.Now = now;
    // Picks how the ads service behaves. The ad cases at the end of the file pass "ok", "no-fill",
    // "show-fails" and "silent".
    options.Services["ads"] = ads;
    // Another screen for looking at the screens in other shapes ("1080x2520").
    if (const char* size = std::getenv("DUOMINO_SHOT_SIZE"))
        std::sscanf(size, "%dx%d", &options.Width, &options.Height);
    return options;
}

// Screenshots for looking at, written only when DUOMINO_SHOTS names a folder.
void Shot(Driver& driver, const std::string& name) {
    if (const char* folder = std::getenv("DUOMINO_SHOTS"))
        driver.Shot(std::string(folder) + "/" + name + ".png");
}

// "COINS" equals "TOTAL_COINS_SOURCE" minus "TOTAL_COINS_SINK".
void ExpectLedgerBalanced(Driver& driver) {
    driver.Wait(0.1);
    EXPECT_EQ(Persistence::Coins().Value(),
              Persistence::TotalCoinsSource().Value() - Persistence::TotalCoinsSink().Value());
}

// Works on a list already taken, because taking the events clears them. One take can then be
// counted for several names.
int CountEvents(const std::vector<Platform::EventSent>& events, const std::string& name) {
    int count = 0;
    for (const auto& event : events)
        count += event.Name == name;
    return count;
}

// Two fingers press and lift together on a node, as a double tap can.
void TapWithTwoFingers(Driver& driver, const std::string& name) {
    // The loop keeps the last node of this name, which decides the target when two open dialogs
    // both have one, such as "QuitButton". Callers make sure the button is up first, since the
    // position stays at the corner if nothing matches.
    Engine::Vec2 at{0, 0};
    for (const auto& node : driver.Nodes())
        if (node.Name == name)
            at = node.Rect.Center();
    driver.Touch(0, Engine::FingerEvent::Down, at);
    // The second finger lands 20 units to the side, so it is a touch of its own on the same
    // button. Both go down before a frame runs.
    driver.Touch(1, Engine::FingerEvent::Down, at + Engine::Vec2{20, 0});
    driver.RunFrames(1);
    driver.Touch(0, Engine::FingerEvent::Up);
    driver.Touch(1, Engine::FingerEvent::Up);
    // One more frame, so the lifted fingers are handled before the caller looks at the result.
    driver.RunFrames(1);
}

// The first visit of the home in a process asks how to play; two players.
void ChooseTwoPlayers(Driver& driver) {
    // The ASSERT macros return from this function and not from the test that called it, and they
    // compile only in a function returning void. The same holds for the other helpers that use
    // them.
    ASSERT_TRUE(driver.UntilScene(App::HomeSceneName, 20));
    ASSERT_TRUE(driver.UntilText("Let's play!", 5));
    driver.Wait(0.8);
    driver.TapText("2 Players");
    driver.Wait(1.5);
}

// Scrolls the home list until a tile's text shows whole, then taps it.
void ScrollHomeAndTap(Driver& driver, const std::string& text) {
    TestSupport::DismissOnboarding(driver);
    // The result may be empty, so it is checked before its rectangle is read.
    const auto tile = TestSupport::ScrollToTile(driver, text);
    ASSERT_TRUE(tile) << "'" << text << "' never showed on the home list";
    driver.Tap(tile->Rect.Center());
}

// Goes from the home through the entry dialog and the choice of players to the tournament's
// screen. Leave firstVisit true while the home's question about players is still to come; with
// false, the home must already be open for use.
void OpenTournament(Driver& driver, int players, bool firstVisit = true) {
    if (firstVisit)
        ChooseTwoPlayers(driver);
    ScrollHomeAndTap(driver, "Tournament");
    ASSERT_TRUE(driver.UntilNode("StartButton", 5));
    driver.Wait(1.2);
    Shot(driver, "tournament-entry");
    driver.TapNode("StartButton");
    driver.Wait(0.5);
    Shot(driver, "tournament-players");
    // Indexed by the number of players, so the first two places are fillers and `players` must be
    // 2, 3 or 4.
    static const char* buttons[] = {"", "", "TwoPlayersButton", "ThreePlayersButton", "FourPlayersButton"};
    driver.TapNode(buttons[players]);
    ASSERT_TRUE(driver.UntilScene(ArcadeTournamentManager::SCENE_NAME, 5));
    // Three players wait 3 seconds and four wait 3.5, half a second for each square.
    driver.Wait(0.5 * players + 1.5); // the players' squares jump in before the buttons show
}

// From the tournament screen: the next game rolls, counts down and opens.
void PlayNextGame(Driver& driver, const std::string& gameScene = "") {
    driver.Wait(0.2); // the screen hides its buttons while the winner climbs
    ASSERT_TRUE(driver.UntilNode("NextGameButton", 10));
    driver.Wait(0.6);
    driver.TapNode("NextGameButton");
    // An empty scene name means any fixture match, known by its "Draw" button. A real game is
    // recognized by the name of its scene.
    const bool started = gameScene.empty() ? driver.UntilText("Draw", 10) : driver.UntilScene(gameScene, 10);
    // When the match does not open, the log is turned into failures first, because the ASSERT
    // after it ends the function and the reason would be lost.
    if (!started)
        for (const auto& line : driver.TakeLog())
            ADD_FAILURE() << line.Level << ": " << line.Text;
    ASSERT_TRUE(started) << "the drawn game did not start";
    driver.Wait(0.3);
}

TEST(TournamentFlow, ThreePlayersPlayToFiveWinsAndTheCrown) {
    Driver driver(Options());
    RegisterFixtures();
    OpenTournament(driver, 3);
    driver.Wait(3);
    Shot(driver, "tournament-start");
    EXPECT_EQ(ArcadeTournamentManager::PlayerCount, 3);

    // Blue takes five of eight, with a draw and wins for the others along the way.
    const std::vector<std::string> results{"Blue wins",  "Red wins",  "Draw",      "Blue wins",
                                           "Green wins", "Blue wins", "Blue wins", "Blue wins"};
    for (std::size_t i = 0; i < results.size(); ++i) {
        // Clears the sounds before the game is drawn, so the ticks collected for the first game
        // come from its own countdown.
        driver.TakeSounds();
        PlayNextGame(driver);
        if (i == 0) {
            // Five ticks rising in pitch, and the start at the pitch of the first.
            std::vector<float> ticks;
            for (const auto& sound : driver.TakeSounds())
                if (sound.Name == "CountdownTick")
                    ticks.push_back(sound.Pitch);
            const std::vector<float> expected{0.875f, 0.9f, 0.925f, 0.95f, 0.975f, 0.875f};
            // The sizes must agree before the loop, which uses one index for both lists.
            ASSERT_EQ(ticks.size(), expected.size());
            for (std::size_t t = 0; t < ticks.size(); ++t)
                EXPECT_NEAR(ticks[t], expected[t], 1e-4) << t;
        }
        if (i == 1)
            Shot(driver, "tournament-match");
        driver.TapText(results[i]);
        ASSERT_TRUE(driver.UntilScene(ArcadeTournamentManager::SCENE_NAME, 5)) << driver.SceneName() << " " << i;
        // Index 4 is Green's win, pictured one second into the return to the tournament's screen.
        if (i == 4) {
            driver.Wait(1.0);
            Shot(driver, "tournament-after-win");
        }
    }
    const std::vector<std::string> played = ArcadeTournamentManager::PlayedGames;
    // Draws count as played too: five wins for Blue, one each for Red and Green, and one draw make
    // eight.
    EXPECT_EQ(played.size(), results.size());
    // The crown: the prize counts in and only Continue leads away.
    ASSERT_TRUE(driver.UntilText("BLUE WINS!", 10));
    ASSERT_TRUE(driver.UntilText("+500", 5));
    driver.Wait(0.3);
    Shot(driver, "tournament-crown");
    driver.Wait(2.5);
    EXPECT_EQ(CoinsManager::Get(), 500) << "the first tournament is free and pays 500";
    // Taken once and counted twice, since a second take would no longer hold these events.
    const auto events = driver.TakeEvents();
    EXPECT_EQ(CountEvents(events, "ARCADE_TOUR_STARTED"), 1);
    EXPECT_EQ(CountEvents(events, "ARCADE_TOUR_COMPLETED"), 1);
    EXPECT_EQ(ArcadeTournamentManager::CurrentTournamentGameNumber, static_cast<int>(results.size()));
    // Two fingers on Continue must not pay the prize again, which is why the balance of 500 is
    // checked once more on the home.
    TapWithTwoFingers(driver, "ContinueButton");
    ASSERT_TRUE(driver.UntilScene(App::HomeSceneName, 5));
    EXPECT_EQ(CoinsManager::Get(), 500);
    ExpectLedgerBalanced(driver);
}

// Plays the open tic-tac-toe match by tapping the cells in order, each player taking the first free one, until the
// tournament's screen is back.
void PlayTicTacToeByFirstFreeCells(Driver& driver) {
    // A limit in the driver's time, so a match that never ends leaves the loop. The caller then
    // finds the wrong scene and reports it.
    const double until = driver.Time() + 90;
    int k = 0;
    while (driver.SceneName() != ArcadeTournamentManager::SCENE_NAME && driver.Time() < until) {
        std::vector<Platform::ScreenNode> cells;
        // The nodes are read afresh on each pass. While no cells are on screen, the loop only
        // waits.
        for (const auto& node : driver.Nodes())
            if (node.Name == "Cell")
                cells.push_back(node);
        // The counter runs on and wraps round: with nine cells it goes from 0 to 8 and then back
        // to 0. If the cells come row by row and each tap counts, the first player holds 0, 2, 4
        // and 6 after the seventh tap and wins on the diagonal 2, 4, 6.
        if (!cells.empty())
            driver.Tap(cells[static_cast<std::size_t>(k++) % cells.size()].Rect.Center());
        driver.Wait(0.7);
    }
}

TEST(TournamentFlow, TicTacToeIsPlayedByTouchToFiveWins) {
    // The built-in tuning with tic-tac-toe as the one game to draw.
    ArcadeTournament::ArcadeTournamentConfig config = ArcadeTournament::ArcadeTournamentConfig::GetDefault();
    config.SupportedGames = {"TIC_TAC_TOE"};
    // Five wins take at least five matches, and there is only one game to draw, so repeats have to
    // be allowed.
    config.AllowRepeatedGames = true;
    Driver driver(Options(Platform::DriverOptions::DefaultNow(), "ok", {{"ARCADE_TOURNAMENT_CONFIG", config}}));
    RegisterFixtures();
    if (!AppConfig::Instance().FindGameData("TIC_TAC_TOE"))
        GTEST_SKIP() << "no tic-tac-toe in this build";
    // Marks the game's instructions as already shown, so they do not stand between the test and
    // the board.
    GamesPersistence::Get("TIC_TAC_TOE").HowToPlayDisplayed.Set(true);
    OpenTournament(driver, 2);
    int matches = 0;
    // None is ruled out first, since it is no player whose wins could be counted.
    const auto won = [] {
        const PlayerColor last = ArcadeTournamentManager::GetLastWinner();
        return last != PlayerColor::None && ArcadeTournamentManager::GetPlayerWins(last, true) >= 5;
    };
    // Without draws, two players need at most nine matches for one of them to reach five wins. The
    // limit of 20 leaves room for eleven draws and still ends a tournament that never finishes.
    while (!won() && matches < 20) {
        PlayNextGame(driver, "TicTacToe");
        if (matches == 0)
            Shot(driver, "tournament-tic-tac-toe");
        PlayTicTacToeByFirstFreeCells(driver);
        ASSERT_EQ(driver.SceneName(), ArcadeTournamentManager::SCENE_NAME) << "match " << matches << " never ended";
        ++matches;
        // From the fifth completed game on, the winner animation may end with an interstitial: watch it, close it.
        driver.Wait(2);
        // Only a brief look, because the ad may well not come. Once it is there, it has to be
        // closed before the next game can be started.
        if (driver.UntilNode("InterstitialAd", 0.1)) {
            ASSERT_TRUE(driver.UntilNode("Close", 10));
            driver.Wait(0.3);
            driver.TapNode("Close");
            driver.Wait(1);
        }
    }
    ASSERT_TRUE(driver.UntilText("Tournament champion", 10));
    const PlayerColor winner = ArcadeTournamentManager::GetLastWinner();
    // Exactly five: the tournament must end with the deciding win and not run on to a sixth.
    EXPECT_EQ(ArcadeTournamentManager::GetPlayerWins(winner, true), 5);
    // A winner is recorded for each match, so the list is as long as the number of matches played
    // here.
    EXPECT_EQ(static_cast<int>(ArcadeTournamentManager::GameWinners.size()), matches);
    for (const std::string& id : ArcadeTournamentManager::PlayedGames)
        EXPECT_EQ(id, "TIC_TAC_TOE");
    ASSERT_TRUE(driver.UntilText("+500", 6));
    driver.Wait(2.5);
    EXPECT_EQ(CoinsManager::Get(), 500) << "arcade matches pay no reward of their own; the crown pays 500";
    driver.TapNode("ContinueButton");
    ASSERT_TRUE(driver.UntilScene(App::HomeSceneName, 5));
    ExpectLedgerBalanced(driver);
}

TEST(TournamentFlow, QuitFromAMatchsPauseDialogGoesHome) {
    ArcadeTournament::ArcadeTournamentConfig config = ArcadeTournament::ArcadeTournamentConfig::GetDefault();
    config.SupportedGames = {"TIC_TAC_TOE"};
    Driver driver(Options(Platform::DriverOptions::DefaultNow(), "ok", {{"ARCADE_TOURNAMENT_CONFIG", config}}));
    RegisterFixtures();
    if (!AppConfig::Instance().FindGameData("TIC_TAC_TOE"))
        GTEST_SKIP() << "no tic-tac-toe in this build";
    GamesPersistence::Get("TIC_TAC_TOE").HowToPlayDisplayed.Set(true);
    OpenTournament(driver, 2);
    PlayNextGame(driver, "TicTacToe");
    ASSERT_TRUE(driver.UntilNode("PauseButton", 5));
    driver.Wait(3.5); // the countdown
    driver.TapNode("PauseButton");
    ASSERT_TRUE(driver.UntilNode("PauseDialog", 3));
    driver.Wait(0.5);
    driver.TapNode("QuitButton");
    ASSERT_TRUE(driver.UntilNode("ArcadeTournamentQuitDialog", 3));
    driver.Wait(0.5);
    Shot(driver, "tournament-quit-from-match");
    driver.TapNode("ContinueButton"); // keeps the match paused behind
    driver.Wait(0.5);
    EXPECT_EQ(driver.SceneName(), "TicTacToe");
    // The first quit dialog was left with Continue, so this button belongs to the pause dialog,
    // which is still open underneath.
    driver.TapNode("QuitButton");
    ASSERT_TRUE(driver.UntilNode("ArcadeTournamentQuitDialog", 3));
    driver.Wait(0.5);
    // Both fingers confirm at once, yet the quit may be reported only once, as the count below
    // checks.
    TapWithTwoFingers(driver, "QuitButton");
    ASSERT_TRUE(driver.UntilScene(App::HomeSceneName, 3));
    const auto events = driver.TakeEvents();
    ASSERT_EQ(CountEvents(events, "ARCADE_TOUR_QUIT"), 1);
    for (const auto& event : events) {
        if (event.Name == "ARCADE_TOUR_QUIT") {
            // The empty default makes an event without a source fail the comparison instead of
            // throwing.
            EXPECT_EQ(event.Params.value("ARCADE_TOUR_QUIT_SOURCE", ""), "PAUSE_DIALOG");
        }
    }
    driver.Wait(1);
    EXPECT_FLOAT_EQ(Engine::Time::Scale(), 1.0f) << "the paused match's time scale outlived it";
}

TEST(TournamentFlow, SkipsArePaidOnceEachAndRefusedWhenShort) {
    Driver driver(Options());
    RegisterFixtures();
    ASSERT_TRUE(driver.UntilScene(App::HomeSceneName, 20));
    // Granted only once the home is open, because the loading scene sets up a first launch without
    // coins and would come after an earlier grant.
    CoinsManager::Add(150, "TEST_GRANT");
    OpenTournament(driver, 2);
    ASSERT_TRUE(driver.UntilNode("NextGameButton", 10));
    driver.Wait(0.6);
    driver.TapNode("NextGameButton");
    ASSERT_TRUE(driver.UntilNode("SkipGameButton", 5));
    driver.Wait(0.4);
    Shot(driver, "tournament-roll");
    // The first skip costs 100, so 150 becomes 50 and the count of skipped games goes to 1, not 2.
    TapWithTwoFingers(driver, "SkipGameButton"); // pays one skip
    EXPECT_EQ(CoinsManager::Get(), 50);
    EXPECT_EQ(ArcadeTournamentManager::CurrentTournamentSkippedGames, 1);
    // The next skip costs 200: refused, the countdown stops and Play starts the drawn game.
    ASSERT_TRUE(driver.UntilNode("SkipGameButton", 5));
    driver.Wait(0.4);
    driver.TapNode("SkipGameButton");
    EXPECT_EQ(CoinsManager::Get(), 50);
    ASSERT_TRUE(driver.UntilNode("PlayGameAfterSkipTryButton", 2));
    // Longer than the countdown would need to open the game, so staying on the tournament's screen
    // shows that it stopped.
    driver.Wait(3.5);
    EXPECT_EQ(driver.SceneName(), ArcadeTournamentManager::SCENE_NAME) << "the countdown went on after a refusal";
    ASSERT_TRUE(driver.UntilNode("NotEnoughCoinsDialog", 2));
    driver.Wait(0.6);
    Shot(driver, "tournament-skip-short");
    driver.TapNode("BackButton");
    driver.Wait(0.5);
    // Coins found meanwhile (as in the store): the same Skip now pays 200 and rolls again.
    CoinsManager::Add(200, "TEST_GRANT");
    // The balance was 50 and the grant makes it 250; paying 200 brings it back to 50.
    driver.TapNode("SkipGameButton");
    EXPECT_EQ(CoinsManager::Get(), 50);
    EXPECT_EQ(ArcadeTournamentManager::CurrentTournamentSkippedGames, 2);
    // 400 for the third: refused again, and Play starts the drawn game.
    ASSERT_TRUE(driver.UntilNode("SkipGameButton", 5));
    driver.Wait(0.4);
    // The price doubles with each skip: 100, 200, then 400, which the remaining 50 cannot pay.
    driver.TapNode("SkipGameButton");
    ASSERT_TRUE(driver.UntilNode("NotEnoughCoinsDialog", 2));
    driver.Wait(0.6);
    driver.TapNode("BackButton");
    driver.Wait(0.5);
    driver.TapNode("PlayGameAfterSkipTryButton");
    ASSERT_TRUE(driver.UntilText("Draw", 5));
    // A skipped game takes no number: the match that has just opened is number 1, although two
    // games were drawn and skipped before it.
    EXPECT_EQ(ArcadeTournamentManager::CurrentTournamentGameNumber, 1);
    EXPECT_EQ(CoinsManager::Get(), 50);
    EXPECT_EQ(ArcadeTournamentManager::PlayedGames.size(), 2u) << "the two skipped games";
    // The grants come to 150 + 200 = 350 and the skips to 100 + 200 = 300, which leaves the 50 in
    // hand.
    ExpectLedgerBalanced(driver);
}

TEST(TournamentFlow, FourPlayersWithoutAGameAreToldAndStayOnTheScreen) {
    Driver driver(Options());
    RegisterFixtures(); // no fixture supports four players
    OpenTournament(driver, 4);
    // Drops the lines logged on the way here, so the check at the end covers only the failed draw.
    driver.TakeLog();
    ASSERT_TRUE(driver.UntilNode("NextGameButton", 10));
    driver.Wait(0.6);
    driver.TapNode("NextGameButton");
    ASSERT_TRUE(driver.UntilNode("NoGamePanel", 3));
    driver.Wait(0.5);
    Shot(driver, "tournament-no-game");
    // Gives a match that should not start the time to do so. Afterwards the same screen must still
    // be there, with its button back and no game number used up.
    driver.Wait(3);
    EXPECT_EQ(driver.SceneName(), ArcadeTournamentManager::SCENE_NAME);
    EXPECT_TRUE(driver.UntilNode("NextGameButton", 2));
    EXPECT_EQ(ArcadeTournamentManager::CurrentTournamentGameNumber, 0);
    for (const auto& line : driver.TakeLog())
        EXPECT_NE(line.Level, "error") << line.Text;
}

TEST(TournamentFlow, QuitFromTheScreenGoesHome) {
    Driver driver(Options());
    RegisterFixtures();
    OpenTournament(driver, 2);
    ASSERT_TRUE(driver.UntilNode("CloseButton", 10));
    driver.Wait(3);
    driver.TapNode("CloseButton");
    ASSERT_TRUE(driver.UntilNode("QuitButton", 3));
    driver.Wait(0.3);
    Shot(driver, "tournament-quit");
    driver.TapNode("QuitButton");
    ASSERT_TRUE(driver.UntilScene(App::HomeSceneName, 3));
    EXPECT_EQ(CountEvents(driver.TakeEvents(), "ARCADE_TOUR_QUIT"), 1);

    // The free try is used: the second tournament costs 400, which the player does not have.
    driver.Wait(0.5);
    // The home has already asked how to play, so the tile is tapped directly and OpenTournament's
    // first steps are left out.
    ScrollHomeAndTap(driver, "Tournament");
    ASSERT_TRUE(driver.UntilNode("StartButton", 5));
    driver.Wait(1.2);
    EXPECT_TRUE(driver.UntilText("400", 1));
    driver.TapNode("StartButton");
    driver.Wait(1);
    EXPECT_EQ(driver.SceneName(), App::HomeSceneName);
    // The start button must still be there, the sign that the dialog did not move on to the choice
    // of players.
    EXPECT_TRUE(driver.UntilNode("StartButton", 1)) << "the players' choice opened without the coins";
    // Still 1: a refused start does not count as another tournament.
    EXPECT_EQ(ArcadeTournament::ArcadeTournamentPersistence::TournamentNumber().Value(), 1);
    EXPECT_EQ(CoinsManager::Get(), 0);
    ExpectLedgerBalanced(driver);
}

TEST(TournamentFlow, TheSecondMatchOnReachesTheInterstitialShowPoint) {
    // This key joins the fixture tuning and does not replace it. The same settings hold for both
    // matches, so an ad that is missing after the first and present after the second comes down to
    // the number of matches.
    const Engine::Json interstitials{{"INTERSTITIAL_ADS_CONFIG",
                                      {{"MinTimeInterval", 0},
                                       {"CompletedGamesShowPoints", Engine::Json::array()},
                                       {"MaxSkipCounter", 0},
                                       {"SkipCountAfterRewarded", 0},
                                       {"TargetAdsToGamesRatio", 100.0},
                                       {"MaxAdsPerSession", 0}}}};
    Driver driver(Options(Platform::DriverOptions::DefaultNow(), "ok", interstitials));
    RegisterFixtures();
    OpenTournament(driver, 2);
    PlayNextGame(driver);
    driver.TapText("Red wins");
    ASSERT_TRUE(driver.UntilScene(ArcadeTournamentManager::SCENE_NAME, 5));
    // Waits the full three seconds for something that must not appear, so an ad that comes late is
    // caught as well.
    EXPECT_FALSE(driver.UntilNode("InterstitialAd", 3)) << "none after the first match";
    PlayNextGame(driver);
    driver.TapText("Blue wins");
    ASSERT_TRUE(driver.UntilScene(ArcadeTournamentManager::SCENE_NAME, 5));
    ASSERT_TRUE(driver.UntilNode("InterstitialAd", 3)) << "the winner animation's show point";
    Shot(driver, "tournament-interstitial");
}

TEST(TournamentFlow, RandomFingersKeepTheLedger) {
    Driver driver(Options());
    RegisterFixtures();
    ASSERT_TRUE(driver.UntilScene(App::HomeSceneName, 20));
    // Enough for the first three skips, 100 + 200 + 400 = 700, so that random touches can really
    // spend coins.
    CoinsManager::Add(1000, "TEST_GRANT");
    OpenTournament(driver, 3);
    driver.TakeLog();
    Platform::MonkeyOptions monkey;
    monkey.Seconds = 90;
    monkey.Fingers = 3;
    driver.Monkey(monkey);
    // Random touches can end on any screen, so no final state is expected. Only what must hold
    // everywhere is checked: no errors and a balanced ledger.
    for (const auto& line : driver.TakeLog())
        EXPECT_NE(line.Level, "error") << line.Text;
    ExpectLedgerBalanced(driver);
}

// --- Daily spin ------------------------------------------------------------------------------------------------------

void ReadyForSpin(Driver& driver) {
    // Saved before the home is waited for, so the spin's offer finds three completed games.
    Persistence::TotalGamesCompleted().Set(3);
    ChooseTwoPlayers(driver);
}

void ReloadHome(Driver& driver) {
    // Loading the scene again counts as another visit, which is when the home decides whether to
    // offer the spin.
    Engine::SceneManager::Load(App::HomeSceneName);
    driver.Wait(0.5);
}

// Looks at the present moment only and does not wait, so callers let the dialog open or close
// first.
bool DialogShown(Driver& driver) {
    for (const auto& node : driver.Nodes())
        if (node.Name == "DailySpinDialog")
            return true;
    return false;
}

// Returns just after the wheel's own duration, so callers can check the coins at once. Taking the
// time from the dialog's constant keeps the two in step.
void Spin(Driver& driver) {
    ASSERT_TRUE(driver.UntilNode("SpinButton", 5));
    driver.Wait(0.8);
    driver.TapNode("SpinButton");
    driver.Wait(DailySpin::DailySpinDialog::INITIAL_SPIN_DURATION + 0.2);
}

TEST(DailySpinFlow, SpinsOncePerDayAcrossMidnight) {
    // Exactly 90 seconds before midnight. The first spin uses up some of them, so the later wait
    // of 90 seconds is sure to end on the next day.
    Driver driver(Options(Engine::DateTime::FromCivil(2026, 1, 15, 23, 58, 30)));
    RegisterFixtures();
    ReadyForSpin(driver);
    ASSERT_TRUE(driver.UntilScene(App::HomeSceneName, 20));
    driver.Wait(1);
    Shot(driver, "spin-home");
    ASSERT_TRUE(driver.UntilNode("SpinButton", 5));
    driver.Wait(0.8);
    Shot(driver, "spin-offer");
    driver.TapNode("SpinButton");
    driver.TapNode("OverlayButton"); // a second press during the spin changes nothing
    driver.Wait(2);
    Shot(driver, "spin-turning");
    // With the two seconds before the picture, this makes 6.5 seconds for the wheel to stop and
    // pay.
    driver.Wait(4.5);
    EXPECT_EQ(CoinsManager::Get(), 2000);
    ASSERT_TRUE(driver.UntilNode("ContinueButton", 3));
    driver.Wait(0.8);
    Shot(driver, "spin-won");
    driver.TapNode("ContinueButton");
    driver.Wait(0.5);
    EXPECT_FALSE(DialogShown(driver));
    EXPECT_EQ(DailySpin::DailySpinPersistence::DayId().Value(), 1);

    ReloadHome(driver); // still the same day
    EXPECT_FALSE(DialogShown(driver));

    driver.Wait(90); // past midnight
    ReloadHome(driver);
    ASSERT_TRUE(DialogShown(driver));
    // The day moves on as soon as the dialog opens, before any spin. That is why closing it unspun
    // has to set the number back from 2 to 1.
    EXPECT_EQ(DailySpin::DailySpinPersistence::DayId().Value(), 2);
    // Closed unspun, the day is given back and the offer returns on the next visit.
    ASSERT_TRUE(driver.UntilNode("CloseButton", 2));
    driver.Wait(0.5);
    driver.TapNode("CloseButton");
    driver.Wait(0.5);
    EXPECT_EQ(DailySpin::DailySpinPersistence::DayId().Value(), 1);
    ReloadHome(driver);
    ASSERT_TRUE(DialogShown(driver));
    // The second opening counts the day again, so after this spin the number is 2 and the total
    // 2000 + 2000 = 4000.
    Spin(driver);
    EXPECT_EQ(CoinsManager::Get(), 4000) << "day two pays 2000 too";
    EXPECT_EQ(DailySpin::DailySpinPersistence::DayId().Value(), 2);
    ExpectLedgerBalanced(driver);
}

TEST(DailySpinFlow, RandomFingersPayOneSpinAndAtMostOneExtra) {
    Driver driver(Options());
    RegisterFixtures();
    ReadyForSpin(driver);
    ASSERT_TRUE(driver.UntilScene(App::HomeSceneName, 20));
    ASSERT_TRUE(driver.UntilNode("SpinButton", 5));
    driver.TakeLog();
    // Clears earlier events, so the payments counted below come from the random touches.
    driver.TakeEvents();
    Platform::MonkeyOptions monkey;
    monkey.Seconds = 60;
    monkey.Fingers = 4;
    driver.Monkey(monkey);
    // Lets a spin that the fingers started near the end finish and pay before the events are read.
    driver.Wait(8);
    // Whatever else the fingers reached on the home, the wheel paid the day's spin and at most one extra.
    int spins = 0, paid = 0;
    for (const auto& event : driver.TakeEvents())
        if (event.Name == "COINS_ADD" && event.Params.value("COINS_SOURCE", "") == "DAILY_SPIN") {
            // Only payments whose source is the daily spin are counted, since the fingers may earn
            // coins elsewhere on the home.
            ++spins;
            paid += event.Params.value("COINS", 0);
        }
    EXPECT_LE(spins, 2);
    // Nothing if no spin happened, 2000 for the day's spin, 2500 with the extra 500. Another sum
    // would mean a spin paid twice or a wrong amount.
    EXPECT_TRUE(paid == 0 || paid == 2000 || paid == 2500) << paid;
    for (const auto& line : driver.TakeLog())
        EXPECT_NE(line.Level, "error") << line.Text;
    ExpectLedgerBalanced(driver);
}

// One way the ad can go and what it should earn. CloseEarly has an effect only with "ok", the one
// mode in which the test waits for an ad to open.
struct AdCase {
    const char* Ads;
    bool CloseEarly;
    int ExtraCoins; // what the extra spin adds
};

class DailySpinAdFlow : public ::testing::TestWithParam<AdCase> {};

TEST_P(DailySpinAdFlow, TheExtraSpinPaysOnlyForAWatchedAd) {
    const AdCase ad = GetParam();
    Driver driver(Options(Platform::DriverOptions::DefaultNow(), ad.Ads));
    RegisterFixtures();
    ReadyForSpin(driver);
    ASSERT_TRUE(driver.UntilScene(App::HomeSceneName, 20));
    Spin(driver);
    // The day's own spin must have paid first, because the result at the end is measured from this
    // 2000.
    ASSERT_EQ(CoinsManager::Get(), 2000);
    ASSERT_TRUE(driver.UntilNode("WatchAdToSpinButton", 3));
    driver.Wait(0.5);
    driver.TapNode("WatchAdToSpinButton");
    // In the other modes no ad is expected on screen, so there is nothing to close and the test
    // goes straight to the wait below.
    if (std::string(ad.Ads) == "ok") {
        ASSERT_TRUE(driver.UntilNode("RewardedAd", 8));
        if (!ad.CloseEarly)
            driver.Wait(5.5);
        // Tapped at once when closing early, otherwise after 5.5 seconds of watching. Only the
        // longer stay earns the extra spin.
        driver.TapNode("Close");
    }
    driver.Wait(7.5); // a silent ad gives up after six seconds
    if (ad.ExtraCoins > 0) {
        Spin(driver);
        ASSERT_TRUE(driver.UntilNode("ContinueButton", 3));
        driver.Wait(0.5);
        // The result dialog is searched for a second ad offer, which must not return once the
        // extra spin is used.
        bool adOffered = false;
        for (const auto& node : driver.Nodes())
            adOffered = adOffered || node.Name == "WatchAdToSpinButton";
        EXPECT_FALSE(adOffered) << "one extra spin a day";
    } else {
        // Without a reward the player must not be stuck: the ad can be tried again, or the dialog
        // left with Continue.
        EXPECT_TRUE(driver.UntilNode("WatchAdToSpinButton", 2)) << "the buttons come back";
        EXPECT_TRUE(driver.UntilNode("ContinueButton", 2));
    }
    // A watched ad gives 2000 + 500 = 2500; in the other four cases the balance stays at 2000.
    EXPECT_EQ(CoinsManager::Get(), 2000 + ad.ExtraCoins);
    driver.TapNode("ContinueButton");
    driver.Wait(0.5);
    EXPECT_FALSE(DialogShown(driver));
    ExpectLedgerBalanced(driver);
}

// Only the first case pays. The second has a working ad that is closed too soon, and the remaining
// three never get as far as a watched ad.
INSTANTIATE_TEST_SUITE_P(Ads, DailySpinAdFlow,
                         ::testing::Values(AdCase{"ok", false, 500}, AdCase{"ok", true, 0}, AdCase{"no-fill", false, 0},
                                           AdCase{"show-fails", false, 0}, AdCase{"silent", false, 0}),
                         [](const ::testing::TestParamInfo<AdCase>& info) {
                             std::string name = info.param.Ads;
                             // GoogleTest does not accept a dash in a test name, so "no-fill"
                             // becomes "nofill".
                             std::erase(name, '-');
                             // "ok" is used by two cases and names must differ, so the second is
                             // called "okClosedEarly".
                             return name + (info.param.CloseEarly ? "ClosedEarly" : "");
                         });

} // namespace
