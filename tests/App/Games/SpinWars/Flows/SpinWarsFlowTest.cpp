// Spin wars through the whole app, by real touches from a first launch: the home list, the unlock, the game home
// and its slides, matches of two, three and four friends played to a known winner on every arena, the bot and a
// leagues match, and random fingers over running matches. Players steer only through their joysticks: the losers
// drive their tops off the arena and the winner keeps away. Each case is a fresh app (a process of its own).
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Games/SpinWars/SpinWars.hpp"
#include "App/Match/Game.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/GameFlow.hpp"
#include "Support/HomeListNavigation.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::SpinWars;
using Engine::Vec2;

namespace {

class SpinWarsFlow : public TestSupport::GameFlow {
protected:
    SpinWarsFlow() : GameFlow("spinwars-flow") {}

    // A first launch with the mode picked in the first visit's dialog and the list's pointer dismissed.
    void Launch(const char* modeButton = "TwoPlayerButton", int width = 1080, int height = 1920) {
        GameFlow::Launch({.Seed = 7, .Width = width, .Height = height}, modeButton);
    }

    // From the home list: the tile (unlocked the first time with the "Unlock" of its dialog), Play, and Play again on
    // what may come first (the bot's level, the slides), until the scene opens.
    void OpenAndPlay(const std::string& scene = "SpinWars") {
        OpenGame("Spin Wars", GAME_ID);
        driver->Wait(0.8);
        PlayToMatch(scene);
    }

    SpinWarsGameController* Controller() const { return InScene<SpinWarsGameController>(); }
    Vec2 PadCentre(int index) const {
        Engine::Node& pad = *Controller()->AllJoysticks[static_cast<std::size_t>(index)]->Background;
        Engine::Ui::Layout::Force();
        auto* canvas = pad.GetInParents<Engine::Ui::Canvas>();
        return canvas->WorldToScreen(Engine::Ui::RectOf(pad).WorldCenter());
    }
    void WaitForStart() {
        for (int tries = 0; tries < 100; ++tries) {
            const Game* game = Game::Instance();
            if (game && game->State() == GameState::Started)
                return;
            driver->Wait(0.1);
        }
        FAIL() << "the match did not start";
    }

    // Plays the running match so that `winner` is the last top spinning: every other seated human holds its
    // joystick away from the arena's centre, so its top drives off again after each respawn, while the winner
    // steers back to the middle. Returns how the match ended (its winner).
    PlayerColor PlayToWinner(PlayerColor winner, double within = 60) {
        WaitForStart();
        SpinWarsGameController* controller = Controller();
        if (!controller)
            return PlayerColor::None;
        // The match may report its end again after this returns (a survivor losing a spare life in the buffer).
        auto result = std::make_shared<std::optional<PlayerColor>>();
        controller->OnGameOver = [previous = controller->OnGameOver, result](PlayerColor colour) {
            if (!*result)
                *result = colour;
            previous(colour);
        };
        const std::optional<PlayerColor>& ended = *result;
        std::map<int, bool> held;
        std::map<int, Vec2> downAt;
        const double until = driver->Time() + within;
        while (!ended && driver->Time() < until) {
            for (std::size_t i = 0; i < controller->Players().size(); ++i) {
                SpinWarsPlayer& top = *controller->Players()[i];
                if (top.IsBot)
                    continue;
                const int finger = static_cast<int>(i);
                Vec2 want = top.PlayerColor == winner ? -top.Position() : top.Position();
                if (top.PlayerColor != winner && glm::length(want) < 0.2f)
                    want = Vec2(static_cast<float>(i) - 1.5f, i % 2 == 0 ? -1.0f : 1.0f);
                if (top.PlayerColor == winner && glm::length(want) < 0.6f)
                    want = Vec2(0);
                if (glm::length(want) < 1e-3f) {
                    if (held[finger])
                        driver->Touch(finger, Engine::FingerEvent::Up, downAt[finger]);
                    held[finger] = false;
                    continue;
                }
                if (!held[finger]) {
                    downAt[finger] = PadCentre(static_cast<int>(i));
                    driver->Touch(finger, Engine::FingerEvent::Down, downAt[finger]);
                    held[finger] = true;
                    continue;
                }
                const Vec2 d = glm::normalize(want);
                driver->Touch(finger, Engine::FingerEvent::Move, downAt[finger] + Vec2(d.x, -d.y) * 90.0f);
            }
            driver->RunFrames(3);
        }
        for (const auto& [finger, down] : held)
            if (down)
                driver->Touch(finger, Engine::FingerEvent::Up, downAt[finger]);
        driver->RunFrames(1);
        return ended.value_or(PlayerColor::None);
    }

