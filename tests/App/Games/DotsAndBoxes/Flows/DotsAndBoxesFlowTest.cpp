// Dots and boxes through the whole app, by real touches from a first launch: the locked tile bought, the game home
// screen, the slides, friends playing every board size (each chosen and bought in the size dialog) to a known winner,
// a second finger that cannot draw the first one's line, the bot and the leagues to their results, a stored size
// that names none, and random fingers over running matches. Each case is a fresh app (a process of its own).
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Games/DotsAndBoxes/DotsAndBoxesGameController.hpp"
#include "App/Games/DotsAndBoxes/DotsAndBoxesOptions.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/GameFlow.hpp"
#include "Support/HomeListNavigation.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::DotsAndBoxes;
using Engine::Vec2;

namespace {

class DotsAndBoxesFlow : public TestSupport::GameFlow {
protected:
    DotsAndBoxesFlow() : GameFlow("dots-flow") {}

    // A first launch with the mode picked in the first visit's dialog; the player has saved up for the game.
    void Launch(const char* modeButton = "TwoPlayerButton", Platform::DriverOptions options = {.Seed = 5}) {
        GameFlow::Launch(options, modeButton);
        CoinsManager::Add(10000, "GAME_COMPLETED", false);
    }

    // The tile lies near the list's end: short drags bring it into view at rest, then it is opened (and bought).
    void OpenHome() {
        const float width = static_cast<float>(driver->Options().Width);
        const float height = static_cast<float>(driver->Options().Height);
        for (int drag = 0; drag < 30 && !TestSupport::WholeTile(*driver, "Dots and Boxes"); ++drag) {
            TestSupport::DragFinger(*driver, {width / 2, height * 0.7f}, {width / 2, height * 0.55f});
            driver->Wait(2);
        }
        OpenGame("Dots and Boxes", GAME_ID);
    }
    void OpenAndPlay() {
        OpenHome();
        driver->Wait(1);
        PlayToMatch("DotsAndBoxes");
        driver->Wait(0.5);
    }

    DotsAndBoxesGameController* Controller() const { return InScene<DotsAndBoxesGameController>(); }
    PlayerColor Current() const {
        DotsAndBoxesGameController* controller = Controller();
        return controller && controller->Match.Current ? controller->Match.Current() : PlayerColor::None;
    }
    Vec2 ScreenOf(Engine::Vec3 world) const {
        auto* canvas = Controller()->Board->GetNode().GetInParents<Engine::Ui::Canvas>();
        return canvas->WorldToScreen(world);
    }
    // The board's name of a line index.
    DotLine LineOf(int edge) const {
        const DState& state = *Controller()->State();
        for (int row = 0; row < state.Sizes.TableSize; ++row)
            for (int col = 0; col < state.Sizes.TableSize; ++col)
                for (const Axis axis : {Axis::Horizontal, Axis::Vertical})
                    if (state.EdgeOfDot(row, col, axis) == edge)
                        return {row, col, axis};
        ADD_FAILURE() << "no line " << edge;
        return {};
    }
    // A tap on the line, `off` spacings beside its middle (into the box below or right of it).
    void TapLine(DotLine line, float off = 0) {
        DotsAndBoxesBoard& board = *Controller()->Board;
        const float shift = off * board.Spacing();
        const Engine::Vec3 at = board.LineWorldPosition(line);
        const Engine::Vec3 beside = board.GetNode().TransformPoint(
            board.GetNode().InverseTransformPoint(at) +
            (line.LineAxis == Axis::Horizontal ? Engine::Vec3{0, -shift, 0} : Engine::Vec3{shift, 0, 0}));
        driver->Tap(ScreenOf(beside));
        driver->RunFrames(2);
    }

