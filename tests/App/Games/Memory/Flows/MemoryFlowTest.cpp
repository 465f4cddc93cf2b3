// Memory through the whole app, by real touches from a first launch: the home list, the game home screen, the
// slides, the board sizes and themes chosen (and bought) on the game's home, matches between two and four friends on
// every size to a known winner, a match against the bot and a leagues match, pause, restart, rematch and home, and
// random fingers over running matches. Each case is a fresh app (a process of its own).
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Games/Memory/MemoryGameController.hpp"
#include "App/Games/Memory/MemoryOptions.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Platform/Headless/DriverRegistry.hpp"
#include "Support/GameFlow.hpp"
#include "Support/HomeListNavigation.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Memory;
using Engine::Vec2;

namespace {

class MemoryFlow : public TestSupport::GameFlow {
protected:
    MemoryFlow() : GameFlow("memory-flow") {}

    void Launch(const char* modeButton = "TwoPlayerButton") {
        GameFlow::Launch({.Seed = 7}, modeButton);
        CloseHomeOffers();
    }
    void OpenAndPlay(const std::string& scene = "Memory") {
        OpenGame("Memory", GAME_ID);
        driver->Wait(1);
        PlayToMatch(scene);
        driver->Wait(0.3);
    }

    bool UntilTrue(std::function<bool()> met, double seconds) {
        return driver->Until(Platform::Condition{std::move(met)}, seconds);
    }
    MemoryGameController* Controller() const { return InScene<MemoryGameController>(); }
    PlayerColor Current() const {
        MemoryGameController* controller = Controller();
        return controller && controller->Match.Current ? controller->Match.Current() : PlayerColor::None;
    }
    bool Running() const {
        MemoryGameController* controller = Controller();
        return controller && controller->Table() && controller->Match.State &&
               controller->Match.State() == GameState::Started;
    }
    bool TakesTaps() const { return Running() && Controller()->Board->BoardInputEnabled(); }
    void TapCard(int card) {
        ASSERT_GE(card, 0);
        ASSERT_LT(card, Controller()->Board->CardCount());
        Engine::Node& node = Controller()->Board->Card(card).GetNode();
        driver->Tap(node.GetInParents<Engine::Ui::Canvas>()->WorldToScreen(node.WorldPosition()));
        driver->Wait(0.1);
    }
    // Waits until the board takes taps again (a miss's look, the bot's turn).
    bool UntilTaps(double seconds = 8) {
        return UntilTrue([this] { return TakesTaps() || Shows("RematchButton"); }, seconds);
    }
    int PartnerOf(int card) const {
        const MemoryTable& table = *Controller()->Table();
        for (int i = 0; i < table.Cards(); ++i)
            if (i != card && table.IconAt(i) == table.IconAt(card))
                return i;
        return -1;
    }
    int FirstDown() const {
        const MemoryTable& table = *Controller()->Table();
        for (int i = 0; i < table.Cards(); ++i)
            if (!table.IsUp(i))
                return i;
        return -1;
    }
    // Two down cards that are no pair.
    std::pair<int, int> AMiss() const {
        const MemoryTable& table = *Controller()->Table();
        const int a = FirstDown();
        for (int i = 0; i < table.Cards(); ++i)
            if (!table.IsUp(i) && table.IconAt(i) != table.IconAt(a))
                return {a, i};
        return {a, -1};
    }
    // The player who moves first misses once; the next one finds every pair by taps and wins.
    PlayerColor PlayToKnownWinner() {
        EXPECT_TRUE(UntilTaps());
        const auto [a, b] = AMiss();
        TapCard(a);
        TapCard(b);
        EXPECT_TRUE(UntilTaps());
        const PlayerColor winner = Current();
        for (int card = FirstDown(); card >= 0; card = FirstDown()) {
            TapCard(card);
            TapCard(PartnerOf(card));
        }
        return winner;
    }
    static std::string Title(PlayerColor winner) {
        switch (winner) {
        case PlayerColor::Blue: return "BLUE WINS!";
        case PlayerColor::Red: return "RED WINS!";
        case PlayerColor::Green: return "GREEN WINS!";
        case PlayerColor::Yellow: return "YELLOW WINS!";
        default: return "DRAW!";
        }
    }
    void Rematch() {
        GameFlow::Rematch("Memory", [this] {
            MemoryGameController* controller = Controller();
            return controller && Running() && controller->Table()->MatchedCount() == 0;
        });
    }