    // Rematch from the result; returns when a fresh match is seated.
    void Rematch() {
        GameFlow::Rematch("SpinWars", [this] {
            const Game* game = Game::Instance();
            return Controller() && game && game->State() != GameState::Over;
        });
    }
    void Home() {
        for (int tries = 0; tries < 20 && !Shows("MenuButton"); ++tries) {
            if (Shows("Close"))
                driver->TapNode("Close");
            driver->Wait(0.5);
        }
        driver->TapNode("MenuButton");
        ASSERT_TRUE(driver->UntilScene("HomeScene", 3));
        driver->Wait(1.5);
        CloseHomeOffers();
        // The home comes back on the game's own screen: back to the list.
        if (Shows("BackButton")) {
            driver->TapNode("BackButton");
            driver->Wait(1);
        }
    }
    void QuitFromPause() {
        driver->TapNode("PauseButton");
        ASSERT_TRUE(driver->UntilNode("QuitButton", 2));
        driver->Wait(0.5);
        driver->TapNode("QuitButton");
        ASSERT_TRUE(driver->UntilScene("HomeScene", 3));
    }
};

const char* Wins(PlayerColor colour) {
    switch (colour) {
    case PlayerColor::Red: return "RED WINS!";
    case PlayerColor::Green: return "GREEN WINS!";
    case PlayerColor::Yellow: return "YELLOW WINS!";
    default: return "BLUE WINS!";
    }
}

} // namespace

TEST_F(SpinWarsFlow, TwoFriendsPlayRematchesToAKnownWinnerUntilEveryArenaIsPlayed) {
    Launch();
    CoinsManager::Add(2000, "GAME_COMPLETED", false);
    driver->TakeEvents();
    OpenAndPlay();
    std::set<std::string> arenas;
    bool reported = false;
    for (const Platform::EventSent& event : driver->TakeEvents())
        if (event.Name == "GAME_STARTED")
            reported = event.Params.contains("MAP_ID");
    WaitForStart();
    for (const Platform::EventSent& event : driver->TakeEvents())
        if (event.Name == "GAME_STARTED")
            reported = event.Params.contains("MAP_ID");
    EXPECT_TRUE(reported) << "the match-started event names the arena";
    Shot("2p-start");

    // Two friends, rematch after rematch until every arena has been played, the winner alternating.
    PlayerColor winner = PlayerColor::Red;
    for (int match = 0; match < 40 && arenas.size() < 5; ++match) {
        arenas.insert(Controller()->CurrentArena()->GetNode().Name());
        driver->TakeSounds();
        ASSERT_EQ(PlayToWinner(winner), winner) << "match " << match;
        if (match == 0) {
            int swooshes = 0;
            for (const Platform::SoundPlayed& sound : driver->TakeSounds())
                swooshes += sound.Name == "Swoosh1";
            EXPECT_GE(swooshes, 3) << "every fall sounds";
        }
        ExpectResult(Wins(winner));
        if (match == 0)
            Shot("2p-result");
        winner = winner == PlayerColor::Red ? PlayerColor::Blue : PlayerColor::Red;
        if (arenas.size() < 5)
            Rematch();
    }
    EXPECT_EQ(arenas.size(), 5u) << "every arena played";
    Home();
}

TEST_F(SpinWarsFlow, ThreeAndFourFriendsPlayFromTheirTabsToAKnownWinner) {
    Launch();
    const struct {
        const char* Tab;
        GameMode Mode;
        PlayerColor Winner;
    } seats[] = {{"ThreePlayersTabButton", GameMode::Standard3Player, PlayerColor::Green},
                 {"FourPlayersTabButton", GameMode::Standard4Player, PlayerColor::Yellow}};
    bool first = true;
    for (const auto& seat : seats) {
        if (!std::exchange(first, false))
            Home();
        driver->TapNode(seat.Tab);
        driver->Wait(1);
        Shot(std::string(seat.Tab) + "-home");
        OpenAndPlay();
        EXPECT_EQ(FlowController::CurrentGameMode, seat.Mode);
        EXPECT_EQ(static_cast<int>(Controller()->Players().size()), GameModeMethods::GetPlayerCount(seat.Mode));
        Shot(std::string(seat.Tab) + "-start");
        ASSERT_EQ(PlayToWinner(seat.Winner), seat.Winner) << seat.Tab;
        ExpectResult(Wins(seat.Winner));
    }
    Home();
}

TEST_F(SpinWarsFlow, TheBotPlaysRedAndRamsAPlayerWhoNeverSteersOffTheArena) {
    Launch("BotButton");
    CoinsManager::Add(2000, "GAME_COMPLETED", false);
    GamesPersistence::Get(GAME_ID).LastBotDifficulty.Set(BotDifficulty::Hard);
    OpenAndPlay();
    ASSERT_EQ(FlowController::CurrentGameMode, GameMode::StandardBot);
    SpinWarsGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->BotDifficulty, 1);
    EXPECT_TRUE(controller->Players()[1]->IsBot);
    EXPECT_FALSE(controller->AllJoysticks[1]->GetNode().ActiveSelf()) << "no stick for the bot";
    WaitForStart();
    driver->Wait(3);
    Shot("bot-play");
    ASSERT_TRUE(driver->UntilEvent("GAME_COMPLETED", 90));
    ExpectResult("BOT WINS!");
    Shot("bot-result");
    // The rematch seats the bot again.
    Rematch();
    EXPECT_TRUE(Controller()->Players()[1]->IsBot);
    WaitForStart();
    QuitFromPause();
}

