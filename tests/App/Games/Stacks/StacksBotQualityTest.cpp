// The bot's levels over seeded matches against scripted players on the real towers: it outlasts a player who never
// taps and beats one who taps at random, and a modest player does better against Easy than against Hard.
#include "App/Core/AppConfig.hpp"
#include "App/Games/Stacks/StacksFixture.hpp"

#include <cstdio>
#include <functional>

namespace StacksTest {
namespace {

// Blue's play, asked every frame: true drops the slab now.
using Player = std::function<bool(Stack& stack, Engine::Random& random)>;

class StacksBotQualityTest : public StacksFixture {
protected:
    struct Result {
        PlayerColor Winner = PlayerColor::None;
        bool Ended = false;
        int BlueScore = 0, BotScore = 0;
    };

    Result Play(int seed, BotDifficulty difficulty, const Player& blue, float seconds = 150) {
        Engine::Random::Shared().Seed(static_cast<std::uint64_t>(seed));
        Engine::Random random(static_cast<std::uint64_t>(seed) * 7919u + 1);
        results.clear();
        state = GameState::None;
        StacksGameController& controller = Build(2, true);
        controller.SetBotDifficulty(difficulty);
        state = GameState::Started;
        controller.StartGame();
        StackController& human = ControllerOf(controller, PlayerColor::Blue);
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && results.empty(); ++frame) {
            if (human.IsAlive && blue(*human.GetStack(), random))
                human.OnButtonClicked();
            Frame();
        }
        Result result;
        result.Ended = !results.empty();
        result.Winner = result.Ended ? results.front() : PlayerColor::None;
        result.BlueScore = human.Score;
        result.BotScore = controller.GetPlayerScore(PlayerColor::Red);
        Clear();
        return result;
    }

    // Taps now and then, about once a second, wherever the slab is.
    static bool Random(Stack&, Engine::Random& random) { return random.Chance(1.0f / 60); }
    // Waits for the slab to come close, within a margin of 0.08 to 0.5 drawn anew for every slab.
    static Player Modest() {
        auto margin = std::make_shared<float>(-1);
        return [margin](Stack& stack, Engine::Random& random) {
            if (*margin < 0)
                *margin = random.Range(0.08f, 0.5f);
            if (stack.GetDistanceToPerfectPosition() >= *margin)
                return false;
            *margin = -1;
            return true;
        };
    }

    static constexpr int Seeds = 12;
};

TEST_F(StacksBotQualityTest, EveryLevelBeatsARandomTapperAndOutlastsAnIdlePlayer) {
    for (BotDifficulty difficulty : {BotDifficulty::Easy, BotDifficulty::Medium, BotDifficulty::Hard}) {
        int wins = 0;
        for (int seed = 1; seed <= Seeds; ++seed) {
            const Result result = Play(seed, difficulty, Random);
            wins += result.Winner == AppConfig::Instance().BotPlayerColor ? 1 : 0;
        }
        std::printf("level %d beats the random tapper %d of %d\n", static_cast<int>(difficulty), wins, Seeds);
        EXPECT_GE(wins, Seeds - 1) << "level " << static_cast<int>(difficulty);

        // A player who never taps is never out, so the match waits for them; the bot stacks far ahead meanwhile.
        const Result idle = Play(
            1, difficulty, [](Stack&, Engine::Random&) { return false; }, 20);
        EXPECT_FALSE(idle.Ended);
        EXPECT_GE(idle.BotScore, 5) << "level " << static_cast<int>(difficulty);
        EXPECT_EQ(idle.BlueScore, 0);
    }
}

TEST_F(StacksBotQualityTest, AModestPlayerDoesBetterAgainstEasyThanAgainstHard) {
    int winsAgainst[3] = {0, 0, 0};
    for (BotDifficulty difficulty : {BotDifficulty::Easy, BotDifficulty::Hard}) {
        for (int seed = 1; seed <= Seeds; ++seed) {
            const Result result = Play(seed, difficulty, Modest());
            ASSERT_TRUE(result.Ended) << "seed " << seed;
            winsAgainst[static_cast<int>(difficulty)] += result.Winner == PlayerColor::Blue ? 1 : 0;
        }
    }
    std::printf("modest player: %d of %d against Easy, %d against Hard\n", winsAgainst[0], Seeds, winsAgainst[2]);
    EXPECT_GT(winsAgainst[0], winsAgainst[2] + 2) << "Easy " << winsAgainst[0] << ", Hard " << winsAgainst[2];
    EXPECT_GE(winsAgainst[0], Seeds / 3);
    EXPECT_LE(winsAgainst[2], Seeds / 2);
}

} // namespace
} // namespace StacksTest