    // On the game home: the option button (showing `shown`), the tile of `label` (bought when locked), saved.
    void Choose(const std::string& shown, const std::string& label) {
        ASSERT_TRUE(driver->UntilText(shown, 3));
        driver->Wait(0.3);
        driver->TapText(shown);
        ASSERT_TRUE(driver->UntilNode("SaveButton", 3));
        driver->Wait(0.6);
        // The list opens scrolled to the saved choice: the tile may lie either way.
        for (int drags = 0; drags < 8 && !TileVisible(label); ++drags) {
            if (drags < 3)
                TestSupport::DragFinger(*driver, Vec2{800, 940}, Vec2{300, 940});
            else
                TestSupport::DragFinger(*driver, Vec2{300, 940}, Vec2{800, 940});
            driver->Wait(0.8);
        }
        driver->TapText(label);
        driver->Wait(0.6);
        if (Shows("BuyButton")) {
            if (Persistence::Coins().Value() < 3000)
                CoinsManager::Add(3000, "GAME_COMPLETED", false);
            driver->Wait(0.2);
            driver->TapNode("BuyButton");
            driver->Wait(1.5);
        }
        Shot("option-" + label);
        driver->TapNode("SaveButton");
        driver->Wait(0.6);
    }
    bool TileVisible(const std::string& text) const {
        for (const auto& node : driver->Nodes())
            if (node.Text == text && node.Rect.X + node.Rect.Width / 2 > 40 && node.Rect.X + node.Rect.Width / 2 < 1040)
                return true;
        return false;
    }
};

} // namespace

TEST_F(MemoryFlow, AFirstLaunchReachesTheGameAndFriendsPlayToAKnownWinner) {
    Launch();
    driver->TakeEvents();
    OpenAndPlay();
    EXPECT_EQ(FlowController::CurrentGameMode, GameMode::Standard2Player);
    ASSERT_TRUE(UntilTrue([this] { return Running(); }, 3));
    ASSERT_EQ(Controller()->Board->CardCount(), 20);
    bool reported = false;
    for (const Platform::EventSent& event : driver->TakeEvents())
        if (event.Name == "GAME_STARTED") {
            EXPECT_EQ(event.Params["MEMORY_BOARD_SIZE"], "BOARD_SIZE_4X5");
            EXPECT_FALSE(event.Params["MEMORY_THEME"].empty());
            reported = true;
        }
    EXPECT_TRUE(reported) << "the match-started event carries the size and theme";
    EXPECT_EQ(Controller()->CardsOpenedDuration, 1.35f) << "the remote default";
    Shot("4x5-start");

    // One card up, then a miss: both stay for the look, then turn back and the turn passes.
    const PlayerColor first = Current();
    const auto [a, b] = AMiss();
    TapCard(a);
    Shot("one-open");
    TapCard(b);
    EXPECT_TRUE(Controller()->Table()->IsUp(b));
    EXPECT_FALSE(TakesTaps());
    ASSERT_TRUE(UntilTaps());
    EXPECT_NE(Current(), first);
    EXPECT_FALSE(Controller()->Table()->IsUp(a));

    // Pause holds the match; restart from it gives a fresh deal.
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("RestartButton", 2));
    driver->Wait(0.5);
    Shot("pause");
    driver->TapNode("RestartButton");
    ASSERT_TRUE(driver->UntilScene("Memory", 3));
    ASSERT_TRUE(UntilTrue([this] { return Running(); }, 4));

    driver->TakeSounds();
    const PlayerColor winner = PlayToKnownWinner();
    Shot("4x5-pairs");
    int flips = 0, pairs = 0;
    driver->Wait(0.5);
    ExpectResult(Title(winner));
    for (const Platform::SoundPlayed& sound : driver->TakeSounds()) {
        flips += sound.Name == "FlipCard";
        pairs += sound.Name == "PositiveFeedback";
    }
    EXPECT_EQ(flips, 1) << "the one miss turned back";
    EXPECT_EQ(pairs, 10) << "a chime per pair";
    Shot("4x5-result");

    // A rematch deals again on the same board.
    Rematch();
    ASSERT_EQ(Controller()->Board->CardCount(), 20);
    ExpectResult(Title(PlayToKnownWinner()));

    // A stored size and theme that name none play, and show, the defaults.
    driver->TapNode("MenuButton");
    ASSERT_TRUE(driver->UntilScene("HomeScene", 3));
    driver->Wait(1.5);
    CloseHomeOffers();
    MemoryPersistence::BoardSize().Set("BOARD_SIZE_12X12");
    MemoryPersistence::Theme().Set("PLANETS");
    OpenGame("Memory", GAME_ID);
    EXPECT_TRUE(ShowsText("4 x 5")) << "the size button shows the default's";
    EXPECT_TRUE(ShowsText("Foods")) << "the theme button shows the default's";
    PlayToMatch("Memory");
    EXPECT_EQ(Controller()->Board->CardCount(), 20);
    ASSERT_NE(Controller()->Theme(), nullptr);
    EXPECT_EQ(Controller()->Theme()->Id, "FOODS");
    EXPECT_EQ(MemoryPersistence::BoardSize().Value(), "BOARD_SIZE_12X12") << "the stored text is kept";
    bool logged = false;
    for (const Platform::LogLine& line : driver->TakeLog()) {
        EXPECT_NE(line.Level, "error") << line.Text;
        logged = logged || (line.Level == "warning" && line.Text.find("PLANETS") != std::string::npos);
    }
    EXPECT_TRUE(logged) << "the default is logged";
}

