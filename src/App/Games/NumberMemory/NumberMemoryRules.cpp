/*
 * Works out the bot's mistakes, the number's growth and who plays on after a wrong answer, taking
 * its random draws from the caller's generator. A round keeps two digit lists: Grow lengthens the
 * hidden one, while Type and Backspace edit the typed one. Grow leaves typed digits in place, so
 * ClearTyped has to empty them before a new answer.
 */
#include "App/Games/NumberMemory/NumberMemoryRules.hpp"

#include <algorithm>

namespace Zintworks::Duomino::NumberMemory {

float NumberMemoryRules::ShowTime(int digits) {
    if (digits <= 2)
        return 1.5f;
    if (digits == 3)
        return 1.7f;
    if (digits == 4)
        return 1.9f;
    return 2.0f + 0.2f * static_cast<float>(digits);
}

int NumberMemoryRules::FailLengthFor(BotDifficulty level, Engine::Random& rng) {
    switch (level) {
    case BotDifficulty::Easy: return rng.Range(5, 7);
    case BotDifficulty::Medium: return rng.Range(7, 9);
    // Range leaves out its upper bound, so this draws 9, 10 or 11.
    default: return rng.Range(9, 12);
    }
}

std::vector<int> NumberMemoryRules::BotAnswer(const std::vector<int>& hidden, int failLength, Engine::Random& rng) {
    std::vector<int> answer = hidden;
    if (failLength >= 1 && failLength <= static_cast<int>(answer.size())) {
        int& digit = answer[static_cast<std::size_t>(failLength - 1)];
        // The offset is 1 to 4, never a multiple of 10, so the digit always changes: 8 + 4 wraps
        // to 2.
        digit = (digit + rng.Range(1, 5)) % 10;
    }
    return answer;
}

void NumberMemoryRound::Grow(Engine::Random& rng) {
    hidden_.push_back(hidden_.empty() ? rng.Range(1, 10) : rng.Range(0, 10));
}

bool NumberMemoryRound::Type(int digit) {
    if (digit < 0 || digit > 9 || typed_.size() >= hidden_.size())
        return false;
    typed_.push_back(digit);
    return true;
}

bool NumberMemoryRound::Backspace() {
    if (typed_.empty())
        return false;
    typed_.pop_back();
    return true;
}

// With three seats, index 2 gives 2 % 2 = 0, while index 1 stays 1. An empty list ends the match
// with no winner.
NumberMemoryOutcome AfterWrongAnswer(const std::vector<PlayerColor>& seats, int currentIndex) {
    NumberMemoryOutcome outcome;
    const int count = static_cast<int>(seats.size());
    if (count <= 2) {
        outcome.MatchOver = true;
        const int other = count == 2 ? 1 - std::clamp(currentIndex, 0, 1) : 0;
        outcome.Winner = count >= 1 ? seats[static_cast<std::size_t>(std::min(other, count - 1))] : PlayerColor::None;
        return outcome;
    }
    // The player's seat goes; the one who followed now stands at its index (the first, after the last seat).
    outcome.NextIndex = std::clamp(currentIndex, 0, count - 1) % (count - 1);
    return outcome;
}

} // namespace Zintworks::Duomino::NumberMemory
