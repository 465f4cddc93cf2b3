// Air hockey from a first launch by real touches: the home list, the game's home screen and slides, a match between
// two friends, a match against the bot and a leagues match, each played to a known winner; pause, restart, rematch
// and quit; and random fingers over running matches.
#include "AirHockeyDriving.hpp"
#include "Support/HomeListNavigation.hpp"

#include "App/Games/AirHockey/AirHockeyConfig.hpp"
#include "Engine/Storage/SaveStore.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Engine/Ui/Theme.hpp"

#include <utility>
#include <vector>

using namespace AirHockeyTest;

namespace {

class AirHockeyFlow : public AirHockeyDriving {
protected:
    // A first launch with the mode picked in the first visit's dialog.
    void Launch(const std::string& modeButton) {
        GameFlow::Launch({.Seed = 5}, modeButton);
        CloseHomeOffers();
    }
    // From the home list into the match: the thumbnail (unlocking the game the first time, as it comes locked),
    // Play, then the bot level's and the slides' Play buttons when they open.
    void OpenAndPlay(const std::string& scene) {
        OpenGame("Air Hockey", GAME_ID);
        driver->Wait(1);
        PlayToMatch(scene);
        driver->Wait(0.3);
    }
    // Rematch from the result; returns once a fresh match runs at 0 : 0.
    void Rematch() {
        GameFlow::Rematch("AirHockey", [this] {
            return Controller() && State() == GameState::Started && Score(PlayerColor::Blue) == 0 &&
                   Score(PlayerColor::Red) == 0;
        });
    }
};

TEST_F(AirHockeyFlow, TwoFriendsPlayFromTheHomeToAKnownWinnerWithPauseAndRestart) {
    Launch("TwoPlayerButton");
    OpenAndPlay("AirHockey");
    EXPECT_EQ(FlowController::CurrentGameMode, GameMode::Standard2Player);
    EXPECT_TRUE(Shows("BlueInputButton"));
    EXPECT_TRUE(ShowsText("Hold here to move")) << "the hints show until the first touch";
    Shot("2p-start");

    // Both friends hold their paddles; the first touch hides each hint.
    Player blue{.Color = PlayerColor::Blue, .Plays = Style::Striker, .Finger = 0};
    Player red{.Color = PlayerColor::Red, .Plays = Style::Random, .Finger = 1, .FingerSpeed = 3};
    for (int frame = 0; frame < 90; ++frame)
        PlayFrame(blue, red);
    EXPECT_FALSE(ShowsText("Hold here to move"));
    Shot("2p-play");

    // Pause holds the puck where it is; resume gives the match back.
    Lift(blue);
    Lift(red);
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("ResumeButton", 2));
    const Vec2 held = Match().Puck->Position();
    driver->Wait(1);
    EXPECT_LT(glm::distance(held, Match().Puck->Position()), 0.001f) << "a paused table stands still";
    Shot("pause");
    driver->TapNode("ResumeButton");
    driver->Wait(0.6);
    EXPECT_EQ(State(), GameState::Started);

