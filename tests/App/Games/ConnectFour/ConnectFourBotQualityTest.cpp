// The bot's levels against simple players over seeded matches on the plain rules: every level beats a random player
// and one that always drops into its first free column, and a modest player (win when it can, block when it must,
// else anywhere) does better against Easy than against Hard.
#include "App/Games/ConnectFour/ConnectFourRules.hpp"
#include "Engine/Core/Random.hpp"

#include "Support/BotTally.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace Zintworks::Duomino;
using TestSupport::BotTally;
using TestSupport::PickRandom;
using namespace Zintworks::Duomino::ConnectFour;

namespace {

using Player = std::function<int(const C4State&, Engine::Random&)>;

int RandomColumn(const C4State& state, Engine::Random& random) {
    while (true)
        if (const int column = random.Range(0, WIDTH); state.CanPlay(column))
            return column;
}

int FirstColumn(const C4State& state, Engine::Random&) {
    for (int column = 0; column < WIDTH; ++column)
        if (state.CanPlay(column))
            return column;
    return -1;
}

// A column where the player to move (or, with `opponent`, the other player) would make four.
int Completing(const C4State& state, bool opponent) {
    for (int column = 0; column < WIDTH; ++column) {
        if (!state.CanPlay(column))
            continue;
        C4State next = state;
        if (opponent)
            next.Position ^= next.Mask; // the other player's disks, as if it were to move
        next.PlayMove(column);
        if (next.ConnectedFourLastMove())
            return column;
    }
    return -1;
}

int Modest(const C4State& state, Engine::Random& random) {
    if (const int win = Completing(state, false); win >= 0)
        return win;
    if (const int block = Completing(state, true); block >= 0)
        return block;
    return RandomColumn(state, random);
}

BotTally Play(BotDifficulty level, int matches, const Player& player, std::uint64_t seed) {
    Engine::Random random(seed);
    BotTally tally;
    for (int match = 0; match < matches; ++match) {
        C4State state;
        bool botToMove = random.Range(0, 2) == 0;
        while (true) {
            int column;
            if (botToMove) {
                C4Search search(state, level);
                search.Run();
                column = search.Answer().value();
            } else {
                column = player(state, random);
            }
            EXPECT_TRUE(state.CanPlay(column));
            state.PlayMove(column);
            if (state.ConnectedFourLastMove()) {
                ++(botToMove ? tally.BotWins : tally.PlayerWins);
                break;
            }
            if (state.IsFull()) {
                ++tally.Draws;
                break;
            }
            botToMove = !botToMove;
        }
    }
    return tally;
}

} // namespace

TEST(ConnectFourBotQuality, EveryLevelBeatsARandomAndAFirstColumnPlayer) {
    for (BotDifficulty level : {BotDifficulty::Easy, BotDifficulty::Medium, BotDifficulty::Hard})
        for (const auto& [name, player] :
             {std::pair{"random", Player(RandomColumn)}, std::pair{"first", Player(FirstColumn)}}) {
            const BotTally tally = Play(level, 10, player, 5);
            // Easy never blocks, so a player stacking one column wins some races against it.
            EXPECT_GE(tally.BotWins, level == BotDifficulty::Easy ? 6 : 9)
                << "level " << static_cast<int>(level) << " against the " << name << ": " << tally;
        }
}

TEST(ConnectFourBotQuality, AModestPlayerDoesBetterAgainstEasyThanHard) {
    const BotTally easy = Play(BotDifficulty::Easy, 12, Modest, 13);
    const BotTally hard = Play(BotDifficulty::Hard, 12, Modest, 13);
    EXPECT_GT(easy.PlayerWins, hard.PlayerWins + 3) << "easy: " << easy << "; hard: " << hard;
    EXPECT_GT(hard.BotWins, easy.BotWins) << "easy: " << easy << "; hard: " << hard;
}