    // Both players draw the first free line by index, by touch, until the end. The winner is known beforehand: the
    // rules played over the same lines from the same first player.
    PlayerColor PlayFirstFreeLines() {
        DState expected = *Controller()->State();
        while (!expected.IsOver())
            expected.ConnectEdge(expected.FirstLegalMove());
        for (int step = 0; step < 200 && !Controller()->State()->IsOver(); ++step) {
            const int before = Controller()->State()->GetConnectedLinesCount();
            TapLine(LineOf(Controller()->State()->FirstLegalMove()));
            EXPECT_EQ(Controller()->State()->GetConnectedLinesCount(), before + 1) << "one tap, one line";
        }
        EXPECT_EQ(Controller()->State()->BlueScore, expected.BlueScore);
        EXPECT_EQ(Controller()->State()->RedScore, expected.RedScore);
        return expected.Winner();
    }
    static std::string ResultOf(PlayerColor winner) {
        return winner == PlayerColor::Blue ? "BLUE WINS!" : winner == PlayerColor::Red ? "RED WINS!" : "DRAW!";
    }

    bool Visible(const std::string& text) const {
        for (const auto& node : driver->Nodes())
            if (node.Text == text && node.Rect.X > 0 && node.Rect.X + node.Rect.Width < 1080)
                return true;
        return false;
    }
    // On the game home: the size button, the size's tile (the strip dragged to it), bought when locked, saved.
    void ChooseSize(const std::string& shown, const std::string& label) {
        driver->TapText(shown);
        driver->Wait(0.6);
        for (int drags = 0; drags < 8 && !Visible(label); ++drags) {
            driver->Touch(0, Engine::FingerEvent::Down, Vec2{800, 940});
            driver->RunFrames(1);
            for (float x = 760; x >= 560; x -= 40) {
                driver->Touch(0, Engine::FingerEvent::Move, Vec2{x, 940});
                driver->RunFrames(1);
            }
            driver->Touch(0, Engine::FingerEvent::Up);
            driver->Wait(0.8);
        }
        driver->TapText(label);
        driver->Wait(0.6);
        if (Shows("BuyButton")) {
            driver->TapNode("BuyButton");
            driver->Wait(1.5);
        }
        Shot("size-" + label);
        driver->TapNode("SaveButton");
        driver->Wait(0.6);
    }
};

// Every board size, chosen by touch, played by two friends to the winner the rules foretell.
class DotsAndBoxesSizes : public DotsAndBoxesFlow, public ::testing::WithParamInterface<int> {};

TEST_P(DotsAndBoxesSizes, FriendsPlayTheBoardToAKnownWinner) {
    const int n = GetParam();
    Launch();
    driver->TakeEvents();
    OpenHome();
    driver->Wait(1);
    const std::string label = std::to_string(n) + " x " + std::to_string(n);
    if (n != 5)
        ChooseSize("5 x 5", label);
    PlayToMatch("DotsAndBoxes");
    driver->Wait(0.5);
    ASSERT_EQ(Controller()->TableSize(), n);
    ASSERT_NE(Controller()->State(), nullptr) << "the first turn made the model";
    for (const Platform::EventSent& event : driver->TakeEvents())
        if (event.Name == "GAME_STARTED") {
            EXPECT_EQ(event.Params["DOTS_AND_BOXES_BOARD_SIZE"],
                      "BOARD_SIZE_" + std::to_string(n) + "X" + std::to_string(n));
        }
    Shot(label + "-start");

    if (n == 5) {
        // A second finger's press, slide and lift change nothing; the first finger's lift draws its own line.
        DotsAndBoxesBoard& board = *Controller()->Board;
        const DotLine first{0, 0, Axis::Horizontal}, second{3, 3, Axis::Vertical};
        const PlayerColor mover = Current();
        driver->Touch(0, Engine::FingerEvent::Down, ScreenOf(board.LineWorldPosition(first)));
        driver->RunFrames(1);
        driver->Touch(1, Engine::FingerEvent::Down, ScreenOf(board.LineWorldPosition(second)));
        driver->RunFrames(1);
        driver->Touch(1, Engine::FingerEvent::Move, ScreenOf(board.LineWorldPosition({2, 2, Axis::Vertical})));
        driver->RunFrames(1);
        EXPECT_EQ(board.Selected(), first) << "the first finger's line stays highlighted";
        driver->Touch(1, Engine::FingerEvent::Up);
        driver->RunFrames(2);
        EXPECT_EQ(Controller()->State()->GetConnectedLinesCount(), 0) << "the second finger drew nothing";
        // Sliding the first finger onto another line and lifting it draws that line.
        driver->Touch(0, Engine::FingerEvent::Move, ScreenOf(board.LineWorldPosition({1, 0, Axis::Horizontal})));
        driver->RunFrames(1);
        driver->Touch(0, Engine::FingerEvent::Up);
        driver->RunFrames(2);
        EXPECT_TRUE(board.IsDrawn({1, 0, Axis::Horizontal}));
        EXPECT_FALSE(board.IsDrawn(first));
        EXPECT_EQ(Controller()->LineColor(Controller()->State()->EdgeOfDot(1, 0, Axis::Horizontal)), mover);
        EXPECT_NE(Current(), mover) << "no box closed: the turn passed";
        // A drawn line takes no second tap; a press in the middle of a box names no line.
        TapLine({1, 0, Axis::Horizontal});
        driver->Tap(ScreenOf(board.BoxWorldPosition(2, 2)));
        driver->RunFrames(2);
        EXPECT_EQ(Controller()->State()->GetConnectedLinesCount(), 1);

        // Pause holds the board; restart gives a fresh one.
        driver->TapNode("PauseButton");
        ASSERT_TRUE(driver->UntilNode("RestartButton", 2));
        driver->Wait(0.5);
        Shot("pause");
        driver->TapNode("RestartButton");
        driver->Wait(1);
        ASSERT_TRUE(driver->UntilScene("DotsAndBoxes", 2));
        driver->Wait(0.5);
        ASSERT_EQ(Controller()->State()->GetConnectedLinesCount(), 0);
    }

    driver->TakeSounds();
    const PlayerColor winner = PlayFirstFreeLines();
    Shot(label + "-end");
    int taps = 0, boxes = 0;
    for (const Platform::SoundPlayed& sound : driver->TakeSounds()) {
        taps += sound.Name == "Tap1" || sound.Name == "Tap2";
        boxes += sound.Name == "PositiveFeedback";
    }
    const DState& state = *Controller()->State();
    EXPECT_GE(taps, state.Sizes.TotalLines) << "every line taps";
    EXPECT_GT(boxes, 0);
    ExpectResult(ResultOf(winner), label);
    Shot(label + "-result");
    if (n == 5) {
        GameFlow::Rematch("DotsAndBoxes", [this] {
            return Controller() && Controller()->State() && Controller()->State()->GetConnectedLinesCount() == 0 &&
                   MatchRunning();
        });
        EXPECT_EQ(Controller()->TableSize(), 5) << "the rematch keeps the board";
        driver->TapNode("PauseButton");
        ASSERT_TRUE(driver->UntilNode("QuitButton", 2));
        driver->Wait(0.5);
        driver->TapNode("QuitButton");
    } else {
        driver->TapNode("MenuButton");
    }
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}

INSTANTIATE_TEST_SUITE_P(Boards, DotsAndBoxesSizes, ::testing::Values(5, 6, 7, 8, 9));

TEST_F(DotsAndBoxesFlow, TheHardBotPlaysRedAndBeatsAPlayerWhoDrawsTheFirstFreeLine) {
    Launch("BotButton");
    GamesPersistence::Get(GAME_ID).LastBotDifficulty.Set(BotDifficulty::Hard);
    OpenAndPlay();
    ASSERT_EQ(FlowController::CurrentGameMode, GameMode::StandardBot);
    DotsAndBoxesGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->Difficulty(), BotDifficulty::Hard);
    int blueLines = 0;
    bool triedOnBotsTurn = false;
    for (int step = 0; step < 600 && !Shows("RematchButton"); ++step) {
        if (Current() == PlayerColor::Blue && controller->Board->LineButtonsEnabled() && MatchRunning() &&
            !controller->State()->IsOver()) {
            TapLine(LineOf(controller->State()->FirstLegalMove()));
            ++blueLines;
        } else {
            if (Current() == PlayerColor::Red && controller->BotThinking() && !triedOnBotsTurn) {
                // A finger on the bot's turn draws nothing.
                const int before = controller->State()->GetConnectedLinesCount();
                TapLine(LineOf(controller->State()->FirstLegalMove()));
                EXPECT_EQ(controller->State()->GetConnectedLinesCount(), before);
                EXPECT_EQ(Current(), PlayerColor::Red);
                triedOnBotsTurn = true;
                Shot("bot-thinking");
            }
            driver->Wait(0.2);
        }
    }
    EXPECT_GE(blueLines, 3);
    EXPECT_TRUE(triedOnBotsTurn);
    EXPECT_GT(controller->State()->RedScore, controller->State()->BlueScore);
    ExpectResult("BOT WINS!");
    Shot("bot-won");
}

