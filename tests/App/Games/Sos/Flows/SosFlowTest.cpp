// SOS through the whole app, by real touches from a first launch: the home list, the game home screen, the slides,
// the board sizes chosen (and bought) on the game's home, a match between friends on every size to a known winner,
// a match against the bot and a leagues match, pause, restart, rematch and home, and random fingers over running
// matches. Each case is a fresh app (a process of its own).
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Games/Sos/SosGameController.hpp"
#include "App/Games/Sos/SosOptions.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/GameFlow.hpp"
#include "Support/HomeListNavigation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Sos;
using Engine::Vec2;

namespace {

class SosFlow : public TestSupport::GameFlow {
protected:
    SosFlow() : GameFlow("sos-flow") {}

    void Launch(const char* modeButton = "TwoPlayerButton") {
        GameFlow::Launch({.Seed = 5}, modeButton);
        CloseHomeOffers();
    }
    void OpenAndPlay(const std::string& scene = "Sos") {
        OpenGame("SOS", GAME_ID);
        driver->Wait(1);
        PlayToMatch(scene);
        driver->Wait(0.3);
    }

    SosGameController* Controller() const { return InScene<SosGameController>(); }
    PlayerColor Current() const {
        SosGameController* controller = Controller();
        return controller && controller->Match.Current ? controller->Match.Current() : PlayerColor::None;
    }
    bool Running() const {
        SosGameController* controller = Controller();
        return controller && controller->Match.State && controller->Match.State() == GameState::Started;
    }
    Vec2 SquareCentre(int row, int col) const {
        Engine::Node& square = Controller()->Grid->Square(row, col).GetNode();
        return square.GetInParents<Engine::Ui::Canvas>()->WorldToScreen(square.WorldPosition());
    }
    // A tap on the square, then on the letter in the picker that opened.
    void Write(int row, int col, SosValue value) {
        driver->Tap(SquareCentre(row, col));
        driver->Wait(0.1);
        driver->TapNode(value == SosValue::S ? "SButton" : "OButton");
        driver->Wait(0.1);
    }

    // Plays the match by taps so that only the letter that fills the grid scores: S on the two ends of the top
    // row's first three squares, O everywhere else, the O between them last. Nobody scores before it, so turns
    // alternate and the last letter falls to whoever moved first on an odd grid, the other player on an even one.
    PlayerColor PlayToKnownWinner() {
        const int n = Controller()->GridSize();
        const PlayerColor first = Current();
        std::vector<std::tuple<int, int, SosValue>> moves{{0, 0, SosValue::S}, {0, 2, SosValue::S}};
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                if (r != 0 || c > 2)
                    moves.emplace_back(r, c, SosValue::O);
        moves.emplace_back(0, 1, SosValue::O);
        for (const auto& [r, c, value] : moves)
            Write(r, c, value);
        const PlayerColor second = first == PlayerColor::Blue ? PlayerColor::Red : PlayerColor::Blue;
        return n % 2 == 1 ? first : second;
    }
    static std::string Title(PlayerColor winner) { return winner == PlayerColor::Blue ? "BLUE WINS!" : "RED WINS!"; }

    void Rematch() {
        const int n = Controller()->GridSize();
        GameFlow::Rematch("Sos", [this, n] {
            SosGameController* controller = Controller();
            return controller && Running() && controller->State()->FreeSquaresCount() == n * n;
        });
    }

    // On the game home: the size button (showing `shown`), the tile of `label` (bought when locked), saved.
    void ChooseSize(const std::string& shown, const std::string& label) {
        driver->TapText(shown);
        driver->Wait(0.6);
        for (int drags = 0; drags < 4 && !TileVisible(label); ++drags) {
            TestSupport::DragFinger(*driver, Vec2{800, 940}, Vec2{300, 940});
            driver->Wait(0.8);
        }
        driver->TapText(label);
        driver->Wait(0.6);
        if (Shows("BuyButton")) {
            // The larger grids are bought: the player has saved up for them.
            if (Persistence::Coins().Value() < 3000)
                CoinsManager::Add(3000, "GAME_COMPLETED", false);
            driver->Wait(0.2);
            driver->TapNode("BuyButton");
            driver->Wait(1.5);
        }
        Shot("size-" + label);
        driver->TapNode("SaveButton");
        driver->Wait(0.6);
    }
    bool TileVisible(const std::string& text) const {
        for (const auto& node : driver->Nodes())
            if (node.Text == text && node.Rect.X > 0 && node.Rect.X + node.Rect.Width < 1080)
                return true;
        return false;
    }
};

} // namespace

