// The bot's levels against simple players over seeded matches on the plain table: a random player remembers nothing,
// the modest scripted player the last two cards it saw.
#include "App/Games/Memory/MemoryRules.hpp"

#include "Support/BotTally.hpp"

#include <gtest/gtest.h>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Memory;
using TestSupport::BotTally;

namespace {

// One match on a 5 x 6 table: the bot (Red) at its level against a player who remembers `playerMemory` cards. Both
// see every card turned.
PlayerColor PlayMatch(int botMemory, int playerMemory, std::uint64_t seed) {
    Engine::Random random(seed);
    MemoryTable table(MemoryTable::Deal(30, random));
    MemoryBot bot(botMemory, 30, random.NextU32());
    MemoryBot player(playerMemory, 30, random.NextU32());
    const auto isOpen = [&table](int card) { return table.IsUp(card); };
    int red = 0, blue = 0;
    bool redTurn = random.Range(0, 2) == 0;
    for (int turns = 0; !table.AllMatched() && turns < 1000; ++turns) {
        MemoryBot& mover = redTurn ? bot : player;
        const int first = mover.FirstMove(isOpen);
        EXPECT_EQ(table.Open(first), OpenResult::First);
        bot.ViewCard(first, table.IconAt(first));
        player.ViewCard(first, table.IconAt(first));
        const int second = mover.SecondMove(first, table.IconAt(first), isOpen);
        const OpenResult result = table.Open(second);
        bot.ViewCard(second, table.IconAt(second));
        player.ViewCard(second, table.IconAt(second));
        if (result == OpenResult::Pair) {
            (redTurn ? red : blue) += 2;
            continue;
        }
        EXPECT_EQ(result, OpenResult::Miss);
        table.CloseOpened();
        redTurn = !redTurn;
    }
    EXPECT_TRUE(table.AllMatched());
    return red > blue ? PlayerColor::Red : blue > red ? PlayerColor::Blue : PlayerColor::None;
}

BotTally Play(MemoryBotDifficulty level, int playerMemory, int matches) {
    BotTally tally;
    for (int match = 0; match < matches; ++match)
        tally.Record(PlayMatch(level.CardsToMemorize, playerMemory, 1000 + static_cast<std::uint64_t>(match)));
    return tally;
}

} // namespace

TEST(MemoryBotQuality, EveryLevelBeatsARandomPlayer) {
    for (const MemoryBotDifficulty& level : MemoryBotDifficulty::All) {
        const BotTally tally = Play(level, 0, 60);
        EXPECT_GT(tally.BotWins, 2 * tally.PlayerWins) << "level " << level.Id << ": " << tally;
    }
}

TEST(MemoryBotQuality, AModestPlayerDoesBetterAgainstVeryEasyThanHard) {
    const BotTally easy = Play(MemoryBotDifficulty::VERY_EASY, 2, 120);
    const BotTally hard = Play(MemoryBotDifficulty::HARD, 2, 120);
    EXPECT_GT(easy.PlayerWins, hard.PlayerWins + 10) << "very easy: " << easy << "; hard: " << hard;
    EXPECT_GT(hard.BotWins, easy.BotWins + 10) << "very easy: " << easy << "; hard: " << hard;
}