TEST_F(SpinWarsFlow, ALeaguesMatchAgainstTheBotEndsInTheLeaguesResult) {
    Launch("LeaguesButton");
    CoinsManager::Add(2000, "GAME_COMPLETED", false);
    OpenAndPlay("SpinWarsLeagues");
    ASSERT_TRUE(driver->Until(driver->MakeCondition("node", "LeaguesPreGameDialog"), 3));
    Shot("leagues-pregame");
    SpinWarsGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    // The first match of the first league plays the slowest bot.
    EXPECT_FLOAT_EQ(controller->BotDifficulty, 0);
    // The human drives off three times: the bot, which stops while the human is away, is left spinning.
    ASSERT_EQ(PlayToWinner(PlayerColor::Red), PlayerColor::Red);
    ASSERT_TRUE(driver->UntilNode("LeaguesGameOverDialog", 6));
    driver->Wait(2);
    Shot("leagues-result");
}

TEST_F(SpinWarsFlow, RandomFingersPauseRestartAndQuitLeaveNoErrorAndNoStuckMatch) {
    Launch("FourPlayerButton");
    CoinsManager::Add(2000, "GAME_COMPLETED", false);
    OpenAndPlay();
    // Fingers on the joysticks and the arena, the pause spared: the match must end by itself (the meteor helps).
    Platform::MonkeyOptions play{.Seconds = 150, .Fingers = 4, .Spare = {"PauseButton"}};
    play.Until = driver->MakeCondition("node", "RematchButton");
    EXPECT_TRUE(driver->Monkey(play)) << "random steering ends the match";
    driver->Wait(1.5);
    Rematch();
    // Anywhere, the pause, restart, resume and rematch included; the match stays whole.
    EXPECT_NO_THROW(driver->Monkey({.Seconds = 40, .Fingers = 4, .Spare = {"QuitButton", "MenuButton"}}));
    driver->Wait(3);
    EXPECT_EQ(driver->SceneName(), "SpinWars");
    ASSERT_TRUE(BackIntoPlay("SpinWars"));
    // The app goes to the background mid-match and comes back: the match goes on; then quit from the pause.
    driver->Background();
    driver->Wait(1);
    driver->Foreground();
    driver->Wait(0.5);
    Shot("after-background");
    ASSERT_NE(Game::Instance(), nullptr);
    EXPECT_NE(Game::Instance()->State(), GameState::None);
    QuitFromPause();
}

// Every seat count at one screen shape per case: the joysticks, bars and arena lie on the screen, and pictures are
// written for people to look at when DUOMINO_SHOT_DIR is set.
class SpinWarsShapes : public SpinWarsFlow, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(SpinWarsShapes, EverySeatCountFitsTheScreen) {
    const auto [width, height] = GetParam();
    driver = std::make_unique<Platform::Driver>(Platform::DriverOptions{.Seed = 9, .Width = width, .Height = height});
    ASSERT_TRUE(driver->UntilScene("HomeScene", 20));
    const GameData* game = AppConfig::Instance().FindGameData(GAME_ID);
    ASSERT_NE(game, nullptr);
    for (GameMode mode : {GameMode::Standard2Player, GameMode::Standard4Player, GameMode::StandardBot}) {
        FlowController::StartGame(*game, mode);
        ASSERT_TRUE(driver->UntilScene("SpinWars", 3));
        WaitForStart();
        driver->Wait(0.3);
        for (const auto& node : driver->Nodes()) {
            if (node.Path.find("/Joystick") == std::string::npos || node.Path.find("/Ring") == std::string::npos)
                continue;
            EXPECT_GE(node.Rect.X, -1) << node.Path;
            EXPECT_GE(node.Rect.Y, -1) << node.Path;
            EXPECT_LE(node.Rect.X + node.Rect.Width, width + 1) << node.Path;
            EXPECT_LE(node.Rect.Y + node.Rect.Height, height + 1) << node.Path;
        }
        // The arena's picture lies wholly on the screen, clear of the pause button.
        const SpinWarsArena& arena = *Controller()->CurrentArena();
        const Engine::Camera* camera = Engine::Camera::Main();
        const Vec2 half = arena.SpriteRenderer->Size * 0.5f;
        const Vec2 low = camera->WorldToScreen(Engine::Vec3(-half.x, -half.y, 0));
        const Vec2 high = camera->WorldToScreen(Engine::Vec3(half.x, half.y, 0));
        EXPECT_GE(std::min(low.x, high.x), 0) << arena.GetNode().Name();
        EXPECT_LE(std::max(low.x, high.x), width) << arena.GetNode().Name();
        EXPECT_GE(std::min(low.y, high.y), 150) << arena.GetNode().Name();
        EXPECT_LE(std::max(low.y, high.y), height) << arena.GetNode().Name();
        Shot(std::string(ToString(mode)) + "-" + std::to_string(width) + "x" + std::to_string(height));
        FlowController::QuitGame();
        ASSERT_TRUE(driver->UntilScene("HomeScene", 3));
        driver->Wait(0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SpinWarsShapes,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 2520}, std::pair{1440, 1920}));