TEST_F(SosFlow, AFirstLaunchReachesTheGameAndFriendsPlayToAKnownWinner) {
    Launch();
    driver->TakeEvents();
    OpenAndPlay();
    EXPECT_EQ(FlowController::CurrentGameMode, GameMode::Standard2Player);
    ASSERT_EQ(Controller()->GridSize(), 5);
    driver->Wait(2.5); // the countdown
    bool reported = false;
    for (const Platform::EventSent& event : driver->TakeEvents())
        if (event.Name == "GAME_STARTED") {
            EXPECT_EQ(event.Params["SOS_BOARD_SIZE"], "BOARD_SIZE_5X5");
            reported = true;
        }
    EXPECT_TRUE(reported) << "the match-started event carries the size";
    ASSERT_TRUE(Running());
    Shot("5x5-start");

    // A tap beside the picker closes it; a letter passes the turn; a square with a letter takes no tap.
    const PlayerColor first = Current();
    driver->Tap(SquareCentre(2, 2));
    driver->Wait(0.2);
    ASSERT_TRUE(Shows("SButton"));
    Shot("picker");
    driver->Tap({540, 1900});
    driver->Wait(0.2);
    EXPECT_FALSE(Shows("SButton"));
    EXPECT_EQ(Current(), first);
    Write(2, 2, SosValue::S);
    EXPECT_NE(Current(), first);
    driver->Tap(SquareCentre(2, 2));
    driver->Wait(0.2);
    EXPECT_FALSE(Shows("SButton"));

    // Pause holds the match; restart from it gives a fresh, empty grid.
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("RestartButton", 2));
    driver->Wait(0.5);
    Shot("pause");
    driver->TapNode("RestartButton");
    ASSERT_TRUE(driver->UntilScene("Sos", 3));
    driver->Wait(3);
    ASSERT_TRUE(Running());
    ASSERT_EQ(Controller()->State()->FreeSquaresCount(), 25);

    driver->TakeSounds();
    const PlayerColor winner = PlayToKnownWinner();
    Shot("5x5-won");
    int taps = 0, points = 0;
    for (const Platform::SoundPlayed& sound : driver->TakeSounds()) {
        taps += sound.Name == "Tap1" || sound.Name == "Tap2";
        points += sound.Name == "PositiveFeedback";
    }
    EXPECT_EQ(taps, 2 * 25) << "the square's tap and the letter's";
    EXPECT_EQ(points, 1) << "the one line scored";
    ExpectResult(Title(winner));
    Shot("5x5-result");

    // A rematch keeps the grid.
    Rematch();
    driver->Wait(2.5);
    ASSERT_EQ(Controller()->GridSize(), 5);
    ExpectResult(Title(PlayToKnownWinner()));

    // A stored size that names none plays, and shows, the default's.
    driver->TapNode("MenuButton");
    ASSERT_TRUE(driver->UntilScene("HomeScene", 3));
    driver->Wait(1.5);
    CloseHomeOffers();
    SosPersistence::BoardSize().Set("BOARD_SIZE_12X12");
    OpenGame("SOS", GAME_ID);
    EXPECT_TRUE(ShowsText("5 x 5")) << "the size button shows the default's";
    PlayToMatch("Sos");
    EXPECT_EQ(Controller()->GridSize(), 5);
    EXPECT_EQ(SosPersistence::BoardSize().Value(), "BOARD_SIZE_12X12") << "the stored text is kept";
    bool logged = false;
    for (const Platform::LogLine& line : driver->TakeLog()) {
        EXPECT_NE(line.Level, "error") << line.Text;
        logged = logged || (line.Level == "warning" && line.Text.find("BOARD_SIZE_12X12") != std::string::npos);
    }
    EXPECT_TRUE(logged) << "the default is logged";
}