TEST_F(DotsAndBoxesFlow, ALeaguesMatchAgainstTheBotEndsInTheLeaguesResult) {
    Launch("LeaguesButton");
    ASSERT_TRUE(TestSupport::ScrollToTile(*driver, "Dots and Boxes"));
    OpenHome();
    driver->Wait(1);
    driver->TapNode("PlayButton");
    driver->Wait(0.8);
    if (Shows("PlayButton") && driver->SceneName() != "DotsAndBoxesLeagues")
        driver->TapNode("PlayButton"); // the slides'
    ASSERT_TRUE(driver->UntilScene("DotsAndBoxesLeagues", 4));
    ASSERT_TRUE(driver->Until(driver->MakeCondition("node", "LeaguesPreGameDialog"), 2));
    Shot("leagues-pregame");
    DotsAndBoxesGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    // The first match of the first league plays the easy bot.
    EXPECT_EQ(controller->Difficulty(), BotDifficulty::Easy);
    for (int step = 0; step < 800 && !Shows("LeaguesGameOverDialog"); ++step) {
        if (Current() == PlayerColor::Blue && controller->Board->LineButtonsEnabled() && MatchRunning() &&
            controller->State() && !controller->State()->IsOver())
            TapLine(LineOf(controller->State()->FirstLegalMove()));
        else
            driver->Wait(0.2);
    }
    ASSERT_TRUE(driver->UntilNode("LeaguesGameOverDialog", 5));
    EXPECT_TRUE(controller->State()->IsOver());
    driver->Wait(2);
    Shot("leagues-result");
}

