// Chess through the whole app by real touches: from the home list to a two-player match that ends in a mate, and a
// bot match in which the bot beats a player who drags random legal moves, each to its result dialog.
#include "App/Core/App.hpp"
#include "App/Games/Chess/ChessGameController.hpp"
#include "ChessEngine/ChessTable.hpp"
#include "Engine/Core/Random.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/HomeListNavigation.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace Zintworks::Duomino;
using Chess::ChessGameController;
using ChessEngine::ChessColor;

class ChessFlow : public ::testing::Test {
protected:
    void SetUp() override { Start(1080, 1920); }
    void Start(int width, int height) {
        driver.reset();
        Platform::DriverOptions options;
        options.Seed = 5;
        options.Width = width;
        options.Height = height;
        driver = std::make_unique<Platform::Driver>(options);
        ASSERT_TRUE(driver->UntilScene(App::HomeSceneName, 20));
        driver->Wait(1);
    }
    void TearDown() override { driver.reset(); }

    std::optional<Platform::ScreenNode> Find(const std::string& name) const { return driver->FindNode(name); }
    // A drag from one square to another by its node's place on the screen.
    void Drag(const std::string& from, const std::string& to) {
        const auto a = Find(from), b = Find(to);
        ASSERT_TRUE(a && b) << from << to;
        TestSupport::DragFinger(*driver, a->Rect.Center(), b->Rect.Center(), 6, 2);
        driver->Wait(0.5);
    }
    // The first launch asks how to play; then the chess tile of that tab, and Play on the game's home.
    void OpenFromHome(const std::string& tab, const std::string& scene = "Chess") {
        driver->TapText("2 Players");
        driver->Wait(1);
        if (tab != "2 Players") {
            driver->TapText(tab);
            driver->Wait(1);
        }
        // The chess tile may lie further down the list: scroll until its title shows whole.
        const float height = static_cast<float>(driver->Options().Height);
        const float width = static_cast<float>(driver->Options().Width);
        std::optional<Platform::ScreenNode> tile;
        for (int scroll = 0; scroll < 8 && !tile; ++scroll) {
            for (const auto& node : driver->Nodes())
                if (node.Name == "Title" && node.Text == "Chess" && node.Rect.Y > height * 0.2f &&
                    node.Rect.Y + node.Rect.Height < height * 0.9f)
                    tile = node;
            if (tile)
                break;
            const Engine::Vec2 from{width / 2, height * 0.75f}, to{width / 2, height * 0.45f};
            driver->Touch(0, Engine::FingerEvent::Down, from);
            driver->RunFrames(1);
            for (int i = 1; i <= 10; ++i) {
                driver->Touch(0, Engine::FingerEvent::Move, from + (to - from) * (static_cast<float>(i) / 10.0f));
                driver->RunFrames(1);
            }
            driver->Touch(0, Engine::FingerEvent::Up, to);
            driver->Wait(1);
        }
        ASSERT_TRUE(tile) << "the chess tile on the home list";
        // A tap while the list still coasts only stops it: tap again where the tile came to rest.
        bool shown = false;
        for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
            driver->Wait(1);
            for (const auto& node : driver->Nodes())
                if (node.Name == "Title" && node.Text == "Chess")
                    tile = node;
            driver->Tap(tile->Rect.Center());
            shown = driver->UntilNode("PlayButton", 2);
        }
        ASSERT_TRUE(shown);
        // Play, and Play again on what may come first (the bot's level, the slides of a first match).
        for (int step = 0; step < 4 && driver->SceneName() != scene; ++step) {
            driver->Wait(0.6);
            std::optional<Platform::ScreenNode> play;
            for (const auto& node : driver->Nodes())
                if (node.Name == "PlayButton")
                    play = node;
            if (play)
                driver->Tap(play->Rect.Center());
            driver->UntilScene(scene, 1.5);
        }
    }
    // Plays the user's side (Blue) with a legal move that depends on the position alone, so that a match is the
    // same however long each step takes, until the match is over or the step limit.
    void PlayRandomly(int steps) {
        const auto pick = [](const std::string& fen, std::size_t count) {
            std::uint64_t hash = 1469598103934665603ull ^ 5u;
            for (const char c : fen)
                hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
            return static_cast<std::size_t>(hash % count);
        };
        for (int step = 0; step < steps; ++step) {
            ChessGameController* controller = ChessGameController::Instance;
            ASSERT_NE(controller, nullptr);
            if (controller->IsOver())
                return;
            ChessEngine::Instance& game = controller->Game();
            if (controller->SeatOf(game.turn) != PlayerColor::Blue) {
                driver->Wait(0.5);
                continue;
            }
            std::vector<std::pair<std::string, std::string>> options;
            for (const auto& piece : game.Table().Pieces()) {
                if (piece->Color != game.turn)
                    continue;
                for (const auto* tile : piece->GetValidMoves())
                    options.push_back({piece->GetTileIndex().GetTileID(), tile->GetTileIndex().GetTileID()});
                for (const auto& attack : piece->GetValidAttacks())
                    options.push_back(
                        {piece->GetTileIndex().GetTileID(), attack.moveToTile->GetTileIndex().GetTileID()});
            }
            ASSERT_FALSE(options.empty());
            const auto& [from, to] = options[pick(game.GenerateFENString(), options.size())];
            Drag(from, to);
        }
    }
    void ExpectNoErrors() {
        for (const auto& line : driver->TakeLog()) {
            // The match shell's start and result sounds are the shell's to make; their absence is its concern.
            if (line.Text.find("no sound named \"GameStart\"") != std::string::npos ||
                line.Text.find("no sound named \"StandardGameOver\"") != std::string::npos)
                continue;
            EXPECT_NE(line.Level, "error") << line.Text;
        }
    }

    std::unique_ptr<Platform::Driver> driver;
};

