#pragma once
// Memory's rules and bot as plain code: the deal, a table of face-down cards that players turn two at a time, and the
// bot that remembers the last few cards it has seen. No engine objects; any thread (one table per thread).
//
//     MemoryTable table(MemoryTable::Deal(20, random));   // 10 pairs, shuffled
//     table.Open(3);                                      // First
//     table.Open(7);                                      // Pair (both stay up) or Miss (CloseOpened turns them back)
//
//     MemoryBot bot(MemoryBotDifficulty::HARD.CardsToMemorize, 20, seed);
//     bot.ViewCard(3, table.IconAt(3));                   // every card turned, whoever turned it
//     const int first = bot.FirstMove([&](int card) { return table.IsUp(card); });

#include "Engine/Core/Random.hpp"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace Zintworks::Duomino::Memory {

// How many of the last cards seen the bot keeps in mind.
struct MemoryBotDifficulty {
    int Id = 0;
    int CardsToMemorize = 3;

    static const MemoryBotDifficulty VERY_EASY, EASY, MEDIUM, HARD;
    static const std::array<MemoryBotDifficulty, 4> All;
    // The leagues difficulty id's level; an id outside 0-3 is clamped (logged).
    static MemoryBotDifficulty FromLeaguesId(int id);
};

inline constexpr MemoryBotDifficulty MemoryBotDifficulty::VERY_EASY{0, 3};
inline constexpr MemoryBotDifficulty MemoryBotDifficulty::EASY{1, 4};
inline constexpr MemoryBotDifficulty MemoryBotDifficulty::MEDIUM{2, 5};
inline constexpr MemoryBotDifficulty MemoryBotDifficulty::HARD{3, 6};
inline constexpr std::array<MemoryBotDifficulty, 4> MemoryBotDifficulty::All{VERY_EASY, EASY, MEDIUM, HARD};

// What turning a card did.
enum class OpenResult { Ignored, First, Pair, Miss };

class MemoryTable {
public:
    // The icons of `cards` cards (rounded down to pairs): 0, 0, 1, 1, ... shuffled over the whole list.
    static std::vector<int> Deal(int cards, Engine::Random& random);

    explicit MemoryTable(std::vector<int> icons);

    int Cards() const { return static_cast<int>(icons_.size()); }
    int IconAt(int card) const { return InRange(card) ? icons_[static_cast<std::size_t>(card)] : -1; }
    bool InRange(int card) const { return card >= 0 && card < Cards(); }
    // Face up: opened this turn or matched.
    bool IsUp(int card) const { return InRange(card) && up_[static_cast<std::size_t>(card)]; }
    bool IsMatched(int card) const { return InRange(card) && matched_[static_cast<std::size_t>(card)]; }
    const std::vector<int>& Opened() const { return opened_; }
    int MatchedCount() const { return matchedCount_; }
    bool AllMatched() const { return matchedCount_ >= Cards(); }

    // Turns a card up: ignored for a card out of range or already up, or while two cards wait to turn back. The
    // second card makes a Pair (both stay up, the opened list empties) or a Miss (both wait for CloseOpened).
    OpenResult Open(int card);
    // Turns the two cards of a miss back down; returns them.
    std::vector<int> CloseOpened();

private:
    std::vector<int> icons_;
    std::vector<bool> up_, matched_;
    std::vector<int> opened_;
    int matchedCount_ = 0;
};

class MemoryBot {
public:
    using IsOpen = std::function<bool(int card)>;

    MemoryBot(int cardsToMemorize, int cardsInBoard, std::uint64_t seed);

    // A card turned up, by anyone; past the level's count the oldest is forgotten. The same card twice is two entries.
    void ViewCard(int cardIndex, int iconIndex);
    // A remembered pair whose first card is down (forgotten as it is played), else a random closed card.
    int FirstMove(const IsOpen& isOpen);
    // The remembered partner of the opened card, else a random closed card.
    int SecondMove(int openedCardIndex, int openedIconIndex, const IsOpen& isOpen);
    // A random card that is not open; -1 when all are.
    int RandomCardIndex(const IsOpen& isOpen);

    struct Entry {
        int CardIndex = -1;
        int IconIndex = -1;
    };
    const std::deque<Entry>& Remembered() const { return memory_; }
    int CardsToMemorize() const { return cardsToMemorize_; }

private:
    int cardsToMemorize_;
    std::vector<int> cards_;
    std::deque<Entry> memory_;
    Engine::Random random_;
};

} // namespace Zintworks::Duomino::Memory