    // Restart from the pause: a fresh match at 0 : 0.
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("RestartButton", 2));
    driver->Wait(0.5);
    driver->TapNode("RestartButton");
    ASSERT_TRUE(driver->UntilScene("AirHockey", 3));
    driver->Wait(0.8);
    ASSERT_EQ(State(), GameState::Started);
    EXPECT_EQ(Score(PlayerColor::Blue) + Score(PlayerColor::Red), 0);

    // Blue drives the puck at Red's goal; Red's finger wanders slowly. Blue wins 3 goals to fewer.
    Player striker{.Color = PlayerColor::Blue, .Plays = Style::Striker, .Finger = 0};
    Player wanderer{.Color = PlayerColor::Red, .Plays = Style::Random, .Finger = 1, .FingerSpeed = 3};
    driver->TakeSounds();
    ASSERT_TRUE(PlayUntilOver(striker, wanderer, 180)) << Score(PlayerColor::Blue) << ":" << Score(PlayerColor::Red);
    EXPECT_EQ(Score(PlayerColor::Blue), 3);
    int paddleHits = 0;
    for (const auto& sound : driver->TakeSounds())
        paddleHits += sound.Name == "AirHockeyPaddleHit";
    EXPECT_GT(paddleHits, 0) << "the paddles' hits sound";
    Shot("2p-won");
    ExpectResult("BLUE WINS!");
    Shot("2p-result");

    // A rematch, then home.
    Rematch();
    driver->Wait(0.5);
    Player again{.Color = PlayerColor::Blue, .Plays = Style::Striker, .Finger = 0};
    Player idle{.Color = PlayerColor::Red, .Plays = Style::Idle, .Finger = 1};
    ASSERT_TRUE(PlayUntilOver(again, idle, 180));
    ExpectResult("BLUE WINS!");
    driver->TapNode("MenuButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}

TEST_F(AirHockeyFlow, TheBotPlaysRedAndBeatsAPlayerWhoNeverTouches) {
    Launch("BotButton");
    GamesPersistence::Get(GAME_ID).LastBotDifficulty.Set(BotDifficulty::Hard);
    OpenAndPlay("AirHockey");
    ASSERT_EQ(FlowController::CurrentGameMode, GameMode::StandardBot);
    EXPECT_FLOAT_EQ(Match().BotDifficulty, 1.0f);
    EXPECT_FALSE(ShowsText("Hold here to move") && Shows("RedInputButton")) << "no hint on the bot's side";
    Shot("bot-start");
    Player blue{.Color = PlayerColor::Blue, .Plays = Style::Idle};
    Player red{.Color = PlayerColor::Red, .Plays = Style::Idle, .Finger = 1};
    driver->Wait(4);
    Shot("bot-play");
    ASSERT_TRUE(PlayUntilOver(blue, red, 120)) << Score(PlayerColor::Blue) << ":" << Score(PlayerColor::Red);
    EXPECT_EQ(Score(PlayerColor::Red), 3);
    ExpectResult("BOT WINS!");
    Shot("bot-result");
    driver->TapNode("MenuButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}

TEST_F(AirHockeyFlow, LeaguesMatchesEndInTheLeaguesResultAndAdaptTheBotToTheLastResults) {
    Launch("LeaguesButton");
    driver->TakeLog();
    for (int match = 0; match < 2; ++match) {
        if (match > 0) {
            CloseHomeOffers();
            driver->Wait(0.5);
        }
        OpenAndPlay("AirHockeyLeagues");
        ASSERT_TRUE(driver->UntilNode("LeaguesPreGameDialog", 3));
        if (match == 0)
            Shot("leagues-pregame");
        ASSERT_TRUE(driver->Until({.Met = [this] { return State() == GameState::Started; }}, 8)) << "the match starts";
        // The first leagues match plays the initial difficulty; a loss steps the next one down, below 0 as recorded,
        // while the bot plays at 0.
        const float expected = match == 0 ? 0.0f : -0.11f;
        EXPECT_NEAR(Match().BotDifficulty, expected, 1e-5f);
        EXPECT_FLOAT_EQ(Match().Bot->Tuning().Difficulty, 0.0f);
        // The player holds the paddle still in front of the goal; the bot wins.
        Player blue{.Color = PlayerColor::Blue, .Plays = Style::Random, .FingerSpeed = 0};
        Player red{.Color = PlayerColor::Red, .Plays = Style::Idle, .Finger = 1};
        ASSERT_TRUE(PlayUntilOver(blue, red, 240)) << Score(PlayerColor::Blue) << ":" << Score(PlayerColor::Red);
        EXPECT_EQ(Score(PlayerColor::Red), 3) << "the bot wins";
        ASSERT_TRUE(driver->UntilNode("LeaguesGameOverDialog", 5));
        driver->Wait(1.5);
        if (match == 0)
            Shot("leagues-result");
        const auto& outcomes = AirHockeyPersistence::LeagueOutcomes().Value();
        ASSERT_EQ(outcomes.size(), static_cast<size_t>(match + 1));
        EXPECT_EQ(outcomes.back(), Leagues::LeaguesGameOutcome::Loss);
        EXPECT_NEAR(AirHockeyPersistence::BotDifficultiesPlayed().Value().back(), expected, 1e-5f);
        // Home from the leagues result.
        for (const char* button : {"BackButton", "MenuButton"})
            if (Shows(button)) {
                driver->TapNode(button);
                break;
            }
        ASSERT_TRUE(driver->UntilScene("HomeScene", 6)) << driver->SceneName();
        driver->Wait(1.5);
    }
    bool logged = false;
    for (const auto& line : driver->TakeLog())
        logged = logged || line.Text == "DDA: -0.11";
    EXPECT_TRUE(logged) << "the adapted difficulty is logged";
    // The save file "airhockey" holds both lists.
    for (const char* key : {"AIR_HOCKEY_LEAGUE_OUTCOMES", "AIR_HOCKEY_BOT_DIFF_PLAYED"}) {
        const Engine::Json* stored = Engine::SaveStore::Get(key, "airhockey");
        ASSERT_NE(stored, nullptr) << key;
        EXPECT_EQ(stored->size(), 2u) << key;
    }
}

TEST_F(AirHockeyFlow, RandomFingersOverMatchesLeaveNoErrorAndNoStuckMatch) {
    Launch("TwoPlayerButton");
    OpenAndPlay("AirHockey");
    // Fingers on the table only, for a while: the match runs on.
    EXPECT_NO_THROW(driver->Monkey({.Seconds = 40, .Fingers = 4, .Spare = {"PauseButton"}}));
    EXPECT_EQ(driver->SceneName(), "AirHockey");
    // Anywhere, pause, restart and resume included.
    EXPECT_NO_THROW(driver->Monkey({.Seconds = 30, .Fingers = 4, .Spare = {"QuitButton", "MenuButton"}}));
    driver->Wait(3);
    EXPECT_EQ(driver->SceneName(), "AirHockey");
    ASSERT_TRUE(BackIntoPlay("AirHockey"));
    ASSERT_EQ(State(), GameState::Started);
    // The match still plays to its end.
    Player blue{.Color = PlayerColor::Blue, .Plays = Style::Striker};
    Player red{.Color = PlayerColor::Red, .Plays = Style::Idle, .Finger = 1};
    const bool over = PlayUntilOver(blue, red, 240);
    Shot("after-monkey");
    ASSERT_TRUE(over) << Score(PlayerColor::Blue) << ":" << Score(PlayerColor::Red);
    // Then quit from a new match's pause: home.
    ExpectResult("BLUE WINS!");
    Rematch();
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("QuitButton", 2));
    driver->Wait(0.5);
    driver->TapNode("QuitButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}

// The table whole on every screen shape, from 9:21 to 3:4, and the HUD off it.
class AirHockeyShapes : public AirHockeyDriving, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    struct Area {
        Vec2 Min, Max;
        bool Overlaps(const Area& other) const {
            return Min.x < other.Max.x && other.Min.x < Max.x && Min.y < other.Max.y && other.Min.y < Max.y;
        }
    };
    // An element's rectangle in the world around the view's centre, with the lip drawn below its face.
    static Area Drawn(const Engine::Node& node, float lipBelow) {
        const Engine::Ui::Rect* rect = node.Get<Engine::Ui::Rect>();
        const auto corners = rect->WorldCorners();
        const Vec2 at{Engine::Camera::Main()->GetNode().WorldPosition()};
        Area area{Vec2(corners[0]) - at, Vec2(corners[2]) - at};
        area.Min.y -= lipBelow * (area.Max.x - area.Min.x) / rect->Width();
        return area;
    }
    // The bars, the pause button and the stands beside the table touch neither the table's rim nor its goal
    // housings, and stand on the screen (a bar's outer end tucks past the screen's side).
    static void ExpectClearOfTheTable(const std::vector<std::pair<const char*, Engine::Node*>>& pieces) {
        const Area body{{-(TableShape::HalfWidth + TableShape::Rim), -(TableShape::HalfHeight + TableShape::EndRim)},
                        {TableShape::HalfWidth + TableShape::Rim, TableShape::HalfHeight + TableShape::EndRim}};
        const float end = TableShape::HalfHeight + TableShape::PocketDepth + TableShape::Rim;
        const Area housings{{-TableShape::HousingHalfWidth, -end}, {TableShape::HousingHalfWidth, end}};
        const Engine::Camera& camera = *Engine::Camera::Main();
        const Area view{{-camera.HalfWidth(), -camera.HalfHeight}, {camera.HalfWidth(), camera.HalfHeight}};
        for (const auto& [name, node] : pieces) {
            ASSERT_NE(node, nullptr) << name;
            const Area drawn = Drawn(*node, Engine::Ui::Theme::Lip);
            EXPECT_FALSE(drawn.Overlaps(body)) << name << " over the table's rim";
            EXPECT_FALSE(drawn.Overlaps(housings)) << name << " over a goal's housing";
            EXPECT_GE(drawn.Min.y, view.Min.y) << name << " below the screen";
            EXPECT_LE(drawn.Max.y, view.Max.y) << name << " above the screen";
            EXPECT_TRUE(drawn.Min.x >= view.Min.x || drawn.Max.x <= view.Max.x) << name << " off both sides";
            EXPECT_GT(drawn.Max.x, view.Min.x + 0.5f) << name << " off the left";
            EXPECT_LT(drawn.Min.x, view.Max.x - 0.5f) << name << " off the right";
        }
    }
};

TEST_P(AirHockeyShapes, TheTableFitsTheScreen) {
    const auto [width, height] = GetParam();
    Start({.Seed = 5, .Width = width, .Height = height});
    for (GameMode mode : {GameMode::Standard2Player, GameMode::StandardBot}) {
        StartMatch(mode);
        driver->Wait(1.5);
        const float halfWidth = TableShape::HalfWidth + TableShape::Rim;
        const float halfHeight = TableShape::HalfHeight + TableShape::PocketDepth + TableShape::Rim;
        const Vec2 lowLeft = ToScreen({-halfWidth, -halfHeight}), highRight = ToScreen({halfWidth, halfHeight});
        EXPECT_GE(lowLeft.x, -1);
        EXPECT_LE(highRight.x, width + 1);
        EXPECT_LE(lowLeft.y, height + 1);
        EXPECT_GE(highRight.y, -1);
        AirHockeyGameController& match = Match();
        Engine::Node* pause = InScene<PauseButton>() ? &InScene<PauseButton>()->GetNode() : nullptr;
        std::vector<std::pair<const char*, Engine::Node*>> pieces = {
            {"Blue's bar", &match.PlayerBars->Get(PlayerColor::Blue)->GetNode()},
            {"the top bar", &match.PlayerBars->Get(PlayerColor::Red)->GetNode()},
            {"the pause button", pause}};
        // A shape with room beside the table dresses it with the stands; a narrow one shows none.
        const bool wide = width * 4 >= height * 3;
        for (const char* side : {"LeftStand", "RightStand"}) {
            Engine::Node* stand = Engine::SceneManager::Current().Root().FindDeep(side);
            ASSERT_NE(stand, nullptr);
            EXPECT_EQ(stand->ActiveInHierarchy(), wide) << side;
            if (wide)
                pieces.emplace_back(side, stand);
        }
        ExpectClearOfTheTable(pieces);
        Shot(std::string(mode == GameMode::StandardBot ? "bot-" : "2p-") + std::to_string(width) + "x" +
             std::to_string(height));
        FlowController::QuitGame();
        ASSERT_TRUE(driver->UntilScene("HomeScene", 3));
        driver->Wait(0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, AirHockeyShapes,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 2520}, std::pair{1440, 1920}));

} // namespace
