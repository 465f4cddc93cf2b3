// Number memory through the whole app, by real touches from a first launch: the locked tile unlocked, the slides,
// friends (two and four) typing on their keypads to a known winner, players put out with the turn passing to the one
// who followed, a match against the bot and a leagues match, pause and restart, and random fingers over running
// matches. Each case is a fresh app (a process of its own).
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Games/NumberMemory/NumberMemory.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/GameFlow.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::NumberMemory;

namespace {

class NumberMemoryFlow : public TestSupport::GameFlow {
protected:
    NumberMemoryFlow() : GameFlow("number-memory-flow") {}

    void Launch(const char* modeButton = "TwoPlayerButton") {
        GameFlow::Launch({.Seed = 7}, modeButton);
        CloseHomeOffers();
    }
    void OpenAndPlay(const std::string& scene = "NumberMemory") {
        OpenGame("Number Memory", GAME_ID);
        driver->Wait(1);
        PlayToMatch(scene);
        driver->Wait(0.3);
    }

    NumberMemoryGameController* Controller() const { return InScene<NumberMemoryGameController>(); }
    PlayerColor Current() const {
        NumberMemoryGameController* controller = Controller();
        return controller && controller->Match.Current ? controller->Match.Current() : PlayerColor::None;
    }
    // Waits until a person's keypad is open, or the match ends.
    bool UntilTyping(double seconds = 12) {
        for (double waited = 0; waited < seconds; waited += 0.1) {
            NumberMemoryGameController* controller = Controller();
            if (Shows("RematchButton") || Shows("LeaguesGameOverDialog") ||
                (controller && controller->Typing() && controller->KeyboardOf(Current())->Shown()))
                return true;
            driver->Wait(0.1);
        }
        return false;
    }
    // Types the number by its keys, one digit off when `wrong`, then enter.
    void Answer(bool wrong) {
        ASSERT_TRUE(UntilTyping());
        const std::vector<int> hidden = Controller()->HiddenNumber();
        for (std::size_t i = 0; i < hidden.size(); ++i) {
            const int digit = wrong && i + 1 == hidden.size() ? (hidden[i] + 3) % 10 : hidden[i];
            driver->TapNode("Key" + std::to_string(digit));
            driver->Wait(0.1);
        }
        driver->TapNode("KeyEnter");
        driver->Wait(0.2);
    }
    static std::string Title(PlayerColor winner) {
        std::string name = ToString(winner);
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return name + " WINS!";
    }
};

} // namespace

TEST_F(NumberMemoryFlow, AFirstLaunchUnlocksTheGameAndTwoFriendsPlayToAKnownWinner) {
    Launch();
    OpenGame("Number Memory", GAME_ID);
    driver->Wait(1);
    // The slides, one after another, from the game's home.
    driver->TapNode("HowToPlayButton");
    ASSERT_TRUE(driver->UntilNode("HowToPlayDialog", 3));
    for (int slide = 0; slide < 3; ++slide) {
        driver->Wait(0.8);
        Shot("slide-" + std::to_string(slide));
        if (slide < 2)
            driver->TapNode("NextButton");
    }
    driver->TapNode("PlayButton");
    driver->Wait(0.8);
    PlayToMatch("NumberMemory");
    driver->Wait(0.3);
    ASSERT_EQ(FlowController::CurrentGameMode, GameMode::Standard2Player);
    NumberMemoryGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->HiddenNumber().empty()) << "nothing shows before the count ends";
    for (int frame = 0; frame < 400 && controller->HiddenNumber().empty(); ++frame)
        driver->RunFrames(1); // the count
    ASSERT_EQ(controller->HiddenNumber().size(), 4u) << "the first number has four digits";
    EXPECT_NE(controller->HiddenNumber()[0], 0);
    EXPECT_FLOAT_EQ(controller->Timer->Time, 1.9f);
    EXPECT_FALSE(controller->Typing()) << "keys wait for the show time";
    Shot("showing");

    // Keys pressed while the number shows do nothing; after it the current player's keypad opens.
    const PlayerColor first = Current();
    ASSERT_TRUE(UntilTyping());
    Shot("typing");
    driver->TapNode("KeyBackspace");
    driver->TapNode("KeyEnter");
    driver->Wait(0.3);
    EXPECT_FALSE(controller->Checking()) << "enter with an incomplete answer only sounds";

    // Pause holds the match; restart gives a fresh one.
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("RestartButton", 2));
    driver->Wait(0.5);
    Shot("pause");
    driver->TapNode("RestartButton");
    ASSERT_TRUE(driver->UntilScene("NumberMemory", 3));
    driver->Wait(3);
    controller = Controller();
    ASSERT_NE(controller, nullptr);
    const PlayerColor starter = Current();

    // The first player answers right, and the number grows; the other fails it and the first wins.
    Answer(false);
    ASSERT_TRUE(UntilTyping());
    EXPECT_EQ(controller->HiddenNumber().size(), 5u);
    EXPECT_FLOAT_EQ(controller->Timer->Time, 3.0f);
    EXPECT_NE(Current(), starter);
    Answer(true);
    driver->Wait(0.8);
    Shot("wrong");
    EXPECT_TRUE(Shows("NumberMemoryOut")) << "the player put out sees why";
    ExpectResult(Title(starter));
    Shot("result");
    (void)first;
}

