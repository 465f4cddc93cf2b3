// From the game home screen to the match by real touches: Play in every mode, the bot level and its face, the slides
// before a first match, the screen's own motion, the unlock dialog and the option dialogs.
#include "App/Home/GameHome/BotDifficulty.hpp"
#include "App/Home/GameHome/GameHomeFixture.hpp"

using namespace GameHomeTest;

TEST_F(GameHomeFlow, PlayStartsTheMatchOfTheShownGameAndMode) {
    const GameData* game = AppConfig::RegisterGame(TestGame("GH_PLAIN"));
    ASSERT_NE(game, nullptr);
    Start();
    GameHomeScreen* screen = Open(*game, GameMode::Standard2Player);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(Shows("HowToPlayButton")) << "a game without slides has no slides button";
    EXPECT_FALSE(Shows("CustomizationsContent")) << "a game without options has no option area";
    driver->TapNode("PlayButton");
    ASSERT_TRUE(driver->UntilScene("GH_PLAINScene", 2));
    EXPECT_EQ(FlowController::CurrentGameMode, GameMode::Standard2Player);
    EXPECT_EQ(GamesPersistence::Get("GH_PLAIN").GameStarts.Value(), 1);
    ExpectNoErrors();
}
