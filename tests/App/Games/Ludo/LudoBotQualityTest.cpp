// The bot's levels against simple players over seeded two-player matches on the plain rules, rolled as the game
// rolls them (a player with every disc at home six-weighted, the bot never): Hard beats a random and a lazy player,
// and a modest player (capture when it can, else at random) does better against Easy than against Hard.
#include "App/Games/Ludo/LudoRules.hpp"
#include "Engine/Core/Random.hpp"
#include "Support/BotTally.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Ludo;

namespace {

using Player = std::function<int(const LudoMatch&, Engine::Random&)>;

int RandomDisc(const LudoMatch& game, Engine::Random& random) {
    return TestSupport::PickRandom(game.Marked(), random);
}
// Always the first disc it may move, as a player who taps whatever is marked first.
int LazyDisc(const LudoMatch& game, Engine::Random&) {
    return game.Marked().front();
}
int ModestDisc(const LudoMatch& game, Engine::Random& random) {
    for (int d : game.Marked()) {
        const auto path = game.GetValidatedMovementPath(d, game.LastRolledNumber());
        if (!game.Board().IsStar(path.back()) && !game.DiscsOfOppositeColorAt(path.back(), PlayerColor::Blue).empty())
            return d;
    }
    return RandomDisc(game, random);
}

int Roll(bool weighted, Engine::Random& random) {
    static constexpr int Weighted[] = {1, 2, 3, 4, 5, 6, 6, 6, 6, 6};
    return weighted ? Weighted[random.Range(0, 10)] : random.Range(1, 7);
}

TestSupport::BotTally Play(BotDifficulty level, const Player& player, int matches, std::uint64_t seed) {
    Engine::Random random(seed);
    TestSupport::BotTally tally;
    for (int m = 0; m < matches; ++m) {
        LudoMatch game({PlayerColor::Blue, PlayerColor::Red});
        game.SetTurn(random.Range(0, 2));
        for (int turn = 0; turn < 20000 && game.Winner() == PlayerColor::None; ++turn) {
            const bool bot = game.CurrentPlayer() == PlayerColor::Red;
            game.RollStarted();
            const auto movable = game.RollEnded(Roll(!bot && game.RollsWeighted(PlayerColor::Blue), random));
            if (movable.size() == 1)
                game.MoveDisc(movable.front());
            else if (movable.size() > 1)
                game.MoveDisc(bot ? ChooseDisc(game, level, random) : player(game, random));
            game.EndOfTurn();
        }
        tally.Record(game.Winner());
    }
    return tally;
}

constexpr int Matches = 400;

TEST(LudoBotQualityTest, HardBeatsARandomAndALazyPlayer) {
    for (const auto& [name, player] : {std::pair<const char*, Player>{"random", RandomDisc}, {"lazy", LazyDisc}}) {
        const auto tally = Play(BotDifficulty::Hard, player, Matches, 11);
        EXPECT_EQ(tally.Draws, 0) << name; // every match ends
        EXPECT_GT(tally.BotWins, tally.PlayerWins * 11 / 10) << name << ": " << tally;
    }
}

TEST(LudoBotQualityTest, AModestPlayerDoesBetterAgainstEasyThanAgainstHard) {
    const auto easy = Play(BotDifficulty::Easy, ModestDisc, Matches, 23);
    const auto medium = Play(BotDifficulty::Medium, ModestDisc, Matches, 23);
    const auto hard = Play(BotDifficulty::Hard, ModestDisc, Matches, 23);
    EXPECT_GT(easy.PlayerWins, hard.PlayerWins) << "easy " << easy << ", medium " << medium << ", hard " << hard;
    std::cout << "easy " << easy << ", medium " << medium << ", hard " << hard << "\n";
}

} // namespace