TEST_F(DotsAndBoxesFlow, AStoredSizeThatNamesNoneShowsAndPlaysTheDefault) {
    Launch();
    DotsAndBoxesPersistence::BoardSize().Set("BOARD_SIZE_12X12");
    OpenHome();
    driver->Wait(1);
    EXPECT_TRUE(ShowsText("5 x 5")) << "the size button shows the default's";
    PlayToMatch("DotsAndBoxes");
    driver->Wait(0.5);
    EXPECT_EQ(Controller()->TableSize(), 5);
    EXPECT_EQ(DotsAndBoxesPersistence::BoardSize().Value(), "BOARD_SIZE_12X12") << "the stored text is kept";
}

TEST_F(DotsAndBoxesFlow, RandomFingersOverMatchesLeaveNoErrorAndNoStuckMatch) {
    Launch();
    OpenAndPlay();
    // Random fingers on the board for a while (the last free lines are small targets for them), then the players
    // finish the match: it was never stuck.
    Platform::MonkeyOptions board{.Seconds = 30, .Fingers = 3, .Spare = {"PauseButton"}};
    board.Until = driver->MakeCondition("node", "RematchButton");
    driver->Monkey(board);
    EXPECT_GT(Controller()->State()->GetConnectedLinesCount(), 10) << "random taps draw lines";
    if (!Shows("RematchButton"))
        PlayFirstFreeLines();
    ASSERT_TRUE(driver->UntilNode("RematchButton", 6));
    driver->Wait(1.5);
    GameFlow::Rematch("DotsAndBoxes", [this] {
        return Controller() && Controller()->State() && Controller()->State()->GetConnectedLinesCount() == 0 &&
               MatchRunning();
    });
    // Anywhere in the match, the pause, restart, resume and rematch included; the match stays whole.
    EXPECT_NO_THROW(driver->Monkey({.Seconds = 25, .Fingers = 4, .Spare = {"QuitButton", "MenuButton"}}));
    driver->Wait(3);
    EXPECT_EQ(driver->SceneName(), "DotsAndBoxes");
    ASSERT_TRUE(BackIntoPlay("DotsAndBoxes"));
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("QuitButton", 2));
    driver->Wait(0.5);
    driver->TapNode("QuitButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3)) << driver->SceneName();
}