TEST_F(NumberMemoryFlow, FourFriendsArePutOutOneByOneAndTheTurnGoesToWhoFollowed) {
    Launch("FourPlayerButton");
    OpenAndPlay();
    ASSERT_EQ(FlowController::CurrentGameMode, GameMode::Standard4Player);
    driver->Wait(2.8);
    NumberMemoryGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    const std::vector<PlayerColor> seats = controller->Match.Seats();
    ASSERT_EQ(seats.size(), 4u);
    const PlayerColor winner = Current();
    Answer(false);
    // Each of the next three fails the same number; after each, the one who followed plays it.
    for (int out = 0; out < 3; ++out) {
        ASSERT_TRUE(UntilTyping());
        const std::vector<PlayerColor> left = controller->Match.Seats();
        const int index = controller->Match.CurrentIndex();
        EXPECT_EQ(left.size(), 4u - out);
        const PlayerColor failing = Current();
        EXPECT_NE(failing, winner);
        const std::size_t length = controller->HiddenNumber().size();
        if (out == 0)
            Shot("four-typing");
        Answer(true);
        if (out == 2)
            break;
        const PlayerColor follower = left[static_cast<std::size_t>((index + 1) % static_cast<int>(left.size()))];
        ASSERT_TRUE(UntilTyping());
        EXPECT_EQ(Current(), follower) << "after " << ToString(failing) << " went";
        EXPECT_EQ(controller->HiddenNumber().size(), length) << "the same number again";
    }
    EXPECT_EQ(controller->Out().size(), 2u);
    ExpectResult(Title(winner));
    Shot("four-result");
}

