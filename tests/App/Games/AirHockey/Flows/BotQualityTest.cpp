// The bot's play in whole matches by real touches, over a table of seeds: even the Easy bot (the leagues bot's
// first level) beats a player who never touches the table and one whose finger wanders at random, the Hard bot beats
// the wanderer too, and a modest striker scores a greater share against Easy than against Hard.
#include "AirHockeyDriving.hpp"

#include <cstdint>
#include <cstdio>

using namespace AirHockeyTest;

namespace {

constexpr std::uint64_t Seeds[] = {1, 2, 3, 4, 5, 6};

class AirHockeyBotQuality : public AirHockeyDriving {
protected:
    struct Tally {
        int Blue = 0, Bot = 0, BotWins = 0, Matches = 0, Unfinished = 0;
        float BlueShare() const { return Blue + Bot > 0 ? static_cast<float>(Blue) / (Blue + Bot) : 0; }
    };
    // One match to its end against the bot at `level`; the goals of each side are added to `tally`.
    // A striker and the bot may trade the puck for a long while: only their goals count.
    void PlayMatch(BotDifficulty level, Style style, Tally& tally, bool mustEnd = true, double seconds = 240) {
        StartMatch(GameMode::StandardBot, level);
        // A modest player's hand: about half as quick as a practised one's.
        Player blue{.Color = PlayerColor::Blue, .Plays = style, .Finger = 0, .FingerSpeed = 7};
        Player red{.Color = PlayerColor::Red, .Plays = Style::Idle, .Finger = 1};
        const bool over = PlayUntilOver(blue, red, seconds);
        EXPECT_TRUE(over || !mustEnd) << "the match ends";
        tally.Unfinished += !over;
        tally.Blue += Score(PlayerColor::Blue);
        tally.Bot += Score(PlayerColor::Red);
        tally.BotWins += Score(PlayerColor::Red) == Match().ScoreToWin;
        ++tally.Matches;
        FlowController::QuitGame();
        ASSERT_TRUE(driver->UntilScene("HomeScene", 5));
        driver->Wait(0.5);
    }
};

// One case per seed, so that the seeds' matches spread over the test jobs.
class AirHockeyBotSeed : public AirHockeyBotQuality, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(AirHockeyBotSeed, TheBotBeatsAnIdleAndARandomPlayer) {
    struct Case {
        BotDifficulty Level;
        Style Plays;
        const char* Name;
    };
    const Case cases[] = {{BotDifficulty::Easy, Style::Idle, "Easy, idle"},
                          {BotDifficulty::Easy, Style::Random, "Easy, random"},
                          {BotDifficulty::Hard, Style::Random, "Hard, random"}};
    const std::uint64_t seed = GetParam();
    Start({.Seed = seed});
    for (const Case& c : cases) {
        Tally tally;
        PlayMatch(c.Level, c.Plays, tally);
        std::printf("seed %llu, %s: %d:%d\n", static_cast<unsigned long long>(seed), c.Name, tally.Blue, tally.Bot);
        EXPECT_EQ(tally.BotWins, 1) << "seed " << seed << ", " << c.Name << ": " << tally.Blue << ":" << tally.Bot;
    }
    Finish();
}

INSTANTIATE_TEST_SUITE_P(EverySeed, AirHockeyBotSeed, ::testing::ValuesIn(Seeds));

// A seed's match against Easy and its match against Hard: the striker scores a greater share against Easy.
TEST_P(AirHockeyBotSeed, AModestStrikerScoresAGreaterShareAgainstEasyThanAgainstHard) {
    const std::uint64_t seed = GetParam();
    Tally easy, hard;
    Start({.Seed = seed});
    PlayMatch(BotDifficulty::Easy, Style::Striker, easy, false);
    PlayMatch(BotDifficulty::Hard, Style::Striker, hard, false);
    Finish();
    std::printf("seed %llu: the striker against Easy %d:%d, against Hard %d:%d (%d unfinished)\n",
                static_cast<unsigned long long>(seed), easy.Blue, easy.Bot, hard.Blue, hard.Bot,
                easy.Unfinished + hard.Unfinished);
    EXPECT_GT(easy.BlueShare(), hard.BlueShare())
        << "Easy " << easy.Blue << ":" << easy.Bot << ", Hard " << hard.Blue << ":" << hard.Bot;
    EXPECT_GT(easy.Blue, 0) << "the striker can score";
}

} // namespace
