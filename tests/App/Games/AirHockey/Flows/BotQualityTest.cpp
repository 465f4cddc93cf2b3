// The bot's play in whole matches by real touches: it beats a player who never touches the table and one whose
// finger wanders at random, and a modest striker does better against Easy than against Hard.
#include "AirHockeyDriving.hpp"

#include <cstdio>

using namespace AirHockeyTest;

namespace {

class AirHockeyBotQuality : public AirHockeyDriving {
protected:
    struct Tally {
        int Blue = 0, Bot = 0;
        float BlueShare() const { return Blue + Bot > 0 ? static_cast<float>(Blue) / (Blue + Bot) : 0; }
    };
    // One match to its end against the bot at `level`; the goals of each side are added to `tally`.
    void PlayMatch(BotDifficulty level, Style style, Tally& tally, double seconds = 240) {
        StartMatch(GameMode::StandardBot, level);
        // A modest player's hand: about half as quick as a practised one's.
        Player blue{.Color = PlayerColor::Blue, .Plays = style, .Finger = 0, .FingerSpeed = 7};
        Player red{.Color = PlayerColor::Red, .Plays = Style::Idle, .Finger = 1};
        ASSERT_TRUE(PlayUntilOver(blue, red, seconds)) << "the match ends";
        tally.Blue += Score(PlayerColor::Blue);
        tally.Bot += Score(PlayerColor::Red);
        FlowController::QuitGame();
        ASSERT_TRUE(driver->UntilScene("HomeScene", 5));
        driver->Wait(0.5);
    }
};

TEST_F(AirHockeyBotQuality, EvenTheEasyBotBeatsAnIdleAndARandomPlayer) {
    Start();
    for (Style style : {Style::Idle, Style::Random}) {
        Tally tally;
        PlayMatch(BotDifficulty::Easy, style, tally);
        EXPECT_EQ(tally.Bot, 3) << (style == Style::Idle ? "idle" : "random");
        EXPECT_LT(tally.Blue, 3);
    }
}

TEST_F(AirHockeyBotQuality, TheHardBotBeatsARandomPlayer) {
    Start();
    Tally tally;
    PlayMatch(BotDifficulty::Hard, Style::Random, tally);
    EXPECT_EQ(tally.Bot, 3);
}

TEST_F(AirHockeyBotQuality, AModestStrikerScoresAGreaterShareAgainstEasyThanAgainstHard) {
    Start();
    Tally easy, hard;
    for (int match = 0; match < 2; ++match) {
        PlayMatch(BotDifficulty::Easy, Style::Striker, easy);
        PlayMatch(BotDifficulty::Hard, Style::Striker, hard);
    }
    std::printf("the striker against Easy %d:%d, against Hard %d:%d\n", easy.Blue, easy.Bot, hard.Blue, hard.Bot);
    EXPECT_GT(easy.BlueShare(), hard.BlueShare())
        << "Easy " << easy.Blue << ":" << easy.Bot << ", Hard " << hard.Blue << ":" << hard.Bot;
    EXPECT_GT(easy.Blue, 0) << "the striker can score";
}

} // namespace
