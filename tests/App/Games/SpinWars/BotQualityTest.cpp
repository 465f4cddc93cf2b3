// The bot over whole matches on the real scene, the human steered through its joystick by real touches: it beats a
// player who never touches the stick and one who pushes it anywhere, and a modest player who keeps to the middle and
// charges the bot does better against Easy than against Hard. Seeded, so each run plays the same matches.
#include "SpinWarsFixture.hpp"

#include <cmath>
#include <memory>
#include <optional>

namespace SpinWarsTest {

namespace {

enum class Human { Idle, Random, Modest };

class SpinWarsBot : public SpinWarsFixture {
protected:
    // Plays one match to its end (at most three minutes) and returns the winner, None for a draw or no end.
    PlayerColor Play(Human human, BotDifficulty level, std::uint64_t seed) {
        SpinWarsGameController& match = Open(GameMode::StandardBot, seed, true, level);
        auto result = std::make_shared<std::optional<PlayerColor>>();
        match.OnGameOver = [result](PlayerColor colour) {
            if (!*result)
                *result = colour;
        };
        Random moves(seed * 31 + 7);
        bool held = false;
        Vec2 pad{0};
        const auto steer = [&](Vec2 direction) {
            if (glm::length(direction) < 1e-3f) {
                if (held)
                    Input::Queue(0, FingerEvent::Up, pad);
                held = false;
                return;
            }
            if (!held) {
                pad = PadCentre(0);
                Input::Queue(0, FingerEvent::Down, pad);
                Frames(1);
                held = true;
            }
            const Vec2 d = glm::normalize(direction);
            Input::Queue(0, FingerEvent::Move, pad + Vec2(d.x, -d.y) * 90.0f);
        };
        int playedFrames = 0;
        for (int frame = 0; frame < 60 * 180 && !*result; ++frame, ++playedFrames) {
            if (frame % 6 == 0) {
                SpinWarsPlayer& me = Top(0);
                SpinWarsPlayer& bot = Top(1);
                switch (human) {
                case Human::Idle: break;
                case Human::Random:
                    if (frame % 30 == 0)
                        steer(moves.Chance(0.2f) ? Vec2(0) : SpinWarsUtils::RandomInsideUnitCircle(moves));
                    break;
                case Human::Modest:
                    // Back to the middle when near the edge, else at the bot.
                    if (glm::length(me.Position()) > 2.0f)
                        steer(-me.Position());
                    else if (bot.State == SpinWarPlayerState::Active)
                        steer(bot.Position() - me.Position());
                    else
                        steer(-me.Position());
                    break;
                }
            }
            Frames(1);
        }
        if (held)
            Input::Queue(0, FingerEvent::Up, pad);
        Frames(1);
        lengths.push_back(static_cast<float>(playedFrames) / 60.0f);
        CurrentGame().Quit();
        Frames(3);
        return result->value_or(PlayerColor::None);
    }

    std::vector<float> lengths;

    int BotWins(Human human, BotDifficulty level, int matches) {
        int wins = 0;
        for (int i = 0; i < matches; ++i)
            wins += Play(human, level, 100 + static_cast<std::uint64_t>(i)) == PlayerColor::Red;
        return wins;
    }
    int HumanWins(Human human, BotDifficulty level, int matches) {
        int wins = 0;
        for (int i = 0; i < matches; ++i)
            wins += Play(human, level, 200 + static_cast<std::uint64_t>(i)) == PlayerColor::Blue;
        return wins;
    }
};

} // namespace

TEST_F(SpinWarsBot, EvenEasyBeatsAPlayerWhoNeverSteers) {
    EXPECT_GE(BotWins(Human::Idle, BotDifficulty::Easy, 4), 4);
}

TEST_F(SpinWarsBot, HardBeatsAPlayerWhoPushesTheStickAnywhere) {
    EXPECT_GE(BotWins(Human::Random, BotDifficulty::Hard, 6), 5);
}

TEST_F(SpinWarsBot, AModestPlayerWinsMoreAgainstEasyThanAgainstHard) {
    constexpr int Matches = 8;
    const int easy = HumanWins(Human::Modest, BotDifficulty::Easy, Matches);
    const int hard = HumanWins(Human::Modest, BotDifficulty::Hard, Matches);
    std::printf("modest player's wins in %d: against Easy %d, against Hard %d\n", Matches, easy, hard);
    for (float length : lengths)
        std::printf("%.1f ", length);
    std::printf("s\n");
    EXPECT_GT(easy, hard);
    EXPECT_GE(easy, Matches / 2) << "Easy is beatable";
}

} // namespace SpinWarsTest
