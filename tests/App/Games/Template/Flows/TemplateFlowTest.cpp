// The template game through the whole app: registered beside the catalog as a test's own game (players never see
// it), started through the match flow and played by real touches to a known winner, in both scenes' modes.
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Games/Template/Template.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/GameFlow.hpp"

#include <gtest/gtest.h>

namespace {

using namespace Zintworks::Duomino;
using Template::TemplateController;

class TemplateFlow : public TestSupport::GameFlow {
protected:
    TemplateFlow() : GameFlow("template-flow") {}

    // The app at home, and the template registered as a game of this process.
    const GameData& LaunchWithTheTemplate() {
        GameFlow::Launch({.Seed = 5}, "TwoPlayerButton");
        const GameData* game = AppConfig::Instance().FindGameData(Template::GAME_ID);
        if (!game)
            game = AppConfig::RegisterGame(Template::Describe());
        EXPECT_NE(game, nullptr);
        return *game;
    }

    bool UntilRunning(double seconds = 5) {
        for (int step = 0; step < seconds * 10 && !(driver->SceneName() == "Template" && MatchRunning()); ++step)
            driver->Wait(0.1);
        return driver->SceneName() == "Template" && MatchRunning();
    }

    static TemplateController* Controller() { return InScene<TemplateController>(); }
    void TapSeat(const char* area, int times) {
        for (int i = 0; i < times; ++i)
            driver->TapNode(area);
    }
};

TEST_F(TemplateFlow, TwoPlayersTapToAKnownWinnerThroughPauseAndRematch) {
    const GameData& game = LaunchWithTheTemplate();
    FlowController::StartGame(game, GameMode::Standard2Player);
    ASSERT_TRUE(UntilRunning());

    TapSeat("BlueTapArea", 12);
    TapSeat("RedTapArea", 19);
    ASSERT_NE(Controller(), nullptr);
    EXPECT_EQ(Controller()->Race().Taps(PlayerColor::Blue), 12);
    EXPECT_EQ(Controller()->Race().Taps(PlayerColor::Red), 19);

    // A tap while paused counts for nothing.
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("ResumeButton", 2));
    driver->Wait(0.5);
    driver->TapNode("ResumeButton");
    driver->Wait(0.6);
    EXPECT_EQ(Controller()->Race().Taps(PlayerColor::Blue), 12) << "the pause dialog took the tap";

    TapSeat("RedTapArea", 1);
    EXPECT_EQ(Controller()->Race().Winner(), PlayerColor::Red);
    TapSeat("BlueTapArea", 1);
    EXPECT_EQ(Controller()->Race().Taps(PlayerColor::Blue), 12) << "no tap counts once the race is won";
    ExpectResult("RED WINS!");

    Rematch("Template", [] { return Controller() && Controller()->Race().Taps(PlayerColor::Red) == 0; });
    ASSERT_TRUE(UntilRunning());
    TapSeat("BlueTapArea", 20);
    ExpectResult("BLUE WINS!");
    driver->TapNode("MenuButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}

TEST_F(TemplateFlow, TheBotBeatsAnIdlePlayerAndTapsFasterAtHard) {
    const GameData& game = LaunchWithTheTemplate();
    int taps[2] = {};
    for (BotDifficulty level : {BotDifficulty::Easy, BotDifficulty::Hard}) {
        // As the game home's level dialog leaves it.
        GamesPersistence::Get(Template::GAME_ID).LastBotDifficulty.Set(level);
        FlowController::StartBotGame(game, level);
        ASSERT_TRUE(UntilRunning());
        EXPECT_FALSE(Shows("RedTapArea")) << "the bot's half takes no touch";
        driver->Wait(2);
        ASSERT_NE(Controller(), nullptr);
        taps[level == BotDifficulty::Hard] = Controller()->Race().Taps(PlayerColor::Red);
        for (int step = 0; step < 40 && Controller() && Controller()->Race().Winner() == PlayerColor::None; ++step)
            driver->Wait(0.5);
        ASSERT_NE(Controller(), nullptr);
        EXPECT_EQ(Controller()->Race().Winner(), PlayerColor::Red);
        EXPECT_TRUE(driver->UntilNode("RematchButton", 10));
        driver->TapNode("MenuButton");
        ASSERT_TRUE(driver->UntilScene("HomeScene", 3));
        CloseHomeOffers();
    }
    EXPECT_GT(taps[1], taps[0]) << "Hard taps faster than Easy";
}

TEST_F(TemplateFlow, RandomFingersOverAMatchLeaveNoErrorAndNoStuckMatch) {
    const GameData& game = LaunchWithTheTemplate();
    FlowController::StartGame(game, GameMode::Standard2Player);
    ASSERT_TRUE(UntilRunning());
    // Fingers over the two halves and the bars until the result shows (the way out of the match is the pause's and
    // the result's, played in the first test).
    driver->Monkey({.Seconds = 8,
                    .Fingers = 3,
                    .Spare = {"PauseButton"},
                    .Until = driver->MakeCondition("node", "RematchButton")});
    ASSERT_EQ(driver->SceneName(), "Template");
    // Wherever the fingers left the race, it plays to its end.
    if (MatchRunning())
        TapSeat("BlueTapArea", 20);
    EXPECT_TRUE(driver->UntilNode("RematchButton", 8));
    ASSERT_NE(Controller(), nullptr);
    EXPECT_NE(Controller()->Race().Winner(), PlayerColor::None);
}

} // namespace
