// The bot over seeded matches on real frames: it outlasts a player who never taps and one who taps at random, and a
// modest player, who aims at the gaps with a slow eye and a shaky hand, outlasts the Easy bot more often than the Hard
// one.
#include "FlappyFixture.hpp"

#include "App/Core/AppConfig.hpp"

using namespace FlappyTest;

namespace {

enum class Player { Idle, Random, Modest };

class FlappyBotQuality : public FlappyFixture {
protected:
    // One bot match: Blue played by the script against the bot flying `botPipes` pipes tightly. The winner, or None
    // after three minutes.
    PlayerColor Play(Player player, int botPipes, std::uint64_t seed, int* bluePipes = nullptr) {
        Build(2, true, seed);
        controller->SetBotDifficulty(botPipes);
        Engine::Random hand(seed * 7919 + 1);
        Start();
        FlappyFriend& blue = Friend(PlayerColor::Blue);
        float seenAt = 0;

        for (int frame = 0; frame < 60 * 180 && winners.empty(); ++frame) {
            switch (player) {
            case Player::Idle: break;
            case Player::Random:
                if (hand.Chance(0.05f))
                    Tap(PlayerColor::Blue);
                break;
            case Player::Modest:
                // Looks every twentieth of a second and misjudges the height by up to a tenth of a unit.
                if (frame % 3 == 0)
                    if (FlappyFriendsPipeBlock* next = NextPair(blue))
                        seenAt = blue.GetNode().WorldPosition().y - next->Anchor->WorldPosition().y +
                                 hand.Range(-0.1f, 0.1f);
                if (frame == 0 || (frame % 3 == 0 && seenAt < -0.25f))
                    Tap(PlayerColor::Blue);
                break;
            }
            Frame();
        }
        if (bluePipes)
            *bluePipes = blue.PipesPassed;
        const PlayerColor winner = winners.empty() ? PlayerColor::None : winners.front();
        controller->GetNode().Parent()->Parent()->Destroy();
        controller->InputButtonsParent->Destroy();
        Frame();
        winners.clear();
        state = GameState::None;
        return winner;
    }
};

// A friend never tapped hangs where it started and passes every pair whose gap happens to hold it, a few in a row at
// best; a random tapper rarely lives to the first pair. Even the Easy bot outlasts the random one; the idle one is
// met at Medium, where the bot's clean run is longer than such luck.
TEST_F(FlappyBotQuality, TheBotOutlastsAnIdleAndARandomPlayer) {
    const PlayerColor bot = AppConfig::Instance().BotPlayerColor;
    struct Case {
        Player Who;
        BotDifficulty Level;
    };
    for (const Case& c : {Case{Player::Idle, BotDifficulty::Medium}, Case{Player::Random, BotDifficulty::Easy}}) {
        int botWins = 0;
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            Engine::Random levels(seed);
            botWins += Play(c.Who, FlappyBotStrength::ForBot(c.Level, levels), seed) == bot ? 1 : 0;
        }
        EXPECT_EQ(botWins, 6) << (c.Who == Player::Idle ? "idle" : "random");
    }
}

TEST_F(FlappyBotQuality, AModestPlayerDoesBetterAgainstEasyThanAgainstHard) {
    constexpr int matches = 10;
    int winsAgainstEasy = 0, winsAgainstHard = 0, pipesAgainstHard = 0;
    for (std::uint64_t seed = 1; seed <= matches; ++seed) {
        Engine::Random levels(seed);
        const int easy = FlappyBotStrength::ForBot(BotDifficulty::Easy, levels);
        const int hard = FlappyBotStrength::ForBot(BotDifficulty::Hard, levels);
        winsAgainstEasy += Play(Player::Modest, easy, seed) == PlayerColor::Blue ? 1 : 0;
        int passed = 0;
        winsAgainstHard += Play(Player::Modest, hard, seed, &passed) == PlayerColor::Blue ? 1 : 0;
        pipesAgainstHard += passed;
    }
    EXPECT_GT(winsAgainstEasy, winsAgainstHard);
    EXPECT_GE(winsAgainstEasy, matches * 3 / 4);
    EXPECT_LE(winsAgainstHard, matches / 2);
    // The modest player is about the careful player the course is tuned for: against the Hard bot, which lasts, it
    // flies some ten pipes.
    EXPECT_GE(pipesAgainstHard, 8 * matches);
}

} // namespace
