/*
 * Keeps the state of the cards and picks the bot's moves, with no timing or display. The table
 * takes one card at a time through Open and, after a miss, refuses more until CloseOpened. The bot
 * holds no view of the table: it learns cards through ViewCard and asks the caller's isOpen which
 * ones are up.
 */
#include "App/Games/Memory/MemoryRules.hpp"

#include "Engine/Core/Log.hpp"

#include <algorithm>
#include <utility>

namespace Zintworks::Duomino::Memory {

MemoryBotDifficulty MemoryBotDifficulty::FromLeaguesId(int id) {
    const int last = static_cast<int>(All.size()) - 1;
    if (id < 0 || id > last)
        Engine::Log::Warning("MEMORY: leagues difficulty id {} lies outside 0-{}; the nearest level plays", id, last);
    return All[static_cast<std::size_t>(std::clamp(id, 0, last))];
}

std::vector<int> MemoryTable::Deal(int cards, Engine::Random& random) {
    // An odd count loses one card: 21 gives 10 pairs and 20 icons. A negative count gives an empty
    // deal.
    const int pairs = std::max(0, cards / 2);
    std::vector<int> icons;
    icons.reserve(static_cast<std::size_t>(pairs) * 2);
    for (int icon = 0; icon < pairs; ++icon) {
        icons.push_back(icon);
        icons.push_back(icon);
    }
    // Fisher-Yates over the whole list.
    for (int i = static_cast<int>(icons.size()) - 1; i > 0; --i)
        std::swap(icons[static_cast<std::size_t>(i)], icons[static_cast<std::size_t>(random.Range(0, i + 1))]);
    return icons;
}

MemoryTable::MemoryTable(std::vector<int> icons)
    : icons_(std::move(icons)), up_(icons_.size(), false), matched_(icons_.size(), false) {}

OpenResult MemoryTable::Open(int card) {
    if (!InRange(card) || IsUp(card) || opened_.size() >= 2)
        return OpenResult::Ignored;
    up_[static_cast<std::size_t>(card)] = true;
    opened_.push_back(card);
    if (opened_.size() < 2)
        return OpenResult::First;
    const int a = opened_[0], b = opened_[1];
    if (IconAt(a) != IconAt(b))
        return OpenResult::Miss;
    // The up_ marks stay set, so matched cards can't be opened again; emptying opened_ lets the
    // same player go on at once.
    matched_[static_cast<std::size_t>(a)] = matched_[static_cast<std::size_t>(b)] = true;
    matchedCount_ += 2;
    opened_.clear();
    return OpenResult::Pair;
}

std::vector<int> MemoryTable::CloseOpened() {
    // Empties the list while keeping its cards for the caller to flip; with none open it returns
    // an empty list.
    std::vector<int> closed = std::exchange(opened_, {});
    for (int card : closed)
        up_[static_cast<std::size_t>(card)] = false;
    return closed;
}

MemoryBot::MemoryBot(int cardsToMemorize, int cardsInBoard, std::uint64_t seed)
    : cardsToMemorize_(std::max(0, cardsToMemorize)), random_(seed) {
    for (int i = 0; i < cardsInBoard; ++i)
        cards_.push_back(i);
}

void MemoryBot::ViewCard(int cardIndex, int iconIndex) {
    memory_.push_back({cardIndex, iconIndex});
    // At a level of 3, a fourth card pushes out the first; at 0 nothing is kept.
    while (static_cast<int>(memory_.size()) > cardsToMemorize_)
        memory_.pop_front();
}

int MemoryBot::FirstMove(const IsOpen& isOpen) {
    for (std::size_t i = 0; i < memory_.size(); ++i)
        for (std::size_t j = i + 1; j < memory_.size(); ++j) {
            // Copies, because the erase below would leave references dangling. Checking that a is
            // down is enough: each icon lies on two cards, which are matched together.
            const Entry a = memory_[i], b = memory_[j];
            if (a.IconIndex == b.IconIndex && a.CardIndex != b.CardIndex && !isOpen(a.CardIndex)) {
                // Opening the card makes ViewCard add it again; keeping the old entry too could
                // push another card out of a full memory.
                memory_.erase(memory_.begin() + static_cast<std::ptrdiff_t>(i));
                return a.CardIndex;
            }
        }
    return RandomCardIndex(isOpen);
}

int MemoryBot::SecondMove(int openedCardIndex, int openedIconIndex, const IsOpen& isOpen) {
    for (auto it = memory_.begin(); it != memory_.end(); ++it)
        if (it->IconIndex == openedIconIndex && it->CardIndex != openedCardIndex && !isOpen(it->CardIndex)) {
            // Read before the erase, which invalidates the iterator.
            const int card = it->CardIndex;
            memory_.erase(it);
            return card;
        }
    return RandomCardIndex(isOpen);
}

int MemoryBot::RandomCardIndex(const IsOpen& isOpen) {
    // Shuffles the bot's own list of indexes, not the table, then takes the first closed card. The
    // swap relies on Range leaving out its upper end.
    for (int i = static_cast<int>(cards_.size()) - 1; i > 0; --i)
        std::swap(cards_[static_cast<std::size_t>(i)], cards_[static_cast<std::size_t>(random_.Range(0, i + 1))]);
    for (int card : cards_)
        if (!isOpen(card))
            return card;
    return -1;
}

} // namespace Zintworks::Duomino::Memory