// The largest board at each screen shape: the board lies wholly on the screen, clear of the bars, and a tap a third
// of a spacing beside a line (a thumb's miss) still draws that line.
class DotsAndBoxesShapes : public DotsAndBoxesFlow, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(DotsAndBoxesShapes, NineByNineFitsAndTakesAThumb) {
    const auto [width, height] = GetParam();
    driver = std::make_unique<Platform::Driver>(Platform::DriverOptions{.Seed = 5, .Width = width, .Height = height});
    ASSERT_TRUE(driver->UntilScene("HomeScene", 20));
    const GameData* game = AppConfig::Instance().FindGameData(GAME_ID);
    ASSERT_NE(game, nullptr);
    DotsAndBoxesPersistence::BoardSize().Set("BOARD_SIZE_9X9");
    FlowController::StartGame(*game, GameMode::Standard2Player);
    ASSERT_TRUE(driver->UntilScene("DotsAndBoxes", 3));
    driver->Wait(1);
    ASSERT_EQ(Controller()->TableSize(), 9);
    const DotLine lines[] = {{0, 0, Axis::Horizontal}, {8, 7, Axis::Horizontal}, {4, 4, Axis::Vertical},
                             {0, 8, Axis::Vertical},   {7, 0, Axis::Vertical},   {3, 5, Axis::Horizontal}};
    for (const DotLine& line : lines) {
        TapLine(line, line.Row == 8 || line.Col == 8 ? -0.3f : 0.3f);
        EXPECT_TRUE(Controller()->Board->IsDrawn(line)) << line.Row << "," << line.Col;
    }
    // A spacing of the board is a thumb's width on the screen: a tenth of a phone's.
    DotsAndBoxesBoard& board = *Controller()->Board;
    const float spacing = ScreenOf(board.LineWorldPosition({0, 1, Axis::Horizontal})).x -
                          ScreenOf(board.LineWorldPosition({0, 0, Axis::Horizontal})).x;
    EXPECT_GE(spacing, 0.1f * static_cast<float>(std::min(width, height * 9 / 16)));
    driver->Wait(0.5);
    float barsBottom = 0, barsTop = static_cast<float>(height);
    for (const auto& node : driver->Nodes()) {
        if (node.Path.find("DotsAndBoxesBoard") != std::string::npos) {
            EXPECT_GE(node.Rect.X, -1) << node.Path;
            EXPECT_LE(node.Rect.X + node.Rect.Width, width + 1) << node.Path;
        }
        if (node.Name == "RedPlayerBar")
            barsBottom = std::max(barsBottom, node.Rect.Y + node.Rect.Height);
        if (node.Name == "BluePlayerBar")
            barsTop = std::min(barsTop, node.Rect.Y);
    }
    const auto slab = Find("Slab");
    ASSERT_TRUE(slab);
    EXPECT_GE(slab->Rect.Y, barsBottom - 1) << "clear of the top bars";
    EXPECT_LE(slab->Rect.Y + slab->Rect.Height, barsTop + 1) << "clear of the bottom bars";
    Shot("9x9-" + std::to_string(width) + "x" + std::to_string(height));
    FlowController::QuitGame();
    ASSERT_TRUE(driver->UntilScene("HomeScene", 3));
}

INSTANTIATE_TEST_SUITE_P(Shapes, DotsAndBoxesShapes,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 2520}, std::pair{1440, 1920}));

} // namespace
