// The deal, the table's turns, the bot's memory and the options' reading of stored values, as plain code.
#include "App/Games/Memory/MemoryRules.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace Zintworks::Duomino::Memory;
using Engine::Random;

namespace {

bool NoneOpen(int) {
    return false;
}

} // namespace

TEST(MemoryDeal, EveryIconOfEachBoardIsDealtExactlyTwice) {
    Random random(5);
    for (const auto& [cards, pairs] : std::vector<std::pair<int, int>>{{20, 10}, {24, 12}, {30, 15}}) {
        const std::vector<int> icons = MemoryTable::Deal(cards, random);
        ASSERT_EQ(static_cast<int>(icons.size()), cards);
        std::map<int, int> count;
        for (int icon : icons)
            ++count[icon];
        EXPECT_EQ(static_cast<int>(count.size()), pairs);
        for (const auto& [icon, n] : count) {
            EXPECT_GE(icon, 0);
            EXPECT_LT(icon, pairs);
            EXPECT_EQ(n, 2) << "icon " << icon << " of " << cards;
        }
    }
    // Shuffled: two deals of the same size differ.
    EXPECT_NE(MemoryTable::Deal(30, random), MemoryTable::Deal(30, random));
}

TEST(MemoryTable, APairStaysUpAMissWaitsAndOpeningsAreRefusedWhileTwoWait) {
    MemoryTable table({0, 1, 0, 1});
    EXPECT_EQ(table.Open(0), OpenResult::First);
    EXPECT_EQ(table.Open(0), OpenResult::Ignored); // already up
    EXPECT_EQ(table.Open(2), OpenResult::Pair);
    EXPECT_TRUE(table.Opened().empty());
    EXPECT_EQ(table.MatchedCount(), 2);
    EXPECT_EQ(table.Open(2), OpenResult::Ignored); // matched

    EXPECT_EQ(table.Open(1), OpenResult::First);
    EXPECT_EQ(table.Open(-1), OpenResult::Ignored);
    EXPECT_EQ(table.Open(4), OpenResult::Ignored);
    MemoryTable miss({0, 1, 0, 1});
    EXPECT_EQ(miss.Open(0), OpenResult::First);
    EXPECT_EQ(miss.Open(1), OpenResult::Miss);
    EXPECT_EQ(miss.Open(2), OpenResult::Ignored); // two wait to turn back
    EXPECT_EQ(miss.CloseOpened(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(miss.IsUp(0));
    EXPECT_FALSE(miss.IsUp(1));
    EXPECT_EQ(miss.Open(2), OpenResult::First);

    EXPECT_EQ(table.Open(3), OpenResult::Pair);
    EXPECT_TRUE(table.AllMatched());
}

// Level 3 forgets the fourth-last card; level 6 still plays a pair whose first card was seen six openings ago.
TEST(MemoryBot, RemembersOnlyTheLastCardsOfItsLevel) {
    MemoryBot easy(MemoryBotDifficulty::VERY_EASY.CardsToMemorize, 20, 1);
    MemoryBot hard(MemoryBotDifficulty::HARD.CardsToMemorize, 20, 1);
    const std::vector<std::pair<int, int>> seen{{0, 7}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 7}};
    for (const auto& [card, icon] : seen) {
        easy.ViewCard(card, icon);
        hard.ViewCard(card, icon);
    }
    ASSERT_EQ(easy.Remembered().size(), 3u);
    EXPECT_EQ(easy.Remembered().front().CardIndex, 3);
    EXPECT_EQ(hard.FirstMove(NoneOpen), 0);
    EXPECT_EQ(hard.SecondMove(0, 7, NoneOpen), 5);
    // Card 5 with icon 7 is the newest, its partner long gone: the easy bot's second card is a guess, never 5 itself
    // while it lies open.
    const int guess = easy.SecondMove(5, 7, [](int card) { return card == 5; });
    EXPECT_NE(guess, 5);
    EXPECT_GE(guess, 0);
}

TEST(MemoryBot, MatchesTheOpenedCardFromMemoryAndSkipsOpenOrSameCards) {
    MemoryBot bot(6, 8, 3);
    bot.ViewCard(2, 1);
    bot.ViewCard(2, 1); // the same card seen twice is no pair
    EXPECT_NE(bot.FirstMove([](int card) { return card != 4; }), 2);
    MemoryBot other(6, 8, 3);
    other.ViewCard(6, 4);
    // A human opens card 1 with icon 4: the bot's partner is card 6.
    EXPECT_EQ(other.SecondMove(1, 4, NoneOpen), 6);
    // A remembered partner that lies open is not taken.
    MemoryBot open(6, 8, 3);
    open.ViewCard(6, 4);
    EXPECT_NE(open.SecondMove(1, 4, [](int card) { return card == 6 || card == 1; }), 6);
    // Every card open: no move.
    EXPECT_EQ(open.RandomCardIndex([](int) { return true; }), -1);
}

TEST(MemoryBotDifficulty, LeaguesIdsPickTheirLevelAndOthersAreClamped) {
    for (const auto& [id, expected] : std::vector<std::pair<int, int>>{{0, 3}, {1, 4}, {2, 5}, {3, 6}, {-4, 3}, {9, 6}})
        EXPECT_EQ(MemoryBotDifficulty::FromLeaguesId(id).CardsToMemorize, expected) << "id " << id;
}