TEST_F(ChessFlow, FromTheHomeListTwoPlayersPlayToAMate) {
    OpenFromHome("2 Players");
    ASSERT_TRUE(driver->UntilScene("Chess", 10));
    ASSERT_TRUE(driver->UntilNode("e2", 5));
    driver->Wait(1);
    ASSERT_NE(ChessGameController::Instance, nullptr);
    const PlayerColor black = ChessGameController::Instance->SeatOf(ChessColor::Black);
    for (const char* move : {"f2f3", "e7e5", "g2g4", "d8h4"}) {
        const std::string m = move;
        Drag(m.substr(0, 2), m.substr(2, 2));
    }
    EXPECT_TRUE(driver->UntilText(black == PlayerColor::Blue ? "BLUE WINS!" : "RED WINS!", 5));
    ExpectNoErrors();
}

// Fingers everywhere, the pause button included, then the app sent away and back.
class ChessFlowMonkey : public ChessFlow, public ::testing::WithParamInterface<const char*> {};

TEST_P(ChessFlowMonkey, RandomFingersPauseAndTheBackgroundLeaveNoError) {
    const std::string tab = GetParam();
    OpenFromHome(tab);
    ASSERT_TRUE(driver->UntilScene("Chess", 10));
    driver->Wait(1);
    Platform::MonkeyOptions monkey;
    monkey.Seconds = 20;
    monkey.Fingers = 3;
    driver->Monkey(monkey);
    driver->Background();
    driver->Wait(2);
    driver->Foreground();
    driver->Wait(2);
    ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Modes, ChessFlowMonkey, ::testing::Values("2 Players", "Bot"));

// Pictures of a match in the app at 9:16, 9:21 and 3:4, with the seats' bars, a piece lifted and the last move
// highlighted, written to chess-match-WxH.png beside the test (or to $DUOMINO_SHOT_DIR) to be looked at.
class ChessFlowShape : public ChessFlow, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override { Start(GetParam().first, GetParam().second); }
};

TEST_P(ChessFlowShape, AMatchWithAPieceLifted) {
    const auto [width, height] = GetParam();
    OpenFromHome("2 Players");
    ASSERT_TRUE(driver->UntilScene("Chess", 10));
    ASSERT_TRUE(driver->UntilNode("e2", 5));
    driver->Wait(1);
    Drag("e2", "e4");
    Drag("c7", "c5");
    Drag("g1", "f3");
    const auto from = Find("d7"), to = Find("d5");
    ASSERT_TRUE(from && to);
    driver->Touch(0, Engine::FingerEvent::Down, from->Rect.Center());
    driver->RunFrames(2);
    driver->Touch(0, Engine::FingerEvent::Move, to->Rect.Center());
    driver->Wait(0.3);
    const char* dir = std::getenv("DUOMINO_SHOT_DIR");
    driver->Shot((dir ? std::string(dir) + "/" : std::string()) + "chess-match-" + std::to_string(width) + "x" +
                 std::to_string(height) + ".png");
    driver->Touch(0, Engine::FingerEvent::Up, to->Rect.Center());
    driver->Wait(0.5);
    ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Shapes, ChessFlowShape,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 2520}, std::pair{1440, 1920}));

TEST_F(ChessFlow, TheBotBeatsARandomPlayer) {
    OpenFromHome("Bot");
    ASSERT_TRUE(driver->UntilScene("Chess", 10));
    ASSERT_TRUE(driver->UntilNode("e2", 5));
    driver->Wait(1);
    PlayRandomly(2000);
    EXPECT_TRUE(driver->UntilText("BOT WINS!", 10));
    ExpectNoErrors();
}

// A leagues match from the Leagues tab: the pre-match dialog, a match against the league's bot, and the leagues
// result, whose table then stands on the game's home.
TEST_F(ChessFlow, ALeaguesMatchAgainstTheBotEndsInTheLeaguesResult) {
    OpenFromHome("Leagues", "ChessLeagues");
    ASSERT_TRUE(driver->UntilScene("ChessLeagues", 10)) << driver->SceneName();
    ASSERT_TRUE(driver->UntilNode("LeaguesPreGameDialog", 3));
    ASSERT_TRUE(driver->UntilNode("e2", 8));
    PlayRandomly(2000);
    ChessGameController* controller = ChessGameController::Instance;
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->IsOver());
    ASSERT_TRUE(driver->UntilNode("LeaguesGameOverDialog", 10));
    ExpectNoErrors();
}

} // namespace