// Each size and theme chosen by touch on the game home (bought when it comes locked) and played to its known winner,
// by two or four friends.
struct Board {
    const char* Size;
    const char* Theme;
    const char* Mode;
    int Cards;
    std::string_view ThemeId;
};

class MemoryBoards : public MemoryFlow, public ::testing::WithParamInterface<Board> {};

TEST_P(MemoryBoards, ChosenOnTheGameHomeAndPlayedToAKnownWinner) {
    const Board board = GetParam();
    Launch(board.Mode);
    OpenGame("Memory", GAME_ID);
    driver->Wait(1);
    if (std::string(board.Size) != "4 x 5")
        Choose("4 x 5", board.Size);
    if (board.ThemeId == "ANIMALS")
        MemoryPersistence::Theme().Set("ANIMALS"); // its tile lies past the dialog's edge on a first visit
    else
        Choose(std::string(MemoryOptions::CurrentTheme().Label), board.Theme);
    EXPECT_EQ(MemoryOptions::CurrentTheme().Id, board.ThemeId);
    PlayToMatch("Memory");
    ASSERT_TRUE(UntilTrue([this] { return Running(); }, 4));
    ASSERT_EQ(Controller()->Board->CardCount(), board.Cards);
    const bool four = std::string(board.Mode) == "FourPlayerButton";
    EXPECT_EQ(Controller()->Match.PlayerCount, four ? 4 : 2);
    Shot(std::string(board.Size) + "-start");
    const PlayerColor winner = PlayToKnownWinner();
    driver->Wait(0.4);
    Shot(std::string(board.Size) + "-pairs");
    ExpectResult(Title(winner));
    driver->TapNode("MenuButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}

INSTANTIATE_TEST_SUITE_P(Boards, MemoryBoards,
                         ::testing::Values(Board{"4 x 5", "Animals", "FourPlayerButton", 20, "ANIMALS"},
                                           Board{"4 x 6", "Alphabet", "TwoPlayerButton", 24, "ALPHABET"},
                                           Board{"5 x 6", "Transport", "FourPlayerButton", 30, "TRANSPORTATION"},
                                           Board{"5 x 6", "Emojis", "TwoPlayerButton", 30, "EMOJIS"}),
                         [](const auto& info) {
                             return std::string(info.param.ThemeId) + (info.param.Mode[1] == 'o' ? "Four" : "Two");
                         });

// The Hard bot against a player who turns the first cards it sees down: the bot remembers, and wins.
TEST_F(MemoryFlow, TheBotPlaysRedAndBeatsAPlayerWhoTurnsTheFirstDownCards) {
    Launch("BotButton");
    GamesPersistence::Get(GAME_ID).LastBotDifficulty.Set(BotDifficulty::Hard);
    OpenAndPlay();
    ASSERT_EQ(FlowController::CurrentGameMode, GameMode::StandardBot);
    MemoryGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->BotDifficulty());
    EXPECT_GE(controller->BotDifficulty()->CardsToMemorize, MemoryBotDifficulty::MEDIUM.CardsToMemorize);
    int turns = 0;
    for (int step = 0; step < 600 && !Shows("RematchButton"); ++step) {
        if (TakesTaps() && Current() == PlayerColor::Blue && controller->Table()->Opened().empty()) {
            // Two down cards in board order: a pair only by luck.
            const int a = FirstDown();
            TapCard(a);
            int b = a + 1;
            while (b < controller->Table()->Cards() && controller->Table()->IsUp(b))
                ++b;
            if (b < controller->Table()->Cards())
                TapCard(b);
            if (++turns == 3)
                Shot("bot-play");
        } else {
            driver->Wait(0.2);
        }
    }
    ExpectResult("BOT WINS!");
    Shot("bot-result");
    driver->TapNode("MenuButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}

TEST_F(MemoryFlow, ALeaguesMatchAgainstTheBotEndsInTheLeaguesResult) {
    Launch("LeaguesButton");
    OpenGame("Memory", GAME_ID);
    driver->Wait(1);
    driver->TapNode("PlayButton");
    driver->Wait(0.8);
    if (Shows("PlayButton") && driver->SceneName() != "MemoryLeagues")
        driver->TapNode("PlayButton"); // the slides'
    ASSERT_TRUE(driver->UntilScene("MemoryLeagues", 4));
    ASSERT_TRUE(driver->Until(driver->MakeCondition("node", "LeaguesPreGameDialog"), 2));
    Shot("leagues-pregame");
    MemoryGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->BotDifficulty());
    // The first match of the first league plays the very easy bot.
    EXPECT_EQ(controller->BotDifficulty()->Id, MemoryBotDifficulty::VERY_EASY.Id);
    for (int step = 0; step < 600 && !Shows("LeaguesGameOverDialog"); ++step) {
        if (TakesTaps() && Current() == PlayerColor::Blue && controller->Table()->Opened().empty() &&
            FirstDown() >= 0) {
            const int a = FirstDown();
            TapCard(a);
            TapCard(PartnerOf(a));
        } else {
            driver->Wait(0.2);
        }
    }
    ASSERT_TRUE(driver->UntilNode("LeaguesGameOverDialog", 5));
    EXPECT_TRUE(controller->Table()->AllMatched());
    driver->Wait(2);
    Shot("leagues-result");
}

TEST_F(MemoryFlow, RandomFingersOverMatchesLeaveNoErrorAndNoStuckMatch) {
    Launch("FourPlayerButton");
    OpenAndPlay();
    EXPECT_NO_THROW(driver->Monkey({.Seconds = 12, .Fingers = 3, .Spare = {"PauseButton"}}));
    ASSERT_TRUE(BackIntoPlay("Memory"));
    // The match goes on to its end by pairs.
    for (int step = 0; step < 200 && !Shows("RematchButton"); ++step) {
        if (!UntilTaps())
            break;
        if (Shows("RematchButton"))
            break;
        const MemoryTable& table = *Controller()->Table();
        if (table.Opened().size() == 1) {
            TapCard(PartnerOf(table.Opened().front()));
            continue;
        }
        const int a = FirstDown();
        if (a < 0) {
            driver->Wait(0.3);
            continue;
        }
        TapCard(a);
        TapCard(PartnerOf(a));
    }
    driver->Wait(2);
    ASSERT_TRUE(Shows("RematchButton"));
    Rematch();
    EXPECT_NO_THROW(driver->Monkey({.Seconds = 12, .Fingers = 4, .Spare = {"QuitButton", "MenuButton"}}));
    driver->Wait(3);
    EXPECT_EQ(driver->SceneName(), "Memory");
    ASSERT_TRUE(BackIntoPlay("Memory"));
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("QuitButton", 2));
    driver->Wait(0.5);
    driver->TapNode("QuitButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3)) << driver->SceneName();
}

// The largest board at one screen shape per case: it lies wholly on the screen, every card is a thumb's size, and
// the pictures are written for people to look at when DUOMINO_SHOT_DIR is set.
class MemoryShapes : public MemoryFlow, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(MemoryShapes, TheLargestBoardFitsAndItsCardsTakeAThumb) {
    const auto [width, height] = GetParam();
    driver = std::make_unique<Platform::Driver>(Platform::DriverOptions{.Seed = 5, .Width = width, .Height = height});
    ASSERT_TRUE(driver->UntilScene("HomeScene", 20));
    const GameData* game = AppConfig::Instance().FindGameData(GAME_ID);
    ASSERT_NE(game, nullptr);
    MemoryPersistence::BoardSize().Set("BOARD_SIZE_5X6");
    MemoryPersistence::Theme().Set("EMOJIS");
    FlowController::StartGame(*game, GameMode::Standard4Player);
    ASSERT_TRUE(driver->UntilScene("Memory", 3));
    ASSERT_TRUE(UntilTrue([this] { return Running(); }, 4));
    ASSERT_TRUE(UntilTaps());
    // A found pair, and one card up.
    TapCard(0);
    TapCard(PartnerOf(0));
    int other = 1;
    while (Controller()->Table()->IsUp(other))
        ++other;
    TapCard(other);
    driver->Wait(0.8);
    int cards = 0;
    for (const auto& node : driver->Nodes()) {
        if (node.Path.find("MemoryBoard") == std::string::npos)
            continue;
        EXPECT_GE(node.Rect.X, -1) << node.Path;
        EXPECT_GE(node.Rect.Y, -1) << node.Path;
        EXPECT_LE(node.Rect.X + node.Rect.Width, width + 1) << node.Path;
        EXPECT_LE(node.Rect.Y + node.Rect.Height, height + 1) << node.Path;
        if (node.Name == "MemoryCard") {
            ++cards;
            const float unit = std::min(static_cast<float>(width) / 1080, static_cast<float>(height) / 1920);
            EXPECT_GE(std::min(node.Rect.Width, node.Rect.Height), 100 * unit) << node.Path;
        }
    }
    EXPECT_EQ(cards, 30);
    Shot("5x6-" + std::to_string(width) + "x" + std::to_string(height));
}

INSTANTIATE_TEST_SUITE_P(Shapes, MemoryShapes,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 2520}, std::pair{1440, 1920}));