// Each larger grid chosen by touch on the game home (bought when it comes locked) and played to its known winner.
class SosSizes : public SosFlow, public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(SosSizes, ChosenOnTheGameHomeAndPlayedToAKnownWinner) {
    const auto [label, side] = GetParam();
    Launch();
    OpenGame("SOS", GAME_ID);
    driver->Wait(1);
    ChooseSize("5 x 5", label);
    EXPECT_EQ(SosOptions::CurrentSide(), side);
    PlayToMatch("Sos");
    driver->Wait(3);
    ASSERT_EQ(Controller()->GridSize(), side);
    Shot(std::string(label) + "-start");
    const PlayerColor winner = PlayToKnownWinner();
    Shot(std::string(label) + "-won");
    ExpectResult(Title(winner));
    driver->TapNode("MenuButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}

INSTANTIATE_TEST_SUITE_P(Boards, SosSizes,
                         ::testing::Values(std::pair{"6 x 6", 6}, std::pair{"7 x 7", 7}, std::pair{"9 x 9", 9}),
                         [](const auto& info) {
                             return std::to_string(info.param.second) + "x" + std::to_string(info.param.second);
                         });

TEST_F(SosFlow, TheBotPlaysRedAndBeatsAPlayerWhoWritesSIntoTheFirstEmptySquare) {
    Launch("BotButton");
    GamesPersistence::Get(GAME_ID).LastBotDifficulty.Set(BotDifficulty::Hard);
    OpenAndPlay();
    ASSERT_EQ(FlowController::CurrentGameMode, GameMode::StandardBot);
    SosGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetBotDifficulty(), BotDifficulty::Hard);
    int blueLetters = 0;
    for (int step = 0; step < 400 && !Shows("RematchButton"); ++step) {
        if (Running() && Current() == PlayerColor::Blue && controller->Grid->InputAllowed()) {
            const SosAi::Move first = FirstLegalMove(*controller->State());
            Write(first.Coord.x, first.Coord.y, SosValue::S);
            ++blueLetters;
            if (blueLetters == 6)
                Shot("bot-play");
        } else {
            driver->Wait(0.25);
        }
    }
    EXPECT_GE(blueLetters, 5);
    EXPECT_GT(controller->State()->GetScore(PlayerColor::Red), controller->State()->GetScore(PlayerColor::Blue));
    ExpectResult("BOT WINS!");
    Shot("bot-result");
    driver->TapNode("MenuButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}

TEST_F(SosFlow, ALeaguesMatchAgainstTheBotEndsInTheLeaguesResult) {
    Launch("LeaguesButton");
    OpenGame("SOS", GAME_ID);
    driver->Wait(1);
    driver->TapNode("PlayButton");
    driver->Wait(0.8);
    if (Shows("PlayButton") && driver->SceneName() != "SosLeagues")
        driver->TapNode("PlayButton"); // the slides'
    ASSERT_TRUE(driver->UntilScene("SosLeagues", 4));
    ASSERT_TRUE(driver->Until(driver->MakeCondition("node", "LeaguesPreGameDialog"), 2));
    Shot("leagues-pregame");
    SosGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    // The first match of the first league plays the Easy bot.
    EXPECT_EQ(controller->GetBotDifficulty(), BotDifficulty::Easy);
    for (int step = 0; step < 400 && !Shows("LeaguesGameOverDialog"); ++step) {
        if (Running() && Current() == PlayerColor::Blue && controller->Grid->InputAllowed()) {
            const SosAi::Move first = FirstLegalMove(*controller->State());
            Write(first.Coord.x, first.Coord.y, SosValue::O);
        } else {
            driver->Wait(0.25);
        }
    }
    ASSERT_TRUE(driver->UntilNode("LeaguesGameOverDialog", 5));
    EXPECT_TRUE(controller->State()->IsFull());
    driver->Wait(2);
    Shot("leagues-result");
}

TEST_F(SosFlow, RandomFingersOverMatchesLeaveNoErrorAndNoStuckMatch) {
    Launch();
    OpenAndPlay();
    // Fingers on the grid and its picker for a while; then the match goes on to its end by plain letters.
    EXPECT_NO_THROW(driver->Monkey({.Seconds = 25, .Fingers = 3, .Spare = {"PauseButton"}}));
    ASSERT_TRUE(BackIntoPlay("Sos"));
    if (Shows("SButton"))
        driver->Tap({540, 1900}); // the picker a finger left open
    driver->Wait(0.3);
    for (int letters = 0; letters < 30 && !Shows("RematchButton"); ++letters) {
        const SosAi::Move first = FirstLegalMove(*Controller()->State());
        if (first.Value == SosValue::None)
            break;
        Write(first.Coord.x, first.Coord.y, SosValue::O);
    }
    const PlayerColor winner = Controller()->State()->Winner();
    ExpectResult(winner == PlayerColor::None ? "DRAW!" : Title(winner));
    Rematch();
    // Anywhere in the match, the pause, restart, resume and rematch included, for a while; the match stays whole.
    EXPECT_NO_THROW(driver->Monkey({.Seconds = 25, .Fingers = 4, .Spare = {"QuitButton", "MenuButton"}}));
    driver->Wait(3);
    EXPECT_EQ(driver->SceneName(), "Sos");
    ASSERT_TRUE(BackIntoPlay("Sos"));
    if (Shows("SButton"))
        driver->Tap({540, 1900});
    driver->Wait(0.3);
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("QuitButton", 2));
    driver->Wait(0.5);
    driver->TapNode("QuitButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3)) << driver->SceneName();
}

// The largest grid at one screen shape per case: it lies wholly on the screen, every square is a thumb's size, and
// the pictures are written for people to look at when DUOMINO_SHOT_DIR is set.
class SosShapes : public SosFlow, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(SosShapes, TheLargestGridFitsAndItsSquaresTakeAThumb) {
    const auto [width, height] = GetParam();
    driver = std::make_unique<Platform::Driver>(Platform::DriverOptions{.Seed = 5, .Width = width, .Height = height});
    ASSERT_TRUE(driver->UntilScene("HomeScene", 20));
    const GameData* game = AppConfig::Instance().FindGameData(GAME_ID);
    ASSERT_NE(game, nullptr);
    SosPersistence::BoardSize().Set("BOARD_SIZE_9X9");
    FlowController::StartGame(*game, GameMode::Standard2Player);
    ASSERT_TRUE(driver->UntilScene("Sos", 3));
    driver->Wait(3);
    for (const auto& [r, c, value] : {std::tuple{4, 4, SosValue::S},
                                      {4, 5, SosValue::O},
                                      {4, 6, SosValue::S},
                                      {0, 0, SosValue::S},
                                      {8, 8, SosValue::O}})
        Write(r, c, value);
    driver->Wait(0.5);
    int squares = 0;
    for (const auto& node : driver->Nodes()) {
        if (node.Path.find("SosGrid") == std::string::npos)
            continue;
        EXPECT_GE(node.Rect.X, -1) << node.Path;
        EXPECT_GE(node.Rect.Y, -1) << node.Path;
        EXPECT_LE(node.Rect.X + node.Rect.Width, width + 1) << node.Path;
        EXPECT_LE(node.Rect.Y + node.Rect.Height, height + 1) << node.Path;
        if (node.Name == "Square") {
            ++squares;
            // 100 canvas units or more (the canvas is 1080 across a portrait phone): about 7 mm.
            const float unit = std::min(static_cast<float>(width) / 1080, static_cast<float>(height) / 1920);
            EXPECT_GE(std::min(node.Rect.Width, node.Rect.Height), 100 * unit) << node.Path;
        }
    }
    EXPECT_EQ(squares, 81);
    Shot("9x9-" + std::to_string(width) + "x" + std::to_string(height));
    driver->Tap(SquareCentre(0, 8));
    driver->Wait(0.3);
    Shot("9x9-picker-" + std::to_string(width) + "x" + std::to_string(height));
}

INSTANTIATE_TEST_SUITE_P(Shapes, SosShapes,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 2520}, std::pair{1440, 1920}));