TEST_F(NumberMemoryFlow, TheBotBeatsAPlayerWhoTypesAtRandom) {
    Launch("BotButton");
    GamesPersistence::Get(GAME_ID).LastBotDifficulty.Set(BotDifficulty::Easy);
    OpenAndPlay();
    ASSERT_EQ(FlowController::CurrentGameMode, GameMode::StandardBot);
    NumberMemoryGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_GE(controller->FailLength(), 5);
    EXPECT_LE(controller->FailLength(), 6);
    Engine::Random rng(2);
    for (int turn = 0; turn < 10 && !Shows("RematchButton"); ++turn) {
        if (!UntilTyping(15) || Shows("RematchButton"))
            break;
        if (turn == 0)
            Shot("bot-typing");
        for (std::size_t i = 0; i < controller->HiddenNumber().size(); ++i) {
            driver->TapNode("Key" + std::to_string(rng.Range(0, 10)));
            driver->Wait(0.1);
        }
        driver->TapNode("KeyEnter");
        driver->Wait(0.3);
    }
    ExpectResult("BOT WINS!", "", 10);
    driver->TapNode("MenuButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}

TEST_F(NumberMemoryFlow, ALeaguesBotFailsAtItsLengthAndThePlayerWins) {
    Launch("LeaguesButton");
    OpenGame("Number Memory", GAME_ID);
    driver->Wait(1);
    driver->TapNode("PlayButton");
    driver->Wait(0.8);
    if (Shows("PlayButton") && driver->SceneName() != "NumberMemoryLeagues")
        driver->TapNode("PlayButton"); // the slides'
    ASSERT_TRUE(driver->UntilScene("NumberMemoryLeagues", 4));
    NumberMemoryGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    // The first match of the first league: the bot fails the first number of five digits.
    EXPECT_EQ(controller->FailLength(), 5);
    for (int turn = 0; turn < 6 && !Shows("LeaguesGameOverDialog"); ++turn) {
        if (!UntilTyping(20) || Shows("LeaguesGameOverDialog"))
            break;
        Answer(false);
    }
    ASSERT_TRUE(driver->UntilNode("LeaguesGameOverDialog", 8));
    EXPECT_LE(controller->HiddenNumber().size(), 6u);
    driver->Wait(2);
    Shot("leagues-result");
}

TEST_F(NumberMemoryFlow, RandomFingersOverMatchesLeaveNoErrorAndNoStuckMatch) {
    Launch("ThreePlayerButton");
    OpenAndPlay();
    EXPECT_NO_THROW(driver->Monkey({.Seconds = 15, .Fingers = 3, .Spare = {"PauseButton"}}));
    ASSERT_TRUE(BackIntoPlay("NumberMemory"));
    // The match goes on to its end by wrong answers.
    for (int turn = 0; turn < 8 && !Shows("RematchButton"); ++turn) {
        if (!UntilTyping(20) || Shows("RematchButton"))
            break;
        Answer(true);
    }
    ASSERT_TRUE(Controller()->Over());
    ExpectResult(Title(Controller()->Winner()), "", 5);
    // Anywhere, the pause, restart, resume and rematch included; the match stays whole.
    EXPECT_NO_THROW(driver->Monkey({.Seconds = 15, .Fingers = 4, .Spare = {"QuitButton", "MenuButton"}}));
    driver->Wait(3);
    EXPECT_EQ(driver->SceneName(), "NumberMemory");
    ASSERT_TRUE(BackIntoPlay("NumberMemory"));
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("QuitButton", 2));
    driver->Wait(0.5);
    driver->TapNode("QuitButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3)) << driver->SceneName();
}

// Four players at one screen shape per case: both keypads and displays lie wholly on the screen, clear of the bars
// and the pause button, every key takes a thumb, and the pictures are written for people to look at when
// DUOMINO_SHOT_DIR is set.
class NumberMemoryShapes : public NumberMemoryFlow, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(NumberMemoryShapes, KeypadsAndDisplaysFitAndStayClearOfTheChrome) {
    const auto [width, height] = GetParam();
    driver = std::make_unique<Platform::Driver>(Platform::DriverOptions{.Seed = 5, .Width = width, .Height = height});
    ASSERT_TRUE(driver->UntilScene("HomeScene", 20));
    const GameData* game = AppConfig::Instance().FindGameData(GAME_ID);
    ASSERT_NE(game, nullptr);
    FlowController::StartGame(*game, GameMode::Standard4Player);
    ASSERT_TRUE(driver->UntilScene("NumberMemory", 3));
    const std::string shape = std::to_string(width) + "x" + std::to_string(height);
    for (int frame = 0; frame < 400 && Controller()->HiddenNumber().empty(); ++frame)
        driver->RunFrames(1);
    driver->Wait(0.4);
    Shot("showing-" + shape);
    // Both halves: one seat of each side types.
    for (int side = 0; side < 2; ++side) {
        ASSERT_TRUE(UntilTyping());
        const std::vector<int> hidden = Controller()->HiddenNumber();
        driver->TapNode("Key" + std::to_string(hidden[0]));
        driver->TapNode("Key" + std::to_string(hidden[1]));
        driver->Wait(0.3);
        std::vector<Platform::ScreenNode> chrome, play;
        for (const auto& node : driver->Nodes()) {
            if (node.Path.find("NumberMemoryPlay") != std::string::npos &&
                (node.Name.rfind("Key", 0) == 0 || node.Name == "NumberMemoryWell"))
                play.push_back(node);
            const bool bar = node.Name.size() > 9 && node.Name.compare(node.Name.size() - 9, 9, "PlayerBar") == 0;
            if (node.Name == "PauseButton" || bar)
                chrome.push_back(node);
        }
        const float unit = std::min(static_cast<float>(width) / 1080, static_cast<float>(height) / 1920);
        int keys = 0;
        for (const auto& node : play) {
            EXPECT_GE(node.Rect.X, -1) << node.Path;
            EXPECT_GE(node.Rect.Y, -1) << node.Path;
            EXPECT_LE(node.Rect.X + node.Rect.Width, width + 1) << node.Path;
            EXPECT_LE(node.Rect.Y + node.Rect.Height, height + 1) << node.Path;
            if (node.Name.rfind("Key", 0) == 0) {
                ++keys;
                EXPECT_GE(std::min(node.Rect.Width, node.Rect.Height), 100 * unit) << node.Path;
            }
            for (const auto& other : chrome) {
                const bool apart = node.Rect.X + node.Rect.Width <= other.Rect.X + 2 ||
                                   other.Rect.X + other.Rect.Width <= node.Rect.X + 2 ||
                                   node.Rect.Y + node.Rect.Height <= other.Rect.Y + 2 ||
                                   other.Rect.Y + other.Rect.Height <= node.Rect.Y + 2;
                EXPECT_TRUE(apart) << node.Path << " under " << other.Path;
            }
        }
        EXPECT_EQ(keys, 12) << "one keypad open";
        Shot("typing-" + std::to_string(side) + "-" + shape);
        // A right answer passes the turn; play on until the other side types.
        const PlayerColor typing = Current();
        const bool top = typing == PlayerColor::Red || typing == PlayerColor::Yellow;
        for (int turn = 0; turn < 4; ++turn) {
            ASSERT_TRUE(UntilTyping());
            Answer(false);
            ASSERT_TRUE(UntilTyping());
            const bool nowTop = Current() == PlayerColor::Red || Current() == PlayerColor::Yellow;
            if (nowTop != top)
                break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, NumberMemoryShapes,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 2520}, std::pair{1440, 1920}));
